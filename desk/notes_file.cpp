#include "desk/notes_file.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "settings/xml_element.h"
#include "settings/xml_text_writer.h"
#include "text/text_encoding.h"

namespace {

const char kRootName[] = "top_root";

// ---------------------------------------------------------------------------
// Numbers

const char* SkipBlanks(const char* p, const char* end) {
    while (p != end &&
           (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')) {
        ++p;
    }
    return p;
}

// Past a leading "+", which the C conversions accept and from_chars does not.
// "+-1" is no number at all.
const char* SkipPlus(const char* p, const char* end) {
    if (p != end && *p == '+' && (p + 1 == end || p[1] != '-')) {
        return p + 1;
    }
    return p;
}

// ---------------------------------------------------------------------------
// Text attributes

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Decodes "&#N;" and "&#xN;" in one pass. The XML writer writes line breaks
// and tabs in attribute values as character references, which the reader
// leaves alone. A reference that names no character stays as written.
bool IsDigitOf(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

std::string DecodeCharacterReferences(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Plain text up to the next "&#" goes over in one piece.
        const size_t reference = text.find("&#", i);
        out.append(text.substr(
            i, reference == std::string_view::npos ? std::string_view::npos : reference - i));
        if (reference == std::string_view::npos) {
            break;
        }
        i = reference;
        // The digits, then the ";" that must follow them. Looking no further
        // than the digits keeps a long text read in one pass.
        const bool hex = i + 2 < text.size() && (text[i + 2] == 'x' || text[i + 2] == 'X');
        size_t end = i + (hex ? 3 : 2);
        while (end < text.size() && IsDigitOf(text[end], hex)) {
            ++end;
        }
        if (end == text.size() || text[end] != ';') {
            out.push_back(text[i++]);
            continue;
        }
        const char* first = text.data() + i + (hex ? 3 : 2);
        const char* last = text.data() + end;
        uint32_t code = 0;
        auto [ptr, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
        bool valid = first != last && ptr == last && ec == std::errc() && code != 0 &&
                     code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out.push_back(text[i++]);
            continue;
        }
        AppendUtf8(out, code);
        i = end + 1;
    }
    return out;
}

// The attribute's text as it was written. The reader has already turned the
// named entities of its table (among them "&amp;", "&quot;" and "&apos;")
// into characters; what is left is "&lt;", "&gt;" and character references.
// A text that is not UTF-8 was written in the Windows code page (by an
// older program, or by hand): it is read as such rather than lost.
std::string AttributeText(const std::string& raw) {
    return Utf8OrWindows1252(DecodeCharacterReferences(XmlElement::ResolveMarkupEntities(raw)));
}

// The reader decodes "&amp;" while parsing, so a text that holds "&lt;" or
// "&#10;" literally would come out as "<" or a line break once the values
// are resolved. Writing each "&amp;" as the equivalent "&#38;" before parsing
// keeps those ampersands until the one decoding pass above.
std::string ProtectAmpersands(std::string_view bytes) {
    static constexpr std::string_view kAmp = "&amp;";
    std::string out;
    out.reserve(bytes.size());
    size_t start = 0;
    for (size_t at = bytes.find(kAmp); at != std::string_view::npos; at = bytes.find(kAmp, start)) {
        out.append(bytes.substr(start, at - start));
        out.append("&#38;");
        start = at + kAmp.size();
    }
    out.append(bytes.substr(start));
    return out;
}

// A photo's folder is deleted with the photo, so only a plain folder name of
// the working folder is taken; anything that could lead elsewhere is dropped.
bool IsPlainFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// ---------------------------------------------------------------------------
// Reading

std::string FormatInteger(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// An element whose start tag was cut off may hold cut-off values.
bool IsWhole(const XmlElement& element) {
    return element.IsInContent();
}

void ReadNote(const XmlElement& element, DeskItems& items) {
    const std::string* x = element.Attribute("x");
    const std::string* y = element.Attribute("y");
    const std::string* text = element.Attribute("text");
    const std::string* colour = element.Attribute("colour");
    if (!x || !y || !text || !colour || !IsWhole(element)) {
        return;
    }
    NoteRecord note;
    note.x = ParseDecimal(*x);
    note.y = ParseDecimal(*y);
    note.text = AttributeText(*text);
    note.colour = AttributeText(*colour);
    if (const std::string* scratched = element.Attribute("scratched")) {
        // Only pictures 1-7 exist; any other number leaves the note clean.
        int number = ParseInteger(*scratched);
        note.scratched = number >= 0 && number <= 7 ? number : 0;
    }
    items.emplace_back(std::move(note));
}

void ReadPhoto(const XmlElement& element, DeskItems& items) {
    const std::string* x = element.Attribute("x");
    const std::string* y = element.Attribute("y");
    // A photo's text is required but not used: photos have none.
    if (!x || !y || !element.Attribute("text") || !IsWhole(element)) {
        return;
    }
    PhotoRecord photo;
    photo.x = ParseDecimal(*x);
    photo.y = ParseDecimal(*y);
    if (const std::string* zoom = element.Attribute("zoom")) {
        photo.zoom = ParseDecimal(*zoom);
    }
    const std::string* ox = element.Attribute("ox");
    const std::string* oy = element.Attribute("oy");
    if (ox && oy) {
        photo.ox = ParseInteger(*ox);
        photo.oy = ParseInteger(*oy);
    }
    if (const std::string* dir = element.Attribute("dir")) {
        std::string name = AttributeText(*dir);
        if (IsPlainFolderName(name)) {
            photo.dir = std::move(name);
        }
    }
    items.emplace_back(std::move(photo));
}

const XmlElement* FindNotes(const XmlElement& root) {
    if (const XmlElement* notes = root.Child("notes")) {
        return notes;
    }
    const XmlElement* declaration = root.Child("?xml");
    return declaration ? declaration->Child("notes") : nullptr;
}

// ---------------------------------------------------------------------------
// Writing

void WriteNote(XmlTextWriter& writer, const NoteRecord& note) {
    writer.StartElement("Sticky");
    writer.WriteAttribute("x", FormatCoordinate(note.x));
    writer.WriteAttribute("y", FormatCoordinate(note.y));
    writer.WriteAttribute("text", note.text);
    writer.WriteAttribute("colour", note.colour);
    writer.WriteAttribute("scratched", FormatInteger(note.scratched));
    writer.EndElement();
}

void WritePhoto(XmlTextWriter& writer, const PhotoRecord& photo) {
    writer.StartElement("Photo");
    writer.WriteAttribute("x", FormatCoordinate(photo.x));
    writer.WriteAttribute("y", FormatCoordinate(photo.y));
    writer.WriteAttribute("text", photo.text);
    writer.WriteAttribute("zoom", FormatZoom(photo.zoom));
    writer.WriteAttribute("ox", FormatInteger(photo.ox));
    writer.WriteAttribute("oy", FormatInteger(photo.oy));
    writer.WriteAttribute("dir", photo.dir);
    writer.EndElement();
}

}  // namespace

bool NoteRecord::operator==(const NoteRecord& other) const {
    return x == other.x && y == other.y && text == other.text && colour == other.colour &&
           scratched == other.scratched;
}

bool PhotoRecord::operator==(const PhotoRecord& other) const {
    return x == other.x && y == other.y && text == other.text && zoom == other.zoom &&
           ox == other.ox && oy == other.oy && dir == other.dir;
}

std::string DeskFolder(const std::string& project_folder, int desk) {
    return project_folder + "/space" + FormatInteger(desk);
}

std::string NotesFilePath(const std::string& desk_folder) {
    return desk_folder + "/notes.xml";
}

std::string FormatCoordinate(double value) {
    char buffer[32];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatZoom(double value) {
    // Room for the largest float written in full with six decimals.
    // A value beyond the float range (read from a damaged file) has no float:
    // the largest one stands in, so the file reads back as it was written.
    const double in_range = std::clamp(value, double{-FLT_MAX}, double{FLT_MAX});
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                static_cast<double>(static_cast<float>(in_range)),
                                std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

double ParseDecimal(std::string_view text) {
    const char* end = text.data() + text.size();
    const char* begin = SkipPlus(SkipBlanks(text.data(), end), end);
    double value = 0.0;
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // "nan" and "inf" convert too, but no place or zoom is one: the desk's
    // arithmetic would place such an item nowhere.
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

int ParseInteger(std::string_view text) {
    const char* end = text.data() + text.size();
    const char* begin = SkipPlus(SkipBlanks(text.data(), end), end);
    long long value = 0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        return *begin == '-' ? INT_MIN : INT_MAX;
    }
    if (result.ec != std::errc()) {
        return 0;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

bool WriteNotesFile(const std::string& path, const DeskItems& items) {
    std::string bytes;
    return FormatNotesFile(items, bytes) && platform::WriteFileAtomically(path, bytes);
}

bool FormatNotesFile(const DeskItems& items, std::string& bytes) {
    XmlTextWriter writer;
    writer.StartElement("notes");
    for (const DeskItem& item : items) {
        if (const NoteRecord* note = std::get_if<NoteRecord>(&item)) {
            WriteNote(writer, *note);
        } else {
            WritePhoto(writer, std::get<PhotoRecord>(item));
        }
    }
    // Finish() closes "notes" and ends the document.
    return writer.Finish(bytes);
}

NotesFileContents ParseNotesContents(std::string_view bytes) {
    NotesFileContents contents;
    const std::string protected_bytes = ProtectAmpersands(bytes);
    XmlElement root(kRootName, std::string_view(protected_bytes));
    const XmlElement* notes = FindNotes(root);
    // Penwick always writes the "notes" element whole; a file without its
    // end was cut short or was never a notes file.
    contents.damaged = bytes.find_first_not_of(" \t\r\n") != std::string_view::npos &&
                       (!notes || !notes->IsClosed());
    if (!notes) {
        return contents;
    }
    for (const XmlElement* e = notes->Child("Sticky"); e; e = notes->NextSibling(e, "Sticky")) {
        ReadNote(*e, contents.items);
    }
    for (const XmlElement* e = notes->Child("Photo"); e; e = notes->NextSibling(e, "Photo")) {
        ReadPhoto(*e, contents.items);
    }
    return contents;
}

DeskItems ParseNotes(std::string_view bytes) {
    return ParseNotesContents(bytes).items;
}

NotesFileContents ReadNotesFileContents(const std::string& path) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        // Nothing at the name is an empty desk; something there that cannot
        // be read (a folder, a file without read permission) is not.
        NotesFileContents contents;
        contents.damaged = platform::FileExists(path) || platform::FolderExists(path);
        return contents;
    }
    return ParseNotesContents(*bytes);
}

DeskItems ReadNotesFile(const std::string& path) {
    return ReadNotesFileContents(path).items;
}

std::array<NotesFileContents, kDeskCount> ReadProjectDesks(const std::string& project_folder) {
    std::array<NotesFileContents, kDeskCount> desks;
    for (int desk = 0; desk < kDeskCount; ++desk) {
        desks[desk] = ReadNotesFileContents(NotesFilePath(DeskFolder(project_folder, desk)));
    }
    return desks;
}
