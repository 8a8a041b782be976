/*
 * Runs the surface that holds the writing pad in its plain and rich text views, and the notes and
 * photos lying on several desks. Mouse, timer and pad listener events come in here, change the
 * layout, the item lists or the text target, and end in a repaint built from a DeskScene. Most
 * item operations work on the current desk and on the text target, so hit tests set the target
 * before a menu or command uses it. Removal hands ownership of the item out, which lets the undo
 * entries keep deleted items. The host and the store may be null and are tested before use.
 */
#include "desk/main_back.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <utility>
#include <variant>

#include "desk/base_note_window.h"
#include "desk/desk_undo.h"
#include "desk/i_desk_host.h"
#include "desk/item_menus.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "desk/word_count_label.h"
#include "projects/mood.h"
#include "store/app_store.h"
#include "text/page_view.h"
#include "text/rtf_page_view.h"
#include "text/text_panel.h"
#include "text/view_search.h"
#include "widgets/timer.h"

namespace {

// TimerFired tells the two timers apart by these ids alone, so they must differ.
constexpr int kPickTimerId = 1;
// The pad folds away and comes back in ten steps, 10 ms apart.
constexpr int kHideTimerId = 2;
constexpr int kHideStepMilliseconds = 10;
// A photo dropped from the menu opens the picture chooser this much later,
// once the drop has been painted.
constexpr int kPickMilliseconds = 10;

PixelPoint ToPixels(const wxPoint& at) {
    return PixelPoint{at.x, at.y};
}

}  // namespace

// The pad, the count label and the rich view are child windows, so wxWidgets destroys them with
// this one. Without a host the pad gets no undo stack, and without a store the scale is 1.0 and
// the pad keeps its own font.
MainBack::MainBack(IDeskHost* host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                   const wxSize& size)
    : BackWindow(parent, id, pos, size),
      m_host(host),
      m_pad(new page_view(this, wxID_ANY, wxPoint(50, 5), wxSize(500, 500),
                          host ? host->GetUndoStack() : nullptr,
                          g_store && g_store->GetBoolPref("hide_scroll"))),
      m_count(new WordCountLabel(this)),
      m_hide_timer(std::make_unique<Timer>(this, kHideTimerId)),
      m_pick_timer(std::make_unique<Timer>(this, kPickTimerId)) {
    m_layout.SetScale(g_store ? g_store->GetDoublePref("scale") : 1.0);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(220, 220, 220));
    set_target(m_pad);
    if (g_store) {
        m_mood = g_store->CurrentMood();
        // A face the writer forced overrides the pad font and becomes it.
        std::string face = g_store->GetPref("override_font");
        if (face.empty()) {
            face = g_store->GetPref("font");
        } else {
            g_store->SetPref("font", face);
        }
        m_pad->set_font_face(wxString::FromUTF8(face));
    }
    // One callback serves the three listener lists; the id given here is what tells it which of
    // them fired. The destructor has to undo each of these registrations.
    m_pad->overflow_listeners().add(this, kPadOverflowId);
    m_pad->fits_listeners().add(this, kPadFitsId);
    m_pad->own_listeners().add(this, kPadClickedId);
    m_count->Follow(m_pad);
    SetTextTarget(this);

    Bind(wxEVT_PAINT, &MainBack::OnPaint, this);
    Bind(wxEVT_SIZE, &MainBack::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &MainBack::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &MainBack::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &MainBack::OnRightDown, this);
    Bind(wxEVT_MOTION, &MainBack::OnMotion, this);
    // The handler does nothing and does not call Skip, which ends the handling of typed characters
    // that reach the surface itself.
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
}

// The child windows outlive this body, since the wxWindow destructor deletes them, so the pad can
// still be used here to take this object off its lists. The target and the dragged pointer are
// cleared before the items, as both may point at an item that Clear destroys.
MainBack::~MainBack() {
    m_pad->overflow_listeners().remove(this);
    m_pad->fits_listeners().remove(this);
    m_pad->own_listeners().remove(this);
    m_count->Follow(nullptr);
    m_text_target = nullptr;
    m_dragged = nullptr;
    m_items.Clear();
}

// ---- Layout ----------------------------------------------------------------

int MainBack::ScrollBarRoom() const {
    // The rich text view never takes room for a bar. For the plain pad the room is the system's
    // bar width plus one pixel: a 15 pixel bar gives 16. A platform without this metric answers
    // -1, which comes out as 0.
    if (m_rich_text || !m_pad->scroll_bar_shown()) {
        return 0;
    }
    return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 1;
}

void MainBack::SetPadRect(double left, double top, double width, double height) {
    m_layout.SetPadRect(left, top, width, height, ScrollBarRoom());
}

// The bar's room is in screen pixels, so it is handed over again after the scale changes.
// LayoutDesk is not called here; the views keep their places until it runs.
void MainBack::SetScale(double scale) {
    m_layout.SetScale(scale);
    m_layout.SetScrollBar(ScrollBarRoom());
}

void MainBack::SetHideScroll(bool on) {
    // This has to come before ScrollBarRoom, which asks the pad whether its bar is shown.
    m_pad->set_hide_scroll(on);
    m_layout.SetScrollBar(ScrollBarRoom());
    LayoutDesk();
}

DeskGeometry MainBack::Geometry() const {
    const wxSize client = GetClientSize();
    return m_layout.Geometry(client.GetWidth(), client.GetHeight());
}

// The target is dropped before the layout switches, so no item is the target while the desk is
// laid out anew.
void MainBack::SetDeskLayout(bool on) {
    SetTextTarget(nullptr);
    m_layout.SetDeskLayout(on);
    LayoutDesk();
}

// Starts the fold and returns; TimerFired carries out the steps. The text view is hidden at once
// when folding, but comes back only after the last step of unfolding, so the drawn page is what
// moves in between.
void MainBack::SetPadHidden(bool hide) {
    if (!hide && !m_layout.PadHidden()) {
        return;  // shown already
    }
    // Update paints straight away, so the surface is up to date on screen before the first step
    // and before the view is hidden.
    Refresh(false);
    Update();
    m_layout.StartFold(hide);
    if (hide) {
        PadView()->Hide();
    }
    // A call in the middle of a fold finds the timer running and leaves it so; StartFold has
    // already set the new direction for the next step.
    if (!m_hide_timer->IsRunning()) {
        m_hide_timer->Start(kHideStepMilliseconds);
    }
}

void MainBack::TimerFired(int timer_id) {
    switch (timer_id) {
        case kPickTimerId:
            m_pick_timer->Stop();
            // The photo dropped from the menu asks for its picture, unless
            // it was deleted in the meantime.
            if (WeeWin* photo = FindItem(std::exchange(m_waiting_photo, 0))) {
                // The cast holds because OnLeftUp stores the id of an item only after checking
                // that its kind is "Photo". The exchange has already cleared the id, so one drop
                // asks for a picture once.
                ChoosePictureOrDrop(static_cast<Poloroid*>(photo));
            }
            break;
        case kHideTimerId:
            // The timer stops at either end of the fold. The layout below runs after every step,
            // the last one included, so the view that was just shown also gets its final
            // rectangle.
            switch (m_layout.StepFold()) {
                case SurfaceLayout::FoldStep::kMoving:
                    break;
                case SurfaceLayout::FoldStep::kFolded:
                    m_hide_timer->Stop();
                    break;
                case SurfaceLayout::FoldStep::kUnfolded:
                    m_hide_timer->Stop();
                    PadView()->Show();
                    break;
            }
            LayoutDesk();
            Refresh(false);
            break;
        default:
            break;
    }
}

// A view already in place is left alone, which spares the text control a new layout on each call
// of LayoutDesk.
void MainBack::PlaceView(base_text_view* view, const PixelRect& rect) {
    if (view->GetRect() != wxRect(rect.x, rect.y, rect.width, rect.height)) {
        view->set_geometry(rect.x, rect.y, rect.width, rect.height);
    }
}

// Brings items, text views and count label in line with the layout and the present client size.
// Both text views get the same rectangle, hidden or not, so switching between them needs no layout
// of its own. The count shows only in the desk layout with the pad not hidden.
void MainBack::LayoutDesk() {
    for (auto& item : Current()) {
        item->UpdatePosition();
    }
    const wxSize client = GetClientSize();
    const PixelRect view = m_layout.PadViewRect(client.GetWidth(), client.GetHeight());
    PlaceView(m_pad, view);
    if (m_rich_pad) {
        PlaceView(m_rich_pad, view);
    }
    m_count->Place(m_layout.PageRect(), m_layout.DeskLayout() && !m_layout.PadHidden());
    Refresh(false);
}

void MainBack::OnSize(wxSizeEvent&) {
    LayoutDesk();
}

// The rich view must exist before the flag is set, because PadView returns it without a check as
// soon as the flag is true. Target and count label move to the chosen view even while the pad is
// hidden.
void MainBack::SetRichTextMode(bool on) {
    if (on) {
        RichPadView();
    }
    m_rich_text = on;
    // A hidden pad stays hidden; the chosen view comes back with it.
    if (!m_layout.PadHidden()) {
        m_pad->Show(!on);
        if (m_rich_pad) {
            m_rich_pad->Show(on);
        }
    }
    set_target(PadView());
    m_count->Follow(PadView());
}

rtf_page_view* MainBack::RichPadView() {
    // Made when first needed: most pads are plain text, and a window starts
    // sooner without a second text control.
    if (!m_rich_pad) {
        // The new view takes over the plain pad's place, size and font, and stays hidden until
        // SetRichTextMode or the end of an unfold shows it. Later font changes reach it through
        // SetPadFont.
        m_rich_pad = new rtf_page_view(this, wxID_ANY, m_pad->GetPosition(), m_pad->GetSize(),
                                       m_host ? m_host->GetUndoStack() : nullptr);
        m_rich_pad->Hide();
        m_rich_pad->set_font_face(m_pad->font_face());
    }
    return m_rich_pad;
}

// Gives the view in use. The flag may be true only once the rich view has been made, otherwise
// this would be null and the find and replace methods would dereference it.
base_text_view* MainBack::PadView() const {
    return m_rich_text ? static_cast<base_text_view*>(m_rich_pad) : m_pad;
}

bool MainBack::FindNext(const wxString& find, bool ignore_case) {
    return FindNextIn(*PadView(), find, ignore_case);
}

bool MainBack::FindPrevious(const wxString& find, bool ignore_case) {
    return FindPreviousIn(*PadView(), find, ignore_case);
}

bool MainBack::ReplaceSelection(const wxString& replacement) {
    return ReplaceSelectionIn(*PadView(), replacement);
}

bool MainBack::ReplaceAndFindNext(const wxString& find, const wxString& replacement,
                                  bool ignore_case) {
    return ReplaceAndFindNextIn(*PadView(), find, replacement, ignore_case);
}

long MainBack::ReplaceAll(const wxString& find, const wxString& replacement, bool ignore_case) {
    return ReplaceAllIn(*PadView(), find, replacement, ignore_case);
}

wxSize MainBack::page_size() const {
    return PadView()->GetSize();
}

void MainBack::set_focused(bool focused) {
    TextEntryWindow::set_focused(focused);
    // While the pad is folded its view is hidden, and the keyboard focus is not sent to it.
    if (focused && PadView()->IsShown()) {
        PadView()->control()->SetFocus();
    }
}

void MainBack::callback(int id) {
    switch (id) {
        case kPadOverflowId:
        case kPadFitsId:
            // The pad takes or gives up the room of its scroll bar.
            m_pad->show_scroll_bar(id == kPadOverflowId);
            // The room is worked out after the pad has switched its bar, since ScrollBarRoom reads
            // that state.
            m_layout.SetScrollBar(ScrollBarRoom());
            LayoutDesk();
            break;
        case kPadClickedId:
            // A click on the pad takes the target back from an item. With no item as target there
            // is nothing to change and no repaint.
            if (TargetItem()) {
                SetTextTarget(this);
                Refresh(false);
            }
            break;
        default:
            break;
    }
}

// ---- Items -----------------------------------------------------------------

template <typename Item>
Item* MainBack::PutOnCurrentDesk(std::unique_ptr<Item> item) {
    // The plain pointer is taken before the move empties the unique_ptr; the desk owns the item
    // from then on, and the caller gets a pointer it must not delete.
    Item* added = item.get();
    m_items.Add(std::move(item), m_items.Current());
    added->UpdatePosition();
    // LoadNotes adds many items in a row and asks for one relayout at its end, so the single ones
    // are left out while it runs.
    if (m_host && !m_loading_notes) {
        m_host->Relayout();
    }
    Refresh(false);
    return added;
}

NoteWindow* MainBack::AddNoteAt(double u, double v, const std::string& colour) {
    return PutOnCurrentDesk(std::make_unique<NoteWindow>(m_host, this, u, v, colour));
}

// The cascade supplies the next free-standing place. The undo entry is pushed after the note lies
// on the desk and records which desk that was.
NoteWindow* MainBack::AddNextNote() {
    const DeskPosition at = m_cascade.Next();
    NoteWindow* note = AddNoteAt(at.u, at.v, std::string());
    SetTextTarget(note);
    if (UndoStack* undo = m_host ? m_host->GetUndoStack() : nullptr) {
        undo->push(std::make_unique<undo_add_note>(note, m_items.Current()));
    }
    return note;
}

// Unlike AddNextNote, this leaves the text target where it is.
NoteWindow* MainBack::AddNextNoteWithText(const wxString& text) {
    const DeskPosition at = m_cascade.Next();
    NoteWindow* note = AddNoteAt(at.u, at.v, std::string());
    // Set before the note has an editor, so it is no edit of the writer's.
    note->set_text(text);
    if (UndoStack* undo = m_host ? m_host->GetUndoStack() : nullptr) {
        undo->push(std::make_unique<undo_add_note>(note, m_items.Current()));
    }
    return note;
}

Poloroid* MainBack::AddPhotoAt(double u, double v) {
    return PutOnCurrentDesk(std::make_unique<Poloroid>(m_host, this, u, v));
}

Poloroid* MainBack::AddNextPhoto() {
    const DeskPosition at = m_cascade.Next();
    Poloroid* photo = AddPhotoAt(at.u, at.v);
    SetTextTarget(photo);
    return photo;
}

bool MainBack::AddPictureFromChooser() {
    return ChoosePictureOrDrop(AddNextPhoto());
}

// Returns true only if a picture was opened and the photo still exists. A photo left without a
// picture is taken off its desk and discarded, without an undo entry.
bool MainBack::ChoosePictureOrDrop(Poloroid* photo) {
    // The id is read before the chooser opens, because afterwards the pointer may be dangling and
    // only a lookup by id can tell.
    const std::uint64_t id = photo->Id();
    const bool chosen = photo->ChoosePicture() == PictureResult::kOpened;
    // The chooser runs events of its own; the photo may be gone by now.
    WeeWin* still_there = FindItem(id);
    if (!chosen && still_there) {
        // The desk is looked up afresh, as it need not be the current one when the chooser closes.
        std::unique_ptr<WeeWin> removed = TakeItemFromDesk(still_there, DeskOf(still_there), true);
        removed->Discard();
    }
    Refresh(false);
    return chosen && still_there;
}

// Takes an item off the current desk and gives its ownership to the caller, or returns null if it
// does not lie there. Nothing is recorded for undo; DeleteItem and MoveItemToDesk do that
// themselves.
std::unique_ptr<WeeWin> MainBack::RemoveItem(WeeWin* item, bool relayout) {
    const int desk = m_items.Current();
    // IndexOf answers the length of the desk's list for an item that is not on it.
    if (m_items.IndexOf(item, desk) == m_items.Desk(desk).size()) {
        return nullptr;
    }
    // The removed item keeps no part in the desk's typing or dragging.
    if (TargetItem() == item) {
        SetTextTarget(nullptr);
    }
    // Editing ends while the desk still owns the item, so that it leaves with no editor open.
    item->EndEditing();
    if (m_dragged == item) {
        m_dragged = nullptr;
        // Without an item to drag the mouse capture has no use, and it would keep sending mouse
        // events here.
        if (HasCapture()) {
            ReleaseMouse();
        }
    }
    std::unique_ptr<WeeWin> removed = m_items.Take(item, desk);
    if (m_items.Desk(desk).empty() && m_host) {
        m_host->SetNotesShown(false);
    }
    if (relayout && m_host) {
        m_host->Relayout();
    }
    Refresh(false);
    return removed;
}

// Puts the item on top of the given desk. A null item or a number that is no desk gives false, and
// the item, already passed in by value, is then destroyed. Only the shown desk needs the position
// now; SetDesk updates the others when they appear.
bool MainBack::AddItemToDesk(std::unique_ptr<WeeWin> item, int desk) {
    if (!item || !m_items.IsDesk(desk)) {
        return false;
    }
    if (desk == m_items.Current()) {
        item->UpdatePosition();
    }
    m_items.Add(std::move(item), desk);
    Refresh(false);
    return true;
}

// Works for each desk, but only the current one goes through RemoveItem with its care for target,
// editing and drag. For a hidden desk the relayout argument has no effect.
std::unique_ptr<WeeWin> MainBack::TakeItemFromDesk(WeeWin* item, int desk, bool relayout) {
    if (desk == m_items.Current()) {
        return RemoveItem(item, relayout);
    }
    // Items of a desk that is not shown are neither edited nor dragged.
    return m_items.Take(item, desk);
}

// Puts an item back at its old index, which is also its old place in the stack: the end of the
// list is the top. Taken from index 1 of three items, it lies again between the other two.
bool MainBack::RestoreItem(std::unique_ptr<WeeWin> item, int desk, std::size_t index) {
    if (!item || !m_items.IsDesk(desk)) {
        return false;
    }
    const bool shown = desk == m_items.Current();
    // Read before the insertion, after which the desk is never empty.
    const bool was_empty = m_items.Desk(desk).empty();
    if (shown) {
        item->UpdatePosition();
    }
    m_items.Insert(std::move(item), desk, index);
    if (shown && m_host) {
        if (was_empty) {
            m_host->SetNotesShown(true);
        }
        m_host->Relayout();
    }
    Refresh(false);
    return true;
}

bool MainBack::DeleteFocusedItem() {
    return DeleteItem(TargetItem());
}

// Deletes from the current desk so that it can be undone: the item is not destroyed but moves into
// the undo entry with its desk and index. Without an undo stack it is destroyed on return.
bool MainBack::DeleteItem(WeeWin* item) {
    const int desk = m_items.Current();
    // The index has to be found before the removal, which makes the item unfindable. For null the
    // 0 is only a filler, since the next test refuses null first.
    const std::size_t index = item ? m_items.IndexOf(item, desk) : 0;
    if (!item || index == m_items.Desk(desk).size()) {
        return false;
    }
    std::unique_ptr<WeeWin> removed = RemoveItem(item, true);
    if (UndoStack* undo = m_host ? m_host->GetUndoStack() : nullptr) {
        undo->push(std::make_unique<undo_delete_note>(std::move(removed), desk, index));
    }
    return true;
}

// Moves an item by taking it off one desk and adding it on top of the other. The object itself
// stays at the same address, so the item pointer is still good for the undo entry after ownership
// has moved twice.
void MainBack::MoveItemToDesk(WeeWin* item, int from, int to, bool with_undo) {
    // Moving to the desk it lies on puts it on top of that desk.
    if (!item || !m_items.IsDesk(from) || !m_items.IsDesk(to)) {
        return;
    }
    item->EndEditing();
    const std::size_t index = m_items.IndexOf(item, from);
    std::unique_ptr<WeeWin> moved = TakeItemFromDesk(item, from, false);
    if (!moved) {
        return;
    }
    // When the only item of the current desk is moved to that same desk, taking it off has emptied
    // the desk and told the host to hide the notes; this shows them again.
    if (to == m_items.Current() && m_host && m_items.Desk(to).empty()) {
        m_host->SetNotesShown(true);
    }
    AddItemToDesk(std::move(moved), to);
    if (with_undo && m_host && m_host->GetUndoStack()) {
        m_host->GetUndoStack()->push(std::make_unique<undo_move_desk_note>(item, from, index, to));
    }
    Refresh(false);
}

// The target and the drag are let go before Clear destroys the items they may point at.
void MainBack::ClearDesks() {
    if (TargetItem()) {
        SetTextTarget(nullptr);
    }
    if (m_dragged && HasCapture()) {
        ReleaseMouse();
    }
    m_dragged = nullptr;
    m_items.Clear();
    Refresh(false);
}

// Editors on the old desk are closed and the target goes back to the surface before the switch,
// while Current still means the old desk. The painter is told of the desk separately and has to
// stay in step with the item lists.
void MainBack::SetDesk(int desk) {
    if (!m_items.IsDesk(desk)) {
        return;
    }
    for (auto& item : Current()) {
        item->EndEditing();
    }
    // The target never stays on a desk that is not shown.
    if (TargetItem()) {
        SetTextTarget(this);
    }
    m_items.SetCurrent(desk);
    m_painter.SetDesk(desk);
    // Items of the other desks were not laid out while hidden.
    for (auto& item : Current()) {
        item->UpdatePosition();
    }
    Refresh(false);
}

void MainBack::RedrawNoteTexts() {
    for (int desk = 0; desk < kDeskCount; ++desk) {
        for (auto& item : m_items.Desk(desk)) {
            if (auto* note = dynamic_cast<BaseNoteWindow*>(item.get())) {
                note->TextChanged();
            }
        }
    }
    Refresh(false);
}

void MainBack::SetNotesFont(const wxString& face) {
    for (int desk = 0; desk < kDeskCount; ++desk) {
        for (auto& item : m_items.Desk(desk)) {
            item->set_font_face(face);
        }
    }
    Refresh(false);
}

void MainBack::SetPadFont(const wxString& face) {
    m_pad->set_font_face(face);
    // The plain pad needs its lines laid out again for the new face; the rich view, if there is
    // one, is only given the face.
    m_pad->relayout_lines();
    if (m_rich_pad) {
        m_rich_pad->set_font_face(face);
    }
    Refresh(false);
}

void MainBack::ToggleScratched() {
    WeeWin* item = TargetItem();
    // The kind name is what makes the cast to NoteWindow below valid; photos are left alone.
    if (!item || std::string(item->kind_name()) != "Sticky") {
        return;
    }
    auto* note = static_cast<NoteWindow*>(item);
    note->ToggleScratched();
    // A note just scratched out stops being edited, and one just restored becomes the target so
    // that typing can go on.
    if (note->Scratch() > 0) {
        note->EndEditing();
    } else {
        SetTextTarget(note);
    }
    Refresh(false);
}

void MainBack::SetDeskMood(const std::shared_ptr<const Mood>& mood, bool with_undo) {
    // The surface holds the mood weakly, so the old one may be gone. Then there is nothing to go
    // back to and no undo entry is made. Moods are compared by pointer.
    const std::shared_ptr<const Mood> old_mood = m_mood.lock();
    if (!mood || mood == old_mood) {
        return;
    }
    UndoStack* undo = m_host ? m_host->GetUndoStack() : nullptr;
    if (with_undo && old_mood && undo) {
        undo->push(std::make_unique<undo_change_mood>(this, old_mood, mood));
    }
    m_mood = mood;
    if (g_store) {
        g_store->SetCurrentMood(mood);
    }
    Refresh(false);
}

void MainBack::ApplyNoteCommand(NoteCommand command) {
    WeeWin* item = TargetItem();
    if (!item) {
        return;
    }
    if (command == NoteCommand::kDelete) {
        DeleteFocusedItem();
        SetTextTarget(nullptr);
        Refresh(false);
        Update();
        return;
    }
    if (std::string(item->kind_name()) != "Sticky") {
        return;  // photos have no colour
    }
    static const char* const kColours[] = {"yellow", "blue", "green", "purple", "pink", "orange"};
    // The command's number less one is the index: 1 gives yellow and 6 gives orange. Deleting has
    // returned above, so a command that gets this far has to lie between 1 and 6.
    const std::string colour = kColours[static_cast<int>(command) - 1];
    static_cast<NoteWindow*>(item)->SetColour(colour);
    Refresh(false);
    if (g_store) {
        // The colour is also stored as the current sticky colour, after the note itself has been
        // changed.
        g_store->SetStickyColour(colour);
    }
}

// ---- Mouse -----------------------------------------------------------------

WeeWin* MainBack::HitTestItems(int x, int y) {
    // Each hit test ends an earlier drag; OnLeftDown sets the dragged item again from the result.
    m_dragged = nullptr;
    if (Current().empty()) {
        return nullptr;
    }
    // The arrow beside the focused topmost item belongs to its menu.
    if (OnArrow(wxPoint(x, y))) {
        return nullptr;
    }
    // The item hit is raised to the top of the desk.
    WeeWin* item = m_items.RaiseTopmost([x, y](const WeeWin& entry) {
        const wxSize hit = entry.HitSize();
        return SurfaceLayout::HitsItem(ToPixels(entry.PixelPosition()), hit.GetWidth(),
                                       hit.GetHeight(), PixelPoint{x, y});
    });
    if (item) {
        SetTextTarget(item);
    }
    return item;
}

// Finds the item without raising it or touching the target. The list is walked backwards because
// its last item is the top one. Where a lower item's cross lies under an upper item's body, the
// body wins.
MainBack::OverviewHit MainBack::OverviewItemAt(int x, int y) const {
    const wxSize cross = m_painter.CrossSize();
    const PixelPoint at{x, y};
    // From the top: an item's cross before its body, and before the items
    // beneath.
    const auto& list = Current();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const WeeWin& item = **it;
        const PixelPoint place = ToPixels(item.PixelPosition());
        if (SurfaceLayout::HitsCross(place, cross.GetWidth(), cross.GetHeight(), at)) {
            return OverviewHit{it->get(), true};
        }
        const wxSize hit = item.HitSize();
        if (SurfaceLayout::HitsItem(place, hit.GetWidth(), hit.GetHeight(), at)) {
            return OverviewHit{it->get(), false};
        }
    }
    return OverviewHit{};
}

MainBack::OverviewHit MainBack::HitTestOverview(int x, int y) {
    m_dragged = nullptr;
    const OverviewHit hit = OverviewItemAt(x, y);
    // A hit on the body raises exactly that item, matched by address, and makes it the target. A
    // hit on a cross changes neither order nor target and leaves the action to the caller.
    if (hit.item && !hit.on_cross) {
        m_items.RaiseTopmost([&hit](const WeeWin& entry) { return &entry == hit.item; });
        SetTextTarget(hit.item);
    }
    return hit;
}

// True only for the arrow as last painted, and only while the target is the topmost item. Once
// another item is raised above it, the old arrow position no longer counts.
bool MainBack::OnArrow(const wxPoint& at) const {
    const auto& list = Current();
    return m_arrow_shown && !list.empty() && list.back().get() == TargetItem() &&
           SurfaceLayout::OnArrow(ToPixels(m_arrow), ToPixels(at));
}

void MainBack::OnLeftDown(wxMouseEvent& event) {
    m_dragged = nullptr;
    wxPoint mouse = event.GetPosition();
    if (OnArrow(mouse)) {
        // The item's menu; the focus stays with the item.
        OpenItemMenu(TargetItem(), mouse);
        event.Skip();
        return;
    }
    // Capture first, so that the item shows its drawn form while dragged.
    CaptureMouse();
    WeeWin* item = HitTestItems(mouse.x, mouse.y);
    if (item) {
        m_dragged = item;
    } else {
        // Nothing was hit, so the capture taken above is given back at once and the surface
        // becomes the text target.
        ReleaseMouse();
        SetTextTarget(this);
    }
    Refresh(false);
    event.Skip();
}

void MainBack::OnRightDown(wxMouseEvent& event) {
    wxPoint mouse = event.GetPosition();
    if (WeeWin* item = HitTestItems(mouse.x, mouse.y)) {
        Refresh(false);
        OpenItemMenu(item, mouse);
    }
}

// Shows the menu for the kind of item and carries out the choice. The commands act on the text
// target rather than on the item passed in, so the caller must have made it the target, as
// HitTestItems does.
void MainBack::OpenItemMenu(WeeWin* item, const wxPoint& at, text_panel* text, long text_position) {
    if (!item) {
        return;
    }
    // The menus are made when first opened.
    const bool note = std::string(item->kind_name()) == "Sticky";
    // Both menus are made together, so testing the one covers the other.
    if (!m_note_menu) {
        m_note_menu = std::make_unique<stickies_popup_menu>(this);
        m_photo_menu = std::make_unique<poloroid_popup_menu>(m_host, this);
    }
    if (note) {
        m_note_menu->ShowSuggestions(text, text_position);
    }
    ItemMenu& menu = note ? *m_note_menu : *m_photo_menu;
    const int id = ShowItemMenu(menu, at);
    // Closing the menu without a choice gives wxID_NONE, and no command runs.
    if (id != wxID_NONE) {
        menu.Command(id);
    }
}

// Blocks until the menu is closed, running events meanwhile.
int MainBack::ShowItemMenu(ItemMenu& menu, const wxPoint& at) {
    return GetPopupMenuSelectionFromUser(menu, at);
}

void MainBack::OnMotion(wxMouseEvent& event) {
    wxPoint mouse = event.GetPosition();
    // A drag needs both the capture and an item, and while it lasts the side menu is not faded.
    if (HasCapture() && m_dragged) {
        m_dragged->DragTo(mouse.x, mouse.y);
        Refresh(false);
        return;
    }
    if (!m_host) {
        return;
    }
    // At x 44 or less the menu fades in, from 45 on it fades out. With "show_left_menu" on, the
    // left strip does nothing, as x 30 fails both tests.
    if (mouse.x <= 44 && !(g_store && g_store->GetBoolPref("show_left_menu"))) {
        m_host->FadeMenuIn();
    } else if (mouse.x >= 45) {
        m_host->FadeMenuOut();
    }
}

void MainBack::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
        // Both values are copied first because EndDrag clears them.
        WeeWin* dropped = m_dragged;
        const bool new_photo = m_new_photo_dragged;
        EndDrag();
        // A photo dragged from the menu asks for its picture once it lies
        // where it was dropped.
        if (new_photo && dropped && std::string(dropped->kind_name()) == "Photo") {
            // The id is kept instead of the pointer, since the photo can be deleted before the
            // timer fires.
            m_waiting_photo = dropped->Id();
            m_pick_timer->StartOnce(kPickMilliseconds);
        }
    }
    event.Skip();
}

// The undo entry is made when the drag begins, not at the drop. The note starts at a fixed
// position and follows the mouse once OnMotion sees it as the dragged item.
void MainBack::StartDragNewNote() {
    NoteWindow* note = AddNoteAt(-1.5, -1.5, std::string());
    if (UndoStack* undo = m_host ? m_host->GetUndoStack() : nullptr) {
        undo->push(std::make_unique<undo_add_note>(note, m_items.Current()));
    }
    StartDragNew(note);
}

void MainBack::StartDragNewPhoto() {
    StartDragNew(AddPhotoAt(-1.5, -1.5));
    // Set after the drag has started; OnLeftUp reads it to tell a new photo from one that was
    // merely moved.
    m_new_photo_dragged = true;
}

// The capture and the dragged item together are what OnMotion requires, so the drag goes on
// without a press on the surface itself.
void MainBack::StartDragNew(WeeWin* item) {
    CaptureMouse();
    SetTextTarget(item);
    m_dragged = item;
}

void MainBack::EndDrag() {
    m_dragged = nullptr;
    m_new_photo_dragged = false;
    // The dragged item takes the focus again where it was dropped; dropped
    // over the pad it is pushed out beside it.
    SetTextTarget(m_text_target);
    CloseFloats();
    Refresh(false);
}

// ---- Painting --------------------------------------------------------------

void MainBack::OnPaint(wxPaintEvent&) {
    // GTK draws every window into a buffer of its own and shows it whole, so
    // the paint device is already the back buffer; it draws through cairo,
    // anti-aliased, and keeps each picture's converted surface between paints.
    wxAutoBufferedPaintDC window(this);
    // An empty client area has nothing to draw and is skipped.
    if (GetClientSize().GetWidth() > 0 && GetClientSize().GetHeight() > 0) {
        paint(window);
    }
}

// The scene borrows the layout and the item list by pointer, so it is meant for one painting and
// must not outlive a change of desk.
DeskScene MainBack::Scene() const {
    DeskScene scene;
    scene.client = GetClientSize();
    scene.background = GetBackgroundColour();
    scene.layout = &m_layout;
    scene.desk_drawn = m_desk_drawn;
    scene.notes_drawn = m_notes_drawn;
    scene.items = &Current();
    // No arrow while an item is carried over the pad.
    scene.arrow_item = m_floating_note || m_floating_photo ? nullptr : TargetItem();
    return scene;
}

void MainBack::paint(wxDC& dc) {
    const std::optional<PixelPoint> arrow = m_painter.Paint(dc, Scene());
    // The painter decides whether and where the arrow appears; the answer is kept for OnArrow, so
    // clicks are tested against what was painted.
    m_arrow_shown = arrow.has_value();
    if (arrow) {
        m_arrow = wxPoint(arrow->x, arrow->y);
    }
}

// Starts from the normal scene and overrides parts of it. The painter's answer is dropped, so the
// remembered arrow of the surface stays as it was.
void MainBack::PaintOverview(wxDC& dc, CrossLook crosses) {
    DeskScene scene = Scene();
    scene.desk_drawn = false;
    scene.notes_drawn = true;
    scene.shadows_shown = false;
    scene.hint_shown = true;
    scene.crosses = crosses;
    scene.arrow_item = nullptr;
    m_painter.Paint(dc, scene);
}

// ---- Notes files -----------------------------------------------------------

bool MainBack::SaveNotes(const std::string& space_folder, int desk) {
    // A number that is no desk means the current one.
    if (!m_items.IsDesk(desk)) {
        desk = m_items.Current();
    }
    return WriteNotesFile(NotesFilePath(space_folder), Records(desk));
}

// Replaces the items on every desk with those read from the project. A damaged desk does not stop
// the loading: its number, counted from 0, is added to the list if one was given, the entries that
// were read are still placed, and the result is false.
bool MainBack::LoadNotes(const std::string& project_folder, std::vector<int>* damaged) {
    ClearDesks();
    SetTextTarget(nullptr);
    const std::array<NotesFileContents, kDeskCount> desks = ReadProjectDesks(project_folder);
    bool whole = true;
    m_loading_notes = true;
    for (int desk = 0; desk < kDeskCount; ++desk) {
        if (desks[desk].damaged) {
            whole = false;
            if (damaged) {
                damaged->push_back(desk);
            }
        }
        // AddNoteAt and AddPhotoAt put items on the current desk, so each desk is made current in
        // turn while it is filled.
        m_items.SetCurrent(desk);
        for (const DeskItem& entry : desks[desk].items) {
            if (const auto* record = std::get_if<NoteRecord>(&entry)) {
                NoteWindow* note = AddNoteAt(record->x, record->y, record->colour);
                note->set_text(wxString::FromUTF8(record->text));
                note->SetScratch(record->scratched);
            } else if (const auto* kept = std::get_if<PhotoRecord>(&entry)) {
                Poloroid* photo = AddPhotoAt(kept->x, kept->y);
                photo->SetZoom(kept->zoom);
                photo->SetOffsets(kept->ox, kept->oy);
                // A photo without a folder name keeps its place, zoom and offsets, but no picture
                // is loaded for it.
                if (!kept->dir.empty()) {
                    photo->SetFolderName(kept->dir);
                    photo->LoadPhoto(project_folder);
                }
            }
        }
    }
    m_loading_notes = false;
    // SetDesk is used here rather than SetCurrent because it also tells the painter and updates
    // the positions on the first desk.
    SetDesk(0);
    if (m_host) {
        m_host->Relayout();
    }
    return whole;
}
