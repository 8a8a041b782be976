/*
 * Builds a preferences dialog of three pages and saves each change as soon as its control reports
 * it, so there is nothing to confirm or take back at closing. The controls' events rise to
 * handlers bound on the dialog, which tell them apart by id and write to g_store. Where a change
 * must show elsewhere, the handler also calls the host or has the store notify. It then calls
 * ReadPreferences, which sets the controls from the store again, so the store and not the controls
 * holds the truth. Run wraps one modal showing and puts the host's two side windows away for its
 * length.
 */
#include "tools/prefs_win.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

#include "store/app_store.h"
#include "tools/i_prefs_win_host.h"
#include "widgets/escape_cancels.h"

namespace {

const wxSize kPagesSize(600, 300);
const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN |
                    wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
// The label of the notes radio that is not chosen.
const wxColour kUnchosenLabel(192, 192, 192);

const wxSize kLabelSize(300, 20);
const wxSize kRadioSize(480, 20);
const wxSize kButtonSize(100, 20);
const wxSize kLineSize(590, 2);

// The controls made by this and the following helpers belong to their parent window, which deletes
// them. No pointers are kept; code that needs a control later finds it by its id.
void Label(wxWindow* parent, const char* text, const wxPoint& at, const wxSize& size = kLabelSize) {
    new wxStaticText(parent, wxID_ANY, text, at, size);
}

// The first radio of a pair starts its group.
void Radio(wxWindow* parent, int id, const char* label, const wxPoint& at, bool first) {
    // A radio without wxRB_GROUP joins the group begun before it under the same parent, so the two
    // of a pair must be created in order, first one first.
    new wxRadioButton(parent, id, label, at, kRadioSize, first ? wxRB_GROUP : 0);
}

void FontButton(wxWindow* parent, int id, const wxPoint& at) {
    new wxButton(parent, id, "Set Font...", at, kButtonSize);
}

void CheckBox(wxWindow* parent, int id, const char* label, const wxPoint& at) {
    new wxCheckBox(parent, id, label, at, kLabelSize);
}

void Line(wxWindow* parent, const wxPoint& at) {
    new wxStaticLine(parent, wxID_ANY, at, kLineSize);
}

// Stored text is decoded as UTF-8. Bytes that are not valid UTF-8 give an empty string, so such a
// face name would leave its label without a name.
wxString FromStore(const char* key) {
    return wxString::FromUTF8(g_store->GetPref(key));
}

}  // namespace

PrefsWin::PrefsWin(wxWindow* parent, IPrefsWinHost* host)
    : wxDialog(parent, wxID_ANY, "Preferences", wxDefaultPosition, wxDefaultSize, kStyle),
      m_host(host) {
    // Set before the controls are made, so that they all take it.
    SetFont(
        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Verdana"));
    // Must exist before the Build methods run, as each of them makes its page a child of it.
    m_pages = new wxNotebook(this, wxID_ANY, wxPoint(0, 0), kPagesSize);
    BuildFontPage();
    BuildPadPage();
    BuildMenuPage();
    SetClientSize(kPagesSize);
    CentreOnParent();

    // These are command events, which travel up from a control through its parents; one binding on
    // the dialog therefore serves the controls on all three pages.
    Bind(wxEVT_RADIOBUTTON, &PrefsWin::OnRadio, this);
    Bind(wxEVT_BUTTON, &PrefsWin::OnButton, this);
    Bind(wxEVT_CHECKBOX, &PrefsWin::OnCheckBox, this);
    Bind(wxEVT_SPINCTRL, &PrefsWin::OnGoal, this);
    EscapeCancels(*this);
    // Comes after the three pages are built, because it looks the controls up by id.
    ReadPreferences();
}

void PrefsWin::BuildFontPage() {
    auto* page = new wxPanel(m_pages);
    m_pages->AddPage(page, "Font");
    // Three groups of 600 x 78, each with a line below it.
    const auto group = [page](int y) {
        // A panel for each group also keeps its pair of radios apart from the others, since radios
        // group only within one parent. Positions inside count from the panel's top: the radio at
        // 55 in the panel at 180 lies at 235 on the page.
        return new wxPanel(page, wxID_ANY, wxPoint(0, y), wxSize(600, 78));
    };
    wxPanel* pad = group(0);
    Label(pad, "Main Pad Font:", wxPoint(5, 5));
    // The four font radios start without text; ReadPreferences gives them labels that include the
    // stored face.
    Radio(pad, kPadLastUsed, "", wxPoint(5, 30), true);
    FontButton(pad, kPadLastUsedFont, wxPoint(490, 30));
    Radio(pad, kPadForced, "", wxPoint(5, 55), false);
    FontButton(pad, kPadForcedFont, wxPoint(490, 55));
    // A child of the page, not of the group's panel: the panel is 78 high, so a line at 85 inside
    // it would be cut off.
    Line(page, wxPoint(5, 85));

    wxPanel* notes = group(90);
    Label(notes, "Notes Font:", wxPoint(5, 5));
    Radio(notes, kNotesLastUsed, "", wxPoint(5, 30), true);
    FontButton(notes, kNotesLastUsedFont, wxPoint(490, 30));
    Radio(notes, kNotesForced, "", wxPoint(5, 55), false);
    FontButton(notes, kNotesForcedFont, wxPoint(490, 55));
    Line(page, wxPoint(5, 175));

    wxPanel* picker = group(180);
    CheckBox(picker, kOwnPicker, "Use NetBook Font Overlays", wxPoint(5, 5));
    Radio(picker, kOverlayPicker, "Use Overlay Dialog.", wxPoint(5, 30), true);
    Radio(picker, kDialogPicker, "Use Standard Dialog.", wxPoint(5, 55), false);
    Line(page, wxPoint(5, 265));
}

void PrefsWin::BuildPadPage() {
    auto* page = new wxPanel(m_pages);
    m_pages->AddPage(page, "Pad");
    CheckBox(page, kHideScroll, "Hide Scroll Bar When Not Needed.", wxPoint(5, 5));
    CheckBox(page, kWordCount, "Show Word Count Under the Pad", wxPoint(5, 35));
    Label(page, "Daily Goal (words a day, 0 for none):", wxPoint(5, 67));
    // The control itself limits the goal to 0 through 1,000,000.
    new wxSpinCtrl(page, kDailyGoal, "0", wxPoint(310, 62), wxDefaultSize, wxSP_ARROW_KEYS, 0,
                   1000000, 0);
}

void PrefsWin::BuildMenuPage() {
    auto* page = new wxPanel(m_pages);
    m_pages->AddPage(page, "Menu");
    Label(page, "Note Menu Options :", wxPoint(5, 5));
    Radio(page, kSingleNote, "Use Single Note Button (creates not with last color used).",
          wxPoint(5, 30), true);
    Radio(page, kSeparateNotes, "Use separate Note Buttons.", wxPoint(5, 55), false);
    Label(page, "Note: these buttons are 'drag buttons'.", wxPoint(25, 85), kRadioSize);
    Label(page, "      Press mouse, drag note to location, and release.", wxPoint(25, 115),
          kRadioSize);
    Line(page, wxPoint(5, 145));
    CheckBox(page, kPadFontOption, "Show Pad Font Button", wxPoint(5, 165));
    CheckBox(page, kNoteFontOption, "Show Note Font Button", wxPoint(5, 190));
}

void PrefsWin::Run() {
    // Noted before anything is hidden, so that a window which was not showing beforehand is not
    // opened at the end.
    const bool projects_shown = m_host->ProjectsWindowShown();
    const bool left_menu_shown = m_host->LeftMenuShown();
    if (projects_shown) {
        m_host->ShowProjectsWindow(false);
    }
    if (left_menu_shown) {
        m_host->ShowLeftMenu(false);
    }
    // The same dialog can be run again, and the preferences may have changed since it was built or
    // last shown.
    ReadPreferences();
    // Returns only once the dialog has closed, so the windows come back after that, in the reverse
    // of the order they were hidden.
    ShowModal();
    if (left_menu_shown) {
        m_host->ShowLeftMenu(true);
    }
    if (projects_shown) {
        m_host->ShowProjectsWindow(true);
    }
}

// Brings the controls into line with the store. Setting a value from code sends no event in
// wxWidgets, so the handlers can call this without setting themselves off again.
void PrefsWin::ReadPreferences() {
    // FindWindow gives null for an id that no control carries, and the result is used unchecked.
    // An id asked for here must therefore belong to a control made by one of the Build methods,
    // and of the type named in the cast.
    const auto radio = [this](int id) { return wxStaticCast(FindWindow(id), wxRadioButton); };
    const auto check_box = [this](int id) { return wxStaticCast(FindWindow(id), wxCheckBox); };
    // Only the radio to choose is set: setting one clears its partner.
    const auto choose = [&radio](int first, int second, bool second_chosen) {
        radio(second_chosen ? second : first)->SetValue(true);
    };

    // The fonts: the face each radio stands for, and which one rules.
    radio(kPadLastUsed)->SetLabel("Use last set at start-up : " + FromStore("font"));
    radio(kPadForced)->SetLabel("Force always at start-up : " + FromStore("override_font"));
    radio(kNotesLastUsed)->SetLabel("Use last set at start-up : " + FromStore("notes_font"));
    radio(kNotesForced)
        ->SetLabel("Force default always at start-up : " + FromStore("override_notes_font"));
    // There is no separate flag for forcing a face: an override that is not empty means forced.
    // Clearing the override is thus what switches back to the last used face.
    const bool pad_forced = !g_store->GetPref("override_font").empty();
    const bool notes_forced = !g_store->GetPref("override_notes_font").empty();
    choose(kPadLastUsed, kPadForced, pad_forced);
    choose(kNotesLastUsed, kNotesForced, notes_forced);
    // Only the button beside the chosen radio can be pressed, so a face is always set for the
    // choice in force.
    FindWindow(kPadLastUsedFont)->Enable(!pad_forced);
    FindWindow(kPadForcedFont)->Enable(pad_forced);
    FindWindow(kNotesLastUsedFont)->Enable(!notes_forced);
    FindWindow(kNotesForcedFont)->Enable(notes_forced);
    radio(kNotesLastUsed)->SetForegroundColour(notes_forced ? kUnchosenLabel : *wxBLACK);
    radio(kNotesForced)->SetForegroundColour(notes_forced ? *wxBLACK : kUnchosenLabel);

    // The face picker: greyed out with its choice kept while the own
    // picker is not used.
    const bool own_picker = g_store->GetBoolPref("use_netbook_font_overlay");
    check_box(kOwnPicker)->SetValue(own_picker);
    choose(kOverlayPicker, kDialogPicker, g_store->GetBoolPref("use_dialog_font"));
    radio(kOverlayPicker)->Enable(own_picker);
    radio(kDialogPicker)->Enable(own_picker);

    check_box(kHideScroll)->SetValue(g_store->GetBoolPref("hide_scroll"));
    check_box(kWordCount)->SetValue(g_store->GetBoolPref("word_count"));
    // A negative stored goal shows as 0, which stands for no goal: -5 becomes 0, while 500 stays
    // 500.
    wxStaticCast(FindWindow(kDailyGoal), wxSpinCtrl)
        ->SetValue(std::max(g_store->GetIntPref("daily_goal"), 0));

    choose(kSingleNote, kSeparateNotes, g_store->GetBoolPref("show_all_note_menus"));
    check_box(kPadFontOption)->SetValue(g_store->GetBoolPref("show_pad_font_option"));
    check_box(kNoteFontOption)->SetValue(g_store->GetBoolPref("show_note_font_option"));
}

void PrefsWin::OnRadio(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kPadLastUsed:
            // Emptying the override is the whole change; "font" keeps its face, which the first
            // radio's label goes on showing.
            g_store->SetPref("override_font", "");
            break;
        case kPadForced:
            // Forcing starts from the face now in use. If that is empty the override is empty too,
            // and the reread below chooses the first radio again.
            g_store->SetPref("override_font", g_store->GetPref("font"));
            break;
        case kNotesLastUsed:
            g_store->SetPref("override_notes_font", "");
            break;
        case kNotesForced:
            g_store->SetPref("override_notes_font", g_store->GetPref("notes_font"));
            break;
        case kOverlayPicker:
        case kDialogPicker:
            // One flag serves both radios: kDialogPicker stores true, kOverlayPicker false.
            g_store->SetBoolPref("use_dialog_font", event.GetId() == kDialogPicker);
            break;
        case kSingleNote:
        case kSeparateNotes:
            g_store->SetBoolPref("show_all_note_menus", event.GetId() == kSeparateNotes);
            m_host->RebuildMenus();
            break;
        default:
            event.Skip();
            return;
    }
    // Needed after a radio changes, since the override label, the enabled font buttons and the
    // notes' label colours depend on what was just stored.
    ReadPreferences();
}

void PrefsWin::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kPadLastUsedFont:
        case kPadForcedFont:
            // The button's id decides whether the face is also stored as the forced one:
            // kPadForcedFont passes true, kPadLastUsedFont false.
            m_host->ChangeFontInStandardDialog(false, event.GetId() == kPadForcedFont);
            break;
        case kNotesLastUsedFont:
        case kNotesForcedFont:
            m_host->ChangeFontInStandardDialog(true, event.GetId() == kNotesForcedFont);
            break;
        default:
            // Bound handlers run before wxDialog's own. Without Skip, the event of a wxID_CANCEL
            // button would stop here and not close the dialog.
            event.Skip();
            return;
    }
    // The host may have stored another face by now, and the radio labels show the stored faces.
    ReadPreferences();
}

void PrefsWin::OnCheckBox(wxCommandEvent& event) {
    const bool ticked = event.IsChecked();
    switch (event.GetId()) {
        case kOwnPicker:
            // Storing is enough here; the reread then enables or greys the two picker radios to
            // match.
            g_store->SetBoolPref("use_netbook_font_overlay", ticked);
            break;
        case kHideScroll:
            g_store->SetBoolPref("hide_scroll", ticked);
            // The host is told directly, after the store, so the pad's scroll bar follows while
            // the dialog is still open.
            m_host->SetPadHideScroll(ticked);
            break;
        case kPadFontOption:
            g_store->SetBoolPref("show_pad_font_option", ticked);
            // Comes after the preference is stored, because the menus build their buttons from the
            // preferences.
            m_host->RebuildMenus();
            break;
        case kNoteFontOption:
            g_store->SetBoolPref("show_note_font_option", ticked);
            m_host->RebuildMenus();
            break;
        case kWordCount:
            g_store->SetBoolPref("word_count", ticked);
            g_store->NotifyPrefsUsers();
            break;
        default:
            event.Skip();
            return;
    }
    ReadPreferences();
}

void PrefsWin::OnGoal(wxSpinEvent& event) {
    if (event.GetId() != kDailyGoal) {
        event.Skip();
        return;
    }
    // Each change is saved at once, without waiting for the dialog to close: three clicks up from
    // 0 store 1, 2 and 3. The lower bound matches the one applied on reading.
    g_store->SetIntPref("daily_goal", std::max(event.GetPosition(), 0));
    g_store->NotifyPrefsUsers();
    ReadPreferences();
}
