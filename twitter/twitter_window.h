#pragma once

#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/frame.h>

#include "twitter/twitter_account.h"
#include "twitter/twitter_login.h"

class wxBitmapButton;
class wxCloseEvent;
class wxCommandEvent;
class wxHtmlWindow;
class wxHtmlLinkEvent;
class wxPaintEvent;
class wxSizeEvent;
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

    // The user folder the requests and the picture cache work in.
    const std::string& UserFolder() const { return m_user_folder; }

  private:
    // A signed-in account: the refresh and twitter buttons work and the
    // timeline is shown.
    void ShowSignedIn(bool signed_in);
    void ShowTimelinePanel();
    void ShowSignInPanel();
    void SignIn(const std::string& name, const std::string& password);
    void SendUpdate(const std::string& text);
    // Loads the page into the view, keeping the place scrolled to when it
    // is the page already shown.
    void LoadPage(wxHtmlWindow* view, const wxString& location, bool keep_place);
    wxHtmlWindow* ViewOfKind(int url_kind) const;
    void LayOut();
    void LayOutTimelinePanel();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);

    ITwitterWindowHost& m_host;
    TwitterSettings m_settings;
    std::string m_user_folder;
    std::optional<TwitterAccount> m_account;
    wxWindow* m_timeline_panel = nullptr;  // children of the frame
    wxWindow* m_sign_in_panel = nullptr;
    wxHtmlWindow* m_status_strip = nullptr;
    wxHtmlWindow* m_timeline_view = nullptr;
    TwitterUpdateWindow* m_update_panel = nullptr;
    TwitterDetailsWindow* m_sign_in_form = nullptr;
    wxBitmapButton* m_buttons[3] = {};
    wxBitmap m_bar_left;
    wxBitmap m_bar_middle;
    wxBitmap m_bar_right;
    // The requests use the cache: they are declared after it, so they go
    // first.
    std::unique_ptr<TwitterCache> m_cache;
    std::unique_ptr<TwitterLogin> m_timeline;
    std::unique_ptr<TwitterLogin> m_status;
    std::unique_ptr<TwitterLogin> m_sign_in;
};

}  // namespace twitter
