#pragma once

#include <wx/dialog.h>

class IPrefsWinHost;
class wxCommandEvent;
class wxNotebook;
class wxSpinEvent;
class wxWindow;

// The modal "Preferences" window: the pad and notes fonts forced at start
// and how faces are picked, the pad's scroll bar, its word count and the
// daily goal, and the buttons of the menu column. There is no OK or Cancel: every control writes
// its preference at once, and then all controls are read back from the store, so each shows what is
// stored.
class PrefsWin : public wxDialog {
  public:
    // The controls' ids.
    enum ControlId {
        kPadLastUsed = 1,  // radio: the pad starts with the face last set
        kPadLastUsedFont = 2,
        kPadForced = 3,  // radio: the pad always starts with one face
        kPadForcedFont = 4,
        kNotesLastUsed = 5,
        kNotesLastUsedFont = 6,
        kNotesForced = 7,
        kNotesForcedFont = 8,
        kOverlayPicker = 9,    // radio: the own picker covers the window
        kDialogPicker = 10,    // radio: the own picker in a dialog of its own
        kSingleNote = 11,      // radio: one note button
        kSeparateNotes = 12,   // radio: a note button per colour
        kPadFontOption = 13,   // check box
        kNoteFontOption = 14,  // check box
        kOwnPicker = 15,       // check box: the own face picker
        kHideScroll = 16,      // check box
        kWordCount = 17,       // check box: the word count under the pad
        kDailyGoal = 18,       // number field: the daily goal in words, 0 for none
    };

    PrefsWin(wxWindow* parent, IPrefsWinHost* host);

    // Puts the Projects window and the left menu away (those that are
    // shown), reads every control from the store and runs the window
    // modally; once it is closed, brings back what it put away.
    void Run();
    // Every label, selection, tick and enabling as the store says now.
    void ReadPreferences();

    wxNotebook* Pages() const { return m_pages; }

  private:
    void BuildFontPage();
    void BuildPadPage();
    void BuildMenuPage();
    void OnRadio(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnGoal(wxSpinEvent& event);

    IPrefsWinHost* m_host;
    wxNotebook* m_pages;
};
