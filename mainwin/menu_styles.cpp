/*
 * Switches the menu column between its styles by moving one panel between the float window and the
 * projects view, and stores the choice. Each switch leaves at most one preference true; both false
 * mean the fade menu.
 */
#include "mainwin/menu_styles.h"

#include "mainwin/main_window.h"
#include "mainwin/menu_win.h"
#include "store/app_store.h"

void UseFloatMenu(MainWindow& window) {
    window.FloatMenu()->Undock();
    window.FloatMenu()->ShowMenu();
    window.FadeMenu()->HideMenu();
    g_store->SetBoolPref("show_float_menu", true);
    g_store->SetBoolPref("show_left_menu", false);
}

void UseFadeMenu(MainWindow& window) {
    window.FloatMenu()->Undock();
    window.FloatMenu()->HideMenu();
    g_store->SetBoolPref("show_float_menu", false);
    g_store->SetBoolPref("show_left_menu", false);
}

void UseLeftMenu(MainWindow& window) {
    window.FloatMenu()->HideMenu();
    window.FadeMenu()->HideMenu();
    g_store->SetBoolPref("show_float_menu", false);
    g_store->SetBoolPref("show_left_menu", true);
    // Docked last, after hiding has made the buttons release the mouse.
    window.FloatMenu()->Dock();
}

void RestoreMenuStyle(MainWindow& window) {
    if (g_store->GetBoolPref("show_float_menu")) {
        window.FloatMenu()->ShowMenu();
    } else if (g_store->GetBoolPref("show_left_menu")) {
        window.FloatMenu()->Dock();
    }
}
