/*
 * Creates folders and files beneath one root, walking down one name at a time relative to open
 * descriptors, so that neither ".." nor a symbolic link among the names leads out of it.
 * MakeFolder() and CreateFile() both go through Enter(), which keeps the chain of folders it
 * opened last in m_names and m_fds and reuses the part shared with the next request. A created
 * file is handed back as a NewFile, which owns its descriptor and closes it.
 */
#include "platform/confined_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

namespace platform {

namespace {

// One name that stays in the folder it is looked up in. The system reads a
// name only up to a zero byte, so a name holding one ("..", zero, "x") is
// refused: it would be taken for what comes before it.
bool IsPlainName(const std::string& name) {
    // The explicit length 2 keeps the zero byte in the set; without it the string would end after
    // the slash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace

ConfinedFolder::NewFile::~NewFile() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

ConfinedFolder::NewFile::NewFile(NewFile&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

ConfinedFolder::NewFile& ConfinedFolder::NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            close(m_fd);
        }
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool ConfinedFolder::NewFile::Write(const char* bytes, std::size_t size) {
    if (m_fd < 0) {
        return false;
    }
    while (size > 0) {
        ssize_t written = write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void ConfinedFolder::NewFile::SetWriteTime(std::time_t when) {
    struct timespec times[2];
    // UTIME_OMIT leaves the access time as it is; only the modification time is set.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = when;
    times[1].tv_nsec = 0;
    futimens(m_fd, times);
}

ConfinedFolder::ConfinedFolder(const std::string& path) {
    if (EnsureFolder(path, true)) {
        m_root = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
}

ConfinedFolder::~ConfinedFolder() {
    PopTo(0);
    if (m_root >= 0) {
        close(m_root);
    }
}

bool ConfinedFolder::MakeFolder(const std::vector<std::string>& names) {
    return Enter(names, names.size()) >= 0;
}

ConfinedFolder::NewFile ConfinedFolder::CreateFile(const std::vector<std::string>& names) {
    if (names.empty() || !IsPlainName(names.back())) {
        return NewFile();
    }
    const int folder = Enter(names, names.size() - 1);
    if (folder < 0) {
        return NewFile();
    }
    const char* name = names.back().c_str();
    // Unlinking first means an existing file or link of that name is replaced, not written
    // through; O_EXCL then fails if the name reappears in between. A folder of that name makes
    // unlinkat() fail and is left alone.
    if (unlinkat(folder, name, 0) != 0 && errno != ENOENT) {
        return NewFile();
    }
    return NewFile(
        openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

// The handle of the folder named by the first count names, made where
// missing; -1 when it cannot be reached or made.
int ConfinedFolder::Enter(const std::vector<std::string>& names, std::size_t count) {
    if (m_root < 0) {
        return -1;
    }
    std::size_t same = 0;
    while (same < m_names.size() && same < count && m_names[same] == names[same]) {
        ++same;
    }
    // With a/b open and a/c asked for, same is 1: b is closed, a is kept and only c is opened.
    PopTo(same);
    for (std::size_t i = same; i < count; ++i) {
        if (!IsPlainName(names[i])) {
            return -1;
        }
        const int parent = Current();
        // EEXIST is also given for a file or a link; O_DIRECTORY and O_NOFOLLOW below refuse
        // those.
        if (mkdirat(parent, names[i].c_str(), 0777) != 0 && errno != EEXIST) {
            return -1;
        }
        const int fd =
            openat(parent, names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        // Both lists grow together, so after a failure further down the folders opened so far
        // still serve the next call.
        m_names.push_back(names[i]);
        m_fds.push_back(fd);
    }
    return Current();
}

int ConfinedFolder::Current() const {
    return m_fds.empty() ? m_root : m_fds.back();
}

void ConfinedFolder::PopTo(std::size_t size) {
    while (m_fds.size() > size) {
        close(m_fds.back());
        m_fds.pop_back();
        m_names.pop_back();
    }
}

}  // namespace platform
