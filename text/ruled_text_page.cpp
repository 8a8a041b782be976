#include "text/ruled_text_page.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/pen.h>

#include "text/line_font.h"

namespace {

// The pixel that holds a position given in fractions of a pixel.
int Px(double position) {
    return static_cast<int>(std::floor(position));
}

wxString ExpandTabs(const wxString& line) {
    wxString expanded = line;
    expanded.Replace("\t", "    ");
    return expanded;
}

// The number of lines from the iterator's line to the end of its paragraph.
int LinesFrom(const LineIterator& line) {
    int count = 0;
    for (LineIterator walk(line); !walk.AtEnd(); walk.Next()) {
        ++count;
    }
    return count;
}

// Puts the pen, brush, font and text colour of a surface back as they were.
class SurfaceStateKeeper {
  public:
    explicit SurfaceStateKeeper(wxDC& surface)
        : m_surface(surface),
          m_pen(surface.GetPen()),
          m_brush(surface.GetBrush()),
          m_font(surface.GetFont()),
          m_text(surface.GetTextForeground()),
          m_mode(surface.GetBackgroundMode()) {}
    ~SurfaceStateKeeper() {
        m_surface.SetPen(m_pen);
        m_surface.SetBrush(m_brush);
        m_surface.SetFont(m_font);
        m_surface.SetTextForeground(m_text);
        m_surface.SetBackgroundMode(m_mode);
    }

  private:
    wxDC& m_surface;
    wxPen m_pen;
    wxBrush m_brush;
    wxFont m_font;
    wxColour m_text;
    int m_mode;
};

}  // namespace

RuledTextPage::RuledTextPage(wxWindow* owner, const wxString& face, int lines_per_page,
                             int page_width, int page_height)
    : m_owner(owner),
      m_font_face(face),
      m_page_width(page_width),
      m_page_height(page_height),
      m_lines_per_page(std::max(1, lines_per_page)),
      m_paragraphs(std::make_unique<SafeParaCollection>()) {
    m_paragraphs->Append(new Para);
    m_cursor = std::make_unique<TextCursor>(*m_paragraphs);
    m_line_height = static_cast<double>(m_page_height) / m_lines_per_page;

    m_work_dc.SelectObject(m_work_bitmap);
    m_work_gc.reset(wxGraphicsContext::Create(m_work_dc));
    m_work_gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    FitFont();
}

RuledTextPage::~RuledTextPage() {
    m_work_gc.reset();
    m_work_dc.SelectObject(wxNullBitmap);
}

void RuledTextPage::FitFont() {
    const LineFont fitted = FitFontToLineHeight(m_font_face, static_cast<int>(m_line_height));
    m_font = fitted.font;
    m_line_gap = static_cast<int>(m_line_height) - fitted.text_height;
    m_work_dc.SetFont(m_font);
    m_measuring_font = m_work_gc->CreateFont(m_font, *wxBLACK);
    m_work_gc->SetFont(m_measuring_font);
    m_char_widths.clear();
}

void RuledTextPage::SetTextColour(unsigned char r, unsigned char g, unsigned char b) {
    m_text_colour.Set(r, g, b);
}

void RuledTextPage::SetPaperColour(unsigned char r, unsigned char g, unsigned char b,
                                   unsigned char alpha) {
    m_paper_colour.Set(r, g, b, alpha);
    m_paper_brush = wxBrush(m_paper_colour);
}

void RuledTextPage::SetParagraphColour(unsigned char r, unsigned char g, unsigned char b,
                                       unsigned char alpha) {
    m_paragraph_colour.Set(r, g, b, alpha);
}

void RuledTextPage::SetOrigin(double x, double y) {
    m_origin_x = x;
    m_origin_y = y;
}

// ---------------------------------------------------------------------------
// Layout

double RuledTextPage::LineWidth(const wxString& line) {
    wxCoord width = 0, height = 0;
    m_work_dc.GetTextExtent(line, &width, &height);
    return width;
}

double RuledTextPage::CharWidth(wchar_t c) {
    const auto found = m_char_widths.find(c);
    if (found != m_char_widths.end()) {
        return found->second;
    }
    wxDouble width = 0, height = 0;
    m_work_gc->GetTextExtent(wxString(c), &width, &height);
    m_char_widths.emplace(c, width);
    return width;
}

double RuledTextPage::CharAdvance(wchar_t c) {
    return c == L'\t' ? 4 * CharWidth(L' ') : CharWidth(c);
}

std::vector<double> RuledTextPage::CharRightEdges(const wxString& line) {
    std::vector<double> edges;
    edges.reserve(line.length());
    double edge = 0;
    for (wchar_t c : line.ToStdWstring()) {
        edge += CharAdvance(c);
        edges.push_back(edge);
    }
    return edges;
}

bool RuledTextPage::WiderThan(const std::wstring& text, size_t start, int w) {
    // A text is never narrower than its beginning, so a beginning wider than
    // w settles it without laying out the rest of a long paragraph. Start
    // with the characters that measure about twice w and take more only
    // while that is not enough.
    const size_t length = text.size() - start;
    size_t take = 0;
    for (double sum = 0; take < length && sum <= 2.0 * w; ++take) {
        sum += CharAdvance(text[start + take]);
    }
    take = std::min(length, std::max<size_t>(take, 16));
    for (;;) {
        if (LineWidth(ExpandTabs(wxString(text.substr(start, take)))) > w) {
            return true;
        }
        if (take == length) {
            return false;
        }
        take = std::min(length, take * 2);
    }
}

Para* RuledTextPage::BreakParagraph(const std::wstring& text, int w, int r) {
    // The paragraph starts as one line holding all of it; while the last
    // line is too wide it is cut, and the rest becomes the next line.
    std::vector<std::string> lines;
    size_t start = 0;  // where the last line begins in `text`
    while (WiderThan(text, start, w)) {
        // The first character whose right edge, measured from the line's
        // start, reaches the page width less the margin.
        size_t i = std::wstring::npos;
        double edge = 0;
        for (size_t j = start; j < text.size(); ++j) {
            edge += CharAdvance(text[j]);
            if (edge >= w - r) {
                i = j - start;
                break;
            }
        }
        if (i == std::wstring::npos) {
            break;
        }
        size_t cut = 1;  // not even the first character fits: it goes alone
        if (i > 0) {
            cut = i;
            // Prefer to cut after the last space inside the head; the space
            // stays at the end of the head.
            const size_t space = text.rfind(L' ', start + i - 1);
            if (space != std::wstring::npos && space > start) {
                cut = space + 1 - start;
            }
        }
        if (start + cut >= text.size()) {
            break;  // a lone character too wide for the page: nothing to move on
        }
        lines.push_back(wxString(text.substr(start, cut)).utf8_string());
        start += cut;
    }
    lines.push_back(wxString(text.substr(start)).utf8_string());
    return new Para(lines);
}

void RuledTextPage::SetText(const wxString& text) {
    auto paragraphs = std::make_unique<SafeParaCollection>();
    std::wstring plain = text.ToStdWstring();
    plain.erase(std::remove(plain.begin(), plain.end(), L'\r'), plain.end());

    // One paragraph per piece between line feeds, empty pieces included; an
    // empty text is one empty piece.
    int total_lines = 0;
    size_t start = 0;
    for (;;) {
        const size_t feed = plain.find(L'\n', start);
        const size_t length = feed == std::wstring::npos ? std::wstring::npos : feed - start;
        Para* para = BreakParagraph(plain.substr(start, length), m_page_width, kRightMargin);
        total_lines += static_cast<int>(para->Count());
        paragraphs->Append(para);
        if (feed == std::wstring::npos) {
            break;
        }
        start = feed + 1;
    }

    // Hand every iterator still on the old text, the cursor's among them, to
    // the start of the new one, so the old text can go.
    m_paragraphs->PassIterators(*paragraphs);
    Para* first = paragraphs->First()->element;
    for (const SafeParaCollection::Node* node = m_paragraphs->First(); node; node = node->next) {
        node->element->PassIterators(*first);
    }
    m_cursor->ToStart(*paragraphs);
    m_paragraphs = std::move(paragraphs);
    m_total_lines = total_lines;
}

void RuledTextPage::GoToPage(int n, ParaIterator& paragraph, LineIterator& line) {
    m_first_page = n;
    const long target = static_cast<long>(n) * m_lines_per_page;
    long before = 0;
    for (paragraph.ToFirst(*m_paragraphs); !paragraph.AtEnd(); paragraph.Next()) {
        Para* para = paragraph.Current();
        if (before + static_cast<long>(para->Count()) > target) {
            line.ToFirst(*para);
            for (long k = before; k < target; ++k) {
                line.Next();
            }
            return;
        }
        before += para->Count();
    }
    // The text ends before page n: both stand past the end.
    line.ToLast(*paragraph.Current());
    line.Next();
}

// ---------------------------------------------------------------------------
// Drawing

void RuledTextPage::DrawParagraphBand(wxDC& surface, double line_top, int descent, int lines) {
    const double text_top = line_top + m_line_gap + descent;
    surface.SetPen(*wxTRANSPARENT_PEN);
    surface.SetBrush(wxBrush(m_paragraph_colour));
    surface.DrawRectangle(Px(m_origin_x + kLeftInset), Px(text_top), m_page_width - 2 * kLeftInset,
                          Px(lines * m_line_height - descent));
    if (m_ruled) {
        surface.SetPen(*wxLIGHT_GREY_PEN);
        for (int m = 1; m < lines; ++m) {
            const int y = Px(line_top + m * m_line_height);
            surface.DrawLine(Px(m_origin_x + kLeftInset), y,
                             Px(m_origin_x + m_page_width - 2 * kLeftInset), y);
        }
    }
}

void RuledTextPage::DrawFirstPage(wxDC& surface) {
    ParaIterator paragraph;
    LineIterator line;
    GoToPage(0, paragraph, line);
    Draw(surface, m_font, paragraph, line, false);
}

void RuledTextPage::Draw(wxDC& surface, const wxFont& font, const ParaIterator& paragraph,
                         const LineIterator& line, bool clip) {
    SurfaceStateKeeper keeper(surface);
    std::unique_ptr<wxDCClipper> clipper;
    if (clip) {
        clipper = std::make_unique<wxDCClipper>(
            surface, wxRect(Px(m_origin_x), Px(m_origin_y), m_page_width, m_page_height));
    }
    surface.SetFont(font);
    surface.SetTextForeground(m_text_colour);
    surface.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    // The rules between the lines.
    if (m_ruled) {
        surface.SetPen(*wxLIGHT_GREY_PEN);
        for (int k = 1; k < m_lines_per_page; ++k) {
            const int y = Px(m_origin_y + k * m_line_height);
            surface.DrawLine(Px(m_origin_x), y, Px(m_origin_x) + m_page_width - 2, y);
        }
    }

    // Text is placed so that its baseline sits on the rule below its line.
    wxCoord x_width = 0, x_height = 0, descent = 0;
    surface.GetTextExtent("x", &x_width, &x_height, &descent);

    ParaIterator walk_para(paragraph);
    LineIterator walk_line(line);
    Para* const cursor_para = m_cursor->Paragraph().Current();
    int drawn = 0;
    for (bool first = true; drawn < m_lines_per_page && !walk_para.AtEnd();
         first = false, walk_para.Next()) {
        Para* para = walk_para.Current();
        if (!first || walk_line.Collection() != para) {
            walk_line.ToFirst(*para);
        }
        if (para == cursor_para && !walk_line.AtEnd()) {
            // The band covers the paragraph's lines on this page only.
            const int lines = std::min(LinesFrom(walk_line), m_lines_per_page - drawn);
            const double line_top = m_origin_y + drawn * m_line_height;
            DrawParagraphBand(surface, line_top, descent, lines);
        }
        for (; drawn < m_lines_per_page && !walk_line.AtEnd(); ++drawn, walk_line.Next()) {
            const wxString stored = wxString::FromUTF8(*walk_line.Current());
            wxCoord text_width = 0, text_height = 0;
            surface.GetTextExtent(stored, &text_width, &text_height);
            double x = m_origin_x + kLeftInset;
            if (m_right_aligned) {
                x = m_origin_x + m_page_width - text_width;
            } else if (m_centred) {
                x = m_origin_x + kLeftInset + (m_page_width - text_width) / 2;
            }
            const double y = m_origin_y + drawn * m_line_height + m_line_gap + descent;
            surface.DrawText(ExpandTabs(stored), Px(x), Px(y));
        }
    }
}
