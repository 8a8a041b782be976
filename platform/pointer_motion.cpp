#include "platform/pointer_motion.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace platform {

namespace {

gboolean OnMotion(GtkWidget*, GdkEventMotion*, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return FALSE;  // the widget goes on handling the motion
}

void DeleteHandler(gpointer data, GClosure*) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

void WatchPointerMotion(wxWindow* window, std::function<void()> on_motion) {
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK);
    // The handler lives as long as the widget, which the window destroys.
    g_signal_connect_data(widget, "motion-notify-event", G_CALLBACK(OnMotion),
                          new std::function<void()>(std::move(on_motion)), DeleteHandler,
                          GConnectFlags(0));
}

}  // namespace platform
