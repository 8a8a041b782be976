// The ruled-paper text renderer: paragraphs and wrapped lines from a text,
// the font fitted to the line height, and drawing checked on the pixels of
// an off-screen bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "tests/support/gui_test_support.h"
#include "text/ruled_text_page.h"

namespace {

using Lines = std::vector<std::string>;
using Paragraphs = std::vector<Lines>;

const char kFace[] = "Verdana";

Paragraphs TextOf(const RuledTextPage& page) {
    Paragraphs paragraphs;
    for (auto* node = page.Paragraphs().First(); node; node = node->next) {
        paragraphs.push_back(node->element->Lines());
    }
    return paragraphs;
}

// All wrapped lines, paragraph after paragraph.
Lines AllLines(const RuledTextPage& page) {
    Lines all;
    for (const Lines& lines : TextOf(page)) {
        all.insert(all.end(), lines.begin(), lines.end());
    }
    return all;
}

std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// The height of "x" in a font, as the program's text surfaces measure it.
int TextHeight(const wxFont& font) {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent("x", &width, &height);
    return height;
}

int TextWidth(const wxFont& font, const wxString& text) {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

// Page n drawn on a white bitmap of the given size.
wxImage Render(RuledTextPage& page, int width, int height, int page_number = 0, bool clip = false) {
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ParaIterator paragraph;
        LineIterator line;
        page.GoToPage(page_number, paragraph, line);
        page.Draw(dc, page.Font(), paragraph, line, clip);
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Text is drawn black on white; anything this dark is ink.
bool IsInk(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
}

// The leftmost and rightmost ink columns, and the lowest and highest ink
// rows, inside a rectangle; -1 when there is no ink.
struct InkBox {
    int left = -1, right = -1, top = -1, bottom = -1;
};
InkBox FindInk(const wxImage& image, const wxRect& area) {
    InkBox box;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            if (!IsInk(image, x, y)) {
                continue;
            }
            if (box.left < 0 || x < box.left)
                box.left = x;
            if (x > box.right)
                box.right = x;
            if (box.top < 0)
                box.top = y;
            box.bottom = y;
        }
    }
    return box;
}

const wxColour kWhite(255, 255, 255);
const wxColour kRule(192, 192, 192);

// ---------------------------------------------------------------------------
// Paragraphs

TEST(RuledTextPageTest, StartsEmptyWithItsDefaults) {
    RuledTextPage page(nullptr, kFace, 3, 200, 60);
    EXPECT_EQ(TextOf(page), Paragraphs{{""}});
    EXPECT_EQ(page.TextColour(), wxColour(0, 0, 0));
    EXPECT_EQ(page.PaperColour(), wxColour(255, 255, 255));
    EXPECT_EQ(page.ParagraphColour(), wxColour(255, 255, 240));
    EXPECT_TRUE(page.IsRuled());
    EXPECT_FALSE(page.IsCentred());
    EXPECT_FALSE(page.IsRightAligned());
    EXPECT_EQ(page.OriginX(), 0);
    EXPECT_EQ(page.OriginY(), 0);
    EXPECT_EQ(page.RightMargin(), 4);

    page.SetPaperColour(10, 20, 30, 40);
    EXPECT_EQ(page.PaperColour(), wxColour(10, 20, 30, 40));
    EXPECT_EQ(page.PaperBrush().GetColour(), wxColour(10, 20, 30, 40));
    page.SetParagraphColour(1, 2, 3);
    EXPECT_EQ(page.ParagraphColour(), wxColour(1, 2, 3, 255));
}

TEST(RuledTextPageTest, SetTextSplitsParagraphsAtLineFeeds) {
    struct Case {
        const char* text;  // UTF-8
        Paragraphs expected;
    };
    const Case cases[] = {
        {"", {{""}}},
        {"one", {{"one"}}},
        {"one\ntwo", {{"one"}, {"two"}}},
        {"one\r\ntwo", {{"one"}, {"two"}}},  // the same as a line feed alone
        {"one\n\ntwo", {{"one"}, {""}, {"two"}}},
        {"one\r\n\r\ntwo", {{"one"}, {""}, {"two"}}},
        {"end\n", {{"end"}, {""}}},
        {"\n", {{""}, {""}}},
        {"c\rr", {{"cr"}}},  // a carriage return alone is dropped
        {"caf\xC3\xA9\nna\xC3\xAFve \xE2\x82\xAC",
         {{"caf\xC3\xA9"}, {"na\xC3\xAFve \xE2\x82\xAC"}}},
    };
    RuledTextPage page(nullptr, kFace, 4, 1000, 80);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        page.SetText(wxString::FromUTF8(test.text));
        EXPECT_EQ(TextOf(page), test.expected);
        int lines = 0;
        for (const Lines& paragraph : test.expected) {
            lines += static_cast<int>(paragraph.size());
        }
        EXPECT_EQ(page.TotalLines(), lines);
        // The cursor starts on the first line of the first paragraph.
        const TextCursor& cursor = page.Cursor();
        EXPECT_EQ(cursor.Paragraph().Current(), page.Paragraphs().First()->element);
        EXPECT_EQ(cursor.Line().Current(), page.Paragraphs().First()->element->First()->element);
        EXPECT_EQ(cursor.LineNumber(), 0);
        EXPECT_EQ(cursor.LineInParagraph(), 0);
        EXPECT_EQ(cursor.Offset(), 0);
    }
}

// Iterators a caller still holds on the old text go to the start of the new
// one instead of dangling.
TEST(RuledTextPageTest, SetTextMovesHeldIteratorsToTheNewText) {
    RuledTextPage page(nullptr, kFace, 1, 400, 20);
    page.SetText("first\nsecond\nthird");
    ParaIterator paragraph;
    LineIterator line;
    page.GoToPage(2, paragraph, line);
    ASSERT_EQ(*line.Current(), "third");
    page.SetText("new\ntext");
    EXPECT_EQ(paragraph.Collection(), &page.Paragraphs());
    EXPECT_EQ(*line.Current(), "new");
}

// ---------------------------------------------------------------------------
// Font fitting

TEST(RuledTextPageTest, FontIsTheFirstSizeTallerThanTheLine) {
    struct Case {
        int lines, height;
        double line_height;
    };
    for (const Case& test : {Case{20, 400, 20.0}, Case{1, 18, 18.0}, Case{3, 50, 50.0 / 3}}) {
        SCOPED_TRACE(testing::Message() << test.lines << " lines on " << test.height);
        RuledTextPage page(nullptr, kFace, test.lines, 300, test.height);
        EXPECT_DOUBLE_EQ(page.LineHeight(), test.line_height);
        const int whole = static_cast<int>(test.line_height);
        const wxFont& font = page.Font();
        const int size = font.GetPointSize();
        EXPECT_GT(TextHeight(font), whole);
        ASSERT_GT(size, 6);
        wxFont smaller(font);
        smaller.SetPointSize(size - 1);
        EXPECT_LE(TextHeight(smaller), whole);
        EXPECT_DOUBLE_EQ(page.LineGap(), whole - TextHeight(font));
    }
}

// ---------------------------------------------------------------------------
// Line breaking

TEST(RuledTextPageTest, LineBreakingMeasuresEachCharacterAlone) {
    RuledTextPage page(nullptr, kFace, 1, 400, 20);
    const std::vector<double> spaces = page.CharRightEdges("    ");
    const std::vector<double> tab = page.CharRightEdges("\t");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_DOUBLE_EQ(tab[0], spaces[3]);
    // A character that takes several bytes in UTF-8 is one character.
    const std::vector<double> edges =
        page.CharRightEdges(wxString::FromUTF8("a\xC3\xA9\xE2\x82\xAC"));
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_LT(edges[0], edges[1]);
    EXPECT_LT(edges[1], edges[2]);
}

// Lines are cut at the first character whose right edge reaches the page
// width less the right margin; after the last space before it when there is
// one (not at the very start), else right there.
TEST(RuledTextPageTest, LinesBreakWhereTheRightMarginIsReached) {
    struct Case {
        const char* name;
        const char* text;  // UTF-8
        size_t reaching;   // the character whose right edge the page width is set to reach
        const char* first_line;
    };
    const Case cases[] = {
        {"a word wider than the page is cut without looking for a space",
         "abcdefghijklmnopqrstuvwxyz tail", 10, "abcdefghij"},
        {"a space before the cut: the space ends the first line", "one two three four five", 10,
         "one two "},
        {"a space at the very start is not a cut point", " abcdefghijklmnop qrs", 8, " abcdefg"},
        {"characters of several bytes count as one",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const wxString text = wxString::FromUTF8(test.text);
        // Measure with a page of the same font, then size the real page so
        // that character `reaching` is the first to reach width - margin.
        RuledTextPage measure(nullptr, kFace, 1, 100, 20);
        const std::vector<double> edges = measure.CharRightEdges(text);
        const int width = measure.RightMargin() + static_cast<int>(edges[test.reaching]);
        ASSERT_LT(edges[test.reaching - 1], width - measure.RightMargin());

        RuledTextPage page(nullptr, kFace, 1, width, 20);
        page.SetText(text);
        const Lines lines = AllLines(page);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], test.first_line);
        EXPECT_EQ(Joined(lines), test.text);
        EXPECT_EQ(page.TotalLines(), static_cast<int>(lines.size()));
    }
}

TEST(RuledTextPageTest, AWordWhoseFirstCharacterDoesNotFitIsCutAfterOneCharacter) {
    // Width 5 less the margin of 4 leaves 1 pixel: every character reaches it.
    RuledTextPage page(nullptr, kFace, 1, 5, 20);
    page.SetText("Wide");
    EXPECT_EQ(TextOf(page), (Paragraphs{{"W", "i", "d", "e"}}));
    EXPECT_EQ(page.TotalLines(), 4);
}

TEST(RuledTextPageTest, LinesThatFitStayWhole) {
    RuledTextPage page(nullptr, kFace, 2, 400, 40);
    page.SetText("short line\n\ttabbed");
    EXPECT_EQ(TextOf(page), (Paragraphs{{"short line"}, {"\ttabbed"}}));
}

TEST(RuledTextPageTest, EveryWrappedLineIsNarrowerThanThePage) {
    const wxString text =
        "It was a bright cold day in April, and the clocks were striking thirteen. "
        "Winston Smith, his chin nuzzled into his breast in an effort to escape the vile wind.";
    for (int width : {90, 150, 260}) {
        SCOPED_TRACE(width);
        RuledTextPage page(nullptr, kFace, 1, width, 20);
        page.SetText(text);
        const Lines lines = AllLines(page);
        EXPECT_GT(lines.size(), 2u);
        EXPECT_EQ(Joined(lines), text.utf8_string());
        for (const std::string& line : lines) {
            EXPECT_LE(TextWidth(page.Font(), wxString::FromUTF8(line)), width) << line;
        }
    }
}

// ---------------------------------------------------------------------------
// Pages

TEST(RuledTextPageTest, GoToPageStandsOnTheFirstLineOfThePage) {
    // Three lines per page; "Wide" wraps to four lines on a 5-pixel page.
    RuledTextPage page(nullptr, kFace, 3, 5, 60);
    page.SetText("Wide\nx\ny");
    struct Case {
        int page;
        const char* line;  // null: past the end
    };
    for (const Case& test : {Case{0, "W"}, Case{1, "e"}, Case{2, nullptr}, Case{7, nullptr}}) {
        SCOPED_TRACE(test.page);
        ParaIterator paragraph;
        LineIterator line;
        page.GoToPage(test.page, paragraph, line);
        EXPECT_EQ(page.FirstPage(), test.page);
        if (test.line) {
            ASSERT_FALSE(line.AtEnd());
            EXPECT_EQ(*line.Current(), test.line);
            EXPECT_EQ(line.Collection(), paragraph.Current());
        } else {
            EXPECT_TRUE(paragraph.AtEnd());
            EXPECT_TRUE(line.AtEnd());
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing

// Rules lie at origin y + k x line height between the lines, and the text
// of each line sits on the rule below it.
TEST(RuledTextPageTest, TextSitsOnTheRuledLines) {
    const int ox = 10, oy = 7, width = 200, lines = 5, line_height = 20;
    RuledTextPage page(nullptr, kFace, lines, width, lines * line_height);
    page.SetParagraphColour(255, 255, 255, 0);
    page.SetOrigin(ox, oy);
    page.SetText("xxxx\nxxxx\nxxxx xx\nxxxx\nxxxx");
    const wxImage image = Render(page, 240, 140);

    for (int k = 1; k < lines; ++k) {
        const int y = oy + k * line_height;
        SCOPED_TRACE(y);
        for (int x : {ox + 1, ox + 100, ox + width - 3}) {
            EXPECT_EQ(PixelAt(image, x, y), kRule) << x;
            EXPECT_EQ(PixelAt(image, x, y + 1), kWhite) << x;
        }
        EXPECT_EQ(PixelAt(image, ox + width - 1, y), kWhite);
        EXPECT_EQ(PixelAt(image, ox - 1, y), kWhite);
    }
    // No rule above the first line or below the last.
    EXPECT_EQ(PixelAt(image, ox + 100, oy), kWhite);
    EXPECT_EQ(PixelAt(image, ox + 100, oy + lines * line_height), kWhite);

    for (int k = 0; k < lines; ++k) {
        SCOPED_TRACE(k);
        const int rule = oy + (k + 1) * line_height;
        const InkBox ink = FindInk(image, wxRect(0, oy + k * line_height, 240, line_height + 4));
        ASSERT_GE(ink.bottom, 0);
        // The baseline is the rule: "x" ends just above it.
        EXPECT_EQ(ink.bottom, rule - 1);
        EXPECT_GT(ink.top, oy + k * line_height);
        // Text starts 4 pixels in (the glyph's own side bearing aside).
        EXPECT_GE(ink.left, ox + 4);
        EXPECT_LE(ink.left, ox + 6);
    }
}

TEST(RuledTextPageTest, UnruledPagesDrawNoRules) {
    RuledTextPage page(nullptr, kFace, 3, 100, 60);
    page.SetRuled(false);
    page.SetParagraphColour(255, 255, 255, 0);
    const wxImage image = Render(page, 100, 60);
    for (int y : {20, 40}) {
        EXPECT_EQ(PixelAt(image, 50, y), kWhite);
    }
}

// The paragraph the cursor is in (the first after SetText) gets a band of
// the current-paragraph colour, with the rules between its lines drawn over.
// The band covers that paragraph's lines on the page drawn, no others.
TEST(RuledTextPageTest, CurrentParagraphBandCoversItsLinesOnly) {
    const wxColour band(255, 200, 200);
    const int ox = 10, oy = 10, width = 80, line_height = 20, lines = 3;
    RuledTextPage page(nullptr, kFace, lines, width, lines * line_height);
    page.SetParagraphColour(band.Red(), band.Green(), band.Blue());
    page.SetOrigin(ox, oy);
    page.SetText("aaaa bbbb cccc dddd eeee\nnext");
    const Paragraphs text = TextOf(page);
    ASSERT_EQ(text.size(), 2u);
    // The first paragraph fills page 0 and spills onto page 1, where the
    // second paragraph follows it.
    const int spilled = static_cast<int>(text[0].size()) - lines;
    ASSERT_GE(spilled, 1);
    ASSERT_LT(spilled, lines);

    wxCoord x_width = 0, x_height = 0, descent = 0;
    {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        dc.SetFont(page.Font());
        dc.GetTextExtent("x", &x_width, &x_height, &descent);
    }
    // Band rows on a page whose first n lines are banded: [top, top + n x
    // line height - descent). Columns: [ox + 4, ox + width - 4).
    const int top = oy + static_cast<int>(page.LineGap()) + descent;
    auto band_end = [&](int n) { return top + n * line_height - descent; };
    const int right = ox + width - 4;
    const int probe = right - 1;  // right of the text on every line

    const wxImage page0 = Render(page, 120, 120, 0);
    EXPECT_EQ(PixelAt(page0, ox + 4, top + 1), band);
    EXPECT_EQ(PixelAt(page0, ox + 3, top + 1), kWhite);
    EXPECT_EQ(PixelAt(page0, probe, top + 1), band);
    EXPECT_EQ(PixelAt(page0, right, top + 1), kWhite);
    EXPECT_EQ(PixelAt(page0, probe, top - 1), kWhite);
    EXPECT_EQ(PixelAt(page0, probe, band_end(lines) - 1), band);
    // It stops with the page, though the paragraph goes on.
    EXPECT_EQ(PixelAt(page0, probe, band_end(lines)), kWhite);
    EXPECT_EQ(PixelAt(page0, probe, oy + lines * line_height + 5), kWhite);
    // Rules between the band's lines are drawn over it, up to 8 pixels
    // short of the page's right edge.
    for (int k = 1; k < lines; ++k) {
        EXPECT_EQ(PixelAt(page0, ox + width - 10, oy + k * line_height), kRule);
        EXPECT_EQ(PixelAt(page0, ox + width - 10, oy + k * line_height + 1), band);
    }

    // Page 1: the rest of the first paragraph is banded from the top, the
    // second paragraph is not.
    const wxImage page1 = Render(page, 120, 120, 1);
    EXPECT_EQ(PixelAt(page1, probe, top + 1), band);
    EXPECT_EQ(PixelAt(page1, probe, band_end(spilled) - 1), band);
    EXPECT_EQ(PixelAt(page1, probe, band_end(spilled)), kWhite);
    EXPECT_EQ(PixelAt(page1, probe, oy + spilled * line_height + 5), kWhite);
    EXPECT_GE(FindInk(page1, wxRect(0, oy + spilled * line_height, 120, line_height)).left, 0);
}

// Left-aligned text starts 4 pixels in; centred text is shifted by half the
// room left on the page; right-aligned text ends at the page's right edge.
TEST(RuledTextPageTest, CentredAndRightAlignedLinesLandWhereTheyShould) {
    const wxString text = "Centre me";
    const int width = 200;
    for (int ox : {0, 13}) {
        SCOPED_TRACE(ox);
        auto left_ink = [&](bool centred, bool right_aligned) {
            RuledTextPage page(nullptr, kFace, 1, width, 20);
            page.SetOrigin(ox, 0);
            page.SetCentred(centred);
            page.SetRightAligned(right_aligned);
            page.SetText(text);
            const wxImage image = Render(page, 240, 24);
            return FindInk(image, wxRect(0, 0, 240, 24)).left;
        };
        RuledTextPage page(nullptr, kFace, 1, width, 20);
        const int text_width = TextWidth(page.Font(), text);
        const int left = left_ink(false, false);
        const int left_x = ox + 4;
        EXPECT_EQ(left_ink(true, false) - left, ox + 4 + (width - text_width) / 2 - left_x);
        EXPECT_EQ(left_ink(false, true) - left, ox + width - text_width - left_x);
        // Right alignment wins over centring.
        EXPECT_EQ(left_ink(true, true), left_ink(false, true));
    }
}

TEST(RuledTextPageTest, ClippingKeepsDrawingInsideThePage) {
    // A character wider than the 5-pixel page overflows it unless clipped.
    const int ox = 10, oy = 10, width = 5, height = 20;
    RuledTextPage page(nullptr, kFace, 1, width, height);
    page.SetOrigin(ox, oy);
    page.SetText("W");
    const wxRect outside(ox + width, 0, 40, 40);
    EXPECT_GE(FindInk(Render(page, 60, 40, 0, false), outside).left, 0);
    EXPECT_EQ(FindInk(Render(page, 60, 40, 0, true), outside).left, -1);
}

TEST(RuledTextPageTest, TextColourAndTabsAreDrawn) {
    RuledTextPage page(nullptr, kFace, 1, 300, 20);
    page.SetTextColour(0, 0, 255);
    page.SetParagraphColour(0, 0, 0, 0);
    page.SetText("\tx");
    const wxImage image = Render(page, 300, 20);
    int blue = 0, leftmost = -1;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 60) {
                ++blue;
                if (leftmost < 0 || x < leftmost)
                    leftmost = x;
            }
        }
    }
    EXPECT_GT(blue, 0);
    // The tab is drawn as four spaces.
    EXPECT_GE(leftmost, 4 + TextWidth(page.Font(), "    "));
}

// A page of captions as the program draws them, saved for a look.
TEST(RuledTextPageTest, RendersASamplePage) {
    RuledTextPage page(nullptr, kFace, 8, 320, 200);
    page.SetOrigin(10, 10);
    page.SetParagraphColour(255, 247, 200);
    page.SetText(wxString::FromUTF8(
        "Ruled paper, drawn by Penwick.\n"
        "Long paragraphs wrap at the page width and every line sits on its rule.\n"
        "\n"
        "Caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC 5\tafter a tab"));
    const wxImage image = Render(page, 340, 220);
    ASSERT_TRUE(penwick::test::SaveScreenshot(image, "ruled_text_page.png"));
    EXPECT_GE(FindInk(image, wxRect(0, 0, 340, 220)).left, 0);
}

}  // namespace
