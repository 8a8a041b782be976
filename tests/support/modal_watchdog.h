#pragma once

// Ends a modal show that a test failed to end, so that no test hangs.
// Header-only, for the GUI tests.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace penwick::test {

// After ten seconds, reports a failure and ends the modal show of `dialog`,
// or of every modal dialog shown when none is named.
class ModalWatchdog : public wxTimer {
  public:
    explicit ModalWatchdog(wxDialog* dialog = nullptr) : m_dialog(dialog) { StartOnce(10000); }

    void Notify() override {
        ADD_FAILURE() << "a dialog was still shown after 10 seconds";
        if (m_dialog) {
            m_dialog->EndModal(wxID_ABORT);
            return;
        }
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                dialog->EndModal(wxID_ABORT);
            }
        }
    }

  private:
    wxDialog* m_dialog;
};

}  // namespace penwick::test
