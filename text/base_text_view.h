#pragma once

#include <wx/window.h>

#include <set>
#include <string>

#include "text/event_callback_list.h"

class text_panel;
class UndoStack;
class wxDC;

// Ids with which views hear from their text control.
enum TextViewEventId {
    kTextChangedId = 1,
    kFocusReceivedId = 725,
    kFocusLostId = 750,
};

// A borderless window that owns one text control and lays it on the
// drawn paper: geometry, font face, the whole text, and loading and saving
// it as a file. Positions are the control's own: a line break counts one.
class base_text_view : public wxWindow, public i_event_callback {
  public:
    base_text_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   UndoStack* undo_stack, long style);
    ~base_text_view() override;

    // Notifications from the text control; a view registers for those it needs.
    void callback(int id) override {}

    virtual void refresh_text();
    // Replaces the whole text and clears the undo stack; the text is then
    // the view's own, and may be saved to any file.
    virtual void set_text(const wxString& text);
    virtual void set_font_face(const wxString& face);
    virtual void keep_caret_visible() {}
    virtual void layout() = 0;
    // Draws the view's page into a surface.
    virtual void paint_to(wxDC& surface, int x, int y) = 0;

    void set_geometry(int x, int y, int width, int height);

    // Loads a text file: UTF-8, or else Windows-1252, with CR LF line ends
    // taken as single line breaks and NUL bytes dropped (see TextFileToUtf8).
    // When the file cannot be opened or read, the text is left as it was
    // and false is returned; the caller tells the writer. With `read`, the
    // file's bytes as they were read are kept there.
    bool load_file(const std::string& path, std::string* read = nullptr);
    // Writes the text as UTF-8 with LF line ends, replacing the file
    // atomically; true when it was written. A file that load_file could not
    // read is never written over: the text shown did not come from it, and
    // writing would replace the writer's file with something else. Saving to
    // that path is refused (false, nothing written) until the text was
    // loaded from a file or set anew; saving to any other path works.
    bool save_file(const std::string& path) const;
    // The bytes save_file would write to `path`, for a save made elsewhere
    // (on a worker thread); false, under the same rule, when it may not.
    bool file_bytes(const std::string& path, std::string& bytes) const;
    // The whole text in UTF-8, as the file would hold it.
    std::string text_utf8() const;

    long insertion_point() const;
    void set_insertion_point(long position);  // clamped to the last position
    long last_position() const;
    void get_selection(long* from, long* to) const;
    void set_selection(long from, long to);
    wxString range_text(long from, long to) const;
    void replace(long from, long to, const wxString& text);

    text_panel* control() const { return m_control; }
    const wxString& font_face() const { return m_face; }
    UndoStack* undo_stack() const { return m_undo_stack; }

  protected:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    text_panel* m_control;
    UndoStack* m_undo_stack;
    bool m_scroll_bar_hidden = true;
    int m_scroll_bar_width;
    wxString m_face = "Verdana";

  private:
    // Files load_file could not read since the text was last loaded or set.
    std::set<std::string> m_unread_files;
};
