/*
 * Runs a menu window in one of two kinds over the same column of buttons: a float window that is
 * opaque, and a fade window that two timers bring in, watch for idleness and take out. The buttons
 * lie on a panel that can leave the window for the projects view, yet they still report to this
 * object, so presses work the same when docked. Presses become commands of the main window or
 * start a drag on the desk. m_always_shown only marks the float kind, which can still be hidden.
 */
#include "mainwin/menu_win.h"

#include <string>
#include <vector>

#include "desk/main_back.h"
#include "mainwin/command_table.h"
#include "mainwin/desk_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/menu_back_win.h"
#include "mainwin/projects_view.h"
#include "store/app_store.h"
#include "widgets/cover_dialog.h"
#include "widgets/drag_image_button.h"
#include "widgets/image_button.h"
#include "widgets/timer.h"

namespace {

constexpr int kColumnWidth = 47;
constexpr int kButtonX = 2;
constexpr int kButtonStep = 25;
constexpr int kFadeStepMilliseconds = 50;
// Opacity changes by this much per fade step, so a change of 100 takes ten steps, or half a
// second.
constexpr int kFadeStep = 10;
constexpr int kIdleTickMilliseconds = 200;
// Nine ticks of 200 ms give 1.8 seconds without pointer movement on the panel.
constexpr int kIdleTicksBeforeFading = 9;

// The float menu starts this far into the main window.
const wxPoint kFloatOffset(10, 50);

const long kFloatStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW |
                         wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
const long kFadeStyle = wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;

struct NoteButton {
    const char* colour;  // the sticky colour
    const char* name;    // as the tool tip says it
    const char* normal;  // the button's pictures; pressed looks as normal
    const char* hover;
};
// The order must follow the button ids from kYellowNote to kOrangeNote: BuildButtons numbers the
// rows by counting up, and ButtonPressed subtracts kYellowNote to find the row again.
const NoteButton kNoteButtons[] = {{"yellow", "Yellow", "yellow_note2.png", "yellow_note.png"},
                                   {"blue", "Blue", "blue_note2.png", "blue_note.png"},
                                   {"green", "Green", "green_note2.png", "green_note.png"},
                                   {"purple", "Purple", "purple_note2.png", "purple_note.png"},
                                   {"pink", "Pink", "pink_note2.png", "pink_note.png"},
                                   {"orange", "Orange", "orange_note2.png", "orange_note.png"}};

}  // namespace

MenuWin::MenuWin(MainWindow* main_window, Kind kind)
    : wxFrame(main_window, wxID_ANY, wxEmptyString,
              kind == Kind::kFloat ? kFloatOffset : wxDefaultPosition, wxSize(50, 100),
              kind == Kind::kFloat ? kFloatStyle : kFadeStyle),
      m_main_window(main_window),
      m_panel(new MenuBackWin(this)),
      m_always_shown(kind == Kind::kFloat),
      m_fade_timer(std::make_unique<Timer>(this, kFadeTimer)),
      m_hide_timer(std::make_unique<Timer>(this, kHideTimer)) {
    SetBackgroundColour(*wxWHITE);
    m_panel->SetBackgroundColour(*wxWHITE);
    m_panel->Bind(wxEVT_MOTION, &MenuWin::OnPanelMotion, this);
    Bind(wxEVT_CLOSE_WINDOW, &MenuWin::OnClose, this);
    BuildButtons();
    // The fade menu starts fully transparent, as if it had faded out.
    m_fading_in = true;
    m_alpha = 0;
    m_idle_count = 0;
    ApplyAlpha();
    // The store holds a pointer to this window from here on, which the destructor takes back if
    // the store still exists.
    g_store->AddPrefsUser(this);
}

MenuWin::~MenuWin() {
    m_fade_timer->Stop();
    m_hide_timer->Stop();
    if (g_store) {
        g_store->RemovePrefsUser(this);
    }
}

void MenuWin::Rebuild() {
    BuildButtons();
    m_panel->Refresh(false);
}

// Throws the old buttons away and builds the column anew from the preferences, so it serves both
// the constructor and Rebuild. m_column_height doubles as the top of the next button while the
// rows are laid out.
void MenuWin::BuildButtons() {
    for (ImageButton* button : m_buttons) {
        button->Destroy();
    }
    // The destroyed buttons must leave the list at once, since HideMenu and PrefsChanged go
    // through it and would touch dead windows.
    m_buttons.clear();
    m_column_height = kButtonX;

    // The column from the top; a row with a preference is there only when
    // the preference is on ("show_all_note_menus" trades the one note
    // button for six).
    struct Row {
        bool drag;
        const char* normal;
        const char* hover;
        const char* pressed;
        int id;
        std::string tip;
    };
    std::vector<Row> rows = {
        {false, "desks2.png", "desks_hover.png", "desks_pressed.png", kShowDesks, "Show Desks"}};
    if (g_store->GetBoolPref("show_all_note_menus")) {
        // Counts up through the six colours, so yellow gets kYellowNote and blue the number after
        // it.
        int id = kYellowNote;
        for (const NoteButton& note : kNoteButtons) {
            rows.push_back(
                {true, note.normal, note.hover, note.normal, id++,
                 std::string("Click and hold to drag ") + note.name + " Note onto desk..."});
        }
    } else {
        rows.push_back({true, "yellow_note2.png", "yellow_note.png", "yellow_note2.png", kNote,
                        "Click and hold to drag Note onto desk..."});
    }
    rows.push_back({true, "mpic_on.png", "mpic_hover.png", "mpic_pressed.png", kPicture,
                    "Click and hold to drag a Picture onto desk..."});
    rows.push_back({false, "full_screen2.png", "full_hover.png", "full_pressed.png", kFullScreen,
                    "Toggle Fullscreen"});
    rows.push_back({false, "flip_view_on.png", "flip_view_hover.png", "flip_view_pressed.png",
                    kFlipView, "Flip Full Pad View"});
    if (g_store->GetBoolPref("show_pad_font_option")) {
        rows.push_back({false, "pad_font2.png", "font_hover.png", "font_pressed.png", kPadFont,
                        "Change Pad Font"});
    }
    if (g_store->GetBoolPref("show_note_font_option")) {
        rows.push_back({false, "note_font2.png", "note_font.png", "note_font_down.png", kNoteFont,
                        "Change Note Font"});
    }

    for (const Row& row : rows) {
        const wxPoint at(kButtonX, m_column_height);
        ImageButton* button = row.drag ? new DragImageButton(m_panel, this, row.normal, row.hover,
                                                             row.pressed, row.id, wxID_ANY, at)
                                       : new ImageButton(m_panel, this, row.normal, row.hover,
                                                         row.pressed, row.id, wxID_ANY, at);
        button->SetBackgroundColour(*wxWHITE);
        button->SetPaintBackground(true);
        button->SetToolTip(wxString::FromUTF8(row.tip));
        m_buttons.push_back(button);
        m_column_height += kButtonStep;
    }
    // The margin at the bottom equals the one at the top. With the three optional preferences off
    // there are five buttons at 2, 27, 52, 77 and 102, and the height is 2 + 5 * 25 + 2 = 129; the
    // six colours in place of the one note button make it 254.
    m_column_height += kButtonX;

    // Size the column: the float menu fits it, the fade menu runs down the
    // main window's left edge.
    if (m_always_shown) {
        SetClientSize(kColumnWidth, m_column_height);
    } else if (m_main_window->IsShown()) {
        PlaceOverMainWindow();  // else when it first fades in
    }
    // A docked panel is sized by the projects view, so this window leaves it alone.
    if (!IsDocked()) {
        m_panel->SetSize(0, 0, kColumnWidth, GetClientSize().GetHeight());
    }
}

// The menu is a top-level window, so it needs the main window's client area in screen coordinates.
// FadeIn calls this each time it brings the menu up, because the main window may have moved or
// changed size since.
void MenuWin::PlaceOverMainWindow() {
    const wxRect client = CoverDialog::ClientAreaOnScreen(m_main_window);
    SetSize(client.GetX(), client.GetY(), kColumnWidth, client.GetHeight());
    if (!IsDocked()) {
        m_panel->SetSize(0, 0, kColumnWidth, GetClientSize().GetHeight());
    }
}

void MenuWin::ApplyAlpha() {
    // The float menu is always opaque. Without a compositor the toolkit can
    // only blend a window with black: the fade menu then shows and hides at
    // the same moments, opaque.
    if (!m_always_shown && CanSetTransparent()) {
        // The cast needs a value from 0 to kFullAlpha, which the limits in TimerFired keep.
        SetTransparent(static_cast<wxByte>(m_alpha));
    }
}

// ---- Showing and fading ------------------------------------------------------

void MenuWin::ShowMenu() {
    if (!m_always_shown) {
        m_idle_count = 0;
        m_fade_timer->Stop();
        m_hide_timer->Start(kIdleTickMilliseconds);
        m_alpha = kFullAlpha;
        ApplyAlpha();
    } else if (!m_placed) {
        // Only the first showing places the float menu beside the main window; later ones leave it
        // where the writer dragged it.
        Move(m_main_window->GetPosition() + kFloatOffset);
        m_placed = true;
    }
    // The keys stay with the pad.
    ShowWithoutActivating();
}

void MenuWin::HideMenu() {
    m_fade_timer->Stop();
    m_hide_timer->Stop();
    for (ImageButton* button : m_buttons) {
        // A button that still holds the mouse must let go first, or the pointer would stay
        // captured by a hidden window.
        if (button->HasCapture()) {
            button->ReleaseMouse();
        }
    }
    Hide();
    m_alpha = 0;
}

void MenuWin::FadeIn() {
    if (m_always_shown) {
        return;
    }
    const MenuWin* float_menu = m_main_window->FloatMenu();
    // While the float menu is up, the fade menu stays away, so the column is not on the screen
    // twice.
    if (float_menu && float_menu != this && float_menu->IsShown()) {
        return;
    }
    // Set before the test below, because a running fade reads it at its next tick: a menu fading
    // out at 100 goes to 110 instead of 90, with no jump and no second start of the timer.
    m_fading_in = true;
    if (IsShown()) {
        return;  // already up, or fading out and now coming back
    }
    PlaceOverMainWindow();
    m_alpha = 0;
    ApplyAlpha();
    ShowWithoutActivating();
    m_fade_timer->Start(kFadeStepMilliseconds);
}

void MenuWin::FadeOut() {
    // Once the direction is already outward, further calls do nothing, so callers may repeat this
    // freely.
    if (m_always_shown || !m_fading_in) {
        return;
    }
    m_fading_in = false;
    // A hidden menu has nothing to fade. If the fade timer is still running, the menu was on its
    // way in, and the changed direction alone turns it round at the next tick.
    if (!IsShown() || m_fade_timer->IsRunning()) {
        return;
    }
    m_fade_timer->Start(kFadeStepMilliseconds);
    m_hide_timer->Stop();
}

// Serves both timers: the hide timer counts idle ticks, the fade timer moves the opacity one step
// in the current direction.
void MenuWin::TimerFired(int timer_id) {
    if (timer_id == kHideTimer) {
        if (++m_idle_count >= kIdleTicksBeforeFading) {
            m_hide_timer->Stop();
            FadeOut();
        }
        return;
    }
    if (m_fading_in) {
        m_alpha += kFadeStep;
        // Stops exactly at full opacity even when the last step would pass it. The idle count
        // begins only now, so the time spent fading in does not count as idleness.
        if (m_alpha >= kFullAlpha) {
            m_alpha = kFullAlpha;
            m_fade_timer->Stop();
            m_idle_count = 0;
            m_hide_timer->Start(kIdleTickMilliseconds);
        }
    } else {
        m_alpha -= kFadeStep;
        // The limit keeps the opacity from going negative: 5 would step to -5 and becomes 0. The
        // window is hidden as well, because FadeIn takes a shown window as one that is already up.
        if (m_alpha <= 0) {
            m_alpha = 0;
            Hide();
            m_fade_timer->Stop();
            m_hide_timer->Stop();
        }
    }
    ApplyAlpha();
}

void MenuWin::OnPanelMotion(wxMouseEvent& event) {
    event.Skip();
    // Movement inside the panel restarts the idle count and so keeps the fade menu up. A position
    // outside it puts the fade menu away at once, without the gradual fade.
    if (wxRect(m_panel->GetClientSize()).Contains(event.GetPosition())) {
        m_idle_count = 0;
    } else if (!m_always_shown) {
        HideMenu();
    }
}

// ---- Docking -----------------------------------------------------------------

bool MenuWin::IsDocked() const {
    // Asks the panel's parent instead of keeping a flag, so the answer cannot get out of step with
    // Dock and Undock.
    return m_panel->GetParent() != this;
}

void MenuWin::Dock() {
    ProjectsView* view = m_main_window->GetProjectsView();
    if (m_panel->GetParent() == view) {
        return;
    }
    // The buttons are children of the panel and move with it. The panel has to belong to the view
    // before the view lays it out.
    m_panel->Reparent(view);
    // The view gives the panel its strip, 47 pixels by its height.
    view->DockMenu(true, m_panel);
}

void MenuWin::Undock() {
    if (!IsDocked()) {
        return;
    }
    // The panel comes home first, then the view gives up its strip. The size it had there means
    // nothing here, so it is fitted to this window again.
    m_panel->Reparent(this);
    m_main_window->GetProjectsView()->DockMenu(false, nullptr);
    m_panel->SetSize(0, 0, kColumnWidth, GetClientSize().GetHeight());
}

// ---- What the buttons do -----------------------------------------------------

void MenuWin::ButtonPressed(int button_id) {
    MainWindow& window = *m_main_window;
    switch (button_id) {
        case kShowDesks:
            RunCommand(window, kCmdShowDesks);
            break;
        case kNote:
            StartDragging(true);
            break;
        case kPicture:
            StartDragging(false);
            break;
        case kFullScreen:
            RunCommand(window, kCmdFullScreen);
            break;
        case kFlipView:
            RunCommand(window, kCmdToggleNotes);
            break;
        case kPadFont:
            RunCommand(window, kCmdPadFont);
            break;
        case kNoteFont:
            RunCommand(window, kCmdNoteFont);
            break;
        default:
            if (button_id >= kYellowNote && button_id <= kOrangeNote) {
                // The colour is stored before the drag starts because StartDragNewNote is not told
                // any. The third coloured button gives index 2, which is green.
                g_store->SetStickyColour(kNoteButtons[button_id - kYellowNote].colour);
                StartDragging(true);
            }
            break;
    }
}

// The plain and the coloured note buttons pass true, the picture button false. The desk is fetched
// at each press, not kept, and carries the item from there.
void MenuWin::StartDragging(bool note) {
    MainWindow& window = *m_main_window;
    ShowNotes(window);
    MainBack* desk = window.GetProjectsView()->Desk();
    if (note) {
        desk->StartDragNewNote();
    } else {
        desk->StartDragNewPhoto();
    }
    window.Relayout();
    // The fade menu gets out of the way of the item being carried.
    window.FadeMenuOut();
}

// Repaints only. A preference that adds or removes a button takes effect through Rebuild.
void MenuWin::PrefsChanged() {
    m_panel->Refresh(false);
    for (ImageButton* button : m_buttons) {
        button->Refresh(false);
    }
}

void MenuWin::OnClose(wxCloseEvent& event) {
    // A close that cannot be refused is passed on, so the default handling destroys the window.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    // The close box puts the float menu away until it is asked for again.
    event.Veto();
    if (m_always_shown) {
        // Cleared so that the next start does not bring the float menu back; the fade menu has no
        // such preference to clear.
        g_store->SetBoolPref("show_float_menu", false);
    }
    HideMenu();
}
