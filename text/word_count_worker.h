#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Counts the words of texts on a thread of its own, so that a long pad is
// counted away from the typing. Only the latest text matters: one handed in
// while another still waits replaces it. Each result goes to the callback,
// on the worker thread, with the ticket Count gave for it; the owner takes
// it over to its own thread and drops a result whose ticket is not the
// latest. The thread starts with the first text.
class WordCountWorker {
  public:
    using Result = std::function<void(std::uint64_t ticket, std::size_t words)>;

    explicit WordCountWorker(Result result);
    // Waits for a count under way; a text still waiting is dropped.
    ~WordCountWorker();
    WordCountWorker(const WordCountWorker&) = delete;
    WordCountWorker& operator=(const WordCountWorker&) = delete;

    // Hands a text over to be counted; its ticket, counting up from 1.
    std::uint64_t Count(std::string text);

  private:
    void Run();

    Result m_result;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_waiting;
    std::uint64_t m_waiting_ticket = 0;  // 0: nothing waits
    std::uint64_t m_last_ticket = 0;
    bool m_stop = false;
    std::thread m_thread;
};
