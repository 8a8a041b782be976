#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// Reads one regular file from start to end, in blocks the caller sizes, for
// files too large to hold in memory at once (files packed into archives).
// A link is not followed and anything but a regular file is refused: the
// reader then does not open.
class RegularFileReader {
  public:
    explicit RegularFileReader(const std::string& path);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The size and last-write time when the file was opened.
    std::uint64_t Size() const { return m_size; }
    std::time_t WriteTime() const { return m_write_time; }

    // Reads the next bytes into the buffer: how many, 0 at the end, -1 on
    // an error.
    long Read(char* buffer, std::size_t size);

  private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::time_t m_write_time = 0;
};

}  // namespace platform
