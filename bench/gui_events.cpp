/*
 * Pumps GTK dry on both sides of wx's pending and idle work, which can queue more events.
 */
#include "gui_events.h"

#include <gtk/gtk.h>
#include <wx/app.h>

void DrainEvents() {
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();  // closed windows are deleted when idle
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
}
