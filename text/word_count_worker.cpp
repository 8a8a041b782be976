/*
 * Hands the newest text to one background thread through a single slot guarded by m_mutex: Count
 * fills the slot and wakes Run, which empties it, counts unlocked and reports through the
 * callback.
 */
#include "text/word_count_worker.h"

#include <utility>

#include "text/word_count.h"

WordCountWorker::WordCountWorker(Result result) : m_result(std::move(result)) {}

WordCountWorker::~WordCountWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so that Run cannot miss it between testing its condition and going
        // to sleep.
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::uint64_t WordCountWorker::Count(std::string text) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = std::move(text);
        ticket = ++m_last_ticket;
        m_waiting_ticket = ticket;
        if (!m_thread.joinable()) {
            m_thread = std::thread(&WordCountWorker::Run, this);
        }
    }
    m_wake.notify_one();
    return ticket;
}

void WordCountWorker::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_waiting_ticket != 0; });
        if (m_stop) {
            return;
        }
        std::string text;
        text.swap(m_waiting);
        // Zero marks the slot empty again; otherwise the next wait would return at once with no
        // new text.
        const std::uint64_t ticket = std::exchange(m_waiting_ticket, 0);
        // Released while counting and reporting, so Count can hand in a newer text meanwhile
        // without blocking.
        lock.unlock();
        m_result(ticket, CountWords(text));
        lock.lock();
    }
}
