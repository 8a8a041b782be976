#include "mainwin/undo_change_desk.h"

#include "mainwin/main_window.h"

void undo_change_desk::perform() {
    m_window->ChangeDesk(m_old_desk, false);
}
