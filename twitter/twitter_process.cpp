#include "twitter/twitter_process.h"

#include "twitter/twitter_login.h"

namespace twitter {

TwitterProcess::TwitterProcess(TwitterLogin& login, int url_kind, int completion_kind,
                               std::string output)
    : m_login(&login),
      m_url_kind(url_kind),
      m_completion_kind(completion_kind),
      m_output(std::move(output)) {}

void TwitterProcess::DetachFromLogin() {
    m_login = nullptr;
    Detach();
}

void TwitterProcess::OnTerminate(int /*pid*/, int status) {
    m_exit_status = status;
    CallAfter(&TwitterProcess::Finish);
}

void TwitterProcess::Finish() {
    // The login may start its next request from here, or be gone by the time
    // this returns; this object is not touched through it afterwards.
    if (m_login != nullptr) {
        m_login->ProcessEnded(this, m_exit_status);
    }
    delete this;
}

}  // namespace twitter
