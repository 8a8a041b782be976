#include "twitter/twitter_login.h"

#include "platform/external_program.h"
#include "platform/file_system.h"
#include "twitter/curl_command.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_process.h"

namespace twitter {
namespace {

// curl's exit statuses that mean the server was never reached or the
// connection broke: the host or proxy not resolved, the connection refused,
// a time-out, a failed TLS handshake, an empty answer, a receive failure.
bool ServerUnreachable(int exit_status) {
    switch (exit_status) {
        case 5:
        case 6:
        case 7:
        case 28:
        case 35:
        case 52:
        case 56:
            return true;
        default:
            return false;
    }
}

}  // namespace

TwitterLogin::TwitterLogin(ITwitterPages& window, TwitterCache& cache, RequestSetup setup,
                           const std::string& base_folder, const std::string& subfolder)
    : m_window(window),
      m_cache(cache),
      m_setup(std::move(setup)),
      m_folder(base_folder + "/" + subfolder) {
    platform::EnsureFolder(m_folder, true);
}

TwitterLogin::~TwitterLogin() {
    DetachCurrent();
}

void TwitterLogin::SetCredentials(const std::string& login_name, const std::string& password) {
    m_login_name = login_name;
    m_password = password;
}

void TwitterLogin::Request(int url_kind, int completion_kind) {
    m_row_flag = false;
    m_last_kind = url_kind;
    ++m_request_number;
    DetachCurrent();

    const std::string curl = platform::FindProgramOnPath(m_setup.curl_program);
    std::string output;
    CurlCommand command;
    if (completion_kind == kPictureDownload) {
        // Newest queued first, into the file the cache named for it when the
        // page queued it.
        if (m_picture_queue.empty()) {
            return;
        }
        const std::string url = m_picture_queue.back();
        m_picture_queue.pop_back();
        m_cache.Lookup(url, output);
        command = PictureRequest(curl, url, output);
    } else {
        output = m_folder + "/" + AnswerFileName(url_kind);
        const std::optional<std::string> status =
            url_kind == kStatusUpdate ? std::optional<std::string>(m_status_text) : std::nullopt;
        command = ApiRequest(curl, ApiUrl(m_setup.api_base, url_kind, m_user_id), output,
                             m_login_name, m_password, status);
    }
    if (curl.empty()) {
        StartFailed(completion_kind, SignInFailure::kNoCurl);
        return;
    }
    if (command.arguments.empty()) {
        // Credentials curl cannot be given (a line break in them): no server
        // would take them either.
        StartFailed(completion_kind, SignInFailure::kWrongCredentials);
        return;
    }

    auto* process = new TwitterProcess(*this, url_kind, completion_kind, output);
    m_current = process;
    if (platform::StartProgram(command.arguments, command.standard_input, process) == 0) {
        m_current = nullptr;
        delete process;
        StartFailed(completion_kind, SignInFailure::kNoCurl);
    }
}

void TwitterLogin::FetchNextPicture(int url_kind) {
    if (!m_picture_queue.empty()) {
        Request(url_kind, kPictureDownload);
    }
}

void TwitterLogin::DetachCurrent() {
    if (m_current != nullptr) {
        m_current->DetachFromLogin();
        m_current = nullptr;
    }
}

void TwitterLogin::StartFailed(int completion_kind, SignInFailure failure) {
    // Only a sign-in says that it failed; any other request is dropped. The
    // answer comes from the event loop, as a finished request's would, and
    // only while no newer request has been made.
    if (completion_kind != kVerifyCredentials) {
        return;
    }
    const int request_number = m_request_number;
    CallAfter([this, request_number, failure] {
        if (request_number == m_request_number && m_current == nullptr) {
            m_window.SignInResult(*this, std::nullopt, failure);
        }
    });
}

void TwitterLogin::ProcessEnded(TwitterProcess* process, int exit_status) {
    if (process != m_current) {
        return;
    }
    m_current = nullptr;
    const std::string& output = process->Output();
    const int url_kind = process->UrlKind();
    PageContext context{m_cache, m_picture_queue, m_setup.arrow_picture};
    switch (process->CompletionKind()) {
        case kFriendsTimeline: {
            const std::string page = WriteStatusesPage(output, context, m_row_flag);
            if (!page.empty()) {
                m_window.ShowPage(*this, page, kFriendsTimeline);
            }
            FetchNextPicture(kFriendsTimeline);
            break;
        }
        case kUserShow: {
            const std::string page = WriteUserPage(output, context);
            if (!page.empty()) {
                m_window.ShowPage(*this, page, kUserShow);
            }
            FetchNextPicture(kUserShow);
            break;
        }
        case kStatusUpdate:
            Request(kUserShow, kUserShow);
            break;
        case kVerifyCredentials: {
            const std::optional<SignedInUser> user = ReadSignInAnswer(output);
            SignInFailure failure = SignInFailure::kNone;
            if (!user) {
                failure = ServerUnreachable(exit_status) ? SignInFailure::kUnreachable
                                                         : SignInFailure::kWrongCredentials;
            }
            m_window.SignInResult(*this, user, failure);
            break;
        }
        case kPictureDownload:
            m_window.RefreshPage(*this, url_kind);
            FetchNextPicture(url_kind);
            break;
        default:
            break;
    }
}

}  // namespace twitter
