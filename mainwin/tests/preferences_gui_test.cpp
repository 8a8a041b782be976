// The Preferences command: the window it opens over the main window, the
// left menu put away meanwhile, and what the window's controls change in
// the main window at once (the menu columns, the pad's scroll bar, the
// fonts).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desk/main_back.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/menu_styles.h"
#include "mainwin/menu_win.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/modal_watchdog.h"
#include "text/page_view.h"
#include "text/undo_stack.h"
#include "tools/prefs_win.h"
#include "widgets/image_button.h"

using penwick::test::ModalWatchdog;
using penwick::test::Yield;

namespace {

// A main window whose font dialog answers with one face.
class FontAnsweringWindow : public MainWindow {
  public:
    FontAnsweringWindow() : MainWindow("New Project", 0, 0, 800, 700) {}
    wxFont ChooseFont(const wxFont&) override {
        ++asked;
        return wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "DejaVu Serif");
    }
    int asked = 0;
};

// Uses a control of the window as a click would: a radio is chosen, a
// check box flips, a button is pressed.
void Press(PrefsWin* prefs, int id) {
    wxWindow* control = prefs->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
        event.SetEventType(wxEVT_RADIOBUTTON);
        event.SetInt(1);
    } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(!box->GetValue());
        event.SetEventType(wxEVT_CHECKBOX);
        event.SetInt(box->GetValue());
    }
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

std::vector<int> ButtonIds(const MenuWin* menu) {
    std::vector<int> ids;
    for (const ImageButton* button : menu->Buttons()) {
        ids.push_back(button->ButtonId());
    }
    return ids;
}

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class PreferencesTest : public penwick::test::MainWindowTestBase {
  protected:
    // Runs the Preferences command; once its window is up, `action` gets
    // it, and then the window is closed.
    static void WhilePreferencesShown(MainWindow* window, std::function<void(PrefsWin*)> action) {
        ModalWatchdog watchdog;
        wxTimer looker;
        bool seen = false;
        looker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* prefs = dynamic_cast<PrefsWin*>(top);
                if (!prefs || !prefs->IsModal()) {
                    continue;
                }
                looker.Stop();
                seen = true;
                action(prefs);
                prefs->Close();
                return;
            }
        });
        looker.Start(20);
        RunCommand(*window, kCmdPreferences);
        EXPECT_TRUE(seen) << "no preferences window came up";
        Yield();
    }
};

TEST_F(PreferencesTest, TheCommandShowsTheWindowAndTheLeftMenuGoesAwayMeanwhile) {
    struct Case {
        void (*style)(MainWindow&);
        bool docked;  // before and after
    };
    for (Case c : {Case{UseLeftMenu, true}, Case{UseFadeMenu, false}}) {
        MainWindow* window = NewWindow();
        EXPECT_TRUE(IsCommandAvailable(kCmdPreferences));
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdPreferences));
        c.style(*window);
        Yield();
        ASSERT_EQ(window->FloatMenu()->IsDocked(), c.docked);
        const int pad_x = window->GetProjectsView()->Area()->GetPosition().x;
        WhilePreferencesShown(window, [&](PrefsWin* prefs) {
            EXPECT_EQ(prefs->GetParent(), window);
            EXPECT_FALSE(window->FloatMenu()->IsDocked());
            EXPECT_FALSE(window->LeftMenuShown());
            // The view takes back the left menu's strip.
            EXPECT_EQ(window->GetProjectsView()->Area()->GetPosition().x, 0);
        });
        EXPECT_EQ(window->FloatMenu()->IsDocked(), c.docked);
        EXPECT_EQ(window->GetProjectsView()->Area()->GetPosition().x, pad_x);
        // Putting the left menu away is no change of style.
        EXPECT_EQ(g_store->GetBoolPref("show_left_menu"), c.docked);
        window->Destroy();
        Yield();
    }
}

TEST_F(PreferencesTest, TheNoteAndFontOptionsRebuildBothMenusAtOnce) {
    MainWindow* window = NewWindow();
    UseLeftMenu(*window);
    Yield();
    struct Step {
        int control;
        bool note_per_colour, pad_font, note_font;
    };
    const Step steps[] = {
        {PrefsWin::kSingleNote, false, true, true},
        {PrefsWin::kPadFontOption, false, false, true},
        {PrefsWin::kNoteFontOption, false, false, false},
        {PrefsWin::kSeparateNotes, true, false, false},
        {PrefsWin::kPadFontOption, true, true, false},
    };
    WhilePreferencesShown(window, [&](PrefsWin* prefs) {
        for (const Step& s : steps) {
            Press(prefs, s.control);
            for (const MenuWin* menu : {window->FloatMenu(), window->FadeMenu()}) {
                const std::vector<int> ids = ButtonIds(menu);
                EXPECT_EQ(Holds(ids, MenuWin::kNote), !s.note_per_colour) << s.control;
                EXPECT_EQ(Holds(ids, MenuWin::kYellowNote), s.note_per_colour) << s.control;
                EXPECT_EQ(Holds(ids, MenuWin::kOrangeNote), s.note_per_colour) << s.control;
                EXPECT_EQ(Holds(ids, MenuWin::kPadFont), s.pad_font) << s.control;
                EXPECT_EQ(Holds(ids, MenuWin::kNoteFont), s.note_font) << s.control;
            }
        }
    });
    // The left menu comes back with the rebuilt column.
    EXPECT_TRUE(window->FloatMenu()->IsDocked());
    EXPECT_EQ(ButtonIds(window->FloatMenu()),
              (std::vector<int>{MenuWin::kShowDesks, 6, 7, 8, 9, 10, 11, MenuWin::kPicture,
                                MenuWin::kFullScreen, MenuWin::kFlipView, MenuWin::kPadFont}));
}

TEST_F(PreferencesTest, TheScrollBarBoxHidesThePadsBarAtOnce) {
    MainWindow* window = NewWindow();
    page_view* pad = window->GetProjectsView()->PlainPad();
    ASSERT_FALSE(g_store->GetBoolPref("hide_scroll"));
    ASSERT_TRUE(pad->scroll_bar_shown());
    const int with_bar = pad->GetSize().GetWidth();
    WhilePreferencesShown(window, [&](PrefsWin* prefs) {
        // The pad's text fits: the bar goes, and with it the room the
        // page gave it beside the paper.
        Press(prefs, PrefsWin::kHideScroll);
        EXPECT_EQ(g_store->GetPref("hide_scroll"), "1");
        EXPECT_FALSE(pad->scroll_bar_shown());
        EXPECT_LT(pad->GetSize().GetWidth(), with_bar);
        Press(prefs, PrefsWin::kHideScroll);
        EXPECT_EQ(g_store->GetPref("hide_scroll"), "0");
        EXPECT_TRUE(pad->scroll_bar_shown());
        EXPECT_EQ(pad->GetSize().GetWidth(), with_bar);
    });
    // No switch to the full page.
    EXPECT_TRUE(window->GetProjectsView()->Desk()->DeskLayout());
}

TEST_F(PreferencesTest, TheFontButtonsRunTheFontCommand) {
    auto* window = new FontAnsweringWindow;
    window->Show();
    Yield();
    g_store->SetPref("override_font", "DejaVu Sans");
    WhilePreferencesShown(window, [&](PrefsWin* prefs) {
        Press(prefs, PrefsWin::kPadForcedFont);
        EXPECT_EQ(g_store->GetPref("font"), "DejaVu Serif");
        EXPECT_EQ(g_store->GetPref("override_font"), "DejaVu Serif");
        EXPECT_EQ(wxStaticCast(prefs->FindWindow(PrefsWin::kPadForced), wxRadioButton)->GetLabel(),
                  "Force always at start-up : DejaVu Serif");
        Press(prefs, PrefsWin::kNotesLastUsedFont);
        EXPECT_EQ(g_store->GetPref("notes_font"), "DejaVu Serif");
        EXPECT_EQ(g_store->GetPref("override_notes_font"), "");
    });
    EXPECT_EQ(window->asked, 2);
    // The font command records the change as it always does.
    EXPECT_FALSE(window->GetUndoStack()->empty());
}

}  // namespace
