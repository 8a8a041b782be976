#pragma once

#include <array>
#include <string>
#include <vector>

// The files of the export commands: the pad as a text file or as an RTF
// document, each optionally followed by the sticky-note texts of the four
// desks. Everything here works on bytes and needs no display; the commands
// supply the pad text, the note texts and the file name the user chose.

// The note texts of desks 1 to 4, in desk order. For each desk: the whole
// text (UTF-8) of every sticky note the desk holds, in the desk's object
// order; photos are not passed. Notes that are empty or only white space may
// be passed as they are: the writers leave them out.
using DeskNoteTexts = std::array<std::vector<std::string>, 4>;

// How the project stores its pad: "pad.txt" or "pad.rtf". A rich-text pad's
// text is its RTF markup, held and shown as plain text.
enum class PadStorage { kPlainText, kRichText };

enum class ExportFormat { kText, kRtf };

// The file an export is written to: the chosen name when it already ends
// with ".txt" (text) or ".rtf" (RTF), in any letter case; otherwise the name
// with that extension appended, even when it has another one
// ("notes.md" -> "notes.md.txt").
std::string ExportFileName(const std::string& chosen, ExportFormat format);

// The text export: the pad text (UTF-8, as the pad view saves it) unchanged.
// A rich-text pad is exported as its markup, the text the pad shows.
std::string BuildTextExport(const std::string& pad_text);

// The text export followed by the notes section: "\r\n\r\nNotes:\r\n\r\n",
// then for each desk "Desk d\r\n" and one "- <note>\r\n" per note, the note's
// text untrimmed.
std::string BuildTextExport(const std::string& pad_text, const DeskNoteTexts& notes);

// The RTF export of the pad text (UTF-8). A plain pad is written as a
// document in Arial 10 pt: backslashes and braces escaped, each line break
// (CR LF, LF or a lone CR) a paragraph, tabs as tab stops, and every
// character outside printable ASCII as a \uN? escape (UTF-16, N signed), so
// any RTF reader gets every character back. A rich-text pad whose markup is
// a whole RTF document is written as that document, with characters outside
// ASCII escaped the same way; markup that is not a whole document (one the
// user has broken by editing) is exported as plain text, so nothing typed is
// hidden.
std::string BuildRtfExport(const std::string& pad_text, PadStorage storage);

// The RTF export with the notes section ("Notes:", each desk's "Desk d"
// line and one "- <note>" paragraph per note) as the document's last
// paragraphs, inside its closing brace. After a rich-text pad's document
// the section is a group of its own that sets \uc1.
std::string BuildRtfExport(const std::string& pad_text, PadStorage storage,
                           const DeskNoteTexts& notes);

// Writes an export, replacing any file of that name whole or not at all.
// False when it could not be written; a previous file is then unchanged.
bool WriteExportFile(const std::string& path, const std::string& bytes);
