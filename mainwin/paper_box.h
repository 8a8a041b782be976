#pragma once

#include <string>
#include <vector>

#include "text/paper_info.h"
#include "widgets/callback_interfaces.h"
#include "widgets/picture_box.h"
#include "widgets/timer.h"

// One folder of the paper tree shown as a grid of sheets, three to a row:
// a folder shows a stack of sheets, a paper a single sheet, each with its
// name below. The cell under the pointer glows; pressing and releasing on a
// folder opens it in place, on a paper reports it to the owner. Near the top
// or bottom edge the grid scrolls by itself.
class PaperBox : public PictureBox, public ITimerUser {
  public:
    static constexpr int kColumns = 3;
    static constexpr int kCellSize = 150;
    static constexpr int kPictureWidth = 500;

    // A cell of the grid; row -1 for none.
    struct Cell {
        int row = -1;
        int column = -1;
        bool IsNone() const { return row < 0; }
        bool operator==(const Cell& other) const {
            return row == other.row && column == other.column;
        }
        bool operator!=(const Cell& other) const { return !(*this == other); }
    };

    PaperBox(wxWindow* parent, IPaperBoxUser* user, wxWindowID id, const wxPoint& pos,
             const wxSize& size);
    ~PaperBox() override;

    // Shows the entries of `folder` (ending with "/"); a folder without a
    // readable "folders.xml" shows an empty grid.
    void LoadFolder(const std::string& folder);

    const std::string& Folder() const { return m_folder; }
    const std::vector<PaperFolderEntry>& Entries() const { return m_entries; }
    int RowCount() const;

    // The cell at a point of the window (the scroll taken into account);
    // none outside the grid and on the empty cells of the last row.
    Cell CellAt(int x, int y) const;
    Cell HoveredCell() const { return m_hovered; }
    // The cell of the press in progress; none between presses.
    Cell PressedCell() const { return m_pressed; }
    // The entry shown in a cell; null for none.
    const PaperFolderEntry* EntryAt(const Cell& cell) const;
    // The paper pressed last in this folder, kept after the release: its
    // full path, or empty when no paper has been pressed since the folder
    // was loaded.
    std::string SelectedPaper() const;

    bool GlowShown() const { return OverlayPicture().IsOk(); }
    wxPoint GlowPosition() const { return OverlayPosition(); }

    // How far the grid is scrolled down, and how far it can go.
    int Scroll() const { return m_scroll; }
    int MaxScroll() const;
    void SetScroll(int scroll);
    bool EdgeScrolling() const { return m_edge_timer.IsRunning(); }

    // The edge-scrolling timer: one step of kScrollStep pixels.
    void TimerFired(int timer_id) override;

    static constexpr int kEdgeZone = 10;
    static constexpr int kScrollStep = 3;
    static constexpr int kScrollInterval = 20;  // milliseconds

  private:
    // Rows x 150 + 50 pixels, and never less than the box's height.
    int PictureHeight() const;
    void Render();
    void PlaceGlow();
    void SetHovered(const Cell& cell);
    void ReportRelease(const Cell& cell);
    // Starts or stops the edge scrolling for a pointer at height y.
    void UpdateEdgeScroll(int y);

    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSize(wxSizeEvent& event);

    IPaperBoxUser* m_user;
    std::string m_folder;
    std::vector<PaperFolderEntry> m_entries;
    Cell m_hovered;
    Cell m_pressed;
    Cell m_selected;
    // The selection has been reported since it was last pressed.
    bool m_reported_selection = false;
    int m_scroll = 0;
    int m_scroll_direction = 0;  // -1 up, 1 down, 0 still
    wxPoint m_pointer{-1, -1};
    Timer m_edge_timer;
};
