// The Twitter window under the test display: its layout, the update
// counter, the sign-in form, links, the account file at start, closing,
// and signing in against the local stand-in for the API with the real curl.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "tests/support/twitter_test_server.h"
#include "twitter/curl_command.h"
#include "twitter/twitter_account.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_details_window.h"
#include "twitter/twitter_pages.h"
#include "twitter/twitter_update_window.h"
#include "twitter/twitter_window.h"

using penwick::test::CaptureWindow;
using penwick::test::ClosedLocalPort;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::SaveScreenshot;
using penwick::test::TwitterTestServer;
using penwick::test::WaitUntil;
using penwick::test::WriteFile;
using penwick::test::Yield;
using twitter::SignInFailure;
using twitter::TwitterDetailsWindow;
using twitter::TwitterUpdateWindow;
using twitter::TwitterWindow;

namespace {

// Sixteen characters fill the whole AES-128 key, so no byte of it is left at the zero that
// RunCipher starts from.
const char kKey[] = "Pw7kLm2Qx9Rt4vNc";
const char kUser[] = "ann";
// The double quotes are deliberate test data: the password has to come through the XML account
// file and the sign-in request unchanged.
const char kPassword[] = "s3cret \"pass\"";

// Records what the window asks of its host instead of doing it. The tests compare the whole
// vectors, so a second or unexpected call fails as surely as a missing one.
struct FakeHost : twitter::ITwitterWindowHost {
    std::vector<std::string> notes;
    std::vector<std::string> addresses;
    void MakeNoteOnCurrentDesk(const std::string& text) override { notes.push_back(text); }
    void OpenWebAddress(const std::string& url) override { addresses.push_back(url); }
};

// The text a view shows.
std::string ShownText(wxHtmlWindow* view) {
    return view->ToText().utf8_string();
}

// Hands the event straight to the button's handler, so the work bound to it has run when Click
// returns, without a pointer or a turn of the event loop. A command event also climbs to the
// parent windows, so a handler bound there is reached too. It does not look at whether the button
// is enabled; tests check that separately.
void Click(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Builds one row of a timeline answer. The arguments go into the XML as they are, so the caller
// must escape them: a text meant to hold &lt; after parsing is passed as &amp;lt;. The name
// repeats the screen name, and the user id is 7 in every row.
std::string Status(const std::string& id, const std::string& text, const std::string& screen_name,
                   const std::string& picture) {
    return "<status><id>" + id + "</id><text>" + text + "</text><user><id>7</id><name>" +
           screen_name + "</name><screen_name>" + screen_name +
           "</screen_name><profile_image_url>" + picture + "</profile_image_url></user></status>";
}

// Gives each test its own scratch folder, a recording host and at most one open window at a time.
// gtest makes a new fixture object for every test, so nothing is carried over between them.
class TwitterWindowTest : public testing::Test {
  protected:
    TwitterWindowTest() : m_folder(MakeScratchFolder("twitter")) {}

    void TearDown() override {
        if (m_window) {
            // Destroy only marks a top-level window for deletion; Yield lets the deletion happen
            // now, while the host and the folder that the window was given still exist.
            m_window->Destroy();
            Yield();
        }
    }

    // The window reads its account from this folder with this key, so StoreAccount must use the
    // same two for the stored account to be found.
    twitter::TwitterSettings Settings(const std::string& api_base) const {
        twitter::TwitterSettings settings;
        settings.twitter_folder = m_folder;
        settings.textures_folder = std::string(PENWICK_SOURCE_DIR) + "/resources/textures/";
        settings.api_base = api_base;
        settings.account_key = kKey;
        return settings;
    }
    // Without an address, one where no server listens: requests fail
    // quickly.
    TwitterWindow* Open(const std::string& api_base = std::string()) {
        m_window = new TwitterWindow(m_host, Settings(api_base.empty() ? m_server_less : api_base));
        m_window->Show();
        Yield();
        return m_window;
    }
    // Must run before the window is made, because the account file is read at start. The ASSERT
    // inside ends only this helper when it fails, not the test that called it.
    void StoreAccount() const {
        twitter::TwitterAccount account{"Ann Example", kUser, "42", kPassword,
                                        m_folder + "/user_1"};
        ASSERT_TRUE(twitter::SaveAccount(account, m_folder + "/users.xml", kKey));
    }
    // The signed-out state as the user sees it: the form is shown, only the settings button can be
    // used, and no account is held.
    static void ExpectSignedOut(TwitterWindow* window) {
        EXPECT_TRUE(window->SignInPanelShown());
        EXPECT_FALSE(window->Button(101)->IsEnabled());
        EXPECT_FALSE(window->Button(102)->IsEnabled());
        EXPECT_TRUE(window->Button(103)->IsEnabled());
        EXPECT_FALSE(window->Account().has_value());
    }

    std::string m_folder;
    // A port that was found closed, so a connection is refused at once rather than left to time
    // out.
    std::string m_server_less = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/1";
    FakeHost m_host;
    // Not owned by the fixture: wxWidgets deletes the window after Destroy. A test that destroys
    // it must set this to null, or TearDown would destroy it a second time.
    TwitterWindow* m_window = nullptr;
};

TEST_F(TwitterWindowTest, IsLaidOutAsItsPartsSay) {
    TwitterWindow* window = Open();
    EXPECT_EQ(window->GetTitle(), "Twitter");
    EXPECT_EQ(window->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(window->GetMinSize(), wxSize(400, 400));
    const wxSize client = window->GetClientSize();
    const int w = client.x;
    const int h = client.y;
    // The strip's height follows its content, so it is measured and the expected places below are
    // worked out from it.
    const int strip = window->StatusStrip()->GetSize().y;
    TwitterUpdateWindow* update = window->UpdatePanel();
    TwitterDetailsWindow* form = window->SignInForm();
    const int uw = update->GetSize().x;
    const int fw = form->GetSize().x;
    struct Case {
        const char* what;
        wxWindow* control;
        wxRect expected;
    };
    // Expected rectangles are relative to each control's parent. The timeline panel starts 33
    // pixels down and is h - 33 high; inside it the strip, the 95 pixels of the update panel and
    // the timeline view add up to exactly that height. Right-aligned controls are given from the
    // right edge, so the update button's x of uw - 105 with a width of 100 leaves a margin of 5.
    const Case cases[] = {
        {"timeline panel", window->StatusStrip()->GetParent(), {0, 33, w, h - 33}},
        {"sign-in panel", form->GetParent(), {0, 91, w, h - 33}},
        {"sign-in form", form, {10, 19, w - 20, TwitterDetailsWindow::kHeight}},
        {"twitter button", window->Button(101), {w - 66, 5, 22, 22}},
        {"refresh button", window->Button(102), {w - 49, 5, 22, 22}},
        {"settings button", window->Button(103), {w - 27, 5, 22, 22}},
        {"status strip", window->StatusStrip(), {0, 0, w, strip}},
        {"update panel", update, {0, strip, w, 95}},
        {"timeline view", window->TimelineView(), {0, strip + 95, w, h - 33 - strip - 95}},
        {"update counter", update->Counter(), {uw - 55, 2, 50, 20}},
        {"update box", update->Box(), {5, 25, uw - 10, 40}},
        {"update button", update->UpdateButton(), {uw - 105, 70, 100, 20}},
        {"name box", form->NameBox(), {5, 25, fw - 10, 20}},
        {"password box", form->PasswordBox(), {5, 75, fw - 10, 20}},
        {"login button", form->LoginButton(), {fw - 105, 100, 100, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.control->GetRect(), c.expected) << c.what;
    }
    // The window follows its size.
    window->SetSize(700, 500);
    // Lets the size events be handled, so that the children have moved before they are measured.
    Yield();
    EXPECT_EQ(window->Button(103)->GetPosition().x, window->GetClientSize().x - 27);
    EXPECT_EQ(window->SignInForm()->GetSize().x, window->GetClientSize().x - 20);
}

// The count is of the escaped text, not of the typed characters. "a<b" is sent as a&lt;b, which is
// 6 characters, so 140 - 6 = 134 is shown.
TEST_F(TwitterWindowTest, TheCounterCountsAsTheServerDoes) {
    TwitterWindow* window = Open();
    TwitterUpdateWindow* update = window->UpdatePanel();
    EXPECT_EQ(update->Counter()->GetLabel(), "140");
    EXPECT_FALSE(update->UpdateButton()->IsEnabled());
    struct Case {
        std::string text;
        const char* shown;
        bool red;
        bool can_send;
    };
    // At or past the limit the number is red and has no minus sign: 200 characters are 60 too many
    // and show "60". With 136 letters and ">", which counts as 4, the sum is exactly 140 and "0"
    // is already red. Only an empty box blocks sending; a text that is too long does not.
    const Case cases[] = {
        {std::string(140, 'a'), "0", true, true},       {std::string(139, 'a'), "1", false, true},
        {std::string(200, 'a'), "60", true, true},      {"a<b", "134", false, true},
        {std::string(136, 'a') + ">", "0", true, true}, {"", "140", false, false},
    };
    for (const Case& c : cases) {
        // SetValue raises the text event just as typing does, and that event updates the counter
        // and the button. ChangeValue would set the text without it.
        update->Box()->SetValue(wxString::FromUTF8(c.text));
        EXPECT_EQ(update->Counter()->GetLabel(), c.shown) << c.text;
        EXPECT_EQ(update->Counter()->GetForegroundColour(), c.red ? *wxRED : *wxBLACK) << c.text;
        EXPECT_EQ(update->UpdateButton()->IsEnabled(), c.can_send) << c.text;
    }
}

TEST_F(TwitterWindowTest, LoginNeedsBothBoxesAndTypingClearsTheFailure) {
    TwitterWindow* window = Open();
    TwitterDetailsWindow* form = window->SignInForm();
    EXPECT_FALSE(form->LoginButton()->IsEnabled());
    form->NameBox()->SetValue("ann");
    EXPECT_FALSE(form->LoginButton()->IsEnabled());
    form->PasswordBox()->SetValue("pw");
    EXPECT_TRUE(form->LoginButton()->IsEnabled());
    // Emptying one box must disable the button again, not merely leave it as it was.
    form->NameBox()->SetValue("");
    EXPECT_FALSE(form->LoginButton()->IsEnabled());

    form->ShowFailure(SignInFailure::kNoCurl);
    // A position of 0 means that the line begins with these words; what follows them is left open.
    EXPECT_EQ(form->FailureLine()->GetLabel().utf8_string().find("Penwick needs the program curl"),
              0u);
    // An edit in either state of the form goes through the text event, so setting the name box is
    // enough to show that the old message goes away.
    form->NameBox()->SetValue("a");
    EXPECT_TRUE(form->FailureLine()->GetLabel().empty());
}

TEST_F(TwitterWindowTest, LinksMakeNotesOrOpenTheBrowser) {
    TwitterWindow* window = Open();
    // The entities in a sticky link are turned back before the note is made. Of the other four
    // links only the http one reaches the host; user_id, https and file links are dropped without
    // a call.
    window->FollowLink("sticky://a &lt;b&gt; c");
    window->FollowLink("http://example.com/x");
    window->FollowLink("user_id:7");
    window->FollowLink("https://example.com/");
    window->FollowLink("file:///etc/passwd");
    EXPECT_EQ(m_host.notes, std::vector<std::string>{"a <b> c"});
    EXPECT_EQ(m_host.addresses, std::vector<std::string>{"http://example.com/x"});
}

// Each case stops LoadAccount at a different point, yet the window must look the same after all of
// them. A bad file is not reported; it simply counts as no account.
TEST_F(TwitterWindowTest, ABadAccountFileStartsSignedOut) {
    const std::string path = m_folder + "/users.xml";
    const twitter::TwitterAccount account{"Ann", kUser, "42", kPassword, "/f"};
    const std::string good =
        twitter::EncryptAccountDocument(twitter::AccountDocument(account), kKey);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // An empty string means that no file is written. Cutting 5 bytes breaks the rule of whole
    // 16-byte blocks. The damaged and wrong-key files have a proper length but decrypt to bytes
    // that are not the expected XML. The last one decrypts and parses, but holds only a name, so
    // the first field found absent is screen_name.
    const Case cases[] = {
        {"missing", ""},
        {"short", good.substr(0, good.size() - 5)},
        {"damaged", std::string(good.size(), 'x')},
        {"wrong key",
         twitter::EncryptAccountDocument(twitter::AccountDocument(account), "0123456789abcdef")},
        {"no password",
         twitter::EncryptAccountDocument("<users><user><name>Ann</name></user></users>", kKey)},
    };
    for (const Case& c : cases) {
        // Removes the file of the case before, without which the "missing" case would depend on
        // its place in the list.
        platform::DeleteFileForced(path);
        if (!c.bytes.empty()) {
            WriteFile(path, c.bytes);
        }
        SCOPED_TRACE(c.what);
        ExpectSignedOut(Open());
        // Each case needs a window of its own, since the account is read when the window is made.
        m_window->Destroy();
        m_window = nullptr;
        Yield();
    }
}

TEST_F(TwitterWindowTest, AStoredAccountShowsTheLastTimelineAtOnce) {
    StoreAccount();
    platform::EnsureFolder(m_folder + "/user_1");
    WriteFile(m_folder + "/user_1/friends.html",
              "<html><body><table><tbody><tr><td><b>bea</b><br>from the last run</td></tr>"
              "</tbody></table></body></html>");
    // Before the refresh can answer.
    m_window = new TwitterWindow(m_host, Settings(m_server_less));
    TwitterWindow* window = m_window;
    EXPECT_NE(ShownText(window->TimelineView()).find("from the last run"), std::string::npos);
    ASSERT_TRUE(window->Account().has_value());
    EXPECT_EQ(window->Account()->screen_name, kUser);
    EXPECT_FALSE(window->SignInPanelShown());
    EXPECT_TRUE(window->Button(101)->IsEnabled());
    EXPECT_TRUE(window->Button(102)->IsEnabled());
    // A refresh is on its way.
    EXPECT_TRUE(window->TimelineLogin().IsWaiting());
    EXPECT_EQ(window->TimelineLogin().LastKind(), twitter::kFriendsTimeline);
    EXPECT_EQ(window->StatusLogin().LastKind(), twitter::kUserShow);
}

TEST_F(TwitterWindowTest, TheButtonsSwitchPanelsAndClosingHides) {
    StoreAccount();
    TwitterWindow* window = Open();
    Click(window->Button(103));
    EXPECT_TRUE(window->SignInPanelShown());
    Click(window->Button(101));
    EXPECT_FALSE(window->SignInPanelShown());

    window->TweetText("from a note");
    EXPECT_EQ(window->UpdatePanel()->Text(), "from a note");
    // "from a note" is 11 characters with nothing to escape, so 140 - 11 = 129 are left.
    EXPECT_EQ(window->UpdatePanel()->Counter()->GetLabel(), "129");

    // Close returns false because the window refuses to be closed and hides instead. The lookup by
    // id shows that it still exists and can be shown again.
    EXPECT_FALSE(window->Close());
    Yield();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(wxWindow::FindWindowById(window->GetId()), window);
}

// Against the stand-in for the API.
class TwitterWindowServerTest : public TwitterWindowTest {
  protected:
    TwitterWindowServerTest() : m_server(kUser, kPassword) {}
    // All answers must be in place before a window opens, because a window with a stored account
    // sends its requests straight away.
    void SetUp() override {
        ASSERT_TRUE(m_server.Started()) << m_server.Error();
        const std::string picture =
            ReadFile(std::string(PENWICK_SOURCE_DIR) + "/resources/textures/twitter_main.png");
        m_server.SetAnswer("pics/bea.png", picture);
        m_server.SetAnswer("pics/cy.png", picture);
        m_server.SetAnswer("pics/ann.png", picture);
        m_server.SetAnswer("credentials.xml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<user><id>42</id>"
                           "<name>Ann Example</name><screen_name>ann</screen_name></user>\n");
        // Parsing the XML takes off one layer of escaping: the second text arrives in the program
        // as if a &lt; b then "c", and is shown with a real <.
        m_server.SetAnswer("friends_timeline.xml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<statuses>" +
                               Status("2", "Reading http://example.com/a today", "bea",
                                      m_server.PictureUrl("bea.png")) +
                               Status("1", "if a &amp;lt; b then &quot;c&quot;", "cy",
                                      m_server.PictureUrl("cy.png")) +
                               "</statuses>\n");
        m_server.SetAnswer("users_show.xml",
                           "<user><id>42</id><name>Ann Example</name><screen_name>ann</screen_name>"
                           "<profile_image_url>" +
                               m_server.PictureUrl("ann.png") +
                               "</profile_image_url><status><id>5</id><text>My own news</text>"
                               "</status></user>");
    }
    // Only starts the sign-in. The answer arrives through the event loop, so the caller has to
    // wait for it before looking at the outcome.
    void SignInWith(TwitterWindow* window, const std::string& user, const std::string& password) {
        window->SignInForm()->NameBox()->SetValue(wxString::FromUTF8(user));
        window->SignInForm()->PasswordBox()->SetValue(wxString::FromUTF8(password));
        Click(window->SignInForm()->LoginButton());
    }
    // Every picture of the pages fetched and shown.
    bool AllFetched() {
        return !m_window->TimelineLogin().IsWaiting() && !m_window->StatusLogin().IsWaiting() &&
               m_window->TimelineLogin().PictureQueue().empty() &&
               m_window->StatusLogin().PictureQueue().empty() &&
               ShownText(m_window->TimelineView()).find("cy") != std::string::npos;
    }

    TwitterTestServer m_server;
};

TEST_F(TwitterWindowServerTest, SigningInSavesTheAccountAndShowsTheTimeline) {
    TwitterWindow* window = Open(m_server.BaseUrl());
    window->SetSize(500, 600);
    ExpectSignedOut(window);
    SaveScreenshot(CaptureWindow(window), "twitter_signed_out.png");

    SignInWith(window, kUser, kPassword);
    // The waits follow the order of the work: the account exists once the credentials are
    // accepted, and only then are the pages and their pictures fetched.
    ASSERT_TRUE(WaitUntil([&] { return window->Account().has_value(); }));
    ASSERT_TRUE(WaitUntil([&] { return AllFetched(); }));
    Yield();

    // The account file: the owner's alone, encrypted, and read back whole.
    const std::string path = m_folder + "/users.xml";
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type, leaving read and write for
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string bytes = ReadFile(path);
    // "users" is the root element's name and "s3cret" a part of the password; either one in the
    // raw bytes would mean that the document was written as plain text.
    EXPECT_EQ(bytes.find("users"), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    const auto loaded = twitter::LoadAccount(path, kKey);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->name, "Ann Example");
    EXPECT_EQ(loaded->screen_name, kUser);
    EXPECT_EQ(loaded->id, "42");
    EXPECT_EQ(loaded->password, kPassword);
    EXPECT_EQ(loaded->folder, m_folder + "/user_1");

    EXPECT_FALSE(window->SignInPanelShown());
    EXPECT_TRUE(window->Button(101)->IsEnabled());
    EXPECT_TRUE(window->Button(102)->IsEnabled());
    const std::string timeline = ShownText(window->TimelineView());
    EXPECT_NE(timeline.find("bea"), std::string::npos);
    EXPECT_NE(timeline.find("if a < b then \"c\""), std::string::npos) << timeline;
    EXPECT_NE(ShownText(window->StatusStrip()).find("My own news"), std::string::npos);
    // The strip is as high as its one row.
    EXPECT_GT(window->StatusStrip()->GetSize().y, 20);
    // The update panel starts where the strip ends, so a strip that grew with its row must have
    // pushed it down.
    EXPECT_EQ(window->UpdatePanel()->GetPosition().y, window->StatusStrip()->GetSize().y);

    const wxImage shot = CaptureWindow(window);
    SaveScreenshot(shot, "twitter_timeline.png");
    // The profile picture is drawn: its light blue shows in the timeline's
    // picture column.
    const wxPoint view = window->TimelineView()->GetScreenPosition() - window->GetScreenPosition();
    bool picture_seen = false;
    for (int y = view.y; y < view.y + 120 && y < shot.GetHeight(); ++y) {
        for (int x = 30; x < 80; ++x) {
            // Strong blue with little red picks out the light blue; a white background fails the
            // test on red, black text the one on blue.
            if (shot.GetBlue(x, y) > 150 && shot.GetRed(x, y) < 120) {
                picture_seen = true;
            }
        }
    }
    EXPECT_TRUE(picture_seen);

    // The window saves its picture cache when it goes: every picture was
    // downloaded into it.
    m_window->Destroy();
    m_window = nullptr;
    Yield();
    twitter::TwitterCache cache(m_folder + "/user_1");
    // One entry each for bea, cy and ann: two from the timeline and one from the user's own
    // status.
    EXPECT_EQ(cache.Entries().size(), 3u);
    for (const auto& [url, file] : cache.Entries()) {
        EXPECT_TRUE(wxImage(wxString::FromUTF8(file)).IsOk()) << url;
    }
}

// The writer's own picture is also in the timeline: whichever page asks
// for it first has it downloaded, and both pages show it when it comes.
TEST_F(TwitterWindowServerTest, APictureOnBothPagesShowsOnBoth) {
    // Replaces the answer from SetUp so that ann's picture address occurs in the timeline as well
    // as in the user's own status.
    m_server.SetAnswer(
        "friends_timeline.xml",
        "<statuses>" + Status("7", "Out for a walk", "ann", m_server.PictureUrl("ann.png")) +
            Status("1", "cy was here", "cy", m_server.PictureUrl("cy.png")) + "</statuses>");
    StoreAccount();
    TwitterWindow* window = Open(m_server.BaseUrl());
    window->SetSize(500, 600);
    ASSERT_TRUE(WaitUntil([&] { return AllFetched(); }));
    Yield();

    const wxImage shot = CaptureWindow(window);
    // The picture's light blue in the picture column of a view's first row.
    auto picture_drawn = [&](wxHtmlWindow* view) {
        const wxPoint at = view->GetScreenPosition() - window->GetScreenPosition();
        for (int y = at.y; y < at.y + 60 && y < shot.GetHeight(); ++y) {
            for (int x = 30; x < 80; ++x) {
                if (shot.GetBlue(x, y) > 150 && shot.GetRed(x, y) < 120) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(picture_drawn(window->StatusStrip()));
    EXPECT_TRUE(picture_drawn(window->TimelineView()));
    // ann's picture is downloaded once although both pages use it; cy's is the second. The stored
    // account is used without asking for the credentials again.
    EXPECT_EQ(m_server.Requests().size(), 4u);  // two pages, two pictures
}

TEST_F(TwitterWindowServerTest, WrongCredentialsSayWhyAndSaveNothing) {
    TwitterWindow* window = Open(m_server.BaseUrl());
    SignInWith(window, kUser, "wrong");
    ASSERT_TRUE(WaitUntil([&] { return !window->SignInLogin().IsWaiting(); }));
    Yield();
    EXPECT_EQ(window->SignInForm()->FailureLine()->GetLabel(), "Wrong user name or password.");
    // The file may be written only after the server has accepted the credentials, so a refusal
    // must leave none behind.
    EXPECT_FALSE(platform::FileExists(m_folder + "/users.xml"));
    ExpectSignedOut(window);
    SaveScreenshot(CaptureWindow(window), "twitter_wrong_password.png");
}

TEST_F(TwitterWindowServerTest, AClickOnARowsArrowMakesANoteOfTheTweet) {
    StoreAccount();
    TwitterWindow* window = Open(m_server.BaseUrl());
    ASSERT_TRUE(WaitUntil([&] { return AllFetched(); }));
    // The links of the page as the view parsed them, in order.
    std::vector<wxHtmlLinkInfo> links;
    // Walks the cells depth first, which gives the links in page order. A link over several words
    // is split into several cells with the same address, so a repeat of the last address is not
    // added again.
    std::function<void(const wxHtmlCell*)> walk = [&](const wxHtmlCell* cell) {
        for (; cell; cell = cell->GetNext()) {
            if (const wxHtmlLinkInfo* link = cell->GetLink()) {
                if (links.empty() || links.back().GetHref() != link->GetHref()) {
                    links.push_back(*link);
                }
            }
            walk(cell->GetFirstChild());
        }
    };
    walk(window->TimelineView()->GetInternalRepresentation());
    std::vector<std::string> stickies;
    for (const wxHtmlLinkInfo& link : links) {
        if (link.GetHref().StartsWith("sticky://")) {
            stickies.push_back(link.GetHref().utf8_string());
        }
    }
    // One arrow for each of the two rows; the second belongs to cy, whose tweet holds both an
    // escaped < and double quotes.
    ASSERT_EQ(stickies.size(), 2u);
    // The second row's arrow, clicked.
    for (const wxHtmlLinkInfo& link : links) {
        if (link.GetHref().utf8_string() == stickies[1]) {
            window->TimelineView()->OnLinkClicked(link);
        }
    }
    // Sticky links carry double quotes as single ones, so "c" comes back as 'c', while the escaped
    // < is turned back into the character itself.
    EXPECT_EQ(m_host.notes, std::vector<std::string>{"if a < b then 'c'"});
}

}  // namespace
