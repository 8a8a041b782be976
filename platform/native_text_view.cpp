#include "platform/native_text_view.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/textctrl.h>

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

void OnValueChanged(GtkAdjustment*, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
}

void DeleteHandler(gpointer data, GClosure*) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

void ShowTextScrollBar(wxTextCtrl* control, bool shown) {
    GtkScrolledWindow* scrolled = ScrolledWindowOf(control);
    if (!scrolled) {
        return;
    }
    gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
    gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER,
                                   shown ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL);
}

void WatchTextScroll(wxTextCtrl* control, std::function<void()> on_scroll) {
    GtkAdjustment* adjustment = VerticalAdjustmentOf(control);
    if (!adjustment) {
        return;
    }
    g_signal_connect_data(adjustment, "value-changed", G_CALLBACK(OnValueChanged),
                          new std::function<void()>(std::move(on_scroll)), DeleteHandler,
                          GConnectFlags(0));
}

int TextScrollOffset(const wxTextCtrl* control) {
    GtkAdjustment* adjustment = VerticalAdjustmentOf(control);
    return adjustment ? static_cast<int>(gtk_adjustment_get_value(adjustment)) : 0;
}

int TextContentHeight(const wxTextCtrl* control) {
    GtkAdjustment* adjustment = VerticalAdjustmentOf(control);
    return adjustment ? static_cast<int>(gtk_adjustment_get_upper(adjustment)) : 0;
}

std::vector<wxString> WrapText(const wxFont& font, const wxString& text, int width) {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, width > 0 ? width * PANGO_SCALE : -1);
    wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));

    std::vector<wxString> lines;
    for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
        PangoLayoutLine* line = static_cast<PangoLayoutLine*>(item->data);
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
