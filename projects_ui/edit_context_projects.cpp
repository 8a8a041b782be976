/*
 * Builds a fixed-size dialog with one check box for each project in the store and turns the ticks
 * into context membership. The constructor fills two parallel vectors, borrowed project pointers
 * and their check boxes, and Apply reads the boxes back in the same order, so an index must mean
 * the same project in both. The records have to stay in the store while the dialog exists.
 */
#include "projects_ui/edit_context_projects.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "projects/context_filing.h"
#include "store/app_store.h"
#include "widgets/escape_cancels.h"

namespace {

const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN |
                    wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
const wxSize kClientSize(400, 260);
constexpr int kRowHeight = 20;

}  // namespace

EditContextProjects::EditContextProjects(wxWindow* parent, const std::string& context)
    : wxDialog(parent, wxID_ANY, "Edit Projects in Context", wxDefaultPosition, wxDefaultSize,
               kStyle),
      m_context(context) {
    SetClientSize(kClientSize);
    SetBackgroundColour(*wxLIGHT_GREY);

    m_title = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(context), wxPoint(5, 5),
                               wxSize(390, 20), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);

    // One check box a row on a panel as tall as the rows, scrolled a row
    // at a time.
    m_scrolling_area = new wxScrolledWindow(this, wxID_ANY, wxPoint(5, 30), wxSize(390, 200),
                                            wxBORDER_SIMPLE | wxVSCROLL);
    m_scrolling_area->SetScrollRate(0, kRowHeight);
    for (const auto& project : g_store->Projects().Projects()) {
        m_projects.push_back(project.get());
    }
    const int count = static_cast<int>(m_projects.size());
    auto* rows =
        new wxPanel(m_scrolling_area, wxID_ANY, wxPoint(0, 0), wxSize(390, kRowHeight * count));
    for (int i = 0; i < count; ++i) {
        // The boxes are children of the panel and so scroll with it; row 3 sits at y = 20 * 3 =
        // 60.
        auto* box = new wxCheckBox(rows, i, wxString::FromUTF8(m_projects[i]->project_title),
                                   wxPoint(0, kRowHeight * i), wxSize(360, kRowHeight));
        box->SetValue(HoldsContext(*m_projects[i], context));
        m_boxes.push_back(box);
    }
    m_scrolling_area->SetVirtualSize(390, kRowHeight * count);

    m_apply = new wxButton(this, kApply, "&Apply", wxPoint(75, 235), wxSize(100, 20));
    m_cancel = new wxButton(this, kCancel, "&Cancel", wxPoint(225, 235), wxSize(100, 20));
    m_apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    EscapeCancels(*this);
}

void EditContextProjects::Apply() {
    std::vector<bool> ticked;
    for (const wxCheckBox* box : m_boxes) {
        ticked.push_back(box->GetValue());
    }
    // The records change before the listeners are told, because a listener that rebuilds its lists
    // reads the contexts straight away.
    ApplyContextTicks(m_projects, ticked, m_context);
    g_store->NotifyPrefsUsers();
    // EndModal is valid only while ShowModal runs; a dialog shown modelessly or not at all stays
    // as it is.
    if (IsModal()) {
        EndModal(wxID_OK);
    }
}
