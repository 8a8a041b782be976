/*
 * Undoes a desk change through ChangeDesk itself, without recording another change.
 */
#include "mainwin/undo_change_desk.h"

#include "mainwin/desk_commands.h"
#include "mainwin/main_window.h"

void undo_change_desk::perform() {
    ChangeDesk(*m_window, m_old_desk, false);
}
