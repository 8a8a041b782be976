#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The items of one desk as "notes.xml" keeps them: the plain records that
// the desk surface turns into note and photo windows and back. Positions are
// desk coordinates, relative to the pad (-1 and 1 are its edges).

// A sticky note.
struct NoteRecord {
    double x = 0.0;
    double y = 0.0;
    std::string text;    // UTF-8, as typed
    std::string colour;  // "yellow", "blue", "green", "purple", "pink", "orange" or "red"
    int scratched = 0;   // 0: not scratched; 1-7: the scratch picture drawn over it

    bool operator==(const NoteRecord& other) const;
};

// A photo. Its text is always empty (photos have none); zoom and offsets are
// kept for the file only.
struct PhotoRecord {
    double x = 0.0;
    double y = 0.0;
    std::string text;
    double zoom = 1.0;
    int ox = 0;
    int oy = 0;
    std::string dir;  // "pic_N.pic" inside the working folder; empty without a picture

    bool operator==(const PhotoRecord& other) const;
};

using DeskItem = std::variant<NoteRecord, PhotoRecord>;
// In desk-list order: the bottom item first.
using DeskItems = std::vector<DeskItem>;

constexpr int kDeskCount = 4;

// "space0" ... "space3" inside a working folder.
std::string DeskFolder(const std::string& project_folder, int desk);
// "notes.xml" inside a desk folder.
std::string NotesFilePath(const std::string& desk_folder);

// Writes the desk's items to a notes file in desk-list order, replacing the
// file atomically. False when the file could not be written; the previous
// file is then left whole.
bool WriteNotesFile(const std::string& path, const DeskItems& items);
// The bytes of that file; false when they could not be made.
bool FormatNotesFile(const DeskItems& items, std::string& bytes);

// Reads a notes file. The reader never fails: a missing or unreadable file,
// or one without a "notes" element, gives an empty desk; elements lacking a
// required attribute, or whose start tag was cut off, are skipped.
// All notes come first, then all photos, each in file order, so after a
// reload the photos of a desk lie above its notes.
DeskItems ReadNotesFile(const std::string& path);
// The same, from the file's bytes.
DeskItems ParseNotes(std::string_view bytes);

// A desk's notes file as read: its items, and whether the file is damaged.
// A damaged file is there but is no whole notes document (it was cut short,
// is not XML or holds something else, or cannot be read at all); the items
// are what could be read of it, and writing them over it would lose the
// rest. A missing file, and one that holds nothing but blanks, is an empty
// desk and not damaged.
struct NotesFileContents {
    DeskItems items;
    bool damaged = false;
};
NotesFileContents ReadNotesFileContents(const std::string& path);
// The same, from the file's bytes.
NotesFileContents ParseNotesContents(std::string_view bytes);

// The notes files of the four desks of a working folder.
std::array<NotesFileContents, kDeskCount> ReadProjectDesks(const std::string& project_folder);

// Number conversions of the file, independent of the C locale. Reading skips
// leading blanks and takes the longest valid decimal prefix; no number, one
// out of range, "nan" or an infinity reads as 0 (integers are clamped to int
// instead).
std::string FormatCoordinate(double value);  // "%g"
std::string FormatZoom(double value);        // "%f" of the value as a float
double ParseDecimal(std::string_view text);
int ParseInteger(std::string_view text);
