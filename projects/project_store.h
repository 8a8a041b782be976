#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "projects/project_info.h"

class IProjectWindow;
class Preferences;

// Every project the writer has, the contexts they are filed under, and the
// working folders open for projects right now, kept in the data folder's
// file "open_files". A project is open while one of its working folders is
// in the open-files list.
class ProjectStore {
  public:
    using ProjectList = std::vector<std::unique_ptr<ProjectInfo>>;
    using OpenFiles = std::map<std::string, std::string>;  // working folder -> uuid

    // notify: told after projects or contexts change.
    ProjectStore(std::string data_folder, Preferences& notify);
    ~ProjectStore();

    // Deletes what interrupted saves left in the data folder, reads
    // "open_files" (or rebuilds the lists from the working folders when it
    // is missing or damaged; a damaged file is kept as open_files_bad.xml;
    // an open folder that is no "file_N" folder of the data folder is
    // passed over), opens again the stray working folders that hold a pad,
    // deletes stray folders without one (both only when no running copy
    // holds them), and drops closed projects whose file is gone.
    void LoadProjectLists();

    // Writes "open_files" when at least one folder is open; otherwise the
    // file on disk is left alone. False only when a write failed.
    bool SaveProjectLists() const;

    // Rebuilds the projects list from the project folders of the data
    // folder, registering each as open. With a window, its current project
    // is re-pointed at the record of its working folder. With
    // rebuild_contexts, the user contexts become the sorted set of the
    // projects' contexts.
    void ScanProjectFolders(IProjectWindow* window, bool rebuild_contexts);

    // Adds a record, settling an identifier that is already taken (asking
    // the writer through the window when the other project is open).
    // Returns the record when it was added, null when it was not.
    ProjectInfo* AddProject(IProjectWindow* window, std::unique_ptr<ProjectInfo> record,
                            bool notify);

    // Takes the record out of the list (pointer identity); null when absent.
    std::unique_ptr<ProjectInfo> RemoveProject(const ProjectInfo* record);

    // When old is in the list it is taken out and returned, and the
    // replacement is appended; otherwise nothing changes, the replacement
    // stays with the caller and null is returned.
    std::unique_ptr<ProjectInfo> ReplaceProject(const ProjectInfo* old,
                                                std::unique_ptr<ProjectInfo>& replacement);

    // Removes the first open-files entry with the record's identifier and
    // the record from the list. `removed` tells whether either went.
    struct Forgotten {
        bool removed = false;
        std::unique_ptr<ProjectInfo> record;  // set when it was in the list
    };
    Forgotten ForgetProject(const ProjectInfo* record);

    bool IsProjectOpen(const ProjectInfo& record) const;
    ProjectInfo* FindProjectByUuid(const std::string& uuid) const;
    std::optional<std::string> UuidOfOpenFolder(const std::string& folder) const;
    std::optional<std::string> OpenFolderOfUuid(const std::string& uuid) const;
    std::optional<std::string> ProjectFileOfOpenFolder(const std::string& folder) const;

    // Registers an existing, not yet registered folder for the record and
    // saves the lists; false otherwise.
    bool RegisterOpenFolder(const std::string& folder, const ProjectInfo& record);
    // Removes the folder's entry; the lists are saved when one went.
    void UnregisterOpenFolder(const std::string& folder);

    // The project record for an open working folder, made when needed: the
    // registered record, or one loaded from the folder's "pinfo.xml"
    // (taking the place of a closed record with the same identifier), added
    // and registered. Its "pinfo.xml" is written back.
    ProjectInfo* RecordForWorkingFolder(IProjectWindow* window, const std::string& folder,
                                        const std::string& project_file);

    // "New Project N" / "New Context N": one walk over the list from the
    // front, N going up each time the candidate is met.
    std::string NextNewProjectName() const;
    std::string NextNewContextName() const;

    ProjectList& Projects() { return m_projects; }
    const ProjectList& Projects() const { return m_projects; }
    std::vector<std::string>& UserContexts() { return m_user_contexts; }
    const std::vector<std::string>& UserContexts() const { return m_user_contexts; }
    OpenFiles& OpenFolders() { return m_open_files; }
    const OpenFiles& OpenFolders() const { return m_open_files; }

    const std::string& DataFolder() const { return m_data_folder; }
    std::string OpenFilesPath() const { return m_data_folder + "/open_files"; }

  private:
    void AdoptStrayFolders();
    void DropLostClosedProjects();
    void SettleOpenConflict(IProjectWindow& window, ProjectInfo* existing,
                            const std::string& existing_folder, std::unique_ptr<ProjectInfo> record,
                            bool notify);
    void Notify(bool notify);

    std::string m_data_folder;
    Preferences& m_notify;
    ProjectList m_projects;
    std::vector<std::string> m_user_contexts;
    OpenFiles m_open_files;
};
