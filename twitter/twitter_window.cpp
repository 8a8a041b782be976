/*
 * Runs the Twitter frame: it builds the panels, loads the saved account and moves between the
 * sign-in form and the timeline. The form, the update box and the buttons start requests on three
 * TwitterLogin objects, which answer through ShowPage, RefreshPage and SignInResult with pages to
 * load or a user to store. All three work on one picture cache and one user folder, so the cache
 * is made before them and released after them. The account in m_account decides whether a refresh
 * asks for anything, and clicked links go to the host as web addresses or new notes.
 */
#include "twitter/twitter_window.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/htmlwin.h>
#include <wx/icon.h>

#include <algorithm>
#include <utility>

#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "twitter/curl_command.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_details_window.h"
#include "twitter/twitter_text.h"
#include "twitter/twitter_update_window.h"

namespace twitter {

namespace {

constexpr int kFirstButton = 101;  // twitter, refresh, settings
constexpr int kBarHeight = 33;
constexpr int kSignInTop = 91;
// Room for the whole update panel, whose lowest control, the button, ends at 70 + 20 = 90.
constexpr int kUpdateHeight = 95;
// A provisional height for the status strip, used only while its page is being measured.
constexpr int kStatusStripStart = 50;

wxBitmap Texture(const TwitterSettings& settings, const char* name) {
    return wxBitmap(wxString::FromUTF8(settings.textures_folder + name), wxBITMAP_TYPE_PNG);
}

wxHtmlWindow* MakePageView(wxWindow* parent) {
    auto* view =
        new wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO);
    view->SetBackgroundColour(*wxWHITE);
    return view;
}

}  // namespace

// The user folder is built from m_settings, not from the parameter, which has been moved from by
// then. This relies on m_settings being declared before m_user_folder.
TwitterWindow::TwitterWindow(ITwitterWindowHost& host, TwitterSettings settings)
    : wxFrame(nullptr, wxID_ANY, "Twitter", wxPoint(50, 50), wxSize(500, 600)),
      m_host(host),
      m_settings(std::move(settings)),
      m_user_folder(m_settings.twitter_folder + "/user_1") {
    SetMinSize(wxSize(400, 400));
    SetBackgroundColour(*wxWHITE);
    wxIcon icon;
    icon.CopyFromBitmap(Texture(m_settings, "twitter_main.png"));
    SetIcon(icon);
    // The user folder lies inside this one, so this one is made first.
    platform::EnsureFolder(m_settings.twitter_folder, true);
    platform::EnsureFolder(m_user_folder);

    m_bar_left = Texture(m_settings, "twb_left.png");
    m_bar_middle = Texture(m_settings, "twb_middle.png");
    m_bar_right = Texture(m_settings, "twb_right.png");
    const char* const button_pictures[] = {"twitter.png", "refresh.png", "settings.png"};
    for (int i = 0; i < 3; ++i) {
        // The ids run 101, 102, 103 in the order of the pictures. OnButton and Button() count on
        // that order.
        m_buttons[i] =
            new wxBitmapButton(this, kFirstButton + i, Texture(m_settings, button_pictures[i]),
                               wxDefaultPosition, wxSize(22, 22), wxBORDER_NONE | wxBU_EXACTFIT);
        m_buttons[i]->Bind(wxEVT_BUTTON, &TwitterWindow::OnButton, this);
    }

    m_timeline_panel = new wxWindow(this, wxID_ANY);
    m_timeline_panel->SetBackgroundColour(*wxWHITE);
    m_sign_in_panel = new wxWindow(this, wxID_ANY);
    m_sign_in_panel->SetBackgroundColour(*wxWHITE);
    m_sign_in_panel->Hide();
    m_status_strip = MakePageView(m_timeline_panel);
    m_timeline_view = MakePageView(m_timeline_panel);
    for (wxHtmlWindow* view : {m_status_strip, m_timeline_view}) {
        view->Bind(wxEVT_HTML_LINK_CLICKED, &TwitterWindow::OnLinkClicked, this);
    }
    m_sign_in_form = new TwitterDetailsWindow(
        m_sign_in_panel,
        [this](const std::string& name, const std::string& password) { SignIn(name, password); });

    // The timeline of the last run shows while the new one is on its way.
    const std::string earlier_page = m_user_folder + "/friends.html";
    if (platform::FileExists(earlier_page)) {
        LoadPage(m_timeline_view, wxFileSystem::FileNameToURL(wxString::FromUTF8(earlier_page)),
                 false);
    }

    // Made before the requests below, since each of them is given a reference to it.
    m_cache = std::make_unique<TwitterCache>(m_user_folder);
    m_update_panel = new TwitterUpdateWindow(m_timeline_panel,
                                             [this](const std::string& text) { SendUpdate(text); });
    RequestSetup setup;
    setup.api_base = m_settings.api_base;
    setup.arrow_picture = m_settings.textures_folder + "to_sticky.png";
    setup.curl_program = m_settings.curl_program;
    // Each request object is given its own credentials, so a sign-in attempt leaves those of the
    // timeline and status requests alone until it succeeds.
    m_timeline =
        std::make_unique<TwitterLogin>(*this, *m_cache, setup, m_settings.twitter_folder, "user_1");
    m_status =
        std::make_unique<TwitterLogin>(*this, *m_cache, setup, m_settings.twitter_folder, "user_1");
    m_sign_in =
        std::make_unique<TwitterLogin>(*this, *m_cache, setup, m_settings.twitter_folder, "user_1");

    // Bound only now because LayOut uses the panels, the form, the update box and the buttons; a
    // size event handled earlier would meet null pointers. The call to LayOut below gives them
    // their first sizes.
    Bind(wxEVT_PAINT, &TwitterWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &TwitterWindow::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &TwitterWindow::OnClose, this);
    LayOut();

    // No account loaded means the window starts with the sign-in form and sends no request until
    // the user signs in.
    m_account = LoadAccount(m_settings.twitter_folder + "/users.xml", m_settings.account_key);
    ShowSignedIn(m_account.has_value());
    if (m_account) {
        ShowTimelinePanel();
        RefreshTimeline();
    } else {
        ShowSignInPanel();
    }
}

TwitterWindow::~TwitterWindow() {
    // Saving needs the cache, so it comes before the resets. The child windows still exist during
    // this body; the frame's base class destroys them afterwards.
    m_cache->Save();
    // The requests hold the cache: they go first.
    m_timeline.reset();
    m_status.reset();
    m_sign_in.reset();
    m_cache.reset();
}

void TwitterWindow::TweetText(const std::string& text) {
    // Closing may only have hidden the window, so it is shown again first. The text replaces
    // whatever the box held.
    Show();
    m_update_panel->SetText(text);
    Raise();
}

// The kind of request, not the sender, picks the view, and the new page starts at its top. A new
// own status can be higher or lower than the last one, so the update box and the timeline below it
// are moved to fit.
void TwitterWindow::ShowPage(TwitterLogin&, const std::string& page_path, int url_kind) {
    LoadPage(ViewOfKind(url_kind), wxFileSystem::FileNameToURL(wxString::FromUTF8(page_path)),
             false);
    if (url_kind == kUserShow) {
        LayOutTimelinePanel();
    }
}

void TwitterWindow::RefreshPage(TwitterLogin&, int) {
    // Both pages take their pictures from the one cache, which hands a
    // picture to whichever page asks first; the other page names the same
    // file and must be drawn again too when it arrives.
    LoadPage(m_timeline_view, m_timeline_view->GetOpenedPage(), true);
    // A view that has opened nothing yet gives an empty location, which LoadPage ignores. Pictures
    // can change the height of the strip's content, hence the new layout below.
    LoadPage(m_status_strip, m_status_strip->GetOpenedPage(), true);
    LayOutTimelinePanel();
}

void TwitterWindow::SignInResult(TwitterLogin& login, const std::optional<SignedInUser>& user,
                                 SignInFailure failure) {
    if (!user) {
        m_sign_in_form->ShowFailure(failure);
        ShowSignedIn(false);
        ShowSignInPanel();
        return;
    }
    TwitterAccount account;
    account.name = user->name;
    account.screen_name = user->screen_name;
    account.id = user->id;
    // The password is taken from the request, which still holds what the form handed to SignIn.
    account.password = login.Password();
    account.folder = m_user_folder;
    // Set before RefreshTimeline below, which does nothing without an account.
    m_account = account;
    const std::string path = m_settings.twitter_folder + "/users.xml";
    // A failed save is only logged: the account stays in memory and the user remains signed in for
    // this run.
    if (!SaveAccount(account, path, m_settings.account_key)) {
        LogMessage("The Twitter account could not be saved to " + path);
    }
    m_sign_in_form->ShowFailure(SignInFailure::kNone);
    ShowSignedIn(true);
    RefreshTimeline();
    ShowTimelinePanel();
}

bool TwitterWindow::SignInPanelShown() const {
    return m_sign_in_panel->IsShown();
}

wxWindow* TwitterWindow::Button(int id) const {
    // Ids outside 101 to 103 give null instead of reading past the array.
    if (id < kFirstButton || id >= kFirstButton + 3) {
        return nullptr;
    }
    return m_buttons[id - kFirstButton];
}

void TwitterWindow::FollowLink(const std::string& target) {
    switch (KindOfLink(target)) {
        case LinkKind::kWeb:
            m_host.OpenWebAddress(target);
            break;
        case LinkKind::kSticky:
            m_host.MakeNoteOnCurrentDesk(NoteTextOfStickyLink(target));
            break;
        case LinkKind::kNone:
            break;
    }
}

void TwitterWindow::RefreshTimeline() {
    if (!m_account) {
        return;
    }
    // Set on each refresh, so that both requests follow the account when a later sign-in replaces
    // it.
    for (TwitterLogin* login : {m_timeline.get(), m_status.get()}) {
        login->SetUserId(m_account->id);
        login->SetCredentials(m_account->screen_name, m_account->password);
    }
    m_timeline->Request(kFriendsTimeline, kFriendsTimeline);
    m_status->Request(kUserShow, kUserShow);
}

void TwitterWindow::ShowSignedIn(bool signed_in) {
    m_buttons[0]->Enable(signed_in);
    m_buttons[1]->Enable(signed_in);
    // The settings button works in both states, as it leads to the sign-in form.
    m_buttons[2]->Enable();
}

void TwitterWindow::ShowTimelinePanel() {
    m_sign_in_panel->Hide();
    m_timeline_panel->Show();
}

void TwitterWindow::ShowSignInPanel() {
    m_timeline_panel->Hide();
    m_sign_in_panel->Show();
}

void TwitterWindow::SignIn(const std::string& name, const std::string& password) {
    m_sign_in->SetCredentials(name, password);
    m_sign_in->Request(kVerifyCredentials, kVerifyCredentials);
}

void TwitterWindow::SendUpdate(const std::string& text) {
    if (m_account) {
        m_status->SetUserId(m_account->id);
        m_status->SetCredentials(m_account->screen_name, m_account->password);
    }
    // The update goes out through the same request object as the own status. The text is stored
    // first, since Request itself takes only the kind.
    m_status->SetStatusText(text);
    m_status->Request(kStatusUpdate, kStatusUpdate);
}

void TwitterWindow::LoadPage(wxHtmlWindow* view, const wxString& location, bool keep_place) {
    if (location.empty()) {
        return;
    }
    // The place is read before loading, because a freshly loaded page starts at the top.
    // GetViewStart and Scroll both count in scroll units, so the values go back unconverted.
    int x = 0;
    int y = 0;
    if (keep_place) {
        view->GetViewStart(&x, &y);
    }
    view->LoadPage(location);
    if (keep_place) {
        view->Scroll(x, y);
    }
}

wxHtmlWindow* TwitterWindow::ViewOfKind(int url_kind) const {
    // Every kind other than kUserShow lands in the timeline view.
    return url_kind == kUserShow ? m_status_strip : m_timeline_view;
}

void TwitterWindow::LayOut() {
    const wxSize client = GetClientSize();
    const int width = client.x;
    const int height = client.y;
    m_timeline_panel->SetSize(0, kBarHeight, width, height - kBarHeight);
    m_sign_in_panel->SetSize(0, kSignInTop, width, height - kBarHeight);
    m_sign_in_form->SetSize(10, 19, width - 20, TwitterDetailsWindow::kHeight);
    m_buttons[0]->SetSize(width - 66, 5, 22, 22);
    m_buttons[1]->SetSize(width - 49, 5, 22, 22);
    m_buttons[2]->SetSize(width - 27, 5, 22, 22);
    LayOutTimelinePanel();
}

void TwitterWindow::LayOutTimelinePanel() {
    // The strip gets its final width before it is measured, since the width decides how its text
    // wraps and so how high it is. With a panel height of 567 and a status 60 high, the update box
    // starts at 60 and the timeline at 155 with a height of 412. The lower bound of 0 matters in a
    // small window, where a height of -1 would ask wxWidgets for a default size.
    const wxSize panel = m_timeline_panel->GetClientSize();
    // The strip is as high as the status it shows.
    m_status_strip->SetSize(0, 0, panel.x, kStatusStripStart);
    const wxHtmlContainerCell* content = m_status_strip->GetInternalRepresentation();
    const int strip = content ? content->GetHeight() : 0;
    m_status_strip->SetSize(0, 0, panel.x, strip);
    m_update_panel->SetSize(0, strip, panel.x, kUpdateHeight);
    m_timeline_view->SetSize(0, strip + kUpdateHeight, panel.x,
                             std::max(panel.y - strip - kUpdateHeight, 0));
}

void TwitterWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const int width = GetClientSize().x;
    dc.DrawBitmap(m_bar_left, 0, 0, true);
    // At a width of 500 the middle piece is drawn at 149, 223, 297 and 371. The right end follows
    // at 412 and is drawn last, so it lies over any part of a middle piece that reaches that far.
    for (int x = 149; x < width - 88; x += 74) {
        dc.DrawBitmap(m_bar_middle, x, 0, true);
    }
    dc.DrawBitmap(m_bar_right, width - 88, 0, true);
}

void TwitterWindow::OnSize(wxSizeEvent&) {
    LayOut();
    // The right end of the bar moves with the width, so the frame is painted again, without
    // erasing the background first.
    Refresh(false);
}

// A user's close can be vetoed and only hides the window, so the pages and requests live on. A
// forced close is skipped on to the default handler, which destroys the frame.
void TwitterWindow::OnClose(wxCloseEvent& event) {
    // The window goes only with the main window.
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    event.Skip();
}

void TwitterWindow::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kFirstButton:
            ShowTimelinePanel();
            break;
        case kFirstButton + 1:
            RefreshTimeline();
            break;
        // Only the panels change here: the account is kept, and the first button leads back to the
        // timeline.
        case kFirstButton + 2:
            ShowSignInPanel();
            break;
        default:
            event.Skip();
    }
}

// The event is not skipped, which keeps wxHtmlWindow from loading the address into the view
// itself.
void TwitterWindow::OnLinkClicked(wxHtmlLinkEvent& event) {
    // The views never go anywhere themselves.
    FollowLink(event.GetLinkInfo().GetHref().utf8_string());
}

}  // namespace twitter
