#pragma once

#include "text/base_text_view.h"

// The pad's view when the project keeps its pad as "pad.rtf": no rules, the
// control fills the view. The file's bytes are shown and saved as they are.
class rtf_page_view : public base_text_view {
  public:
    rtf_page_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                  UndoStack* undo_stack);

    void layout() override;
    void paint_to(wxDC& surface, int x, int y) override {}
};
