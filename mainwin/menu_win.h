#pragma once

#include <wx/frame.h>

#include <memory>
#include <vector>

#include "settings/i_prefs_user.h"
#include "widgets/callback_interfaces.h"

class ImageButton;
class MainWindow;
class MenuBackWin;
class Timer;

// The column of picture buttons for the most frequent actions (the desks,
// new notes and photos dragged onto the desk, full screen, the full pad
// view, the fonts). The main window has two: the float menu, a small tool
// window that stays up until closed and whose panel docks into the projects
// view for the left menu, and the fade menu, a borderless strip over the
// left edge of the window that fades in when the pointer comes near and
// fades out when left alone.
class MenuWin : public wxFrame, public IButtonUser, public ITimerUser, public IPrefsUser {
  public:
    enum class Kind { kFloat, kFade };

    // The buttons' ids, reported to ButtonPressed.
    enum ButtonId {
        kShowDesks = 0,
        kNote = 1,
        kFullScreen = 4,
        kPadFont = 5,
        kYellowNote = 6,  // through 11: yellow, blue, green, purple, pink, orange
        kOrangeNote = 11,
        kNoteFont = 12,
        kPicture = 13,
        kFlipView = 14,
    };

    // The fade menu's highest opacity (of 255), reached in steps of 10
    // every 50 ms; it fades out after nine idle ticks of 200 ms.
    static constexpr int kFullAlpha = 150;
    static constexpr int kFadeTimer = 0;
    static constexpr int kHideTimer = 1;

    MenuWin(MainWindow* main_window, Kind kind);
    ~MenuWin() override;

    // The buttons again, after "show_all_note_menus", "show_pad_font_option"
    // or "show_note_font_option" changed.
    void Rebuild();

    // The float menu shows as it is; the fade menu shows at its full
    // opacity and starts counting idle time.
    void ShowMenu();
    void HideMenu();
    // The fade menu comes up over the window's left edge, unless the float
    // menu is up; the float menu never fades.
    void FadeIn();
    void FadeOut();

    // The left menu: the panel goes into the projects view, or back.
    void Dock();
    void Undock();
    bool IsDocked() const;

    bool AlwaysShown() const { return m_always_shown; }
    bool FadingIn() const { return m_fading_in; }
    int Alpha() const { return m_alpha; }
    MenuBackWin* Panel() const { return m_panel; }
    // The buttons from top to bottom.
    const std::vector<ImageButton*>& Buttons() const { return m_buttons; }
    const Timer& FadeTimer() const { return *m_fade_timer; }
    const Timer& HideTimer() const { return *m_hide_timer; }

    // IButtonUser
    void ButtonPressed(int button_id) override;
    void ButtonHover() override { m_idle_count = 0; }
    // ITimerUser: a fade step or an idle tick.
    void TimerFired(int timer_id) override;
    // IPrefsUser: the mood behind the buttons may have changed.
    void PrefsChanged() override;

  private:
    void BuildButtons();
    // Lays the fade menu over the main window's left edge.
    void PlaceOverMainWindow();
    // Blends the window at `alpha` where the display can; without a
    // compositor it stays opaque.
    void ApplyAlpha();
    void StartDragging(bool note);
    void OnPanelMotion(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);

    MainWindow* m_main_window;
    MenuBackWin* m_panel;
    std::vector<ImageButton*> m_buttons;
    int m_column_height = 0;
    bool m_always_shown;
    bool m_placed = false;  // the float menu was put beside the window once
    bool m_fading_in = false;
    int m_alpha = 0;
    int m_idle_count = 0;
    std::unique_ptr<Timer> m_fade_timer;
    std::unique_ptr<Timer> m_hide_timer;
};
