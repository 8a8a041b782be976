/*
 * Turns find and replace commands into work on one view's selection and text. Matching is done on
 * UTF-8, while its results are positions that go back to the control. The two single searches read
 * only the text beyond the selection, so repeating one moves on from the match it has just
 * selected.
 */
#include "text/view_search.h"

#include <algorithm>
#include <string>

#include "platform/native_text_view.h"
#include "text/base_text_view.h"
#include "text/find_replace.h"
#include "text/text_panel.h"

namespace {

std::string Utf8(const wxString& text) {
    return text.utf8_string();
}

std::string RangeOf(const base_text_view& view, long from, long to) {
    return platform::TextRange(view.control(), from, to);
}

void SelectAndShow(base_text_view& view, long from, long to) {
    view.set_selection(from, to);
    view.control()->ShowPosition(from);
}

}  // namespace

bool FindNextIn(base_text_view& view, const wxString& find, bool ignore_case) {
    long from = 0, to = 0;
    view.get_selection(&from, &to);
    // With 4 to 7 selected the search starts at 7, so the selected match is not found again.
    const long start = std::max(view.insertion_point(), to);
    const std::string wanted = Utf8(find);
    const auto found = FindFirst(RangeOf(view, start, view.last_position()), wanted, ignore_case);
    if (!found) {
        return false;
    }
    // The match is counted from the start of the range read, hence the added start. Its length is
    // in characters, not wanted.size(): "é" is two bytes but one position.
    SelectAndShow(view, start + *found, start + *found + CharacterCount(wanted));
    return true;
}

bool FindPreviousIn(base_text_view& view, const wxString& find, bool ignore_case) {
    long from = 0, to = 0;
    view.get_selection(&from, &to);
    const long end = std::min(view.insertion_point(), from);
    const std::string wanted = Utf8(find);
    const auto found = FindLastInSeries(RangeOf(view, 0, end), wanted, ignore_case);
    if (!found) {
        return false;
    }
    SelectAndShow(view, *found, *found + CharacterCount(wanted));
    return true;
}

bool ReplaceSelectionIn(base_text_view& view, const wxString& replacement) {
    long from = 0, to = 0;
    view.get_selection(&from, &to);
    if (from == to) {
        return false;
    }
    view.control()->replace_range_alone(from, to, replacement);
    // wxString counts characters as the control does.
    view.set_insertion_point(from + static_cast<long>(replacement.length()));
    return true;
}

bool ReplaceAndFindNextIn(base_text_view& view, const wxString& find, const wxString& replacement,
                          bool ignore_case) {
    // With nothing selected this is a plain find. Otherwise the caret now stands after the new
    // text, so the search cannot match inside it.
    ReplaceSelectionIn(view, replacement);
    return FindNextIn(view, find, ignore_case);
}

long ReplaceAllIn(base_text_view& view, const wxString& find, const wxString& replacement,
                  bool ignore_case) {
    if (find.empty()) {
        return 0;
    }
    std::string text = view.text_utf8();
    // Read once: searched, then kept whole for Undo.
    const ReplaceAllResult result = ReplaceAll(text, Utf8(find), Utf8(replacement), ignore_case);
    // Skipped when nothing matched, so an unchanged text puts no record on the undo stack. The
    // text is moved away here and must not be used below.
    if (result.count > 0) {
        view.control()->replace_at_alone(std::move(text), result.at, result.length,
                                         Utf8(replacement));
    }
    view.set_insertion_point(result.caret);
    view.control()->ShowPosition(result.caret);
    return result.count;
}
