/*
 * Writes the pad, and on request the desks' notes, to a file outside the project. Both commands
 * run through RunExport: a file is chosen, its final name is checked against what is already on
 * disk, and WriteExport builds the bytes and writes them. The check and the write each work out
 * the final name with ExportFileName, so they must be given the same chosen name and format. Texts
 * are taken from the open views, not from the project's folder.
 */
#include "mainwin/export_commands.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <variant>

#include "desk/main_back.h"
#include "desk/notes_file.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "text/page_view.h"
#include "text/text_panel.h"
#include "widgets/cover_dialog.h"

namespace {

const char kTextWildcard[] = "Text files (*.txt)|*.txt|Any file (*.*)|*.*";
const char kRtfWildcard[] = "Text files (*.rtf)|*.rtf|Any file (*.*)|*.*";

std::string FileNameOnly(const std::string& path) {
    return wxFileName(wxString::FromUTF8(path)).GetFullName().utf8_string();
}

// The floating Projects window is put away while the file dialog is up and
// comes back afterwards when the writer wants it shown.
void ShowProjectsWindow(MainWindow& window, bool show) {
    // A window whose class is not also a CoverDialog::Host is left alone. Hiding ignores the
    // preference; only showing depends on it.
    auto* host = dynamic_cast<CoverDialog::Host*>(&window);
    if (host && (!show || g_store->GetBoolPref("show_projects_dialog"))) {
        host->ShowProjectsWindow(show);
    }
}

// The save dialog of the exports; empty when the writer cancels.
std::string ChooseExportFile(MainWindow& window, ExportFormat format) {
    ShowProjectsWindow(window, false);
    wxFileDialog dialog(
        &window, "Save File As...", wxString::FromUTF8(g_store->Paths().projects_folder),
        wxEmptyString, format == ExportFormat::kText ? kTextWildcard : kRtfWildcard,
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    std::string chosen;
    if (dialog.ShowModal() == wxID_OK) {
        chosen = dialog.GetPath().utf8_string();
    }
    // Runs after a cancel too, so the window does not stay hidden.
    ShowProjectsWindow(window, true);
    return chosen;
}

bool RunExport(MainWindow& window, ExportFormat format, bool with_notes) {
    std::string chosen = ChooseExportFile(window, format);
    if (chosen.empty() || !MayReplaceExportTarget(window, chosen, format)) {
        return false;
    }
    return WriteExport(window, chosen, format, with_notes);
}

}  // namespace

DeskNoteTexts SurfaceNoteTexts(const MainBack& surface) {
    DeskNoteTexts notes;
    // The second bound keeps the index inside the array's four entries whatever kDeskCount is.
    for (int desk = 0; desk < kDeskCount && desk < static_cast<int>(notes.size()); ++desk) {
        for (const auto& item : surface.DeskList(desk)) {
            // The item's text as its notes file would keep it.
            const DeskItem record = item->Record();
            // For a record of another kind get_if gives null, which is how photos drop out.
            if (const auto* note = std::get_if<NoteRecord>(&record)) {
                notes[desk].push_back(note->text);
            }
        }
    }
    return notes;
}

bool MayReplaceExportTarget(MainWindow& window, const std::string& chosen, ExportFormat format) {
    std::string target = ExportFileName(chosen, format);
    // "draft.txt" chosen for a text export stays as it is, and the dialog has already asked about
    // it. "draft" becomes "draft.txt", a name the dialog has not seen, so an existing file needs
    // the question here.
    if (target == chosen || !platform::FileExists(target)) {
        return true;
    }
    const int replace = 0;
    int answer = window.AskWriter(
        "A file named \"" + FileNameOnly(target) + "\" already exists.\nDo you want to replace it?",
        {"Replace", "Cancel"}, 5);
    // The answer is the button's index; anything but the first one stops the export.
    return answer == replace;
}

bool WriteExport(MainWindow& window, const std::string& chosen, ExportFormat format,
                 bool with_notes) {
    std::string target = ExportFileName(chosen, format);
    base_text_view* pad = window.GetProjectsView()->ActivePad();
    const MainBack* desk = window.GetProjectsView()->Desk();
    // The text the pad view saves: UTF-8 with line feeds.
    std::string pad_text = pad->control()->GetValue().utf8_string();
    // The storage follows from which pad is active, not from the text: the plain pad means plain
    // text, any other pad means markup.
    PadStorage storage = pad == window.GetProjectsView()->PlainPad() ? PadStorage::kPlainText
                                                                     : PadStorage::kRichText;
    std::string bytes;
    if (format == ExportFormat::kText) {
        bytes = with_notes ? BuildTextExport(pad_text, SurfaceNoteTexts(*desk))
                           : BuildTextExport(pad_text);
    } else {
        bytes = with_notes ? BuildRtfExport(pad_text, storage, SurfaceNoteTexts(*desk))
                           : BuildRtfExport(pad_text, storage);
    }
    if (WriteExportFile(target, bytes)) {
        return true;
    }
    // The box names the file with its extension added, which can differ from the name the writer
    // typed.
    window.AskWriter(
        "The file \"" + FileNameOnly(target) + "\" could not be written.\nNothing was exported.",
        {"Ok"}, 5);
    return false;
}

bool ExportText(MainWindow& window, bool with_notes) {
    return RunExport(window, ExportFormat::kText, with_notes);
}

// The save comes before the file dialog, so the project is saved even when the writer then cancels
// the export.
bool ExportRtf(MainWindow& window, bool with_notes) {
    // The working folder is brought up to date with what is exported.
    window.Session().Save();
    return RunExport(window, ExportFormat::kRtf, with_notes);
}
