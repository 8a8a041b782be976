#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/string.h>

#include "text/para.h"

class wxDC;
class wxWindow;

// A page of ruled lines onto which a short text is laid out and drawn, the
// baseline of every text line sitting on a ruled line. Every caption the
// program draws itself (labels, glowing buttons, warning boxes, pickers)
// goes through one of these.
//
// Text comes in as wxString (build it with wxString::FromUTF8 from the
// program's UTF-8 strings); the paragraph model keeps each wrapped line as
// UTF-8 (see para.h). Line breaking measures each character, a multi-byte
// one included, as one character.
//
// Typical use: build a page the size of the text area, set colours and
// alignment, SetText and DrawFirstPage into an off-screen bitmap over a
// background painted beforehand.
class RuledTextPage {
  public:
    // An empty page (one empty paragraph) of lines_per_page ruled lines, with
    // the font of `face` fitted to the line height. The owner is kept for the
    // caller's benefit only.
    RuledTextPage(wxWindow* owner, const wxString& face, int lines_per_page, int page_width,
                  int page_height);
    ~RuledTextPage();
    RuledTextPage(const RuledTextPage&) = delete;
    RuledTextPage& operator=(const RuledTextPage&) = delete;

    void SetTextColour(unsigned char r, unsigned char g, unsigned char b);
    // The paper colour is kept for callers; Draw does not fill the paper.
    void SetPaperColour(unsigned char r, unsigned char g, unsigned char b,
                        unsigned char alpha = wxALPHA_OPAQUE);
    // Fills the band behind the paragraph the cursor is in.
    void SetParagraphColour(unsigned char r, unsigned char g, unsigned char b,
                            unsigned char alpha = wxALPHA_OPAQUE);
    void SetRuled(bool ruled) { m_ruled = ruled; }
    void SetCentred(bool centred) { m_centred = centred; }
    void SetRightAligned(bool right_aligned) { m_right_aligned = right_aligned; }
    // Where the page's top left corner lands on the surface Draw paints.
    void SetOrigin(double x, double y);

    // Splits the text into paragraphs at line feeds (carriage returns are
    // dropped) and wraps each to the page width. Iterators still on the old
    // text are handed to the start of the new one; the cursor goes there too.
    void SetText(const wxString& text);

    // Remembers n and puts the two iterators on the first line of page n, or
    // at the end when the text is shorter.
    void GoToPage(int n, ParaIterator& paragraph, LineIterator& line);

    // Draws one page of lines, starting where the iterators stand (they are
    // left where they are), with `font` (normally Font()): the rules, the
    // band behind the cursor's paragraph, then each line with its baseline
    // on the rule below it. A line starts 4 pixels in from the origin;
    // centred, it is moved right by half of (page width - its width);
    // right-aligned, it ends at the page's right edge. With `clip`, nothing
    // is drawn outside the page.
    void Draw(wxDC& surface, const wxFont& font, const ParaIterator& paragraph,
              const LineIterator& line, bool clip);

    // Draws the first page with the page's own font, unclipped: a caption's
    // whole text, or as much of it as one page holds.
    void DrawFirstPage(wxDC& surface);

    const wxFont& Font() const { return m_font; }
    SafeParaCollection& Paragraphs() { return *m_paragraphs; }
    const SafeParaCollection& Paragraphs() const { return *m_paragraphs; }

    // The right edge of every character of `line`, as line breaking measures
    // them: each character alone with the measuring font, a tab as wide as
    // four spaces.
    std::vector<double> CharRightEdges(const wxString& line);
    // The width of `line` (tabs as written) in the page font.
    double LineWidth(const wxString& line);

    wxWindow* Owner() const { return m_owner; }
    const wxString& FontFace() const { return m_font_face; }
    int PageWidth() const { return m_page_width; }
    int PageHeight() const { return m_page_height; }
    double OriginX() const { return m_origin_x; }
    double OriginY() const { return m_origin_y; }
    int FirstPage() const { return m_first_page; }
    int LinesPerPage() const { return m_lines_per_page; }
    double LineHeight() const { return m_line_height; }
    // The truncated line height minus the height of the font's text.
    double LineGap() const { return m_line_gap; }
    int TotalLines() const { return m_total_lines; }
    int RightMargin() const { return kRightMargin; }
    bool IsRuled() const { return m_ruled; }
    bool IsCentred() const { return m_centred; }
    bool IsRightAligned() const { return m_right_aligned; }
    const wxColour& TextColour() const { return m_text_colour; }
    const wxColour& PaperColour() const { return m_paper_colour; }
    const wxBrush& PaperBrush() const { return m_paper_brush; }
    const wxColour& ParagraphColour() const { return m_paragraph_colour; }
    const TextCursor& Cursor() const { return *m_cursor; }

  private:
    static constexpr int kRightMargin = 4;
    // Text starts this far in from the page's left edge; the current
    // paragraph's band keeps the same distance from both edges.
    static constexpr int kLeftInset = 4;

    void FitFont();
    // Wraps one paragraph's text to width w with right margin r.
    Para* BreakParagraph(const std::wstring& text, int w, int r);
    // Whether text[start...] is wider than w in the page font, tabs expanded.
    bool WiderThan(const std::wstring& text, size_t start, int w);
    // A character measured alone with the measuring font (cached).
    double CharWidth(wchar_t c);
    // How far a character moves the right edge: a tab counts four spaces.
    double CharAdvance(wchar_t c);
    // Draws the band behind `lines` lines of the cursor's paragraph, the
    // first of them at line_top, and the rules between them.
    void DrawParagraphBand(wxDC& surface, double line_top, int descent, int lines);

    wxWindow* m_owner;
    wxString m_font_face;
    int m_page_width;
    int m_page_height;
    double m_origin_x = 0;
    double m_origin_y = 0;
    int m_first_page = 0;
    wxColour m_text_colour{0, 0, 0};
    wxColour m_paper_colour{255, 255, 255};
    wxBrush m_paper_brush{m_paper_colour};
    wxColour m_paragraph_colour{255, 255, 240};
    int m_lines_per_page;
    double m_line_height = 0;
    double m_line_gap = 0;
    int m_total_lines = 1;
    bool m_ruled = true;
    bool m_centred = false;
    bool m_right_aligned = false;
    wxFont m_font;

    // The measuring surface: a 1 x 1 bitmap, a memory DC on it with the page
    // font selected, and an anti-aliased graphics context on the same bitmap
    // with the measuring font.
    wxBitmap m_work_bitmap{1, 1};
    wxMemoryDC m_work_dc;
    std::unique_ptr<wxGraphicsContext> m_work_gc;
    wxGraphicsFont m_measuring_font;
    // Characters are measured alone, so one width per character holds for
    // the life of the font.
    std::unordered_map<wchar_t, double> m_char_widths;

    // Declared before the cursor: the cursor's iterators go first.
    std::unique_ptr<SafeParaCollection> m_paragraphs;
    std::unique_ptr<TextCursor> m_cursor;
};
