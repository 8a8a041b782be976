#include "platform/external_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace platform {
namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The descriptor under one of the process's pipe streams (wx hands them out
// as file streams on this system); -1 when there is none.
int DescriptorOf(wxInputStream* stream) {
    auto* file_stream = dynamic_cast<wxFileInputStream*>(stream);
    return file_stream != nullptr && file_stream->GetFile() != nullptr
               ? file_stream->GetFile()->fd()
               : -1;
}
int DescriptorOf(wxOutputStream* stream) {
    auto* file_stream = dynamic_cast<wxFileOutputStream*>(stream);
    return file_stream != nullptr && file_stream->GetFile() != nullptr
               ? file_stream->GetFile()->fd()
               : -1;
}

// Reads and throws away what a child writes to one of its output pipes, so
// that it never blocks on a full pipe however much it writes. Works on its
// own copy of the descriptor: the process object may close its stream
// before or after the child's end is seen here.
class OutputDrain : public wxEventLoopSourceHandler {
  public:
    static void Start(int pipe_fd) {
        if (pipe_fd < 0) {
            return;
        }
        const int own_fd = fcntl(pipe_fd, F_DUPFD_CLOEXEC, 0);
        if (own_fd < 0) {
            return;
        }
        fcntl(own_fd, F_SETFL, fcntl(own_fd, F_GETFL) | O_NONBLOCK);
        auto* drain = new OutputDrain(own_fd);
        drain->m_source = wxEventLoopBase::AddSourceForFD(
            own_fd, drain, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
        if (drain->m_source == nullptr) {
            delete drain;
        }
    }

    void OnReadWaiting() override {
        if (m_fd < 0) {
            return;
        }
        char buffer[4096];
        for (;;) {
            const ssize_t count = read(m_fd, buffer, sizeof buffer);
            if (count > 0) {
                continue;
            }
            if (count < 0 && (errno == EINTR)) {
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            break;  // the end of the output, or an error
        }
        Finish();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { Finish(); }

  private:
    explicit OutputDrain(int fd) : m_fd(fd) {}
    ~OutputDrain() override {
        delete m_source;
        if (m_fd >= 0) {
            close(m_fd);
        }
    }

    // The loop may still call this handler once more for the same wake-up,
    // so the object goes only after the loop has moved on.
    void Finish() {
        if (m_fd < 0) {
            return;
        }
        delete m_source;
        m_source = nullptr;
        close(m_fd);
        m_fd = -1;
        if (wxTheApp != nullptr) {
            wxTheApp->CallAfter([this] { delete this; });
        }
    }

    int m_fd;
    wxEventLoopSource* m_source = nullptr;
};

// Writes all of the text to the child's standard input. The pipe does not
// block; when it is full this waits (a few seconds at most) for the child
// to read. A child that has already gone only makes the write fail: the
// broken-pipe signal is held back and taken away again.
void WriteStandardInput(int fd, const std::string& text) {
    if (fd < 0 || text.empty()) {
        return;
    }
    sigset_t pipe_signal;
    sigset_t previous;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
    const bool was_pending = [] {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }();

    size_t written = 0;
    int waits = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count > 0) {
            written += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits++ < 50) {
            pollfd waiting{fd, POLLOUT, 0};
            poll(&waiting, 1, 100);
            continue;
        }
        break;
    }

    if (!was_pending) {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) {
            const timespec no_wait{0, 0};
            sigtimedwait(&pipe_signal, nullptr, &no_wait);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

std::string FindProgramOnPath(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return IsExecutableFile(name) ? name : std::string();
    }
    const char* path = std::getenv("PATH");
    // An empty entry means the current folder, as in the shell.
    const std::string entries = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = entries.find(':', start);
        std::string folder = entries.substr(start, end == std::string::npos ? end : end - start);
        if (folder.empty()) {
            folder = ".";
        }
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

long StartProgram(const std::vector<std::string>& arguments, const std::string& standard_input,
                  wxProcess* process) {
    if (arguments.empty() || process == nullptr) {
        return 0;
    }
    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);

    process->Redirect();
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC, process);
    if (pid <= 0) {
        return 0;
    }
    // The process object outlives this call even when the child has already
    // ended: its owner deletes it from the event loop, never inside
    // OnTerminate, so its streams are still here.
    OutputDrain::Start(DescriptorOf(process->GetInputStream()));
    OutputDrain::Start(DescriptorOf(process->GetErrorStream()));
    WriteStandardInput(DescriptorOf(process->GetOutputStream()), standard_input);
    process->CloseOutput();
    return pid;
}

}  // namespace platform
