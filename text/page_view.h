#pragma once

#include <vector>

#include "text/base_text_view.h"
#include "text/line_font.h"

// Ids of the page view's own listener lists.
enum PageViewListenerId {
    kOverflowId = 1,  // the text no longer fits: show the scroll bar
    kFitsId = 2,      // the text fits again: the scroll bar may go
    kOwnId = 3,       // the view's own events (focus received)
};

// The pad's view for plain text: the text control lies transparent on
// paper this view paints, with one rule a pixel below the baseline of each
// text line; the font is fitted so that the given number of lines fills the
// page. With the automatic scroll bar, the owner is told when the text
// overflows the page and when it fits again.
class page_view : public base_text_view {
  public:
    // hide_scroll: the writer's "hide_scroll" setting, as set_hide_scroll().
    page_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
              UndoStack* undo_stack, bool hide_scroll);

    void layout() override;
    void paint_to(wxDC& surface, int x, int y) override;
    void callback(int id) override;

    // Rebuilds the rules for the current line count and sizes the control.
    virtual void relayout_lines();

    // On, the scroll bar shows only while the text overflows the page; off,
    // it always shows.
    void set_hide_scroll(bool on);
    void show_scroll_bar(bool show);
    bool scroll_bar_shown() const { return !m_scroll_bar_hidden; }
    void show_lines(bool show);
    bool lines_shown() const { return m_lines_shown; }
    void set_line_count(const wxString& face, int count);
    int line_count() const { return static_cast<int>(m_rules.size()); }

    // The rules as laid out: the first one's y and the spacing, in pixels
    // from the top of the unscrolled text.
    int first_rule_y() const;
    int rule_spacing() const { return m_line_font.text_height; }
    int rule_width() const { return m_rule_width; }

    event_callback_list& own_listeners() { return m_own; }
    event_callback_list& overflow_listeners() { return m_overflow; }
    event_callback_list& fits_listeners() { return m_fits; }

  private:
    void BuildRules(const wxString& face, int count, int width, int height, bool check);
    void CheckScrollBar();
    void OnPaint(wxPaintEvent& event);
    void DrawPaper(wxDC& dc, int scroll_offset);

    std::vector<int> m_rules;  // y of each rule in the unscrolled text
    int m_rule_width = 0;
    LineFont m_line_font;
    bool m_lines_shown = true;
    bool m_auto_scroll_bar;
    event_callback_list m_own;
    event_callback_list m_overflow;
    event_callback_list m_fits;
};
