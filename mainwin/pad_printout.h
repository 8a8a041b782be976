#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

#include <memory>
#include <vector>

class MainWindow;
class wxDC;
class wxPageSetupDialogData;

// The pad as it goes to the printer: a copy of its text, its font, the size
// of its page on the screen and how it is ruled.
struct PadPrintSource {
    wxString text;
    wxFont font;
    wxSize page_size{100, 100};  // pixels; scaled to fill the printed page
    int lines_per_page = 20;
    bool rules = true;
};

// What a main window's pad prints: a plain pad with the lines per page of
// its paper and rules when it shows them; a rich-text pad ten lines a page,
// never ruled.
PadPrintSource PadPrintSourceOf(MainWindow& window);

// The program's printout: the pad's lines page by page in the pad's font,
// each on its rule when the pad is ruled, as on the screen. Lines are the
// pad's paragraphs wrapped to the page width, so no text runs off the paper.
class PrintOut : public wxPrintout {
  public:
    // With `page_setup`, the page keeps the margins chosen in Page Setup;
    // without, the pad fills the printable page. The settings are copied.
    explicit PrintOut(const PadPrintSource& pad, const wxPageSetupDialogData* page_setup = nullptr);
    ~PrintOut() override;

    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;
    bool HasPage(int page) override;
    void OnPreparePrinting() override;
    bool OnBeginDocument(int start_page, int end_page) override;
    bool OnPrintPage(int page) override;

    int LastPage() const;
    int LinesPerPage() const { return m_lines_per_page; }
    bool Ruled() const { return m_rules; }
    // The first line printed on a page (from 1), counting lines from 0.
    int FirstLineOfPage(int page) const { return (page - 1) * m_lines_per_page; }
    // A line as laid out for printing; empty past the end of the text.
    wxString LineText(long line) const;
    int LineCount() const { return static_cast<int>(m_lines.size()); }

  private:
    void MeasureLines(wxDC& dc);
    wxSize PrintedPageSize() const;
    void FitPage();
    void LayOutLines(wxDC& dc);

    PadPrintSource m_pad;
    std::unique_ptr<wxPageSetupDialogData> m_page_setup;
    int m_lines_per_page;
    bool m_rules;
    std::vector<wxString> m_lines;
    int m_line_height = 1;
    int m_external_leading = 0;
};
