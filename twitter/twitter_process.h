#pragma once

#include <string>

#include <wx/process.h>

namespace twitter {

class TwitterLogin;

// One running curl of a login's request: what was asked and where the answer
// goes. Its end is reported to the login from the event loop, after which
// the process deletes itself. A process detached from its login keeps
// running, is never reported and deletes itself all the same.
class TwitterProcess : public wxProcess {
  public:
    TwitterProcess(TwitterLogin& login, int url_kind, int completion_kind, std::string output);

    int UrlKind() const { return m_url_kind; }
    int CompletionKind() const { return m_completion_kind; }
    const std::string& Output() const { return m_output; }

    // The login no longer waits for this process (a newer request, or the
    // login is going away).
    void DetachFromLogin();

  private:
    // Called by the toolkit when the child ends, possibly before the start
    // call has returned, so the report waits for the event loop.
    void OnTerminate(int pid, int status) override;
    void Finish();

    TwitterLogin* m_login;
    int m_url_kind;
    int m_completion_kind;
    std::string m_output;
    int m_exit_status = 0;
};

}  // namespace twitter
