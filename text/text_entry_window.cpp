/*
 * Passes each call on to the view that is the target at that moment, most of them through the
 * view's text control. The target is a plain pointer that is not owned here, so it must be changed
 * or cleared before its view is destroyed.
 */
#include "text/text_entry_window.h"

#include "platform/native_text_view.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"

void TextEntryWindow::set_background(unsigned char red, unsigned char green, unsigned char blue) {
    if (m_target) {
        platform::SetTextBackground(m_target->control(), wxColour(red, green, blue));
    }
}

void TextEntryWindow::set_font_face(const wxString& face) {
    if (m_target) {
        m_target->set_font_face(face);
    }
}

wxFont TextEntryWindow::get_font() const {
    // Without a target this is an invalid font, for which IsOk() is false.
    return m_target ? m_target->control()->GetFont() : wxFont();
}

wxString TextEntryWindow::line_text(long line) const {
    return m_target ? m_target->control()->GetLineText(line) : wxString();
}

void TextEntryWindow::set_text(const wxString& text) {
    if (m_target) {
        m_target->set_text(text);
    }
}

void TextEntryWindow::set_text_again(const wxString& text) {
    set_text(text);
}

void TextEntryWindow::cut() {
    if (m_target) {
        m_target->control()->cut_plain();
    }
}

void TextEntryWindow::copy() {
    if (m_target) {
        m_target->control()->copy_plain();
    }
}

void TextEntryWindow::paste() {
    if (m_target) {
        m_target->control()->paste_plain();
    }
}
