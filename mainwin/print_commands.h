#pragma once

#include <wx/cmndata.h>

#include <functional>

class MainWindow;
class wxPreviewFrame;
class wxPrinter;
class wxPrintout;

// The writer's printer and page choices of one main window: kept from one
// print, page setup or preview to the next for as long as the window lives.
class PrintSettings {
  public:
    // The default printer and paper; margins of 10 mm on every side.
    PrintSettings();

    wxPrintData& PrintData() { return m_print_data; }
    wxPageSetupDialogData& PageSetupData() { return m_page_setup; }

  private:
    wxPrintData m_print_data;
    wxPageSetupDialogData m_page_setup;
};

enum class PrintOutcome { kPrinted, kCancelled, kFailed };

// Prints a printout on a printer: normally the printer's own dialog, then the
// pages. The print command takes another one in tests.
using PrintRunner = std::function<PrintOutcome(wxPrinter& printer, wxPrintout& printout)>;

// The print command: prints the pad through the printer dialog. After a
// print the window's settings become the ones chosen in the dialog; a
// cancelled dialog leaves them as they were and shows nothing; a printer
// that fails is reported in the warning box.
PrintOutcome PrintPad(MainWindow& window, PrintSettings& settings,
                      const PrintRunner& run = PrintRunner());

// The page setup command: the toolkit's page setup dialog, modal, on the
// window's settings; the choices are kept.
void PageSetup(MainWindow& window, PrintSettings& settings);

// The print preview command: a preview frame of the pad, not modal, owned by
// the window. Null when the printing system cannot preview; the writer is
// told in the warning box.
wxPreviewFrame* PrintPreview(MainWindow& window, PrintSettings& settings);
