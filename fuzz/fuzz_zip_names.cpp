// Archive entry names: archives of a few small entries whose names, name
// flags, dates and file types come from the fuzzer, built byte by byte so
// that a name may hold any byte (a zero byte too), then unpacked. Nothing
// may land outside the folder and no link may be made.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "fuzz/zip_confinement.h"
#include "projects/zip_archive.h"

namespace {

constexpr uint16_t kUtf8NameFlag = 1u << 11;
constexpr uint16_t kMadeOnUnix = 3u << 8 | 20;

struct Entry {
    std::string name;
    std::string data;
    uint16_t flags = 0;
    uint16_t time = 0;  // MS-DOS time and date
    uint16_t date = 0;
    uint32_t external = 0;  // Unix mode in the high half
};

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// The fields a local header and a central directory record share, from
// "version needed" to the extra field's length.
void PutCommon(std::string& out, const Entry& entry) {
    Put16(out, 20);
    Put16(out, entry.flags);
    Put16(out, 0);  // stored
    Put16(out, entry.time);
    Put16(out, entry.date);
    Put32(out, crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                     static_cast<uInt>(entry.data.size())));
    Put32(out, static_cast<uint32_t>(entry.data.size()));
    Put32(out, static_cast<uint32_t>(entry.data.size()));
    Put16(out, static_cast<uint32_t>(entry.name.size()));
    Put16(out, 0);
}

// The fuzzer's bytes read in order; what is missing reads as zeros.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t Word() {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    // A length byte (below `limit`), then that many bytes.
    std::string Text(size_t limit) {
        const size_t length = Byte() % limit;
        std::string text;
        for (size_t i = 0; i < length && m_at < m_size; ++i) {
            text += static_cast<char>(m_data[m_at++]);
        }
        return text;
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A zip archive of stored entries.
std::string Archive(const std::vector<Entry>& entries) {
    std::string out;
    std::string directory;
    for (const Entry& entry : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        Put32(out, 0x04034b50);
        PutCommon(out, entry);
        out += entry.name;
        out += entry.data;

        Put32(directory, 0x02014b50);
        Put16(directory, kMadeOnUnix);
        PutCommon(directory, entry);
        Put16(directory, 0);  // comment length
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, entry.external);
        Put32(directory, offset);
        directory += entry.name;
    }
    const uint32_t directory_offset = static_cast<uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(directory.size()));
    Put32(out, directory_offset);
    Put16(out, 0);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ZipConfinement place;
    // A count, then per entry: a byte of choices, the time, the date, a
    // file mode, the name and the data.
    Bytes input(data, size);
    std::vector<Entry> entries(1 + input.Byte() % 6);
    for (Entry& entry : entries) {
        const uint8_t choices = input.Byte();
        entry.flags = choices & 1 ? kUtf8NameFlag : 0;
        entry.time = input.Word();
        entry.date = input.Word();
        const uint16_t mode = input.Word();
        // Mostly regular files (0100644); sometimes any file type.
        entry.external = static_cast<uint32_t>(choices & 2 ? mode : 0100644u) << 16;
        entry.name = input.Text(81);
        entry.data = input.Text(17);
    }
    place.Reset();
    fuzz::WriteBytes(place.Archive(), Archive(entries));
    UnpackArchive(place.Archive(), place.Target());
    place.Check();
    return 0;
}
