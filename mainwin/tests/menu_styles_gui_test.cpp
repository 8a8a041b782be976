// The menu column: its buttons in their order, the fade menu coming and
// going, notes and photos dragged out of it onto the desk, and the three
// styles chosen in the View menu and kept for the next start.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include <cmath>
#include <string>
#include <vector>

#include "desk/desk_coordinates.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/menu_back_win.h"
#include "mainwin/menu_win.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "store/app_store.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/gui_test_support.h"
#include "widgets/cover_dialog.h"
#include "widgets/drag_image_button.h"
#include "widgets/image_button.h"
#include "widgets/timer.h"

using penwick::test::CaptureWindow;
using penwick::test::DialogAnswers;
using penwick::test::SaveScreenshot;
using penwick::test::SendMouse;
using penwick::test::Yield;

namespace {

// Helpers that reach the desk and menus of a window made by the base class. They keep no state and
// take the window or menu as an argument, so a test may use them on several windows in turn.
class MenuStylesTest : public penwick::test::MainWindowTestBase {
  protected:
    static MainBack* Desk(MainWindow* window) { return window->GetProjectsView()->Desk(); }

    // The ids keep the order of the buttons, so comparing the result with a list checks the order
    // as well as the set.
    static std::vector<int> ButtonIds(const MenuWin* menu) {
        std::vector<int> ids;
        for (const ImageButton* button : menu->Buttons()) {
            ids.push_back(button->ButtonId());
        }
        return ids;
    }

    // Lets the fade menu's timers run until it stops changing, or 3 s.
    static void RunFade(MenuWin* menu) {
        // Each pass waits 10 ms and then lets due timers run; 300 passes make the limit. Running
        // out of time is not reported here, so callers check the shown state or the opacity
        // themselves.
        for (int i = 0; i < 300 && menu->FadeTimer().IsRunning(); ++i) {
            wxMilliSleep(10);
            Yield(1);
        }
    }

    // The fade menu brought up by the pointer near the desk's left edge,
    // to its full opacity.
    static MenuWin* FadeInByPointer(MainWindow* window) {
        // The motion event is sent straight to the desk at x = 10, without moving the real
        // pointer. If it starts no fade, RunFade returns at once and the menu comes back as it
        // was.
        SendMouse(Desk(window), wxEVT_MOTION, 10, 200);
        MenuWin* fade = window->FadeMenu();
        RunFade(fade);
        return fade;
    }

    // Gives null when no button has the id, and also when the button with that id is not one that
    // starts a drag.
    static DragImageButton* DragButton(MenuWin* menu, int id) {
        for (ImageButton* button : menu->Buttons()) {
            if (button->ButtonId() == id) {
                return dynamic_cast<DragImageButton*>(button);
            }
        }
        return nullptr;
    }
};

TEST_F(MenuStylesTest, TheColumnHoldsItsButtonsInOrderAsThePreferencesSay) {
    using M = MenuWin;
    // With all_notes the six colour buttons, ids 6 to 11, take the place of the single kNote, and
    // each font option adds one button at the end. The first case therefore has 12 buttons and the
    // fourth has 5.
    const struct {
        bool all_notes;
        bool pad_font;
        bool note_font;
        std::vector<int> ids;
    } cases[] = {
        {true,
         true,
         true,
         {M::kShowDesks, 6, 7, 8, 9, 10, 11, M::kPicture, M::kFullScreen, M::kFlipView, M::kPadFont,
          M::kNoteFont}},
        {false,
         true,
         true,
         {M::kShowDesks, M::kNote, M::kPicture, M::kFullScreen, M::kFlipView, M::kPadFont,
          M::kNoteFont}},
        {true,
         false,
         false,
         {M::kShowDesks, 6, 7, 8, 9, 10, 11, M::kPicture, M::kFullScreen, M::kFlipView}},
        {false, false, false, {M::kShowDesks, M::kNote, M::kPicture, M::kFullScreen, M::kFlipView}},
        {false,
         false,
         true,
         {M::kShowDesks, M::kNote, M::kPicture, M::kFullScreen, M::kFlipView, M::kNoteFont}},
    };
    g_store->SetBoolPref("show_float_menu", true);
    MainWindow* window = NewWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.all_notes << c.pad_font << c.note_font);
        g_store->SetBoolPref("show_all_note_menus", c.all_notes);
        g_store->SetBoolPref("show_pad_font_option", c.pad_font);
        g_store->SetBoolPref("show_note_font_option", c.note_font);
        for (MenuWin* menu : {window->FloatMenu(), window->FadeMenu()}) {
            // Changing the preferences does not alter the expected column by itself; the test
            // rebuilds each menu before reading its buttons. The float and fade menus must come
            // out with the same column.
            menu->Rebuild();
            EXPECT_EQ(ButtonIds(menu), c.ids);
            for (std::size_t i = 0; i < menu->Buttons().size(); ++i) {
                const ImageButton* button = menu->Buttons()[i];
                // Buttons stand 25 pixels apart below a margin of 2, so the first is at y = 2 and
                // the fourth at 2 + 75 = 77.
                EXPECT_EQ(button->GetPosition(), wxPoint(2, 2 + 25 * static_cast<int>(i)));
                EXPECT_EQ(button->GetParent(), menu->Panel());
                // The note, photo and picture buttons start a drag on the press.
                const int id = button->ButtonId();
                // The note ids form one unbroken range from yellow to orange, both ends included.
                const bool drags = id == M::kNote || id == M::kPicture ||
                                   (id >= M::kYellowNote && id <= M::kOrangeNote);
                // The cast serves as a type test: it is null for a plain button, and that must
                // agree with the ids expected to drag.
                EXPECT_EQ(dynamic_cast<const DragImageButton*>(button) != nullptr, drags) << id;
                EXPECT_FALSE(button->GetToolTipText().empty()) << id;
            }
        }
        // The float menu fits the column: 25 pixels a button and 2 above
        // and below.
        const int height = 2 + 25 * static_cast<int>(c.ids.size()) + 2;
        // Twelve buttons give a height of 2 + 300 + 2 = 304, and five give 129. The width of 47 is
        // also that of the fade menu and of the docked column.
        EXPECT_EQ(window->FloatMenu()->GetClientSize(), wxSize(47, height));
    }
    // A few tips as the writer reads them.
    g_store->SetBoolPref("show_all_note_menus", true);
    // Index 0 is Show Desks, 1 to 6 are the notes, 7 is the picture and 9 is Flip View. Font
    // buttons come after these, so the font options left by the last case do not shift the
    // indexes.
    MenuWin* menu = window->FloatMenu();
    menu->Rebuild();
    EXPECT_EQ(menu->Buttons()[0]->GetToolTipText(), "Show Desks");
    EXPECT_EQ(menu->Buttons()[1]->GetToolTipText(),
              "Click and hold to drag Yellow Note onto desk...");
    EXPECT_EQ(menu->Buttons()[6]->GetToolTipText(),
              "Click and hold to drag Orange Note onto desk...");
    EXPECT_EQ(menu->Buttons()[7]->GetToolTipText(),
              "Click and hold to drag a Picture onto desk...");
    EXPECT_EQ(menu->Buttons()[9]->GetToolTipText(), "Flip Full Pad View");
    g_store->SetBoolPref("show_all_note_menus", false);
    menu->Rebuild();
    EXPECT_EQ(menu->Buttons()[1]->GetToolTipText(), "Click and hold to drag Note onto desk...");
}

TEST_F(MenuStylesTest, TheFadeMenuNeverFadesInWhileTheFloatMenuIsShown) {
    MainWindow* window = NewWindow();
    window->MenuCommand(kCmdFloatMenu);
    Yield();
    ASSERT_TRUE(window->FloatMenu()->IsShown());
    // The same motion brings up the fade menu in the other tests, so the float menu is what holds
    // it back here.
    SendMouse(Desk(window), wxEVT_MOTION, 10, 200);
    EXPECT_FALSE(window->FadeMenu()->IsShown());
    // Checked besides the shown state, because a running timer would mean that a fade had been
    // started after all.
    EXPECT_FALSE(window->FadeMenu()->FadeTimer().IsRunning());

    // Once the float menu is closed with its close box, the fade menu
    // takes over.
    window->FloatMenu()->Close();
    Yield();
    EXPECT_FALSE(window->FloatMenu()->IsShown());
    // Closing hides the menu and clears its preference but does not destroy it, as the check above
    // still asks the same object.
    EXPECT_FALSE(g_store->GetBoolPref("show_float_menu"));
    SendMouse(Desk(window), wxEVT_MOTION, 10, 200);
    // No RunFade is needed first: the menu counts as shown from the start of its fade, before it
    // reaches full opacity.
    EXPECT_TRUE(window->FadeMenu()->IsShown());
}

TEST_F(MenuStylesTest, TheFadeMenuFadesInNearTheEdgeAndOutWhenLeftAlone) {
    MainWindow* window = NewWindow();
    window->MenuCommand(kCmdFadeMenu);
    MenuWin* fade = FadeInByPointer(window);
    ASSERT_TRUE(fade->IsShown());
    EXPECT_EQ(fade->Alpha(), MenuWin::kFullAlpha);
    EXPECT_TRUE(fade->HideTimer().IsRunning()) << "counting idle time";
    // It lies over the window's left edge, the client area's height.
    const wxRect client = CoverDialog::ClientAreaOnScreen(window);
    // The menu is placed in screen coordinates, so the window's client area is converted to them
    // before comparing.
    EXPECT_EQ(fade->GetScreenRect(), wxRect(client.GetPosition(), wxSize(47, client.GetHeight())));
    SaveScreenshot(CaptureWindow(window), "menu_style_fade.png");

    // Moving over a button keeps it up; nine idle ticks in a row fade it.
    for (int tick = 0; tick < 8; ++tick) {
        fade->TimerFired(MenuWin::kHideTimer);
    }
    // The hover starts the idle count again. Without that, the first tick of the next loop would
    // be the ninth and the menu would begin to fade; with it, sixteen ticks in all still leave it
    // up.
    fade->ButtonHover();
    for (int tick = 0; tick < 8; ++tick) {
        fade->TimerFired(MenuWin::kHideTimer);
    }
    EXPECT_TRUE(fade->FadingIn());
    // The ninth tick since the hover starts the fade out, and the idle timer stops with it.
    fade->TimerFired(MenuWin::kHideTimer);
    EXPECT_FALSE(fade->FadingIn());
    EXPECT_FALSE(fade->HideTimer().IsRunning());
    RunFade(fade);
    EXPECT_FALSE(fade->IsShown());
    EXPECT_EQ(fade->Alpha(), 0);

    // The pointer leaving the edge fades it out at once.
    FadeInByPointer(window);
    ASSERT_TRUE(fade->IsShown());
    SendMouse(Desk(window), wxEVT_MOTION, 300, 200);
    // The direction turns within the motion event itself; RunFade below only waits for the opacity
    // to run down.
    EXPECT_FALSE(fade->FadingIn());
    RunFade(fade);
    EXPECT_FALSE(fade->IsShown());

    // A menu of the menu bar dropping down puts it away.
    FadeInByPointer(window);
    ASSERT_TRUE(fade->IsShown());
    // The event is made by hand and handed to the window, so no real menu opens and blocks the
    // test.
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, window->GetMenuBar()->GetMenu(0));
    window->GetEventHandler()->ProcessEvent(open);
    // Checked without RunFade: here the menu has to vanish at once and not fade.
    EXPECT_FALSE(fade->IsShown());
}

TEST_F(MenuStylesTest, TheFadeMenuGoesBeforeACoveringDialog) {
    MainWindow* window = NewWindow();
    window->MenuCommand(kCmdFadeMenu);
    MenuWin* fade = FadeInByPointer(window);
    ASSERT_TRUE(fade->IsShown());
    bool shown_under_box = true;
    // Queued before AskWriter, which waits for its dialog. The shown state is read before the
    // dialog is closed, and the flag starts as true, so the test passes only if the menu was seen
    // hidden under it.
    wxTheApp->CallAfter([&] {
        shown_under_box = fade->IsShown();
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* cover = dynamic_cast<CoverDialog*>(top); cover && cover->IsModal()) {
                // Only the modal cover dialog is closed; without this AskWriter would not return.
                cover->CloseCovering();
            }
        }
    });
    window->AskWriter("Covered?", {"OK"}, 1);
    EXPECT_FALSE(shown_under_box);
}

TEST_F(MenuStylesTest, ANoteDraggedFromTheFadeMenuFadesItOut) {
    MainWindow* window = NewWindow();
    window->MenuCommand(kCmdFadeMenu);
    MenuWin* fade = FadeInByPointer(window);
    ASSERT_EQ(fade->Alpha(), MenuWin::kFullAlpha);
    MainBack* desk = Desk(window);

    // The press on the button puts a note in the desk's hands and gives the desk the mouse
    // capture. That is why the motion and the release below are sent to the desk and not to the
    // button.
    SendMouse(DragButton(fade, MenuWin::kYellowNote + 2), wxEVT_LEFT_DOWN, 5, 5);
    ASSERT_NE(desk->DraggedItem(), nullptr);
    EXPECT_TRUE(desk->HasCapture());
    EXPECT_FALSE(fade->FadingIn());
    EXPECT_TRUE(fade->FadeTimer().IsRunning());
    // The menu fades away while the note is carried.
    RunFade(fade);
    EXPECT_FALSE(fade->IsShown());
    // The carried note must outlast the menu it came from, so hiding the menu may not end the
    // drag.
    EXPECT_NE(desk->DraggedItem(), nullptr);
    SendMouse(desk, wxEVT_MOTION, 150, 300);
    SendMouse(desk, wxEVT_LEFT_UP, 150, 300);
    EXPECT_EQ(desk->DraggedItem(), nullptr);
    ASSERT_EQ(desk->DeskList(0).size(), 1u);
}

TEST_F(MenuStylesTest, EachDragButtonLeavesItsNoteOrAPhotoWhereItIsReleased) {
    // The order of the cases matters: the single note button repeats the last colour used, so its
    // case expects orange only because the orange button comes just before it.
    const struct {
        bool all_notes;
        int id;
        const char* kind;
        const char* colour;  // of a note
    } cases[] = {
        {true, MenuWin::kYellowNote, "Sticky", "yellow"},
        {true, MenuWin::kYellowNote + 1, "Sticky", "blue"},
        {true, MenuWin::kYellowNote + 2, "Sticky", "green"},
        {true, MenuWin::kYellowNote + 3, "Sticky", "purple"},
        {true, MenuWin::kYellowNote + 4, "Sticky", "pink"},
        {true, MenuWin::kOrangeNote, "Sticky", "orange"},
        // The one note button takes the colour of the note before.
        {false, MenuWin::kNote, "Sticky", "orange"},
        {true, MenuWin::kPicture, "Photo", ""},
    };
    MainWindow* window = NewWindow();
    MainBack* desk = Desk(window);
    MenuWin* menu = window->FloatMenu();  // docked on the left at first
    // No style command has been given, so this is the menu's state in a window with default
    // preferences.
    ASSERT_TRUE(menu->IsDocked());
    // Dropped in the desk's left margin: over the pad an item is pushed
    // out beside it.
    int x = 5;
    int y = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        g_store->SetBoolPref("show_all_note_menus", c.all_notes);
        menu->Rebuild();
        DialogAnswers answers;  // the photo's picture is not chosen
        const std::size_t before = desk->DeskList(0).size();
        // Looked up after Rebuild, so that the button belongs to the column just made for this
        // case.
        DragImageButton* button = DragButton(menu, c.id);
        ASSERT_NE(button, nullptr);
        SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
        ASSERT_TRUE(desk->HasCapture());
        SendMouse(desk, wxEVT_MOTION, x, y);
        SendMouse(desk, wxEVT_LEFT_UP, x, y);

        ASSERT_EQ(desk->DeskList(0).size(), before + 1);
        // New items go to the end of the list, so the last one is the item just dropped.
        WeeWin* item = desk->DeskList(0).back().get();
        EXPECT_EQ(std::string(item->kind_name()), c.kind);
        // The expected place is worked out from the release point with the desk's current
        // geometry, so the check does not depend on the desk's size.
        const DeskPosition dropped = PixelsToDesk(x, y, desk->Geometry());
        EXPECT_DOUBLE_EQ(item->U(), dropped.u);
        EXPECT_DOUBLE_EQ(item->V(), dropped.v);
        if (auto* note = dynamic_cast<NoteWindow*>(item)) {
            EXPECT_EQ(note->Colour(), c.colour);
        } else {
            // The photo asks for its picture once dropped.
            wxMilliSleep(30);
            // The chooser is asked for from the event loop and not during the release, so the
            // pause and this call have to come before the messages are read.
            Yield();
            EXPECT_EQ(answers.Messages(), std::vector<std::string>{"Choose a picture to open"});
        }
        // Each case is released at a new point, from (5, 20) for the first to (40, 440) for the
        // eighth, so a position left over from the item before would not match.
        x += 5;
        y += 60;
    }
}

TEST_F(MenuStylesTest, EachStyleIsStoredAndComesBackAtTheNextStart) {
    const struct {
        // Two preferences hold the three styles: float sets the first, left sets the second, and
        // fade is the case where both are false.
        int command;
        bool float_menu;
        bool left_menu;
        const char* screenshot;
    } cases[] = {
        {kCmdFloatMenu, true, false, "menu_style_float.png"},
        {kCmdFadeMenu, false, false, nullptr},
        {kCmdLeftMenu, false, true, "menu_style_left.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        MainWindow* window = NewWindow();
        // Each style from another one.
        window->MenuCommand(c.command == kCmdFloatMenu ? kCmdLeftMenu : kCmdFloatMenu);
        // Float is reached from left, and the other two from float, so at least one of the two
        // preferences has to change in each case.
        window->MenuCommand(c.command);
        Yield();
        EXPECT_EQ(g_store->GetBoolPref("show_float_menu"), c.float_menu);
        EXPECT_EQ(g_store->GetBoolPref("show_left_menu"), c.left_menu);
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(c.command));
        // The fade style has no picture here because its menu is not up; the fade test takes that
        // one after bringing the menu in.
        if (c.screenshot) {
            SaveScreenshot(CaptureWindow(window), c.screenshot);
        }

        // The order matters: preferences go to disk first, then the window closes while the store
        // still exists, since closing uses it. Only then is the store replaced.
        ASSERT_TRUE(g_store->SavePreferences());
        window->Close(true);
        Yield();
        delete g_store;
        g_store = new AppStore;
        // Loaded before the window is made, because the window takes its menu style from the
        // preferences as it starts. The new store has only what was read from disk, so the checks
        // below cover a real restart.
        g_store->LoadPreferences();
        window = NewWindow();

        MenuWin* float_menu = window->FloatMenu();
        EXPECT_EQ(float_menu->IsShown(), c.float_menu);
        // Expected in the fade style too: a new start leaves that menu hidden until the pointer
        // comes near the edge.
        EXPECT_FALSE(window->FadeMenu()->IsShown());
        // Docked and shown are separate states. In the left style the menu's own frame stays
        // hidden while its column sits in the main window.
        EXPECT_EQ(float_menu->IsDocked(), c.left_menu);
        // The docked column takes a strip of the projects view, left of
        // the desk's scrolling area.
        ProjectsView* view = window->GetProjectsView();
        EXPECT_EQ(view->Area()->GetPosition().x, c.left_menu ? 47 : 0);
        if (c.left_menu) {
            // Docking moves the panel with the buttons into the projects view, so its position is
            // relative to the view: the top left corner, 47 wide and as high as the view.
            EXPECT_EQ(float_menu->Panel()->GetParent(), view);
            EXPECT_EQ(float_menu->Panel()->GetRect(),
                      wxRect(0, 0, 47, view->GetClientSize().GetHeight()));
        }
        // The second window is closed as well, so the next case starts with none left open.
        window->Close(true);
        Yield();
    }
}

}  // namespace
