/*
 * Fits the writing desk into the main window: a scrolled area fills the view and holds the desk
 * surface, which carries the pad and the notes. Layout gathers the client size, docked menu,
 * scale, paper and word count room into one input, lets ComputeDeskLayout work out the rectangles,
 * then applies them from the outside in. It runs on a size event and when the menu is docked or
 * undocked.
 */
#include "mainwin/projects_view.h"

#include "desk/main_back.h"
#include "desk/word_count_label.h"
#include "mainwin/desk_layout.h"
#include "mainwin/main_window.h"
#include "store/app_store.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/rtf_page_view.h"

namespace {

// The scrolling area's virtual size while the pad fills the view.
constexpr int kFullPageVirtualSide = 20;

}  // namespace

ProjectsView::ProjectsView(MainWindow* main_window, const wxPoint& pos, const wxSize& size)
    : wxWindow(main_window, wxID_ANY, pos, size, wxBORDER_NONE),
      m_main_window(main_window),
      m_area(new wxScrolledWindow(this, wxID_ANY, wxPoint(0, 0), size,
                                  wxHSCROLL | wxVSCROLL | wxBORDER_NONE)),
      m_desk(new MainBack(main_window, m_area, wxID_ANY, wxPoint(0, 0), size)) {
    m_area->SetScrollRate(10, 10);
    // Bound once m_area and m_desk exist, because Layout uses both.
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
        Refresh(false);
        Layout();
    });
}

base_text_view* ProjectsView::ActivePad() const {
    return m_desk->PadView();
}

page_view* ProjectsView::PlainPad() const {
    return m_desk->PlainPadView();
}

void ProjectsView::SetRichText(bool rich) {
    m_desk->SetRichTextMode(rich);
}

// Both fields are set before Layout reads them. Docked with a null menu, the flag still enters the
// calculation but no menu is resized.
void ProjectsView::DockMenu(bool docked, wxWindow* menu) {
    m_menu_docked = docked;
    m_docked_menu = menu;
    Layout();
}

bool ProjectsView::Layout() {
    wxSize client = GetClientSize();
    const PaperInfo* paper = m_main_window->GetPaper();
    DeskLayoutInput in;
    in.client_width = client.GetWidth();
    in.client_height = client.GetHeight();
    in.menu_docked = m_menu_docked;
    in.scale = g_store->GetDoublePref("scale");
    in.has_paper = paper != nullptr;
    in.paper_width_mm = paper ? paper->width_mm : 0;
    in.paper_height_mm = paper ? paper->height_mm : 0;
    // A single item on the current desk makes this false, even while notes are hidden.
    in.bare_page = !m_main_window->NotesShown() && m_desk->DeskList(m_desk->CurrentDesk()).empty();
    in.count_room =
        WordCountLabel::Wanted() ? WordCountLabel::kHeight + 2 * WordCountLabel::kGap : 0;
    DeskLayout out = ComputeDeskLayout(in);

    m_area->SetSize(out.area_x, 0, out.area_width, out.area_height);
    if (m_menu_docked && m_docked_menu) {
        m_docked_menu->SetSize(0, 0, kDockedMenuWidth, out.area_height);
    }
    if (m_desk->DeskLayout()) {
        m_desk->SetSize(0, 0, out.desk_width, out.desk_height);
        // A negative virtual side means "as large as the area": with -1 and an area 800 wide, the
        // virtual width is 800, so nothing scrolls sideways.
        m_area->SetVirtualSize(out.virtual_width < 0 ? out.area_width : out.virtual_width,
                               out.virtual_height < 0 ? out.area_height : out.virtual_height);
    } else {
        // The pad fills the view; nothing scrolls.
        m_desk->SetSize(0, 0, out.area_width, out.area_height);
        m_area->SetVirtualSize(kFullPageVirtualSide, kFullPageVirtualSide);
    }
    m_desk->Refresh(false);

    // The desk places the pad page and its items from the layout.
    m_desk->SetScale(in.scale);
    m_desk->SetPadRect(out.pad_left, out.pad_top, out.pad_width, out.pad_height);
    // Comes last, since it places things by the scale and pad rectangle just set.
    m_desk->LayoutDesk();
    return true;
}
