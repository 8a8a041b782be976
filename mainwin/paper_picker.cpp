#include "mainwin/paper_picker.h"

#include <wx/dcclient.h>
#include <wx/statline.h>

#include <algorithm>

#include "mainwin/main_window.h"
#include "mainwin/paper_box.h"
#include "mainwin/project_session.h"
#include "store/app_store.h"
#include "text/paper_info.h"
#include "widgets/image_button.h"

namespace {

constexpr int kMinBoxHeight = PaperBox::kCellSize;
// Room left above and below the group of rules, grid and "Done".
constexpr int kVerticalRoom = 120;
constexpr int kRuleHeight = 2;

}  // namespace

PaperPicker::PaperPicker(MainWindow* main_window)
    : PaperPicker(main_window, ClientAreaOnScreen(main_window).GetPosition(),
                  ClientAreaOnScreen(main_window).GetSize()) {}

PaperPicker::PaperPicker(MainWindow* main_window, const wxPoint& pos, const wxSize& size)
    : CoverDialog(main_window, pos, size), m_main_window(main_window) {
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // Lay out: the grid as tall as the area allows (three full rows at
    // most), the rules, the grid and "Done" centred as one group.
    const int w = size.x;
    const int h = size.y;
    const int box_width = PaperBox::kPictureWidth;
    const int box_height = std::clamp(h - kVerticalRoom, kMinBoxHeight, kMaxBoxHeight);

    m_close_button =
        new ImageButton(this, this, "close", kCloseButton, wxID_ANY, wxPoint(w - 86, 5));
    m_done_button = new ImageButton(this, this, "Done", kDoneButton, wxID_ANY, wxPoint(0, 0));
    const wxSize done = m_done_button->GetSize();

    const int group_height = box_height + 20 + done.y;
    const int top = std::max((h - group_height) / 2, 0);
    const int left = (w - box_width) / 2;

    m_upper_line = new wxStaticLine(this, wxID_ANY, wxPoint(left, top),
                                    wxSize(box_width, kRuleHeight), wxLI_HORIZONTAL, "staticLine");
    m_box =
        new PaperBox(this, this, wxID_ANY, wxPoint(left, top + 5), wxSize(box_width, box_height));
    m_lower_line = new wxStaticLine(this, wxID_ANY, wxPoint(left, top + box_height + 10),
                                    wxSize(box_width, kRuleHeight), wxLI_HORIZONTAL, "staticLine");
    // The theme draws separators in translucent black, which vanishes on the
    // black dialog.
    for (wxStaticLine* rule : {m_upper_line, m_lower_line}) {
        rule->SetBackgroundColour(wxColour(120, 120, 120));
    }
    m_done_button->Move((w - done.x) / 2, top + box_height + 20);
    for (ImageButton* button : {m_close_button, m_done_button}) {
        button->SetBackgroundColour(*wxBLACK);
    }

    SetCoverOpacity(200);
    Bind(wxEVT_PAINT, &PaperPicker::OnPaint, this);
    m_box->LoadFolder(g_store->Paths().resource_folder + "paper/");
}

std::string PaperPicker::PaperPreference(const std::string& paper_path) {
    std::string relative = paper_path;
    const std::string& resources = g_store->Paths().resource_folder;
    if (relative.compare(0, resources.size(), resources) == 0) {
        relative.erase(0, resources.size());
    }
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative;
}

bool PaperPicker::UsePaper(const std::string& paper_path, bool store_lines) {
    // A file that does not read as a paper would leave the window's paper
    // as it is while the preference named a paper that cannot be used.
    PaperInfo paper;
    if (!paper.read_paper(paper_path)) {
        return false;
    }
    m_main_window->Session().ApplyPaper(paper_path);
    m_main_window->Relayout();
    g_store->SetPref("paper", PaperPreference(paper_path));
    if (store_lines) {
        g_store->SetIntPref("lines", m_main_window->GetPaper()->lines);
    }
    return true;
}

void PaperPicker::PaperChosen(const char* paper_path) {
    UsePaper(paper_path ? paper_path : "", true);
    CloseCovering();
}

void PaperPicker::ButtonPressed(int button_id) {
    if (button_id == kDoneButton) {
        const std::string selected = m_box->SelectedPaper();
        if (!selected.empty()) {
            UsePaper(selected, false);
        }
    }
    CloseCovering();
}

void PaperPicker::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(GetClientRect());
}
