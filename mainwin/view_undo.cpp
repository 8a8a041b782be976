/*
 * Takes view changes back through the same setters that made them, given the old values, so that
 * screen and preferences stay in step.
 */
#include "mainwin/view_undo.h"

#include "mainwin/main_window.h"
#include "mainwin/view_commands.h"
#include "store/app_store.h"

void undo_full_screen::perform() {
    SetFullScreen(*m_window, m_old, false);
}

void change_zoom::perform() {
    // Stored scales are half the factor: 0.6 goes back as 1.2.
    SetZoom(*m_window, m_old * 2, false);
}

void change_font::perform() {
    SetPadFont(*m_window, m_old.face);
    if (m_override) {
        g_store->SetPref("override_font", m_old.override_face);
    }
    if (m_old.lines != m_new.lines && m_old.lines > 0) {
        SetLines(*m_window, m_old.lines);
    }
}

void change_notes_font::perform() {
    SetNotesFont(*m_window, m_old);
    if (m_override) {
        g_store->SetPref("override_notes_font", m_old_override);
    }
}
