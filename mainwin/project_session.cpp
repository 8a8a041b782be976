#include "mainwin/project_session.h"

#include <functional>
#include <utility>

#include "desk/main_back.h"
#include "platform/atomic_file.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "projects/i_project_window.h"
#include "projects/project_info.h"
#include "settings/preferences.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"

ProjectSession::ProjectSession(MainBack& surface, IProjectWindow& window)
    : m_surface(surface), m_window(window), m_paper(std::make_unique<PaperInfo>()) {
    m_paper->read_paper(g_store->Paths().resource_folder + g_store->GetPref("paper"));
}

ProjectSession::~ProjectSession() {
    m_background_writes.Wait();
    m_lock.Release();
}

bool ProjectSession::MoveTo(const std::string& folder) {
    m_folder = folder;
    m_pad_on_disk_path.clear();
    m_damaged_notes.clear();
    return TakeLock();
}

void ProjectSession::AdoptFolder(const std::string& folder, FolderLock lock) {
    m_lock = std::move(lock);
    m_folder = folder;
    m_pad_on_disk_path.clear();
    m_damaged_notes.clear();
}

bool ProjectSession::TakeLock() {
    m_lock.Release();
    if (m_folder.empty()) {
        return true;  // nothing on disk to guard
    }
    return m_lock.Acquire(m_folder);
}

void ProjectSession::StartNewRecord() {
    if (m_folder.empty()) {
        m_project = nullptr;
        return;
    }
    ProjectStore& projects = g_store->Projects();
    auto record = std::make_unique<ProjectInfo>();
    record->LoadProjectInfo(m_folder, "", projects);
    m_project = projects.AddProject(&m_window, std::move(record), true);
    if (m_project) {
        projects.RegisterOpenFolder(m_folder, *m_project);
        m_project->SaveProjectInfo(m_folder);
    }
}

bool ProjectSession::ApplyPaper(const std::string& paper_file) {
    if (!m_paper->read_paper(paper_file)) {
        return false;
    }
    if (!m_folder.empty()) {
        m_paper->write_paper(m_folder + "/paper.xml");
    }
    page_view* pad = m_surface.PlainPadView();
    if (m_paper->lines > 0) {
        pad->set_line_count(pad->font_face(), m_paper->lines);
    }
    pad->show_lines(m_paper->visible_lines);
    return true;
}

void ProjectSession::ApplyDefaultPaper() {
    const std::string& resources = g_store->Paths().resource_folder;
    if (!ApplyPaper(resources + g_store->GetPref("paper"))) {
        // The preference names a paper that cannot be read (one removed
        // since, or a damaged "conf"): the program's own default stands in.
        ApplyPaper(resources + Preferences::DefaultOf("paper"));
    }
}

std::string ProjectSession::PadFile() const {
    return m_folder + (m_surface.RichTextMode() ? "/pad.rtf" : "/pad.txt");
}

LoadResult ProjectSession::Load() {
    // Something that is no file at the pad's name is a pad that cannot be
    // read, not a missing one.
    const std::string text_pad = m_folder + "/pad.txt";
    const bool plain = platform::FileExists(text_pad) || platform::FolderExists(text_pad);
    if (!plain && !HoldsPadFile(m_folder)) {
        return LoadResult::kNoPad;
    }
    m_surface.SetRichTextMode(!plain);
    base_text_view* pad = m_surface.PadView();
    // The text is replaced once, by the file's; a pad that cannot be read
    // shows nothing of it (emptied on the control itself: the view keeps
    // the file marked unread, so it is never saved over).
    m_pad_on_disk_path.clear();
    const bool pad_read = pad->load_file(PadFile(), &m_pad_on_disk);
    if (pad_read) {
        m_pad_on_disk_path = PadFile();
    } else {
        pad->control()->set_text(wxString());
    }
    m_project = g_store->Projects().RecordForWorkingFolder(&m_window, m_folder, m_project_file);
    std::vector<int> damaged_desks;
    m_surface.LoadNotes(m_folder, &damaged_desks);
    m_damaged_notes.clear();
    for (int desk : damaged_desks) {
        m_damaged_notes.insert(NotesFilePath(DeskFolder(m_folder, desk)));
    }
    m_surface.SetDesk(0);
    const std::string paper_file = m_folder + "/paper.xml";
    if (!platform::FileExists(paper_file)) {
        ApplyDefaultPaper();
    } else if (!ApplyPaper(paper_file)) {
        // The paper used instead is written over a file that could not be
        // read: it is kept aside first.
        platform::KeepAside(paper_file);
        ApplyDefaultPaper();
    }
    MarkProjectFileCurrent();
    return pad_read ? LoadResult::kLoaded : LoadResult::kPadUnreadable;
}

FolderState ProjectSession::Inspect(const std::string& folder,
                                    std::vector<std::string>& unreadable) {
    // Whatever stands at the pad's name counts: a folder there is a damaged
    // project, not a missing one.
    auto present = [](const std::string& path) {
        return platform::FileExists(path) || platform::FolderExists(path);
    };
    std::string pad = folder + "/pad.txt";
    if (!present(pad)) {
        pad = folder + "/pad.rtf";
        if (!present(pad)) {
            return FolderState::kNoPad;
        }
    }
    const std::size_t known = unreadable.size();
    if (!platform::ReadWholeFile(pad)) {
        unreadable.push_back(pad);
    }
    // A desk whose notes cannot be read would show empty, and the next save
    // would write that over them.
    for (int desk = 0; desk < kDeskCount; ++desk) {
        const std::string desk_folder = DeskFolder(folder, desk);
        const std::string notes = NotesFilePath(desk_folder);
        if (platform::FileExists(desk_folder)) {
            unreadable.push_back(desk_folder);
        } else if (platform::FolderExists(notes) ||
                   (platform::FileExists(notes) && !platform::ReadWholeFile(notes))) {
            unreadable.push_back(notes);
        }
    }
    return unreadable.size() == known ? FolderState::kLoadable : FolderState::kDamaged;
}

void ProjectSession::ClearPadAndDesks() {
    m_surface.ClearDesks();
    m_surface.SetDesk(0);
    m_surface.SetRichTextMode(false);
    m_surface.PadView()->set_text("");
}

bool ProjectSession::Save() {
    m_unsaved_files.clear();
    if (m_folder.empty()) {
        return true;
    }
    // A quick save under way writes some of the same files: it lands first.
    m_background_writes.Wait();
    // Every desk that holds notes, or held some: an item moved to a desk
    // that is not shown lives only in memory until it is written.
    for (int desk = 0; desk < kDeskCount; ++desk) {
        if (desk == m_surface.CurrentDesk() || !m_surface.DeskList(desk).empty() ||
            platform::FolderExists(DeskFolder(m_folder, desk))) {
            if (!SaveDeskNotes(desk)) {
                m_unsaved_files.push_back(NotesFilePath(DeskFolder(m_folder, desk)));
            }
        }
    }
    m_pad_changed = false;
    if (!SavePad()) {
        m_unsaved_files.push_back(PadFile());
    }
    if (!m_paper->write_paper(m_folder + "/paper.xml")) {
        m_unsaved_files.push_back(m_folder + "/paper.xml");
    }
    if (m_project && !m_project->SaveProjectInfo(m_folder)) {
        m_unsaved_files.push_back(m_folder + "/pinfo.xml");
    }
    return m_unsaved_files.empty();
}

bool ProjectSession::SaveDeskNotes(int desk) {
    if (m_folder.empty()) {
        return true;
    }
    const std::string folder = DeskFolder(m_folder, desk);
    platform::EnsureFolder(folder);
    if (!KeepDamagedNotesAside(NotesFilePath(folder)) || !m_surface.SaveNotes(folder, desk)) {
        // The notes stay on the desk and are written with the next save.
        LogMessage("The notes of desk " + std::to_string(desk + 1) + " could not be saved in " +
                   folder + ".");
        return false;
    }
    if (desk == m_surface.CurrentDesk()) {
        // The quick save compares the shown desk with what its file holds.
        m_desk_written_key = folder;
        m_desk_written = m_surface.Records(desk);
    }
    return true;
}

bool ProjectSession::KeepDamagedNotesAside(const std::string& notes_file) {
    if (m_damaged_notes.count(notes_file) == 0) {
        return true;
    }
    if (!platform::KeepAside(notes_file)) {
        LogMessage("The damaged notes file " + notes_file + " could not be kept aside.");
        return false;
    }
    m_damaged_notes.erase(notes_file);
    return true;
}

bool ProjectSession::SavePad() {
    const std::string pad_file = PadFile();
    std::string bytes;
    if (!m_surface.PadView()->file_bytes(pad_file, bytes)) {
        return false;
    }
    if (pad_file == m_pad_on_disk_path && bytes == m_pad_on_disk &&
        platform::FileExists(pad_file)) {
        return true;
    }
    m_pad_on_disk_path.clear();
    if (!platform::WriteFileAtomically(pad_file, bytes)) {
        return false;
    }
    m_pad_on_disk_path = pad_file;
    m_pad_on_disk = std::move(bytes);
    return true;
}

void ProjectSession::PadChanged() {
    m_pad_changed = true;
    m_pad_changed_at = std::chrono::steady_clock::now();
}

std::vector<std::string> ProjectSession::QuickSave() {
    if (m_folder.empty() || m_background_writes.Busy()) {
        return {};
    }
    std::vector<std::string> failed = m_background_writes.Wait();
    std::vector<platform::BackgroundWriter::File> batch;
    // The pad, once the writer has paused.
    if (m_pad_changed && std::chrono::steady_clock::now() - m_pad_changed_at >= kTypingPause) {
        m_pad_changed = false;
        const std::string pad_file = PadFile();
        std::string bytes;
        if (m_surface.PadView()->file_bytes(pad_file, bytes)) {
            // The file is the worker's to write now.
            m_pad_on_disk_path.clear();
            batch.push_back({pad_file, std::move(bytes)});
        }
    }
    // The shown desk, once it stayed the same between two looks.
    const int shown = m_surface.CurrentDesk();
    const std::string desk_folder = DeskFolder(m_folder, shown);
    DeskItems items = m_surface.Records(shown);
    if (desk_folder != m_desk_written_key) {
        m_desk_written_key = desk_folder;
        m_desk_written = ReadNotesFile(NotesFilePath(desk_folder));
    }
    std::string notes_bytes;
    if (items != m_desk_written && items == m_desk_seen && platform::EnsureFolder(desk_folder) &&
        KeepDamagedNotesAside(NotesFilePath(desk_folder)) && FormatNotesFile(items, notes_bytes)) {
        batch.push_back({NotesFilePath(desk_folder), std::move(notes_bytes)});
        m_desk_written = items;
    }
    m_desk_seen = std::move(items);
    if (!batch.empty()) {
        m_background_writes.Start(std::move(batch));
    }
    return failed;
}

std::size_t ProjectSession::Fingerprint() const {
    std::string all = m_surface.PadView()->text_utf8();
    for (int desk = 0; desk < kDeskCount; ++desk) {
        std::string notes;
        FormatNotesFile(m_surface.Records(desk), notes);
        all += '\0' + notes;
    }
    all += '\0' + std::to_string(m_paper->lines) + '\0' + std::to_string(m_paper->visible_lines);
    return std::hash<std::string>()(all);
}

bool ProjectSession::ChangedSinceProjectFile() const {
    return Fingerprint() != m_project_file_fingerprint;
}

void ProjectSession::MarkProjectFileCurrent() {
    m_project_file_fingerprint = Fingerprint();
}
