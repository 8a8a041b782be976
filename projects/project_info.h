#pragma once

#include <string>
#include <vector>

class ProjectStore;

// One project: its title, identifier, contexts and the project file it was
// last saved to or opened from. Texts are UTF-8, kept as read.
struct ProjectInfo {
    std::string project_title;
    std::vector<std::string> contexts;  // user context names, in order
    std::string project_file;           // full path, empty when it never had one
    std::string path;                   // kept in "open_files", otherwise unused
    std::string uuid;                   // the identifier

    // Fills the record from the folder's "pinfo.xml". A project file given
    // here wins over the one in the file, which is taken only when it is a
    // project file path (IsProjectFilePath). A missing file is created with a
    // new identifier and the next default title; a damaged one is first
    // copied to "pinfo.xml_bad.xml". A missing identifier or title is
    // repaired in memory only.
    void LoadProjectInfo(const std::string& folder, const std::string& project_file,
                         const ProjectStore& store);

    // Writes the folder's "pinfo.xml"; false when it could not be written.
    bool SaveProjectInfo(const std::string& folder) const;
};

// A project file a stored record may name: a full path of an ".itx" or a
// ".txt" file, the only files Penwick saves a project to. Saving a project
// writes to its file without asking, so a record read from disk that names
// anything else (damaged, or made to overwrite some other file) is not
// taken.
bool IsProjectFilePath(const std::string& path);

// A project folder holds the pad, as "pad.txt" or "pad.rtf": a file, or
// anything else at that name (which is a damaged pad, not a missing one).
bool HoldsPadFile(const std::string& folder);
