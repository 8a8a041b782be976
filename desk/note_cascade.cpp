#include "desk/note_cascade.h"

DeskPosition NoteCascade::Next() {
    // Walk down and to the right through the margin left of the pad.
    m_x += 0.05;
    if (m_x > -1) {
        m_x = -1.4;
        m_row += 0.05;
        m_y = m_row;
        if (m_row >= 1) {
            m_row = -0.8;
        }
    }
    m_y += 0.05;
    if (m_y > 1) {
        m_y = 0;
    }
    return DeskPosition{m_x, m_y};
}
