/*
 * Drives the pad's printing through a real main window and judges it by page arithmetic and by
 * counting pixels. A window's pad becomes a PadPrintSource, a PrintOut splits that into lines and
 * pages, and RenderPage draws one page into a bitmap, where CountRules and InkPixels tell grey
 * rules from dark text. The tests of PrintPad and PrintPreview queue AnswerWarnBox beforehand, so
 * that a warning box is answered from the event loop. Tests that loop over cases destroy each
 * window and yield before opening the next.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

#include "mainwin/main_window.h"
#include "mainwin/pad_printout.h"
#include "mainwin/print_commands.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "text/page_view.h"
#include "widgets/warn_box.h"

using penwick::test::CaptureWindow;
using penwick::test::Yield;

namespace {

// "line 0" ... "line <count - 1>", one a line.
wxString NumberedLines(int from, int count) {
    wxString text;
    for (int i = from; i < from + count; ++i) {
        text += wxString::Format("%sline %d", i > from ? "\n" : "", i);
    }
    return text;
}

// Prints one page of a printout into a bitmap the way a printer would be
// driven, on a paper of `paper` pixels at screen resolution.
wxImage RenderPage(PrintOut& printout, int page, const wxSize& paper) {
    wxBitmap bitmap(paper);
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(paper.x, paper.y);
    printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), paper));
    // 96 pixels are 25.4 mm, written as 254 / 960 to stay in whole numbers: 480 pixels give 127
    // mm. Fractions are cut off.
    printout.SetPageSizeMM(paper.x * 254 / 960, paper.y * 254 / 960);
    printout.OnPreparePrinting();
    int first = 0, last = 0, from = 0, to = 0;
    printout.GetPageInfo(&first, &last, &from, &to);
    printout.OnBeginPrinting();
    EXPECT_TRUE(printout.OnBeginDocument(first, last));
    EXPECT_TRUE(printout.OnPrintPage(page));
    printout.OnEndDocument();
    printout.OnEndPrinting();
    // The printout outlives this call and may render another page, so it must not keep a pointer
    // to the local dc. The bitmap leaves the dc before it is converted.
    printout.SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The range 140 to 235 leaves out white paper (255) and the dark text InkPixels counts (red below
// 100), so no pixel is taken for both rule and ink.
bool IsRuleGrey(const wxImage& image, int x, int y) {
    int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    return r == g && g == b && r >= 140 && r <= 235;
}

// Rules drawn across the page: runs of rows that are grey over most of
// their width.
int CountRules(const wxImage& image) {
    int rules = 0;
    bool in_rule = false;
    for (int y = 0; y < image.GetHeight(); ++y) {
        int grey = 0;
        for (int x = 0; x < image.GetWidth(); ++x) {
            grey += IsRuleGrey(image, x, y) ? 1 : 0;
        }
        // On a page 400 pixels wide a row needs at least 301 grey pixels. The quarter left over
        // allows for margins and for text drawn across a rule.
        bool rule = grey > image.GetWidth() * 3 / 4;
        // Counted only where a run of rows begins, so a rule three rows thick is still one.
        rules += rule && !in_rule ? 1 : 0;
        in_rule = rule;
    }
    return rules;
}

// Sizes are compared first because the byte comparison takes its length from `a` alone, three
// bytes a pixel; a smaller `b` would be read past its end.
bool SameImages(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

int InkPixels(const wxImage& image) {
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            ink += image.GetRed(x, y) < 100 ? 1 : 0;
        }
    }
    return ink;
}

class PrintingTest : public penwick::test::MainWindowTestBase {
  protected:
    // Presses the warning box's button once it is up; counts the boxes.
    void AnswerWarnBox(int* boxes) {
        // Only queued here: the search runs once, when the event loop next handles pending calls,
        // and counts nothing if no box is up by then. `boxes` is a local of the calling test and
        // must still exist at that moment, so callers yield before reading it.
        wxTheApp->CallAfter([boxes] {
            for (wxWindow* top : wxTopLevelWindows) {
                if (auto* box = dynamic_cast<WarnBox*>(top)) {
                    ++*boxes;
                    EXPECT_EQ(box->ChoiceCount(), 1);
                    box->ButtonPressed(1);
                }
            }
        });
    }
};

}  // namespace

// The page count is lines divided by lines per page, rounded up, but at least 1: 45 lines make 20
// + 20 + 5, three pages, or five pages at the rich-text pad's 10 lines.
TEST_F(PrintingTest, PagesFollowTheLinesPerPageOfThePad) {
    struct Case {
        const char* name;
        bool rich;
        int lines;
        int lines_per_page;
        int last_page;
    };
    const Case cases[] = {
        {"empty pad", false, 0, 20, 1},     {"one full page", false, 20, 20, 1},
        {"a line more", false, 21, 20, 2},  {"45 lines", false, 45, 20, 3},
        {"rich-text pad", true, 45, 10, 5},
    };
    for (const Case& c : cases) {
        MainWindow* window = NewWindow("");
        window->GetProjectsView()->SetRichText(c.rich);
        window->GetProjectsView()->ActivePad()->set_text(c.lines ? NumberedLines(0, c.lines) : "");
        PrintOut printout(PadPrintSourceOf(*window));
        EXPECT_EQ(printout.LinesPerPage(), c.lines_per_page) << c.name;
        int first = 0, last = 0, from = 0, to = 0;
        printout.GetPageInfo(&first, &last, &from, &to);
        EXPECT_EQ(first, 1) << c.name;
        EXPECT_EQ(last, c.last_page) << c.name;
        EXPECT_EQ(from, 1) << c.name;
        EXPECT_EQ(to, c.last_page) << c.name;
        EXPECT_TRUE(printout.HasPage(c.last_page)) << c.name;
        EXPECT_FALSE(printout.HasPage(c.last_page + 1)) << c.name;
        // Destroy only schedules a top-level window for deletion; the yield lets the event loop
        // delete it before the next case.
        window->Destroy();
        Yield();
    }
}

TEST_F(PrintingTest, ALongParagraphIsWrappedToThePageWidthAtSpaces) {
    wxString paragraph;
    for (int i = 0; i < 120; ++i) {
        paragraph += wxString::Format("word%d ", i);
    }
    MainWindow* window = NewWindow(paragraph + "\n\nlast");
    PadPrintSource pad = PadPrintSourceOf(*window);
    PrintOut printout(pad);
    // The blank line and "last" take the final two places, so more than four lines means the
    // paragraph itself fills at least three and was broken twice or more.
    ASSERT_GT(printout.LineCount(), 4);
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(pad.font);
    wxString joined;
    for (int line = 0; line < printout.LineCount() - 2; ++line) {
        wxString text = printout.LineText(line);
        // The space at a break may hang over the edge, so it is stripped before the text is
        // measured.
        EXPECT_LE(dc.GetTextExtent(text.Strip(wxString::trailing)).x, pad.page_size.x - 12);
        EXPECT_TRUE(text.EndsWith(" ")) << "broken after a whole word: " << text;
        joined += text;
    }
    EXPECT_EQ(joined, paragraph) << "nothing lost or repeated";
    EXPECT_EQ(printout.LineText(printout.LineCount() - 2), "");
    EXPECT_EQ(printout.LineText(printout.LineCount() - 1), "last");
}

TEST_F(PrintingTest, PageTwoOfATwentyLinePadStartsWithLineTwenty) {
    MainWindow* window = NewWindow(NumberedLines(0, 45));
    PadPrintSource pad = PadPrintSourceOf(*window);
    ASSERT_EQ(pad.lines_per_page, 20) << "the paper's lines";
    PrintOut printout(pad);
    EXPECT_EQ(printout.FirstLineOfPage(2), 20);
    EXPECT_EQ(printout.LineText(20), "line 20");

    // Page 2 looks exactly like the first page of a pad that starts at line 20.
    wxImage page_two = RenderPage(printout, 2, pad.page_size);
    PadPrintSource from_twenty = pad;
    from_twenty.text = NumberedLines(20, 25);
    PrintOut later(from_twenty);
    EXPECT_TRUE(SameImages(page_two, RenderPage(later, 1, pad.page_size)));
    EXPECT_FALSE(SameImages(page_two, RenderPage(printout, 1, pad.page_size)));
    EXPECT_GT(InkPixels(page_two), 0) << "text is printed";
    EXPECT_EQ(CountRules(page_two), 20);
    // The last page has five lines of text and its twenty rules.
    wxImage page_three = RenderPage(printout, 3, pad.page_size);
    EXPECT_EQ(CountRules(page_three), 20);
    EXPECT_LT(InkPixels(page_three), InkPixels(page_two) / 2);
    EXPECT_TRUE(penwick::test::SaveScreenshot(page_two, "printed_page.png"));
}

// The last case turns the plain pad's lines on and still expects no rules, because the rich-text
// pad is the one printed. The ink check keeps a blank page from passing as a page without rules.
TEST_F(PrintingTest, RulesArePrintedOnlyWhenThePadShowsThem) {
    struct Case {
        const char* name;
        bool rich;
        bool lines_shown;
        int rules;
    };
    const Case cases[] = {
        {"ruled pad", false, true, 20},
        {"drawn lines off", false, false, 0},
        {"rich-text pad", true, true, 0},
    };
    for (const Case& c : cases) {
        MainWindow* window = NewWindow(NumberedLines(0, 30));
        window->GetProjectsView()->PlainPad()->show_lines(c.lines_shown);
        window->GetProjectsView()->SetRichText(c.rich);
        window->GetProjectsView()->ActivePad()->set_text(NumberedLines(0, 30));
        PadPrintSource pad = PadPrintSourceOf(*window);
        PrintOut printout(pad);
        wxImage page = RenderPage(printout, 1, pad.page_size);
        EXPECT_EQ(CountRules(page), c.rules) << c.name;
        EXPECT_GT(InkPixels(page), 0) << c.name;
        window->Destroy();
        Yield();
    }
}

TEST_F(PrintingTest, ThePrintedPageScalesToThePaperAndKeepsThePageSetupMargins) {
    MainWindow* window = NewWindow(NumberedLines(0, 20));
    PadPrintSource pad = PadPrintSourceOf(*window);
    // Twice the page in both directions at the same 96 pixels an inch, so the printout has to
    // scale up, and thicker rules must still count as twenty.
    wxSize paper(pad.page_size.x * 2, pad.page_size.y * 2);
    PrintOut full(pad);
    wxImage filled = RenderPage(full, 1, paper);
    EXPECT_EQ(CountRules(filled), 20);

    PrintSettings settings;
    EXPECT_EQ(settings.PageSetupData().GetMarginTopLeft(), wxPoint(10, 10));
    EXPECT_EQ(settings.PageSetupData().GetMarginBottomRight(), wxPoint(10, 10));
    PrintOut margined(pad, &settings.PageSetupData());
    wxImage page = RenderPage(margined, 1, paper);
    // 10 mm at 96 pixels an inch is about 38 pixels: the top and left
    // margins stay white, and every line still fits.
    for (int y = 0; y < paper.y; ++y) {
        for (int x = 0; x < paper.x; ++x) {
            // 35 instead of 38 leaves a little room for rounding. The assertion stops at the first
            // marked pixel, where an expectation could report thousands.
            if (y < 35 || x < 35) {
                ASSERT_EQ(page.GetRed(x, y), 255) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(CountRules(page), 20);
    EXPECT_GT(InkPixels(page), 0);
}

TEST_F(PrintingTest, OnlyASuccessfulPrintKeepsThePrinterChoices) {
    struct Case {
        PrintOutcome outcome;
        int copies_after;  // the settings start with 2
        int warnings;
    };
    const Case cases[] = {
        {PrintOutcome::kCancelled, 2, 0},
        {PrintOutcome::kFailed, 2, 1},
        {PrintOutcome::kPrinted, 5, 0},
    };
    for (const Case& c : cases) {
        MainWindow* window = NewWindow(NumberedLines(0, 10));
        // Hidden to begin with, so the callback can tell that PrintPad shows the notes and the
        // last check that it hides them again.
        window->SetNotesShown(false);
        PrintSettings settings;
        settings.PrintData().SetNoCopies(2);
        int boxes = 0;
        AnswerWarnBox(&boxes);
        PrintOutcome outcome =
            PrintPad(*window, settings, [&](wxPrinter& printer, wxPrintout& printout) {
                // What the print dialog would start from, and what the
                // writer changes in it before printing or cancelling.
                EXPECT_EQ(printer.GetPrintDialogData().GetPrintData().GetNoCopies(), 2);
                EXPECT_NE(dynamic_cast<PrintOut*>(&printout), nullptr);
                EXPECT_TRUE(window->NotesShown()) << "the desk shows its notes while printing";
                // These changes go to the printer's own data. They reach `settings` only when the
                // callback returns kPrinted; after the other two outcomes it must still hold 2
                // copies and portrait.
                printer.GetPrintDialogData().GetPrintData().SetNoCopies(5);
                printer.GetPrintDialogData().GetPrintData().SetOrientation(wxLANDSCAPE);
                return c.outcome;
            });
        Yield();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(settings.PrintData().GetNoCopies(), c.copies_after);
        EXPECT_EQ(settings.PrintData().GetOrientation(),
                  c.outcome == PrintOutcome::kPrinted ? wxLANDSCAPE : wxPORTRAIT);
        EXPECT_EQ(boxes, c.warnings);
        EXPECT_FALSE(window->NotesShown()) << "restored afterwards";
        window->Destroy();
        Yield();
    }
}

TEST_F(PrintingTest, PrintPreviewOpensItsOwnFrameWithoutBlockingTheWindow) {
    MainWindow* window = NewWindow(NumberedLines(0, 45));
    PrintSettings settings;
    int boxes = 0;
    AnswerWarnBox(&boxes);
    wxPreviewFrame* frame = PrintPreview(*window, settings);
    Yield(20);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(frame->GetTitle(), "Demo Print Preview");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetParent(), window);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(window->IsEnabled()) << "not modal";
    // 600 x 650, or as wide as its tool bar needs.
    wxSize size = frame->GetSize();
    EXPECT_GE(size.x, 600);
    EXPECT_EQ(size.y, 650);
    // On a work area 1280 pixels wide starting at 0, x should be (1280 - 600) / 2 = 340, give or
    // take 2. The y check can use the real height, which was just found to be 650.
    wxRect screen = wxGetClientDisplayRect();
    // Centred at the size it asked for; GTK may widen it on showing.
    EXPECT_NEAR(frame->GetPosition().x, screen.x + (screen.width - 600) / 2, 2) << "centred";
    EXPECT_NEAR(frame->GetPosition().y, screen.y + (screen.height - size.y) / 2, 2) << "centred";
    wxImage shot = CaptureWindow(frame);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "print_preview.png"));
}
