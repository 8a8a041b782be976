#pragma once

#include <wx/bitmap.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "widgets/callback_interfaces.h"
#include "widgets/picture_box.h"

class Scroller;
class Timer;

// The scrolling list of the font pickers: one row per face, its name drawn
// in the list's own face on the left and in the face itself on the right,
// white on black, with the selection bar behind the selected row and a
// slider at the right edge. Pressing selects the row under the pointer and
// dragging drags the selection; with "auto_scroll_font_overlay" on, a drag
// resting at the top or bottom edge scrolls the list. A double click tells
// the IFontUser. Only the rows in view are drawn (a few recent ones are
// kept), so a list of thousands of faces opens and scrolls as fast as a
// short one.
class FontBox : public PictureBox, public ITimerUser, public IScrollReceiver {
  public:
    static constexpr int kRowHeight = 20;
    static constexpr int kRowWidth = 500;
    static constexpr int kSliderWidth = 10;
    // Pixels one auto-scroll tick moves, and the tick's period.
    static constexpr int kAutoScrollStep = 3;
    static constexpr int kAutoScrollMs = 10;

    // `faces` are listed as given (the pickers pass the installed TrueType
    // faces, sorted).
    FontBox(wxWindow* parent, IFontUser* user, std::vector<std::string> faces, wxWindowID id,
            const wxPoint& pos, const wxSize& size);
    ~FontBox() override;

    const std::vector<std::string>& Faces() const { return m_faces; }
    // The selected row, -1 for none, and its face (empty for none).
    int SelectedRow() const { return m_selected; }
    std::string SelectedFace() const;
    // Selects the first face named `face` and scrolls it into view; a name
    // not listed leaves no row selected.
    void SelectFace(const std::string& face);
    void SelectRow(int row);

    // Pixels scrolled from the top, and the most there is to scroll.
    int ScrollOffset() const { return m_offset; }
    int MaxScrollOffset() const;
    void ScrollTo(int offset);

    // The row at y in the window (clamped to the list), never past the last.
    int RowAt(int y) const;
    // Where the selection bar's top lies in the window for `row`.
    int SelectionBarY(int row) const;
    bool IsAutoScrolling() const;
    Scroller* Slider() const { return m_slider; }
    // Rows drawn and kept for repainting.
    std::size_t CachedRows() const { return m_rows.size(); }

    // ITimerUser: one auto-scroll tick.
    void TimerFired(int timer_id) override;
    // IScrollReceiver
    void SliderMoved(int slider_id, int value) override;
    void SliderReleased(int slider_id) override;

  private:
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    // Selects the row under y, repainting only when it changes.
    void FollowPointer(int y);
    void StopAutoScroll();
    // The slider's range and thumb from the list and the offset.
    void UpdateSlider();
    // Composes the rows in view, the selection bar behind its row, into the
    // picture the box shows.
    void Compose();
    // Row `row` as white lettering on a clear background; drawn on first use.
    const wxBitmap& RowPicture(int row);

    IFontUser* m_user;
    std::vector<std::string> m_faces;
    int m_selected = -1;
    int m_offset = 0;
    int m_pointer_y = 0;  // the last y the pointer reported while dragging
    bool m_scroll_down = true;
    Scroller* m_slider;
    std::unique_ptr<Timer> m_timer;
    std::map<int, wxBitmap> m_rows;
};
