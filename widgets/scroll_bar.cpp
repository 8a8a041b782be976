#include "widgets/scroll_bar.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#ifdef __WXGTK__
namespace {

// The toolkit drops pointer motion over a native GTK scroll bar (it arrives
// on the bar's own input window, which the toolkit does not count as the
// control's), so the bar listens to GTK for it.
gboolean OnNativeMotion(GtkWidget*, GdkEventMotion*, gpointer bar) {
    static_cast<ScrollBar*>(bar)->ReportHover();
    return FALSE;  // the bar goes on handling the motion
}

}  // namespace
#endif

ScrollBar::ScrollBar(int scrollbar_id, IScrollUser* user, wxWindow* parent, long style)
    : wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                  "scrollBar"),
      m_scrollbar_id(scrollbar_id),
      m_user(user) {
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
          wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        Bind(type, &ScrollBar::OnScroll, this);
    }
#ifdef __WXGTK__
    GtkWidget* widget = GetHandle();
    gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK);
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnNativeMotion), this);
#else
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        event.Skip();
        ReportHover();
    });
#endif
}

ScrollBar::~ScrollBar() {
#ifdef __WXGTK__
    g_signal_handlers_disconnect_by_data(GetHandle(), this);
#endif
}

void ScrollBar::ReportHover() {
    if (m_user) {
        m_user->ScrollHover();
    }
}

void ScrollBar::OnScroll(wxScrollEvent& event) {
    event.Skip();
    if (m_user) {
        m_user->Scrolled(m_scrollbar_id);
    }
}
