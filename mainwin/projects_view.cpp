#include "mainwin/projects_view.h"

#include <wx/dcbuffer.h>

#include "app/app_store.h"
#include "mainwin/desk_layout.h"
#include "mainwin/main_window.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/rtf_page_view.h"

namespace {

// The desk under the page: the mood picture tiled from the corner.
void PaintDesk(wxWindow* surface) {
    wxAutoBufferedPaintDC dc(surface);
    const wxBitmap* mood = g_store ? g_store->MoodPicture() : nullptr;
    wxSize size = surface->GetClientSize();
    if (!mood) {
        dc.SetBackground(wxBrush(wxColour(150, 110, 70)));
        dc.Clear();
        return;
    }
    for (int y = 0; y < size.GetHeight(); y += mood->GetHeight()) {
        for (int x = 0; x < size.GetWidth(); x += mood->GetWidth()) {
            dc.DrawBitmap(*mood, x, y);
        }
    }
}

}  // namespace

ProjectsView::ProjectsView(MainWindow* main_window, const wxPoint& pos, const wxSize& size,
                           UndoStack* undo_stack)
    : wxWindow(main_window, wxID_ANY, pos, size, wxBORDER_NONE),
      m_main_window(main_window),
      m_area(new wxScrolledWindow(this, wxID_ANY, wxPoint(0, 0), size,
                                  wxHSCROLL | wxVSCROLL | wxBORDER_NONE)),
      m_surface(new wxWindow(m_area, wxID_ANY, wxPoint(0, 0), size, wxBORDER_NONE)),
      m_pad(new page_view(m_surface, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), undo_stack)),
      m_rich_pad(
          new rtf_page_view(m_surface, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), undo_stack)) {
    m_area->SetScrollRate(10, 10);
    m_surface->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_surface->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintDesk(m_surface); });
    m_rich_pad->Hide();
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
        Refresh(false);
        Layout();
    });
}

base_text_view* ProjectsView::ActivePad() const {
    return m_rich ? static_cast<base_text_view*>(m_rich_pad) : m_pad;
}

void ProjectsView::SetRichText(bool rich) {
    m_rich = rich;
    m_pad->Show(!rich);
    m_rich_pad->Show(rich);
}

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
    in.bare_page = !m_main_window->NotesShown();
    DeskLayout out = ComputeDeskLayout(in);

    m_area->SetSize(out.area_x, 0, out.area_width, out.area_height);
    if (m_menu_docked && m_docked_menu) {
        m_docked_menu->SetSize(0, 0, kDockedMenuWidth, out.area_height);
    }
    m_surface->SetSize(0, 0, out.desk_width, out.desk_height);
    m_area->SetVirtualSize(out.virtual_width < 0 ? out.area_width : out.virtual_width,
                           out.virtual_height < 0 ? out.area_height : out.virtual_height);
    m_surface->Refresh(false);

    if (client.GetWidth() > 100) {
        g_store->SetIntPref("win_width", client.GetWidth());
    }
    if (client.GetHeight() > 100) {
        g_store->SetIntPref("win_height", client.GetHeight());
    }

    // The pad page, scaled, where the layout put it.
    int width = static_cast<int>(out.pad_width * in.scale);
    int height = static_cast<int>(out.pad_height * in.scale);
    ActivePad()->set_geometry(out.pad_left, out.pad_top, width, height);
    return true;
}
