/*
 * Lets the user write a status update, counts it while it is typed and hands it to the callback
 * given at construction. Typing raises a text event and SetText calls the count directly; both end
 * in UpdateCounter, which sets the number, its colour and the button's state from CountUpdate.
 * Pressing the button empties the box and passes the text on as UTF-8.
 */
#include "twitter/twitter_update_window.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace twitter {

namespace {
constexpr int kLimit = 140;
}

UpdateCount CountUpdate(const wxString& text) {
    UpdateCount count;
    for (wxUniChar c : text) {
        // "a<b" counts 1 + 4 + 1 = 6.
        count.length += (c == '<' || c == '>') ? 4 : 1;
    }
    // The red state begins at 140 itself: 139 shows 1 in black, 140 shows 0 in red and 141 shows 1
    // in red.
    count.over = count.length > kLimit - 1;
    count.shown = count.over ? count.length - kLimit : kLimit - count.length;
    return count;
}

TwitterUpdateWindow::TwitterUpdateWindow(wxWindow* parent,
                                         std::function<void(const std::string&)> send)
    : wxWindow(parent, wxID_ANY), m_send(std::move(send)) {
    SetBackgroundColour(*wxWHITE);
    m_label = new wxStaticText(this, wxID_ANY, "What are you doing?");
    m_counter = new wxStaticText(this, wxID_ANY, "140", wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    m_box =
        new wxTextCtrl(this, kBoxId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    m_update = new wxButton(this, kUpdateId, "update");
    m_update->Disable();

    m_box->Bind(wxEVT_TEXT, &TwitterUpdateWindow::OnTextChanged, this);
    m_update->Bind(wxEVT_BUTTON, &TwitterUpdateWindow::OnUpdate, this);
    Bind(wxEVT_SIZE, &TwitterUpdateWindow::OnSize, this);
}

void TwitterUpdateWindow::SetText(const std::string& text) {
    // ChangeValue raises no text event, unlike SetValue, so the counter has to be updated by hand.
    m_box->ChangeValue(wxString::FromUTF8(text));
    UpdateCounter();
}

std::string TwitterUpdateWindow::Text() const {
    return m_box->GetValue().utf8_string();
}

void TwitterUpdateWindow::OnTextChanged(wxCommandEvent&) {
    UpdateCounter();
}

void TwitterUpdateWindow::UpdateCounter() {
    const UpdateCount count = CountUpdate(m_box->GetValue());
    m_counter->SetForegroundColour(count.over ? *wxRED : *wxBLACK);
    m_counter->SetLabel(wxString::Format("%d", count.shown));
    m_counter->Refresh();
    // A text over the limit may still be sent; the server cuts it.
    m_update->Enable(count.length > 0);
}

void TwitterUpdateWindow::OnUpdate(wxCommandEvent&) {
    const std::string text = Text();
    if (text.empty()) {
        return;
    }
    // The text was copied before this. Clear raises a text event, which puts the counter back to
    // 140 and disables the button.
    m_box->Clear();
    m_send(text);
}

void TwitterUpdateWindow::OnSize(wxSizeEvent& event) {
    const int width = GetClientSize().x;
    // At a width of 300 the label ends at 240 and the counter takes 245 to 295, so the two do not
    // overlap.
    m_label->SetSize(10, 5, width - 70, 20);
    m_counter->SetSize(width - 55, 2, 50, 20);
    m_box->SetSize(5, 25, width - 10, 40);
    m_update->SetSize(width - 105, 70, 100, 20);
    event.Skip();
}

}  // namespace twitter
