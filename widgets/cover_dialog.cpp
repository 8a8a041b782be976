#include "widgets/cover_dialog.h"

#include <wx/frame.h>

#include "widgets/widget_environment.h"

CoverDialog::CoverDialog(wxWindow* main_window, const wxPoint& pos, const wxSize& size)
    : wxDialog(main_window, wxID_ANY, wxEmptyString, pos, size,
               wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT, "dialog"),
      m_main_window(main_window) {
    // GTK centres a dialog on its parent when it maps it, which leaves part of
    // the client area uncovered: put it back over the client area, a few
    // times at most, so that a window manager that insists wins.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        m_placements = 0;
        event.Skip();
    });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        const int kMaxPlacements = 3;
        if (IsShown() && m_placements < kMaxPlacements &&
            GetScreenRect() != ClientAreaOnScreen(m_main_window)) {
            ++m_placements;
            CoverClientArea();
        }
        event.Skip();
    });
}

int CoverDialog::ShowCovering() {
    if (auto* host = dynamic_cast<Host*>(m_main_window)) {
        host->HideFadeMenu();
        host->ShowProjectsWindow(false);
    }
    return ShowModal();
}

void CoverDialog::CloseCovering() {
    if (WidgetEnvironment() && WidgetEnvironment()->ProjectsWindowWanted()) {
        if (auto* host = dynamic_cast<Host*>(m_main_window)) {
            host->ShowProjectsWindow(true);
        }
    }
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        Hide();
    }
}

wxRect CoverDialog::ClientAreaOnScreen(wxWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

void CoverDialog::CoverClientArea() {
    if (m_main_window) {
        SetSize(ClientAreaOnScreen(m_main_window));
    }
}

void CoverDialog::LayOutCoveringDialogs(wxWindow* main_window) {
    for (wxWindow* child : main_window->GetChildren()) {
        auto* cover = dynamic_cast<CoverDialog*>(child);
        if (cover && cover->IsShown()) {
            cover->CoverClientArea();
        }
    }
}

bool CoverDialog::SetCoverOpacity(int alpha) {
    // Without a compositor the toolkit can only blend a window with black,
    // which would darken the dialog's own controls: it stays opaque then.
    if (!CanSetTransparent()) {
        return false;
    }
    return SetTransparent(static_cast<wxByte>(alpha));
}
