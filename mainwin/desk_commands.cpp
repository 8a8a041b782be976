/*
 * Carries out the desk commands on the surface that the projects view holds: adding items,
 * changing desks, folding pad or notes, and opening the two covering overviews. No state is kept
 * here; the functions read the surface's flags, set new ones, and where that can move things have
 * the window lay itself out again. The three adding functions go through ShowNotes first, so an
 * item does not land on a desk that is out of sight. The desks overview only yields a number,
 * which ChangeDesk turns into the saving, the undo record and the switch.
 */
#include "mainwin/desk_commands.h"

#include <wx/gdicmn.h>
#include <wx/scrolwin.h>

#include <memory>

#include "desk/desks_view.h"
#include "desk/main_back.h"
#include "desk/notes_dialog.h"
#include "desk/notes_file.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/save_commands.h"
#include "mainwin/undo_change_desk.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "text/undo_stack.h"
#include "widgets/cover_dialog.h"

namespace {

MainBack& Surface(MainWindow& window) {
    return *window.GetProjectsView()->Desk();
}

}  // namespace

void AddNote(MainWindow& window, int colour_index) {
    static const char* const kColours[] = {"yellow", "blue", "green", "purple", "pink", "orange"};
    // The index must be 0 to 5, as nothing here checks it; 2 picks green. The colour goes to the
    // store before the note is added, because AddNextNote is given none.
    g_store->SetStickyColour(kColours[colour_index]);
    ShowNotes(window);
    Surface(window).AddNextNote();
    window.Relayout();
    Surface(window).Refresh(false);
}

void AddNoteWithText(MainWindow& window, const std::string& text) {
    ShowNotes(window);
    Surface(window).AddNextNoteWithText(wxString::FromUTF8(text));
    window.Relayout();
    Surface(window).Refresh(false);
}

void AddPicture(MainWindow& window) {
    ShowNotes(window);
    Surface(window).AddPictureFromChooser();
    window.Relayout();
    Surface(window).Refresh(false);
}

void ShowNotes(MainWindow& window) {
    window.SetNotesShown(true);
    // The toggle flips whatever state it finds, so it may run only while the desk layout is off.
    // Coming from there it stores "full_page" as false.
    if (!Surface(window).DeskLayout()) {
        ToggleShowingNotes(window, true);
    }
}

void ChangeDesk(MainWindow& window, int desk, bool with_undo) {
    MainBack& surface = Surface(window);
    const int shown = surface.CurrentDesk();
    if (desk == shown || desk < 0 || desk >= kDeskCount) {
        return;
    }
    // The notes come out when the writer goes to another desk.
    window.SetNotesShown(true);
    // The layout is set directly rather than through ToggleShowingNotes, so "full_page" keeps its
    // stored value.
    if (!surface.DeskLayout()) {
        surface.SetDeskLayout(true);
    }
    if (with_undo) {
        window.GetUndoStack()->push(std::make_unique<undo_change_desk>(&window, shown, desk));
    }
    ProjectSession& session = window.Session();
    // The desk left is saved while it is still the current one. A failed save is reported but does
    // not stop the change.
    if (!session.SaveDeskNotes(shown)) {
        SayUnsaved(window, {NotesFilePath(DeskFolder(session.Folder(), shown))});
    }
    // Without a working folder there is no place to make the new desk's folder in.
    if (!session.Folder().empty()) {
        platform::EnsureFolder(DeskFolder(session.Folder(), desk));
    }
    surface.SetDesk(desk);
    window.Relayout();
    surface.Refresh(false);
}

void ShowDesks(MainWindow& window) {
    const wxRect area = CoverDialog::ClientAreaOnScreen(&window);
    auto* view = new DesksView(&window, &Surface(window), area.GetPosition(), area.GetSize());
    view->ShowCovering();
    // The choice is read before Destroy, after which the view must not be used. A negative number
    // means no desk was chosen.
    const int chosen = view->GetChosenDesk();
    view->Destroy();
    if (chosen >= 0) {
        ChangeDesk(window, chosen, true);
    }
}

void ArrangeNotes(MainWindow& window) {
    MainBack& surface = Surface(window);
    // The overview draws the items itself, over a desk that shows none; a
    // note being written in ends its editing, and the keys stay with the pad.
    surface.SetTextTarget(&surface);
    surface.SetNotesDrawn(false);
    // Paints the surface now instead of at the next idle moment, so the items are gone before the
    // overview covers it.
    surface.Update();
    // The view lies over the surface where its scrolling area shows it.
    int view_x = 0;
    int view_y = 0;
    // Gives the surface's origin as seen through the scrolling: scrolled down by 100 pixels,
    // view_y is -100.
    window.GetProjectsView()->Area()->CalcScrolledPosition(0, 0, &view_x, &view_y);
    const wxRect area = CoverDialog::ClientAreaOnScreen(&window);
    auto* dialog = new NotesDialog(&window, &surface, area.GetPosition(), area.GetSize(),
                                   surface.GetClientSize(), view_x, view_y);
    dialog->ShowCovering();
    dialog->Destroy();
    surface.SetTextTarget(&surface);
    surface.SetNotesDrawn(true);
}

void ToggleShowingPad(MainWindow& window) {
    MainBack& surface = Surface(window);
    surface.SetTextTarget(&surface);
    // The pad is brought back only when both flags are set; if either is clear it is told to hide.
    surface.SetPadHidden(!(surface.PadHidden() && surface.PadHiding()));
    window.Relayout();
}

void ToggleShowingNotes(MainWindow& window, bool store_preference) {
    MainBack& surface = Surface(window);
    const bool notes_were_shown = surface.DeskLayout();
    if (notes_were_shown) {
        // A note hidden with the desk cannot keep the keys: the writer's
        // next keys go to the pad instead of nowhere.
        surface.SetTextTarget(&surface);
    }
    surface.SetDeskLayout(!notes_were_shown);
    if (surface.PadHidden()) {
        surface.SetPadHidden(false);
    }
    if (store_preference) {
        // The value is the notes' state before the toggle: notes that were shown are now gone, so
        // the pad fills the window and true is stored.
        g_store->SetBoolPref("full_page", notes_were_shown);
    }
    window.Relayout();
}
