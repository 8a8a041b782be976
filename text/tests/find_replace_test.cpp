#include "text/find_replace.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const long kNone = -1;

// The text cut into its characters, one string each.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (char byte : text) {
        if ((byte & 0xC0) != 0x80 || characters.empty()) {
            characters.emplace_back();
        }
        characters.back() += byte;
    }
    return characters;
}

long OrNone(std::optional<long> found) {
    return found.value_or(kNone);
}

struct FindCase {
    const char* name;
    std::string text;
    std::string find;
    bool ignore_case;
    long first;  // FindFirst's position, or kNone
    long last;   // FindLastInSeries's position, or kNone
};

// Positions count characters, never bytes: "é" and "É" take two bytes, the
// emoji four, a line break one, and each is one position.
const FindCase kFindCases[] = {
    {"PlainWord", "one two three two", "two", false, 4, 14},
    {"Absent", "one two three", "four", false, kNone, kNone},
    {"EmptyFindFindsNothing", "abc", "", false, kNone, kNone},
    {"EmptyText", "", "a", true, kNone, kNone},
    {"CaseMattersWhenNotIgnored", "A Word, a word", "Word", false, 2, 2},
    {"CaseSensitiveMissesOtherCase", "a word", "Word", false, kNone, kNone},
    {"IgnoredCaseFindsOtherCase", "a word, a WORD", "Word", true, 2, 10},
    {"OccurrencesDoNotOverlap", "aaa", "aa", false, 0, 0},
    {"FourAsHoldTwoOccurrences", "aaaa", "aa", false, 0, 2},
    {"AfterLineBreaks", "line one\nline two\nword", "word", false, 18, 18},
    {"AfterAccents", "\xC3\xA9t\xC3\xA9 word", "word", false, 4, 4},
    {"AfterEmoji", "\xF0\x9F\x98\x80 word", "word", false, 2, 2},
    {"AccentedCapitalMatchesSmall", "caf\xC3\xA9 CAF\xC3\x89", "caf\xC3\xA9", true, 0, 5},
    {"SmallMatchesAccentedCapital", "\xC3\x84pfel", "\xC3\xA4p", true, 0, 0},
    {"AccentCaseMattersWhenNotIgnored", "\xC3\x89t\xC3\xA9", "\xC3\xA9t", false, kNone, kNone},
    {"Greek", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCF\x83\xCE\xBF", true, 0, 0},
    // The Kelvin sign lowers to a one-byte "k": the lowered text is shorter
    // in bytes but not in positions.
    {"LoweringThatShortensBytes", "\xE2\x84\xAA\xE2\x84\xAA x k", "k", true, 0, 5},
    // A character whose lowered form is shorter, between occurrences: those
    // on both sides are found.
    {"ShorterLoweringBetweenOccurrences", "Ab \xE2\x84\xAA AB \xC3\x89", "ab", true, 0, 5},
    // A capital I with a dot lowers to a one-byte "i".
    {"FindLoweringToFewerBytes", "a i I", "\xC4\xB0", true, 2, 4},
    {"EmojiItself", "a\n\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true, 2, 4},
};

class FindCases : public testing::TestWithParam<FindCase> {};

TEST_P(FindCases, FindsInCharacterPositions) {
    const FindCase& c = GetParam();
    EXPECT_EQ(OrNone(FindFirst(c.text, c.find, c.ignore_case)), c.first);
    EXPECT_EQ(OrNone(FindLastInSeries(c.text, c.find, c.ignore_case)), c.last);
}

INSTANTIATE_TEST_SUITE_P(FindReplace, FindCases, testing::ValuesIn(kFindCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string find;
    std::string replacement;
    bool ignore_case;
    std::string result;  // the whole text afterwards
    long count;
    long caret;
};

const ReplaceCase kReplaceCases[] = {
    // Text a replacement brings in is not searched again.
    {"GrowingReplacementStops", "aaa", "a", "aa", false, "aaaaaa", 3, 6},
    {"ReplacementHoldingTheFindText", "x and x", "x", "xx", false, "xx and xx", 2, 9},
    {"Shrinking", "one, two, one", "one", "1", false, "1, two, 1", 2, 9},
    {"ToNothing", "a-b-c", "-", "", false, "abc", 2, 2},
    {"NoOccurrence", "abc", "z", "y", false, "abc", 0, 0},
    {"EmptyFind", "abc", "", "y", false, "abc", 0, 0},
    {"NonOverlapping", "aaaaa", "aa", "b", false, "bba", 2, 2},
    {"IgnoringCase", "Word word WORD", "word", "w", true, "w w w", 3, 5},
    {"KeepingCase", "Word word WORD", "word", "w", false, "Word w WORD", 1, 6},
    {"AcrossLinesAndAccents", "\xC3\xA9t\xC3\xA9\nCAF\xC3\x89\n\xF0\x9F\x98\x80 caf\xC3\xA9",
     "caf\xC3\xA9", "tea", true, "\xC3\xA9t\xC3\xA9\ntea\n\xF0\x9F\x98\x80 tea", 2, 13},
    {"EmojiReplaced",
     "a\xF0\x9F\x98\x80"
     "b\xF0\x9F\x98\x80",
     "\xF0\x9F\x98\x80", ":)", false, "a:)b:)", 2, 6},
    {"ShorterLoweringBetweenOccurrences", "\xC3\x89t\xC3\xA9 \xE2\x84\xAA \xC3\xA9T\xC3\x89",
     "\xC3\xA9t\xC3\xA9", "x", true, "x \xE2\x84\xAA x", 2, 5},
    {"LoweringThatShortensBytes",
     "\xE2\x84\xAA"
     "elvin",
     "kelvin", "K", true, "K", 1, 1},
};

class ReplaceCases : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceCases, ReplacesInOnePassAsOneSpan) {
    const ReplaceCase& c = GetParam();
    ReplaceAllResult result = ReplaceAll(c.text, c.find, c.replacement, c.ignore_case);
    EXPECT_EQ(result.count, c.count);
    EXPECT_EQ(result.caret, c.caret);

    // The occurrences are given in positions of the old text; put the
    // replacement in at each to see the whole text.
    std::vector<std::string> characters = Characters(c.text);
    std::string whole;
    std::size_t next = 0;
    for (long i = 0; i < static_cast<long>(characters.size());) {
        if (next < result.at.size() && result.at[next] == i) {
            whole += c.replacement;
            i += result.length;
            ++next;
        } else {
            whole += characters[i++];
        }
    }
    EXPECT_EQ(next, result.at.size());
    EXPECT_EQ(whole, c.result);
}

INSTANTIATE_TEST_SUITE_P(FindReplace, ReplaceCases, testing::ValuesIn(kReplaceCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FindReplace, OccurrencesAreGivenWhereTheyStand) {
    ReplaceAllResult result = ReplaceAll("\xC3\xA9 ab ab ab \xC3\xA9", "ab", "XYZ", false);
    EXPECT_EQ(result.at, (std::vector<long>{2, 5, 8}));
    EXPECT_EQ(result.length, 2);
    EXPECT_EQ(result.caret, 13);
}

TEST(FindReplace, CountsAndLowersCharacters) {
    EXPECT_EQ(CharacterCount(""), 0);
    EXPECT_EQ(CharacterCount("a\n\xC3\xA9\xF0\x9F\x98\x80"), 4);
    EXPECT_EQ(LowerEachCharacter("A\xC3\x89\xC3\x84\xCE\xA3z"), U"a\u00e9\u00e4\u03c3z");
}

}  // namespace
