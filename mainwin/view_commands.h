#pragma once

#include <string>

#include "settings/preferences.h"

class MainWindow;

// The main window's view state: full screen, the zoom, the pad's ruled
// lines, and the faces of the pad and the notes. Each change the writer
// makes is kept in the preferences, and those that push an undo record can
// be taken back to the value before.

// One step of Zoom In; Zoom Out multiplies by the rounded reciprocal, so a
// step in and one out end just short of where they started.
inline constexpr double kZoomInStep = 1.2;
inline constexpr double kZoomOutStep = 0.8333333;

// Shows the frame over the whole display (without its menu bar unless
// "full_screen_menu") or as a window again, and stores "is_full_screen".
// A change pushes a record when `with_undo`.
void SetFullScreen(MainWindow& window, bool on, bool with_undo);

// Zooms the pad and the desk to `factor` (1.0 is 100 %), kept between
// kMinZoom and kMaxZoom, and stores it as "scale" (half the factor).
// Nothing happens when the scale stays as stored; a change pushes a record
// when `with_undo`.
void SetZoom(MainWindow& window, double factor, bool with_undo);
// Multiplies the stored zoom by `step`, with a record.
void ZoomBy(MainWindow& window, double step);

// The pad's page holds `count` ruled lines; the paper and "lines" keep it.
void SetLines(MainWindow& window, int count);
// One line fewer (the text grows) down to 5, one more up to 200.
void BiggerText(MainWindow& window);
void SmallerText(MainWindow& window);
// Draws the pad's ruled lines or leaves them out; the paper keeps it.
void ToggleDrawnLines(MainWindow& window);

// The face of the pad, or of every note, stored as "font" or "notes_font".
void SetPadFont(MainWindow& window, const std::string& face);
void SetNotesFont(MainWindow& window, const std::string& face);
// Asks for a face. With `standard_dialog`, or "use_netbook_font_overlay"
// off, through the toolkit's font dialog; otherwise through the program's
// own font picker: the floating dialog with "use_dialog_font", else the
// window's picker laid over its client area. For the pad the chosen size
// sets the lines too (the page's height over the size, at least 5). With
// `override_face` the face is also stored as the one that overrides the
// writer's choice at start. A change pushes a record.
void ChangeFont(MainWindow& window, bool notes, bool override_face, bool standard_dialog);
