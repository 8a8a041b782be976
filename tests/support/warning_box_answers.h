#pragma once

// Answers the program's own warning boxes in GUI tests: while it lives, the
// first button of every warning box that shows is pressed, and the boxes are
// counted. A box that fades out after its answer stays shown for a moment;
// it is counted and pressed once. Header-only.

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <set>

#include "widgets/warn_box.h"

namespace penwick::test {

class WarningBoxAnswers : public wxTimer {
  public:
    WarningBoxAnswers() { Start(20); }
    ~WarningBoxAnswers() override { Stop(); }
    WarningBoxAnswers(const WarningBoxAnswers&) = delete;
    WarningBoxAnswers& operator=(const WarningBoxAnswers&) = delete;

    void Notify() override {
        std::set<const WarnBox*> still_shown;
        WarnBox* unanswered = nullptr;
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* box = dynamic_cast<WarnBox*>(top); box && box->IsShown()) {
                still_shown.insert(box);
                if (m_answered.count(box) == 0 && !unanswered) {
                    unanswered = box;
                }
            }
        }
        // A box gone from the screen may be freed, and a new one take its place.
        m_answered = still_shown;
        m_answered.erase(unanswered);
        if (unanswered) {
            ++shown;
            m_answered.insert(unanswered);
            unanswered->ButtonPressed(1);
        }
    }

    // How many boxes were answered.
    int shown = 0;

  private:
    std::set<const WarnBox*> m_answered;
};

}  // namespace penwick::test
