#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// A lock file someone made read-only would fail to open for the next
// start; give the owner write permission back (failure is harmless).
void MakeWritable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR)) {
        chmod(path.c_str(), info.st_mode | S_IWUSR);
    }
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
    other.m_path.clear();
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
        other.m_path.clear();
    }
    return *this;
}

bool FolderLock::Acquire(const std::string& folder) {
    Release();
    std::string path = folder + "/" + kFileName;
    MakeWritable(path);
    int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Each open() gets its own open file description, so a second lock in
    // this process is refused just like one in another process.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void FolderLock::Release() {
    if (m_fd < 0) {
        return;
    }
    close(m_fd);
    m_fd = -1;
    MakeWritable(m_path);
    m_path.clear();
}

bool FolderLock::IsFree(const std::string& folder) {
    FolderLock probe;
    return probe.Acquire(folder);
}
