#include "mainwin/pad_printout.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"

namespace {

const int kRichTextLinesPerPage = 10;
const int kTextIndent = 6;  // from the page's left edge, as on the screen

// One paragraph wrapped to `width` the way the pad's control wraps it: after
// the last space that fits, or inside a word too long for a line.
void WrapParagraph(wxDC& dc, const wxString& paragraph, int width, std::vector<wxString>& lines) {
    if (paragraph.empty()) {
        lines.push_back(wxString());
        return;
    }
    wxArrayInt extents;  // extents[i]: the width of the first i + 1 characters
    dc.GetPartialTextExtents(paragraph, extents);
    size_t length = paragraph.length();
    size_t start = 0;
    while (start < length) {
        int base = start > 0 ? extents[start - 1] : 0;
        size_t end = start + 1;  // at least one character a line
        while (end < length && extents[end] - base <= width) {
            ++end;
        }
        if (end < length) {
            // Break after the last space that fits, keeping the word whole;
            // spaces at the break stay at the end of the line.
            size_t space = paragraph.find_last_of(wxT(" \t"), end);
            if (space != wxString::npos && space >= start) {
                end = space + 1;
                while (end < length && paragraph[end] == ' ') {
                    ++end;
                }
            }
        }
        lines.push_back(paragraph.Mid(start, end - start));
        start = end;
    }
}

}  // namespace

PadPrintSource PadPrintSourceOf(MainWindow& window) {
    ProjectsView* view = window.GetProjectsView();
    base_text_view* pad = view->ActivePad();
    PadPrintSource source;
    source.text = pad->control()->GetValue();
    source.font = pad->control()->GetFont();
    source.page_size = pad->GetSize();
    if (pad != view->PlainPad()) {
        source.lines_per_page = kRichTextLinesPerPage;
        source.rules = false;
    } else {
        int lines = view->PlainPad()->line_count();
        if (lines <= 0 && window.GetPaper()) {
            lines = window.GetPaper()->lines;
        }
        source.lines_per_page = lines > 0 ? lines : source.lines_per_page;
        source.rules = view->PlainPad()->lines_shown();
    }
    return source;
}

PrintOut::PrintOut(const PadPrintSource& pad, const wxPageSetupDialogData* page_setup)
    : wxPrintout(wxEmptyString),
      m_pad(pad),
      m_lines_per_page(std::max(1, pad.lines_per_page)),
      m_rules(pad.rules) {
    if (page_setup) {
        m_page_setup = std::make_unique<wxPageSetupDialogData>(*page_setup);
    }
    if (m_pad.page_size.x <= 0 || m_pad.page_size.y <= 0) {
        m_pad.page_size = wxSize(100, 100);
    }
    // Until a printer's surface lays the lines out again, they are wrapped
    // as the screen measures them, so the page count is known at once.
    wxBitmap scratch(1, 1);
    wxMemoryDC screen(scratch);
    MeasureLines(screen);
    LayOutLines(screen);
}

PrintOut::~PrintOut() = default;

int PrintOut::LastPage() const {
    int lines = static_cast<int>(m_lines.size());
    return std::max(1, (lines + m_lines_per_page - 1) / m_lines_per_page);
}

wxString PrintOut::LineText(long line) const {
    if (line < 0 || line >= static_cast<long>(m_lines.size())) {
        return wxString();
    }
    return m_lines[line];
}

void PrintOut::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) {
    *min_page = 1;
    *max_page = LastPage();
    *page_from = 1;
    *page_to = LastPage();
}

bool PrintOut::HasPage(int page) {
    return page >= 1 && page <= LastPage();
}

void PrintOut::OnPreparePrinting() {
    // Wrap on the surface the pages are drawn on, at its scale, so that
    // every line fits the printed width exactly.
    if (wxDC* dc = GetDC()) {
        MeasureLines(*dc);
        FitPage();
        LayOutLines(*dc);
    }
}

bool PrintOut::OnBeginDocument(int start_page, int end_page) {
    if (wxDC* dc = GetDC()) {
        MeasureLines(*dc);
    }
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

void PrintOut::MeasureLines(wxDC& dc) {
    dc.SetFont(m_pad.font);
    wxCoord width = 0, height = 0, descent = 0, external_leading = 0;
    dc.GetTextExtent("x", &width, &height, &descent, &external_leading);
    m_line_height = std::max(1, static_cast<int>(height));
    m_external_leading = external_leading;
}

wxSize PrintOut::PrintedPageSize() const {
    // The pad's page on the screen may show fewer lines than it holds and
    // scroll to the rest; on paper every line of the page is shown.
    return wxSize(m_pad.page_size.x, std::max(m_pad.page_size.y, m_lines_per_page * m_line_height));
}

void PrintOut::FitPage() {
    if (m_page_setup) {
        FitThisSizeToPageMargins(PrintedPageSize(), *m_page_setup);
    } else {
        FitThisSizeToPage(PrintedPageSize());
    }
}

void PrintOut::LayOutLines(wxDC& dc) {
    dc.SetFont(m_pad.font);
    int width = m_pad.page_size.x - 2 * kTextIndent;
    m_lines.clear();
    wxString text = m_pad.text;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        WrapParagraph(dc, text.Mid(start, end == wxString::npos ? wxString::npos : end - start),
                      width, m_lines);
        if (end == wxString::npos) {
            break;
        }
        start = end + 1;
    }
}

bool PrintOut::OnPrintPage(int page) {
    // Fit the pad's page to the paper.
    FitPage();
    wxDC* dc = GetDC();
    if (!dc) {
        return false;
    }
    int first = FirstLineOfPage(page);

    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    dc->SetPen(wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_SOLID));
    dc->SetTextForeground(*wxBLACK);
    dc->SetTextBackground(wxColour(255, 255, 255, 0));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetFont(m_pad.font);

    // Each line on its rule: the rule lies at the foot of the line's "x".
    int y = 0;
    int rule_y = m_line_height - m_external_leading;
    for (int line = first; line < first + m_lines_per_page; ++line) {
        wxString text = LineText(line);
        if (m_rules) {
            dc->DrawLine(0, rule_y, m_pad.page_size.x, rule_y);
        }
        dc->DrawText(text, kTextIndent, y);
        y += m_line_height;
        rule_y += m_line_height;
    }
    return true;
}
