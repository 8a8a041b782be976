/*
 * Checks that undo puts the desk back after notes are added, deleted, moved or recoloured and
 * after the mood changes. Each test acts on the surface, which leaves a record on the host's undo
 * stack, then undoes it there and compares the desk's items by pointer, bottom first. A delete
 * record owns its item until it is undone or dropped. Other records can outlive the note they
 * concern, and undoing them must then change nothing.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "desk/desk_undo.h"
#include "desk/float_windows.h"
#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/tests/desk_test.h"
#include "platform/file_system.h"
#include "projects/mood.h"
#include "tests/support/app_store_test.h"
#include "text/undo_stack.h"

namespace {

using penwick::test::Yield;

// An item that reports being discarded and freed.
struct ItemLog {
    int discarded = 0;
    int freed = 0;
};

// A bare desk item that counts what happens to it. Discarding and freeing are counted apart,
// because a dropped delete record has to do both while an undone one does neither.
class LoggedItem : public WeeWin {
  public:
    LoggedItem(MainBack* surface, ItemLog* log) : WeeWin(surface, -1.2, 0.3), m_log(log) {}
    ~LoggedItem() override { ++m_log->freed; }
    // Discard only counts here, so the destructor can be seen to run separately.
    void Discard() override { ++m_log->discarded; }
    int PlacementSide() const override { return 140; }
    wxSize HitSize() const override { return wxSize(140, 140); }
    void DrawAt(wxDC&, int, int) override {}
    DeskItem Record() const override { return NoteRecord{}; }

  protected:
    FloatWindow* MakeFloat(wxWindow* owner, int x, int y) override {
        return new FloatNote(owner, this, x, y);
    }

  private:
    // Not owned. The log has to outlive the item, since the destructor writes to it.
    ItemLog* m_log;
};

class DeskUndoTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        // The store has to be set up before the desk is made on top of it. MakeDesk is not part of
        // the base SetUp, so it is called here.
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
    }

    // Gives plain pointers, so a whole desk can be compared with a list in one step. Equal lists
    // mean the same objects in the same order, not just similar notes.
    std::vector<WeeWin*> Desk(int desk) const {
        std::vector<WeeWin*> items;
        for (const auto& item : back->DeskList(desk)) {
            items.push_back(item.get());
        }
        return items;
    }
};

TEST_F(DeskUndoTest, RecordsCarryTheirLabelsAndKinds) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    // This note is never put on a desk, because a delete record takes over an item that has
    // already left its desk.
    auto item = std::make_unique<NoteWindow>(&host, back, -1.2, 0.5, "yellow");
    const struct {
        std::unique_ptr<undo_info> record;
        const char* undo;
        const char* redo;
        int kind;
    } cases[] = {
        {std::make_unique<undo_add_note>(note, 0), "Undo Add Note", "Redo Add Note", 9},
        {std::make_unique<undo_delete_note>(std::move(item), 0, 0), "Undo Delete Note",
         "Redo Delete Note", 10},
        {std::make_unique<undo_move_desk_note>(note, 0, 0, 1), "Undo Move Note to Desk",
         "Redo Move Note to Desk", 11},
        {std::make_unique<undo_change_note_colour>(note, "yellow", "blue"),
         "Undo Change Note Colour", "Redo Change Note Colour", 12},
    };
    // The records are only read, never undone, so each one has to carry its labels and kind from
    // the moment it is made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.undo);
        EXPECT_EQ(c.record->undo_text(), c.undo);
        EXPECT_EQ(c.record->redo_text(), c.redo);
        // The kind numbers are the records' own.
        EXPECT_EQ(static_cast<int>(c.record->kind()), c.kind);
    }
}

TEST_F(DeskUndoTest, UndoOfAddingANoteRemovesIt) {
    NoteWindow* kept = back->AddNoteAt(-1.2, -0.5, "green");
    ASSERT_TRUE(host.undo.empty()) << "a note placed by the program records nothing";
    // Unlike AddNoteAt, AddNextNote records the addition.
    NoteWindow* added = back->AddNextNote();
    // The top is null when the stack is empty, so it is asserted before it is used.
    ASSERT_NE(host.undo.top(), nullptr);
    EXPECT_EQ(host.undo.top()->kind(), UndoKind::kAddNote);
    ASSERT_EQ(Desk(0), (std::vector<WeeWin*>{kept, added}));

    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    EXPECT_EQ(Desk(0), std::vector<WeeWin*>{kept});
    // The removed note must not stay the text target, or typing would go to an item that is no
    // longer on the desk.
    EXPECT_EQ(back->TargetItem(), nullptr);
    EXPECT_TRUE(host.undo.empty());
}

TEST_F(DeskUndoTest, UndoOfDeletingPutsTheNoteBackAsItWas) {
    NoteWindow* first = back->AddNoteAt(-1.3, -0.6, "yellow");
    NoteWindow* middle = back->AddNoteAt(1.2, 0.4, "blue");
    NoteWindow* last = back->AddNoteAt(-1.1, 0.7, "pink");
    middle->set_text("buy stamps");
    // Taken before the deletion, to show that the restored note comes back to the same pixels and
    // not only to the same u and v.
    const wxPoint pixels = middle->PixelPosition();
    // DeleteFocusedItem acts on the text target, so the middle note is made the target first.
    back->SetTextTarget(middle);

    ASSERT_TRUE(back->DeleteFocusedItem());
    EXPECT_EQ(Desk(0), (std::vector<WeeWin*>{first, last}));
    EXPECT_EQ(back->TargetItem(), nullptr);
    ASSERT_NE(host.undo.top(), nullptr);
    EXPECT_EQ(host.undo.top()->kind(), UndoKind::kDeleteNote);
    // The record must hold the item itself: the pointer middle is used again after the undo, so
    // the note has to stay alive in between.
    EXPECT_TRUE(static_cast<const undo_delete_note*>(host.undo.top())->OwnsItem());

    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    // The note returns between its neighbours, at index 1, rather than on top of the stack.
    ASSERT_EQ(Desk(0), (std::vector<WeeWin*>{first, middle, last}));
    EXPECT_EQ(middle->Text(), "buy stamps");
    EXPECT_EQ(middle->Colour(), "blue");
    EXPECT_DOUBLE_EQ(middle->U(), 1.2);
    EXPECT_DOUBLE_EQ(middle->V(), 0.4);
    EXPECT_EQ(middle->PixelPosition(), pixels);
    EXPECT_TRUE(host.undo.empty());
}

TEST_F(DeskUndoTest, UndoOfDeletingTheLastNoteShowsTheNotesAgain) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    back->SetTextTarget(note);
    ASSERT_TRUE(back->DeleteFocusedItem());
    // Taking the only note leaves the desk empty, and the host is told once that the notes are no
    // longer shown.
    ASSERT_EQ(host.shown_calls, std::vector<bool>{false});
    host.undo.undo();
    EXPECT_EQ(Desk(0), std::vector<WeeWin*>{note});
    // Undo adds a second call with true, so the list keeps both in order.
    EXPECT_EQ(host.shown_calls, (std::vector<bool>{false, true}));
}

TEST_F(DeskUndoTest, DeletingNeedsAnItemAsTarget) {
    back->AddNoteAt(-1.2, 0, "yellow");
    const struct {
        // The surface is itself a text target, standing for the pad. Neither it nor a null target
        // is an item, so nothing may be deleted or recorded.
        const char* name;
        TextEntryWindow* target;
    } cases[] = {{"the pad", back}, {"nothing", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        back->SetTextTarget(c.target);
        EXPECT_FALSE(back->DeleteFocusedItem());
        EXPECT_EQ(back->DeskList(0).size(), 1u);
        EXPECT_TRUE(host.undo.empty());
    }
}

TEST_F(DeskUndoTest, UndoOfMovingBringsTheNoteBackToItsDesk) {
    for (int to : {1, 2, 3}) {
        SCOPED_TRACE(to);
        NoteWindow* note = back->AddNoteAt(-1.2, 0.2, "purple");
        back->SetTextTarget(note);
        // The arguments are the item, the desk it is on, the desk it goes to, and whether to
        // record the move.
        back->MoveItemToDesk(note, 0, to, true);
        EXPECT_TRUE(Desk(0).empty());
        EXPECT_EQ(Desk(to), std::vector<WeeWin*>{note});
        // The note has left the shown desk, so it must not go on receiving text.
        EXPECT_EQ(back->TargetItem(), nullptr);
        ASSERT_NE(host.undo.top(), nullptr);
        EXPECT_EQ(host.undo.top()->kind(), UndoKind::kMoveDeskNote);

        EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
        EXPECT_EQ(Desk(0), std::vector<WeeWin*>{note});
        EXPECT_TRUE(Desk(to).empty());
        EXPECT_DOUBLE_EQ(note->U(), -1.2);
        // Empties the desks for the next round, which expects desk 0 to hold nothing but its own
        // note.
        back->ClearDesks();
    }
}

TEST_F(DeskUndoTest, UndoOfMovingPutsTheNoteBackAtItsPlaceInTheStack) {
    // From the middle of three, to another desk and to the top of its own.
    for (int to : {2, 0}) {
        SCOPED_TRACE(to);
        // Three notes are needed, as only a note in the middle shows a wrong index in both
        // directions: a return to the bottom or to the top would each give another order.
        NoteWindow* below = back->AddNoteAt(-1.2, 0.1, "yellow");
        NoteWindow* moved = back->AddNoteAt(-1.2, 0.2, "blue");
        NoteWindow* above = back->AddNoteAt(-1.2, 0.3, "pink");
        back->MoveItemToDesk(moved, 0, to, true);
        EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
        // With to at 0 the move gives below, above, moved. Undo must take the note off the top and
        // put it back at index 1.
        EXPECT_EQ(Desk(0), (std::vector<WeeWin*>{below, moved, above}));
        EXPECT_TRUE(Desk(2).empty());
        back->ClearDesks();
    }
}

TEST_F(DeskUndoTest, MovingWithoutUndoOrNowhereRecordsNothing) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0.2, "yellow");
    // The desks are numbered 0 to 3, so 4 is the first number that is no desk.
    back->MoveItemToDesk(note, 0, 4, true);
    back->MoveItemToDesk(note, 1, 2, true);  // not on desk 1
    EXPECT_EQ(Desk(0), std::vector<WeeWin*>{note});
    EXPECT_TRUE(host.undo.empty());
    // With the last argument false the move still takes place, but leaves no record.
    back->MoveItemToDesk(note, 0, 2, false);
    EXPECT_EQ(Desk(2), std::vector<WeeWin*>{note});
    EXPECT_TRUE(host.undo.empty());
}

TEST_F(DeskUndoTest, MovingToTheSameDeskPutsTheItemOnTopAndIsRecorded) {
    NoteWindow* lower = back->AddNoteAt(-1.2, 0.2, "yellow");
    NoteWindow* upper = back->AddNoteAt(-1.2, 0.3, "blue");
    // Source and target are the same desk, yet this is no empty action: the lower note goes to the
    // top, so it has to be undoable.
    back->MoveItemToDesk(lower, 0, 0, true);
    EXPECT_EQ(Desk(0), (std::vector<WeeWin*>{upper, lower}));
    ASSERT_NE(host.undo.top(), nullptr);
    EXPECT_EQ(host.undo.top()->undo_text(), "Undo Move Note to Desk");
}

TEST_F(DeskUndoTest, UndoOfAColourGivesTheOldColourBack) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"yellow", "blue"}, {"green", "orange"}, {"pink", "purple"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // The colour given at creation is not a change. Only SetColour below leaves a record.
        NoteWindow* note = back->AddNoteAt(-1.2, 0, c.from);
        EXPECT_TRUE(host.undo.empty()) << "a new note's colour records nothing";
        note->SetColour(c.to);
        ASSERT_NE(host.undo.top(), nullptr);
        ASSERT_EQ(host.undo.top()->kind(), UndoKind::kChangeNoteColour);
        // The cast rests on the kind asserted just above, so that check has to stay in front of
        // it.
        const auto* record = static_cast<const undo_change_note_colour*>(host.undo.top());
        EXPECT_EQ(record->OldColour(), c.from);
        EXPECT_EQ(record->NewColour(), c.to);

        EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
        EXPECT_EQ(note->Colour(), c.from);
        // Undo sets the colour back without leaving a new record, or undoing twice would only
        // switch between the two colours.
        EXPECT_TRUE(host.undo.empty()) << "undoing a colour records nothing";
        back->ClearDesks();
    }
}

TEST_F(DeskUndoTest, ADroppedDeleteRecordDiscardsAndFreesTheItem) {
    const struct {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and are handed
        // the stack and the desk.
        void (*drop)(UndoStack&, MainBack&);
    } cases[] = {
        {"another action", [](UndoStack&, MainBack& desk) { desk.AddNextNote(); }},
        {"the stack cleared", [](UndoStack& undo, MainBack&) { undo.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemLog log;
        auto owned = std::make_unique<LoggedItem>(back, &log);
        // Kept before the move, since the desk owns the item from the next line on.
        LoggedItem* item = owned.get();
        ASSERT_TRUE(back->AddItemToDesk(std::move(owned), 0));
        back->SetTextTarget(item);
        ASSERT_TRUE(back->DeleteFocusedItem());
        EXPECT_EQ(log.freed, 0) << "the record keeps the deleted item";
        // The item is alive but on no desk: the record is now its only owner.
        EXPECT_EQ(back->DeskOf(item), -1);

        c.drop(host.undo, *back);
        // Each count must be exactly 1. A second discard or a second free would show that two
        // owners had dealt with the item.
        EXPECT_EQ(log.discarded, 1);
        EXPECT_EQ(log.freed, 1);
        // The first case leaves a new note and its record behind. Both are cleared here, so the
        // next round starts empty, and before log goes out of scope.
        host.undo.clear();
        back->ClearDesks();
    }
}

TEST_F(DeskUndoTest, UndoneDeleteKeepsTheItemAlive) {
    ItemLog log;
    auto owned = std::make_unique<LoggedItem>(back, &log);
    LoggedItem* item = owned.get();
    back->AddItemToDesk(std::move(owned), 0);
    back->SetTextTarget(item);
    ASSERT_TRUE(back->DeleteFocusedItem());
    // Undo hands the item back to the desk, so the record must neither discard nor free it when it
    // goes.
    host.undo.undo();
    EXPECT_EQ(log.discarded, 0);
    EXPECT_EQ(log.freed, 0);
    EXPECT_EQ(back->DeskOf(item), 0);
    back->ClearDesks();
    // The desk is the owner again, and clearing it frees the item once.
    EXPECT_EQ(log.freed, 1);
}

TEST_F(DeskUndoTest, UndoWithAnEmptyStackChangesNothing) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "blue");
    ASSERT_TRUE(host.undo.empty());
    EXPECT_EQ(host.undo.undo(), UndoResult::kNothingToUndo);
    EXPECT_EQ(Desk(0), std::vector<WeeWin*>{note});
    EXPECT_EQ(note->Colour(), "blue");
}

TEST_F(DeskUndoTest, RecordsOfAnItemFreedSinceDoNothing) {
    // Each action leaves its record and says on which desk the note lies.
    const struct {
        const char* name;
        // Returns the desk the note lies on afterwards, because the test has to take it from
        // there: 0 after a colour change, 1 after a move.
        int (*act)(MainBack&, NoteWindow*);
    } cases[] = {
        {"colour",
         [](MainBack&, NoteWindow* note) {
             note->SetColour("orange");
             return 0;
         }},
        {"move",
         [](MainBack& desk, NoteWindow* note) {
             desk.MoveItemToDesk(note, 0, 1, true);
             return 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
        // A second note stays on the desk to show that undo does not act on another item in place
        // of the freed one.
        NoteWindow* other = back->AddNoteAt(-1.2, 0.5, "yellow");
        const int desk_of_note = c.act(*back, note);
        ASSERT_FALSE(host.undo.empty());
        // Freed at once with no record, as the delete cross does.
        back->TakeItemFromDesk(note, desk_of_note, false).reset();
        // The record still counts as undone, although its note is gone and there is nothing to
        // change.
        EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
        EXPECT_EQ(Desk(0), std::vector<WeeWin*>{other});
        for (int desk = 1; desk < kDeskCount; ++desk) {
            EXPECT_TRUE(Desk(desk).empty());
        }
        back->ClearDesks();
    }
}

TEST_F(DeskUndoTest, UndoOfAddingAfterTheNoteWasFreedDoesNothing) {
    NoteWindow* added = back->AddNextNote();
    NoteWindow* other = back->AddNoteAt(-1.2, 0.5, "yellow");
    // The returned owner is reset at once, which frees the note while the record of its adding is
    // still on the stack.
    back->RemoveItem(added, false).reset();
    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    EXPECT_EQ(Desk(0), std::vector<WeeWin*>{other});
}

}  // namespace

namespace {

TEST_F(DeskUndoTest, UndoOfAMoodChangeBringsTheOldMoodBack) {
    const auto& moods = g_store->BuiltInMoods();
    // The shared pointers are compared below by address, so the desk must hold the store's own
    // mood object and not an equal copy.
    const std::shared_ptr<const Mood> sky = moods.at("bluesky.jpg");
    const std::shared_ptr<const Mood> card = moods.at("card.jpg");

    // The desk starts under the mood the preferences name.
    EXPECT_EQ(back->DeskMood(), card);
    // Setting the mood the desk already has is no change and records nothing.
    back->SetDeskMood(card);
    EXPECT_TRUE(host.undo.empty());

    back->SetDeskMood(sky);
    EXPECT_EQ(back->DeskMood(), sky);
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");
    ASSERT_NE(host.undo.top(), nullptr);
    EXPECT_EQ(host.undo.top()->undo_text(), "Undo Change Mood");

    host.undo.undo();
    EXPECT_EQ(back->DeskMood(), card);
    // The preference has to go back with the mood, or the next start would bring up the one that
    // was undone.
    EXPECT_EQ(g_store->GetPref("mood-paper"), "card.jpg");
    EXPECT_TRUE(host.undo.empty());
}

TEST_F(DeskUndoTest, AUserMoodRemovedSinceIsNotBroughtBackByUndo) {
    const std::shared_ptr<const Mood> sky = g_store->BuiltInMoods().at("bluesky.jpg");
    const std::string folder = g_store->Paths().user_moods_folder + "/mood_0";
    ASSERT_TRUE(platform::EnsureFolder(folder));
    std::shared_ptr<const Mood> own =
        g_store->AppendUserMood(Mood("Mine", folder + "/mood.jpg", false));

    back->SetDeskMood(own);
    // The record of this change holds the user's mood as the old one, which is the mood removed
    // next.
    back->SetDeskMood(sky);
    ASSERT_TRUE(g_store->RemoveUserMood(own.get()));
    // The test gives up its own pointer, so it is not what keeps the removed mood alive during the
    // undo.
    own.reset();
    EXPECT_FALSE(platform::FolderExists(folder));

    host.undo.undo();
    // The old mood is no longer in the store, so undo leaves both the desk and the preference on
    // the present one.
    EXPECT_EQ(back->DeskMood(), sky);
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");
}

}  // namespace
