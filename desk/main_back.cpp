#include "desk/main_back.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "desk/desk_undo.h"
#include "desk/item_menus.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "mainwin/i_top_window.h"
#include "store/app_store.h"
#include "store/mood.h"
#include "text/page_view.h"
#include "text/rtf_page_view.h"
#include "text/text_panel.h"
#include "widgets/picture_box.h"
#include "widgets/timer.h"

namespace {

// The green arrow is a 16 pixel square.
constexpr int kArrowSide = 16;

constexpr int kPickTimerId = 1;
// The pad folds away and comes back in ten steps, 10 ms apart.
constexpr int kHideTimerId = 2;
constexpr int kHideStepMilliseconds = 10;
// A photo dropped from the menu opens the picture chooser this much later,
// once the drop has been painted.
constexpr int kPickMilliseconds = 10;

wxString DeskPictureName(int desk) {
    return wxString::Format("desk%do.png", desk + 1);
}

}  // namespace

MainBack::MainBack(iTopWindow* top, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                   const wxSize& size)
    : BackWindow(parent, id, pos, size),
      m_top(top),
      m_pad(new page_view(this, wxID_ANY, wxPoint(50, 5), wxSize(500, 500),
                          top ? top->GetUndoStack() : nullptr,
                          g_store && g_store->GetBoolPref("hide_scroll"))),
      m_arrow_picture(PictureBox::SharedTexture("go_next.png")),
      m_bottom_drop(PictureBox::SharedTexture("bottom_drop.png")),
      m_right_drop(PictureBox::SharedTexture("right_drop.png")),
      m_midpage(PictureBox::SharedTexture("midpage.png")),
      m_desk_picture(PictureBox::SharedTexture(DeskPictureName(0).ToStdString())),
      m_scale(g_store ? g_store->GetDoublePref("scale") : 1.0),
      m_hide_timer(std::make_unique<Timer>(this, kHideTimerId)),
      m_pick_timer(std::make_unique<Timer>(this, kPickTimerId)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(220, 220, 220));
    set_target(m_pad);
    if (g_store) {
        // A face the writer forced overrides the pad font and becomes it.
        std::string face = g_store->GetPref("override_font");
        if (face.empty()) {
            face = g_store->GetPref("font");
        } else {
            g_store->SetPref("font", face);
        }
        m_pad->set_font_face(wxString::FromUTF8(face));
    }
    m_pad->overflow_listeners().add(this, kPadOverflowId);
    m_pad->fits_listeners().add(this, kPadFitsId);
    m_pad->own_listeners().add(this, kPadClickedId);
    SetTextTarget(this);

    Bind(wxEVT_PAINT, &MainBack::OnPaint, this);
    Bind(wxEVT_SIZE, &MainBack::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &MainBack::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &MainBack::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &MainBack::OnRightDown, this);
    Bind(wxEVT_MOTION, &MainBack::OnMotion, this);
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
}

MainBack::~MainBack() {
    m_pad->overflow_listeners().remove(this);
    m_pad->fits_listeners().remove(this);
    m_pad->own_listeners().remove(this);
    m_text_target = nullptr;
    m_dragged = nullptr;
    for (auto& desk : m_desks) {
        desk.clear();
    }
}

// ---- Layout ----------------------------------------------------------------

void MainBack::SetPadRect(double left, double top, double width, double height) {
    // A visible scroll bar widens the page around its middle.
    int bar = 0;
    if (!m_rich_text && m_pad->scroll_bar_shown()) {
        bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 1;
    }
    m_pad_left = left - bar / 2;
    m_pad_top = top;
    m_pad_width = width + (bar > 0 && m_scale > 0 ? bar / m_scale : 0);
    m_pad_height = height;
    m_given_rect = {left, top, width, height};
}

void MainBack::SetScale(double scale) {
    m_scale = scale > 0 ? scale : 1.0;
    SetPadRect(m_given_rect[0], m_given_rect[1], m_given_rect[2], m_given_rect[3]);
}

DeskGeometry MainBack::Geometry() const {
    DeskGeometry desk;
    wxSize client = GetClientSize();
    desk.client_width = client.GetWidth();
    desk.client_height = client.GetHeight();
    desk.scale = m_scale;
    // The pad view's place: on the page, or over the whole surface.
    const double view_x = m_desk_layout ? m_pad_left : 0;
    const double view_y = m_desk_layout ? m_pad_top : 0;
    if (!m_pad_hidden) {
        desk.pad_x = static_cast<int>(view_x);
        desk.pad_y = static_cast<int>(view_y);
        desk.pad_width = m_pad_width;
        desk.pad_height = m_pad_height;
        return desk;
    }
    // Folding away, the page narrows towards the middle of the desk and
    // stretches to its full height.
    const double t = HideProgress();
    const int middle = client.GetWidth() / 2;
    desk.pad_x = static_cast<int>(std::lround(middle - (middle - view_x) * (1 - t)));
    desk.pad_y = static_cast<int>(std::lround(view_y * (1 - t)));
    desk.pad_width = (1 - t) * m_pad_width;
    desk.pad_height = m_pad_height + (client.GetHeight() / m_scale - m_pad_height) * t;
    return desk;
}

void MainBack::SetDeskLayout(bool on) {
    SetTextTarget(nullptr);
    m_desk_layout = on;
    LayoutDesk();
}

void MainBack::SetPadHidden(bool hide) {
    if (!hide && !m_pad_hidden) {
        return;  // shown already
    }
    Refresh(false);
    Update();
    if (hide) {
        m_pad_hidden = true;
        PadView()->Hide();
    }
    m_hiding = hide;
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
                ChoosePictureOrDrop(static_cast<Poloroid*>(photo));
            }
            break;
        case kHideTimerId:
            if (m_hiding) {
                if (++m_hide_step >= kHideSteps) {
                    m_hide_timer->Stop();
                    m_hide_step = kHideSteps;
                }
            } else {
                if (--m_hide_step <= 0) {
                    m_hide_timer->Stop();
                    m_hide_step = 0;
                    m_pad_hidden = false;
                    PadView()->Show();
                }
            }
            LayoutDesk();
            Refresh(false);
            break;
        default:
            break;
    }
}

void MainBack::PlaceView(base_text_view* view, int x, int y, int width, int height) {
    if (view->GetRect() != wxRect(x, y, width, height)) {
        view->set_geometry(x, y, width, height);
    }
}

void MainBack::LayoutDesk() {
    wxSize client = GetClientSize();
    for (auto& item : Current()) {
        item->UpdatePosition();
    }
    int width = client.GetWidth();
    int height = client.GetHeight();
    int left = 0;
    int top = 0;
    if (m_desk_layout) {
        width = static_cast<int>(m_pad_width * m_scale);
        height = static_cast<int>(m_pad_height * m_scale);
        left = static_cast<int>(m_pad_left);
        top = static_cast<int>(m_pad_top);
    }
    PlaceView(m_pad, left, top, width, height);
    if (m_rich_pad) {
        PlaceView(m_rich_pad, left, top, width, height);
    }
    Refresh(false);
}

void MainBack::OnSize(wxSizeEvent&) {
    LayoutDesk();
}

void MainBack::SetRichTextMode(bool on) {
    if (on) {
        RichPadView();
    }
    m_rich_text = on;
    // A hidden pad stays hidden; the chosen view comes back with it.
    if (!m_pad_hidden) {
        m_pad->Show(!on);
        if (m_rich_pad) {
            m_rich_pad->Show(on);
        }
    }
    set_target(PadView());
}

rtf_page_view* MainBack::RichPadView() {
    // Made when first needed: most pads are plain text, and a window starts
    // sooner without a second text control.
    if (!m_rich_pad) {
        m_rich_pad = new rtf_page_view(this, wxID_ANY, m_pad->GetPosition(), m_pad->GetSize(),
                                       m_top ? m_top->GetUndoStack() : nullptr);
        m_rich_pad->Hide();
        m_rich_pad->set_font_face(m_pad->font_face());
    }
    return m_rich_pad;
}

base_text_view* MainBack::PadView() const {
    return m_rich_text ? static_cast<base_text_view*>(m_rich_pad) : m_pad;
}

wxSize MainBack::page_size() const {
    return PadView()->GetSize();
}

void MainBack::set_focused(bool focused) {
    TextEntryWindow::set_focused(focused);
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
            SetPadRect(m_given_rect[0], m_given_rect[1], m_given_rect[2], m_given_rect[3]);
            LayoutDesk();
            break;
        case kPadClickedId:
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
    Item* added = item.get();
    Current().push_back(std::move(item));
    added->UpdatePosition();
    if (m_top) {
        m_top->Relayout();
    }
    Refresh(false);
    return added;
}

NoteWindow* MainBack::AddNoteAt(double u, double v, const std::string& colour) {
    return PutOnCurrentDesk(std::make_unique<NoteWindow>(m_top, this, u, v, colour));
}

void MainBack::StepCascade() {
    // Walk down and to the right through the margin left of the pad.
    m_cascade_x += 0.05;
    if (m_cascade_x > -1) {
        m_cascade_x = -1.4;
        m_cascade_row += 0.05;
        m_cascade_y = m_cascade_row;
        if (m_cascade_row >= 1) {
            m_cascade_row = -0.8;
        }
    }
    m_cascade_y += 0.05;
    if (m_cascade_y > 1) {
        m_cascade_y = 0;
    }
}

NoteWindow* MainBack::AddNextNote() {
    StepCascade();
    NoteWindow* note = AddNoteAt(m_cascade_x, m_cascade_y, std::string());
    SetTextTarget(note);
    if (UndoStack* undo = m_top ? m_top->GetUndoStack() : nullptr) {
        undo->push(std::make_unique<undo_add_note>(note, m_current_desk));
    }
    return note;
}

Poloroid* MainBack::AddPhotoAt(double u, double v) {
    return PutOnCurrentDesk(std::make_unique<Poloroid>(m_top, this, u, v));
}

Poloroid* MainBack::AddNextPhoto() {
    StepCascade();
    Poloroid* photo = AddPhotoAt(m_cascade_x, m_cascade_y);
    SetTextTarget(photo);
    return photo;
}

bool MainBack::AddPictureFromChooser() {
    return ChoosePictureOrDrop(AddNextPhoto());
}

bool MainBack::ChoosePictureOrDrop(Poloroid* photo) {
    const std::uint64_t id = photo->Id();
    const bool chosen = photo->ChoosePicture();
    // The chooser runs events of its own; the photo may be gone by now.
    WeeWin* still_there = FindItem(id);
    if (!chosen && still_there) {
        std::unique_ptr<WeeWin> removed = TakeItemFromDesk(still_there, DeskOf(still_there), true);
        removed->Discard();
    }
    Refresh(false);
    return chosen && still_there;
}

std::unique_ptr<WeeWin> MainBack::RemoveItem(WeeWin* item, bool relayout) {
    auto& list = Current();
    auto found = std::find_if(list.begin(), list.end(),
                              [item](const auto& entry) { return entry.get() == item; });
    if (found == list.end()) {
        return nullptr;
    }
    // The removed item keeps no part in the desk's typing or dragging.
    if (TargetItem() == item) {
        SetTextTarget(nullptr);
    }
    item->EndEditing();
    if (m_dragged == item) {
        m_dragged = nullptr;
        if (HasCapture()) {
            ReleaseMouse();
        }
    }
    std::unique_ptr<WeeWin> removed = std::move(*found);
    list.erase(found);
    if (list.empty() && m_top) {
        m_top->SetNotesShown(false);
    }
    if (relayout && m_top) {
        m_top->Relayout();
    }
    Refresh(false);
    return removed;
}

bool MainBack::AddItemToDesk(std::unique_ptr<WeeWin> item, int desk) {
    if (!item || desk < 0 || desk >= kDeskCount) {
        return false;
    }
    if (desk == m_current_desk) {
        item->UpdatePosition();
    }
    m_desks[desk].push_back(std::move(item));
    Refresh(false);
    return true;
}

std::unique_ptr<WeeWin> MainBack::TakeItemFromDesk(WeeWin* item, int desk, bool relayout) {
    if (desk < 0 || desk >= kDeskCount) {
        return nullptr;
    }
    if (desk == m_current_desk) {
        return RemoveItem(item, relayout);
    }
    // Items of a desk that is not shown are neither edited nor dragged.
    auto& list = m_desks[desk];
    auto found = std::find_if(list.begin(), list.end(),
                              [item](const auto& entry) { return entry.get() == item; });
    if (found == list.end()) {
        return nullptr;
    }
    std::unique_ptr<WeeWin> removed = std::move(*found);
    list.erase(found);
    return removed;
}

bool MainBack::RestoreItem(std::unique_ptr<WeeWin> item, int desk, std::size_t index) {
    if (!item || desk < 0 || desk >= kDeskCount) {
        return false;
    }
    auto& list = m_desks[desk];
    const bool was_empty = list.empty();
    if (desk == m_current_desk) {
        item->UpdatePosition();
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                std::move(item));
    if (desk == m_current_desk && m_top) {
        if (was_empty) {
            m_top->SetNotesShown(true);
        }
        m_top->Relayout();
    }
    Refresh(false);
    return true;
}

int MainBack::DeskOf(const WeeWin* item) const {
    for (int desk = 0; desk < kDeskCount; ++desk) {
        for (const auto& entry : m_desks[desk]) {
            if (entry.get() == item) {
                return desk;
            }
        }
    }
    return -1;
}

WeeWin* MainBack::FindItem(std::uint64_t id) const {
    for (const auto& desk : m_desks) {
        for (const auto& entry : desk) {
            if (entry->Id() == id) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

bool MainBack::DeleteFocusedItem() {
    WeeWin* item = TargetItem();
    if (!item) {
        return false;
    }
    auto& list = Current();
    auto found = std::find_if(list.begin(), list.end(),
                              [item](const auto& entry) { return entry.get() == item; });
    if (found == list.end()) {
        return false;
    }
    const auto index = static_cast<std::size_t>(found - list.begin());
    std::unique_ptr<WeeWin> removed = RemoveItem(item, true);
    UndoStack* undo = m_top ? m_top->GetUndoStack() : nullptr;
    if (undo) {
        undo->push(std::make_unique<undo_delete_note>(std::move(removed), m_current_desk, index));
    }
    return true;
}

void MainBack::MoveItemToDesk(WeeWin* item, int from, int to, bool with_undo) {
    // Moving to the desk it lies on puts it on top of that desk.
    if (!item || from < 0 || from >= kDeskCount || to < 0 || to >= kDeskCount) {
        return;
    }
    item->EndEditing();
    const auto& stack = m_desks[from];
    const std::size_t index = static_cast<std::size_t>(
        std::find_if(stack.begin(), stack.end(),
                     [item](const auto& entry) { return entry.get() == item; }) -
        stack.begin());
    std::unique_ptr<WeeWin> moved = TakeItemFromDesk(item, from, false);
    if (!moved) {
        return;
    }
    if (to == m_current_desk && m_top && m_desks[to].empty()) {
        m_top->SetNotesShown(true);
    }
    AddItemToDesk(std::move(moved), to);
    if (with_undo && m_top && m_top->GetUndoStack()) {
        m_top->GetUndoStack()->push(std::make_unique<undo_move_desk_note>(item, from, index, to));
    }
    Refresh(false);
}

void MainBack::ClearDesks() {
    if (TargetItem()) {
        SetTextTarget(nullptr);
    }
    if (m_dragged && HasCapture()) {
        ReleaseMouse();
    }
    m_dragged = nullptr;
    for (int desk = 0; desk < kDeskCount; ++desk) {
        m_desks[desk].clear();
    }
    Refresh(false);
}

void MainBack::SetDesk(int desk) {
    if (desk < 0 || desk >= kDeskCount) {
        return;
    }
    for (auto& item : Current()) {
        item->EndEditing();
    }
    // The target never stays on a desk that is not shown.
    if (TargetItem()) {
        SetTextTarget(this);
    }
    m_current_desk = desk;
    m_desk_picture = PictureBox::SharedTexture(DeskPictureName(desk).ToStdString());
    // Items of the other desks were not laid out while hidden.
    for (auto& item : Current()) {
        item->UpdatePosition();
    }
    Refresh(false);
}

void MainBack::SetNotesFont(const wxString& face) {
    for (auto& desk : m_desks) {
        for (auto& item : desk) {
            item->set_font_face(face);
        }
    }
    Refresh(false);
}

void MainBack::ToggleScratched() {
    WeeWin* item = TargetItem();
    if (!item || std::string(item->kind_name()) != "Sticky") {
        return;
    }
    auto* note = static_cast<NoteWindow*>(item);
    note->ToggleScratched();
    if (note->Scratch() > 0) {
        note->EndEditing();
    } else {
        SetTextTarget(note);
    }
    Refresh(false);
}

void MainBack::SetDeskMood(const Mood* mood, bool with_undo) {
    if (!mood || mood == m_mood) {
        return;
    }
    UndoStack* undo = m_top ? m_top->GetUndoStack() : nullptr;
    if (with_undo && m_mood && undo) {
        undo->push(std::make_unique<undo_change_mood>(this, m_mood, mood));
    }
    m_mood = mood;
    if (g_store) {
        g_store->MakeMoodCurrent(*mood);
    }
    Refresh(false);
}

void MainBack::ApplyNoteCommand(int command) {
    WeeWin* item = TargetItem();
    if (!item) {
        return;
    }
    if (command == kItemDelete) {
        DeleteFocusedItem();
        SetTextTarget(nullptr);
        Refresh(false);
        Update();
        return;
    }
    if (std::string(item->kind_name()) != "Sticky") {
        return;  // photos have no colour
    }
    static const char* const kColours[] = {"blue", "green", "purple", "pink", "orange"};
    const std::string colour = command >= 2 && command <= 6 ? kColours[command - 2] : "yellow";
    static_cast<NoteWindow*>(item)->SetColour(colour);
    Refresh(false);
    if (g_store) {
        g_store->SetStickyColour(colour);
    }
}

// ---- Mouse -----------------------------------------------------------------

WeeWin* MainBack::HitTestItems(int x, int y) {
    m_dragged = nullptr;
    auto& list = Current();
    if (list.empty()) {
        return nullptr;
    }
    // The arrow beside the focused topmost item belongs to its menu.
    if (OnArrow(wxPoint(x, y))) {
        return nullptr;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        WeeWin* item = it->get();
        wxPoint at = item->PixelPosition();
        wxSize hit = item->HitSize();
        if (x >= at.x && x < at.x + hit.GetWidth() + 3 && y >= at.y + 2 &&
            y < at.y + hit.GetHeight() + 2) {
            // Raise it to the top of the desk.
            std::unique_ptr<WeeWin> raised = std::move(*it);
            list.erase(std::next(it).base());
            list.push_back(std::move(raised));
            SetTextTarget(item);
            return item;
        }
    }
    return nullptr;
}

bool MainBack::OnArrow(const wxPoint& at) const {
    const auto& list = m_desks[m_current_desk];
    return m_arrow_shown && !list.empty() && list.back().get() == TargetItem() &&
           at.x > m_arrow.x && at.x < m_arrow.x + kArrowSide && at.y > m_arrow.y &&
           at.y < m_arrow.y + kArrowSide;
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
        m_drag_mouse = mouse;
        m_drag_item = item->PixelPosition();
    } else {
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

void MainBack::OpenItemMenu(WeeWin* item, const wxPoint& at) {
    if (!item) {
        return;
    }
    // The menus are made when first opened.
    const bool note = std::string(item->kind_name()) == "Sticky";
    if (!m_note_menu) {
        m_note_menu = std::make_unique<stickies_popup_menu>(this);
        m_photo_menu = std::make_unique<poloroid_popup_menu>(m_top, this);
    }
    ItemMenu& menu = note ? *m_note_menu : *m_photo_menu;
    const int id = ShowItemMenu(menu, at);
    if (id != wxID_NONE) {
        menu.Command(id);
    }
}

int MainBack::ShowItemMenu(ItemMenu& menu, const wxPoint& at) {
    return GetPopupMenuSelectionFromUser(menu, at);
}

void MainBack::OnMotion(wxMouseEvent& event) {
    wxPoint mouse = event.GetPosition();
    if (HasCapture() && m_dragged) {
        m_dragged->DragTo(mouse.x, mouse.y);
        Refresh(false);
        return;
    }
    if (!m_top) {
        return;
    }
    if (mouse.x <= 44 && !(g_store && g_store->GetBoolPref("show_left_menu"))) {
        m_top->FadeMenuIn();
    } else if (mouse.x >= 45) {
        m_top->FadeMenuOut();
    }
}

void MainBack::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
        WeeWin* dropped = m_dragged;
        const bool new_photo = m_new_photo_dragged;
        EndDrag();
        // A photo dragged from the menu asks for its picture once it lies
        // where it was dropped.
        if (new_photo && dropped && std::string(dropped->kind_name()) == "Photo") {
            m_waiting_photo = dropped->Id();
            m_pick_timer->StartOnce(kPickMilliseconds);
        }
    }
    event.Skip();
}

void MainBack::StartDragNewNote() {
    NoteWindow* note = AddNoteAt(-1.5, -1.5, std::string());
    if (UndoStack* undo = m_top ? m_top->GetUndoStack() : nullptr) {
        undo->push(std::make_unique<undo_add_note>(note, m_current_desk));
    }
    StartDragNew(note);
}

void MainBack::StartDragNewPhoto() {
    StartDragNew(AddPhotoAt(-1.5, -1.5));
    m_new_photo_dragged = true;
}

void MainBack::StartDragNew(WeeWin* item) {
    CaptureMouse();
    SetTextTarget(item);
    m_dragged = item;
    m_drag_mouse = wxPoint(0, 0);
    m_drag_item = item->PixelPosition();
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
    if (GetClientSize().GetWidth() > 0 && GetClientSize().GetHeight() > 0) {
        paint(window);
    }
}

void MainBack::paint(wxDC& dc) {
    wxSize client = GetClientSize();
    if (m_desk_drawn) {
        if (const platform::TilePicture* mood = g_store ? g_store->MoodPicture() : nullptr) {
            mood->Fill(dc, wxRect(client));
        } else {
            dc.SetBackground(wxBrush(GetBackgroundColour()));
            dc.Clear();
        }
        if (m_desk_picture.IsOk()) {
            dc.DrawBitmap(m_desk_picture, 4, 4, true);
        }
        if (m_pad_hidden) {
            PaintMidpage(dc);
        }
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }

    m_arrow_shown = false;
    if (m_notes_drawn) {
        // No arrow while an item is carried over the pad.
        WeeWin* target = m_floating_note || m_floating_photo ? nullptr : TargetItem();
        for (auto& item : Current()) {
            item->paint(dc);
            if (item.get() == target) {
                PaintArrow(dc, *item);
            }
        }
    }
    if (m_pad_width != 0 && m_shadows_shown && !m_pad_hidden) {
        PaintShadows(dc);
    }
}

void MainBack::PaintMidpage(wxDC& dc) {
    // The strip down the middle of the desk where the pad folded away.
    if (!m_midpage.IsOk() || m_midpage.GetHeight() <= 0) {
        return;
    }
    const wxSize client = GetClientSize();
    const int x = client.GetWidth() / 2 - 15;
    for (int y = 0; y < client.GetHeight(); y += m_midpage.GetHeight()) {
        dc.DrawBitmap(m_midpage, x, y, true);
    }
}

void MainBack::PaintArrow(wxDC& dc, const WeeWin& item) {
    // Beside the item, on the side away from the pad and the window edge.
    const int w = item.PlacementSide();
    const wxPoint at = item.PixelPosition();
    int x = at.x - kArrowSide;
    if (at.x > m_pad_left) {
        x = GetClientSize().GetWidth() - w - kArrowSide < at.x ? at.x - kArrowSide : at.x + w;
    }
    if (at.x < kArrowSide) {
        x = at.x + w;
    }
    m_arrow = wxPoint(x, at.y);
    m_arrow_shown = true;
    if (m_arrow_picture.IsOk()) {
        dc.DrawBitmap(m_arrow_picture, m_arrow.x, m_arrow.y, true);
    }
}

void MainBack::PaintShadows(wxDC& dc) {
    const int left = static_cast<int>(m_pad_left);
    const int top = static_cast<int>(m_pad_top);
    const int width = static_cast<int>(m_pad_width * m_scale);
    const int height = static_cast<int>(m_pad_height * m_scale);

    // Along the bottom: a left end, stretches of the middle, a right end.
    if (m_bottom_drop.IsOk()) {
        const int y = top + height;
        dc.SetClippingRegion(left, y, 27, 22);
        dc.DrawBitmap(m_bottom_drop, left, y, true);
        dc.DestroyClippingRegion();
        for (int x = left + 27; x < left + width - 2; x += 370) {
            int piece = std::min(370, left + width - 2 - x);
            dc.SetClippingRegion(x, y, piece, 22);
            dc.DrawBitmap(m_bottom_drop, x - 27, y, true);
            dc.DestroyClippingRegion();
        }
        const int end = left + width - 2;
        dc.SetClippingRegion(end, y, 27, 22);
        dc.DrawBitmap(m_bottom_drop, end - 397, y, true);
        dc.DestroyClippingRegion();
    }
    // Down the right side: a top end, then stretches of the middle.
    if (m_right_drop.IsOk()) {
        const int x = left + width - 10;
        dc.SetClippingRegion(x, top, 36, 25);
        dc.DrawBitmap(m_right_drop, x, top, true);
        dc.DestroyClippingRegion();
        for (int y = top + 25; y < top + height; y += 365) {
            int piece = std::min(365, top + height - y);
            dc.SetClippingRegion(x, y, 36, piece);
            dc.DrawBitmap(m_right_drop, x, y - 25, true);
            dc.DestroyClippingRegion();
        }
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(left - 1, top - 1, width + 3, height + 3);
}

// ---- Notes files -----------------------------------------------------------

bool MainBack::SaveNotes(const std::string& space_folder, int desk) {
    if (desk < 0 || desk >= kDeskCount) {
        desk = m_current_desk;
    }
    return WriteNotesFile(NotesFilePath(space_folder), Records(desk));
}

DeskItems MainBack::Records(int desk) const {
    DeskItems items;
    for (const auto& item : m_desks[desk]) {
        items.push_back(item->Record());
    }
    return items;
}

bool MainBack::LoadNotes(const std::string& project_folder) {
    ClearDesks();
    SetTextTarget(nullptr);
    std::array<DeskItems, kDeskCount> desks = ReadProjectDesks(project_folder);
    for (int desk = 0; desk < kDeskCount; ++desk) {
        m_current_desk = desk;
        for (const DeskItem& entry : desks[desk]) {
            if (const auto* record = std::get_if<NoteRecord>(&entry)) {
                NoteWindow* note = AddNoteAt(record->x, record->y, record->colour);
                note->set_text(wxString::FromUTF8(record->text));
                note->SetScratch(record->scratched);
            } else if (const auto* kept = std::get_if<PhotoRecord>(&entry)) {
                Poloroid* photo = AddPhotoAt(kept->x, kept->y);
                photo->SetZoom(kept->zoom);
                photo->SetOffsets(kept->ox, kept->oy);
                if (!kept->dir.empty()) {
                    photo->SetFolderName(kept->dir);
                    photo->LoadPhoto(project_folder);
                }
            }
        }
    }
    SetDesk(0);
    return true;
}
