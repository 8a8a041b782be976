#pragma once

// What the preferences window asks of the main window it belongs to: the
// font command, the menu columns, the pad's scroll bar, and the two windows
// it puts away while it is up.
class IPrefsWinHost {
  public:
    virtual ~IPrefsWinHost() = default;

    // The font command for the pad or the notes, always through the
    // toolkit's standard font dialog whatever the picker preferences say;
    // with `override_face` the face chosen is also stored as the one forced
    // at every start.
    virtual void ChangeFontInStandardDialog(bool notes, bool override_face) = 0;
    // Both menu columns (float or fade, and the left one) build their
    // buttons again from the preferences.
    virtual void RebuildMenus() = 0;
    // The pad's scroll bar shows only while its text overflows (on), or
    // always (off).
    virtual void SetPadHideScroll(bool hide) = 0;

    // The floating Projects window.
    virtual bool ProjectsWindowShown() const = 0;
    virtual void ShowProjectsWindow(bool show) = 0;
    // The menu column docked down the window's left side.
    virtual bool LeftMenuShown() const = 0;
    virtual void ShowLeftMenu(bool show) = 0;
};
