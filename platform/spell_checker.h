#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxTextCtrl;

// Spelling as you type in a multi-line text control: a GtkSpell checker
// attached to the control's text view gives the underline, and the view's
// right-click menu offers the dictionary's suggestions, "Add to Dictionary"
// and "Ignore All" on a misspelt word. The words are checked as the text
// changes, each edited word once the caret has left it; a large text that
// the program puts in (a loaded pad, a paste of pages), and every text
// again when the language changes or a word is added or ignored, is
// checked in slices while the program is idle, the lines on show first, so
// that none of these waits for the whole check.
namespace platform {

// The dictionaries installed ("en_US", "de_DE", ...), in GtkSpell's order;
// none when Enchant finds none.
std::vector<std::string> InstalledSpellingLanguages();

// Attaches a checker in `language` to the control and checks its text (a
// long one in slices); false, with nothing attached, when the language has
// no dictionary. A control that has one already keeps it.
bool AttachSpellChecker(wxTextCtrl* control, const std::string& language);
// Takes the checker off the control and every underline with it.
void DetachSpellChecker(wxTextCtrl* control);
bool HasSpellChecker(const wxTextCtrl* control);
// Checks every control that has a checker in `language` from now on, the
// lines on show at once and a long text's rest in idle slices; false when
// it has no dictionary (the checkers are then left as they were).
bool SetSpellingLanguageOfAll(const std::string& language);

// Called after the writer added a word to the dictionary or ignored it
// from a text control's right-click menu, once every checked control has
// taken it in (the lines on show at once, the rest in idle slices): text
// drawn without a control is to be drawn again.
void SetSpellingWordsChangedHandler(std::function<void()> handler);

// Whether the word at `position` is underlined as misspelt, now.
bool IsMarkedMisspelt(const wxTextCtrl* control, long position);
// Whether part of a large insertion still waits for its idle check.
bool SpellingCheckPending(const wxTextCtrl* control);

// The misspelt word at a position, between `from` and `to`, and what the
// dictionary suggests in its place, best first.
struct SpellingSuggestions {
    long from = 0;
    long to = 0;
    std::vector<std::string> words;  // UTF-8
};
// The suggestions for the word at `position`; none when the control has no
// checker or the word there is not underlined.
SpellingSuggestions SuggestionsAt(const wxTextCtrl* control, long position);

// The words of a line of text (UTF-8) that `language`'s dictionary does not
// know, as ranges [first, second) of the line's characters, found as the
// text controls find them; none when the language has no dictionary. For
// text drawn without a control.
std::vector<std::pair<std::size_t, std::size_t>> MisspeltWordsIn(const std::string& language,
                                                                 const std::string& line);

}  // namespace platform
