/*
 * Paints ruled paper behind a transparent text control and keeps font, rules and scroll bar in
 * step. BuildRules() fits the font to the page height and derives the rules from it; layout() and
 * set_line_count() both lead there. CheckScrollBar() only tells listeners of overflow or fit, and
 * the bar itself changes through show_scroll_bar(). OnPaint() and paint_to() share DrawPaper(),
 * but only the first passes on the scroll offset.
 */
#include "text/page_view.h"

#include <wx/dcbuffer.h>

#include "platform/native_text_view.h"
#include "text/text_panel.h"

namespace {
const wxColour kRuleColour(200, 200, 200);
const int kDefaultLineCount = 20;
}  // namespace

page_view::page_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     UndoStack* undo_stack, bool hide_scroll)
    : base_text_view(parent, id, pos, size, undo_stack, 0), m_auto_scroll_bar(hide_scroll) {
    // wxAutoBufferedPaintDC in OnPaint() requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The control draws its text over this view's paper.
    platform::MakeTextBackgroundTransparent(m_control);
    m_control->check_spelling();
    m_control->events(TextEvent::changed).add(this, kTextChangedId);
    m_control->events(TextEvent::focus_received).add(this, kFocusReceivedId);
    m_scroll_bar_hidden = m_auto_scroll_bar;
    platform::ShowTextScrollBar(m_control, !m_scroll_bar_hidden);
    // The rules follow the text when it scrolls; a change of the text's
    // laid-out height may change whether it fits.
    platform::WatchTextScroll(
        m_control, [this] { Refresh(false); }, [this] { CheckScrollBar(); });
    Bind(wxEVT_PAINT, &page_view::OnPaint, this);
}

void page_view::callback(int id) {
    if (id == kTextChangedId) {
        CheckScrollBar();
    } else if (id == kFocusReceivedId && m_own.has_entries()) {
        m_own.fire();
    }
}

// One pixel below the baseline: a text height of 20 and a descent of 4 give 17, so the rules lie
// at 17, 37, 57.
int page_view::first_rule_y() const {
    return m_line_font.text_height - m_line_font.descent + 1;
}

void page_view::BuildRules(const wxString& face, int count, int width, int height, bool check) {
    long caret = m_control->GetInsertionPoint();
    int line_height = height / std::max(count, 1);
    // A pad that has no height yet has no lines to fit a font to (each size
    // tried loads a font); its first real layout fits one.
    if (line_height > 0) {
        // Must precede the rules, which take their first position and spacing from m_line_font. A
        // 600-pixel page of 20 lines asks for a font taller than 30 pixels.
        m_line_font = FitFontToLineHeight(face, line_height);
        m_control->SetFont(m_line_font.font);
    }

    m_rule_width = width - (m_scroll_bar_hidden ? 0 : m_scroll_bar_width);
    m_rules.clear();
    for (int k = 0; k < count; ++k) {
        m_rules.push_back(first_rule_y() + k * m_line_font.text_height);
    }
    m_face = face;
    if (check) {
        CheckScrollBar();
    }
    m_control->SetInsertionPoint(std::min(caret, m_control->GetLastPosition()));
    Refresh(false);
}

void page_view::relayout_lines() {
    int count = m_rules.empty() ? kDefaultLineCount : static_cast<int>(m_rules.size());
    BuildRules(m_face, count, m_width, m_height, false);
    platform::ShowTextScrollBar(m_control, !m_scroll_bar_hidden);
    m_control->SetSize(0, 0, m_width, m_height);
}

void page_view::layout() {
    relayout_lines();
    CheckScrollBar();
}

void page_view::set_line_count(const wxString& face, int count) {
    wxSize client = GetClientSize();
    BuildRules(face, count, client.GetWidth(), client.GetHeight(), true);
}

void page_view::CheckScrollBar() {
    if (!m_auto_scroll_bar || m_rules.size() < 2 || m_line_font.text_height <= 0) {
        return;
    }
    // Whole text lines: the laid-out height may carry a few pixels of margin.
    int lines = platform::TextContentHeight(m_control) / m_line_font.text_height;
    // One line fewer than the rules counts as a full page: with 20 rules, 19 lines give 1 and fit,
    // while 20 lines give 20/19 and overflow. The guard above keeps the divisor from being 0.
    double fill = lines / static_cast<double>(m_rules.size() - 1);
    if (m_scroll_bar_hidden && fill > 1) {
        m_overflow.fire();
    } else if (!m_scroll_bar_hidden && fill <= 1) {
        m_fits.fire();
    }
}

void page_view::set_hide_scroll(bool on) {
    m_auto_scroll_bar = on;
    // Turned on, the setting leaves a shown bar in place until the check in layout() reports that
    // the text fits.
    if (!on) {
        show_scroll_bar(true);
    }
    layout();
}

void page_view::show_scroll_bar(bool show) {
    // Equal flags mean the bar is not yet as asked. relayout_lines() skips the check that layout()
    // ends with, so a listener can call this without that check firing inside its own call.
    if (m_scroll_bar_hidden == show) {
        m_scroll_bar_hidden = !show;
        relayout_lines();
    }
}

void page_view::show_lines(bool show) {
    if (show != m_lines_shown) {
        m_lines_shown = show;
        Refresh();
    }
}

void page_view::DrawPaper(wxDC& dc, int scroll_offset) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_lines_shown || m_rules.empty()) {
        return;
    }
    dc.SetPen(wxPen(kRuleColour));
    // The rules move with the text, so a text scrolled part of a line keeps
    // its baselines on them.
    int spacing = m_line_font.text_height;
    // With a spacing of 20 and an offset of 50 the shift is 10: rules at 17, 37, 57 are drawn at
    // 7, 27, 47, and the extra one below fills the gap at 67.
    int shift = spacing > 0 ? scroll_offset % spacing : 0;
    for (int y : m_rules) {
        dc.DrawLine(0, y - shift, m_rule_width, y - shift);
    }
    if (shift > 0) {
        int below = m_rules.back() + spacing - shift;
        dc.DrawLine(0, below, m_rule_width, below);
    }
}

void page_view::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DrawPaper(dc, platform::TextScrollOffset(m_control));
}

void page_view::paint_to(wxDC& surface, int x, int y) {
    DrawPaper(surface, 0);
    int spacing = m_line_font.text_height;
    if (spacing <= 0) {
        return;
    }
    std::vector<wxString> lines = platform::WrapText(m_control->GetFont(), m_control->GetValue(),
                                                     m_control->GetClientSize().GetWidth());
    // Rounds down to a whole line, to match the unshifted rules: an offset of 50 with a spacing of
    // 20 starts at the third line.
    size_t first = static_cast<size_t>(platform::TextScrollOffset(m_control) / spacing);
    surface.SetFont(m_control->GetFont());
    surface.SetTextForeground(*wxBLACK);
    for (size_t i = 0; i < m_rules.size() && first + i < lines.size(); ++i) {
        surface.DrawText(lines[first + i], 0, static_cast<int>(i) * spacing);
    }
}
