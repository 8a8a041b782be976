#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "text/event_callback_list.h"

class base_text_view;
class wxDC;
class wxWindow;

// A drawn window that hosts text views (the desk surface). The main
// window's edit commands reach the view that is currently the target
// through it.
class TextEntryWindow : public i_event_callback {
  public:
    explicit TextEntryWindow(wxWindow* owner) : m_owner(owner) {}

    void callback(int id) override {}
    virtual const char* kind_name() const { return "tew"; }
    virtual int page_count() const { return 0; }
    virtual wxSize page_size() const { return wxSize(100, 100); }

    // These act on the target view; they do nothing without one.
    virtual void set_background(unsigned char red, unsigned char green, unsigned char blue);
    virtual void set_font_face(const wxString& face);
    virtual wxFont get_font() const;
    virtual wxString line_text(long line) const;
    virtual void set_focused(bool focused) { m_focused = focused; }
    virtual void set_text(const wxString& text);
    virtual void set_text_again(const wxString& text);
    virtual void cut();
    virtual void copy();
    virtual void paste();
    virtual void paint(wxDC& surface) = 0;

    base_text_view* target() const { return m_target; }
    void set_target(base_text_view* target) { m_target = target; }
    wxWindow* owner() const { return m_owner; }
    int line_count() const { return m_line_count; }
    void set_line_count(int count) { m_line_count = count; }
    bool focused() const { return m_focused; }

  protected:
    base_text_view* m_target = nullptr;
    wxWindow* m_owner;
    int m_line_count = 1;
    bool m_focused = false;
};
