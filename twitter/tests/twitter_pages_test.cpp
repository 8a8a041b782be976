/*
 * Checks how downloaded XML answers become HTML pages. WriteStatusesPage and WriteUserPage read an
 * answer file, take each picture's local path from the cache, queue the addresses still to be
 * fetched and write the page beside the answer; PageRow formats a single row. The fixture holds
 * the cache, the queue and the context that joins them, so a test sees in m_queue what a page left
 * to download. The row colour depends on a flag that the caller keeps between pages.
 * ReadSignInAnswer is tested apart, as it makes no page.
 */
#include "twitter/twitter_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/store_paths.h"
#include "tests/support/temp_home.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_text.h"

namespace twitter {
namespace {

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

constexpr char kArrow[] = "/res/textures/to_sticky.png";

// An empty id leaves the element out, which makes a status that the page skips. The other parts go
// in as they stand and must already be escaped for XML.
std::string Status(const std::string& id, const std::string& text, const std::string& screen_name,
                   const std::string& picture) {
    std::string xml = "<status>";
    if (!id.empty()) {
        xml += "<id>" + id + "</id>";
    }
    return xml + "<text>" + text + "</text><user><id>7</id><name>N</name><screen_name>" +
           screen_name + "</screen_name><profile_image_url>" + picture +
           "</profile_image_url></user></status>";
}

std::string Statuses(const std::vector<std::string>& statuses) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<statuses type=\"array\">";
    for (const std::string& status : statuses) {
        xml += status;
    }
    return xml + "</statuses>";
}

// The values of every attribute of that name in the page, as the HTML view
// hands them over: with the entities decoded.
std::vector<std::string> AttributeValues(const std::string& page, const std::string& name) {
    std::vector<std::string> values;
    const std::string opening = name + "=\"";
    for (size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at)) {
        at += opening.size();
        // The value ends at the next quote, which holds as long as the page escapes quotes inside
        // its values.
        std::string value = page.substr(at, page.find('"', at) - at);
        value = ReplaceAll(value, "&lt;", "<");
        value = ReplaceAll(value, "&gt;", ">");
        value = ReplaceAll(value, "&quot;", "\"");
        value = ReplaceAll(value, "&#39;", "'");
        // The ampersand comes last: decoded first, &amp;lt; would turn into &lt; and then wrongly
        // into an angle bracket. This way a value is decoded exactly once.
        values.push_back(ReplaceAll(value, "&amp;", "&"));
    }
    return values;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class TwitterPages : public testing::Test {
  protected:
    void SetUp() override {
        // The test name keeps the folders apart, so no test finds the pages or the index of
        // another.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = MakeScratchFolder("pages_" + name);
        m_cache = std::make_unique<TwitterCache>(m_folder);
    }

    // The timeline page of the answer, from a fresh row flag.
    std::string TimelinePage(const std::string& answer) {
        WriteFile(m_folder + "/friends.xml", answer);
        bool row_flag = false;
        const std::string path = WriteStatusesPage(m_folder + "/friends.xml", Context(), row_flag);
        EXPECT_EQ(path, m_folder + "/friends.html");
        return ReadFile(path);
    }

    // Builds a new context for every call and keeps it in m_context, so the returned reference is
    // good until the next call. The context works on the fixture's own queue, which is how the
    // tests can read what was queued.
    PageContext& Context() {
        m_context = std::make_unique<PageContext>(PageContext{*m_cache, m_queue, kArrow});
        return *m_context;
    }

    std::string m_folder;
    std::unique_ptr<TwitterCache> m_cache;
    std::vector<std::string> m_queue;
    std::unique_ptr<PageContext> m_context;
};

TEST_F(TwitterPages, PagePathReplacesTheXmlEnding) {
    EXPECT_EQ(PagePathFor("/u/friends.xml"), "/u/friends.html");
    EXPECT_EQ(PagePathFor("/u/a.xml.xml"), "/u/a.xml.html");
    EXPECT_EQ(PagePathFor("/u/answer"), "/u/answer.html");
}

TEST_F(TwitterPages, RowsAlternateAndASkippedStatusStillFlipsTheColour) {
    const std::string page =
        TimelinePage(Statuses({Status("1", "one", "ann", "http://p.test/a.png"),
                               Status("", "no id", "bob", "http://p.test/b.png"),
                               Status("3", "three", "cid", "http://p.test/c.png"),
                               Status("4", "four", "dan", "http://p.test/d.png")}));
    const std::vector<std::string> colours = AttributeValues(page, "bgcolor");
    // The flag flips for each status, shown or not. The skipped second one would have had #E0E0F0,
    // so the third gets #F0F0F0 again and two rows of one colour meet.
    EXPECT_EQ(colours, (std::vector<std::string>{"#F0F0F0", "#F0F0F0", "#E0E0F0"}));
    EXPECT_EQ(page.find("no id"), std::string::npos);
    EXPECT_EQ(page.rfind("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=utf-8\"></head><body><table><tbody><tr bgcolor=\"#F0F0F0\">",
                         0),
              0u);
    EXPECT_EQ(page.substr(page.size() - 30), "</tbody></table></body></html>");
}

TEST_F(TwitterPages, TheRowFlagCarriesOverToTheNextPage) {
    WriteFile(m_folder + "/friends.xml", Statuses({Status("1", "one", "ann", "http://p.test/a")}));
    // With one status per page the flag goes from false to true on the first page, so the second
    // begins with the other colour and turns it back to false.
    bool row_flag = false;
    WriteStatusesPage(m_folder + "/friends.xml", Context(), row_flag);
    EXPECT_TRUE(row_flag);
    const std::string page =
        ReadFile(WriteStatusesPage(m_folder + "/friends.xml", Context(), row_flag));
    EXPECT_EQ(AttributeValues(page, "bgcolor"), std::vector<std::string>{"#E0E0F0"});
    EXPECT_FALSE(row_flag);
}

TEST_F(TwitterPages, ARowIsTheFormatFilledWithEscapedParts) {
    // The text appears twice in the row and is treated differently. In the sticky link double
    // quotes become single ones and the address stays plain text; in the visible cell the quotes
    // are kept and the address becomes a link. Both are escaped, so a quote cannot end the
    // attribute.
    EXPECT_EQ(PageRow("bgcolor=\"#FFFFFF\"", "say \"hi\" & see http://x.y/?a=1&b=2", "/r/to.png",
                      "/c/u.png", "<ann>"),
              "<tr bgcolor=\"#FFFFFF\"><td><a href=\"sticky://say &#39;hi&#39; &amp; see "
              "http://x.y/?a=1&amp;b=2\"><img alt=\"Drop into note...\" border=\"0\"/ "
              "src=\"/r/to.png\"></a></td><td><img src=\"/c/u.png\"/></td><td><b>&lt;ann&gt;</b>"
              "<BR>say &quot;hi&quot; &amp; see <a href=\"http://x.y/?a=1&amp;b=2\">"
              "http://x.y/?a=1&amp;b=2</a></td></tr>");
}

TEST_F(TwitterPages, APictureInManyRowsIsQueuedOnceAndCachedOnesNotAtAll) {
    std::string cached;
    // Asking once is enough to make an address count as cached, though no file was written. It is
    // therefore left out of the queue below.
    m_cache->Lookup("http://p.test/cached.png", cached);
    const std::string page =
        TimelinePage(Statuses({Status("1", "a", "ann", "http://p.test/same.png"),
                               Status("2", "b", "ann", "http://p.test/same.png"),
                               Status("3", "c", "cid", "http://p.test/cached.png"),
                               Status("4", "d", "dan", "http://p.test/other.png")}));
    EXPECT_EQ(m_queue,
              (std::vector<std::string>{"http://p.test/same.png", "http://p.test/other.png"}));
    std::string same;
    m_cache->Lookup("http://p.test/same.png", same);
    EXPECT_EQ(Count(page, "<img src=\"" + same + "\"/>"), 2u);
    EXPECT_EQ(Count(page, "<img src=\"" + cached + "\"/>"), 1u);
}

TEST_F(TwitterPages, AMissingOrDamagedAnswerGivesAPageWithoutRows) {
    // An address left from an earlier page must go even when there is no answer to read, so that
    // the queue describes the current page only.
    m_queue = {"http://p.test/left-over.png"};
    bool row_flag = false;
    const std::string missing =
        ReadFile(WriteStatusesPage(m_folder + "/friends.xml", Context(), row_flag));
    EXPECT_EQ(Count(missing, "<tr"), 0u);
    EXPECT_NE(missing.find("<tbody></tbody>"), std::string::npos);
    EXPECT_TRUE(m_queue.empty());
    EXPECT_EQ(Count(TimelinePage("not xml at all <<<"), "<tr"), 0u);
    // The input ends inside the text, after a valid id; an unfinished status gives no row.
    EXPECT_EQ(Count(TimelinePage("<statuses><status><id>1</id><text>cut"), "<tr"), 0u);
}

TEST_F(TwitterPages, ADroppedTweetBecomesExactlyItsTextInANote) {
    // The server escapes "<" twice; the reader resolves "&amp;" and then
    // "&lt;", the page escapes again, the view decodes the link once.
    const struct {
        const char* xml_text;
        // Traced for the fourth case: the XML parser leaves &amp;lt; and the reader makes that
        // &lt; and then an angle bracket, so the extra layer of escaping does not show in the
        // note.
        const char* note;
    } cases[] = {
        {"a &amp;lt; b &amp;gt; c", "a < b > c"},
        {"a &lt; b", "a < b"},
        {"fish &amp; chips", "fish & chips"},
        {"a &amp;amp;lt; b", "a < b"},
        {"&amp;lt;script&amp;gt;alert(1)&amp;lt;/script&amp;gt;", "<script>alert(1)</script>"},
        {"caf\xC3\xA9 http://x.y/?a=1&amp;b=2", "caf\xC3\xA9 http://x.y/?a=1&b=2"},
    };
    for (const auto& c : cases) {
        const std::string page =
            TimelinePage(Statuses({Status("1", c.xml_text, "ann", "http://p/a")}));
        // The first link of a row is the sticky one; addresses in the text follow it, as in the
        // last case.
        const std::vector<std::string> links = AttributeValues(page, "href");
        ASSERT_FALSE(links.empty()) << c.xml_text;
        EXPECT_EQ(KindOfLink(links[0]), LinkKind::kSticky);
        EXPECT_EQ(NoteTextOfStickyLink(links[0]), c.note) << c.xml_text;
    }
}

TEST_F(TwitterPages, MarkupInATweetOrAName) {
    // Once parsed, these are real angle brackets and quotes in the text, the screen name and the
    // picture address, so each of those places is tried.
    const std::string page = TimelinePage(Statuses(
        {Status("1", "&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;img src=x onerror=y&gt;",
                "http://p.test/\"&gt;&lt;script&gt;.png"),
         Status("2", "&lt;img src=x onerror=\"alert(1)\"&gt;", "ann", "http://p.test/a.png")}));
    EXPECT_EQ(page.find("<script"), std::string::npos) << page;
    EXPECT_EQ(page.find("<img src=x"), std::string::npos) << page;
    // Both rows are still there: the markup is shown as text, not dropped with its status.
    EXPECT_EQ(Count(page, "<tr"), 2u);
    EXPECT_NE(page.find("&lt;img src=x onerror=&quot;alert(1)&quot;&gt;"), std::string::npos);
}

TEST_F(TwitterPages, TheUserPageHasOneWhiteRowWhenTheAnswerHasTheStatus) {
    // Here the status lies inside the user, the reverse of a timeline, so the screen name and
    // picture come from the outer element.
    WriteFile(m_folder + "/status.xml",
              "<?xml version=\"1.0\"?><user><id>9</id><name>Ann</name><screen_name>ann"
              "</screen_name><profile_image_url>http://p.test/ann.png</profile_image_url>"
              "<status><id>5</id><text>my own</text></status></user>");
    const std::string path = WriteUserPage(m_folder + "/status.xml", Context());
    EXPECT_EQ(path, m_folder + "/status.html");
    const std::string page = ReadFile(path);
    EXPECT_EQ(AttributeValues(page, "bgcolor"), std::vector<std::string>{"#FFFFFF"});
    EXPECT_NE(page.find("<b>ann</b><BR>my own"), std::string::npos);
    EXPECT_EQ(m_queue, std::vector<std::string>{"http://p.test/ann.png"});

    WriteFile(m_folder + "/status.xml",
              "<user><screen_name>ann</screen_name><profile_image_url>http://p.test/ann.png"
              "</profile_image_url></user>");
    EXPECT_EQ(Count(ReadFile(WriteUserPage(m_folder + "/status.xml", Context())), "<tr"), 0u);
}

TEST_F(TwitterPages, APageThatCannotBeWrittenGivesNoPath) {
    bool row_flag = false;
    // The folder does not exist, so the page cannot be created beside the answer. A missing answer
    // in an existing folder is no failure and gives a page without rows.
    EXPECT_EQ(WriteStatusesPage(m_folder + "/missing/friends.xml", Context(), row_flag), "");
    EXPECT_EQ(WriteUserPage(m_folder + "/missing/status.xml", Context()), "");
}

TEST(TwitterSignIn, TheAnswerNeedsNameScreenNameAndId) {
    const std::string folder = MakeScratchFolder("sign_in");
    const std::string path = folder + "/credentials.xml";
    EXPECT_FALSE(ReadSignInAnswer(path));
    WriteFile(path,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<user><id>123</id><name>Ann &amp; "
              "Co</name><screen_name>ann</screen_name></user>");
    const std::optional<SignedInUser> user = ReadSignInAnswer(path);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "Ann & Co");
    EXPECT_EQ(user->screen_name, "ann");
    EXPECT_EQ(user->id, "123");
    // A user without an id, an error answer that is proper XML, and text that is no XML: each
    // gives no user instead of a partly filled one.
    for (const char* answer :
         {"<user><name>A</name><screen_name>a</screen_name></user>",
          "<hash><error>Could not authenticate you.</error></hash>", "garbage"}) {
        WriteFile(path, answer);
        EXPECT_FALSE(ReadSignInAnswer(path)) << answer;
    }
}

}  // namespace
}  // namespace twitter
