#include "platform/spell_checker.h"

#include <gtk/gtk.h>
#include <gtkspell/gtkspell.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace platform {

namespace {

// GtkSpell's own name for the tag of its underline.
constexpr char kMisspeltTag[] = "gtkspell-misspelled";
constexpr char kStateKey[] = "penwick-spelling";

// An insertion of at least this many bytes is checked in idle slices
// rather than at once: typing and ordinary pastes stay with GtkSpell.
constexpr gint kSlicedInsertion = 16 * 1024;
// How long one idle slice may check words, in microseconds.
constexpr gint64 kSliceTime = 8000;

// What the program keeps beside GtkSpell for one text view: the range of
// text still to be checked in slices, and the idle call that checks it.
struct ViewState {
    GtkTextView* view = nullptr;
    GtkSpellChecker* checker = nullptr;  // owned by the view once attached
    GtkTextBuffer* buffer = nullptr;
    gulong before_insert = 0;
    gulong after_insert = 0;
    gulong popup = 0;
    gulong destroyed = 0;
    bool deferring = false;  // GtkSpell's handlers are blocked for an insertion
    gint insert_from = 0;
    GtkTextMark* pending_from = nullptr;
    GtkTextMark* pending_to = nullptr;
    bool visible_first = false;
    guint idle = 0;
};

// Every view with a checker, so that a new language reaches them all.
std::vector<GtkTextView*>& AttachedViews() {
    static std::vector<GtkTextView*> views;
    return views;
}

GtkTextView* TextViewOf(const wxTextCtrl* control) {
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    if (!widget) {
        return nullptr;
    }
    GtkWidget* child = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : widget;
    return GTK_IS_TEXT_VIEW(child) ? GTK_TEXT_VIEW(child) : nullptr;
}

ViewState* StateOf(GtkTextView* view) {
    return view ? static_cast<ViewState*>(g_object_get_data(G_OBJECT(view), kStateKey)) : nullptr;
}

GtkTextTag* MisspeltTag(GtkTextBuffer* buffer) {
    return gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), kMisspeltTag);
}

// ---- Words, as GtkSpell finds them ------------------------------------------

bool IsApostrophe(gunichar c) {
    return c == '\'' || c == 0x2019;
}

// Pango's word end, carried over an apostrophe that has a letter after it
// ("don't" is one word).
bool ForwardWordEnd(GtkTextIter* iter) {
    if (!gtk_text_iter_forward_word_end(iter)) {
        return false;
    }
    if (!IsApostrophe(gtk_text_iter_get_char(iter))) {
        return true;
    }
    GtkTextIter next = *iter;
    if (gtk_text_iter_forward_char(&next) && g_unichar_isalpha(gtk_text_iter_get_char(&next))) {
        return gtk_text_iter_forward_word_end(iter);
    }
    return true;
}

bool BackwardWordStart(GtkTextIter* iter) {
    if (!gtk_text_iter_backward_word_start(iter)) {
        return false;
    }
    GtkTextIter before = *iter;
    if (g_unichar_isalpha(gtk_text_iter_get_char(iter)) && gtk_text_iter_backward_char(&before) &&
        IsApostrophe(gtk_text_iter_get_char(&before))) {
        return gtk_text_iter_backward_word_start(iter);
    }
    return true;
}

// Moves `iter` to the start of the word it is in, or of the next word.
void AlignToWordStart(GtkTextIter* iter) {
    if (gtk_text_iter_starts_word(iter)) {
        return;
    }
    if (gtk_text_iter_inside_word(iter) || gtk_text_iter_ends_word(iter)) {
        BackwardWordStart(iter);
    } else if (ForwardWordEnd(iter)) {
        BackwardWordStart(iter);
    }
}

// Underlines the word between the iterators when the dictionary does not
// know it (numbers are never checked), and takes an underline off a word it
// knows.
void CheckWord(ViewState& state, GtkTextTag* tag, GtkTextIter* from, GtkTextIter* to) {
    gchar* word = gtk_text_buffer_get_text(state.buffer, from, to, FALSE);
    const bool misspelt = *word && !g_unichar_isdigit(g_utf8_get_char(word)) &&
                          !gtk_spell_checker_check_word(state.checker, word);
    g_free(word);
    if (misspelt) {
        gtk_text_buffer_apply_tag(state.buffer, tag, from, to);
    } else if (gtk_text_iter_has_tag(from, tag)) {
        gtk_text_buffer_remove_tag(state.buffer, tag, from, to);
    }
}

// Checks the words from `from` up to `to`, until `deadline` (monotonic
// microseconds; 0 for none). Returns where it stopped: `to` or beyond when
// the range is done.
GtkTextIter CheckWords(ViewState& state, GtkTextIter from, const GtkTextIter& to, gint64 deadline) {
    GtkTextTag* tag = MisspeltTag(state.buffer);
    AlignToWordStart(&from);
    int words = 0;
    while (tag && gtk_text_iter_compare(&from, &to) < 0) {
        GtkTextIter word_end = from;
        ForwardWordEnd(&word_end);
        CheckWord(state, tag, &from, &word_end);
        GtkTextIter next = word_end;
        ForwardWordEnd(&next);
        BackwardWordStart(&next);
        if (gtk_text_iter_compare(&next, &from) <= 0) {
            gtk_text_buffer_get_end_iter(state.buffer, &from);
            break;  // no word after this one
        }
        from = next;
        if (deadline && ++words % 64 == 0 && g_get_monotonic_time() >= deadline) {
            break;
        }
    }
    return from;
}

// ---- The sliced check of large insertions ----------------------------------

void ClearPending(ViewState& state) {
    if (state.idle) {
        g_source_remove(state.idle);
        state.idle = 0;
    }
    if (state.pending_from) {
        gtk_text_buffer_delete_mark(state.buffer, state.pending_from);
        gtk_text_buffer_delete_mark(state.buffer, state.pending_to);
        state.pending_from = state.pending_to = nullptr;
    }
}

// The lines on show, first: the writer sees them underlined at once.
void CheckVisibleLines(ViewState& state, const GtkTextIter& pending_from,
                       const GtkTextIter& pending_to) {
    GdkRectangle shown;
    gtk_text_view_get_visible_rect(state.view, &shown);
    GtkTextIter from, to;
    gtk_text_view_get_iter_at_location(state.view, &from, shown.x, shown.y);
    gtk_text_view_get_iter_at_location(state.view, &to, shown.x + shown.width,
                                       shown.y + shown.height);
    gtk_text_iter_forward_line(&to);
    if (gtk_text_iter_compare(&from, &pending_from) < 0) {
        from = pending_from;
    }
    if (gtk_text_iter_compare(&to, &pending_to) > 0) {
        to = pending_to;
    }
    if (gtk_text_iter_compare(&from, &to) < 0) {
        CheckWords(state, from, to, 0);
    }
}

gboolean CheckSlice(gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    GtkTextIter from, to;
    gtk_text_buffer_get_iter_at_mark(state.buffer, &from, state.pending_from);
    gtk_text_buffer_get_iter_at_mark(state.buffer, &to, state.pending_to);
    if (state.visible_first) {
        state.visible_first = false;
        CheckVisibleLines(state, from, to);
    }
    GtkTextIter reached = CheckWords(state, from, to, g_get_monotonic_time() + kSliceTime);
    if (gtk_text_iter_compare(&reached, &to) >= 0) {
        state.idle = 0;  // the source goes with the return value
        ClearPending(state);
        return G_SOURCE_REMOVE;
    }
    gtk_text_buffer_move_mark(state.buffer, state.pending_from, &reached);
    return G_SOURCE_CONTINUE;
}

void AddPending(ViewState& state, gint from_offset, gint to_offset) {
    GtkTextIter from, to;
    gtk_text_buffer_get_iter_at_offset(state.buffer, &from, from_offset);
    gtk_text_buffer_get_iter_at_offset(state.buffer, &to, to_offset);
    if (state.pending_from) {
        GtkTextIter old_from, old_to;
        gtk_text_buffer_get_iter_at_mark(state.buffer, &old_from, state.pending_from);
        gtk_text_buffer_get_iter_at_mark(state.buffer, &old_to, state.pending_to);
        if (gtk_text_iter_compare(&old_from, &from) < 0) {
            from = old_from;
        }
        if (gtk_text_iter_compare(&old_to, &to) > 0) {
            to = old_to;
        }
        gtk_text_buffer_move_mark(state.buffer, state.pending_from, &from);
        gtk_text_buffer_move_mark(state.buffer, state.pending_to, &to);
    } else {
        // The start stays before text typed at it, the end after.
        state.pending_from = gtk_text_buffer_create_mark(state.buffer, nullptr, &from, TRUE);
        state.pending_to = gtk_text_buffer_create_mark(state.buffer, nullptr, &to, FALSE);
    }
    state.visible_first = true;
    if (!state.idle) {
        state.idle = g_idle_add(CheckSlice, &state);
    }
}

// Runs before GtkSpell's own handler of the insertion.
void BeforeInsert(GtkTextBuffer* buffer, GtkTextIter* at, gchar*, gint length, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    if (length < kSlicedInsertion || state.deferring) {
        return;
    }
    // GtkSpell would check the whole insertion now; its handlers are the
    // ones that carry the checker as their data.
    g_signal_handlers_block_matched(buffer, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                    state.checker);
    state.deferring = true;
    state.insert_from = gtk_text_iter_get_offset(at);
}

// Runs after GtkSpell's own handler; `at` is the end of the inserted text.
void AfterInsert(GtkTextBuffer* buffer, GtkTextIter* at, gchar*, gint, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    if (!state.deferring) {
        return;
    }
    state.deferring = false;
    g_signal_handlers_unblock_matched(buffer, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                      state.checker);
    AddPending(state, state.insert_from, gtk_text_iter_get_offset(at));
}

// The language is the program's choice, made in its own menu for every
// text at once: GtkSpell's "Languages" submenu, which would change this
// view's alone, goes from the view's menu.
void OnPopulatePopup(GtkTextView*, GtkWidget* popup, gpointer) {
    if (!GTK_IS_MENU(popup)) {
        return;
    }
    GList* items = gtk_container_get_children(GTK_CONTAINER(popup));
    for (GList* item = items; item; item = item->next) {
        if (!GTK_IS_MENU_ITEM(item->data)) {
            continue;
        }
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item->data));
        if (!submenu) {
            continue;
        }
        GList* choices = gtk_container_get_children(GTK_CONTAINER(submenu));
        const bool languages = choices && GTK_IS_RADIO_MENU_ITEM(choices->data);
        g_list_free(choices);
        if (languages) {
            gtk_widget_destroy(GTK_WIDGET(item->data));
            break;
        }
    }
    g_list_free(items);
    // Its separator is left at the top when no suggestions came before it.
    items = gtk_container_get_children(GTK_CONTAINER(popup));
    if (items && GTK_IS_SEPARATOR_MENU_ITEM(items->data)) {
        gtk_widget_destroy(GTK_WIDGET(items->data));
    }
    g_list_free(items);
}

void ForgetView(ViewState* state) {
    ClearPending(*state);
    g_signal_handler_disconnect(state->buffer, state->before_insert);
    g_signal_handler_disconnect(state->buffer, state->after_insert);
    g_signal_handler_disconnect(state->view, state->popup);
    g_signal_handler_disconnect(state->view, state->destroyed);
    g_object_unref(state->buffer);
    auto& views = AttachedViews();
    views.erase(std::remove(views.begin(), views.end(), state->view), views.end());
    delete state;
}

// The view is going: GtkSpell detaches itself, and what was kept beside it
// goes too.
void OnViewDestroyed(GtkWidget* view, gpointer) {
    g_object_set_data(G_OBJECT(view), kStateKey, nullptr);
}

void DropState(gpointer data) {
    ForgetView(static_cast<ViewState*>(data));
}

}  // namespace

std::vector<std::string> InstalledSpellingLanguages() {
    std::vector<std::string> languages;
    GList* list = gtk_spell_checker_get_language_list();
    for (GList* item = list; item; item = item->next) {
        languages.emplace_back(static_cast<const char*>(item->data));
    }
    g_list_free_full(list, g_free);
    return languages;
}

bool AttachSpellChecker(wxTextCtrl* control, const std::string& language) {
    GtkTextView* view = TextViewOf(control);
    if (!view || StateOf(view)) {
        return view != nullptr;
    }
    GtkSpellChecker* checker = gtk_spell_checker_new();
    g_object_ref_sink(checker);
    if (!gtk_spell_checker_set_language(checker, language.c_str(), nullptr)) {
        g_object_unref(checker);
        return false;
    }
    auto* state = new ViewState;
    state->view = view;
    state->checker = checker;
    state->buffer = GTK_TEXT_BUFFER(g_object_ref(gtk_text_view_get_buffer(view)));
    // Before GtkSpell's handlers of an insertion, and after them.
    state->before_insert =
        g_signal_connect(state->buffer, "insert-text", G_CALLBACK(BeforeInsert), state);
    gtk_spell_checker_attach(checker, view);
    g_object_unref(checker);  // the view holds it now
    state->after_insert =
        g_signal_connect_after(state->buffer, "insert-text", G_CALLBACK(AfterInsert), state);
    state->popup = g_signal_connect(view, "populate-popup", G_CALLBACK(OnPopulatePopup), nullptr);
    state->destroyed = g_signal_connect(view, "destroy", G_CALLBACK(OnViewDestroyed), nullptr);
    g_object_set_data_full(G_OBJECT(view), kStateKey, state, DropState);
    AttachedViews().push_back(view);
    return true;
}

void DetachSpellChecker(wxTextCtrl* control) {
    GtkTextView* view = TextViewOf(control);
    ViewState* state = StateOf(view);
    if (!state) {
        return;
    }
    GtkSpellChecker* checker = state->checker;
    g_object_set_data(G_OBJECT(view), kStateKey, nullptr);
    gtk_spell_checker_detach(checker);
}

bool HasSpellChecker(const wxTextCtrl* control) {
    return StateOf(TextViewOf(control)) != nullptr;
}

bool SetSpellingLanguageOfAll(const std::string& language) {
    for (GtkTextView* view : AttachedViews()) {
        ViewState& state = *StateOf(view);
        if (!gtk_spell_checker_set_language(state.checker, language.c_str(), nullptr)) {
            return false;
        }
        ClearPending(state);  // the whole text was checked again
    }
    return true;
}

bool IsMarkedMisspelt(const wxTextCtrl* control, long position) {
    ViewState* state = StateOf(TextViewOf(control));
    if (!state) {
        return false;
    }
    GtkTextTag* tag = MisspeltTag(state->buffer);
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(state->buffer, &at, static_cast<gint>(position));
    return tag && gtk_text_iter_has_tag(&at, tag);
}

bool SpellingCheckPending(const wxTextCtrl* control) {
    ViewState* state = StateOf(TextViewOf(control));
    return state && state->pending_from;
}

SpellingSuggestions SuggestionsAt(const wxTextCtrl* control, long position) {
    SpellingSuggestions found;
    ViewState* state = StateOf(TextViewOf(control));
    if (!state || !IsMarkedMisspelt(control, position)) {
        return found;
    }
    GtkTextIter from, to;
    gtk_text_buffer_get_iter_at_offset(state->buffer, &from, static_cast<gint>(position));
    if (!gtk_text_iter_starts_word(&from)) {
        BackwardWordStart(&from);
    }
    to = from;
    ForwardWordEnd(&to);
    found.from = gtk_text_iter_get_offset(&from);
    found.to = gtk_text_iter_get_offset(&to);
    gchar* word = gtk_text_buffer_get_text(state->buffer, &from, &to, FALSE);
    GList* list = gtk_spell_checker_get_suggestions(state->checker, word);
    g_free(word);
    for (GList* item = list; item; item = item->next) {
        found.words.emplace_back(static_cast<const char*>(item->data));
    }
    g_list_free_full(list, g_free);
    return found;
}

}  // namespace platform
