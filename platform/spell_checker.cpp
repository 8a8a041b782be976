#include "platform/spell_checker.h"

#include <gtk/gtk.h>
#include <gtkspell/gtkspell.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/spelling_dictionary.h"

namespace platform {

namespace {

// GtkSpell's own names for the tag of its underline and for the mark it
// puts where the writer right-clicked.
constexpr char kMisspeltTag[] = "gtkspell-misspelled";
constexpr char kClickMark[] = "gtkspell-click";
// GtkSpell's translations, for the labels of the menu items it would show.
constexpr char kGtkSpellDomain[] = "gtkspell3";
constexpr char kWordKey[] = "penwick-word";
constexpr char kStateKey[] = "penwick-spelling";

// An insertion of at least this many bytes is checked in idle slices
// rather than at once: typing and ordinary pastes are checked as they come.
constexpr gint kSlicedInsertion = 16 * 1024;
// How long one idle slice may check words, in microseconds.
constexpr gint64 kSliceTime = 8000;

// What the program keeps beside GtkSpell for one text view. GtkSpell gives
// the underline's tag and the mark of the right-click; the checks of the
// text are made here, in the language's SpellingDictionary, because
// GtkSpell's own take more than the rest of a keystroke's work (it finds
// words through the paragraph's Pango breaks, and touches the tag of every
// word it checks) and check the whole text at once, on the main thread,
// whenever it is attached, its language changes or a word is added or
// ignored from its menu. The spelling part of the right-click menu is the
// program's own for that reason.
struct ViewState {
    GtkTextView* view = nullptr;
    SpellingDictionary* dictionary = nullptr;
    GtkTextBuffer* buffer = nullptr;
    GtkTextTag* tag = nullptr;
    std::vector<gulong> buffer_handlers;
    std::vector<gulong> view_handlers;
    gint insert_from = 0;
    // Detached: the writer sees no checker, and the text is not checked.
    // GtkSpell stays with the view, so that attaching again needs no full
    // check at once (GtkSpell's own attaching checks the whole text).
    bool suspended = false;
    // The start of the word being typed, checked once the caret leaves it.
    GtkTextMark* deferred = nullptr;
    // The part of a large insertion still to be checked.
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

// ---- Words ------------------------------------------------------------------

bool IsApostrophe(gunichar c) {
    return c == '\'' || c == 0x2019;
}

// Letters, digits and their marks make words; an apostrophe between two
// letters belongs to its word ("don't"). `before` and `after` are the
// characters around `c` (0 for none).
bool InWord(gunichar before, gunichar c, gunichar after) {
    if (g_unichar_isalnum(c) || g_unichar_ismark(c)) {
        return true;
    }
    return IsApostrophe(c) && g_unichar_isalpha(before) && g_unichar_isalpha(after);
}

bool InWord(const GtkTextIter& at) {
    const gunichar c = gtk_text_iter_get_char(&at);
    if (!IsApostrophe(c)) {
        return InWord(0, c, 0);
    }
    GtkTextIter before = at;
    GtkTextIter after = at;
    return InWord(gtk_text_iter_backward_char(&before) ? gtk_text_iter_get_char(&before) : 0, c,
                  gtk_text_iter_forward_char(&after) ? gtk_text_iter_get_char(&after) : 0);
}

// The word `at` is in or ends; false when there is none.
bool WordAround(const GtkTextIter& at, GtkTextIter* from, GtkTextIter* to) {
    *from = at;
    for (GtkTextIter before = at; gtk_text_iter_backward_char(&before) && InWord(before);) {
        *from = before;
    }
    *to = at;
    while (!gtk_text_iter_is_end(to) && InWord(*to)) {
        gtk_text_iter_forward_char(to);
    }
    return gtk_text_iter_compare(from, to) < 0;
}

// Moves `at` to the next word that starts before `limit`, and `to` to its
// end; false when there is none.
bool NextWord(GtkTextIter* at, const GtkTextIter& limit, GtkTextIter* to) {
    while (gtk_text_iter_compare(at, &limit) < 0 && !InWord(*at)) {
        gtk_text_iter_forward_char(at);
    }
    if (gtk_text_iter_compare(at, &limit) >= 0) {
        return false;
    }
    *to = *at;
    while (!gtk_text_iter_is_end(to) && InWord(*to)) {
        gtk_text_iter_forward_char(to);
    }
    return true;
}

// Underlines the word between the iterators when the dictionary does not
// know it (numbers are never checked), and takes the underline off a word
// it knows. The tag is touched only when it changes: each change makes the
// view lay the line out again.
void CheckWord(ViewState& state, const GtkTextIter& from, const GtkTextIter& to) {
    gchar* word = gtk_text_buffer_get_text(state.buffer, &from, &to, FALSE);
    const bool misspelt =
        *word && !g_unichar_isdigit(g_utf8_get_char(word)) && !state.dictionary->Knows(word);
    g_free(word);
    // Whether the tag changes inside the word (an edit joined two).
    const bool starts_tagged = gtk_text_iter_has_tag(&from, state.tag);
    bool toggles = false;
    for (GtkTextIter at = from;
         !toggles && gtk_text_iter_forward_char(&at) && gtk_text_iter_compare(&at, &to) < 0;) {
        toggles = gtk_text_iter_has_tag(&at, state.tag) != starts_tagged;
    }
    if (misspelt && (!starts_tagged || toggles)) {
        gtk_text_buffer_apply_tag(state.buffer, state.tag, &from, &to);
    } else if (!misspelt && (starts_tagged || toggles)) {
        gtk_text_buffer_remove_tag(state.buffer, state.tag, &from, &to);
    }
}

// Checks the words that start between `from` and `to` (and the one `from`
// is in), until `deadline` (monotonic microseconds; 0 for none). Returns
// where it stopped: `to` or beyond when the range is done.
GtkTextIter CheckWords(ViewState& state, GtkTextIter from, const GtkTextIter& to, gint64 deadline) {
    GtkTextIter word_from, word_to;
    if (WordAround(from, &word_from, &word_to)) {
        from = word_from;
    }
    int words = 0;
    while (NextWord(&from, to, &word_to)) {
        CheckWord(state, from, word_to);
        from = word_to;
        if (deadline && ++words % 64 == 0 && g_get_monotonic_time() >= deadline) {
            return from;
        }
    }
    return to;
}

// ---- Checks as the text changes --------------------------------------------

gint CaretOffset(GtkTextBuffer* buffer) {
    GtkTextIter caret;
    gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
    return gtk_text_iter_get_offset(&caret);
}

// A word the caret is in, or at the end of, is being typed: it is left
// until the caret moves on, unless it is underlined already (a correction
// then takes the underline off at once).
bool Typing(ViewState& state, const GtkTextIter& from, const GtkTextIter& to, gint caret) {
    return gtk_text_iter_get_offset(&from) < caret && caret <= gtk_text_iter_get_offset(&to) &&
           !gtk_text_iter_has_tag(&from, state.tag);
}

void CheckDeferred(ViewState& state, gint caret) {
    GtkTextIter mark, from, to;
    gtk_text_buffer_get_iter_at_mark(state.buffer, &mark, state.deferred);
    if (!WordAround(mark, &from, &to)) {
        from = mark;
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(state.buffer, &end);
        if (!NextWord(&from, end, &to)) {
            return;
        }
    }
    if (!Typing(state, from, to, caret)) {
        CheckWord(state, from, to);
        gtk_text_buffer_delete_mark(state.buffer, state.deferred);
        state.deferred = nullptr;
    }
}

void Defer(ViewState& state, const GtkTextIter& word_from) {
    if (state.deferred) {
        GtkTextIter was;
        gtk_text_buffer_get_iter_at_mark(state.buffer, &was, state.deferred);
        if (gtk_text_iter_equal(&was, &word_from)) {
            return;
        }
        CheckDeferred(state, CaretOffset(state.buffer));
    }
    if (state.deferred) {
        gtk_text_buffer_move_mark(state.buffer, state.deferred, &word_from);
    } else {
        state.deferred = gtk_text_buffer_create_mark(state.buffer, nullptr, &word_from, TRUE);
    }
}

// Checks the words an edit between `from` and `to` touched: those it
// changed, the one it ended (a blank typed after a word) and the ones it
// joined (a deletion between two).
void CheckEdited(ViewState& state, GtkTextIter from, GtkTextIter to) {
    GtkTextIter word_from, word_to;
    if (WordAround(from, &word_from, &word_to)) {
        from = word_from;
    }
    if (WordAround(to, &word_from, &word_to)) {
        to = word_to;
    }
    const gint caret = CaretOffset(state.buffer);
    while (NextWord(&from, to, &word_to)) {
        if (Typing(state, from, word_to, caret)) {
            Defer(state, from);
        } else {
            CheckWord(state, from, word_to);
        }
        from = word_to;
    }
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

void AddPending(ViewState& state, GtkTextIter from, GtkTextIter to) {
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

// ---- The buffer's signals ---------------------------------------------------

void BeforeInsert(GtkTextBuffer*, GtkTextIter* at, gchar*, gint, gpointer data) {
    static_cast<ViewState*>(data)->insert_from = gtk_text_iter_get_offset(at);
}

// `at` is the end of the inserted text.
void AfterInsert(GtkTextBuffer* buffer, GtkTextIter* at, gchar*, gint length, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    if (state.suspended) {
        return;
    }
    GtkTextIter from;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, state.insert_from);
    if (length >= kSlicedInsertion) {
        AddPending(state, from, *at);
    } else {
        CheckEdited(state, from, *at);
    }
}

// `from` and `to` meet where the text was taken out.
void AfterDelete(GtkTextBuffer*, GtkTextIter* from, GtkTextIter* to, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    if (!state.suspended) {
        CheckEdited(state, *from, *to);
    }
}

void OnMarkSet(GtkTextBuffer* buffer, GtkTextIter* at, GtkTextMark* mark, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    if (state.deferred && !state.suspended && mark == gtk_text_buffer_get_insert(buffer)) {
        CheckDeferred(state, gtk_text_iter_get_offset(at));
    }
}

// ---- The right-click menu --------------------------------------------------

// Called once a word was added or ignored.
std::function<void()>& WordsChangedHandler() {
    static std::function<void()> handler;
    return handler;
}

void CheckEveryViewAgain();

// The word the writer right-clicked, when it is underlined.
bool ClickedWord(ViewState& state, GtkTextIter* from, GtkTextIter* to) {
    GtkTextMark* click = gtk_text_buffer_get_mark(state.buffer, kClickMark);
    if (!click) {
        return false;
    }
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_mark(state.buffer, &at, click);
    return WordAround(at, from, to) && gtk_text_iter_has_tag(from, state.tag);
}

void ReplaceClickedWord(GtkMenuItem* item, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    GtkTextIter from, to;
    if (!ClickedWord(state, &from, &to)) {
        return;
    }
    gtk_text_buffer_begin_user_action(state.buffer);
    gtk_text_buffer_delete(state.buffer, &from, &to);
    gtk_text_buffer_insert(state.buffer, &from,
                           static_cast<const char*>(g_object_get_data(G_OBJECT(item), kWordKey)),
                           -1);
    gtk_text_buffer_end_user_action(state.buffer);
}

void AddClickedWord(GtkMenuItem* item, gpointer data) {
    static_cast<ViewState*>(data)->dictionary->Add(
        static_cast<const char*>(g_object_get_data(G_OBJECT(item), kWordKey)));
    CheckEveryViewAgain();
}

void IgnoreClickedWord(GtkMenuItem* item, gpointer data) {
    static_cast<ViewState*>(data)->dictionary->Ignore(
        static_cast<const char*>(g_object_get_data(G_OBJECT(item), kWordKey)));
    CheckEveryViewAgain();
}

// An item that runs `action` with the view's state, `word` at hand.
GtkWidget* WordItem(const char* label, const std::string& word, GCallback action,
                    ViewState& state) {
    GtkWidget* item = gtk_menu_item_new_with_label(label);
    g_object_set_data_full(G_OBJECT(item), kWordKey, g_strdup(word.c_str()), g_free);
    g_signal_connect(item, "activate", action, &state);
    gtk_widget_show(item);
    return item;
}

// On a misspelt word, the view's menu starts with what the dictionary
// suggests (ten at most, the rest under "More..."), then "Add "word" to
// Dictionary" and "Ignore All", as GtkSpell lays it out, in GtkSpell's
// words. The language is the program's choice, made in its own menu for
// every text at once: GtkSpell's "Languages" submenu is not offered.
void OnPopulatePopup(GtkTextView*, GtkWidget* popup, gpointer data) {
    ViewState& state = *static_cast<ViewState*>(data);
    GtkTextIter from, to;
    if (!GTK_IS_MENU(popup) || state.suspended || !ClickedWord(state, &from, &to)) {
        return;
    }
    gchar* text = gtk_text_buffer_get_text(state.buffer, &from, &to, FALSE);
    const std::string word = text;
    g_free(text);
    GtkMenuShell* menu = GTK_MENU_SHELL(popup);
    gint position = 0;
    const std::vector<std::string> suggestions = state.dictionary->Suggest(word);
    if (suggestions.empty()) {
        GtkWidget* label = gtk_label_new("");
        gtk_label_set_markup(GTK_LABEL(label),
                             g_dgettext(kGtkSpellDomain, "<i>(no suggestions)</i>"));
        GtkWidget* item = gtk_menu_item_new();
        gtk_container_add(GTK_CONTAINER(item), label);
        gtk_widget_show_all(item);
        gtk_menu_shell_insert(menu, item, position++);
    }
    GtkMenuShell* more = menu;
    for (std::size_t index = 0; index < suggestions.size(); ++index) {
        if (index == 10) {
            GtkWidget* item = gtk_menu_item_new_with_label(g_dgettext(kGtkSpellDomain, "More..."));
            GtkWidget* submenu = gtk_menu_new();
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
            gtk_widget_show(item);
            gtk_menu_shell_insert(menu, item, position++);
            more = GTK_MENU_SHELL(submenu);
        }
        GtkWidget* item = WordItem(suggestions[index].c_str(), suggestions[index],
                                   G_CALLBACK(ReplaceClickedWord), state);
        if (more == menu) {
            gtk_menu_shell_insert(menu, item, position++);
        } else {
            gtk_menu_shell_append(more, item);
        }
    }
    gchar* add =
        g_strdup_printf(g_dgettext(kGtkSpellDomain, "Add \"%s\" to Dictionary"), word.c_str());
    gtk_menu_shell_insert(menu, WordItem(add, word, G_CALLBACK(AddClickedWord), state), position++);
    g_free(add);
    gtk_menu_shell_insert(menu,
                          WordItem(g_dgettext(kGtkSpellDomain, "Ignore All"), word,
                                   G_CALLBACK(IgnoreClickedWord), state),
                          position++);
    GtkWidget* separator = gtk_separator_menu_item_new();
    gtk_widget_show(separator);
    gtk_menu_shell_insert(menu, separator, position);
}

void Suspend(ViewState& state) {
    state.suspended = true;
    ClearPending(state);
    if (state.deferred) {
        gtk_text_buffer_delete_mark(state.buffer, state.deferred);
        state.deferred = nullptr;
    }
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(state.buffer, &start, &end);
    gtk_text_buffer_remove_tag(state.buffer, state.tag, &start, &end);
}

// Checks the whole text again: a short one at once, a long one in slices,
// the lines on show at once.
void CheckAll(ViewState& state) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(state.buffer, &start, &end);
    if (gtk_text_iter_get_offset(&end) < kSlicedInsertion) {
        CheckWords(state, start, end, 0);
    } else {
        AddPending(state, start, end);
        CheckVisibleLines(state, start, end);
        state.visible_first = false;
    }
}

// A word was added or ignored: every text is checked again, and text drawn
// without a control is drawn again.
void CheckEveryViewAgain() {
    for (GtkTextView* view : AttachedViews()) {
        ViewState& state = *StateOf(view);
        if (!state.suspended) {
            CheckAll(state);
        }
    }
    if (WordsChangedHandler()) {
        WordsChangedHandler()();
    }
}

void ForgetView(ViewState* state) {
    ClearPending(*state);
    if (state->deferred) {
        gtk_text_buffer_delete_mark(state->buffer, state->deferred);
    }
    for (gulong handler : state->buffer_handlers) {
        g_signal_handler_disconnect(state->buffer, handler);
    }
    for (gulong handler : state->view_handlers) {
        g_signal_handler_disconnect(state->view, handler);
    }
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
    if (!view) {
        return false;
    }
    if (ViewState* state = StateOf(view)) {
        if (!state->suspended) {
            return true;
        }
        // Back from detaching: in the language asked for, from a clean text.
        SpellingDictionary* dictionary = SpellingDictionary::For(language);
        if (!dictionary) {
            return false;
        }
        state->dictionary = dictionary;
        state->suspended = false;
        CheckAll(*state);
        return true;
    }
    SpellingDictionary* dictionary = SpellingDictionary::For(language);
    if (!dictionary) {
        return false;
    }
    GtkSpellChecker* checker = gtk_spell_checker_new();
    g_object_ref_sink(checker);
    if (!gtk_spell_checker_set_language(checker, language.c_str(), nullptr)) {
        g_object_unref(checker);
        return false;
    }
    gtk_spell_checker_attach(checker, view);
    g_object_unref(checker);  // the view holds it now
    auto* state = new ViewState;
    state->view = view;
    state->dictionary = dictionary;
    state->buffer = GTK_TEXT_BUFFER(g_object_ref(gtk_text_view_get_buffer(view)));
    state->tag =
        gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(state->buffer), kMisspeltTag);
    // GtkSpell's checks of the changes and its part of the right-click menu
    // give way to the program's own; its handlers are the ones that carry
    // the checker as their data.
    g_signal_handlers_block_matched(state->buffer, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                    checker);
    g_signal_handlers_block_matched(
        view, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
        g_signal_lookup("populate-popup", GTK_TYPE_TEXT_VIEW), 0, nullptr, nullptr, checker);
    state->buffer_handlers = {
        g_signal_connect(state->buffer, "insert-text", G_CALLBACK(BeforeInsert), state),
        g_signal_connect_after(state->buffer, "insert-text", G_CALLBACK(AfterInsert), state),
        g_signal_connect_after(state->buffer, "delete-range", G_CALLBACK(AfterDelete), state),
        g_signal_connect(state->buffer, "mark-set", G_CALLBACK(OnMarkSet), state),
    };
    state->view_handlers = {
        g_signal_connect(view, "populate-popup", G_CALLBACK(OnPopulatePopup), state),
        g_signal_connect(view, "destroy", G_CALLBACK(OnViewDestroyed), nullptr),
    };
    g_object_set_data_full(G_OBJECT(view), kStateKey, state, DropState);
    AttachedViews().push_back(view);
    return true;
}

void DetachSpellChecker(wxTextCtrl* control) {
    if (ViewState* state = StateOf(TextViewOf(control))) {
        Suspend(*state);
    }
}

bool HasSpellChecker(const wxTextCtrl* control) {
    const ViewState* state = StateOf(TextViewOf(control));
    return state && !state->suspended;
}

bool SetSpellingLanguageOfAll(const std::string& language) {
    SpellingDictionary* dictionary = SpellingDictionary::For(language);
    if (!dictionary) {
        return false;
    }
    for (GtkTextView* view : AttachedViews()) {
        ViewState& state = *StateOf(view);
        if (state.suspended) {
            continue;  // it takes its language when attached again
        }
        state.dictionary = dictionary;
        CheckAll(state);
    }
    return true;
}

void SetSpellingWordsChangedHandler(std::function<void()> handler) {
    WordsChangedHandler() = std::move(handler);
}

bool IsMarkedMisspelt(const wxTextCtrl* control, long position) {
    ViewState* state = StateOf(TextViewOf(control));
    if (!state) {
        return false;
    }
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(state->buffer, &at, static_cast<gint>(position));
    return gtk_text_iter_has_tag(&at, state->tag);
}

bool SpellingCheckPending(const wxTextCtrl* control) {
    ViewState* state = StateOf(TextViewOf(control));
    return state && state->pending_from;
}

SpellingSuggestions SuggestionsAt(const wxTextCtrl* control, long position) {
    SpellingSuggestions found;
    ViewState* state = StateOf(TextViewOf(control));
    if (!state || state->suspended || !IsMarkedMisspelt(control, position)) {
        return found;
    }
    GtkTextIter at, from, to;
    gtk_text_buffer_get_iter_at_offset(state->buffer, &at, static_cast<gint>(position));
    if (!WordAround(at, &from, &to)) {
        return found;
    }
    found.from = gtk_text_iter_get_offset(&from);
    found.to = gtk_text_iter_get_offset(&to);
    gchar* word = gtk_text_buffer_get_text(state->buffer, &from, &to, FALSE);
    found.words = state->dictionary->Suggest(word);
    g_free(word);
    return found;
}

std::vector<std::pair<std::size_t, std::size_t>> MisspeltWordsIn(const std::string& language,
                                                                 const std::string& line) {
    std::vector<std::pair<std::size_t, std::size_t>> misspelt;
    const SpellingDictionary* dictionary = SpellingDictionary::For(language);
    if (!dictionary) {
        return misspelt;
    }
    glong count = 0;
    gunichar* chars = g_utf8_to_ucs4_fast(line.c_str(), static_cast<glong>(line.size()), &count);
    const auto size = static_cast<std::size_t>(count);
    auto in_word = [&](std::size_t i) {
        return InWord(i > 0 ? chars[i - 1] : 0, chars[i], i + 1 < size ? chars[i + 1] : 0);
    };
    for (std::size_t from = 0; from < size;) {
        if (!in_word(from)) {
            ++from;
            continue;
        }
        std::size_t to = from;
        while (to < size && in_word(to)) {
            ++to;
        }
        gchar* word =
            g_ucs4_to_utf8(chars + from, static_cast<glong>(to - from), nullptr, nullptr, nullptr);
        if (word && !g_unichar_isdigit(chars[from]) && !dictionary->Knows(word)) {
            misspelt.emplace_back(from, to);
        }
        g_free(word);
        from = to;
    }
    g_free(chars);
    return misspelt;
}

}  // namespace platform
