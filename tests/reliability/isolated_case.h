#pragma once

// Runs one case of a table in a child process with a time budget, so that a
// crash or a hang of the code under test is that case's failure, said in
// words, and the table goes on. Header-only; for headless tests (a process
// that holds a display connection must not fork).

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace penwick::test {

// How a case run in a child went.
struct IsolatedRun {
    // The child returned from the case and exited normally.
    bool ended = false;
    // What the case returned; otherwise how the child failed: it crashed,
    // ended some other way, or was still running after the budget (it is
    // then killed).
    std::string said;
};

// Runs `body` in a forked child with a time budget.
inline IsolatedRun RunIsolated(const std::function<std::string()>& body,
                               std::chrono::seconds budget) {
    std::fflush(nullptr);  // nothing buffered is written twice
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return {false, "no pipe for the child"};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        return {false, "could not fork"};
    }
    if (child == 0) {
        close(pipe_ends[0]);
        const std::string said = body();
        size_t written = 0;
        while (written < said.size()) {
            const ssize_t n = write(pipe_ends[1], said.data() + written, said.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<size_t>(n);
        }
        close(pipe_ends[1]);
        _exit(0);  // no test-framework teardown in the child
    }
    close(pipe_ends[1]);

    // Read what the child says until it closes the pipe or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + budget;
    std::string said;
    bool timed_out = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        pollfd watch{pipe_ends[0], POLLIN, 0};
        const int ready = poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0) {
            continue;  // interrupted
        }
        if (ready == 0) {
            continue;  // the deadline is checked above
        }
        char buffer[4096];
        const ssize_t n = read(pipe_ends[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;  // closed: the child has ended or is ending
        }
        said.append(buffer, static_cast<size_t>(n));
    }
    close(pipe_ends[0]);
    if (timed_out) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (timed_out) {
        return {false,
                "still running after " + std::to_string(budget.count()) + " s (a hang): killed"};
    }
    if (WIFSIGNALED(status)) {
        return {false, "crashed with signal " + std::to_string(WTERMSIG(status)) + " (" +
                           strsignal(WTERMSIG(status)) + ")"};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {false, "ended with exit status " + std::to_string(WEXITSTATUS(status))};
    }
    return {true, said};
}

}  // namespace penwick::test
