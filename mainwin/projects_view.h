#pragma once

#include <wx/scrolwin.h>

class MainBack;
class MainWindow;
class base_text_view;
class page_view;
class rtf_page_view;

// The child that fills the main window's client area: a scrolling area
// holding the desk surface with the pad page on it, laid out from the
// paper and the zoom, with room on the left for the docked menu.
class ProjectsView : public wxWindow {
  public:
    ProjectsView(MainWindow* main_window, const wxPoint& pos, const wxSize& size);

    // Places the page and sizes the desk and the scrolling area.
    bool Layout() override;
    void DockMenu(bool docked, wxWindow* menu);
    // Shows the rich-text pad ("pad.rtf") or the plain one.
    void SetRichText(bool rich);

    base_text_view* ActivePad() const;
    page_view* PlainPad() const;
    wxScrolledWindow* Area() const { return m_area; }
    // The desk surface with the pad and the notes.
    MainBack* Desk() const { return m_desk; }

  private:
    MainWindow* m_main_window;
    wxScrolledWindow* m_area;
    MainBack* m_desk;
    bool m_menu_docked = false;
    wxWindow* m_docked_menu = nullptr;
};
