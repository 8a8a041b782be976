/*
 * Runs a Python server as a child process and exchanges data with it through files: answers go in
 * through a folder, requests come back through a log. The constructor prepares the files, spawns
 * the script and reads the port from its standard output. A failure on that path leaves m_port at
 * 0 and a reason in m_error. The destructor ends the child.
 */
#include "tests/support/twitter_test_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/external_program.h"
#include "tests/support/temp_home.h"

extern char** environ;

namespace penwick::test {
namespace {

// Takes two digits at a time, so "4a6F" becomes "Jo". A single digit left at the end is dropped,
// and a pair that is not hexadecimal becomes a zero byte.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)));
    }
    return bytes;
}

// The first line the server prints, waiting up to ten seconds for it.
std::string ReadFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A pipe may deliver the line in pieces, so they are collected until a newline, the end of the
    // output or the deadline. In the last two cases the caller gets whatever came, perhaps
    // nothing.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd waiting{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to go on.
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[64];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        line.append(buffer, static_cast<size_t>(count));
    }
    return line.substr(0, line.find('\n'));
}

}  // namespace

TwitterTestServer::TwitterTestServer(const std::string& user, const std::string& password) {
    const std::string folder = MakeScratchFolder("twitter_server");
    m_answers = folder + "/answers";
    m_log = folder + "/requests.log";
    std::filesystem::create_directories(m_answers + "/pics");
    WriteFile(m_log, "");

    const std::string python = platform::FindProgramOnPath("python3");
    if (python.empty()) {
        m_error = "python3 is not on the PATH";
        return;
    }
    const std::string script = std::string(PENWICK_SOURCE_DIR) + "/tests/support/twitter_server.py";
    // The -u option turns off Python's output buffering. Without it the port line could sit in the
    // child's buffer, since its output is a pipe, until the wait here runs out.
    std::vector<std::string> arguments = {python,    "-u",         script,   "--user",
                                          user,      "--password", password, "--answers",
                                          m_answers, "--log",      m_log};
    // These pointers lead into the strings of `arguments`, which must stay unchanged until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int out[2];
    // O_CLOEXEC closes both pipe ends in the child. The copy made by adddup2 does not inherit the
    // flag, so the child keeps just its standard output.
    if (pipe2(out, O_CLOEXEC) != 0) {
        m_error = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int spawned =
        posix_spawn(&m_pid, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, a child that died early would not show as end of
    // file, and the read would wait for the full ten seconds.
    close(out[1]);
    if (spawned != 0) {
        // The pid is unspecified after a failed spawn; 0 tells the destructor that there is no
        // child.
        m_pid = 0;
        close(out[0]);
        m_error = "python3 could not be started";
        return;
    }
    const std::string line = ReadFirstLine(out[0]);
    close(out[0]);
    m_port = std::atoi(line.c_str());
    // atoi gives 0 for text without a leading number. The child may still be running then; m_pid
    // stays set, so the destructor ends it.
    if (m_port == 0) {
        m_error = "the server printed no port: \"" + line + "\"";
    }
}

TwitterTestServer::~TwitterTestServer() {
    // The check matters: kill with pid 0 would signal the test's whole process group. waitpid then
    // collects the child so that no zombie remains.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

std::string TwitterTestServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/1";
}

std::string TwitterTestServer::PictureUrl(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/pics/" + name;
}

void TwitterTestServer::SetAnswer(const std::string& name, const std::string& content) const {
    const std::string path = m_answers + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, content);
}

std::vector<ServerRequest> TwitterTestServer::Requests() const {
    std::vector<ServerRequest> requests;
    std::istringstream log(ReadFile(m_log));
    std::string line;
    while (std::getline(log, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            // Empty fields are kept: a GET line with a user but no status or body still splits
            // into five. A line with another count is skipped. The last two fields are in hex, so
            // tabs and newlines inside them cannot break the format.
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos) {
                break;
            }
            start = tab + 1;
        }
        if (fields.size() == 5) {
            requests.push_back(
                {fields[0], fields[1], fields[2], FromHex(fields[3]), FromHex(fields[4])});
        }
    }
    return requests;
}

int ClosedLocalPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back. The socket is bound
    // but never listens; the result is 0 when either call fails.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

}  // namespace penwick::test
