#include "mainwin/export_writers.h"

#include <cstdint>

#include "platform/atomic_file.h"
#include "platform/names.h"
#include "text/text_encoding.h"

namespace {

const char kRtfHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\*\\generator Penwick;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
const char kRtfPar[] = "\\par\r\n";

// The \uN? escape of one character: one UTF-16 unit, or a surrogate pair
// above U+FFFF; N is the unit as a signed 16-bit number, "?" the one
// fallback character \uc1 announces.
void AppendUnicodeEscape(std::string& out, char32_t code) {
    auto append_unit = [&out](uint16_t unit) {
        out += "\\u";
        out += std::to_string(static_cast<int16_t>(unit));
        out += '?';
    };
    if (code > 0xFFFF) {
        code -= 0x10000;
        append_unit(static_cast<uint16_t>(0xD800 + (code >> 10)));
        append_unit(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        append_unit(static_cast<uint16_t>(code));
    }
}

// Plain text as RTF body text: special characters escaped, each line break
// a paragraph.
std::string RtfFromPlainText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = NextUtf8OrWindows1252Char(text, pos);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\r' || c == '\n') {
            // CR LF is one break; so are a lone LF and a lone CR.
            if (c == '\r' && pos < text.size() && text[pos] == '\n') {
                ++pos;
            }
            out += kRtfPar;
        } else if (c == '\t') {
            // Readers take a raw tab as a space.
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            AppendUnicodeEscape(out, c);
        }
    }
    return out;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Where the outer group of a whole RTF document closes in `markup`, or npos
// when the markup is not one: it must open with "{\rtf" (after white space)
// and its groups must balance, with nothing but white space after the last
// brace.
size_t RtfDocumentEnd(const std::string& markup) {
    size_t start = markup.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || markup.compare(start, 5, "{\\rtf") != 0) {
        return std::string::npos;
    }
    int depth = 0;
    for (size_t i = start; i < markup.size(); ++i) {
        char c = markup[i];
        if (c == '\\') {
            ++i;  // an escaped brace or backslash opens and closes nothing
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            bool only_space = markup.find_first_not_of(" \t\r\n", i + 1) == std::string::npos;
            return only_space ? i : std::string::npos;
        }
    }
    return std::string::npos;
}

// A rich-text pad's markup as written in the export: unchanged but for the
// characters outside ASCII the user typed into it, which become \uN? escapes
// in a group of their own so the document's \uc setting cannot swallow text.
std::string EscapeRtfMarkup(const std::string& markup) {
    std::string out;
    out.reserve(markup.size());
    size_t pos = 0;
    while (pos < markup.size()) {
        char32_t c = NextUtf8OrWindows1252Char(markup, pos);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "{\\uc1";
            AppendUnicodeEscape(out, c);
            out += '}';
        }
    }
    return out;
}

// The notes section of an RTF export, from the break after the pad's last
// paragraph to the last "\par" before the closing brace.
std::string RtfNotesSection(const DeskNoteTexts& notes) {
    std::string out = kRtfPar;
    out += kRtfPar;
    out += "Notes:";
    out += kRtfPar;
    out += kRtfPar;
    for (size_t desk = 0; desk < notes.size(); ++desk) {
        out += "Desk " + std::to_string(desk + 1) + kRtfPar;
        for (const std::string& note : notes[desk]) {
            if (!IsBlank(note)) {
                out += "- " + RtfFromPlainText(note) + kRtfPar;
            }
        }
    }
    out += kRtfPar;
    return out;
}

// The document for a plain pad, or for a rich-text pad whose markup is not
// a whole document; `notes` may be null.
std::string PlainRtfDocument(const std::string& pad_text, const DeskNoteTexts* notes) {
    std::string out = kRtfHeader;
    out += RtfFromPlainText(pad_text);
    out += notes ? RtfNotesSection(*notes) : std::string(kRtfPar);
    out += '}';
    return out;
}

std::string RtfDocument(const std::string& pad_text, PadStorage storage,
                        const DeskNoteTexts* notes) {
    if (storage == PadStorage::kRichText) {
        std::string markup = EscapeRtfMarkup(pad_text);
        size_t end = RtfDocumentEnd(markup);
        if (end != std::string::npos) {
            if (notes) {
                // The notes go inside the document's closing brace; after it
                // a reader would never see them. Their group sets \uc1, so
                // each \uN? escape skips its one "?" whatever \uc setting the
                // document left.
                markup.insert(end, "{\\uc1" + RtfNotesSection(*notes) + "}");
            }
            return markup;
        }
    }
    return PlainRtfDocument(pad_text, notes);
}

}  // namespace

std::string ExportFileName(const std::string& chosen, ExportFormat format) {
    const std::string extension = format == ExportFormat::kText ? ".txt" : ".rtf";
    return platform::HasExtension(chosen, extension) ? chosen : chosen + extension;
}

std::string BuildTextExport(const std::string& pad_text) {
    return pad_text;
}

std::string BuildTextExport(const std::string& pad_text, const DeskNoteTexts& notes) {
    std::string out = pad_text;
    out += "\r\n\r\nNotes:\r\n\r\n";
    for (size_t desk = 0; desk < notes.size(); ++desk) {
        out += "Desk " + std::to_string(desk + 1) + "\r\n";
        for (const std::string& note : notes[desk]) {
            if (!IsBlank(note)) {
                out += "- " + note + "\r\n";
            }
        }
    }
    return out;
}

std::string BuildRtfExport(const std::string& pad_text, PadStorage storage) {
    return RtfDocument(pad_text, storage, nullptr);
}

std::string BuildRtfExport(const std::string& pad_text, PadStorage storage,
                           const DeskNoteTexts& notes) {
    return RtfDocument(pad_text, storage, &notes);
}

bool WriteExportFile(const std::string& path, const std::string& bytes) {
    return !path.empty() && platform::WriteFileAtomically(path, bytes);
}
