/*
 * Opens a file, keeps the descriptor if it is a regular file, and hands out its bytes in blocks.
 */
#include "platform/regular_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

RegularFileReader::RegularFileReader(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info;
    // Asks the descriptor, not the path, so the file checked is the one read later.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(info.st_size);
    m_write_time = info.st_mtime;
}

RegularFileReader::~RegularFileReader() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

long RegularFileReader::Read(char* buffer, std::size_t size) {
    if (m_fd < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t got = read(m_fd, buffer, size);
        // A signal can interrupt the read before a byte arrives; it is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(got);
    }
}

}  // namespace platform
