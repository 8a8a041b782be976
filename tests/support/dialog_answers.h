#pragma once

// Answers the program's modal dialogs in GUI tests instead of the writer:
// while a DialogAnswers lives, every message box and file dialog is
// recorded and answered at once without being shown. Header-only.

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>
#include <vector>

namespace penwick::test {

// One dialog the program tried to show.
struct AskedDialog {
    std::string message;   // a message box's text, a file dialog's title
    std::string caption;   // a message box's caption
    std::string wildcard;  // a file dialog's file types
    long style = 0;        // a message box's buttons and icon
    wxWindow* parent = nullptr;
};

class DialogAnswers : public wxModalDialogHook {
  public:
    // Message boxes are answered OK and file dialogs cancelled (a GTK file
    // chooser gives no path unless it was shown).
    DialogAnswers() { Register(); }
    ~DialogAnswers() override { Unregister(); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    std::vector<AskedDialog> asked;

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const AskedDialog& dialog : asked) {
            messages.push_back(dialog.message);
        }
        return messages;
    }

  protected:
    int Enter(wxDialog* dialog) override {
        AskedDialog seen;
        seen.parent = dialog->GetParent();
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            seen.message = box->GetMessage().utf8_string();
            seen.caption = box->GetCaption().utf8_string();
            seen.style = box->GetMessageDialogStyle();
            asked.push_back(seen);
            return wxID_OK;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            seen.message = files->GetMessage().utf8_string();
            seen.wildcard = files->GetWildcard().utf8_string();
            asked.push_back(seen);
            return wxID_CANCEL;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace penwick::test
