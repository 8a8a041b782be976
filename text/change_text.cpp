/*
 * Forwards the undo to the text control while it still exists.
 */
#include "text/change_text.h"

#include "text/text_panel.h"

change_text::change_text(text_panel* control) : m_control(control) {}

void change_text::perform() {
    if (m_control) {
        m_control->Undo();
    }
}
