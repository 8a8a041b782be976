/*
 * Wraps a text_panel in a window placed by its owner, and forwards text, selection and cursor
 * calls to it. Loading and saving are tied together by m_unread_files: a path whose load failed
 * stays in that set, and file_bytes, and through it save_file, refuses the path. This keeps a file
 * that could not be read from being overwritten with unrelated text. set_text empties the set, so
 * a new text may be saved under any path.
 */
#include "text/base_text_view.h"

#include <wx/settings.h>

#include <filesystem>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/native_text_view.h"
#include "text/text_encoding.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

base_text_view::base_text_view(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, UndoStack* undo_stack, long style)
    : wxWindow(parent, id, pos, size, style | wxBORDER_NONE, "panel"),
      m_x(pos.x),
      m_y(pos.y),
      m_width(size.GetWidth()),
      m_height(size.GetHeight()),
      m_control(new text_panel(this, wxID_ANY, undo_stack, wxPoint(0, 0), wxSize(100, 100))),
      m_undo_stack(undo_stack),
      m_scroll_bar_width(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 1) {
    // The owner always sets the geometry itself.
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    // Focus given to the outer window is handed on, so that typing reaches the inner control.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_control->SetFocus(); });
}

base_text_view::~base_text_view() = default;

void base_text_view::refresh_text() {
    m_control->Refresh();
}

namespace {

// One spelling of a path, so that "a//b" and "a/./b" are the same file.
std::string NormalPath(const std::string& path) {
    // Works on the spelling alone, so the file need not exist. Symbolic links are not followed,
    // and a relative and an absolute path to one file stay different.
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

void base_text_view::set_text(const wxString& text) {
    m_unread_files.clear();
    m_control->set_text(text);
    // The stack is optional. It is cleared after the text is replaced, so that neither old steps
    // nor any recorded by the replacement remain.
    if (m_undo_stack) {
        m_undo_stack->clear();
    }
}

void base_text_view::set_font_face(const wxString& face) {
    m_face = face;
    // Only the point size is carried over; style and weight go back to normal.
    wxFont font(m_control->GetFont().GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                wxFONTWEIGHT_NORMAL, false, face);
    m_control->SetFont(font);
    for (TextEvent kind : {TextEvent::updated, TextEvent::changed}) {
        if (m_control->events(kind).has_entries()) {
            m_control->events(kind).fire();
        }
    }
}

void base_text_view::set_geometry(int x, int y, int width, int height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    SetSize(x, y, width, height);
    layout();
}

bool base_text_view::load_file(const std::string& path, std::string* read) {
    // Whatever happens below, the text shown is not that file's until it
    // was read whole.
    m_unread_files.insert(NormalPath(path));
    // On failure the old text stays on show and the path stays blocked. On success set_text
    // unblocks every path, including ones that failed earlier.
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        return false;
    }
    set_text(wxString::FromUTF8(TextFileToUtf8(*bytes)));
    if (read) {
        *read = std::move(*bytes);
    }
    return true;
}

bool base_text_view::file_bytes(const std::string& path, std::string& bytes) const {
    // A refusal leaves `bytes` untouched, and save_file then stops before it writes.
    if (m_unread_files.count(NormalPath(path)) > 0) {
        return false;
    }
    bytes = text_utf8();
    return true;
}

std::string base_text_view::text_utf8() const {
    return platform::TextUtf8(m_control);
}

bool base_text_view::save_file(const std::string& path) const {
    std::string bytes;
    return file_bytes(path, bytes) && platform::WriteFileAtomically(path, bytes);
}

long base_text_view::insertion_point() const {
    return m_control->GetInsertionPoint();
}

void base_text_view::set_insertion_point(long position) {
    // A position past the end is moved to the end: 50 in a text of 10 characters becomes 10.
    // Negative values are passed on as they are.
    m_control->SetInsertionPoint(std::min(position, m_control->GetLastPosition()));
}

long base_text_view::last_position() const {
    return m_control->GetLastPosition();
}

void base_text_view::get_selection(long* from, long* to) const {
    m_control->GetSelection(from, to);
}

void base_text_view::set_selection(long from, long to) {
    m_control->SetSelection(from, to);
}

wxString base_text_view::range_text(long from, long to) const {
    return m_control->GetRange(from, to);
}

void base_text_view::replace(long from, long to, const wxString& text) {
    m_control->replace_range(from, to, text);
}
