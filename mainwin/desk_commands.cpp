// The main window's desk commands: changing desks (directly, through the
// desks overview and by undoing a change), folding the pad away or letting
// it fill the window, and bringing the notes out before a new item is added.

#include <wx/gdicmn.h>

#include <memory>

#include "desk/desks_view.h"
#include "desk/main_back.h"
#include "desk/notes_file.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "mainwin/undo_change_desk.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "text/undo_stack.h"
#include "widgets/cover_dialog.h"

void MainWindow::ChangeDesk(int desk, bool with_undo) {
    if (desk == m_current_desk || desk < 0 || desk >= kDeskCount) {
        return;
    }
    // The notes come out when the writer goes to another desk.
    MainBack* surface = m_projects_view->Desk();
    SetNotesShown(true);
    if (!surface->DeskLayout()) {
        surface->SetDeskLayout(true);
    }
    if (with_undo) {
        m_undo->push(std::make_unique<undo_change_desk>(this, m_current_desk, desk));
    }
    if (!SaveDeskNotes(m_current_desk)) {
        SayUnsaved({NotesFilePath(DeskFolder(m_project_folder, m_current_desk))});
    }
    m_current_desk = desk;
    if (!m_project_folder.empty()) {
        platform::EnsureFolder(DeskFolder(m_project_folder, desk));
    }
    ShowDesk(desk);
}

bool MainWindow::SaveDeskNotes(int desk) {
    if (m_project_folder.empty()) {
        return true;
    }
    const std::string folder = DeskFolder(m_project_folder, desk);
    platform::EnsureFolder(folder);
    if (!m_projects_view->Desk()->SaveNotes(folder, desk)) {
        // The notes stay on the desk and are written with the next save.
        LogMessage("The notes of desk " + std::to_string(desk + 1) + " could not be saved in " +
                   folder + ".");
        return false;
    }
    if (desk == m_current_desk) {
        // The quick save compares the shown desk with what its file holds.
        m_desk_written_key = folder;
        m_desk_written = m_projects_view->Desk()->Records(desk);
    }
    return true;
}

void MainWindow::ShowDesk(int desk) {
    MainBack* surface = m_projects_view->Desk();
    surface->SetDesk(desk);
    Relayout();
    surface->Refresh(false);
}

void MainWindow::ShowDesks() {
    const wxRect area = CoverDialog::ClientAreaOnScreen(this);
    auto* view = new DesksView(this, m_projects_view->Desk(), area.GetPosition(), area.GetSize());
    view->ShowCovering();
    const int chosen = view->GetChosenDesk();
    view->Destroy();
    if (chosen >= 0) {
        ChangeDesk(chosen, true);
    }
}

void MainWindow::ToggleShowingPad() {
    MainBack* surface = m_projects_view->Desk();
    surface->SetTextTarget(surface);
    surface->SetPadHidden(!(surface->PadHidden() && surface->PadHiding()));
    Relayout();
}

void MainWindow::ShowNotes() {
    SetNotesShown(true);
    if (!m_projects_view->Desk()->DeskLayout()) {
        ToggleShowingNotes(true);
    }
}

void MainWindow::ToggleShowingNotes(bool store_preference) {
    MainBack* surface = m_projects_view->Desk();
    const bool notes_were_shown = surface->DeskLayout();
    if (notes_were_shown) {
        // A note hidden with the desk cannot keep the keys: the writer's
        // next keys go to the pad instead of nowhere.
        surface->SetTextTarget(surface);
    }
    surface->SetDeskLayout(!notes_were_shown);
    if (surface->PadHidden()) {
        surface->SetPadHidden(false);
    }
    if (store_preference) {
        g_store->SetBoolPref("full_page", notes_were_shown);
    }
    Relayout();
}
