#include "widgets/scroll_bar.h"

#include "platform/pointer_motion.h"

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
    // The toolkit drops pointer motion over a native scroll bar (it arrives
    // on the bar's own input window), so the bar asks the platform for it.
    platform::WatchPointerMotion(this, [this] { ReportHover(); });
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
