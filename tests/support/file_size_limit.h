#pragma once

// Stands in for a full disk in tests: while a FileSizeLimit lives, no file
// of the process can grow past the limit, and a write that would is cut
// short with an error instead of the signal that would end the process.
// Header-only.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace penwick::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_old_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    void (*m_old_handler)(int) = nullptr;
};

}  // namespace penwick::test
