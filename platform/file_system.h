#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// File-system helpers used across the program. Paths are UTF-8 strings with
// "/" between names.
namespace platform {

bool FileExists(const std::string& path);    // a regular file (links followed)
bool FolderExists(const std::string& path);  // a folder (links followed)

// The size and last change of a regular file (links followed); nothing when
// there is no such file.
struct FileFacts {
    std::uint64_t size = 0;
    std::time_t modified = 0;
};
std::optional<FileFacts> RegularFileFacts(const std::string& path);

// Creates the folder when it does not exist (with its missing parents when
// asked); true when it exists afterwards.
bool EnsureFolder(const std::string& path, bool with_parents = false);

// Deletes the folder and everything in it. A symbolic link inside is
// removed as a link; what it points to is never touched. A missing folder
// is nothing to delete. True when the folder is gone afterwards.
bool DeleteFolderTree(const std::string& path);

// Deletes a file, read-only or not. Reports success regardless.
bool DeleteFileForced(const std::string& path);

// Copies a file in blocks of up to 512000 bytes. The destination is replaced
// atomically: when the source cannot be read or the destination cannot be
// written, false is returned and the destination is left as it was.
bool CopyFileChunked(const std::string& source, const std::string& destination);

// Keeps a file that could not be read as the program expects before it is
// written anew: copied beside itself as path + "_bad.xml" (an older copy
// replaced), or, when it cannot even be read (no read permission), moved
// there, so that what it holds is never lost to the new version. False when
// neither could be done, and for anything but a file (a folder standing at
// the file's name is left where it is).
bool KeepAside(const std::string& path);

// Appends folder + "/" + name of every sub-folder (hidden ones included; links
// are not followed) in the order the system lists them, descending into each
// when recursive. Returns how many were added, or -1 when the folder cannot
// be opened.
int ListSubFolders(const std::string& folder, std::vector<std::string>& list, bool recursive);

// The regular files under the folder, depth first, names sorted within each
// folder so that the same folder always lists the same way; each as its path
// below the folder ("file_0/pad.txt"). Links are neither followed nor
// listed, and neither are the temporary files of writes that are going on or
// were cut off.
std::vector<std::string> ListFilesUnder(const std::string& folder);

// Renames a file or folder within one file system, replacing a file of the
// new name; false when it could not be done.
bool RenamePath(const std::string& from, const std::string& to);

// Creates and returns the first missing folder parent + "/" + prefix + N +
// suffix, N = 0, 1, 2, ...; empty when it cannot be created.
std::string NewNumberedFolder(const std::string& parent, const std::string& prefix,
                              const std::string& suffix);

// Creates and returns the first missing folder data_folder + "/file_" + N,
// N = 0, 1, 2, ...; empty when it cannot be created.
std::string NewFileFolder(const std::string& data_folder);

// The whole content of a file; nothing when it cannot be opened or read (a
// folder opens, then fails to read).
std::optional<std::string> ReadWholeFile(const std::string& path);

// The part of a path after its last "/".
std::string FileNameOf(const std::string& path);

}  // namespace platform
