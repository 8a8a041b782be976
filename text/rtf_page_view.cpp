/*
 * A text view that clips child windows out of its own painting and sizes its control to the client
 * area.
 */
#include "text/rtf_page_view.h"

#include "text/text_panel.h"

rtf_page_view::rtf_page_view(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, UndoStack* undo_stack)
    : base_text_view(parent, id, pos, size, undo_stack, wxCLIP_CHILDREN) {}

void rtf_page_view::layout() {
    m_control->SetSize(GetClientSize());
}
