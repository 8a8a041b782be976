/*
 * Keeps a sticky note's colour and scratch state and paints the note in layers: paper, then text,
 * then scratch picture. Colours are held by name and looked up in g_store, which may be null. A
 * scratch number above zero also blocks editing, through CanEdit in the header. Record copies the
 * state into a NoteRecord, the form the notes file is written from.
 */
#include "desk/note_window.h"

#include <wx/dc.h>

#include <memory>
#include <random>

#include "desk/desk_undo.h"
#include "desk/i_desk_host.h"
#include "store/app_store.h"
#include "text/note_view.h"
#include "text/text_panel.h"

NoteWindow::NoteWindow(IDeskHost* host, MainBack* surface, double u, double v,
                       const std::string& colour)
    : BaseNoteWindow(host, surface, u, v) {
    std::string name = colour;
    if (name.empty() && g_store) {
        name = g_store->CurrentStickyColour();
    }
    // The name passed is never empty, since an empty one would equal the initial m_colour and
    // return early. The first colour records no undo step.
    SetColour(name.empty() ? std::string("yellow") : name, false);
}

void NoteWindow::SetColour(const std::string& name, bool with_undo) {
    if (name == m_colour) {
        return;
    }
    if (UndoStack* undo = with_undo && m_host ? m_host->GetUndoStack() : nullptr) {
        // Pushed while m_colour still holds the old name, so the step gets both names.
        undo->push(std::make_unique<undo_change_note_colour>(this, m_colour, name));
    }
    m_colour = name;
    // An unknown colour leaves the editor's background as it was.
    wxColour value = g_store ? g_store->StickyColour(name) : wxColour();
    if (value.IsOk()) {
        set_background(value.Red(), value.Green(), value.Blue());
    } else {
        TextChanged();
    }
}

void NoteWindow::SetScratch(int scratch) {
    m_scratch = scratch;
    if (m_scratch > 0) {
        EndEditing();
    }
}

void NoteWindow::ToggleScratched() {
    if (m_scratch > 0) {
        m_scratch = 0;
        return;
    }
    static std::mt19937 generator{std::random_device{}()};
    SetScratch(std::uniform_int_distribution<int>(1, 6)(generator));
}

void NoteWindow::DrawAt(wxDC& surface, int x, int y) {
    const wxBitmap* paper = g_store ? g_store->StickyPicture(m_colour) : nullptr;
    // Without a store, paper is null, so this return also guards the g_store uses below.
    if (!paper || !paper->IsOk() || !g_store->StickyColour(m_colour).IsOk()) {
        return;
    }
    surface.DrawBitmap(*paper, x, y, true);
    surface.SetClippingRegion(x + kTextLeft, y + kTextTop, kTextWidth, kTextHeight);
    surface.DrawBitmap(TextPicture(), x + kTextLeft, y + kTextTop);
    // The clip is lifted first so that the scratch picture is not cut to the text area.
    surface.DestroyClippingRegion();
    if (const wxBitmap* scratch = g_store->ScratchPicture(m_scratch); scratch && scratch->IsOk()) {
        surface.DrawBitmap(*scratch, x + 4, y + 4, true);
    }
}

DeskItem NoteWindow::Record() const {
    NoteRecord record;
    record.x = m_u;
    record.y = m_v;
    record.text = Text().utf8_string();
    record.colour = m_colour;
    record.scratched = m_scratch;
    return record;
}
