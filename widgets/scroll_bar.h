#pragma once

#include <wx/scrolbar.h>

#include "widgets/callback_interfaces.h"

// The toolkit's own scroll bar, reporting every scroll event and every mouse
// movement over it to an IScrollUser. The owner sets position, thumb size,
// range and page through the toolkit's calls and reads the new position from
// the bar itself when told that it scrolled.
class ScrollBar : public wxScrollBar {
  public:
    // The user may be null; the bar then reports nothing.
    ScrollBar(int scrollbar_id, IScrollUser* user, wxWindow* parent, long style);

    // Tells the user that the pointer moved over the bar.
    void ReportHover();

  private:
    void OnScroll(wxScrollEvent& event);

    int m_scrollbar_id;
    IScrollUser* m_user;
};
