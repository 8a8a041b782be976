/*
 * Checks how tweet text becomes plain text, HTML and links, and how a link is read back. Each case
 * feeds one string to one function; apart from the markup test, which searches the output, results
 * are compared whole, so one escape too many or too few fails. Text that arrives escaped once or
 * twice must end as the same plain characters. The cases share no state and can run in any order.
 */
#include "twitter/twitter_text.h"

#include <gtest/gtest.h>

namespace twitter {
namespace {

TEST(TwitterText, EscapeHtmlEscapesMarkupAndQuotes) {
    EXPECT_EQ(EscapeHtml("a&b <c> \"d\" 'e'"), "a&amp;b &lt;c&gt; &quot;d&quot; &#39;e&#39;");
    EXPECT_EQ(EscapeHtml("plain \xC3\xA9t\xC3\xA9"), "plain \xC3\xA9t\xC3\xA9");
}

TEST(TwitterText, PlainStatusTextUndoesOneOrTwoEscapes) {
    EXPECT_EQ(PlainStatusText("a &lt; b &gt; c"), "a < b > c");
    // Two rounds are needed here: &amp;lt; becomes &lt;, and that becomes <. The lone & below
    // starts no entity and is kept.
    EXPECT_EQ(PlainStatusText("a &amp;lt; b &amp;gt; c"), "a < b > c");
    EXPECT_EQ(PlainStatusText("fish & chips"), "fish & chips");
}

struct HtmlCase {
    const char* status;
    const char* html;
};

class StatusTextToHtmlCases : public testing::TestWithParam<HtmlCase> {};

TEST_P(StatusTextToHtmlCases, MakesLinksOfWebAddresses) {
    EXPECT_EQ(StatusTextToHtml(GetParam().status), GetParam().html);
}

// An address runs to the next space, so quotes and brackets inside it belong to the link and are
// escaped in both the href and the shown text.
INSTANTIATE_TEST_SUITE_P(
    TwitterText, StatusTextToHtmlCases,
    testing::Values(
        HtmlCase{"", ""}, HtmlCase{"no address", "no address"},
        // An address in the middle keeps the space before it and the rest
        // from the space that ends it.
        HtmlCase{"see http://a.b/c now", "see <a href=\"http://a.b/c\">http://a.b/c</a> now"},
        HtmlCase{"at the end http://x.y", "at the end <a href=\"http://x.y\">http://x.y</a>"},
        HtmlCase{"http://one http://two",
                 "<a href=\"http://one\">http://one</a> <a href=\"http://two\">http://two</a>"},
        HtmlCase{"secure https://x.y stays", "secure https://x.y stays"},
        HtmlCase{"say \"hi\"", "say &quot;hi&quot;"}, HtmlCase{"a &amp;lt; b", "a &lt; b"},
        HtmlCase{"go http://a.b/?q=1&r=\"x\"><b>",
                 "go <a href=\"http://a.b/?q=1&amp;r=&quot;x&quot;&gt;&lt;b&gt;\">"
                 "http://a.b/?q=1&amp;r=&quot;x&quot;&gt;&lt;b&gt;</a>"}));

TEST(TwitterText, MarkupInATweetStaysText) {
    for (const char* tweet :
         {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
          "<img src=x onerror=\"alert(1)\">", "&amp;lt;img src=x onerror=\"alert(1)\"&amp;gt;"}) {
        const std::string html = StatusTextToHtml(tweet);
        EXPECT_EQ(html.find("<script"), std::string::npos) << html;
        EXPECT_EQ(html.find("<img"), std::string::npos) << html;
        // None of these tweets holds a web address, so no href is made and a raw double quote
        // could come only from the tweet.
        EXPECT_EQ(html.find('"'), std::string::npos) << html;
    }
}

TEST(TwitterText, StickyLinkReplacesDoubleQuotes) {
    EXPECT_EQ(StickyLink("say \"hi\" & go"), "sticky://say 'hi' & go");
}

TEST(TwitterText, LinkKinds) {
    EXPECT_EQ(KindOfLink("http://a.b"), LinkKind::kWeb);
    EXPECT_EQ(KindOfLink("sticky://text"), LinkKind::kSticky);
    EXPECT_EQ(KindOfLink("https://a.b"), LinkKind::kNone);
    EXPECT_EQ(KindOfLink("file:///etc/passwd"), LinkKind::kNone);
    EXPECT_EQ(KindOfLink(""), LinkKind::kNone);
}

TEST(TwitterText, NoteTextOfStickyLinkTurnsEntitiesBack) {
    EXPECT_EQ(NoteTextOfStickyLink("sticky://a &lt; b &gt; c"), "a < b > c");
    EXPECT_EQ(NoteTextOfStickyLink("sticky://a < b"), "a < b");
    EXPECT_EQ(NoteTextOfStickyLink("sticky://a &amp;lt; b"), "a < b");
    // An empty result stands both for a sticky link without text and for a link of another kind.
    EXPECT_EQ(NoteTextOfStickyLink("sticky://"), "");
    EXPECT_EQ(NoteTextOfStickyLink("http://a.b"), "");
}

}  // namespace
}  // namespace twitter
