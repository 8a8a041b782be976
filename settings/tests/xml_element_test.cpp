// The forgiving XML reader: entities, markup declarations, start tags, the
// XML declaration convention, sibling walks and damaged input.
#include "settings/xml_element.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "tests/support/temp_home.h"

namespace {

// None of the inputs spelled out below uses this name, so the synthetic root cannot be taken for a
// parsed element.
const char kRoot[] = "top_root";

std::unique_ptr<XmlElement> Parse(const std::string& text) {
    // The view is valid only while `text` lives, often just to the end of the calling expression.
    // The tests use the tree after that, so they count on it holding copies of its own.
    return std::make_unique<XmlElement>(kRoot, std::string_view(text));
}

// The text runs of an element's content, in order.
std::vector<std::string> Runs(const XmlElement& element) {
    std::vector<std::string> runs;
    // An entry holds the text before a child together with that child, and the last entry holds
    // the text after the last child. There is thus one run more than there are children, and a run
    // can be empty: "<a/>z" gives "" and "z".
    for (const data_children& run : element.Content()) {
        runs.push_back(run.text);
    }
    return runs;
}

// Covers one-byte and two-byte characters, so codes up to 0x7FF; the highest in the table below is
// 255.
std::string Utf8(unsigned code) {
    std::string out;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else {
        // For 233 (0xE9) the upper bits give 0xC0 | 3 = 0xC3 and the lower six give 0x80 | 0x29 =
        // 0xA9.
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Entities

TEST(XmlElementEntities, EveryTableEntryDecodesToItsLatin1CharacterAsUtf8) {
    // "lt" and "gt" are absent because parsing leaves them as written until Text() is called. The
    // capital ligature is spelled "Aelig"; the spelling "AElig" has to stay literal, as a later
    // test checks.
    const std::map<std::string, unsigned> table = {
        {"aacute", 225}, {"Aacute", 193}, {"agrave", 224}, {"Agrave", 192}, {"acirc", 226},
        {"Acirc", 194},  {"auml", 228},   {"Auml", 196},   {"atilde", 227}, {"Atilde", 195},
        {"aring", 229},  {"Aring", 197},  {"ccedil", 231}, {"Ccedil", 199}, {"eacute", 233},
        {"Eacute", 201}, {"egrave", 232}, {"Egrave", 200}, {"ecirc", 234},  {"Ecirc", 202},
        {"euml", 235},   {"Euml", 203},   {"iacute", 237}, {"Iacute", 205}, {"igrave", 236},
        {"Igrave", 204}, {"icirc", 238},  {"Icirc", 206},  {"iuml", 239},   {"Iuml", 207},
        {"ntilde", 241}, {"Ntilde", 209}, {"oacute", 243}, {"Oacute", 211}, {"ograve", 242},
        {"Ograve", 210}, {"ocirc", 244},  {"Ocirc", 212},  {"ouml", 246},   {"Ouml", 214},
        {"otilde", 245}, {"Otilde", 213}, {"oslash", 248}, {"Oslash", 216}, {"uacute", 250},
        {"Uacute", 218}, {"ugrave", 249}, {"Ugrave", 217}, {"ucirc", 251},  {"Ucirc", 219},
        {"uuml", 252},   {"Uuml", 220},   {"yacute", 253}, {"Yacute", 221}, {"yuml", 255},
        {"aelig", 230},  {"Aelig", 198},  {"szlig", 223},  {"eth", 240},    {"ETH", 208},
        {"thorn", 254},  {"THORN", 222},  {"ordf", 170},   {"ordm", 186},   {"pound", 163},
        {"amp", 38},     {"quot", 34},    {"apos", 39},
    };
    for (const auto& [name, code] : table) {
        SCOPED_TRACE(name);
        // The same reference stands in an attribute and in content, as both have to decode it. In
        // the "quot" row the decoded quote must not end the attribute value.
        auto doc = Parse("<t v=\"&" + name + ";\">&" + name + ";</t>");
        const XmlElement* t = doc->Child("t");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Content()[0].text, Utf8(code));
        EXPECT_EQ(*t->Attribute("v"), Utf8(code));
    }
}

TEST(XmlElementEntities, EacuteIsOneCharacterOfCode233) {
    auto doc = Parse("<t>caf&eacute;</t>");
    EXPECT_EQ(doc->Child("t")->Text(), "caf\xC3\xA9");
}

// Whatever does not decode stays in the run exactly as written, and the
// characters after "&" are read again as ordinary input.
TEST(XmlElementEntities, UndecodableReferencesStayLiteral) {
    const struct {
        const char* input;
        const char* run;
    } cases[] = {
        {"&nbsp;", "&nbsp;"},              // not in the table
        {"&AElig;", "&AElig;"},            // names are case-sensitive
        {"&#233;", "&#233;"},              // numeric references are not decoded
        {"&lt;&gt;", "&lt;&gt;"},          // resolved only by Text()
        {"a & b", "a & b"},                // no ";" at all
        {"&eacute", "&eacute"},            // input ends before the ";"
        {"&eacute and;", "&eacute and;"},  // ";" beyond the nine-character window
        {"&", "&"},
        {"&&eacute;", "&\xC3\xA9"},  // the second "&" is read again
        {"&;", "&;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto doc = Parse(std::string("<t>") + c.input + "</t>");
        // One run is expected for each input, so a reference that fails to decode neither splits
        // the text nor loses a character.
        EXPECT_EQ(Runs(*doc->Child("t")), std::vector<std::string>{c.run});
    }
}

TEST(XmlElementEntities, FailedLookaheadDoesNotSwallowMarkup) {
    // The window "&x<b>y;" finds a ";" but no entity: "<b>" must still open an
    // element.
    auto doc = Parse("<t>&x<b>y;</b>z</t>");
    const XmlElement* t = doc->Child("t");
    ASSERT_NE(t->Child("b"), nullptr);
    // "y;" was already seen while looking for the entity, yet it has to end up inside b and not in
    // a run of t.
    EXPECT_EQ(Runs(*t), (std::vector<std::string>{"&x", "z"}));
    EXPECT_EQ(t->Child("b")->Text(), "y;");
}

// ---------------------------------------------------------------------------
// Text()

TEST(XmlElementText, MarkupEntitiesResolveOnlyWhenTextIsTaken) {
    auto doc = Parse("<t>&lt;</t>");
    const XmlElement* t = doc->Child("t");
    EXPECT_EQ(t->Content()[0].text, "&lt;");
    EXPECT_EQ(t->Text(), "<");
}

TEST(XmlElementText, FileTextReadsBackAsWrittenBeforeEscaping) {
    // Two steps are at work. Parsing turns "&amp;lt;" into the run "&lt;", and Text() turns that
    // into "<". "&amp;amp;" becomes "&amp;" in the first step and stays so, because the second
    // step resolves the markup entities but not "&amp;". Resolving it there as well would decode
    // the same text twice.
    const struct {
        const char* file_text;
        const char* text;
    } cases[] = {
        {"&amp;lt;", "<"},  // a writer's escape of the four characters "&lt;"
        {"&amp;amp;", "&amp;"},
        {"&amp;", "&"},
        {"&lt;b&gt; &amp;gt;", "<b> >"},
        {"&quot;a&quot; &amp;quot;b&amp;apos;", "\"a\" \"b'"},
        {"&amp;&amp;lt;;", "&<;"},
        {"R&amp;D &eacute;t&eacute;", "R&D \xC3\xA9t\xC3\xA9"},
        {"&lt", "&lt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_text);
        auto doc = Parse(std::string("<t>") + c.file_text + "</t>");
        EXPECT_EQ(doc->Child("t")->Text(), c.text);
    }
}

TEST(XmlElementText, ConcatenatesDescendantsInDocumentOrder) {
    auto doc = Parse("<a>1<b>2<c>3</c>4</b>5<d/>6</a>");
    const XmlElement* a = doc->Child("a");
    EXPECT_EQ(a->Text(), "123456");
    // Text() goes down into b and gathers 2, 3 and 4 between the 1 and the 5; the runs hold only
    // what stands directly in a. The empty d still separates "5" from "6".
    EXPECT_EQ(Runs(*a), (std::vector<std::string>{"1", "5", "6"}));
    EXPECT_EQ(a->Child("b")->Text(), "234");
    EXPECT_EQ(a->Child("d")->Text(), "");
}

TEST(XmlElementText, ResolveMarkupEntitiesServesAttributeValues) {
    auto doc = Parse("<t v=\"1 &lt; 2 &amp;amp; &#10;\"/>");
    const std::string* v = doc->Child("t")->Attribute("v");
    // Attribute() gives the value after the first step only, so a caller that wants the final text
    // has to pass it through ResolveMarkupEntities. The numeric reference survives both steps.
    EXPECT_EQ(*v, "1 &lt; 2 &amp; &#10;");
    EXPECT_EQ(XmlElement::ResolveMarkupEntities(*v), "1 < 2 &amp; &#10;");
}

// ---------------------------------------------------------------------------
// Comments, CDATA, document type declarations

TEST(XmlElementMarkup, DeclarationsAreSkippedAndCdataKept) {
    // A comment ends only at "-->", so a ">" or "--" inside it does not count, while other
    // declarations end at their first ">". CDATA ends at the first "]]>" and is copied undecoded:
    // in "a]]]]>" the last two brackets belong to the end mark, which leaves "a]]".
    const struct {
        const char* content;
        const char* run;
    } cases[] = {
        {"a<!-- x > y -- > z -->b", "ab"},  // ">" inside a comment
        {"a<!---->b", "ab"},
        {"a<!-- -- --->b", "ab"},
        {"a<!DOCTYPE notes SYSTEM \"n.dtd\">b", "ab"},
        {"a<!>b", "ab"},
        {"a<!-x>b", "ab"},
        {"a<![CDATA[<b>&eacute;</b>]]>b", "a<b>&eacute;</b>b"},
        {"<![CDATA[x]y]]z]]>", "x]y]]z"},  // "]" not followed by ">"
        {"<![CDATA[x]>y]]>", "x]>y"},      // ">" after a single "]"
        {"<![CDATA[]]]>", "]"},
        {"<![CDATA[a]]]]>", "a]]"},
        {"<![CDATA[]]>", ""},
        {"<![CDA>b", "b"},  // an unfinished CDATA opener is skipped like a declaration
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        auto doc = Parse(std::string("<t>") + c.content + "</t><after/>");
        // A single run again: skipped markup and CDATA open no child, so the text on both sides
        // joins up, "a" and "b" giving "ab".
        EXPECT_EQ(Runs(*doc->Child("t")), std::vector<std::string>{c.run});
        // Found only if the reader was back in ordinary content in time to see the end tag of t.
        EXPECT_NE(doc->Child("after"), nullptr);
    }
}

TEST(XmlElementMarkup, CdataTextResolvesMarkupEntitiesInText) {
    auto doc = Parse("<t><![CDATA[&lt;&amp;]]></t>");
    // CDATA keeps both references as written. Text() then resolves "&lt;" here as in any other run
    // and leaves "&amp;" alone.
    EXPECT_EQ(doc->Child("t")->Text(), "<&amp;");
}

TEST(XmlElementMarkup, DoctypeBeforeTheDocumentIsSkipped) {
    auto doc = Parse("<!DOCTYPE paper><!-- saved --><paper name=\"lined\"/>");
    ASSERT_NE(doc->Child("paper"), nullptr);
    EXPECT_EQ(*doc->Child("paper")->Attribute("name"), "lined");
    EXPECT_EQ(doc->Text(), "");
}

// ---------------------------------------------------------------------------
// Start tags

TEST(XmlElementStartTag, AttributesAndEmptiness) {
    using Attributes = XmlElement::AttributeMap;
    // A quoted value may hold ">" and "/", and its closing quote ends it even without a blank
    // after it. An unquoted value ends at white space, ">" or "/>". A name without a value gets an
    // empty string, a repeated name keeps its last value, and "\b" separates attributes like white
    // space. "/" makes the element empty only directly before ">", so "<br/ >" stays open.
    const struct {
        const char* tag;
        const char* name;
        Attributes attributes;
        bool empty;
    } cases[] = {
        {"<Sticky x=\"1\" y='2'/>", "Sticky", {{"x", "1"}, {"y", "2"}}, true},
        {"<p text=\"one two = three / four\"/>", "p", {{"text", "one two = three / four"}}, true},
        {"<p t=\"a>b\" u='say \"hi\"'>", "p", {{"t", "a>b"}, {"u", "say \"hi\""}}, false},
        {"<img src=pic.png/>", "img", {{"src", "pic.png"}}, true},
        {"<p a=1 b=2>", "p", {{"a", "1"}, {"b", "2"}}, false},
        {"<p a=1>", "p", {{"a", "1"}}, false},
        {"<p x=\"1\" x=\"2\"/>", "p", {{"x", "2"}}, true},
        {"<p on off=\"\" x=y/>", "p", {{"on", ""}, {"off", ""}, {"x", "y"}}, true},
        {"<p on>", "p", {{"on", ""}}, false},
        {"<p\tx=1\r\ny=2\bz=3 />", "p", {{"x", "1"}, {"y", "2"}, {"z", "3"}}, true},
        {"<p v=\"&eacute;&quot;&lt;\" w=&amp;/>", "p", {{"v", "\xC3\xA9\"&lt;"}, {"w", "&"}}, true},
        {"<p a=\"1\"b=\"2\">", "p", {{"a", "1"}, {"b", "2"}}, false},
        {"<p a=/>", "p", {{"a", ""}}, true},
        {"<p a=\"/\">", "p", {{"a", "/"}}, false},
        {"<br/>", "br", {}, true},
        {"<br />", "br", {}, true},
        {"<br/ >", "br", {}, false},
        {"<MixedCase>", "MixedCase", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The trailing text shows which element is open after the tag: it lands in the new
        // element, or in the root when the tag was an empty one.
        auto doc = Parse(std::string(c.tag) + "inside");
        // One entry carries the new element behind an empty run, and one holds what follows it,
        // possibly nothing.
        ASSERT_EQ(doc->Content().size(), 2u);
        const XmlElement* e = doc->Content()[0].child.get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name(), c.name);
        EXPECT_EQ(e->Attributes(), c.attributes);
        EXPECT_EQ(e->IsEmpty(), c.empty);
        EXPECT_TRUE(e->IsInContent());
        EXPECT_EQ(e->Parent(), doc.get());
        // Content after an empty element belongs to the parent.
        EXPECT_EQ(e->Text(), c.empty ? "" : "inside");
        EXPECT_EQ(doc->Text(), "inside");
    }
}

TEST(XmlElementStartTag, MissingAttributeIsNull) {
    auto doc = Parse("<p a=\"1\"/>");
    // Null means absent, while an attribute without a value gives a pointer to an empty string;
    // callers have to check before they dereference. The next line shows that upper and lower case
    // differ.
    EXPECT_EQ(doc->Child("p")->Attribute("b"), nullptr);
    EXPECT_EQ(doc->Child("p")->Attribute("A"), nullptr);
}

// ---------------------------------------------------------------------------
// Structure

TEST(XmlElementStructure, TextOutsideElementsStaysWithTheRoot) {
    auto doc = Parse("lead<a>x</a>middle<b/>tail");
    EXPECT_EQ(doc->Name(), kRoot);
    EXPECT_EQ(doc->Parent(), nullptr);
    EXPECT_EQ(Runs(*doc), (std::vector<std::string>{"lead", "middle", "tail"}));
}

TEST(XmlElementStructure, EndTagClosesTheInnermostElementWhateverItsName) {
    // "</a>" closes b after "x", so "y" falls to a; "</b>" then closes a, and "z" is left for the
    // root.
    auto doc = Parse("<a><b>x</a>y</b>z");
    const XmlElement* a = doc->Child("a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Child("b"), nullptr);
    EXPECT_EQ(a->Child("b")->Text(), "x");
    EXPECT_EQ(Runs(*a), (std::vector<std::string>{"", "y"}));
    EXPECT_EQ(Runs(*doc), (std::vector<std::string>{"", "z"}));
}

TEST(XmlElementStructure, NextSiblingWalksOneNameAndEndsWithNull) {
    // Between the three outer Stickies lie other elements and loose text, which the walk has to
    // step over, and the third one holds a Sticky of its own.
    auto doc = Parse(
        "<notes><Sticky n=\"1\"/><Photo n=\"p\"/><Sticky n=\"2\"/>text<Other/>"
        "<Sticky n=\"3\"><Sticky n=\"nested\"/></Sticky><Photo/></notes>");
    const XmlElement* notes = doc->Child("notes");
    std::vector<std::string> seen;
    for (const XmlElement* s = notes->Child("Sticky"); s != nullptr;
         s = notes->NextSibling(s, "Sticky")) {
        seen.push_back(*s->Attribute("n"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));

    // The nested Sticky is not a direct child: it is neither found nor a
    // valid starting point.
    const XmlElement* photo = notes->Child("Photo");
    const XmlElement* last_photo = notes->NextSibling(photo, "Photo");
    ASSERT_NE(last_photo, nullptr);
    // Only the second Photo has no "n", so this shows that the walk moved on and did not return
    // its starting point.
    EXPECT_EQ(last_photo->Attribute("n"), nullptr);
    EXPECT_EQ(notes->NextSibling(last_photo, "Photo"), nullptr);
    // The starting element may bear another name than the one looked for: from Other the walk
    // reaches the third Sticky, whose child is the nested one.
    const XmlElement* nested = notes->NextSibling(notes->Child("Other"), "Sticky")->Child("Sticky");
    ASSERT_NE(nested, nullptr);
    // A Photo does follow the third Sticky, so the null comes from the starting point and not from
    // the lack of a match.
    EXPECT_EQ(notes->NextSibling(nested, "Photo"), nullptr);
    EXPECT_EQ(notes->Child("Missing"), nullptr);
}

TEST(XmlElementStructure, DeepNestingNeitherOverflowsNorLosesText) {
    // Deep enough that one stack frame per level could exhaust the stack, in parsing, in Text() or
    // in destruction.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<d>";
    }
    text += "core";
    // The input has no end tags at all; elements still open at its end remain in the tree.
    auto doc = Parse(text);
    const XmlElement* e = doc.get();
    int levels = 0;
    while (e->Child("d") != nullptr) {
        e = e->Child("d");
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(doc->Text(), "core");
    doc.reset();  // destroying the chain must not recurse
}

// ---------------------------------------------------------------------------
// XML declaration and libxml2's files

// A file with a declaration puts everything inside "?xml"; readers look for
// their root there when it is not directly under the synthetic root.
const XmlElement* FindDocumentRoot(const XmlElement& top, const char* name) {
    if (const XmlElement* root = top.Child(name)) {
        return root;
    }
    const XmlElement* declaration = top.Child("?xml");
    // Null when the name is in neither place, so callers assert before they use the result.
    return declaration != nullptr ? declaration->Child(name) : nullptr;
}

TEST(XmlElementDeclaration, DeclarationBecomesAnElementHoldingTheDocument) {
    auto doc = Parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes><Sticky/></notes>");
    EXPECT_EQ(doc->Child("notes"), nullptr);
    const XmlElement* declaration = doc->Child("?xml");
    ASSERT_NE(declaration, nullptr);
    // The "?" before the closing ">" is read as one more attribute without a value.
    EXPECT_EQ(declaration->Attributes(),
              (XmlElement::AttributeMap{{"version", "1.0"}, {"encoding", "utf-8"}, {"?", ""}}));
    // The tag ends in "?>" and not in "/>", so it stays open and takes in everything that follows.
    EXPECT_FALSE(declaration->IsEmpty());
    EXPECT_NE(FindDocumentRoot(*doc, "notes")->Child("Sticky"), nullptr);
}

TEST(XmlElementDeclaration, ReadsALibxml2NotesFile) {
    // PENWICK_TEST_DATA has to be a string literal, because it is joined to the path by placing
    // the two side by side.
    const std::optional<std::string> bytes =
        platform::ReadWholeFile(PENWICK_TEST_DATA "/xml/libxml2_notes.xml");
    ASSERT_TRUE(bytes.has_value());
    XmlElement doc(kRoot, std::string_view(*bytes));

    const XmlElement* notes = FindDocumentRoot(doc, "notes");
    ASSERT_NE(notes, nullptr);
    const XmlElement* sticky = notes->Child("Sticky");
    ASSERT_NE(sticky, nullptr);
    EXPECT_EQ(*sticky->Attribute("x"), "0.05");
    EXPECT_EQ(*sticky->Attribute("colour"), "yellow");
    // The attribute still needs the second step here, for the "<" and ">" in its text.
    EXPECT_EQ(XmlElement::ResolveMarkupEntities(*sticky->Attribute("text")),
              "Caf\xC3\xA9 \"50%\" & <more>");
    const XmlElement* photo = notes->Child("Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(*photo->Attribute("text"), "");
    EXPECT_EQ(*photo->Attribute("dir"), "pic_1.pic");
    EXPECT_EQ(notes->NextSibling(sticky, "Sticky"), nullptr);
    EXPECT_EQ(notes->Child("name")->Text(), "R&D <draft> \xC3\xA9t\xC3\xA9");
}

// ---------------------------------------------------------------------------
// Files and damaged input

TEST(XmlElementFile, ReadsALargeFileWhole) {
    // Larger than any one block a file is read in.
    std::string body;
    // An entry takes 20 bytes plus the digits of its number, 488890 bytes in all.
    for (int i = 0; i < 20000; ++i) {
        body += "<n i=\"" + std::to_string(i) + "\">&eacute;</n>";
    }
    const std::string path = penwick::test::HomeFolder() + "/large.xml";
    ASSERT_TRUE(platform::WriteFileAtomically(path, body));
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    ASSERT_TRUE(bytes.has_value());
    XmlElement doc(kRoot, std::string_view(*bytes));

    int count = 0;
    const XmlElement* last = nullptr;
    for (const XmlElement* n = doc.Child("n"); n != nullptr; n = doc.NextSibling(n, "n")) {
        last = n;
        ++count;
    }
    // The count and the last number together show that no entry was dropped in the middle or cut
    // off at the end.
    EXPECT_EQ(count, 20000);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last->Attribute("i"), "19999");
    EXPECT_EQ(last->Text(), "\xC3\xA9");
}

TEST(XmlElementFile, EmptyTextGivesAnEmptyRoot) {
    // A default string_view has a null data pointer and length 0, so the constructor must not read
    // from it.
    XmlElement doc(kRoot, std::string_view());
    EXPECT_EQ(doc.Name(), kRoot);
    // Even without input there is one empty run, so the first entry of Content() can be read
    // without a check.
    EXPECT_EQ(Runs(doc), std::vector<std::string>{""});
}

TEST(XmlElementDamaged, TruncatedInputKeepsWhatWasRead) {
    // The input breaks off inside the quoted value of y. The second Sticky is kept with its
    // finished x, while the half-read y is dropped.
    auto doc = Parse("<notes><Sticky x=\"1\"/><Sticky x=\"2\" y=\"3");
    const XmlElement* notes = doc->Child("notes");
    ASSERT_NE(notes, nullptr);
    const XmlElement* first = notes->Child("Sticky");
    EXPECT_EQ(*first->Attribute("x"), "1");
    const XmlElement* second = notes->NextSibling(first, "Sticky");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second->Attribute("x"), "2");
    EXPECT_EQ(second->Attribute("y"), nullptr);
    // Its start tag never reached ">", so it was never open for content.
    EXPECT_FALSE(second->IsInContent());

    // Here the input ends inside a reference, which stays in the text as written.
    auto open = Parse("<a><b>text &eacute");
    EXPECT_EQ(open->Child("a")->Child("b")->Text(), "text &eacute");
}

// An element is closed once its end tag or the "/>" of an empty one is read
// whole, so a reader can tell a document cut short from a whole one.
TEST(XmlElementDamaged, OnlyAnElementWhoseEndWasReadIsClosed) {
    // The fourth and fifth rows stop within an end tag, which does not count before its ">". In
    // the sixth, "</a>" closes a and leaves notes open.
    const struct {
        const char* text;
        bool notes_closed;
    } cases[] = {
        {"<notes><a/></notes>", true},
        {"<notes/>", true},
        {"<?xml version=\"1.0\"?><notes></x>", true},  // any end tag closes
        {"<notes><a/></notes", false},
        {"<notes><a/><", false},
        {"<notes><a></a>", false},
        {"<notes x=\"1\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto doc = Parse(c.text);
        const XmlElement* notes = FindDocumentRoot(*doc, "notes");
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->IsClosed(), c.notes_closed);
    }
    // Tells the child apart from its parent: "/>" closes a by itself.
    EXPECT_TRUE(Parse("<notes><a/></notes>")->Child("notes")->Child("a")->IsClosed());
}

TEST(XmlElementDamaged, EveryPrefixOfADocumentParses) {
    const std::string text =
        "<?xml version=\"1.0\"?><notes><!-- c > --><Sticky x=\"1\" t='&eacute;&lt;'/>"
        "<![CDATA[a]]]><Photo dir=p/><t>&amp;lt;</t><!DOCTYPE x></notes>";
    // Runs from the empty text up to and including the whole document, so a cut falls at every
    // position of every construct.
    for (size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        auto doc = Parse(text.substr(0, length));
        const std::string all = doc->Text();
        // Markup adds nothing to the text and a decoded reference is shorter than its source,
        // "&amp;" shrinking from five bytes to one, so the result cannot be longer than the input.
        EXPECT_LE(all.size(), length);
        if (length == text.size()) {
            const XmlElement* notes = FindDocumentRoot(*doc, "notes");
            ASSERT_NE(notes, nullptr);
            EXPECT_EQ(*notes->Child("Sticky")->Attribute("t"), "\xC3\xA9&lt;");
            EXPECT_EQ(*notes->Child("Photo")->Attribute("dir"), "p");
            // "a]" comes from the CDATA section, whose last two brackets belong to its end mark,
            // and "<" from "&amp;lt;" after both steps. The comment and the DOCTYPE add nothing.
            EXPECT_EQ(all, "a]<");
        }
    }
}

}  // namespace
