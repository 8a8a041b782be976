// The requests of the Twitter client against a local stand-in for the API,
// with the real curl. The toolkit's event loop reports the ends of the curl
// processes, so these run as GUI tests; every wait pumps events until a
// condition holds or a deadline passes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

#include "platform/file_system.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "tests/support/twitter_test_server.h"
#include "twitter/curl_command.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_login.h"

using penwick::test::ClosedLocalPort;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::ServerRequest;
using penwick::test::TwitterTestServer;
using penwick::test::WaitUntil;
using penwick::test::WriteFile;
using twitter::SignedInUser;
using twitter::SignInFailure;
using twitter::TwitterLogin;

namespace {

const char kUser[] = "ann";
// Holds an ampersand, a colon, a quote and a space, so a password that is split or quoted wrongly
// on its way through curl shows up as a refused sign-in.
const char kPassword[] = "p&ss:w\"rd 1";

// What the requests told the window.
struct FakePages : twitter::ITwitterPages {
    struct Shown {
        std::string path;
        int kind;
    };
    std::vector<Shown> shown;
    std::vector<int> refreshed;
    std::vector<std::pair<std::optional<SignedInUser>, SignInFailure>> sign_ins;
    // Runs inside RefreshPage, after the call is recorded, so a test can look at the state of the
    // server at that very moment.
    std::function<void()> on_refresh;

    void ShowPage(TwitterLogin&, const std::string& page_path, int url_kind) override {
        shown.push_back({page_path, url_kind});
    }
    void RefreshPage(TwitterLogin&, int url_kind) override {
        refreshed.push_back(url_kind);
        if (on_refresh) {
            on_refresh();
        }
    }
    void SignInResult(TwitterLogin&, const std::optional<SignedInUser>& user,
                      SignInFailure failure) override {
        sign_ins.emplace_back(user, failure);
    }
};

// The text goes in as it stands, so a caller passes it already escaped for XML.
std::string Status(const std::string& id, const std::string& text, const std::string& picture) {
    return "<status><id>" + id + "</id><text>" + text +
           "</text><user><id>7</id><name>Bea</name><screen_name>bea</screen_name>"
           "<profile_image_url>" +
           picture + "</profile_image_url></user></status>";
}

const char kCredentials[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<user><id>42</id><name>Ann Example</name>"
    "<screen_name>ann</screen_name></user>\n";

std::vector<std::string> Paths(const std::vector<ServerRequest>& requests) {
    std::vector<std::string> paths;
    for (const ServerRequest& request : requests) {
        paths.push_back(request.path);
    }
    return paths;
}

class TwitterLoginTest : public testing::Test {
  protected:
    // m_cache is built from m_folder, so m_folder has to stay declared before it: members are
    // initialised in the order of their declaration, not of this list.
    TwitterLoginTest()
        : m_server(kUser, kPassword),
          m_folder(MakeScratchFolder("twitter")),
          m_cache(std::make_unique<twitter::TwitterCache>(m_folder + "/ann")) {}

    void SetUp() override {
        ASSERT_TRUE(m_server.Started()) << m_server.Error();
        m_server.SetAnswer("credentials.xml", kCredentials);
    }

    // Gives a login with the right credentials and the user id that kCredentials answers with. A
    // test makes requests fail by passing another address or curl program, or by setting the
    // password again afterwards. Answers and pages land in m_folder under ann, the same folder the
    // cache uses.
    std::unique_ptr<TwitterLogin> NewLogin(const std::string& api_base,
                                           const std::string& curl = "curl") {
        twitter::RequestSetup setup;
        setup.api_base = api_base;
        setup.arrow_picture = "/textures/to_sticky.png";
        setup.curl_program = curl;
        auto login = std::make_unique<TwitterLogin>(m_pages, *m_cache, setup, m_folder, "ann");
        login->SetCredentials(kUser, kPassword);
        login->SetUserId("42");
        return login;
    }

    TwitterTestServer m_server;
    std::string m_folder;
    std::unique_ptr<twitter::TwitterCache> m_cache;
    FakePages m_pages;
};

TEST_F(TwitterLoginTest, SignInSaysWhoOrWhyNot) {
    struct Case {
        const char* name;
        std::string api_base;
        std::string password;
        std::string curl;
        bool signed_in;
        SignInFailure failure;
    };
    // A local port with nothing listening gives the unreachable case without depending on an
    // outside host.
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/1";
    const Case cases[] = {
        {"good", m_server.BaseUrl(), kPassword, "curl", true, SignInFailure::kNone},
        {"wrong password", m_server.BaseUrl(), "guess", "curl", false,
         SignInFailure::kWrongCredentials},
        {"nobody listening", closed, kPassword, "curl", false, SignInFailure::kUnreachable},
        {"no curl", m_server.BaseUrl(), kPassword, "no-such-curl", false, SignInFailure::kNoCurl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // m_pages serves all the cases, so an old result would end the next wait at once.
        m_pages.sign_ins.clear();
        auto login = NewLogin(c.api_base, c.curl);
        login->SetCredentials(kUser, c.password);
        login->Request(twitter::kVerifyCredentials, twitter::kVerifyCredentials);
        ASSERT_TRUE(WaitUntil([&] { return !m_pages.sign_ins.empty(); }));
        // Lets further events in before the count, so that a result reported twice is caught.
        penwick::test::Yield(3);
        ASSERT_EQ(m_pages.sign_ins.size(), 1u);
        const auto& [user, failure] = m_pages.sign_ins.front();
        EXPECT_EQ(failure, c.failure);
        ASSERT_EQ(user.has_value(), c.signed_in);
        if (user) {
            EXPECT_EQ(user->name, "Ann Example");
            EXPECT_EQ(user->screen_name, "ann");
            EXPECT_EQ(user->id, "42");
        }
        EXPECT_FALSE(login->IsWaiting());
    }
}

TEST_F(TwitterLoginTest, TimelineRowsAlternateAndEachPictureIsFetchedOnceNewestFirst) {
    m_server.SetAnswer("pics/a.png", "picture a");
    m_server.SetAnswer("pics/b.png", "picture b");
    const std::string a = m_server.PictureUrl("a.png");
    const std::string b = m_server.PictureUrl("b.png");
    m_server.SetAnswer("friends_timeline.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<statuses type=\"array\">" +
                           Status("1", "first", a) + Status("2", "second", b) +
                           Status("3", "third", a) + "</statuses>\n");
    // Every refresh comes after its picture arrived.
    std::vector<size_t> pictures_served_at_refresh;
    m_pages.on_refresh = [&] {
        size_t served = 0;
        for (const ServerRequest& request : m_server.Requests()) {
            served += request.path.rfind("/pics/", 0) == 0 ? 1 : 0;
        }
        pictures_served_at_refresh.push_back(served);
    };

    auto login = NewLogin(m_server.BaseUrl());
    login->Request(twitter::kFriendsTimeline, twitter::kFriendsTimeline);
    // The second refresh alone is not enough: the login must also be idle, or another download
    // could still be on its way when the requests are compared.
    ASSERT_TRUE(WaitUntil([&] { return m_pages.refreshed.size() >= 2 && !login->IsWaiting(); }));
    penwick::test::Yield(3);

    ASSERT_EQ(m_pages.shown.size(), 1u);
    EXPECT_EQ(m_pages.shown[0].kind, twitter::kFriendsTimeline);
    EXPECT_EQ(m_pages.shown[0].path, m_folder + "/ann/friends.html");
    const std::string page = ReadFile(m_pages.shown[0].path);
    const size_t first = page.find("bgcolor=\"#F0F0F0\"");
    const size_t second = page.find("bgcolor=\"#E0E0F0\"");
    // Starts one past the first match to reach the third row, which takes the first row's colour
    // again.
    const size_t third = page.find("bgcolor=\"#F0F0F0\"", first + 1);
    ASSERT_NE(first, std::string::npos) << page;
    ASSERT_NE(second, std::string::npos) << page;
    ASSERT_NE(third, std::string::npos) << page;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    // The rows use a, b, a. Picture a is queued once and b after it, and the newest entry is taken
    // first, so b is fetched before a and the third row adds no request.
    EXPECT_EQ(Paths(m_server.Requests()),
              (std::vector<std::string>{"/1/statuses/friends_timeline.xml", "/pics/b.png",
                                        "/pics/a.png"}));
    EXPECT_EQ(m_pages.refreshed, (std::vector<int>{1, 1}));
    // One picture had been requested at the first refresh and two at the second, so the page is
    // refreshed after each picture and not once at the end.
    EXPECT_EQ(pictures_served_at_refresh, (std::vector<size_t>{1, 2}));
    EXPECT_TRUE(login->PictureQueue().empty());
    std::string path_a;
    std::string path_b;
    EXPECT_TRUE(m_cache->Lookup(a, path_a));
    EXPECT_TRUE(m_cache->Lookup(b, path_b));
    EXPECT_EQ(ReadFile(path_a), "picture a");
    EXPECT_EQ(ReadFile(path_b), "picture b");
}

TEST_F(TwitterLoginTest, ANewerRequestDetachesTheRunningOne) {
    m_server.SetAnswer("friends_timeline.xml", "<statuses></statuses>");
    // Slows the answers so that the timeline request is still running when the sign-in check
    // replaces it.
    m_server.SetAnswer("delay", "0.5");
    auto login = NewLogin(m_server.BaseUrl());
    login->Request(twitter::kFriendsTimeline, twitter::kFriendsTimeline);
    EXPECT_TRUE(login->IsWaiting());
    login->Request(twitter::kVerifyCredentials, twitter::kVerifyCredentials);
    EXPECT_EQ(login->LastKind(), twitter::kVerifyCredentials);

    // Both ran to the end; only the second was reported.
    ASSERT_TRUE(WaitUntil([&] {
        // The file can exist before anything is written to it, so its content is checked too.
        // Content shows that the first request got its answer although it was detached.
        return !m_pages.sign_ins.empty() && platform::FileExists(m_folder + "/ann/friends.xml") &&
               !ReadFile(m_folder + "/ann/friends.xml").empty();
    }));
    // The end of the first process may be noticed only after its file is filled. Pumping events
    // gives a wrong report the chance to appear before the counts are checked.
    penwick::test::Yield(10);
    EXPECT_EQ(m_pages.sign_ins.size(), 1u);
    EXPECT_TRUE(m_pages.shown.empty());
    EXPECT_EQ(m_server.Requests().size(), 2u);
    EXPECT_FALSE(login->IsWaiting());
}

TEST_F(TwitterLoginTest, ALoginDestroyedWhileItsRequestRunsIsNeverReached) {
    m_server.SetAnswer("friends_timeline.xml", "<statuses></statuses>");
    m_server.SetAnswer("delay", "0.3");
    auto login = NewLogin(m_server.BaseUrl());
    login->Request(twitter::kFriendsTimeline, twitter::kFriendsTimeline);
    // Destroys the login but not its curl process, which goes on and fills the file waited for
    // below.
    login.reset();
    ASSERT_TRUE(WaitUntil([&] { return !ReadFile(m_folder + "/ann/friends.xml").empty(); }));
    // Gives the event loop time to notice that the process ended. A handler still bound to the
    // login would then run on a destroyed object.
    penwick::test::Yield(10);
    EXPECT_TRUE(m_pages.shown.empty());
}

TEST_F(TwitterLoginTest, AnUpdateArrivesExactlyAndTheOwnStatusFollows) {
    m_server.SetAnswer("update.xml", "<status><id>9</id><text>ok</text></status>");
    m_server.SetAnswer(
        "users_show.xml",
        "<user><id>42</id><name>Ann Example</name><screen_name>ann</screen_name>"
        "<profile_image_url>" +
            m_server.PictureUrl("ann.png") +
            "</profile_image_url><status><id>9</id><text>Tea &amp; cake + 1</text></status>"
            "</user>");
    m_server.SetAnswer("pics/ann.png", "picture ann");
    auto login = NewLogin(m_server.BaseUrl());
    // In a form body an ampersand separates fields and a plus means a space, so both have to be
    // encoded to reach the server unchanged. The quotes and the two-byte letter test the way
    // through curl.
    const std::string text = "Tea & cake + 1 = 2 \"quoted\" caf\xC3\xA9";
    login->SetStatusText(text);
    login->Request(twitter::kStatusUpdate, twitter::kStatusUpdate);
    // The chain is update, own user, picture. The refresh belongs to the picture, so it marks the
    // last step.
    ASSERT_TRUE(WaitUntil([&] { return !m_pages.refreshed.empty() && !login->IsWaiting(); }));

    const std::vector<ServerRequest> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/1/statuses/update.xml");
    EXPECT_EQ(requests[0].user, kUser);
    EXPECT_EQ(requests[0].status, text);
    EXPECT_EQ(requests[1].method, "GET");
    // The test never asked for this request: the login sends it itself after the update, with the
    // id given to SetUserId.
    EXPECT_EQ(requests[1].path, "/1/users/show.xml?user_id=42");
    EXPECT_EQ(requests[2].path, "/pics/ann.png");
    ASSERT_EQ(m_pages.shown.size(), 1u);
    EXPECT_EQ(m_pages.shown[0].kind, twitter::kUserShow);
    EXPECT_EQ(m_pages.shown[0].path, m_folder + "/ann/status.html");
    EXPECT_NE(ReadFile(m_pages.shown[0].path).find("bgcolor=\"#FFFFFF\""), std::string::npos);
    EXPECT_EQ(m_pages.refreshed, (std::vector<int>{twitter::kUserShow}));
}

TEST_F(TwitterLoginTest, ThePasswordNeverGoesIntoCurlsArguments) {
    const std::string folder = MakeScratchFolder("wrapper");
    const std::string arguments_file = folder + "/arguments";
    const std::string wrapper = folder + "/curl";
    // The script writes each argument on a line of its own and then becomes the real curl with the
    // same arguments. Because of exec the process stays the same, so its input, output and exit
    // code still reach the login.
    WriteFile(wrapper,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + arguments_file + "'\nexec curl \"$@\"\n");
    chmod(wrapper.c_str(), 0755);

    auto login = NewLogin(m_server.BaseUrl(), wrapper);
    login->Request(twitter::kVerifyCredentials, twitter::kVerifyCredentials);
    ASSERT_TRUE(WaitUntil([&] { return !m_pages.sign_ins.empty(); }));
    ASSERT_TRUE(m_pages.sign_ins[0].first.has_value()) << "curl got the password some other way";

    const std::string arguments = ReadFile(arguments_file);
    // Shows that the script did record a command line; an empty file would pass the two checks
    // after it.
    EXPECT_NE(arguments.find(m_server.BaseUrl()), std::string::npos) << arguments;
    EXPECT_EQ(arguments.find(kPassword), std::string::npos);
    // The part before the colon also catches a password that was split or had its quote escaped,
    // which the search for the whole string would miss.
    EXPECT_EQ(arguments.find("p&ss"), std::string::npos);
}

}  // namespace
