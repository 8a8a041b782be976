/*
 * Wraps POSIX file calls into helpers that report through return values and keep no state between
 * calls. Two kinds of test run through them: stat follows links and tells what a path leads to,
 * while lstat sees the link itself and guides the walks that delete or list a tree, which
 * therefore never descend into a link inside it. Copies are written through AtomicFile and
 * committed only once the source has been read to its end.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"

namespace platform {

namespace {

bool IsKind(const std::string& path, mode_t kind) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

bool IsRealFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Names of a folder's entries, "." and ".." left out; false when the
// folder cannot be opened.
bool ListEntries(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return false;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    closedir(dir);
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    return IsKind(path, S_IFREG);
}

bool FolderExists(const std::string& path) {
    return IsKind(path, S_IFDIR);
}

std::optional<FileFacts> RegularFileFacts(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileFacts{static_cast<std::uint64_t>(info.st_size), info.st_mtime};
}

bool EnsureFolder(const std::string& path, bool with_parents) {
    if (FolderExists(path)) {
        return true;
    }
    if (with_parents) {
        size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            // The parent's result is not needed: if it is still missing, the mkdir below fails
            // too. For "/a/b/c" the recursion asks for "/a/b", then "/a", and stops there because
            // that slash is at position 0.
            EnsureFolder(path.substr(0, slash), true);
        }
    }
    // EEXIST can mean that another process made the folder after the first check, which counts as
    // success; a file of that name does not.
    return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && FolderExists(path));
}

bool DeleteFolderTree(const std::string& path) {
    if (!IsRealFolder(path)) {
        // A missing folder is nothing to delete; a link to a folder is
        // removed as a link, never followed.
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            return unlink(path.c_str()) == 0;
        }
        return true;
    }
    std::vector<std::string> names;
    ListEntries(path, names);
    for (const std::string& name : names) {
        std::string child = path + "/" + name;
        if (IsRealFolder(child)) {
            DeleteFolderTree(child);
        } else {
            unlink(child.c_str());
        }
    }
    // Failures on single entries are not tracked: rmdir refuses a folder that still holds
    // something, so this result covers the whole tree.
    return rmdir(path.c_str()) == 0 || !IsRealFolder(path);
}

bool DeleteFileForced(const std::string& path) {
    struct stat info {};
    // chmod follows links, so only a regular file seen by lstat gets the write bit; a link's
    // target keeps its mode.
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        chmod(path.c_str(), info.st_mode | S_IWUSR);
    }
    unlink(path.c_str());
    return true;
}

bool CopyFileChunked(const std::string& source, const std::string& destination) {
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    AtomicFile out(destination);
    bool ok = out.IsOpen();
    std::vector<char> block(512000);
    while (ok) {
        ssize_t got = read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // Only a read of 0, the end of the source, leaves ok true, so a failed read or write
            // never reaches Commit. An empty source ends here on the first pass and is still
            // committed.
            ok = got == 0;
            break;
        }
        ok = out.Write(block.data(), static_cast<size_t>(got));
    }
    close(in);
    return ok && out.Commit();
}

bool KeepAside(const std::string& path) {
    const std::string aside = path + "_bad.xml";
    // A folder opens for reading but its first read fails, so the copy returns false, and
    // FileExists then keeps the folder from being renamed.
    return CopyFileChunked(path, aside) || (FileExists(path) && RenamePath(path, aside));
}

int ListSubFolders(const std::string& folder, std::vector<std::string>& list, bool recursive) {
    std::vector<std::string> names;
    if (!ListEntries(folder, names)) {
        return -1;
    }
    int added = 0;
    for (const std::string& name : names) {
        std::string child = folder + "/" + name;
        if (!IsRealFolder(child)) {
            continue;
        }
        list.push_back(child);
        ++added;
        if (recursive) {
            // A sub-folder that cannot be opened returns -1, which would cancel its own count; max
            // turns that into 0, so it still counts as 1.
            added += std::max(0, ListSubFolders(child, list, true));
        }
    }
    return added;
}

namespace {

void CollectFilesUnder(const std::string& folder, const std::string& prefix,
                       std::vector<std::string>& files) {
    std::vector<std::string> names;
    if (!ListEntries(folder, names)) {
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        struct stat info {};
        if (lstat((folder + "/" + name).c_str(), &info) != 0) {
            continue;
        }
        if (S_ISREG(info.st_mode) && !IsTemporaryName(name)) {
            files.push_back(prefix + name);
        } else if (S_ISDIR(info.st_mode)) {
            CollectFilesUnder(folder + "/" + name, prefix + name + "/", files);
        }
    }
}

}  // namespace

std::vector<std::string> ListFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    CollectFilesUnder(folder, "", files);
    return files;
}

bool RenamePath(const std::string& from, const std::string& to) {
    return rename(from.c_str(), to.c_str()) == 0;
}

std::string NewNumberedFolder(const std::string& parent, const std::string& prefix,
                              const std::string& suffix) {
    for (unsigned n = 0;; ++n) {
        std::string path = parent + "/" + prefix + std::to_string(n) + suffix;
        // mkdir tests and claims the name in one step, so two callers cannot get the same folder.
        // With file_0 and file_1 present, the search returns file_2. An error other than EEXIST
        // could repeat for every number, so it ends the loop.
        if (mkdir(path.c_str(), 0755) == 0) {
            return path;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
}

std::string NewFileFolder(const std::string& data_folder) {
    return NewNumberedFolder(data_folder, "file_", "");
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> block(1 << 16);
    ssize_t got;
    while ((got = read(fd, block.data(), block.size())) != 0) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        bytes.append(block.data(), static_cast<size_t>(got));
    }
    close(fd);
    return bytes;
}

std::string FileNameOf(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned;
    // "a/b/" gives an empty name.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace platform
