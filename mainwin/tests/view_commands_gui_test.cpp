// The main window's view state: the zoom commands with their bounds, full
// screen, the pad's lines, the pad and notes fonts through the font dialog,
// and the undo records that bring each old value back.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/settings.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "mainwin/command_table.h"
#include "mainwin/desk_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "mainwin/view_commands.h"
#include "mainwin/view_undo.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "tools/float_font_picker.h"
#include "tools/font_box.h"
#include "tools/font_picker.h"
#include "tools/font_picker_panel.h"

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::Yield;

namespace {

// A main window whose font dialog answers with the fonts of a script; an
// empty script cancels.
class FontAnsweringWindow : public MainWindow {
  public:
    FontAnsweringWindow() : MainWindow("New Project", 0, 0, 800, 700) {}
    std::vector<wxFont> answers;
    std::vector<wxFont> asked;  // the fonts the dialog was opened on

    // Stands in for the dialog. Answers are taken from the front, one a call, so a test can queue
    // fonts for several commands in a row; wxNullFont is what a cancelled dialog gives.
    wxFont ChooseFont(const wxFont& initial) override {
        asked.push_back(initial);
        if (answers.empty()) {
            return wxNullFont;
        }
        wxFont answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

// Sees the real font dialog open and cancels it at once.
class FontDialogWatch : public wxModalDialogHook {
  public:
    // The hook is active for the life of this object, so a test must create it before the command
    // that opens the dialog.
    FontDialogWatch() { Register(); }
    ~FontDialogWatch() override { Unregister(); }
    std::vector<wxFont> initial_fonts;

  protected:
    // wxWidgets calls this before a modal dialog is shown. Any result but wxID_NONE becomes the
    // result of ShowModal and the dialog never appears; wxID_NONE lets other kinds of dialog open
    // as usual.
    int Enter(wxDialog* dialog) override {
        if (auto* fonts = dynamic_cast<wxFontDialog*>(dialog)) {
            initial_fonts.push_back(fonts->GetFontData().GetInitialFont());
            return wxID_CANCEL;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Waits for a modal dialog of type T to come up, then answers it with
// `answer`; a dialog still up after 10 seconds is ended as a failure.
template <typename T>
class ModalPoller : public wxTimer {
  public:
    explicit ModalPoller(std::function<void(T*)> answer) : m_answer(std::move(answer)) {
        // The poller has to exist before the command that opens the dialog, because that call
        // blocks in the dialog's own event loop. The timer keeps firing inside that loop, and that
        // is how the answer gets in.
        Start(20);
    }
    int answered = 0;

    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<T*>(window);
            if (dialog && dialog->IsModal()) {
                // Stopping before the answer keeps a later tick from answering the same dialog
                // twice, should the answer itself process events.
                Stop();
                ++answered;
                m_answer(dialog);
                return;
            }
        }
        // At 20 ms a tick, the count passes 500 after about 10 seconds. The timer stops then, so
        // the failure is added once.
        if (++m_ticks > 500) {
            Stop();
            ADD_FAILURE() << "no font picker came up";
        }
    }

  private:
    std::function<void(T*)> m_answer;
    int m_ticks = 0;
};

wxFont Face(const char* face, int size) {
    return wxFont(size, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face);
}

class ViewCommandsTest : public penwick::test::MainWindowTestBase {
  protected:
    static MainBack* Desk(MainWindow* window) { return window->GetProjectsView()->Desk(); }
    static page_view* Pad(MainWindow* window) { return window->GetProjectsView()->PlainPad(); }
    // The stored scale is half the zoom factor: 0.5 is 100 % and 1.0 is 200 %.
    static double StoredScale() { return g_store->GetDoublePref("scale"); }
    // The window is made with new because wxWidgets deletes a top-level window itself after
    // Destroy.
    static FontAnsweringWindow* NewFontWindow() {
        auto* window = new FontAnsweringWindow;
        window->Show();
        Yield();
        return window;
    }
};

TEST_F(ViewCommandsTest, EveryViewAndZoomCommandIsOffered) {
    MainWindow* window = NewWindow();
    for (int command : {kCmdFullScreen, kCmdPadFont, kCmdNoteFont, kCmdToggleLines, kCmdBiggerText,
                        kCmdSmallerText, kCmdTogglePad, kCmdToggleNotes, kCmdStandardZoom,
                        kCmdZoomIn, kCmdZoomOut, kCmdZoom125, kCmdZoom150, kCmdZoom175, kCmdZoom200,
                        kCmdZoom75, kCmdZoom50, kCmdZoom25}) {
        EXPECT_TRUE(IsCommandAvailable(command)) << command;
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(command)) << command;
    }
}

TEST_F(ViewCommandsTest, ZoomCommandsStoreHalfTheFactorAndRecordOnlyAChange) {
    struct Case {
        // A stored scale, not a factor, so 0.5 starts the case at 100 %.
        double start;
        std::vector<int> commands;
        double stored;
        bool recorded;  // by the last command
    };
    // The stored value is half the factor, so 175 % gives 1.75 / 2 = 0.875. Zooming in from 100 %
    // multiplies 1.0 by 1.2 and stores 0.6; zooming out again gives 1.2 x 0.8333333 = 0.99999996,
    // stored as 0.49999998.
    const Case cases[] = {
        {0.5, {kCmdZoom200}, 1.0, true},
        {1.0, {kCmdStandardZoom}, 0.5, true},
        {0.5, {kCmdZoom175}, 0.875, true},
        {0.5, {kCmdZoom150}, 0.75, true},
        {0.5, {kCmdZoom125}, 0.625, true},
        {0.5, {kCmdZoom75}, 0.375, true},
        {0.5, {kCmdZoom50}, 0.25, true},
        {0.5, {kCmdZoom25}, 0.125, true},
        {0.5, {kCmdZoomIn}, 0.6, true},
        // Not back to 0.5: the step out is 0.8333333, not 1 / 1.2.
        {0.5, {kCmdZoomIn, kCmdZoomOut}, 0.49999998, true},
        {1.0, {kCmdZoom200}, 1.0, false},
        {0.5, {kCmdStandardZoom}, 0.5, false},
        {0.5, {kCmdZoom200, kCmdZoom200}, 1.0, false},
    };
    MainWindow* window = NewWindow();
    for (const Case& c : cases) {
        // SetZoom takes the factor, hence the doubling: a start of 0.5 is passed as 1.0.
        SetZoom(*window, c.start * 2, false);
        for (int command : c.commands) {
            // Clearing before each command leaves only the last one's record to be found. With 200
            // % chosen twice, the first changes 0.5 to 1.0 and its record is dropped here; the
            // second finds nothing to change and leaves the stack empty.
            window->GetUndoStack()->clear();
            window->MenuCommand(command);
        }
        const std::string where = std::to_string(c.start) + " then " +
                                  std::to_string(c.commands.back()) + " x" +
                                  std::to_string(c.commands.size());
        EXPECT_DOUBLE_EQ(StoredScale(), c.stored) << where;
        EXPECT_DOUBLE_EQ(Desk(window)->Scale(), c.stored) << where;
        // The cast gives null for an empty stack as well as for a record of another kind, so one
        // check covers both the cases that record and those that do not.
        const auto* record = dynamic_cast<const change_zoom*>(window->GetUndoStack()->top());
        EXPECT_EQ(record != nullptr, c.recorded) << where;
        if (record) {
            EXPECT_DOUBLE_EQ(record->NewScale(), c.stored) << where;
            EXPECT_EQ(record->kind(), UndoKind::kChangeZoom);
            EXPECT_EQ(record->undo_text(), "Undo Change Zoom");
        }
    }
    // Kept as it is, not rounded to the six digits of other reals.
    EXPECT_NE(StoredScale(), 0.5);
}

TEST_F(ViewCommandsTest, TheZoomStaysBetweenTenAndEightHundredPercent) {
    struct Case {
        double start;
        int command;
        double stored;
        bool recorded;
    };
    // The bounds apply to the factor, 0.1 to 8, so the stored scale runs from 0.05 to 4. For 3.9
    // the factor is 7.8, a step in makes 9.36, and the cap at 8 is stored as 4.0. For 0.055 the
    // factor 0.11 steps out to about 0.092 and is raised to 0.1, stored as 0.05.
    const Case cases[] = {
        {3.9, kCmdZoomIn, 4.0, true},      // 936 % goes to 800 %
        {4.0, kCmdZoomIn, 4.0, false},     // at the bound: nothing
        {0.055, kCmdZoomOut, 0.05, true},  // 9.2 % goes to 10 %
        {0.05, kCmdZoomOut, 0.05, false},  // at the bound: nothing
        {0.05, kCmdZoom25, 0.125, true},
    };
    MainWindow* window = NewWindow();
    for (const Case& c : cases) {
        // The start is written straight into the preference, without going through SetZoom. The
        // expected results therefore hold only if the command reads its starting scale from the
        // store.
        g_store->SetPref("scale", std::to_string(c.start));
        window->GetUndoStack()->clear();
        window->MenuCommand(c.command);
        EXPECT_DOUBLE_EQ(StoredScale(), c.stored) << c.start << " " << c.command;
        EXPECT_EQ(!window->GetUndoStack()->empty(), c.recorded) << c.start << " " << c.command;
    }
}

TEST_F(ViewCommandsTest, ZoomScalesThePadPageOnScreen) {
    MainWindow* window = NewWindow();
    window->MenuCommand(kCmdZoom50);
    Yield();
    // The size is read after Yield so that pending layout has been done.
    const wxSize small = Pad(window)->GetSize();
    window->MenuCommand(kCmdZoom200);
    Yield();
    const wxSize large = Pad(window)->GetSize();
    // From 50 % to 200 % is a factor of four. Pixel rounding at the smaller size is multiplied
    // too, so a difference of up to 4 pixels is allowed.
    EXPECT_NEAR(large.GetHeight(), 4 * small.GetHeight(), 4);
    EXPECT_GT(Desk(window)->GetSize().GetWidth(), window->GetClientSize().GetWidth());
}

TEST_F(ViewCommandsTest, FullScreenCoversTheDisplayAndTwiceRecordsOnce) {
    // The whole round trip runs once with the menu bar hidden and once with it kept, each time in
    // a window of its own.
    for (bool keep_menu_bar : {false, true}) {
        MainWindow* window = NewWindow();
        // Set after the window is made, so the preference has to be read when full screen is
        // entered and not when the window opens.
        g_store->SetBoolPref("full_screen_menu", keep_menu_bar);
        // Kept for the end of the turn, where leaving full screen must restore exactly this
        // position and size.
        const wxRect windowed = window->GetRect();
        const wxRect display = wxDisplay(window).GetGeometry();

        window->MenuCommand(kCmdFullScreen);
        Yield();
        EXPECT_TRUE(window->IsFullScreen());
        EXPECT_TRUE(g_store->GetBoolPref("is_full_screen"));
        // The test is containment, not equality, so a window that reaches past the display's edges
        // still counts as covering it.
        EXPECT_TRUE(window->GetRect().Contains(display)) << window->GetRect().GetSize().x;
        EXPECT_EQ(window->GetMenuBar()->IsShown(), keep_menu_bar);
        const auto* record = dynamic_cast<const undo_full_screen*>(window->GetUndoStack()->top());
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->OldState());
        EXPECT_TRUE(record->NewState());
        EXPECT_EQ(record->kind(), UndoKind::kFullScreen);

        // Entering again only stores the preference: the record stays the
        // one pushed first.
        window->GetUndoStack()->clear();
        // The preference is made to disagree with the window, which is still full screen, so a
        // true value afterwards can only come from the call below.
        g_store->SetBoolPref("is_full_screen", false);
        SetFullScreen(*window, true, true);
        EXPECT_TRUE(window->GetUndoStack()->empty());
        EXPECT_TRUE(g_store->GetBoolPref("is_full_screen"));

        // The same command toggles, so this second use leaves full screen.
        window->MenuCommand(kCmdFullScreen);
        Yield();
        EXPECT_FALSE(window->IsFullScreen());
        EXPECT_FALSE(g_store->GetBoolPref("is_full_screen"));
        EXPECT_EQ(window->GetRect(), windowed);
        EXPECT_TRUE(window->GetMenuBar()->IsShown());
        // Destroy defers the deletion; the Yield after it lets the old window go before the next
        // turn makes another.
        window->Destroy();
        Yield();
    }
}

TEST_F(ViewCommandsTest, AWindowOpensFullScreenWhenLeftSoWithoutARecord) {
    // This has to be stored before the window is made, because the state is restored while the
    // window opens.
    g_store->SetBoolPref("is_full_screen", true);
    MainWindow* window = NewWindow();
    Yield();
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_TRUE(window->GetUndoStack()->empty());
}

TEST_F(ViewCommandsTest, BiggerAndSmallerTextStepTheLinesWithinFiveToTwoHundred) {
    struct Case {
        int lines;
        int command;
        int after;
    };
    // The lines share the page's height, so fewer lines mean bigger text: Bigger takes one away
    // and Smaller adds one. From 6, Bigger gives 5; from 5 it does nothing, and Smaller likewise
    // stops at 200.
    const Case cases[] = {
        {20, kCmdBiggerText, 19}, {20, kCmdSmallerText, 21},   {6, kCmdBiggerText, 5},
        {5, kCmdBiggerText, 5},   {199, kCmdSmallerText, 200}, {200, kCmdSmallerText, 200},
    };
    MainWindow* window = NewWindow();
    for (const Case& c : cases) {
        SetLines(*window, c.lines);
        // Zero lies outside the range of 5 to 200, so it works as a marker: if it is still there
        // after the command, nothing was stored. It is written after SetLines so that it replaces
        // whatever that call left in the preference.
        g_store->SetPref("lines", "0");
        window->MenuCommand(c.command);
        const std::string where = std::to_string(c.lines) + " " + std::to_string(c.command);
        EXPECT_EQ(window->GetPaper()->lines, c.after) << where;
        EXPECT_EQ(Pad(window)->line_count(), c.after) << where;
        // A command that does nothing stores nothing either.
        EXPECT_EQ(g_store->GetIntPref("lines"), c.after == c.lines ? 0 : c.after) << where;
        // Unlike a zoom, a step in the lines leaves no undo record even when it changes the count.
        EXPECT_TRUE(window->GetUndoStack()->empty()) << where;
    }
}

TEST_F(ViewCommandsTest, ToggleDrawnLinesRulesThePadAndKeepsItInThePaper) {
    MainWindow* window = NewWindow();
    const std::string paper_file = window->Session().Folder() + "/paper.xml";
    // A new window starts with its lines drawn, so the first toggle hides them and the second
    // brings them back.
    for (bool expected : {false, true}) {
        window->MenuCommand(kCmdToggleLines);
        EXPECT_EQ(Pad(window)->lines_shown(), expected);
        EXPECT_EQ(window->GetPaper()->visible_lines, expected);
        // A fresh object reads the file after each toggle, which shows that the change reached the
        // disk at once and not only the paper in memory.
        PaperInfo written;
        ASSERT_TRUE(written.read_paper(paper_file));
        EXPECT_EQ(written.visible_lines, expected);
    }
}

TEST_F(ViewCommandsTest, TheFontDialogOpensOnThePadFontOrTheNotesFace) {
    MainWindow* window = NewWindow();
    g_store->SetPref("notes_font", "DejaVu Serif");
    FontDialogWatch watch;
    window->MenuCommand(kCmdPadFont);
    window->MenuCommand(kCmdNoteFont);
    // This is an assertion that ends the test, because the checks below index both entries.
    ASSERT_EQ(watch.initial_fonts.size(), 2u);
    // The pad's dialog opens on the font the control really draws with, so face and size are both
    // compared with the control.
    const wxFont pad = window->GetProjectsView()->ActivePad()->control()->GetFont();
    EXPECT_EQ(watch.initial_fonts[0].GetFaceName(), pad.GetFaceName());
    EXPECT_EQ(watch.initial_fonts[0].GetPointSize(), pad.GetPointSize());
    EXPECT_EQ(watch.initial_fonts[1].GetFaceName(), "DejaVu Serif");
    // The notes preference names only a face, so the size offered is that of the system's GUI
    // font.
    EXPECT_EQ(watch.initial_fonts[1].GetPointSize(),
              wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
    // Cancelled: nothing changed, nothing recorded.
    EXPECT_EQ(g_store->GetPref("notes_font"), "DejaVu Serif");
    EXPECT_TRUE(window->GetUndoStack()->empty());
}

TEST_F(ViewCommandsTest, AChosenPadFontSetsTheFaceAndTheLinesFromItsSize) {
    struct Case {
        int size;
        int lines;  // 0: the page's height over the size
    };
    FontAnsweringWindow* window = NewFontWindow();
    const int page_height = Desk(window)->page_size().GetHeight();
    // At 100 or less, size 20 would come down to the minimum of 5 lines and the division would no
    // longer be tested.
    ASSERT_GT(page_height, 100);
    // The size chosen becomes a number of lines. On a page 1000 high, size 20 gives 50 lines and
    // size 12 gives 83, as the division drops the remainder; size 400 would give 2 and is raised
    // to the minimum of 5.
    for (Case c : {Case{20, 0}, Case{12, 0}, Case{400, 5}}) {
        window->answers = {Face("DejaVu Serif", c.size)};
        window->MenuCommand(kCmdPadFont);
        const int lines = c.lines ? c.lines : page_height / c.size;
        EXPECT_EQ(g_store->GetPref("font"), "DejaVu Serif");
        EXPECT_EQ(Pad(window)->font_face(), "DejaVu Serif");
        EXPECT_EQ(window->GetPaper()->lines, lines) << c.size;
        EXPECT_EQ(g_store->GetIntPref("lines"), lines) << c.size;
        EXPECT_EQ(Pad(window)->line_count(), lines) << c.size;
    }
}

TEST_F(ViewCommandsTest, ChoosingTheFontsAlreadyInUseRecordsNothing) {
    FontAnsweringWindow* window = NewFontWindow();
    const int page_height = Desk(window)->page_size().GetHeight();
    // The first answer sets the pad's font up, the second repeats it, and the third names the
    // notes face already in use. Its size of 10 does not matter, since only the face is kept for
    // notes.
    window->answers = {Face("DejaVu Sans", 20), Face("DejaVu Sans", 20),
                       Face(g_store->GetPref("notes_font").c_str(), 10)};
    window->MenuCommand(kCmdPadFont);
    ASSERT_EQ(window->GetPaper()->lines, page_height / 20);
    // The first command may have recorded a real change; dropping it leaves only what the two
    // repeated choices would add.
    window->GetUndoStack()->clear();
    window->MenuCommand(kCmdPadFont);
    window->MenuCommand(kCmdNoteFont);
    EXPECT_TRUE(window->GetUndoStack()->empty());
}

// Each view change, undone, shows and stores the value before.
TEST_F(ViewCommandsTest, UndoBringsTheOldValueBackOnScreenAndInThePreferences) {
    struct Case {
        const char* name;
        std::function<void(FontAnsweringWindow*)> change;
        // What the writer sees and what the preferences keep, as text.
        std::function<std::string(FontAnsweringWindow*)> state;
        const char* undo_text;
    };
    // The text joins the preference, the desk's scale and the pad's height on screen, so an undo
    // that restored only some of them would fail the comparison.
    const auto scale = [](FontAnsweringWindow* w) {
        return g_store->GetPref("scale") + " " + std::to_string(Desk(w)->Scale()) + " " +
               std::to_string(Pad(w)->GetSize().GetHeight());
    };
    const Case cases[] = {
        {"zoom", [](FontAnsweringWindow* w) { w->MenuCommand(kCmdZoom200); }, scale,
         "Undo Change Zoom"},
        {"zoom in", [](FontAnsweringWindow* w) { w->MenuCommand(kCmdZoomIn); }, scale,
         "Undo Change Zoom"},
        {"full screen", [](FontAnsweringWindow* w) { w->MenuCommand(kCmdFullScreen); },
         [](FontAnsweringWindow* w) {
             // Width and menu bar are included so that the window itself must return to its old
             // shape, not just the flag.
             return std::to_string(w->IsFullScreen()) +
                    std::to_string(g_store->GetBoolPref("is_full_screen")) + " " +
                    std::to_string(w->GetSize().GetWidth()) + " " +
                    std::to_string(w->GetMenuBar()->IsShown());
         },
         "Undo Full Screen"},
        {"pad font",
         [](FontAnsweringWindow* w) {
             w->answers = {Face("DejaVu Serif", 30)};
             w->MenuCommand(kCmdPadFont);
         },
         [](FontAnsweringWindow* w) {
             // A pad font change touches both face and lines, so the preferences, the pad and the
             // paper are read for each.
             return g_store->GetPref("font") + " " + Pad(w)->font_face().utf8_string() + " " +
                    g_store->GetPref("lines") + " " + std::to_string(Pad(w)->line_count()) + " " +
                    std::to_string(w->GetPaper()->lines);
         },
         "Undo Change Pad Font"},
        {"notes font",
         [](FontAnsweringWindow* w) {
             w->answers = {Face("DejaVu Serif", 10)};
             w->MenuCommand(kCmdNoteFont);
         },
         [](FontAnsweringWindow* w) {
             // The cast is unchecked and needs a note at the front of desk 0; the loop below adds
             // one before it first reads the state.
             auto* note = static_cast<NoteWindow*>(Desk(w)->DeskList(0).front().get());
             return g_store->GetPref("notes_font") + " " + note->FontFace().utf8_string();
         },
         "Undo Change Notes Font"},
        {"desk", [](FontAnsweringWindow* w) { w->MenuCommand(kCmdDesk1 + 2); },
         [](FontAnsweringWindow* w) { return std::to_string(Desk(w)->CurrentDesk()); },
         "Undo Change Desk"},
    };
    for (const Case& c : cases) {
        FontAnsweringWindow* window = NewFontWindow();
        // Both fonts start on a face other than the DejaVu Serif chosen by the cases, so that each
        // font case is a real change.
        g_store->SetPref("font", "DejaVu Sans");
        g_store->SetPref("notes_font", "DejaVu Sans");
        Desk(window)->AddNoteAt(-1.2, 0, "yellow");
        // Records left by the setup are dropped, so the top record below belongs to the change and
        // the stack can be expected empty after the undo.
        window->GetUndoStack()->clear();
        Yield();
        const std::string before = c.state(window);
        c.change(window);
        Yield();
        // Without this check a command that did nothing would pass the undo comparison below.
        EXPECT_NE(c.state(window), before) << c.name;
        ASSERT_NE(window->GetUndoStack()->top(), nullptr) << c.name;
        EXPECT_EQ(window->GetUndoStack()->top()->undo_text(), c.undo_text);
        window->MenuCommand(kCmdUndo);
        Yield();
        EXPECT_EQ(c.state(window), before) << c.name;
        // Undoing records nothing of its own.
        EXPECT_TRUE(window->GetUndoStack()->empty()) << c.name;
        window->Destroy();
        Yield();
    }
}

// With the program's own picker chosen, the font commands open the window's
// covering picker (made once, then reused) on the face in use; Done puts the
// selected face on, and Undo brings the old one back.
TEST_F(ViewCommandsTest, TheCoveringPickerChangesThePadFontAndUndoTakesItBack) {
    MainWindow* window = NewWindow();
    g_store->SetBoolPref("use_netbook_font_overlay", true);
    g_store->SetPref("font", "DejaVu Sans");
    window->GetUndoStack()->clear();
    // The second round opens on the face chosen in the first: DejaVu Sans goes to Serif, then
    // Serif to Sans Mono. Each round's poller ends with the round, so two never run at once.
    for (const char* face : {"DejaVu Serif", "DejaVu Sans Mono"}) {
        const std::string before = g_store->GetPref("font");
        std::string selected_at_open;
        // The answer runs while MenuCommand is still blocked in the picker, so what it sees at
        // opening is copied out and compared afterwards.
        ModalPoller<FontPicker> poller([&](FontPicker* picker) {
            EXPECT_EQ(picker->GetScreenRect(), CoverDialog::ClientAreaOnScreen(window));
            selected_at_open = picker->Panel()->List()->SelectedFace();
            EXPECT_FALSE(picker->Panel()->NotesMode());
            picker->Panel()->List()->SelectFace(face);
            picker->Panel()->ButtonPressed(FontPickerPanel::kDoneButton);
        });
        window->MenuCommand(kCmdPadFont);
        ASSERT_EQ(poller.answered, 1);
        EXPECT_EQ(selected_at_open, before);
        EXPECT_EQ(g_store->GetPref("font"), face);
        EXPECT_EQ(Pad(window)->font_face(), face);
        const auto* record = dynamic_cast<const change_font*>(window->GetUndoStack()->top());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->OldFace(), before);
        EXPECT_EQ(record->NewFace(), face);
    }
    int pickers = 0;
    // The picker stays a child of the window after closing, so a second one made in the second
    // round would be counted here.
    for (wxWindow* child : window->GetChildren()) {
        pickers += dynamic_cast<FontPicker*>(child) != nullptr;
    }
    EXPECT_EQ(pickers, 1) << "the window keeps one picker";

    // One undo takes back only the last round, from Sans Mono to the Serif chosen before it, and
    // not to the first face.
    window->MenuCommand(kCmdUndo);
    EXPECT_EQ(g_store->GetPref("font"), "DejaVu Serif");
    EXPECT_EQ(Pad(window)->font_face(), "DejaVu Serif");

    // Closing the picker changes nothing and records nothing.
    window->GetUndoStack()->clear();
    ModalPoller<FontPicker> closer(
        [](FontPicker* picker) { picker->Panel()->ButtonPressed(FontPickerPanel::kCloseButton); });
    window->MenuCommand(kCmdPadFont);
    EXPECT_EQ(g_store->GetPref("font"), "DejaVu Serif");
    EXPECT_TRUE(window->GetUndoStack()->empty());
}

// With "use_dialog_font" the floating picker is shown for the notes and
// destroyed afterwards.
TEST_F(ViewCommandsTest, TheFloatingPickerChangesTheNotesFontAndIsDestroyed) {
    MainWindow* window = NewWindow();
    g_store->SetBoolPref("use_netbook_font_overlay", true);
    // Both preferences are on: the first picks the program's own picker, and this one makes it the
    // floating kind instead of the covering one.
    g_store->SetBoolPref("use_dialog_font", true);
    g_store->SetPref("notes_font", "DejaVu Sans");
    window->GetUndoStack()->clear();
    ModalPoller<FloatFontPicker> poller([](FloatFontPicker* picker) {
        EXPECT_EQ(picker->GetTitle(), "Choose Notes Font");
        EXPECT_EQ(picker->GetClientSize(), wxSize(550, 400));
        EXPECT_TRUE(picker->Panel()->NotesMode());
        EXPECT_EQ(picker->Panel()->List()->SelectedFace(), "DejaVu Sans");
        picker->Panel()->List()->SelectFace("DejaVu Serif");
        picker->Panel()->ButtonPressed(FontPickerPanel::kDoneButton);
    });
    window->MenuCommand(kCmdNoteFont);
    ASSERT_EQ(poller.answered, 1);
    // Lets a deferred deletion run, so that the search of the top-level windows does not meet a
    // picker on its way out.
    Yield();
    EXPECT_EQ(g_store->GetPref("notes_font"), "DejaVu Serif");
    for (wxWindow* top : wxTopLevelWindows) {
        EXPECT_EQ(dynamic_cast<FloatFontPicker*>(top), nullptr) << "the floating picker is gone";
    }
    const auto* record = dynamic_cast<const change_notes_font*>(window->GetUndoStack()->top());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->OldFace(), "DejaVu Sans");
    window->MenuCommand(kCmdUndo);
    EXPECT_EQ(g_store->GetPref("notes_font"), "DejaVu Sans");
}

// Asking for the standard dialog opens the toolkit's, whatever the
// preferences say.
TEST_F(ViewCommandsTest, TheStandardDialogIsUsedWhenAskedFor) {
    MainWindow* window = NewWindow();
    // Set against the argument below, so the test shows that the request for the standard dialog
    // wins over the preference.
    g_store->SetBoolPref("use_netbook_font_overlay", true);
    FontDialogWatch watch;
    ChangeFont(*window, false, false, true);
    // The watch notes only dialogs of the toolkit's wxFontDialog type, so one entry proves that
    // dialog was opened and not a picker.
    EXPECT_EQ(watch.initial_fonts.size(), 1u);
}

// Pictures of the desk with notes at 50 % and 200 %, and of full screen with
// and without the menu bar.
TEST_F(ViewCommandsTest, Screenshots) {
    MainWindow* window = NewWindow("Zoomed text on the pad.");
    static const char* const kColours[] = {"yellow", "blue", "green", "pink"};
    // The notes alternate between the two sides, with heights of -0.6, -0.2, 0.2 and 0.6, and take
    // one colour each.
    for (int i = 0; i < 4; ++i) {
        Desk(window)
            ->AddNoteAt(i % 2 ? 1.25 : -1.25, -0.6 + 0.4 * i, kColours[i])
            ->set_text(wxString::Format("Note %d", i + 1));
    }
    for (auto [command, name] :
         {std::pair{kCmdZoom50, "zoom_50.png"}, std::pair{kCmdZoom200, "zoom_200.png"}}) {
        window->MenuCommand(command);
        Yield();
        const wxImage picture = CaptureWindow(window);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_TRUE(SaveScreenshot(picture, name));
    }
    // Brings the zoom back from 200 % so that the full screen pictures show the desk at its normal
    // size.
    window->MenuCommand(kCmdStandardZoom);
    for (auto [keep_menu_bar, name] :
         {std::pair{false, "full_screen_no_menu.png"}, std::pair{true, "full_screen_menu.png"}}) {
        // The preference is read on entering full screen, so it must be set before the command.
        g_store->SetBoolPref("full_screen_menu", keep_menu_bar);
        window->MenuCommand(kCmdFullScreen);
        Yield();
        const wxImage picture = CaptureWindow(window);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_TRUE(SaveScreenshot(picture, name));
        // Leaves full screen again; otherwise the next turn's command would leave it instead of
        // entering with the other menu bar setting.
        window->MenuCommand(kCmdFullScreen);
        Yield();
    }
}

}  // namespace
