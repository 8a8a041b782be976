#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a tweet on its way into a page and back out into a note.
// Tweets arrive with "<" and ">" written as "&lt;" and "&gt;" (sometimes
// once more escaped as "&amp;lt;"); everything else is the writer's text as
// typed. Nothing from the server reaches a page unescaped.
namespace twitter {

// "&", "<", ">", '"' and "'" as HTML entities, for text and attribute values.
std::string EscapeHtml(std::string_view text);

// The tweet as its author typed it: "&amp;lt;"/"&amp;gt;" become
// "&lt;"/"&gt;", then "&lt;"/"&gt;" become "<"/">".
std::string PlainStatusText(std::string_view status_text);

// The body of a row: the plain text, escaped, with every "http://" address
// (up to the next space, or the end) made a link whose target and label are
// the address. "https://" addresses stay text.
std::string StatusTextToHtml(std::string_view status_text);

// "sticky://" and the status text as received, every '"' replaced by "'".
// Not escaped: the page escapes it as an attribute value.
std::string StickyLink(std::string_view status_text);

// What a clicked link asks for. A web link starts with "http://"; a sticky
// link with "sticky://", and its note text is the rest made plain as
// PlainStatusText does ("&gt;" and "&lt;" turned into ">" and "<"), so the
// note holds what the row shows. Anything else asks for nothing.
enum class LinkKind { kWeb, kSticky, kNone };
LinkKind KindOfLink(std::string_view target);
std::string NoteTextOfStickyLink(std::string_view target);

}  // namespace twitter
