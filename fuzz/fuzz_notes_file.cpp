// The notes file of a desk ("notes.xml"): any bytes read as a desk, and what
// was read is written and read back without change, so a desk that loaded
// keeps its notes through every later save.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "desk/notes_file.h"
#include "fuzz/fuzz_scratch.h"

namespace {

// The text as the writer keeps it: every byte but zero bytes.
std::string Kept(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

// The fields the writer keeps: the texts, the colour, the photo's folder and
// the scratch picture. (Coordinates are written with six digits.) `b` was
// written from `a` and read back.
bool SameTexts(const DeskItems& a, const DeskItems& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].index() != b[i].index()) {
            return false;
        }
        if (const NoteRecord* note = std::get_if<NoteRecord>(&a[i])) {
            const NoteRecord& other = std::get<NoteRecord>(b[i]);
            if (Kept(note->text) != other.text || Kept(note->colour) != other.colour ||
                note->scratched != other.scratched) {
                return false;
            }
        } else {
            const PhotoRecord& photo = std::get<PhotoRecord>(a[i]);
            const PhotoRecord& other = std::get<PhotoRecord>(b[i]);
            if (photo.dir != other.dir || photo.ox != other.ox || photo.oy != other.oy) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DeskItems items = ParseNotes(fuzz::AsText(data, size));
    std::string written;
    fuzz::Require(FormatNotesFile(items, written), "a desk that was read can be written");
    const DeskItems again = ParseNotes(written);
    fuzz::Require(SameTexts(items, again), "a written desk reads back with the same notes");
    std::string rewritten;
    fuzz::Require(FormatNotesFile(again, rewritten) && rewritten == written,
                  "writing a desk read back gives the same bytes");
    return 0;
}
