#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/callback_interfaces.h"
#include "widgets/mood_followers.h"

class Timer;

// A self-drawn, single-selection list of text rows over the veiled mood
// picture. Each row carries an opaque data pointer and may be marked
// removable, in which case hovering it shows a remove icon at its right end.
// The hovered row stays marked for 3.1 seconds after the pointer last moved
// onto a new row. Everything is reported to the owner through IListViewUser
// with the list id given at creation.
class ListView : public wxPanel, public ITimerUser, public IMoodFollower {
  public:
    static constexpr int kRowHeight = 25;
    // Clicks in this many pixels at the right edge hit the remove icon.
    static constexpr int kRemoveZone = 18;
    // Hover time-out: this many ticks of the hover timer.
    static constexpr int kHoverTicks = 31;
    static constexpr int kHoverTickMs = 100;

    ListView(int list_id, IListViewUser* user, wxWindow* parent, wxWindowID id, const wxPoint& pos,
             const wxSize& size);
    ~ListView() override;

    // Appends a row (UTF-8 text); the list is not redrawn.
    void AddRow(const std::string& text, void* data, bool removable);
    // Removes every row. The selected and hover rows are kept: owners select
    // again after refilling.
    void ClearRows();
    // Selects a row (-1 clears the selection) and repaints at once.
    void SelectRow(int row);
    // Rows above this one are not drawn and not addressed by the pointer.
    void SetFirstVisibleRow(int row);
    // Renders and repaints at once.
    void Redraw();
    // Text of the selected row; none when nothing is selected or the
    // selection lies past the last row.
    std::optional<std::string> GetSelectedText() const;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // A row as added (0 <= row < RowCount()).
    const std::string& RowText(int row) const { return m_rows[row].text; }
    void* RowData(int row) const { return m_rows[row].data; }
    bool RowRemovable(int row) const { return m_rows[row].removable; }
    int SelectedRow() const { return m_selected_row; }
    int HoverRow() const { return m_hover_row; }
    int FirstVisibleRow() const { return m_first_visible_row; }
    // The rendered list; null before the first render.
    const wxBitmap* Picture() const { return m_picture.get(); }
    // How often the list has been rendered (the pointer moving within a row
    // should not redraw it unless it crosses into or out of the remove zone).
    int RenderCount() const { return m_render_count; }

    // ITimerUser: one tick of the hover time-out.
    void TimerFired(int timer_id) override;
    // IMoodFollower: the rows lie on the veiled mood.
    void MoodPictureChanged() override { Redraw(); }

  private:
    struct Row {
        std::string text;
        void* data;
        bool removable;
    };

    void Render();
    void RepaintNow();
    int RowAt(int y) const;
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

    std::vector<Row> m_rows;
    int m_list_id;
    IListViewUser* m_user;
    int m_first_visible_row = 0;
    int m_selected_row = -1;
    int m_hover_row = -1;
    int m_pointer_x = -1;  // last pointer x inside the remove zone, -1 outside
    int m_tick_count = 0;
    int m_render_count = 0;
    std::unique_ptr<wxBitmap> m_picture;
    wxBitmap m_remove_grey;
    wxBitmap m_remove_red;
    bool m_show_arrow = true;
    std::unique_ptr<Timer> m_timer;  // id 0, reporting to the list
};
