#include "moods/arrange_user_moods_dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <algorithm>

#include "projects/mood.h"
#include "store/app_store.h"
#include "widgets/escape_cancels.h"

namespace {

// Each mood takes a row 100 high: its 95-high panel and a gap.
constexpr int kRow = 100;
constexpr int kShownRows = 3;

}  // namespace

ArrangeUserMoodsDialog::ArrangeUserMoodsDialog()
    : wxDialog(nullptr, wxID_ANY, "Arrange your User Moods", wxPoint(100, 100), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLIP_CHILDREN, "dialog") {
    // The layout is fixed: a resize moves nothing (nor stretches the list
    // over the dialog while it is the only child).
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    SetBackgroundColour(*wxWHITE);
    const auto& moods = g_store->UserMoods();
    const int count = static_cast<int>(moods.size());
    const int height = std::min(count, kShownRows) * kRow + 5;

    // The list scrolls by whole pixels vertically, moving the drawn panels
    // rather than redrawing them.
    m_scroller = new wxScrolledWindow(this, wxID_ANY, wxPoint(5, 5), wxSize(420, height),
                                      wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL, "panel");
    m_scroller->SetScrollRate(20, 1);
    m_scroller->EnableScrolling(false, true);
    m_scroller->SetVirtualSize(390, count * kRow);

    m_inner =
        new wxPanel(m_scroller, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    for (int i = 0; i < count; ++i) {
        auto* panel = new UserMoodPanel(this, m_inner, 5, 5 + kRow * i, 390, 95, moods[i].get());
        panel->ShowCloseButton();
        m_panels.push_back(panel);
    }
    m_inner->SetSize(400, count * kRow + 5);

    SetClientSize(430, height + 35);
    m_ok = new wxButton(this, kOk, "OK", wxPoint(165, height + 10), wxSize(100, 20), 0,
                        wxDefaultValidator, "button");
    // Return in a name field presses OK, as in any dialog.
    m_ok->SetDefault();
    m_ok->Bind(wxEVT_BUTTON, &ArrangeUserMoodsDialog::OnOk, this);
    // No close box and no Cancel button; Escape still dismisses the
    // dialog, leaving the names as they were.
    EscapeCancels(*this);
}

void ArrangeUserMoodsDialog::OnOk(wxCommandEvent&) {
    for (UserMoodPanel* panel : m_panels) {
        panel->GetMood()->name = panel->MoodName();
    }
    g_store->SavePreferences();
    EndModal(wxID_OK);
}

void ArrangeUserMoodsDialog::DeletePanel(UserMoodPanel* panel) {
    auto found = std::find(m_panels.begin(), m_panels.end(), panel);
    if (found == m_panels.end()) {
        return;
    }
    // The mood's folder goes now; "moods.conf" follows at the next save.
    g_store->RemoveUserMood(panel->GetMood());
    m_panels.erase(found);
    // This runs inside the panel's own button: the panel is hidden now and
    // destroyed once the button has returned (or with the dialog, if that
    // goes first).
    panel->Hide();
    CallAfter([panel] { panel->Destroy(); });

    // With nothing left to name the dialog has done its work.
    if (m_panels.empty()) {
        if (IsModal()) {
            EndModal(wxID_CANCEL);
        }
        return;
    }
    int y = 5;
    for (UserMoodPanel* shown : m_panels) {
        shown->Move(5, y);
        y += kRow;
    }
    y += 5;
    m_inner->SetSize(400, y);
    m_scroller->SetVirtualSize(390, y);
}
