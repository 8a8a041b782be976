#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>

#include "twitter/twitter_pages.h"

// One stream of requests to the Twitter server (the window has three: the
// timeline, the own status, the sign-in). Each request is one curl process
// whose answer file becomes a page when it ends; only the latest request of
// a login is ever reported.
namespace twitter {

class TwitterCache;
class TwitterLogin;
class TwitterProcess;

// Why a sign-in failed, so the form can say it in one line.
enum class SignInFailure {
    kNone,
    kWrongCredentials,  // the server answered without the user
    kUnreachable,       // curl could not reach the server
    kNoCurl,            // curl is not installed
};

// What the requests report to the window that shows them.
class ITwitterPages {
  public:
    // A page was written: kind kUserShow goes to the status strip, any other
    // to the timeline.
    virtual void ShowPage(TwitterLogin& login, const std::string& page_path, int url_kind) = 0;
    // A picture of the page of that kind arrived: show the page again.
    virtual void RefreshPage(TwitterLogin& login, int url_kind) = 0;
    // The credentials check ended: the user on success.
    virtual void SignInResult(TwitterLogin& login, const std::optional<SignedInUser>& user,
                              SignInFailure failure) = 0;
    virtual ~ITwitterPages() = default;
};

// Where the requests go and what they use.
struct RequestSetup {
    std::string api_base;               // "twitter_api"
    std::string arrow_picture;          // the rows' "to_sticky.png"
    std::string curl_program = "curl";  // a name looked up on the PATH, or a path
};

class TwitterLogin : public wxEvtHandler {
  public:
    // The user folder is base_folder + "/" + subfolder, made when missing.
    TwitterLogin(ITwitterPages& window, TwitterCache& cache, RequestSetup setup,
                 const std::string& base_folder, const std::string& subfolder);
    // A request still running is detached: it ends unreported.
    ~TwitterLogin() override;

    void SetUserId(const std::string& id) { m_user_id = id; }
    void SetCredentials(const std::string& login_name, const std::string& password);
    void SetStatusText(const std::string& text) { m_status_text = text; }
    const std::string& Password() const { return m_password; }
    const std::string& Folder() const { return m_folder; }

    // Starts the request of the kind and returns at once; a request still
    // running is detached. Completion kPictureDownload downloads the newest
    // queued picture.
    void Request(int url_kind, int completion_kind);
    // Downloads the next queued picture, if any, for the page of the kind.
    void FetchNextPicture(int url_kind);

    bool IsWaiting() const { return m_current != nullptr; }
    int LastKind() const { return m_last_kind; }
    const std::vector<std::string>& PictureQueue() const { return m_picture_queue; }

  private:
    friend class TwitterProcess;
    // The process's end, reported by the process itself.
    void ProcessEnded(TwitterProcess* process, int exit_status);
    void DetachCurrent();
    // A request whose curl could not be started.
    void StartFailed(int completion_kind, SignInFailure failure);

    ITwitterPages& m_window;
    TwitterCache& m_cache;
    RequestSetup m_setup;
    std::string m_folder;
    std::string m_user_id;
    std::string m_login_name;
    std::string m_password;
    std::string m_status_text;
    TwitterProcess* m_current = nullptr;
    int m_last_kind = 0;
    std::vector<std::string> m_picture_queue;
    bool m_row_flag = false;
    // Counts the requests, so that a failure reported from the event loop
    // is dropped when a newer request came first.
    int m_request_number = 0;
};

}  // namespace twitter
