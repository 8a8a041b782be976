#include "mainwin/paper_box.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "text/ruled_text_page.h"

namespace {

// Where the pictures and names sit inside a cell, from the cell's corner.
constexpr int kGridLeft = 25;  // the first column starts here
constexpr int kGridTop = 25;   // the first row starts here
constexpr int kSheetX = 50;
constexpr int kSheetY = 25;
constexpr int kNameX = 25;
constexpr int kNameY = 142;
constexpr int kNameHeight = 18;
// The glow picture is larger than a sheet and sits centred on it.
constexpr int kGlowX = 16;
constexpr int kGlowY = -1;
// Room below the last row.
constexpr int kBottomMargin = 50;

}  // namespace

PaperBox::PaperBox(wxWindow* parent, IPaperBoxUser* user, wxWindowID id, const wxPoint& pos,
                   const wxSize& size)
    : PictureBox(wxNullBitmap, parent, id, pos, size), m_user(user), m_edge_timer(this, 0) {
    SetBackgroundColour(*wxBLACK);
    Bind(wxEVT_MOTION, &PaperBox::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &PaperBox::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &PaperBox::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &PaperBox::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &PaperBox::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PaperBox::OnCaptureLost, this);
    Bind(wxEVT_SIZE, &PaperBox::OnSize, this);
}

PaperBox::~PaperBox() {
    m_edge_timer.Stop();
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void PaperBox::LoadFolder(const std::string& folder) {
    m_folder = folder;
    m_entries = ReadPaperFolder(folder);
    m_hovered = Cell();
    m_pressed = Cell();
    m_selected = Cell();
    m_reported_selection = false;
    m_scroll = 0;
    m_scroll_direction = 0;
    m_edge_timer.Stop();
    Render();
    SetOffset(0, 0);
    // Nothing glows until the pointer moves onto a cell of the new folder.
    SetOverlayPicture(wxNullBitmap);
    UnsetToolTip();
    Refresh(false);
}

int PaperBox::RowCount() const {
    return (static_cast<int>(m_entries.size()) + kColumns - 1) / kColumns;
}

int PaperBox::PictureHeight() const {
    return std::max(RowCount() * kCellSize + kBottomMargin, GetClientSize().y);
}

void PaperBox::Render() {
    wxBitmap picture(kPictureWidth, std::max(PictureHeight(), 1), 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();

    // One page for every name: white on a black band, one line fitted to
    // the band's height.
    RuledTextPage page(nullptr, "Verdana", 1, kCellSize, kNameHeight);
    page.SetRuled(false);
    page.SetPaperColour(0, 0, 0);
    page.SetParagraphColour(0, 0, 0);
    page.SetCentred(true);
    page.SetTextColour(255, 255, 255);

    const wxBitmap folder_sheets = PictureBox::SharedTexture("paper_sheets_2.png");
    const wxBitmap paper_sheet = PictureBox::SharedTexture("paper_sheet.png");
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        const int left = column * kCellSize;
        const int top = row * kCellSize;

        const wxBitmap& sheet = m_entries[i].IsFolder() ? folder_sheets : paper_sheet;
        if (sheet.IsOk()) {
            dc.DrawBitmap(sheet, left + kSheetX, top + kSheetY, true);
        }

        // The name's baseline sits on the band's bottom edge: clip to the
        // cell's columns only, so descenders show and a long name never runs
        // into its neighbour.
        page.SetText(wxString::FromUTF8(m_entries[i].name));
        page.SetOrigin(left + kNameX, top + kNameY);
        wxDCClipper clip(
            dc, wxRect(left + kNameX, top + kNameY, kCellSize, kCellSize - kNameY + kSheetY));
        page.DrawFirstPage(dc);
    }
    dc.SelectObject(wxNullBitmap);
    SetBackgroundPicture(picture);
}

PaperBox::Cell PaperBox::CellAt(int x, int y) const {
    if (x < kGridLeft) {
        return Cell();
    }
    const int column = (x - kGridLeft) / kCellSize;
    const int grid_y = y + m_scroll - kGridTop;
    if (column >= kColumns || grid_y < 0) {
        return Cell();
    }
    const int row = grid_y / kCellSize;
    if (row >= RowCount() || row * kColumns + column >= static_cast<int>(m_entries.size())) {
        return Cell();
    }
    return Cell{row, column};
}

const PaperFolderEntry* PaperBox::EntryAt(const Cell& cell) const {
    if (cell.IsNone()) {
        return nullptr;
    }
    const size_t index = static_cast<size_t>(cell.row * kColumns + cell.column);
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

std::string PaperBox::SelectedPaper() const {
    const PaperFolderEntry* entry = EntryAt(m_selected);
    return entry && !entry->IsFolder() ? m_folder + entry->file : std::string();
}

int PaperBox::MaxScroll() const {
    const int picture_height = BackgroundPicture().IsOk() ? BackgroundPicture().GetHeight() : 0;
    return std::max(picture_height - GetClientSize().y, 0);
}

void PaperBox::SetScroll(int scroll) {
    m_scroll = std::clamp(scroll, 0, MaxScroll());
    SetYOffset(m_scroll);
    PlaceGlow();
}

void PaperBox::PlaceGlow() {
    if (m_hovered.IsNone()) {
        return;
    }
    SetOverlayPosition(m_hovered.column * kCellSize + kGlowX,
                       m_hovered.row * kCellSize - m_scroll + kGlowY);
}

void PaperBox::SetHovered(const Cell& cell) {
    if (cell == m_hovered) {
        return;
    }
    m_hovered = cell;
    if (const PaperFolderEntry* entry = EntryAt(cell)) {
        if (!OverlayPicture().IsOk()) {
            SetOverlayPicture(PictureBox::SharedTexture("paper_glow.png"));
        }
        PlaceGlow();
        SetToolTip(wxString::FromUTF8(entry->desc));
    } else {
        SetOverlayPicture(wxNullBitmap);
        UnsetToolTip();
    }
}

void PaperBox::UpdateEdgeScroll(int y) {
    const int height = GetClientSize().y;
    int direction = 0;
    if (y < kEdgeZone && m_scroll > 0) {
        direction = -1;
    } else if (y >= height - kEdgeZone && m_scroll < MaxScroll()) {
        direction = 1;
    }
    m_scroll_direction = direction;
    if (direction == 0) {
        m_edge_timer.Stop();
    } else if (!m_edge_timer.IsRunning()) {
        m_edge_timer.Start(kScrollInterval);
    }
}

void PaperBox::TimerFired(int) {
    SetScroll(m_scroll + m_scroll_direction * kScrollStep);
    // The grid moved under a still pointer.
    SetHovered(CellAt(m_pointer.x, m_pointer.y));
    if (m_scroll == 0 || m_scroll == MaxScroll()) {
        m_scroll_direction = 0;
        m_edge_timer.Stop();
    }
}

void PaperBox::OnMotion(wxMouseEvent& event) {
    m_pointer = event.GetPosition();
    SetHovered(CellAt(m_pointer.x, m_pointer.y));
    UpdateEdgeScroll(m_pointer.y);
    event.Skip();
}

void PaperBox::OnLeftDown(wxMouseEvent& event) {
    m_pointer = event.GetPosition();
    SetHovered(CellAt(m_pointer.x, m_pointer.y));
    if (event.GetEventType() == wxEVT_LEFT_DCLICK) {
        // The click before it already chose the paper under the pointer;
        // only a selection that was not reported yet is reported here. A
        // double click on a folder is done with the folder it opened.
        if (!m_reported_selection && !SelectedPaper().empty() && m_user) {
            m_reported_selection = true;
            m_user->PaperChosen(SelectedPaper().c_str());
        }
        return;
    }
    m_pressed = m_hovered;
    m_reported_selection = false;
    if (const PaperFolderEntry* entry = EntryAt(m_pressed); entry && !entry->IsFolder()) {
        m_selected = m_pressed;
    }
    if (!HasCapture()) {
        CaptureMouse();
    }
    event.Skip();
}

void PaperBox::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
    }
    m_pointer = event.GetPosition();
    const Cell cell = CellAt(m_pointer.x, m_pointer.y);
    SetHovered(cell);
    const Cell pressed = m_pressed;
    m_pressed = Cell();
    if (!pressed.IsNone() && cell == pressed) {
        ReportRelease(cell);
    }
}

void PaperBox::ReportRelease(const Cell& cell) {
    const PaperFolderEntry* entry = EntryAt(cell);
    if (!entry) {
        return;
    }
    if (entry->IsFolder()) {
        LoadFolder(m_folder + entry->sub_folder + "/");
        return;
    }
    m_reported_selection = true;
    if (m_user) {
        // The owner may close its dialog from here: nothing of this box is
        // touched afterwards.
        m_user->PaperChosen((m_folder + entry->file).c_str());
    }
}

void PaperBox::OnLeave(wxMouseEvent& event) {
    // While a press holds the pointer the box keeps following it.
    if (!HasCapture()) {
        SetHovered(Cell());
        m_scroll_direction = 0;
        m_edge_timer.Stop();
    }
    event.Skip();
}

void PaperBox::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_pressed = Cell();
}

void PaperBox::OnSize(wxSizeEvent& event) {
    // The picture is never shorter than the box.
    if (!m_folder.empty() && BackgroundPicture().IsOk() &&
        BackgroundPicture().GetHeight() != PictureHeight()) {
        Render();
    }
    SetScroll(m_scroll);
    event.Skip();
}
