#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Makes the rename itself durable.
void SyncFolderOf(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/') + 1);
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Reads up to `size` bytes at `offset`; the count read, or -1.
ssize_t ReadAt(int fd, char* buffer, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got < 0 ? -1 : static_cast<ssize_t>(done);
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

constexpr char kTemporaryInfix[] = ".tmp-";
constexpr std::size_t kTemporaryInfixSize = sizeof kTemporaryInfix - 1;
constexpr std::size_t kTemporaryUniqueSize = 6;  // the Xs of mkstemp()

// Deletes the temporary `name` of the open folder when no write holds its
// lock; `info` is what the walk found under that name. True when it went.
bool RemoveUnheldTemporary(int folder_fd, const std::string& name, const struct stat& info) {
    int fd = openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat opened;
    // Holding the lock, the file is nobody's: its writer finished or died.
    // The name must still be the file that was locked.
    const bool removed = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
                         opened.st_dev == info.st_dev && opened.st_ino == info.st_ino &&
                         unlinkat(folder_fd, name.c_str(), 0) == 0;
    close(fd);
    return removed;
}

// Removes the unheld temporaries in the open folder and below it; the
// descriptor is closed.
int RemoveStaleTemporariesIn(int folder_fd) {
    DIR* dir = fdopendir(folder_fd);
    if (!dir) {
        close(folder_fd);
        return 0;
    }
    int removed = 0;
    while (const dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info;
        if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            int sub =
                openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                removed += RemoveStaleTemporariesIn(sub);
            }
        } else if (S_ISREG(info.st_mode) && IsTemporaryName(name) &&
                   RemoveUnheldTemporary(dirfd(dir), name, info)) {
            ++removed;
        }
    }
    closedir(dir);
    return removed;
}

// The mkstemp() pattern of the temporary file written beside `path`.
std::string TemporaryPatternFor(const std::string& path) {
    return path + kTemporaryInfix + std::string(kTemporaryUniqueSize, 'X');
}

}  // namespace

bool IsTemporaryName(const std::string& file_name) {
    const std::size_t tail = kTemporaryInfixSize + kTemporaryUniqueSize;
    if (file_name.size() <= tail ||
        file_name.compare(file_name.size() - tail, kTemporaryInfixSize, kTemporaryInfix) != 0) {
        return false;
    }
    return std::all_of(file_name.end() - kTemporaryUniqueSize, file_name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

int RemoveStaleTemporaries(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    return RemoveStaleTemporariesIn(fd);
}

AtomicFile::AtomicFile(const std::string& path, mode_t mode) : m_path(path) {
    for (;;) {
        std::string pattern = TemporaryPatternFor(path);
        const int fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        // The lock tells a clean-up that this temporary is being written;
        // it goes with the descriptor, so a writer that dies leaves a
        // temporary the next clean-up removes. One that ran between the
        // file's making and the lock may have deleted it: make another.
        flock(fd, LOCK_EX);
        struct stat made;
        if (fstat(fd, &made) == 0 && made.st_nlink > 0) {
            m_fd = fd;
            m_temp_path = pattern;
            break;
        }
        close(fd);
    }
    m_mode = mode & ~CurrentUmask();
    fchmod(m_fd, m_mode);
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Write(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (m_fd >= 0 && !m_failed && size > 0) {
        ssize_t written = write(m_fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_failed = true;
            break;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return m_fd >= 0 && !m_failed;
}

bool AtomicFile::TargetHoldsTheSameBytes(off_t size) const {
    struct stat target;
    if (stat(m_path.c_str(), &target) != 0 || !S_ISREG(target.st_mode) ||
        (target.st_mode & 07777) != m_mode || target.st_size != size) {
        return false;
    }
    int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    constexpr size_t kChunk = 64 * 1024;
    static thread_local char mine[kChunk];
    static thread_local char theirs[kChunk];
    bool same = true;
    for (off_t offset = 0; same && offset < size; offset += kChunk) {
        ssize_t a = ReadAt(m_fd, mine, kChunk, offset);
        ssize_t b = ReadAt(fd, theirs, kChunk, offset);
        same = a > 0 && a == b && std::memcmp(mine, theirs, static_cast<size_t>(a)) == 0;
    }
    close(fd);
    return same;
}

bool AtomicFile::Commit() {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    // The size is the file's own: a library may have written it by name.
    struct stat written;
    if (fstat(m_fd, &written) != 0) {
        Discard();
        return false;
    }
    if (TargetHoldsTheSameBytes(written.st_size)) {
        // Nothing would change: the disk is spared a sync, which is what
        // opening a project would otherwise wait for.
        Discard();
        return true;
    }
    // Renamed while still open, so the lock guards the temporary until
    // its name is gone.
    if (fsync(m_fd) == 0 && rename(m_temp_path.c_str(), m_path.c_str()) == 0) {
        m_temp_path.clear();
        close(m_fd);
        m_fd = -1;
        SyncFolderOf(m_path);
        return true;
    }
    Discard();
    return false;
}

void AtomicFile::Discard() {
    if (!m_temp_path.empty()) {
        unlink(m_temp_path.c_str());
        m_temp_path.clear();
    }
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
    AtomicFile file(path, mode);
    return file.Write(bytes) && file.Commit();
}

}  // namespace platform
