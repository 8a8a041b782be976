/*
 * Reaches the GTK widgets behind a wxTextCtrl's handle and works on them directly: the scrolled
 * window for the bar, its vertical adjustment for scrolling, the text view's buffer for the text,
 * CSS providers for the looks. The callbacks are heap copies owned by their signal connections,
 * which free them through DeleteHandler. Without the expected widget, the scroll and watch
 * functions do nothing or return 0, while TextRange and ReplaceTextAt fall back on the toolkit's
 * own calls. WrapText needs no control and measures with a Pango layout of its own.
 */
#include "platform/native_text_view.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/textctrl.h>

#include <cstring>
#include <vector>

namespace platform {

namespace {

// A multi-line control's widget is the scrolled window around its text view.
GtkScrolledWindow* ScrolledWindowOf(const wxTextCtrl* control) {
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    return GTK_IS_SCROLLED_WINDOW(widget) ? GTK_SCROLLED_WINDOW(widget) : nullptr;
}

GtkAdjustment* VerticalAdjustmentOf(const wxTextCtrl* control) {
    GtkScrolledWindow* scrolled = ScrolledWindowOf(control);
    return scrolled ? gtk_scrolled_window_get_vadjustment(scrolled) : nullptr;
}

// The text view inside a multi-line control's scrolled window.
GtkTextView* TextViewOf(const wxTextCtrl* control) {
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    GtkWidget* child = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : widget;
    return GTK_IS_TEXT_VIEW(child) ? GTK_TEXT_VIEW(child) : nullptr;
}

void OnValueChanged(GtkAdjustment*, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
}

void OnUserAction(GtkTextBuffer*, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
}

// GLib runs this once a connection is gone, whether cut or ended with its object, so the function
// lives as long as it can be called.
void DeleteHandler(gpointer data, GClosure*) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

void ShowTextScrollBar(wxTextCtrl* control, bool shown) {
    GtkScrolledWindow* scrolled = ScrolledWindowOf(control);
    if (!scrolled) {
        return;
    }
    // An overlay bar fades out and lies over the text; with it off, ALWAYS gives a bar that stays
    // and has its own room.
    gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
    // EXTERNAL hides the bar yet leaves the view scrollable, whereas NEVER would ask for room for
    // the whole height of the text.
    gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER,
                                   shown ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL);
}

void WatchTextScroll(wxTextCtrl* control, std::function<void()> on_scroll,
                     std::function<void()> on_height) {
    GtkAdjustment* adjustment = VerticalAdjustmentOf(control);
    if (!adjustment) {
        return;
    }
    // Each connection gets a function of its own, since each deletes the one it holds.
    g_signal_connect_data(adjustment, "value-changed", G_CALLBACK(OnValueChanged),
                          new std::function<void()>(std::move(on_scroll)), DeleteHandler,
                          GConnectFlags(0));
    // "changed" covers the bounds, among them the laid-out height.
    g_signal_connect_data(adjustment, "changed", G_CALLBACK(OnValueChanged),
                          new std::function<void()>(std::move(on_height)), DeleteHandler,
                          GConnectFlags(0));
}

void WatchUserEdits(wxTextCtrl* control, std::function<void()> before_edit) {
    GtkTextView* text_view = TextViewOf(control);
    if (!text_view) {
        return;
    }
    // The buffer announces every interactive edit (the view's own typing,
    // clipboard, drop and input-method code all go through it) and nests
    // them, so an edit made of a deletion and an insertion is announced once.
    g_signal_connect_data(
        gtk_text_view_get_buffer(text_view), "begin-user-action", G_CALLBACK(OnUserAction),
        new std::function<void()>(std::move(before_edit)), DeleteHandler, GConnectFlags(0));
}

void ApplyTextFont(wxTextCtrl* control, const wxFont& font) {
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    GtkWidget* text_view = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : widget;
    // One style provider per control, rewritten on every change.
    GtkCssProvider* css =
        static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(text_view), "penwick-font"));
    if (!css) {
        css = gtk_css_provider_new();
        g_object_set_data_full(G_OBJECT(text_view), "penwick-font", css, g_object_unref);
        gtk_style_context_add_provider(gtk_widget_get_style_context(text_view),
                                       GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    }
    wxString face = font.GetFaceName();
    // Backslashes are doubled before quotes are escaped. A"B becomes A\"B; in the other order the
    // new backslash would be doubled as well, and the quote would end the CSS string early.
    face.Replace("\\", "\\\\");
    face.Replace("\"", "\\\"");
    wxString rule = wxString::Format(
        "textview { font-family: \"%s\"; font-size: %dpt; font-style: %s; font-weight: %d; }", face,
        font.GetPointSize(), font.GetStyle() == wxFONTSTYLE_NORMAL ? "normal" : "italic",
        font.GetNumericWeight());
    // Loading a rule restyles the control and lays its whole text out
    // again, so the same font is not loaded twice.
    const wxScopedCharBuffer utf8 = rule.utf8_str();
    const char* loaded = static_cast<const char*>(g_object_get_data(G_OBJECT(css), "penwick-rule"));
    if (loaded && strcmp(loaded, utf8.data()) == 0) {
        return;
    }
    // A copy is kept because utf8 ends with this call; setting it frees the rule kept before.
    g_object_set_data_full(G_OBJECT(css), "penwick-rule", g_strdup(utf8.data()), g_free);
    gtk_css_provider_load_from_data(css, utf8.data(), -1, nullptr);
}

void SetTextBackground(wxTextCtrl* control, const wxColour& colour) {
    control->SetBackgroundColour(colour);
    // Only the area: new text carries no background of its own.
    wxTextAttr style = control->GetDefaultStyle();
    style.SetFlags(style.GetFlags() & ~wxTEXT_ATTR_BACKGROUND_COLOUR);
    // A style with no flags left is passed as a plain wxTextAttr, which the toolkit takes as a
    // request to reset the default style.
    control->SetDefaultStyle(style.GetFlags() == 0 ? wxTextAttr() : style);
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    GtkWidget* text_view = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : widget;
    if (GTK_IS_TEXT_VIEW(text_view)) {
        // Text typed before keeps a background tag; those tags go.
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_view));
        std::vector<GtkTextTag*> backgrounds;
        gtk_text_tag_table_foreach(
            gtk_text_buffer_get_tag_table(buffer),
            [](GtkTextTag* tag, gpointer found) {
                gboolean set = FALSE;
                g_object_get(tag, "background-set", &set, nullptr);
                if (set) {
                    static_cast<std::vector<GtkTextTag*>*>(found)->push_back(tag);
                }
            },
            &backgrounds);
        // Taking a tag off changes no characters, so both iterators stay valid through the loop.
        // The tags themselves remain in the table.
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        for (GtkTextTag* tag : backgrounds) {
            gtk_text_buffer_remove_tag(buffer, tag, &start, &end);
        }
    }
    control->Refresh();
}

void MakeTextBackgroundTransparent(wxTextCtrl* control) {
    // Built on the first call and shared by the controls from then on; it is kept for the rest of
    // the program.
    static GtkCssProvider* transparent = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            css,
            "scrolledwindow, textview, textview text "
            "{ background-color: transparent; background-image: none; }",
            -1, nullptr);
        return css;
    }();
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    GtkWidget* text_view = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : widget;
    // A provider added to one widget's style context does not reach its children, so the scrolled
    // window and the view each need it.
    for (GtkWidget* w : {widget, text_view}) {
        gtk_style_context_add_provider(gtk_widget_get_style_context(w),
                                       GTK_STYLE_PROVIDER(transparent),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    }
}

std::string TextRange(const wxTextCtrl* control, long from, long to) {
    GtkTextView* text_view = TextViewOf(control);
    if (!text_view) {
        return control->GetRange(from, to).utf8_string();
    }
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(text_view);
    GtkTextIter start, end;
    // Offsets count characters, not bytes: in "éa" the a is at offset 1 though it starts at byte
    // 2. An offset past the end gives the end.
    gtk_text_buffer_get_iter_at_offset(buffer, &start, static_cast<gint>(from));
    gtk_text_buffer_get_iter_at_offset(buffer, &end, static_cast<gint>(to));
    // TRUE includes text hidden by a tag. The result is a fresh allocation, freed once copied.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    std::string range(text);
    g_free(text);
    return range;
}

void ReplaceTextAt(wxTextCtrl* control, const std::vector<long>& starts, long length,
                   const std::string& replacement) {
    GtkTextView* text_view = TextViewOf(control);
    if (!text_view) {
        const wxString text = wxString::FromUTF8(replacement);
        for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
            control->Replace(*start, *start + length, text);
        }
        return;
    }
    // From the last to the first, so that the positions before each change
    // are still those of the text as it was.
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(text_view);
    const auto bytes = static_cast<gint>(replacement.size());
    // With starts 2 and 10, length 3 and "hello" as the replacement, changing 2 first would move
    // the second place to 12; taking 10 first leaves 2 as it was.
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(*start));
        to = from;
        gtk_text_iter_forward_chars(&to, static_cast<gint>(length));
        // The delete sets both iterators to the place where the text was, so `from` can take the
        // insert at once.
        gtk_text_buffer_delete(buffer, &from, &to);
        gtk_text_buffer_insert(buffer, &from, replacement.data(), bytes);
    }
}

int TextScrollOffset(const wxTextCtrl* control) {
    GtkAdjustment* adjustment = VerticalAdjustmentOf(control);
    return adjustment ? static_cast<int>(gtk_adjustment_get_value(adjustment)) : 0;
}

int TextContentHeight(const wxTextCtrl* control) {
    GtkAdjustment* adjustment = VerticalAdjustmentOf(control);
    // GTK lays long text out in steps while idle, so this bound can still change after an edit;
    // WatchTextScroll's on_height tells when.
    return adjustment ? static_cast<int>(gtk_adjustment_get_upper(adjustment)) : 0;
}

std::string TextUtf8(const wxTextCtrl* control) {
    return TextRange(control, 0, control->GetLastPosition());
}

std::vector<wxString> WrapText(const wxFont& font, const wxString& text, int width) {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Pango measures in units of 1/1024 pixel, so 200 becomes 204800; a width of 0 or less turns
    // wrapping off.
    pango_layout_set_width(layout, width > 0 ? width * PANGO_SCALE : -1);
    wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));

    std::vector<wxString> lines;
    for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
        PangoLayoutLine* line = static_cast<PangoLayoutLine*>(item->data);
        // The line's start and length are byte counts into the UTF-8 text, so the slice is taken
        // from there and not from the wxString.
        std::string piece(utf8.data() + line->start_index, static_cast<size_t>(line->length));
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) {
            piece.pop_back();
        }
        lines.push_back(wxString::FromUTF8(piece));
    }
    g_object_unref(layout);
    g_object_unref(context);
    return lines;
}

}  // namespace platform
