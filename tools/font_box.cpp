/*
 * Shows a scrolling list of font faces, each row naming a face in the list's lettering and in its
 * own. The state is a scroll offset in pixels and a selected row, -1 for none; a change to either
 * ends in Compose, which paints the visible rows into one bitmap and hands it to the picture box.
 * Pressing and dragging selects the row under the pointer, and near an edge a timer scrolls the
 * list under it. A double click reports the face to the user object.
 */
#include "tools/font_box.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <algorithm>

#include "store/app_store.h"
#include "widgets/scroller.h"
#include "widgets/timer.h"

namespace {

// The list's own lettering and the height of the names in every face.
constexpr const char* kListFace = "Verdana";
constexpr int kLetterPixels = 14;
// Each row's two names: the list's face at x 13, the face itself at x 270,
// each in a box 220 x 18 one pixel below the row's top.
constexpr int kNameX = 13;
constexpr int kSampleX = 270;
constexpr int kNameWidth = 220;
constexpr int kNameHeight = 18;
// The list starts this far below the box's top edge.
constexpr int kTopMargin = 10;
// Pointer rows within this many pixels of an edge start the auto-scroll.
constexpr int kEdge = 10;

wxFont FaceFont(const std::string& face) {
    // The size is in pixels, not points, so that the lettering suits the fixed name boxes; width 0
    // leaves the width to the system.
    return wxFont(wxFontInfo(wxSize(0, kLetterPixels)).FaceName(wxString::FromUTF8(face)));
}

const wxFont& ListFont() {
    // Made on first use, because a wxFont should not be created before wxWidgets has started.
    static const wxFont font = FaceFont(kListFace);
    return font;
}

// Draws `text` in white, cut off at its box.
void DrawName(wxDC& dc, const wxString& text, const wxFont& font, int x) {
    dc.SetFont(font);
    wxDCClipper clip(dc, wxRect(x, 1, kNameWidth, kNameHeight));
    const int height = dc.GetTextExtent(text).y;
    // Text 14 pixels high starts at y 3. Text 22 high starts at -1 and loses its top and bottom to
    // the clipping.
    dc.DrawText(text, x, 1 + (kNameHeight - height) / 2);
}

}  // namespace

FontBox::FontBox(wxWindow* parent, IFontUser* user, std::vector<std::string> faces, wxWindowID id,
                 const wxPoint& pos, const wxSize& size)
    : PictureBox(wxNullBitmap, parent, id, pos, size),
      m_user(user),
      m_faces(std::move(faces)),
      m_timer(std::make_unique<Timer>(this, 0)) {
    SetBackgroundColour(*wxBLACK);
    // Created before OnSize is bound and before UpdateSlider runs, as both use it.
    m_slider = new Scroller(this, false, 0, this, wxID_ANY, wxPoint(size.x - kSliderWidth, 0),
                            wxSize(kSliderWidth, size.y));
    Bind(wxEVT_LEFT_DOWN, &FontBox::OnLeftDown, this);
    Bind(wxEVT_MOTION, &FontBox::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &FontBox::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &FontBox::OnDoubleClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FontBox::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &FontBox::OnWheel, this);
    Bind(wxEVT_SIZE, &FontBox::OnSize, this);
    UpdateSlider();
    Compose();
}

FontBox::~FontBox() {
    m_timer->Stop();
}

std::string FontBox::SelectedFace() const {
    return m_selected >= 0 ? m_faces[m_selected] : std::string();
}

void FontBox::SelectFace(const std::string& face) {
    const auto found = std::find(m_faces.begin(), m_faces.end(), face);
    // A face that is not in the list clears the selection and leaves the scrolling alone.
    if (found == m_faces.end()) {
        SelectRow(-1);
        return;
    }
    const int row = static_cast<int>(found - m_faces.begin());
    // Bring the row into view, in the middle of the list where it can.
    const int top = kTopMargin + row * kRowHeight - m_offset;
    const int height = GetClientSize().y;
    if (top < 0 || top + kRowHeight > height) {
        // If rows were 20 pixels high and the box 200, row 50 of a long list would give 1000 + 10
        // - 90 = 920, which puts its top at y 90.
        m_offset = std::clamp(row * kRowHeight + kTopMargin - (height - kRowHeight) / 2, 0,
                              MaxScrollOffset());
        UpdateSlider();
    }
    // Set directly, since SelectRow would not repaint when the row is already selected but the
    // offset has moved.
    m_selected = row;
    Compose();
}

void FontBox::SelectRow(int row) {
    const int selected = row >= 0 && row < static_cast<int>(m_faces.size()) ? row : -1;
    if (selected != m_selected) {
        m_selected = selected;
        Compose();
    }
}

int FontBox::MaxScrollOffset() const {
    // The extra row height makes room for the top margin and leaves a gap below the last row.
    const int list_height = kRowHeight * static_cast<int>(m_faces.size()) + kRowHeight;
    return std::max(0, list_height - GetClientSize().y);
}

void FontBox::ScrollTo(int offset) {
    offset = std::clamp(offset, 0, MaxScrollOffset());
    if (offset != m_offset) {
        m_offset = offset;
        UpdateSlider();
        Compose();
    }
}

int FontBox::RowAt(int y) const {
    const int height = GetClientSize().y;
    // While the mouse is captured y can lie outside the box; this holds it to a row near the edge.
    // The inner max keeps the upper bound from falling below the lower one in a very low box,
    // which std::clamp does not allow.
    y = std::clamp(y, kTopMargin + 1, std::max(kTopMargin + 1, height - 11));
    const int row = (y + m_offset - kTopMargin) / kRowHeight;
    // Below the last name this gives the last row, and with no faces -1.
    return std::min(row, static_cast<int>(m_faces.size()) - 1);
}

int FontBox::SelectionBarY(int row) const {
    // Unscrolled, row 0 has its bar at y -1 and its name picture at y 10. Compose places the
    // picture, so a change to the row layout must be made in both.
    return row * kRowHeight - m_offset - 1;
}

bool FontBox::IsAutoScrolling() const {
    return m_timer->IsRunning();
}

void FontBox::TimerFired(int) {
    const int step = m_scroll_down ? kAutoScrollStep : -kAutoScrollStep;
    const int offset = std::clamp(m_offset + step, 0, MaxScrollOffset());
    if (offset != m_offset) {
        m_offset = offset;
        UpdateSlider();
    }
    // A pointer held still sends no motion events, so the selection is brought up to date here as
    // the rows pass under it.
    if (HasCapture()) {
        m_selected = std::max(RowAt(m_pointer_y), -1);
    }
    Compose();
}

void FontBox::SliderMoved(int, int value) {
    // The slider runs the other way from the offset: its maximum is the top of the list. With a
    // maximum of 1000, value 700 means offset 300.
    const int offset = std::clamp(m_slider->GetMaximum() - value, 0, MaxScrollOffset());
    if (offset != m_offset) {
        m_offset = offset;
        Compose();
    }
}

void FontBox::SliderReleased(int) {
    StopAutoScroll();
}

void FontBox::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    // Captures nest in wxWidgets and OnLeftUp releases only one, so a second must not be taken.
    if (!HasCapture()) {
        CaptureMouse();
    }
    m_pointer_y = event.GetY();
    FollowPointer(event.GetY());
    event.Skip();
}

void FontBox::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (!HasCapture()) {
        return;
    }
    const int y = event.GetY();
    m_pointer_y = y;
    FollowPointer(y);
    const int height = GetClientSize().y;
    if (y < kEdge || y > height - kEdge) {
        m_scroll_down = y > height - kEdge;
        // Restarting a running timer on every motion would keep putting off its next tick. Without
        // a store there is no auto-scroll.
        if (g_store && g_store->GetBoolPref("auto_scroll_font_overlay") && !IsAutoScrolling()) {
            m_timer->Start(kAutoScrollMs);
        }
    } else {
        StopAutoScroll();
    }
}

void FontBox::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
    }
    StopAutoScroll();
    event.Skip();
}

void FontBox::OnDoubleClick(wxMouseEvent& event) {
    // The second press arrives here rather than at OnLeftDown, so the row is picked again before
    // it is reported.
    FollowPointer(event.GetY());
    if (m_user && m_selected >= 0) {
        m_user->FontChosen(m_faces[m_selected].c_str());
    }
}

// wxWidgets expects a window that captures the mouse to handle this event. The capture is already
// gone, so it must not be released here.
void FontBox::OnCaptureLost(wxMouseCaptureLostEvent&) {
    StopAutoScroll();
}

void FontBox::OnWheel(wxMouseEvent& event) {
    const int delta = std::max(event.GetWheelDelta(), 1);
    // One notch, a rotation of 120 with a delta of 120, moves three rows. Multiplying first lets a
    // rotation of 40 still move one row.
    ScrollTo(m_offset - event.GetWheelRotation() * 3 * kRowHeight / delta);
}

void FontBox::OnSize(wxSizeEvent& event) {
    const wxSize size = GetClientSize();
    m_slider->SetSize(size.x - kSliderWidth, 0, kSliderWidth, size.y);
    // A taller box has a smaller largest offset, so the offset is cut back before the slider and
    // the picture are made from it.
    m_offset = std::min(m_offset, MaxScrollOffset());
    UpdateSlider();
    Compose();
    event.Skip();
}

void FontBox::FollowPointer(int y) {
    if (!m_faces.empty()) {
        SelectRow(RowAt(y));
    }
}

void FontBox::StopAutoScroll() {
    m_timer->Stop();
}

void FontBox::UpdateSlider() {
    // A list that fits has nothing to slide.
    const int maximum = MaxScrollOffset();
    m_slider->Show(maximum > 0);
    m_slider->SetRange(0, maximum - m_offset, maximum);
}

const wxBitmap& FontBox::RowPicture(int row) {
    // Pictures are kept by row number, which holds only while m_faces keeps its order.
    auto found = m_rows.find(row);
    if (found != m_rows.end()) {
        return found->second;
    }
    // White on black, then the brightness becomes the coverage of white
    // lettering, so the row can lie over the selection bar.
    wxBitmap drawn(kRowWidth, kRowHeight, 24);
    {
        // The block ends the DC, and with it its hold on the bitmap, before the bitmap is
        // converted.
        wxMemoryDC dc(drawn);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxWHITE);
        const wxString name = wxString::FromUTF8(m_faces[row]);
        DrawName(dc, name, ListFont(), kNameX);
        // A face that does not load, or that draws nothing for its own name,
        // is shown in the list's face instead of a blank.
        wxFont own = FaceFont(m_faces[row]);
        if (!own.IsOk()) {
            own = ListFont();
        }
        dc.SetFont(own);
        if (dc.GetTextExtent(name).x <= 0) {
            own = ListFont();
        }
        DrawName(dc, name, own, kSampleX);
    }
    wxImage image = drawn.ConvertToImage();
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < kRowWidth * kRowHeight; ++i) {
        // The strongest channel counts, so a smoothed edge pixel of (90, 128, 60) becomes white at
        // alpha 128 with no colour fringe. It must be read before the next line overwrites the
        // channels.
        alpha[i] = std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = 255;
    }
    return m_rows.emplace(row, wxBitmap(image)).first->second;
}

void FontBox::Compose() {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    wxBitmap view(size.x, size.y, 24);
    const int count = static_cast<int>(m_faces.size());
    const int first = std::max(0, (m_offset - kTopMargin) / kRowHeight);
    const int last = std::min(count - 1, (m_offset + size.y - kTopMargin) / kRowHeight);
    {
        wxMemoryDC dc(view);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // Drawn before the rows, whose transparent pictures then lie over it.
        if (m_selected >= 0) {
            const wxBitmap& bar = SharedTexture("cool_bar.png");
            if (bar.IsOk()) {
                dc.DrawBitmap(bar, 0, SelectionBarY(m_selected), true);
            }
        }
        for (int row = first; row <= last; ++row) {
            dc.DrawBitmap(RowPicture(row), 0, kTopMargin + row * kRowHeight - m_offset, true);
        }
    }
    // Keep the rows near the view; drop the rest once the cache outgrows a
    // few screens.
    const int shown = last - first + 1;
    // With 10 rows showing, trimming starts above 40 pictures and keeps at most 10 rows on either
    // side. It comes after the drawing, when no picture from the cache is still in use.
    if (static_cast<int>(m_rows.size()) > 4 * std::max(shown, 1)) {
        for (auto row = m_rows.begin(); row != m_rows.end();) {
            if (row->first < first - shown || row->first > last + shown) {
                row = m_rows.erase(row);
            } else {
                ++row;
            }
        }
    }
    SetBackgroundPicture(view);
}
