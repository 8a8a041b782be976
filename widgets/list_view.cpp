/*
 * Draws a clickable list of rows into an off-screen bitmap and copies that bitmap to the window on
 * paint. Render() builds the whole picture from the rows, the selection, the hover state and the
 * mood, so a changed row shows up after the next Render() and not through a refresh alone. Mouse
 * motion sets the hover row and starts a timer whose ticks clear it again, while a left press
 * becomes one of three owner callbacks. Drawing and hit testing share the row height and the first
 * visible row, and have to change together.
 */
#include "widgets/list_view.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "platform/tile_picture.h"
#include "widgets/picture_box.h"
#include "widgets/timer.h"
#include "widgets/widget_environment.h"

ListView::ListView(int list_id, IListViewUser* user, wxWindow* parent, wxWindowID id,
                   const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_list_id(list_id),
      m_user(user),
      m_remove_grey(PictureBox::SharedTexture("rp_grey.png")),
      m_remove_red(PictureBox::SharedTexture("rp_red.png")),
      m_timer(std::make_unique<Timer>(this, 0)) {
    // The picture covers the whole window, so nothing is erased beneath it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &ListView::OnSize, this);
    Bind(wxEVT_PAINT, &ListView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ListView::OnLeftDown, this);
    Bind(wxEVT_MOTION, &ListView::OnMotion, this);
}

ListView::~ListView() {
    // No tick may reach the list while its members are being torn down.
    m_timer->Stop();
}

void ListView::AddRow(const std::string& text, void* data, bool removable) {
    m_rows.push_back(Row{text, data, removable});
}

void ListView::ClearRows() {
    m_rows.clear();
    m_pointer_x = -1;
}

void ListView::SelectRow(int row) {
    m_selected_row = row;
    Render();
    RepaintNow();
}

void ListView::SetFirstVisibleRow(int row) {
    m_first_visible_row = row;
    Render();
    RepaintNow();
}

void ListView::Redraw() {
    Render();
    RepaintNow();
}

std::optional<std::string> ListView::GetSelectedText() const {
    if (m_selected_row < 0 || m_selected_row >= RowCount()) {
        return std::nullopt;
    }
    return m_rows[m_selected_row].text;
}

void ListView::TimerFired(int) {
    ++m_tick_count;
    if (m_tick_count < kHoverTicks) {
        return;
    }
    // With the hover row cleared, the next motion over the list counts as a row change and
    // restarts the count.
    m_timer->Stop();
    m_hover_row = -1;
    Render();
    RepaintNow();
}

void ListView::Render() {
    wxSize client = GetClientSize();
    // The client area can be empty, and a bitmap needs at least one pixel each way.
    int w = std::max(client.GetWidth(), 1);
    int h = std::max(client.GetHeight(), 1);
    // The picture is never shorter than five rows, so a short list still
    // shows its background below the last row.
    m_picture = std::make_unique<wxBitmap>(w, std::max(h, 5 * kRowHeight + 10), 24);
    ++m_render_count;
    wxMemoryDC dc(*m_picture);

    // Background, with the mood picture veiled in translucent white.
    dc.SetPen(wxPen(wxColour(236, 243, 254)));
    dc.SetBrush(wxBrush(wxColour(236, 243, 254)));
    dc.DrawRectangle(0, 0, m_picture->GetWidth(), m_picture->GetHeight());
    if (const platform::TilePicture* mood = CurrentMoodPicture()) {
        mood->Fill(dc, wxRect(0, 0, w, h));
        dc.SetPen(wxPen(wxColour(255, 255, 255, 100)));
        dc.SetBrush(wxBrush(wxColour(255, 255, 255, 100)));
        dc.DrawRectangle(0, 0, w, h);
    }

    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(
        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Verdana"));
    const wxBitmap& arrow = PictureBox::SharedTexture("right_arrow.png");

    int y = 0;
    for (int i = 0; i < RowCount(); ++i) {
        if (i < m_first_visible_row) {
            // Skipped rows leave y at 0, so the first visible row is drawn at the top, where
            // RowAt() expects it.
            continue;
        }
        if (i == m_selected_row) {
            dc.SetPen(wxPen(wxColour(0, 200, 0, 150)));
            dc.SetBrush(wxBrush(wxColour(0, 200, 0, 150)));
            dc.DrawRectangle(1, y - 5, w - 2, kRowHeight);
        }
        if (i == m_hover_row) {
            dc.SetPen(wxPen(wxColour(100, 100, 100, 100)));
            dc.SetBrush(wxBrush(wxColour(200, 200, 200, 100)));
            dc.DrawRectangle(1, y - 5, w - 2, kRowHeight);
            if (m_rows[i].removable) {
                const wxBitmap& icon = m_pointer_x >= w - 17 ? m_remove_red : m_remove_grey;
                if (icon.IsOk()) {
                    dc.DrawBitmap(icon, w - 17, y, true);
                }
            }
        }
        dc.DrawText(wxString::FromUTF8(m_rows[i].text), 5, y);
        if ((i == m_selected_row || i == m_hover_row) && m_show_arrow && arrow.IsOk()) {
            dc.DrawBitmap(arrow, w - 12, y + 2, true);
        }
        y += kRowHeight;
    }
    dc.SelectObject(wxNullBitmap);
}

void ListView::RepaintNow() {
    // Update() paints before returning instead of waiting for the event loop, so the new selection
    // is on screen by the time OnLeftDown() calls the owner.
    Refresh(false);
    Update();
}

int ListView::RowAt(int y) const {
    // With row 3 first, y = 60 gives 60 / 25 + 3 = 5. The result may lie past the last row, so
    // check it before indexing.
    return y / kRowHeight + m_first_visible_row;
}

void ListView::OnSize(wxSizeEvent& event) {
    Render();
    Refresh(false);
    event.Skip();
}

void ListView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_picture) {
        dc.DrawBitmap(*m_picture, 0, 0, false);
    }
}

void ListView::OnLeftDown(wxMouseEvent& event) {
    int row = RowAt(event.GetY());
    int w = GetClientSize().GetWidth();
    // The cast turns a negative row into a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(row) >= m_rows.size()) {
        return;
    }
    // The owner may refill the list from the callback, so it gets copies.
    std::string text = m_rows[row].text;
    void* data = m_rows[row].data;
    // The remove zone is tested first, so pressing it on a removable row that is not selected
    // leaves the selection alone.
    if (event.GetX() >= w - kRemoveZone && m_rows[row].removable) {
        m_user->RowRemoveClicked(this, m_list_id, row, text.c_str(), data);
    } else if (row == m_selected_row) {
        m_user->RowClickedAgain(this, m_list_id, row, text.c_str(), data);
    } else {
        SelectRow(row);
        m_user->RowSelected(this, m_list_id, row, text.c_str(), data);
    }
}

void ListView::OnMotion(wxMouseEvent& event) {
    if (!HasCapture()) {
        int x = event.GetX();
        int w = GetClientSize().GetWidth();
        bool in_zone = x >= w - kRemoveZone;
        int row = RowAt(event.GetY());
        bool changed = false;
        // A new row, leaving the remove zone and entering it ask for a redraw. Other motion within
        // a row costs no Render().
        if (row != m_hover_row) {
            m_pointer_x = in_zone ? x : -1;
            m_hover_row = row;
            changed = true;
            m_tick_count = 0;
            m_timer->Start(kHoverTickMs, wxTIMER_CONTINUOUS);
        } else if (!in_zone && m_pointer_x != -1) {
            m_pointer_x = -1;
            changed = true;
        } else if (in_zone && m_pointer_x == -1) {
            m_pointer_x = x;
            changed = true;
        }
        if (changed) {
            // Show the new hover state (and the remove icon) as the pointer
            // moves, not only at the next repaint.
            Render();
            Refresh(false);
        }
    }
    m_user->ListHover();
}
