#pragma once

class MainWindow;

// The three styles of the menu column, chosen in the View menu and kept in
// "show_float_menu" and "show_left_menu": the float menu, a tool window
// that stays up; the fade menu, which comes up when the pointer nears the
// window's left edge; the left menu, docked in a strip of the projects view.
void UseFloatMenu(MainWindow& window);
void UseFadeMenu(MainWindow& window);
void UseLeftMenu(MainWindow& window);
// At start: the float menu shows, or the left menu docks, as the
// preferences say; otherwise the fade menu waits for the pointer.
void RestoreMenuStyle(MainWindow& window);
