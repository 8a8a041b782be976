#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

#include <array>

#include "settings/i_prefs_user.h"
#include "widgets/mood_followers.h"

class LabelBox;
class MainBack;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

// The small floating "Find..." window over the mood: it gathers the text to
// find, its replacement and the "Ignore Case" choice, and each of its five
// buttons asks the desk surface to search or replace in the pad. It keeps
// no search state of its own: every button starts from the pad's caret and
// selection. Its close box only hides it, and the texts stay for the next
// time it is shown.
class SearchWin : public wxFrame, public IPrefsUser, public IMoodFollower {
  public:
    // The buttons' ids; the text fields share the "Next" button's id.
    enum ButtonId { kReplaceAll = 1, kReplace, kReplaceAndFind, kPrevious, kNext };
    static constexpr int kWidth = 485;
    static constexpr int kHeight = 130;

    SearchWin(wxWindow* parent, MainBack& desk);
    ~SearchWin() override;

    // Draws the window's face again: the mood's picture veiled in white, or
    // plain white without one, and the labels over it.
    void RenderBackground();
    const wxBitmap& Background() const { return m_background; }

    // IPrefsUser and IMoodFollower: the mood may have changed.
    void PrefsChanged() override { RenderBackground(); }
    void MoodPictureChanged() override { RenderBackground(); }

    // The parts, for tests.
    wxTextCtrl* FindField() const { return m_find; }
    wxTextCtrl* ReplaceField() const { return m_replace; }
    wxCheckBox* IgnoreCaseBox() const { return m_ignore_case; }
    wxButton* Button(ButtonId id) const { return m_buttons[id - 1]; }

  private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPaint(wxPaintEvent& event);

    MainBack& m_desk;
    wxBitmap m_background;
    std::array<LabelBox*, 3> m_labels{};
    wxTextCtrl* m_find = nullptr;
    wxTextCtrl* m_replace = nullptr;
    wxCheckBox* m_ignore_case = nullptr;
    std::array<wxButton*, 5> m_buttons{};
};
