// Find and replace on the desk surface's pad, plain and rich, through the
// real text control: where the selection lands, what the text becomes and
// what Undo brings back.
#include <gtest/gtest.h>

#include <string>

#include "desk/main_back.h"
#include "desk/tests/desk_test.h"
#include "platform/native_text_view.h"
#include "text/base_text_view.h"
#include "text/find_replace.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

namespace {

using penwick::test::Yield;

enum class Op { kNext, kPrevious, kReplace, kReplaceAndFind, kReplaceAll };

// One row is a text with a selection, one operation on it, and the return value, text and
// selection expected afterwards. Every row runs in the plain and in the rich pad, so it must hold
// for both.
struct SearchCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters and
    // digits.
    const char* name;
    const char* text;  // UTF-8
    long from, to;     // the selection before (from == to: the caret)
    Op op;
    const char* find;
    const char* replacement;
    bool ignore_case;
    long result;             // true/false as 1/0, or Replace All's count
    const char* text_after;  // null: unchanged
    // Positions count from 0. In the row "AfterAnEmojiAndLineBreak" the emoji, space, x and line
    // break take 0 to 3, the second emoji and space 4 and 5, so "word" is 6 to 10.
    long from_after, to_after;
};

// "é" and "É" are two bytes, the emoji four, and each is one position, as
// is each line break.
const SearchCase kCases[] = {
    {"NextFromTheCaret", "one two one", 0, 0, Op::kNext, "one", "", false, 1, nullptr, 0, 3},
    {"NextWalksToTheFollowingOne", "one two one", 0, 3, Op::kNext, "one", "", false, 1, nullptr, 8,
     11},
    {"NextDoesNotWrap", "one two one", 8, 11, Op::kNext, "one", "", false, 0, nullptr, 8, 11},
    {"NextAtTheEndFindsNothing", "one two one", 11, 11, Op::kNext, "one", "", false, 0, nullptr, 11,
     11},
    {"PreviousSearchesBeforeTheSelection", "one two one", 8, 11, Op::kPrevious, "one", "", false, 1,
     nullptr, 0, 3},
    {"PreviousDoesNotWrap", "one two one", 0, 3, Op::kPrevious, "one", "", false, 0, nullptr, 0, 3},
    {"PreviousTakesOccurrencesWithoutOverlap", "aaa", 3, 3, Op::kPrevious, "aa", "", false, 1,
     nullptr, 0, 2},
    {"NextOnALaterLine", "first line\nsecond line\nthe word", 0, 0, Op::kNext, "word", "", false, 1,
     nullptr, 27, 31},
    {"PreviousOnAnEarlierLine", "a word\nline\nline", 17, 17, Op::kPrevious, "word", "", false, 1,
     nullptr, 2, 6},
    {"CaseKeptMissesOtherCase", "a word", 0, 0, Op::kNext, "Word", "", false, 0, nullptr, 0, 0},
    {"CaseIgnoredFindsOtherCase", "a word", 0, 0, Op::kNext, "Word", "", true, 1, nullptr, 2, 6},
    {"AccentedCapitalsFoldPerCharacter", "\xC3\xA9t\xC3\xA9\n\xC3\x89T\xC3\x89 word", 0, 3,
     Op::kNext, "\xC3\xA9t\xC3\xA9", "", true, 1, nullptr, 4, 7},
    {"AfterAnEmojiAndLineBreak", "\xF0\x9F\x98\x80 x\n\xF0\x9F\x98\x80 word", 0, 0, Op::kNext,
     "word", "", false, 1, nullptr, 6, 10},
    {"ReplaceWithoutSelectionDoesNothing", "abc", 1, 1, Op::kReplace, "", "X", false, 0, nullptr, 1,
     1},
    {"ReplaceTakesAnySelection", "abc def", 4, 7, Op::kReplace, "zzz", "xyz!", false, 1, "abc xyz!",
     8, 8},
    {"ReplaceAfterAccents", "\xC3\xA9\xC3\xA9 ab", 3, 5, Op::kReplace, "", "\xC3\x89", false, 1,
     "\xC3\xA9\xC3\xA9 \xC3\x89", 4, 4},
    {"ReplaceAndFindNext", "cat cat cat", 0, 3, Op::kReplaceAndFind, "cat", "dog", false, 1,
     "dog cat cat", 4, 7},
    {"ReplaceAndFindWithoutSelectionOnlyFinds", "cat cat", 0, 0, Op::kReplaceAndFind, "cat", "dog",
     false, 1, nullptr, 0, 3},
    {"ReplaceAllStopsAfterTheGrowth", "aaa", 1, 2, Op::kReplaceAll, "a", "aa", false, 3, "aaaaaa",
     6, 6},
    {"ReplaceAllAcrossLinesAccentsAndEmoji",
     "Caf\xC3\xA9\n\xF0\x9F\x98\x80 CAF\xC3\x89 caf\xC3\xA9", 0, 0, Op::kReplaceAll, "caf\xC3\xA9",
     "tea", true, 3, "tea\n\xF0\x9F\x98\x80 tea tea", 13, 13},
    {"ReplaceAllKeepingCase", "Word word", 0, 0, Op::kReplaceAll, "word", "w", false, 1, "Word w",
     6, 6},
    {"ReplaceAllWithNothingFound", "abc", 1, 2, Op::kReplaceAll, "z", "y", false, 0, nullptr, 0, 0},
};

class FindReplaceTest : public penwick::test::DeskTest,
                        public testing::WithParamInterface<SearchCase> {
  protected:
    // MakeDesk() has to run before anything calls Pad(), which goes through the surface without a
    // check.
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
    }

    // The searches and single replacements answer yes or no, which becomes 1 or 0 here, so one
    // column of the table also serves Replace All's count.
    long Run(const SearchCase& c) {
        const wxString find = wxString::FromUTF8(c.find);
        const wxString replacement = wxString::FromUTF8(c.replacement);
        switch (c.op) {
            // The search starts at the end of the selection and stops at the end of the text. With
            // 8 to 11 selected in "one two one" it finds nothing and leaves the selection alone.
            case Op::kNext:
                return back->FindNext(find, c.ignore_case);
            // Occurrences are counted off from the start without overlap. In "aaa" the only "aa"
            // is 0 to 2, so a search back from 3 selects that and not 1 to 3.
            case Op::kPrevious:
                return back->FindPrevious(find, c.ignore_case);
            case Op::kReplace:
                // The text looked for is not passed on: whatever is selected gets replaced, which
                // the row searching for "zzz" relies on.
                return back->ReplaceSelection(replacement);
            case Op::kReplaceAndFind:
                // With "cat" selected at 0 to 3 it becomes "dog" and the next "cat", 4 to 7, is
                // selected. With only a caret nothing is replaced and the call just finds.
                return back->ReplaceAndFindNext(find, replacement, c.ignore_case);
            case Op::kReplaceAll:
                // Text put in is not searched again, or "a" to "aa" would never end: "aaa" gives 3
                // replacements and "aaaaaa". When nothing is found the selection still goes,
                // leaving the caret at 0.
                return back->ReplaceAll(find, replacement, c.ignore_case);
        }
        // No row expects -1, so an operation without a case above fails its test.
        return -1;
    }

    // The view is looked up on each call, so after SetRichTextMode() it is the one then in use.
    base_text_view& Pad() { return *back->PadView(); }
    std::string PadText() { return Pad().control()->GetValue().utf8_string(); }
};

TEST_P(FindReplaceTest, SelectsExactlyWhatWasFoundInBothPads) {
    const SearchCase& c = GetParam();
    for (bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich pad" : "plain pad");
        back->SetRichTextMode(rich);
        // The text comes before the selection, whose positions refer to it. Both are set again for
        // each mode, so the second pass does not start from the first one's result.
        Pad().set_text(wxString::FromUTF8(c.text));
        Pad().set_selection(c.from, c.to);

        EXPECT_EQ(Run(c), c.result);
        EXPECT_EQ(PadText(), c.text_after ? c.text_after : c.text);
        // No row expects -1, so a position that get_selection() failed to write cannot pass.
        long from = -1, to = -1;
        Pad().get_selection(&from, &to);
        EXPECT_EQ(from, c.from_after);
        EXPECT_EQ(to, c.to_after);
        if (c.from_after == c.to_after) {
            EXPECT_EQ(Pad().insertion_point(), c.from_after);
        }
        // What is selected is the text looked for, as the control reads it.
        if (c.op != Op::kReplace && c.op != Op::kReplaceAll && c.result == 1) {
            const std::string selected = Pad().range_text(from, to).utf8_string();
            if (c.ignore_case) {
                // Both sides are folded, since the pad keeps its own spelling: a search for "Word"
                // may select "word".
                EXPECT_EQ(LowerEachCharacter(selected), LowerEachCharacter(c.find));
            } else {
                EXPECT_EQ(selected, c.find);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pad, FindReplaceTest, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

class FindReplaceUndoTest : public penwick::test::DeskTest {
  protected:
    // Setting the text records nothing to undo. The tests below count on it when they expect an
    // empty stack or a single step.
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
        Pad().set_text("one two one\ntwo one");
    }
    base_text_view& Pad() { return *back->PadView(); }
    wxString Text() { return Pad().control()->GetValue(); }
};

// Three replacements make one step: the first undo restores them all and the second finds nothing
// left.
TEST_F(FindReplaceUndoTest, UndoTakesBackReplaceAllInOneStep) {
    EXPECT_EQ(back->ReplaceAll("one", "1", false), 3);
    EXPECT_EQ(Text(), "1 two 1\ntwo 1");
    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    EXPECT_EQ(Text(), "one two one\ntwo one");
    EXPECT_EQ(host.undo.undo(), UndoResult::kNothingToUndo);
}

TEST_F(FindReplaceUndoTest, UndoTakesBackTheReplaceAloneNotTheTypingBefore) {
    // The writer's edit opens a run of typing; the replacement is an edit
    // of its own after it.
    Pad().control()->replace_range(0, 0, "typed ");
    // "typed " is six characters long, so the first "one" has moved from 0 to 3 to 6 to 9.
    Pad().set_selection(6, 9);
    EXPECT_TRUE(back->ReplaceSelection("ONE"));
    EXPECT_EQ(Text(), "typed ONE two one\ntwo one");
    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    EXPECT_EQ(Text(), "typed one two one\ntwo one");
}

TEST_F(FindReplaceUndoTest, TypingAfterAReplacementIsUndoneOnItsOwn) {
    back->ReplaceAll("two", "2", false);
    // This edit must open a step of its own. If it joined the replacement, one undo would also
    // bring the two "two"s back.
    Pad().control()->replace_range(0, 0, "x");
    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    EXPECT_EQ(Text(), "one 2 one\n2 one");
}

TEST_F(FindReplaceUndoTest, NothingFoundRecordsNothing) {
    EXPECT_EQ(back->ReplaceAll("three", "3", false), 0);
    EXPECT_TRUE(host.undo.empty());
}

TEST_F(FindReplaceUndoTest, TheFoundWordIsBroughtIntoView) {
    // 400 lines of 12 characters put "needle" at position 4800, far below what the pad can show at
    // once.
    wxString text;
    for (int line = 0; line < 400; ++line) {
        text += "filler line\n";
    }
    Pad().set_text(text + "needle");
    // Caret and view go back to the top first; otherwise the word might be in sight before the
    // search, and the test would prove nothing.
    Pad().set_insertion_point(0);
    Pad().control()->ShowPosition(0);
    Yield();
    ASSERT_TRUE(back->FindNext("needle", false));
    Yield(50);
    // "needle" is the last six characters, so this is the place of its first letter, in client
    // coordinates. wxWidgets gives (-1, -1) for a position out of view, which also fails the
    // check.
    const wxPoint start = Pad().control()->PositionToCoords(Pad().last_position() - 6);
    EXPECT_TRUE(wxRect(Pad().control()->GetClientSize()).Contains(start))
        << start.x << "," << start.y << " scroll " << platform::TextScrollOffset(Pad().control())
        << " of " << platform::TextContentHeight(Pad().control()) << " size "
        << Pad().control()->GetClientSize().y;
}

}  // namespace
