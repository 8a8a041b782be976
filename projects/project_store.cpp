/*
 * Keeps the project records and the map of open working folders, which are tied together by uuid
 * alone: a project counts as open when some folder in the map carries its uuid. A record usually
 * comes in through AddProject, which settles clashes of identity, and its folder is then entered
 * with RegisterOpenFolder, which saves the lists. The store owns the records and hands out plain
 * pointers, so a window showing a record must be pointed elsewhere before that record is freed. At
 * start and after a restore, the lists are brought into line with the folders found on disk.
 */
#include "projects/project_store.h"

#include <algorithm>
#include <set>

#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/names.h"
#include "platform/uuid.h"
#include "projects/i_project_window.h"
#include "settings/preferences.h"

namespace {

// One walk from the front: each time the candidate is met, the number goes
// up and the walk goes on from there.
template <typename Items, typename TitleOf>
std::string NextName(const std::string& stem, const Items& items, TitleOf title_of) {
    // With "New Project 1" and "New Project 3" in the list, the first item raises the number to 2,
    // the second does not match, and "New Project 2" is returned. An empty list gives number 1.
    int n = 1;
    std::string candidate = stem + std::to_string(n);
    for (const auto& item : items) {
        if (title_of(item) == candidate) {
            candidate = stem + std::to_string(++n);
        }
    }
    return candidate;
}

const char kSameFileQuestion[] =
    "The project you are opening is the same as a project that is "
    "already active. Do you want to save the current active project to a new "
    "file to safeguard edits or do you want to abandon all edits (not recommended)?";
const char kSameIdQuestion[] =
    "The project being loaded has the same project ID as an active, open project "
    "Do you want to give the opening file a new project ID or do you want "
    "to swap the current active project for the one that is being opened?";

}  // namespace

ProjectStore::ProjectStore(std::string data_folder, Preferences& notify)
    : m_data_folder(std::move(data_folder)), m_notify(notify) {}

ProjectStore::~ProjectStore() = default;

// Callers pass false when they tell the listeners themselves later, as a restore does once its
// scan is over.
void ProjectStore::Notify(bool notify) {
    if (notify) {
        m_notify.NotifyPrefsUsers();
    }
}

// Expects the lists to have been read already, since a folder is a stray when it has no entry, or
// when its entry names a uuid that no record has.
void ProjectStore::AdoptStrayFolders() {
    std::vector<std::string> folders;
    platform::ListSubFolders(m_data_folder, folders, false);
    for (const std::string& folder : folders) {
        if (!platform::StartsWith(platform::FileNameOf(folder), "file_")) {
            continue;
        }
        std::optional<std::string> uuid = UuidOfOpenFolder(folder);
        if (uuid && FindProjectByUuid(*uuid)) {
            continue;
        }
        // A folder another running copy holds is in use, whatever it holds:
        // a new project has no pad until its first save.
        if (!platform::FolderExists(folder) || !FolderLock::IsFree(folder)) {
            continue;
        }
        // Reached only for a folder that no copy holds, so an empty one can be deleted without
        // taking a new project away from a running copy.
        if (!HoldsPadFile(folder)) {
            platform::DeleteFolderTree(folder);
            continue;
        }
        // The folder holds the project's latest typing: it is open again.
        // Its entry was lost when another running copy, which did not know
        // it, wrote the lists last.
        auto record = std::make_unique<ProjectInfo>();
        record->LoadProjectInfo(folder, "", *this);
        // Without a window there is nobody to ask, so a folder whose uuid belongs to a project
        // already open gives null here and is left on disk, not adopted.
        if (ProjectInfo* added = AddProject(nullptr, std::move(record), true)) {
            // RegisterOpenFolder refuses a folder that already has an entry, so an entry with an
            // outdated uuid has to go first.
            m_open_files.erase(folder);
            RegisterOpenFolder(folder, *added);
        }
    }
}

void ProjectStore::DropLostClosedProjects() {
    // Collected first and forgotten afterwards, because ForgetProject erases from m_projects and
    // would upset a loop still walking it. An open project stays even without a project file, as
    // its working folder holds its text.
    std::vector<const ProjectInfo*> lost;
    for (const auto& record : m_projects) {
        if (!IsProjectOpen(*record) && !platform::FileExists(record->project_file)) {
            lost.push_back(record.get());
        }
    }
    for (const ProjectInfo* record : lost) {
        ForgetProject(record);
    }
}

// Throws away the records and builds them again from the folders that hold a pad. The lists are
// saved along the way by AddProject and RegisterOpenFolder.
void ProjectStore::ScanProjectFolders(IProjectWindow* window, bool rebuild_contexts) {
    std::string window_folder;
    if (window) {
        window_folder = window->GetProjectFolder();
        // The window lets go of its record before the records are freed below; it gets the new one
        // when the scan reaches its folder, and stays without one if that folder is not met.
        window->SetCurrentProject(nullptr);
    }
    std::vector<const ProjectInfo*> all;
    for (const auto& record : m_projects) {
        all.push_back(record.get());
    }
    for (const ProjectInfo* record : all) {
        ForgetProject(record);
    }

    std::vector<std::string> folders;
    platform::ListSubFolders(m_data_folder, folders, false);
    // Guards against copied folders: AddProject, called here without a window, would turn down a
    // second record with the uuid of an open project, and that folder would be missing from the
    // lists.
    std::set<std::string> met_uuids;
    std::set<std::string> contexts;
    for (const std::string& folder : folders) {
        if (platform::EndsWith(folder, "user_moods") || platform::EndsWith(folder, "extra") ||
            !HoldsPadFile(folder)) {
            continue;
        }
        auto loaded = std::make_unique<ProjectInfo>();
        loaded->LoadProjectInfo(folder, "", *this);
        if (!met_uuids.insert(loaded->uuid).second) {
            // Two folders claim one identity (one was copied by hand): the
            // second gets a new identifier in memory; its file keeps the old.
            loaded->uuid = platform::NewUuid();
            met_uuids.insert(loaded->uuid);
        }
        ProjectInfo* record = AddProject(nullptr, std::move(loaded), false);
        if (!record) {
            continue;
        }
        RegisterOpenFolder(folder, *record);
        if (window && folder == window_folder) {
            window->SetCurrentProject(record);
        }
        contexts.insert(record->contexts.begin(), record->contexts.end());
    }
    // The set leaves the contexts sorted and without duplicates. With false, the user contexts
    // stay as they are, whatever the scanned projects use.
    if (rebuild_contexts) {
        m_user_contexts.assign(contexts.begin(), contexts.end());
    }
}

// Returns the stored record, or null when it was not taken. An unknown uuid is simply added, and
// the uuid of a closed project replaces that project's record. For an open project the writer
// decides through the window; without a window the new record is dropped.
ProjectInfo* ProjectStore::AddProject(IProjectWindow* window, std::unique_ptr<ProjectInfo> record,
                                      bool notify) {
    ProjectInfo* existing = FindProjectByUuid(record->uuid);
    // Taken before the record is moved into the list: the move empties the unique_ptr but leaves
    // the object at the same address.
    ProjectInfo* added = record.get();
    if (!existing) {
        m_projects.push_back(std::move(record));
        Notify(notify);
        SaveProjectLists();
        return added;
    }
    std::optional<std::string> folder = OpenFolderOfUuid(record->uuid);
    if (!folder) {
        // The other record is of a closed project: the new one replaces it.
        RemoveProject(existing);
        m_projects.push_back(std::move(record));
        Notify(notify);
        return added;
    }
    if (!window) {
        return nullptr;
    }
    SettleOpenConflict(*window, existing, *folder, std::move(record), notify);
    return added;
}

// Each way through ends with the new record in m_projects, which is why AddProject can return its
// pointer without checking the answer. The folder name is the caller's own copy and stays valid
// after the map entry is erased.
void ProjectStore::SettleOpenConflict(IProjectWindow& window, ProjectInfo* existing,
                                      const std::string& existing_folder,
                                      std::unique_ptr<ProjectInfo> record, bool notify) {
    ProjectInfo* added = record.get();
    // The window may be showing the record that is about to go; it then
    // shows the record that takes its place instead of a freed one.
    auto retire_existing = [&] {
        if (window.CurrentProject() == existing) {
            window.SetCurrentProject(added);
        }
    };
    if (existing->project_file == record->project_file) {
        int answer = window.AskWriter(kSameFileQuestion,
                                      {"Save Active to New File", "Disgard all Edits"}, 8);
        // The answer is the position of the button, so 1 gives up the edits. Any other value saves
        // them, which makes keeping the text the default.
        if (answer == 1) {
            // The window's own folder is spared, as the window is still working in it.
            if (existing_folder != window.GetProjectFolder()) {
                platform::DeleteFolderTree(existing_folder);
            }
        } else {
            // The project that was active, not the one being opened.
            window.SaveOpenFolderToNewFile(existing_folder);
        }
        UnregisterOpenFolder(existing_folder);
        // Has to come before RemoveProject, whose unused result frees the old record.
        retire_existing();
        RemoveProject(existing);
        m_projects.push_back(std::move(record));
        Notify(notify);
        return;
    }
    int answer = window.AskWriter(kSameIdQuestion, {"Assign New Project ID", "Swap Project"}, 5);
    if (answer == 0) {
        // Both projects stay open. The caller registers the folder after this, so the map receives
        // the new uuid.
        record->uuid = platform::NewUuid();
        m_projects.push_back(std::move(record));
        Notify(notify);
        return;
    }
    retire_existing();
    ReplaceProject(existing, record);
}

// Matches by address, not by uuid, so a twin with the same uuid is not touched. The caller
// receives ownership, and ignoring the result destroys the record; null means it was not in the
// list.
std::unique_ptr<ProjectInfo> ProjectStore::RemoveProject(const ProjectInfo* record) {
    auto found = std::find_if(m_projects.begin(), m_projects.end(),
                              [record](const auto& item) { return item.get() == record; });
    if (found == m_projects.end()) {
        return nullptr;
    }
    std::unique_ptr<ProjectInfo> taken = std::move(*found);
    m_projects.erase(found);
    return taken;
}

// The replacement is taken by reference so that it stays with the caller when the old record is
// not found; RecordForWorkingFolder then passes it on to AddProject. The new record goes to the
// end of the list, not to the old one's place.
std::unique_ptr<ProjectInfo> ProjectStore::ReplaceProject(
    const ProjectInfo* old, std::unique_ptr<ProjectInfo>& replacement) {
    std::unique_ptr<ProjectInfo> taken = RemoveProject(old);
    if (taken) {
        m_projects.push_back(std::move(replacement));
    }
    return taken;
}

// Removes the record and one map entry with its uuid, without saving the lists. The record is
// handed back in the result and lives until the caller drops that.
ProjectStore::Forgotten ProjectStore::ForgetProject(const ProjectInfo* record) {
    Forgotten result;
    for (auto entry = m_open_files.begin(); entry != m_open_files.end(); ++entry) {
        if (entry->second == record->uuid) {
            m_open_files.erase(entry);
            result.removed = true;
            // The erased iterator is no longer valid, so the loop must end here.
            break;
        }
    }
    result.record = RemoveProject(record);
    result.removed = result.removed || result.record;
    return result;
}

bool ProjectStore::IsProjectOpen(const ProjectInfo& record) const {
    return OpenFolderOfUuid(record.uuid).has_value();
}

ProjectInfo* ProjectStore::FindProjectByUuid(const std::string& uuid) const {
    for (const auto& record : m_projects) {
        if (record->uuid == uuid) {
            return record.get();
        }
    }
    return nullptr;
}

std::optional<std::string> ProjectStore::UuidOfOpenFolder(const std::string& folder) const {
    auto found = m_open_files.find(folder);
    if (found == m_open_files.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> ProjectStore::OpenFolderOfUuid(const std::string& uuid) const {
    for (const auto& [folder, open_uuid] : m_open_files) {
        if (open_uuid == uuid) {
            return folder;
        }
    }
    return std::nullopt;
}

// No value means that the folder is not open or its record is gone; an empty string means an open
// project that never had a file.
std::optional<std::string> ProjectStore::ProjectFileOfOpenFolder(const std::string& folder) const {
    std::optional<std::string> uuid = UuidOfOpenFolder(folder);
    const ProjectInfo* record = uuid ? FindProjectByUuid(*uuid) : nullptr;
    if (!record) {
        return std::nullopt;
    }
    return record->project_file;
}

// An existing entry is never overwritten, and the lists are then not saved. The uuid is copied
// into the map, so a record must have its final uuid before it is registered.
bool ProjectStore::RegisterOpenFolder(const std::string& folder, const ProjectInfo& record) {
    if (!platform::FolderExists(folder) || m_open_files.count(folder)) {
        return false;
    }
    m_open_files[folder] = record.uuid;
    SaveProjectLists();
    return true;
}

// SaveProjectLists skips an empty map, so removing the last entry leaves the file on disk as it
// was.
void ProjectStore::UnregisterOpenFolder(const std::string& folder) {
    if (m_open_files.erase(folder)) {
        SaveProjectLists();
    }
}

// Finds the record of a folder, or loads it from the folder and takes it into the lists. The
// project file given matters only when the record has to be loaded; a known record keeps its own.
ProjectInfo* ProjectStore::RecordForWorkingFolder(IProjectWindow* window, const std::string& folder,
                                                  const std::string& project_file) {
    std::optional<std::string> uuid = UuidOfOpenFolder(folder);
    ProjectInfo* record = uuid ? FindProjectByUuid(*uuid) : nullptr;
    if (!record) {
        if (uuid) {
            // The entry leads to no record; left in place, it would make RegisterOpenFolder refuse
            // the folder below.
            UnregisterOpenFolder(folder);
        }
        auto loaded = std::make_unique<ProjectInfo>();
        loaded->LoadProjectInfo(folder, project_file, *this);
        ProjectInfo* same_id = uuid ? nullptr : FindProjectByUuid(loaded->uuid);
        record = loaded.get();
        const bool window_holds_it = window && same_id && window->CurrentProject() == same_id;
        // Holding the old record here keeps it alive until the window has been given the new one.
        std::unique_ptr<ProjectInfo> replaced =
            same_id ? ReplaceProject(same_id, loaded) : std::unique_ptr<ProjectInfo>();
        if (replaced) {
            // The window is pointed at the record's successor before the
            // listeners are told, as they ask the window for its project.
            if (window_holds_it) {
                window->SetCurrentProject(record);
            }
            Notify(true);
        } else {
            record = AddProject(window, std::move(loaded), true);
        }
        if (record) {
            RegisterOpenFolder(folder, *record);
        }
    }
    if (record) {
        // Also writes down what was only changed in memory, such as a repaired title or a uuid
        // assigned in a conflict.
        record->SaveProjectInfo(folder);
    }
    return record;
}

std::string ProjectStore::NextNewProjectName() const {
    return NextName("New Project ", m_projects,
                    [](const auto& record) { return record->project_title; });
}

// Looks at the user contexts alone, so a name found only in a project's own contexts does not
// raise the number.
std::string ProjectStore::NextNewContextName() const {
    return NextName("New Context ", m_user_contexts, [](const std::string& name) { return name; });
}
