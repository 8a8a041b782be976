/*
 * Drives the right-click menus of the desk's items from two sides: menus built directly are read
 * for their labels and ids, and menus opened by synthetic mouse events on a shown desk are
 * answered without user input. The answer is `choice`, which the test desk returns after noting
 * the menu's first label in `menus_opened`, so a test sets it before clicking. It persists until
 * changed, and so does the focused item, which commands act on. Results are read from the items,
 * the desk lists, the store and the recording host's undo stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desk/item_menus.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "desk/tests/desk_test.h"
#include "platform/spell_checker.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "text/note_view.h"
#include "text/spell_checking.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

namespace {

// The labels of a menu in order: "-" for a separator, "label >" for a
// submenu, "(label)" for an item that cannot be chosen.
std::vector<std::string> Labels(const wxMenu& menu) {
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        std::string label = item->GetItemLabelText().utf8_string();
        // The order of the tests decides the mark: a submenu that is disabled still reads "label
        // >", because its kind is looked at before its enabled state.
        if (item->IsSeparator()) {
            label = "-";
        } else if (item->IsSubMenu()) {
            label += " >";
        } else if (!item->IsEnabled()) {
            label = "(" + label + ")";
        }
        labels.push_back(label);
    }
    return labels;
}

// Submenu entries are skipped and not descended into, so the desk and style ids have to be read
// from the submenus themselves.
std::vector<int> Ids(const wxMenu& menu) {
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (!item->IsSeparator() && !item->IsSubMenu()) {
            ids.push_back(item->GetId());
        }
    }
    return ids;
}

class ItemMenusTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        // The pad spans x 300 to 685 of a 1000-pixel surface. Items the tests add at -1.3 land in
        // the left margin, between the window edge (-1.5) and the pad (-1), so the pad does not
        // cover them.
        MakeDesk(1.0, 300, 20, 385, 560);
    }

    // Right-clicks the middle of the item.
    void RightClick(const WeeWin* item) {
        // The position is read at the moment of the click, so an item that layout has moved is
        // still hit. The 60-pixel offset lies well inside a photo's 180-pixel square.
        const wxPoint at = item->PixelPosition();
        Mouse(wxEVT_RIGHT_DOWN, at.x + 60, at.y + 60);
    }
};

TEST(ItemMenus, HoldTheirItemsInOrder) {
    // No desk is needed here, since the menu is only read and no command is run.
    stickies_popup_menu note(nullptr);
    EXPECT_EQ(Labels(note),
              (std::vector<std::string>{"Yellow", "Blue", "Green", "Purple", "Pink", "Orange", "-",
                                        "Toggle Scratched Out", "-", "Tweet this",
                                        "Move to other Desk... >", "-", "Delete Sticky"}));
    EXPECT_EQ(Ids(note), (std::vector<int>{1, 2, 3, 4, 5, 6, 10, 500, 100}));

    poloroid_popup_menu photo(nullptr, nullptr);
    EXPECT_EQ(Labels(photo),
              (std::vector<std::string>{"Change Photo...", "-", "Move to other Desk... >",
                                        "Change Style... >", "-", "Delete Photo"}));
    // Id 1 is "Change Photo..." here but "Yellow" in the note menu: an id has a meaning only
    // together with its menu.
    EXPECT_EQ(Ids(photo), (std::vector<int>{1, 100}));

    // Positions count separators: 0 is "Change Photo...", 1 the separator, 2 the desks and 3 the
    // styles.
    const wxMenu* desks = photo.FindItemByPosition(2)->GetSubMenu();
    EXPECT_EQ(Labels(*desks), (std::vector<std::string>{"Desk 1", "Desk 2", "Desk 3", "Desk 4"}));
    EXPECT_EQ(Ids(*desks), (std::vector<int>{201, 202, 203, 204}));
    const wxMenu* styles = photo.FindItemByPosition(3)->GetSubMenu();
    EXPECT_EQ(Labels(*styles), (std::vector<std::string>{"Normal", "Black & White", "Sepia"}));
    EXPECT_EQ(Ids(*styles), (std::vector<int>{501, 502, 503}));
}

TEST_F(ItemMenusTest, RightClickOpensTheMenuOfTheItemUnderThePointer) {
    NoteWindow* note = back->AddNoteAt(-1.3, -0.5, "yellow");
    Poloroid* photo = back->AddPhotoAt(-1.3, 0.5);
    back->LayoutDesk();

    // `choice` is still wxID_NONE, so the change of focus comes from the right-click itself and
    // not from a command.
    RightClick(note);
    EXPECT_EQ(back->TextTarget(), note);
    RightClick(photo);
    EXPECT_EQ(back->TextTarget(), photo);
    // A click that hits no item opens no menu and leaves the photo focused.
    Mouse(wxEVT_RIGHT_DOWN, 990, 690);  // the bare desk
    EXPECT_EQ(back->menus_opened, (std::vector<std::string>{"Yellow", "Change Photo..."}));
    EXPECT_EQ(back->TextTarget(), photo);
}

TEST_F(ItemMenusTest, ColoursFromTheNoteMenuAreRecordedAndBecomeCurrent) {
    const struct {
        int id;
        const char* colour;
    } cases[] = {{2, "blue"}, {3, "green"},  {4, "purple"},
                 {5, "pink"}, {6, "orange"}, {1, "yellow"}};
    // The note starts in a colour the menu does not offer, and yellow comes last, so each round is
    // a real change of colour.
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "red");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        back->choice = c.id;
        RightClick(note);
        EXPECT_EQ(note->Colour(), c.colour);
        EXPECT_EQ(g_store->CurrentStickyColour(), c.colour);
        ASSERT_NE(host.undo.top(), nullptr);
        EXPECT_EQ(host.undo.top()->undo_text(), "Undo Change Note Colour");
    }
}

TEST_F(ItemMenusTest, DeletingFromAMenuCanBeUndone) {
    for (const char* kind : {"Sticky", "Photo"}) {
        SCOPED_TRACE(kind);
        // The cast gives both branches a common type; the two item pointers would not convert to
        // each other.
        WeeWin* item = std::string(kind) == "Sticky"
                           ? static_cast<WeeWin*>(back->AddNoteAt(-1.3, 0, "yellow"))
                           : back->AddPhotoAt(-1.3, 0);
        back->LayoutDesk();
        back->choice = kItemDelete;
        RightClick(item);
        EXPECT_TRUE(back->DeskList(0).empty());
        EXPECT_EQ(back->TextTarget(), nullptr);
        ASSERT_NE(host.undo.top(), nullptr);
        EXPECT_EQ(host.undo.top()->undo_text(), "Undo Delete Note");

        host.undo.undo();
        ASSERT_EQ(back->DeskList(0).size(), 1u);
        // The same object comes back, not a copy, so pointers to a deleted item stay good while
        // its undo record exists.
        EXPECT_EQ(back->DeskList(0).front().get(), item);
        // Empties the desk so that the photo's round can again expect an empty list after
        // deleting.
        back->ClearDesks();
    }
}

TEST_F(ItemMenusTest, MovingToADeskFromEitherMenu) {
    NoteWindow* note = back->AddNoteAt(-1.3, -0.5, "yellow");
    Poloroid* photo = back->AddPhotoAt(-1.3, 0.5);
    back->LayoutDesk();
    back->choice = kItemFirstDesk + 2;  // "Desk 3"
    RightClick(note);
    back->choice = kItemFirstDesk + 3;  // "Desk 4"
    RightClick(photo);
    EXPECT_TRUE(back->DeskList(0).empty());
    // Desks are counted from 0 in code and from 1 in the menu, so "Desk 3" is desk 2.
    EXPECT_EQ(back->DeskOf(note), 2);
    EXPECT_EQ(back->DeskOf(photo), 3);
    ASSERT_NE(host.undo.top(), nullptr);
    EXPECT_EQ(host.undo.top()->undo_text(), "Undo Move Note to Desk");
}

TEST_F(ItemMenusTest, ScratchingOutAndTweetingANote) {
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
    note->set_text("Call the printer");
    back->choice = kItemToggleScratched;
    RightClick(note);
    EXPECT_GT(note->Scratch(), 0);
    EXPECT_FALSE(note->Editing());

    // A scratched-out note is sent all the same.
    stickies_popup_menu menu(back);
    // Run without opening the menu: the command finds the note through the focus the right-click
    // left behind.
    menu.Command(kItemTweet);
    EXPECT_EQ(host.tweets, std::vector<std::string>{"Call the printer"});

    // `choice` is still the toggle, so this second click takes the scratching out away again.
    RightClick(note);
    EXPECT_EQ(note->Scratch(), 0);
    EXPECT_EQ(back->TextTarget(), note);
}

TEST_F(ItemMenusTest, StylingAPhotoWithoutAPictureChangesNothingButGivesTheWindowTheKeys) {
    Poloroid* photo = back->AddPhotoAt(-1.3, 0);
    back->LayoutDesk();
    back->choice = kItemStyleSepia;
    RightClick(photo);
    EXPECT_FALSE(photo->Picture().IsOk());
    EXPECT_TRUE(photo->FolderPath().empty());
    // The keys go to the window even though there was no picture to restyle and nothing to undo.
    EXPECT_EQ(host.focus_frames, 1);
    EXPECT_TRUE(host.undo.empty());
}

TEST_F(ItemMenusTest, CommandsNeedAFocusedItem) {
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
    back->SetTextTarget(back);  // the pad
    // One id of each kind: blue, scratch out, delete and "Desk 3". Had any of them reached the
    // note, an expectation below would fail.
    for (int id : {2, 10, 100, 203}) {
        stickies_popup_menu(back).Command(id);
    }
    EXPECT_EQ(note->Colour(), "yellow");
    EXPECT_EQ(note->Scratch(), 0);
    EXPECT_EQ(back->DeskOf(note), 0);
    EXPECT_TRUE(host.undo.empty());
}

}  // namespace

namespace {

TEST_F(ItemMenusTest, RightClickInTheTextOfANoteBeingEditedOpensTheNoteMenu) {
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
    back->SetTextTarget(note);
    ASSERT_TRUE(note->Editing());
    back->choice = 4;  // "Purple"
    // The event goes to the editor's control, not the surface, and its coordinates are the
    // control's own. The menu must still reach the desk for its opening to be recorded.
    penwick::test::SendMouse(note->Editor()->control(), wxEVT_RIGHT_DOWN, 20, 20);
    EXPECT_EQ(back->menus_opened, std::vector<std::string>{"Yellow"});
    EXPECT_EQ(note->Colour(), "purple");
}

}  // namespace

namespace {

// A note being written in, its text checked in English.
class NoteSpellingTest : public ItemMenusTest {
  protected:
    void SetUp() override {
        ItemMenusTest::SetUp();
        // Checking is switched on before the text is set, and pending events are run afterwards,
        // before a test looks at the marks.
        SpellChecking::Get().Set(true, "en_US");
        m_note = back->AddNoteAt(-1.3, 0, "yellow");
        back->SetTextTarget(m_note);
        m_text = m_note->Editor()->control();
        m_text->set_text("We recieve mail");
        penwick::test::Yield();
    }
    void TearDown() override {
        // The checking setting is shared by the whole process, so it is switched off again for the
        // tests that follow.
        SpellChecking::Get().Set(false, "");
        ItemMenusTest::TearDown();
    }
    // Right-clicks the text at the position.
    void RightClickAt(long position) {
        const wxPoint at = m_text->PositionToCoords(position);
        // A failed assertion leaves only this helper; the calling test carries on without the
        // click.
        ASSERT_NE(at, wxDefaultPosition);
        penwick::test::SendMouse(m_text, wxEVT_RIGHT_DOWN, at.x + 2, at.y + 4);
    }

    NoteWindow* m_note = nullptr;
    text_panel* m_text = nullptr;
};

}  // namespace

TEST_F(NoteSpellingTest, AMisspeltWordsSuggestionsTopTheNoteMenuAndReplaceItUndoably) {
    // "recieve" covers positions 3 to 9, so 4 and the click at 5 both fall inside it. The
    // replacement has the same length, so position 4 still lies in the corrected word afterwards.
    ASSERT_TRUE(platform::IsMarkedMisspelt(m_text, 4));
    back->choice = kItemFirstSuggestion;
    RightClickAt(5);
    ASSERT_EQ(back->menus_opened.size(), 1u);
    EXPECT_EQ(back->menus_opened[0], "receive");
    EXPECT_EQ(m_text->GetValue(), "We receive mail");
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, 4));

    host.undo.undo();
    EXPECT_EQ(m_text->GetValue(), "We recieve mail");
}

TEST_F(NoteSpellingTest, TheNoteMenuOnAWordSpeltRightOrOffTheTextHasNoSuggestions) {
    // Position 12 is the "a" of "mail", which spans 11 to 14.
    RightClickAt(12);  // "mail"
    // The green arrow's menu, which opens away from the text.
    back->OpenItemMenu(m_note, m_note->PixelPosition());
    EXPECT_EQ(back->menus_opened, (std::vector<std::string>{"Yellow", "Yellow"}));
    EXPECT_EQ(m_text->GetValue(), "We recieve mail");
}

TEST_F(NoteSpellingTest, TheMenuShowsTheWholeNoteMenuBelowTheSuggestions) {
    stickies_popup_menu menu(back);
    menu.ShowSuggestions(m_text, 4);
    const std::vector<std::string> labels = Labels(menu);
    const auto separator = std::find(labels.begin(), labels.end(), "-");
    ASSERT_NE(separator, labels.end());
    // The first separator ends the suggestions, so its index is their number: ten at most.
    EXPECT_LE(separator - labels.begin(), 10);
    EXPECT_NE(std::find(labels.begin(), separator, "receive"), separator);
    EXPECT_EQ(*(separator + 1), "Yellow");
    EXPECT_EQ(labels.back(), "Delete Sticky");
    // Shown again without a word, the menu is the note menu alone.
    menu.ShowSuggestions(nullptr, -1);
    EXPECT_EQ(Labels(menu).front(), "Yellow");
    // Comparing with a fresh menu also catches a suggestion or separator left over from the first
    // showing, which the first label alone would miss.
    EXPECT_EQ(Labels(menu).size(), Labels(stickies_popup_menu(back)).size());
}
