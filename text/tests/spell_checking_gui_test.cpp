#include "text/spell_checking.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/spell_checker.h"
#include "tests/support/gui_test_support.h"
#include "text/note_view.h"
#include "text/page_view.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

using penwick::test::Yield;

namespace {

// A pad and a note in a shown frame; checking starts off.
class SpellCheckingTest : public testing::Test {
  protected:
    void SetUp() override {
        SpellChecking::Get().Set(false, "");
        m_frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), wxSize(700, 700));
        m_pad = new page_view(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(400, 600), &m_undo, false);
        m_note = new note_view(m_frame, wxID_ANY, wxPoint(450, 10), wxSize(130, 132), &m_undo);
        m_frame->Show();
        m_pad->control()->set_text("teh pad");
        m_note->control()->set_text("teh note");
        Yield();
    }
    void TearDown() override {
        m_frame->Destroy();
        Yield(1);
        SpellChecking::Get().Set(false, "");
    }
    bool Underlined(const base_text_view* view) const {
        return platform::IsMarkedMisspelt(view->control(), 0);
    }

    UndoStack m_undo;
    wxFrame* m_frame = nullptr;
    page_view* m_pad = nullptr;
    note_view* m_note = nullptr;
};

}  // namespace

TEST_F(SpellCheckingTest, ThePadAndEveryNoteAreCheckedExactlyWhileCheckingIsOn) {
    EXPECT_FALSE(Underlined(m_pad));
    EXPECT_FALSE(Underlined(m_note));
    ASSERT_TRUE(SpellChecking::Get().Set(true, "en_US"));
    EXPECT_TRUE(Underlined(m_pad));
    EXPECT_TRUE(Underlined(m_note));
    // A note made while checking is on is checked from the start.
    auto* later = new note_view(m_frame, wxID_ANY, wxPoint(450, 200), wxSize(130, 132), &m_undo);
    later->control()->set_text("teh");
    EXPECT_TRUE(Underlined(later));
    ASSERT_TRUE(SpellChecking::Get().Set(false, "en_US"));
    EXPECT_FALSE(Underlined(m_pad));
    EXPECT_FALSE(Underlined(m_note));
    EXPECT_FALSE(Underlined(later));
    // A view that is gone is no longer among the checked ones.
    later->Destroy();
    Yield(1);
    EXPECT_TRUE(SpellChecking::Get().Set(true, "en_US"));
    EXPECT_TRUE(Underlined(m_note));
}

TEST_F(SpellCheckingTest, ALanguageWithoutADictionaryLeavesEveryTextUnchecked) {
    EXPECT_FALSE(SpellChecking::Get().Set(true, "xx_XX"));
    EXPECT_FALSE(SpellChecking::Get().IsOn());
    EXPECT_FALSE(platform::HasSpellChecker(m_pad->control()));
    EXPECT_FALSE(platform::HasSpellChecker(m_note->control()));
    // Without any dictionary there is no language to check in.
    EXPECT_TRUE(SpellChecking::Get().Set(true, ""));
    EXPECT_FALSE(SpellChecking::Get().IsOn());
    EXPECT_FALSE(Underlined(m_pad));
}

// Drawn text follows the editors: the owner hears of every change of what
// is underlined, and of nothing else.
TEST_F(SpellCheckingTest, TheOwnerHearsOfEachChangeOfWhatIsUnderlined) {
    int changes = 0;
    SpellChecking::Get().SetChangedHandler([&changes] { ++changes; });
    const struct {
        bool on;
        const char* language;
        int changes;  // heard of so far
    } steps[] = {
        {true, "en_US", 1},   // turned on
        {true, "en_US", 1},   // as it was
        {false, "en_US", 2},  // turned off
        {false, "en_US", 2},  // as it was
        {true, "en_US", 3},   // on again
        {true, "xx_XX", 4},   // a language without a dictionary turns it off
        {false, "en_US", 4},  // off already
    };
    for (const auto& step : steps) {
        SpellChecking::Get().Set(step.on, step.language);
        EXPECT_EQ(changes, step.changes) << step.on << ' ' << step.language;
    }
    SpellChecking::Get().SetChangedHandler(nullptr);
}
