#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// A whole project in a data folder, saved again and again by the program
// the crash harness kills: every save writes version N of every file,
// through the program's own writers and in the order a closing window
// saves them. Each version of each file differs from every other, so a
// file on disk is told to be version N, version N-1 or neither.
class CrashProject {
  public:
    // The project's files are written into `data_folder` ("conf",
    // "open_files" and the working folder "file_0" with its pad, paper,
    // project information and four desks); "open_files" names the working
    // folder inside `listed_data_folder`, which is the data folder itself
    // except for a copy made only to be compared with it.
    CrashProject(std::string data_folder, std::string listed_data_folder);
    explicit CrashProject(const std::string& data_folder)
        : CrashProject(data_folder, data_folder) {}

    // The files of a save, relative to the data folder, in the order Save
    // writes them.
    static const std::vector<std::string>& Files();

    // Writes version `version` of every file; false when any write failed.
    bool Save(int version) const;

    // The bytes of every file of a version, made by saving it into a
    // scratch data folder (reused from one call to the next).
    static std::map<std::string, std::string> Version(int version, const std::string& scratch,
                                                      const std::string& data_folder);

    // The pad's text of a version: about a megabyte of lines that name the
    // version and end with a checksum of everything before it.
    static std::string PadText(int version);
    // The version a pad text holds when it is whole: its first line names
    // it and its last line carries the checksum of the rest.
    static std::optional<int> PadVersion(const std::string& text);

  private:
    std::string m_data_folder;
    std::string m_listed_data_folder;
};
