// The preferences window: its pages and controls, what each control stores,
// how the controls are read back from the store, the font buttons, and the
// windows put away while it is up.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tools/i_prefs_win_host.h"
#include "tools/prefs_win.h"

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::Yield;

namespace {

// A main window that records what the preferences window asks of it. Its
// font command stores a face of its own, as the font dialog would.
class FakeHost : public wxFrame, public IPrefsWinHost {
  public:
    // The fake is a real frame as well as a host, so a test passes the same pointer twice: as the
    // wx parent of the preferences window and as the object it calls back.
    FakeHost() : wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(800, 600)) {}

    // One call of the font command. The equality operator lets a whole vector of requests be
    // compared in one expectation, order included.
    struct FontRequest {
        bool notes;
        bool override_face;
        bool operator==(const FontRequest& other) const {
            return notes == other.notes && override_face == other.override_face;
        }
    };
    std::vector<FontRequest> fonts;
    // What the next font command stores. A test changes it between clicks to tell which click
    // wrote a face.
    std::string chosen_face = "DejaVu Serif";
    int rebuilds = 0;
    std::vector<bool> hide_scroll;
    bool projects_window = false;
    bool left_menu = false;
    // "projects:0", "left:1"... in the order asked.
    std::vector<std::string> shows;

    // The face goes under the last-used key in either case and under the override key only when
    // forced. With notes and override_face both true and "DejaVu Serif" chosen, notes_font and
    // override_notes_font both become "DejaVu Serif".
    void ChangeFontInStandardDialog(bool notes, bool override_face) override {
        fonts.push_back({notes, override_face});
        g_store->SetPref(notes ? "notes_font" : "font", chosen_face);
        if (override_face) {
            g_store->SetPref(notes ? "override_notes_font" : "override_font", chosen_face);
        }
    }
    void RebuildMenus() override { ++rebuilds; }
    void SetPadHideScroll(bool hide) override { hide_scroll.push_back(hide); }
    bool ProjectsWindowShown() const override { return projects_window; }
    // Updates the flag that ProjectsWindowShown answers from, besides logging the call, so a test
    // can check both the state while the window is up and the order of requests.
    void ShowProjectsWindow(bool show) override {
        projects_window = show;
        shows.push_back(std::string("projects:") + (show ? "1" : "0"));
    }
    bool LeftMenuShown() const override { return left_menu; }
    void ShowLeftMenu(bool show) override {
        left_menu = show;
        shows.push_back(std::string("left:") + (show ? "1" : "0"));
    }
};

// The page each control lies on.
int PageOf(int id) {
    // Click relies on this map to bring the right page forward. The Font page is the default, so a
    // new control on page 1 or 2 needs a case here, or the click would be aimed while its page is
    // hidden.
    switch (id) {
        case PrefsWin::kHideScroll:
        case PrefsWin::kWordCount:
        case PrefsWin::kDailyGoal:
            return 1;
        case PrefsWin::kSingleNote:
        case PrefsWin::kSeparateNotes:
        case PrefsWin::kPadFontOption:
        case PrefsWin::kNoteFontOption:
            return 2;
        default:
            return 0;
    }
}

class PrefsWinTest : public penwick::test::AppStoreTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        host = new FakeHost;
        host->Show();
        Yield();
    }

    // The window shown without its modal loop, where the controls behave
    // as in it.
    PrefsWin* ShowPrefs() {
        // On the heap because Destroy deletes the dialog itself. Tests that don't call Destroy
        // leave it to its parent, as wx windows delete their children.
        auto* prefs = new PrefsWin(host, host);
        prefs->Show();
        Yield();
        return prefs;
    }

    // FindWindow searches all descendants, so the dialog finds controls nested in notebook pages
    // and groups by id alone. That needs each id to be unique across the pages.
    static wxRadioButton* Radio(PrefsWin* prefs, int id) {
        return wxStaticCast(prefs->FindWindow(id), wxRadioButton);
    }
    static wxCheckBox* Box(PrefsWin* prefs, int id) {
        return wxStaticCast(prefs->FindWindow(id), wxCheckBox);
    }
    static bool Enabled(PrefsWin* prefs, int id) { return prefs->FindWindow(id)->IsEnabled(); }

    // Clicks the control with the pointer, on its page.
    static void Click(PrefsWin* prefs, int id) {
        // The page must be in front before the rectangle is read and the pointer moved: the
        // simulator clicks a point on the screen, not a control, and would hit whatever lies
        // there.
        prefs->Pages()->SetSelection(PageOf(id));
        Yield();
        wxWindow* control = prefs->FindWindow(id);
        const wxRect rect = control->GetScreenRect();
        wxUIActionSimulator sim;
        // Near the left, where the mark or the button's face is.
        sim.MouseMove(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2);
        // Lets the toolkit take in the motion first, so that the press goes to the control now
        // under the pointer.
        Yield(2);
        sim.MouseClick();
        Yield();
    }

    FakeHost* host = nullptr;
};

TEST_F(PrefsWinTest, IsAToolWindowWithThreePagesOfControlsInVerdana) {
    PrefsWin* prefs = ShowPrefs();
    EXPECT_EQ(prefs->GetTitle(), "Preferences");
    for (long flag : {wxCAPTION, wxSYSTEM_MENU, wxCLOSE_BOX, wxCLIP_CHILDREN, wxFRAME_TOOL_WINDOW,
                      wxFRAME_NO_TASKBAR, wxFRAME_FLOAT_ON_PARENT}) {
        EXPECT_TRUE(prefs->HasFlag(flag)) << flag;
    }
    EXPECT_EQ(prefs->GetParent(), host);
    EXPECT_EQ(prefs->GetClientSize(), wxSize(600, 300));
    wxNotebook* pages = prefs->Pages();
    EXPECT_EQ(pages->GetRect(), wxRect(0, 0, 600, 300));
    ASSERT_EQ(pages->GetPageCount(), 3u);
    EXPECT_EQ(pages->GetPageText(0), "Font");
    EXPECT_EQ(pages->GetPageText(1), "Pad");
    EXPECT_EQ(pages->GetPageText(2), "Menu");

    struct Control {
        int id;
        const char* label;  // empty for the radios that show a face
        wxRect rect;        // within its page, or its group on the Font page
    };
    // Rectangles are relative to the direct parent, which is why the pad and notes rows carry the
    // same numbers: each pair sits in a group of its own. The daily goal field isn't in the table;
    // its test checks its page.
    const Control controls[] = {
        {PrefsWin::kPadLastUsed, "", {5, 30, 480, 20}},
        {PrefsWin::kPadLastUsedFont, "Set Font...", {490, 30, 100, 20}},
        {PrefsWin::kPadForced, "", {5, 55, 480, 20}},
        {PrefsWin::kPadForcedFont, "Set Font...", {490, 55, 100, 20}},
        {PrefsWin::kNotesLastUsed, "", {5, 30, 480, 20}},
        {PrefsWin::kNotesLastUsedFont, "Set Font...", {490, 30, 100, 20}},
        {PrefsWin::kNotesForced, "", {5, 55, 480, 20}},
        {PrefsWin::kNotesForcedFont, "Set Font...", {490, 55, 100, 20}},
        {PrefsWin::kOwnPicker, "Use NetBook Font Overlays", {5, 5, 300, 20}},
        {PrefsWin::kOverlayPicker, "Use Overlay Dialog.", {5, 30, 480, 20}},
        {PrefsWin::kDialogPicker, "Use Standard Dialog.", {5, 55, 480, 20}},
        {PrefsWin::kHideScroll, "Hide Scroll Bar When Not Needed.", {5, 5, 300, 20}},
        {PrefsWin::kWordCount, "Show Word Count Under the Pad", {5, 35, 300, 20}},
        {PrefsWin::kSingleNote,
         "Use Single Note Button (creates not with last color used).",
         {5, 30, 480, 20}},
        {PrefsWin::kSeparateNotes, "Use separate Note Buttons.", {5, 55, 480, 20}},
        {PrefsWin::kPadFontOption, "Show Pad Font Button", {5, 165, 300, 20}},
        {PrefsWin::kNoteFontOption, "Show Note Font Button", {5, 190, 300, 20}},
    };
    for (const Control& c : controls) {
        wxWindow* control = prefs->FindWindow(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        // An empty label means the text depends on the stored face; other tests check those
        // radios' labels.
        if (*c.label) {
            EXPECT_EQ(control->GetLabel(), c.label) << c.id;
        }
        EXPECT_EQ(control->GetRect(), c.rect) << c.id;
        EXPECT_EQ(control->GetFont().GetFaceName(), "Verdana") << c.id;
        EXPECT_EQ(control->GetFont().GetPointSize(), 10) << c.id;
    }
    // The Font page's three groups, 90 pixels apart.
    const int groups[][2] = {
        {PrefsWin::kPadLastUsed, 0}, {PrefsWin::kNotesLastUsed, 90}, {PrefsWin::kOwnPicker, 180}};
    for (const auto& [id, y] : groups) {
        wxWindow* group = prefs->FindWindow(id)->GetParent();
        // Groups 78 high at steps of 90 leave a gap of 12 pixels, and the last one ends at 180 +
        // 78 = 258, inside the window's height of 300.
        EXPECT_EQ(group->GetRect(), wxRect(0, y, 600, 78)) << id;
        EXPECT_EQ(group->GetParent(), pages->GetPage(0)) << id;
    }
    EXPECT_EQ(prefs->FindWindow(PrefsWin::kHideScroll)->GetParent(), pages->GetPage(1));
    EXPECT_EQ(prefs->FindWindow(PrefsWin::kSingleNote)->GetParent(), pages->GetPage(2));
}

TEST_F(PrefsWinTest, EachControlStoresItsPreferenceAtOnce) {
    struct Case {
        int id;
        std::vector<std::pair<const char*, const char*>> before;
        const char* key;
        const char* stored;
        bool rebuilds;  // both menus build their buttons again
    };
    // Each row sets `before`, clicks once and compares one key. The first stores "DejaVu Serif" as
    // font, clicks the forced radio and expects that face copied to override_font; the second
    // expects the last-used radio to empty it. The picker radios need use_netbook_font_overlay on
    // beforehand, since they are greyed without it and would not take the click.
    const Case cases[] = {
        {PrefsWin::kPadForced, {{"font", "DejaVu Serif"}}, "override_font", "DejaVu Serif", false},
        {PrefsWin::kPadLastUsed, {{"override_font", "DejaVu Serif"}}, "override_font", "", false},
        {PrefsWin::kNotesForced,
         {{"notes_font", "DejaVu Sans"}},
         "override_notes_font",
         "DejaVu Sans",
         false},
        {PrefsWin::kNotesLastUsed,
         {{"override_notes_font", "DejaVu Sans"}},
         "override_notes_font",
         "",
         false},
        {PrefsWin::kOwnPicker, {}, "use_netbook_font_overlay", "1", false},
        {PrefsWin::kOwnPicker,
         {{"use_netbook_font_overlay", "1"}},
         "use_netbook_font_overlay",
         "0",
         false},
        {PrefsWin::kDialogPicker,
         {{"use_netbook_font_overlay", "1"}},
         "use_dialog_font",
         "1",
         false},
        {PrefsWin::kOverlayPicker,
         {{"use_netbook_font_overlay", "1"}, {"use_dialog_font", "1"}},
         "use_dialog_font",
         "0",
         false},
        {PrefsWin::kHideScroll, {}, "hide_scroll", "1", false},
        {PrefsWin::kHideScroll, {{"hide_scroll", "1"}}, "hide_scroll", "0", false},
        {PrefsWin::kSingleNote, {}, "show_all_note_menus", "0", true},
        {PrefsWin::kSeparateNotes,
         {{"show_all_note_menus", "0"}},
         "show_all_note_menus",
         "1",
         true},
        {PrefsWin::kPadFontOption, {}, "show_pad_font_option", "0", true},
        {PrefsWin::kPadFontOption,
         {{"show_pad_font_option", "0"}},
         "show_pad_font_option",
         "1",
         true},
        {PrefsWin::kNoteFontOption, {}, "show_note_font_option", "0", true},
        {PrefsWin::kWordCount, {}, "word_count", "0", false},
        {PrefsWin::kWordCount, {{"word_count", "0"}}, "word_count", "1", false},
    };
    for (const Case& c : cases) {
        // Stored before the window is made, so the controls open in the state that the click is
        // meant to change.
        for (const auto& [key, value] : c.before) {
            g_store->SetPref(key, value);
        }
        // The host is shared by all rows, so the count starts again here. It is reset before the
        // window opens, so a rebuild asked for merely by opening it would fail the row too.
        host->rebuilds = 0;
        PrefsWin* prefs = ShowPrefs();
        Click(prefs, c.id);
        EXPECT_EQ(g_store->GetPref(c.key), c.stored) << c.id << " " << c.key;
        // Exactly one rebuild for a menu column control, and none for the others.
        EXPECT_EQ(host->rebuilds, c.rebuilds ? 1 : 0) << c.id;
        // wx defers the deletion of a dialog, so events are run before the next row opens its own
        // window.
        prefs->Destroy();
        Yield();
        // The next case starts from the defaults again.
        for (const char* key : {"override_font", "override_notes_font", "use_netbook_font_overlay",
                                "use_dialog_font", "hide_scroll"}) {
            // font and notes_font are not reset: the rows that depend on them set them in
            // `before`.
            g_store->SetPref(key, "");
        }
        for (const char* key : {"show_all_note_menus", "show_pad_font_option",
                                "show_note_font_option", "word_count"}) {
            // These preferences go back to "1" rather than to an empty value, because rows with an
            // empty `before` expect their box or radio to start from the on state: one click on
            // the pad font box must store "0".
            g_store->SetPref(key, "1");
        }
    }
}

TEST_F(PrefsWinTest, TheDailyGoalFieldStoresTheGoalAndTellsTheWindows) {
    // Counts the notices the store sends to a registered preferences user.
    struct Follower : IPrefsUser {
        void PrefsChanged() override { ++told; }
        int told = 0;
    } follower;
    // The follower lives on the stack, so it must be taken off the store again before the test
    // returns.
    g_store->AddPrefsUser(&follower);
    PrefsWin* prefs = ShowPrefs();
    auto* goal = wxStaticCast(prefs->FindWindow(PrefsWin::kDailyGoal), wxSpinCtrl);
    EXPECT_EQ(goal->GetParent(), prefs->Pages()->GetPage(1));
    EXPECT_EQ(goal->GetValue(), 0);
    // Ends on 0, the value for no goal, to show that a goal once set can be cleared through the
    // field as well.
    for (const int words : {1000, 250, 0}) {
        // Setting the value from code is not a user's change, so the spin event is built and sent
        // by hand, with the new position and the field as its source.
        goal->SetValue(words);
        wxSpinEvent changed(wxEVT_SPINCTRL, PrefsWin::kDailyGoal);
        changed.SetPosition(words);
        changed.SetEventObject(goal);
        goal->GetEventHandler()->ProcessEvent(changed);
        EXPECT_EQ(g_store->GetIntPref("daily_goal"), words);
    }
    // One notice for each of the three stored goals. It is checked before the direct write below,
    // which therefore can't affect the count.
    EXPECT_EQ(follower.told, 3);
    g_store->SetIntPref("daily_goal", 1500);
    // The write went past the window, so the field shows 1500 only after the controls are read
    // back.
    prefs->ReadPreferences();
    EXPECT_EQ(goal->GetValue(), 1500);
    g_store->RemovePrefsUser(&follower);
    prefs->Destroy();
    Yield();
}

TEST_F(PrefsWinTest, TheScrollBarBoxTellsThePadAtOnce) {
    PrefsWin* prefs = ShowPrefs();
    Click(prefs, PrefsWin::kHideScroll);
    Click(prefs, PrefsWin::kHideScroll);
    EXPECT_EQ(host->hide_scroll, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Box(prefs, PrefsWin::kHideScroll)->GetValue());
}

TEST_F(PrefsWinTest, ForcingThePadFontCopiesTheCurrentFaceAndTheLabelShowsIt) {
    g_store->SetPref("font", "DejaVu Serif");
    PrefsWin* prefs = ShowPrefs();
    EXPECT_EQ(Radio(prefs, PrefsWin::kPadLastUsed)->GetLabel(),
              "Use last set at start-up : DejaVu Serif");
    // With no forced face stored, the label ends right after the colon and its space.
    EXPECT_EQ(Radio(prefs, PrefsWin::kPadForced)->GetLabel(), "Force always at start-up : ");
    EXPECT_TRUE(Radio(prefs, PrefsWin::kPadLastUsed)->GetValue());

    Click(prefs, PrefsWin::kPadForced);
    EXPECT_EQ(g_store->GetPref("override_font"), "DejaVu Serif");
    EXPECT_EQ(Radio(prefs, PrefsWin::kPadForced)->GetLabel(),
              "Force always at start-up : DejaVu Serif");
    EXPECT_TRUE(Radio(prefs, PrefsWin::kPadForced)->GetValue());
    EXPECT_FALSE(Radio(prefs, PrefsWin::kPadLastUsed)->GetValue());
}

TEST_F(PrefsWinTest, TheFontButtonsFollowTheirRadiosAndTheChosenNotesLabelIsBlack) {
    struct Case {
        const char* override_font;
        const char* override_notes_font;
        bool pad_forced, notes_forced;
    };
    const wxColour grey(192, 192, 192);
    // All four combinations, since the pad and the notes are forced independently: a state of one
    // group must not leak into the other.
    for (Case c :
         {Case{"", "", false, false}, Case{"DejaVu Serif", "", true, false},
          Case{"", "DejaVu Sans", false, true}, Case{"DejaVu Serif", "DejaVu Sans", true, true}}) {
        g_store->SetPref("override_font", c.override_font);
        g_store->SetPref("override_notes_font", c.override_notes_font);
        PrefsWin* prefs = ShowPrefs();
        EXPECT_EQ(Radio(prefs, PrefsWin::kPadForced)->GetValue(), c.pad_forced);
        EXPECT_EQ(Radio(prefs, PrefsWin::kPadLastUsed)->GetValue(), !c.pad_forced);
        EXPECT_EQ(Radio(prefs, PrefsWin::kNotesForced)->GetValue(), c.notes_forced);
        // In each group just the button beside the selected radio is enabled, so a face can be set
        // only for the choice in force.
        EXPECT_EQ(Enabled(prefs, PrefsWin::kPadLastUsedFont), !c.pad_forced);
        EXPECT_EQ(Enabled(prefs, PrefsWin::kPadForcedFont), c.pad_forced);
        EXPECT_EQ(Enabled(prefs, PrefsWin::kNotesLastUsedFont), !c.notes_forced);
        EXPECT_EQ(Enabled(prefs, PrefsWin::kNotesForcedFont), c.notes_forced);
        EXPECT_EQ(Radio(prefs, PrefsWin::kNotesForced)->GetForegroundColour(),
                  c.notes_forced ? *wxBLACK : grey);
        EXPECT_EQ(Radio(prefs, PrefsWin::kNotesLastUsed)->GetForegroundColour(),
                  c.notes_forced ? grey : *wxBLACK);
        EXPECT_EQ(Radio(prefs, PrefsWin::kNotesForced)->GetLabel(),
                  wxString("Force default always at start-up : ") + c.override_notes_font);
        prefs->Destroy();
        Yield();
    }
}

TEST_F(PrefsWinTest, WithoutTheOwnPickerThePickerRadiosAreGreyedButKeepTheirChoice) {
    g_store->SetBoolPref("use_netbook_font_overlay", true);
    // The dialog picker is chosen so that a lost choice would show: falling back to the overlay
    // picker would change both the radio and the stored "1".
    g_store->SetBoolPref("use_dialog_font", true);
    PrefsWin* prefs = ShowPrefs();
    EXPECT_TRUE(Enabled(prefs, PrefsWin::kOverlayPicker));
    EXPECT_TRUE(Enabled(prefs, PrefsWin::kDialogPicker));

    Click(prefs, PrefsWin::kOwnPicker);
    EXPECT_FALSE(g_store->GetBoolPref("use_netbook_font_overlay"));
    EXPECT_FALSE(Enabled(prefs, PrefsWin::kOverlayPicker));
    EXPECT_FALSE(Enabled(prefs, PrefsWin::kDialogPicker));
    EXPECT_TRUE(Radio(prefs, PrefsWin::kDialogPicker)->GetValue());
    EXPECT_EQ(g_store->GetPref("use_dialog_font"), "1");
    // A greyed radio does not take a click.
    Click(prefs, PrefsWin::kOverlayPicker);
    EXPECT_EQ(g_store->GetPref("use_dialog_font"), "1");

    Click(prefs, PrefsWin::kOwnPicker);
    EXPECT_TRUE(Enabled(prefs, PrefsWin::kOverlayPicker));
    EXPECT_TRUE(Radio(prefs, PrefsWin::kDialogPicker)->GetValue());
}

TEST_F(PrefsWinTest, TheFontButtonsAlwaysAskForTheStandardDialog) {
    // Whatever the picker preferences say, the buttons ask the main window
    // for its standard font dialog, for the pad or the notes, with or
    // without storing the face as forced.
    g_store->SetBoolPref("use_netbook_font_overlay", true);
    g_store->SetBoolPref("use_dialog_font", false);
    PrefsWin* prefs = ShowPrefs();
    host->chosen_face = "DejaVu Sans Mono";
    Click(prefs, PrefsWin::kPadLastUsedFont);
    Click(prefs, PrefsWin::kNotesLastUsedFont);
    // Forcing enables the forced font buttons clicked below. These radio clicks copy the stored
    // face without calling the font command, so six clicks leave four requests.
    Click(prefs, PrefsWin::kPadForced);
    Click(prefs, PrefsWin::kNotesForced);
    // A second face tells the forced buttons' writes from the copies the radios made, which hold
    // "DejaVu Sans Mono".
    host->chosen_face = "DejaVu Serif";
    Click(prefs, PrefsWin::kPadForcedFont);
    Click(prefs, PrefsWin::kNotesForcedFont);
    using R = FakeHost::FontRequest;
    EXPECT_EQ(host->fonts,
              (std::vector<R>{{false, false}, {true, false}, {false, true}, {true, true}}));
    // The labels show what the font command stored.
    EXPECT_EQ(Radio(prefs, PrefsWin::kPadForced)->GetLabel(),
              "Force always at start-up : DejaVu Serif");
    // The last-used label changes as well, because a forced choice also writes the plain
    // notes_font key.
    EXPECT_EQ(Radio(prefs, PrefsWin::kNotesLastUsed)->GetLabel(),
              "Use last set at start-up : DejaVu Serif");
}

TEST_F(PrefsWinTest, RunPutsTheShownWindowsAwayUntilItIsClosed) {
    struct Case {
        bool projects_window, left_menu;
        std::vector<std::string> shows;
    };
    // Windows come back in the reverse order of being put away, and one that was not shown gets no
    // request at all.
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"projects:0", "projects:1"}},
        {false, true, {"left:0", "left:1"}},
        {true, true, {"projects:0", "left:0", "left:1", "projects:1"}},
    };
    for (const Case& c : cases) {
        // Set directly rather than through the Show methods, so that preparing the row adds
        // nothing to the log.
        host->projects_window = c.projects_window;
        host->left_menu = c.left_menu;
        host->shows.clear();
        PrefsWin prefs(host, host);
        // The store changes after the window was made: Run reads it again.
        g_store->SetPref("font", "DejaVu Serif");
        bool seen = false;
        wxTimer closer;
        // Run blocks until the window closes, so the checks made while it is up have to come from
        // a timer.
        closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // A tick that arrives before the modal loop is up is let pass; the repeating timer
            // tries again 20 milliseconds later.
            if (!prefs.IsModal()) {
                return;
            }
            // Stopped first, so that no further tick repeats the checks or closes the window
            // twice.
            closer.Stop();
            seen = true;
            EXPECT_FALSE(host->projects_window);
            EXPECT_FALSE(host->left_menu);
            EXPECT_EQ(Radio(&prefs, PrefsWin::kPadLastUsed)->GetLabel(),
                      "Use last set at start-up : DejaVu Serif");
            prefs.Close();
        });
        closer.Start(20);
        prefs.Run();
        // Without this, a row whose timer body did not get past the modal check could pass with
        // its inner expectations unrun.
        EXPECT_TRUE(seen);
        EXPECT_FALSE(prefs.IsShown());
        EXPECT_EQ(host->projects_window, c.projects_window);
        EXPECT_EQ(host->left_menu, c.left_menu);
        EXPECT_EQ(host->shows, c.shows);
        // Leaves another face for the next row's window to be built with, so its label can show
        // "DejaVu Serif" only if Run reads the store again.
        g_store->SetPref("font", "Comic Sans MS");
    }
}

// A control laid out smaller than the toolkit lets it be makes GTK print a
// critical warning on the standard error each time the window opens.
TEST_F(PrefsWinTest, ShowingEveryPageRaisesNoToolkitWarning) {
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    std::fflush(stderr);
    // The redirection is made on the descriptor, not the stream, so it also catches what libraries
    // write there. The duplicate keeps the original target for restoring.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
    PrefsWin* prefs = ShowPrefs();
    // Each page is brought forward in turn, with extra event rounds, as a hidden page's controls
    // may not be laid out until it is shown.
    for (int page = 0; page < 3; ++page) {
        prefs->Pages()->SetSelection(page);
        Yield(10);
    }
    // Destroyed while the capture is still on, so warnings raised by closing count too.
    prefs->Destroy();
    Yield();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);

    std::string printed;
    // The duplicated descriptor shares its file position with this stream, so after the capture it
    // stands behind the written text and must go back to the start.
    std::rewind(captured);
    // Kept as an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(captured)) != EOF;) {
        printed += static_cast<char>(c);
    }
    std::fclose(captured);
    // Only lines from GTK's own log domain count; other output on the standard error is tolerated,
    // and the whole capture is printed on failure.
    EXPECT_EQ(printed.find("Gtk-"), std::string::npos) << printed;
}

TEST_F(PrefsWinTest, ScreenshotsOfThePages) {
    // Forces the notes font only, so the picture of the Font page shows one group in each state.
    g_store->SetPref("override_notes_font", "DejaVu Serif");
    PrefsWin* prefs = ShowPrefs();
    // In page order, as the loop uses one index for both the page and the file name.
    const char* names[] = {"prefs_win_font.png", "prefs_win_pad.png", "prefs_win_menu.png"};
    for (int page = 0; page < 3; ++page) {
        prefs->Pages()->SetSelection(page);
        Yield(10);
        const wxImage shot = CaptureWindow(prefs);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(SaveScreenshot(shot, names[page]));
    }
}

}  // namespace
