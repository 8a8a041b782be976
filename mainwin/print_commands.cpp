/*
 * Runs the print, page setup and preview commands of a main window on settings that the caller
 * keeps between them. Each command hands a copy of the stored print data to the toolkit. Printing
 * and page setup then copy the result back, so the next command starts from the latest choices.
 * The page setup data carries print data of its own, so both copies must be kept in step.
 */
#include "mainwin/print_commands.h"

#include <wx/print.h>
#include <wx/printdlg.h>

#include "mainwin/main_window.h"
#include "mainwin/pad_printout.h"

namespace {

const char kPrintProblem[] =
    "There was a problem printing.\nPerhaps your current printer is not set correctly?";
const char kPreviewProblem[] =
    "There was a problem previewing.\nPerhaps your current printer is not set correctly?";

// The printer's dialog, then the pages.
PrintOutcome PrintWithDialog(wxWindow* parent, wxPrinter& printer, wxPrintout& printout) {
    if (printer.Print(parent, &printout, true)) {
        return PrintOutcome::kPrinted;
    }
    // Print gives false for a cancelled dialog as well as for a failure; only the last error, read
    // before another job starts, tells them apart.
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintOutcome::kFailed
                                                        : PrintOutcome::kCancelled;
}

void WarnAboutPrinter(MainWindow& window, const char* message) {
    window.FadeMenuOut();
    window.AskWriter(message, {"Ok"}, 5);
}

}  // namespace

PrintSettings::PrintSettings() {
    m_page_setup.SetMarginTopLeft(wxPoint(10, 10));
    m_page_setup.SetMarginBottomRight(wxPoint(10, 10));
}

PrintOutcome PrintPad(MainWindow& window, PrintSettings& settings, const PrintRunner& run) {
    // The desk shows its notes while the printer works, and goes back after.
    bool notes_shown = window.NotesShown();
    window.SetNotesShown(true);

    wxPrintDialogData dialog_data(settings.PrintData());
    wxPrinter printer(&dialog_data);
    PrintOut printout(PadPrintSourceOf(window), &settings.PageSetupData());
    // An empty runner, the default argument, selects the printer's dialog.
    PrintOutcome outcome =
        run ? run(printer, printout) : PrintWithDialog(&window, printer, printout);
    if (outcome == PrintOutcome::kPrinted) {
        // The printer works on its own copy of the data, so the choices are fetched from it, and
        // only after a successful print.
        settings.PrintData() = printer.GetPrintDialogData().GetPrintData();
        settings.PageSetupData().SetPrintData(settings.PrintData());
    } else if (outcome == PrintOutcome::kFailed) {
        WarnAboutPrinter(window, kPrintProblem);
    }

    window.SetNotesShown(notes_shown);
    return outcome;
}

void PageSetup(MainWindow& window, PrintSettings& settings) {
    // Without this the dialog could open with an older printer or paper than the last print used.
    settings.PageSetupData().SetPrintData(settings.PrintData());
    wxPageSetupDialog dialog(&window, &settings.PageSetupData());
    dialog.ShowModal();
    settings.PrintData() = dialog.GetPageSetupDialogData().GetPrintData();
    settings.PageSetupData() = dialog.GetPageSetupDialogData();
}

wxPreviewFrame* PrintPreview(MainWindow& window, PrintSettings& settings) {
    wxPrintDialogData dialog_data(settings.PrintData());
    PadPrintSource pad = PadPrintSourceOf(window);
    // One printout to show, one for the preview's own Print button.
    auto* preview = new wxPrintPreview(new PrintOut(pad, &settings.PageSetupData()),
                                       new PrintOut(pad, &settings.PageSetupData()), &dialog_data);
    if (!preview->IsOk()) {
        // The preview owns both printouts and deletes them with itself; no frame has taken it over
        // yet.
        delete preview;
        WarnAboutPrinter(window, kPreviewProblem);
        return nullptr;
    }
    // From here the frame owns the preview and deletes it when it is destroyed.
    auto* frame = new wxPreviewFrame(preview, &window, "Demo Print Preview", wxPoint(100, 100),
                                     wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
    // The writer may go on writing while the preview is open.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->CentreOnScreen(wxBOTH);
    frame->Show();
    return frame;
}
