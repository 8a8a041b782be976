/*
 * Turns the text of a received tweet into page HTML, sticky-link targets and note text. A row's
 * body goes through StatusTextToHtml, which makes the text plain first and escapes it afterwards.
 * A sticky link carries the text as received, and a clicked target comes back to KindOfLink and
 * then NoteTextOfStickyLink, which makes it plain the same way. The functions keep no state
 * between calls.
 */
#include "twitter/twitter_text.h"

#include "settings/store_paths.h"

namespace twitter {

namespace {

constexpr std::string_view kWebPrefix = "http://";
constexpr std::string_view kStickyPrefix = "sticky://";

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the count to the text's length, so a text shorter than the prefix compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the "&" of an entity just written is not escaped again.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string PlainStatusText(std::string_view status_text) {
    std::string text(status_text);
    // The doubly escaped forms go first: "&amp;lt;" becomes "&lt;" here and "<" below. In the
    // other order it would stop at "&lt;".
    text = ReplaceAll(std::move(text), "&amp;lt;", "&lt;");
    text = ReplaceAll(std::move(text), "&amp;gt;", "&gt;");
    text = ReplaceAll(std::move(text), "&lt;", "<");
    return ReplaceAll(std::move(text), "&gt;", ">");
}

std::string StatusTextToHtml(std::string_view status_text) {
    const std::string plain = PlainStatusText(status_text);
    std::string_view rest = plain;
    std::string out;
    // Every "http://" address runs to the next space (or the end); the text
    // around it and the address itself are escaped alike.
    for (size_t start = rest.find(kWebPrefix); start != std::string_view::npos;
         start = rest.find(kWebPrefix)) {
        out += EscapeHtml(rest.substr(0, start));
        rest.remove_prefix(start);
        const size_t end = rest.find(' ');
        const std::string address = EscapeHtml(rest.substr(0, end));
        out += "<a href=\"" + address + "\">" + address + "</a>";
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    out += EscapeHtml(rest);
    return out;
}

std::string StickyLink(std::string_view status_text) {
    return ReplaceAll(std::string(kStickyPrefix) + std::string(status_text), "\"", "'");
}

LinkKind KindOfLink(std::string_view target) {
    if (StartsWith(target, kWebPrefix)) {
        return LinkKind::kWeb;
    }
    if (StartsWith(target, kStickyPrefix)) {
        return LinkKind::kSticky;
    }
    return LinkKind::kNone;
}

std::string NoteTextOfStickyLink(std::string_view target) {
    if (!StartsWith(target, kStickyPrefix)) {
        return {};
    }
    // The note holds what the row's body shows.
    return PlainStatusText(target.substr(kStickyPrefix.size()));
}

}  // namespace twitter
