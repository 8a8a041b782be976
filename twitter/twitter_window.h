#pragma once

#include <memory>
#include <optional>
#include <string>

#include <wx/frame.h>

#include "twitter/twitter_account.h"
#include "twitter/twitter_login.h"

class wxHtmlWindow;
class wxHtmlLinkEvent;
class wxWindow;

namespace twitter {

class TwitterCache;
class TwitterUpdateWindow;
class TwitterDetailsWindow;

// What the Twitter window needs of the main window.
class ITwitterWindowHost {
  public:
    // A dropped tweet becomes a new sticky note on the current desk.
    virtual void MakeNoteOnCurrentDesk(const std::string& text) = 0;
    // An address of a tweet opens in the web browser.
    virtual void OpenWebAddress(const std::string& url) = 0;
    virtual ~ITwitterWindowHost() = default;
};

// Where the window keeps its files and whom it talks to.
struct TwitterSettings {
    std::string twitter_folder;   // the data folder's "extra/twitter"
    std::string textures_folder;  // ends with "/"
    std::string api_base;         // "twitter_api"
    std::string account_key;      // AccountKey of the two key settings
    std::string curl_program = "curl";
};

// The Twitter client's top-level window: the signed-in account's own
// status, the update box and the friends timeline, or the sign-in form.
// Closing it hides it; it goes with the main window.
class TwitterWindow : public wxFrame, public ITwitterPages {
  public:
    TwitterWindow(ITwitterWindowHost& host, TwitterSettings settings);
    ~TwitterWindow() override;

    // Shows the window with the text in the update box, raised.
    void TweetText(const std::string& text);

    // ITwitterPages
    void ShowPage(TwitterLogin& login, const std::string& page_path, int url_kind) override;
    void RefreshPage(TwitterLogin& login, int url_kind) override;
    void SignInResult(TwitterLogin& login, const std::optional<SignedInUser>& user,
                      SignInFailure failure) override;

    // For tests and the main window.
    const std::optional<TwitterAccount>& Account() const { return m_account; }
    bool SignInPanelShown() const;
    wxHtmlWindow* StatusStrip() const { return m_status_strip; }
    wxHtmlWindow* TimelineView() const { return m_timeline_view; }
    TwitterUpdateWindow* UpdatePanel() const { return m_update_panel; }
    TwitterDetailsWindow* SignInForm() const { return m_sign_in_form; }
    wxWindow* Button(int id) const;  // 101, 102 or 103
    TwitterLogin& TimelineLogin() { return *m_timeline; }
    TwitterLogin& StatusLogin() { return *m_status; }
    TwitterLogin& SignInLogin() { return *m_sign_in; }
    // A link of either page clicked.
    void FollowLink(const std::string& target);
    // Asks the server again for the timeline and the own status.
    void RefreshTimeline();

  private:
    // The members and handlers are the implementation's.
};

}  // namespace twitter
