#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

}  // namespace

AtomicFile::AtomicFile(const std::string& path, mode_t mode) : m_path(path) {
    std::string pattern = path + ".tmp-XXXXXX";
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        return;
    }
    m_temp_path = pattern;
    fchmod(m_fd, mode & ~CurrentUmask());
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

bool AtomicFile::Commit() {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    bool ok = fsync(m_fd) == 0;
    ok = close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && rename(m_temp_path.c_str(), m_path.c_str()) == 0) {
        m_temp_path.clear();
        SyncFolderOf(m_path);
        return true;
    }
    Discard();
    return false;
}

void AtomicFile::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temp_path.empty()) {
        unlink(m_temp_path.c_str());
        m_temp_path.clear();
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
    AtomicFile file(path, mode);
    return file.Write(bytes) && file.Commit();
}

}  // namespace platform
