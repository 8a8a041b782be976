/*
 * Builds a project whose contents follow from a version number alone, so the bytes a save should
 * leave on disk can be made again at any time for comparison. Save turns the number into desks,
 * pad, paper and project records and hands them to the program's own writers. Version runs the
 * same Save on a scratch folder and reads the results back. The pad also proves itself: PadText
 * ends it with a checksum that PadVersion works out again.
 */
#include "tests/reliability/crash_project.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <utility>

#include "desk/notes_file.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "projects/project_store.h"
#include "settings/preferences.h"
#include "text/paper_info.h"

namespace {

// One id ties the project record, the selected project in the preferences and the entry for the
// open folder together, so they must all use this constant.
constexpr char kUuid[] = "8d3f5a20-1c7e-11ef-9b61-0242ac120002";
constexpr char kContext[] = "Reliability";
constexpr char kWorkingFolder[] = "file_0";
constexpr char kPadHeader[] = "Penwick crash test: save ";
constexpr char kChecksumLabel[] = "checksum ";
constexpr std::size_t kPadSize = 1 << 20;

// Words of the pad, a few of them beyond ASCII so the pad is UTF-8 text a
// writer could have typed.
const char* const kWords[] = {
    "the",  "harbour", "lamp",  "was",    "still", "lit",   "when", "she",   "came",
    "down", "café",    "naïve", "façade", "—",     "rain",  "over", "slate", "roofs",
    "and",  "nobody",  "spoke", "of",     "it",    "again", "€12",  "✎",     "Zoë",
};

std::uint64_t Checksum(const std::string& text, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        // Without the cast, bytes beyond ASCII would be sign-extended where char is signed and
        // give another hash. The product wraps at 64 bits.
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    }
    return hash;
}

std::string ChecksumLine(const std::string& text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, Checksum(text, text.size()));
    return kChecksumLabel + std::string(hex);
}

std::string Numbered(const char* what, int version) {
    return what + std::to_string(version);
}

// Makes 2 to 5 notes: version 5 gives desk 0 three of them (2 + 5 % 4) and desk 3 two (2 + 8 % 4).
// Positions and colours repeat after some versions, but the note text holds the full number and
// keeps versions apart. The version must not be negative, or the colour index could be too.
DeskItems Desk(int version, int desk) {
    DeskItems items;
    const char* const colours[] = {"yellow", "blue", "green", "purple", "pink", "orange", "red"};
    const int notes = 2 + (version + desk) % 4;
    for (int i = 0; i < notes; ++i) {
        NoteRecord note;
        note.x = -0.9 + 0.3 * i + 0.001 * (version % 100);
        note.y = -0.5 + 0.2 * desk;
        note.text = "Save " + std::to_string(version) + ", desk " + std::to_string(desk + 1) +
                    ", note " + std::to_string(i + 1) + ": café ✎";
        note.colour = colours[(version + i) % 7];
        note.scratched = (version + i) % 8;
        items.push_back(note);
    }
    if (desk == 1) {
        PhotoRecord photo;
        photo.x = 0.4;
        photo.y = -0.2;
        // Version 13, for example, gives zoom 1.3, ox 6 and oy -3.
        photo.zoom = 1.0 + (version % 10) / 10.0;
        photo.ox = version % 7;
        photo.oy = -(version % 5);
        items.push_back(photo);
    }
    return items;
}

PaperInfo Paper(int version) {
    PaperInfo paper;
    paper.width_mm = 148;
    paper.height_mm = 210;
    paper.name = "A5 lined";
    paper.desc = Numbered("Crash test paper, save ", version);
    paper.lines = 20;
    paper.margin_left = 12;
    paper.margin_right = 10;
    paper.margin_top = 15;
    paper.margin_bottom = 15;
    paper.caret_para = version % 100;
    paper.caret_char = version % 30;
    return paper;
}

ProjectInfo Record(int version) {
    ProjectInfo record;
    record.project_title = Numbered("Crash test, save ", version);
    record.contexts = {kContext};
    record.uuid = kUuid;
    return record;
}

}  // namespace

CrashProject::CrashProject(std::string data_folder, std::string listed_data_folder)
    : m_data_folder(std::move(data_folder)), m_listed_data_folder(std::move(listed_data_folder)) {}

// Built once, on the first call. The list must be kept in step with Save by hand: a file written
// there but not named here is left out of Version and of every comparison.
const std::vector<std::string>& CrashProject::Files() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> list;
        const std::string working = kWorkingFolder;
        for (int desk = 0; desk < kDeskCount; ++desk) {
            list.push_back(NotesFilePath(DeskFolder(working, desk)));
        }
        list.push_back(working + "/pad.txt");
        list.push_back(working + "/paper.xml");
        list.push_back(working + "/pinfo.xml");
        list.push_back("conf");
        list.push_back("open_files");
        return list;
    }();
    return files;
}

bool CrashProject::Save(int version) const {
    // The working folder first, as a window saves its session, then the
    // preferences and the project lists, as it does when it closes.
    const std::string working = m_data_folder + "/" + kWorkingFolder;
    bool saved = platform::EnsureFolder(working, true);
    for (int desk = 0; desk < kDeskCount; ++desk) {
        const std::string desk_folder = DeskFolder(working, desk);
        // The call stands before the && here and below, so a failed step does not skip the later
        // ones, yet the result stays false.
        saved = platform::EnsureFolder(desk_folder) && saved;
        saved = WriteNotesFile(NotesFilePath(desk_folder), Desk(version, desk)) && saved;
    }
    saved = platform::WriteFileAtomically(working + "/pad.txt", PadText(version)) && saved;
    saved = Paper(version).write_paper(working + "/paper.xml") && saved;
    const ProjectInfo record = Record(version);
    saved = record.SaveProjectInfo(working) && saved;

    Preferences preferences;
    preferences.LayDownDefaults();
    preferences.SetPref("selected_project", kUuid);
    preferences.SetIntPref("crash_test_save", version);
    saved = preferences.WriteConf(m_data_folder + "/conf") && saved;

    ProjectStore projects(m_data_folder, preferences);
    // Uses the listed folder, not the one written to, so a scratch copy names the same path as the
    // project it is compared with.
    projects.OpenFolders()[m_listed_data_folder + "/" + kWorkingFolder] = kUuid;
    projects.UserContexts().push_back(kContext);
    projects.Projects().push_back(std::make_unique<ProjectInfo>(record));
    return projects.SaveProjectLists() && saved;
}

std::map<std::string, std::string> CrashProject::Version(int version, const std::string& scratch,
                                                         const std::string& data_folder) {
    CrashProject(scratch, data_folder).Save(version);
    std::map<std::string, std::string> files;
    for (const std::string& file : Files()) {
        // A file that cannot be read becomes an empty string, so the map has an entry for every
        // name in Files().
        files[file] = platform::ReadWholeFile(scratch + "/" + file).value_or("");
    }
    return files;
}

std::string CrashProject::PadText(int version) {
    std::string text = Numbered(kPadHeader, version) + "\n";
    text.reserve(kPadSize + 100);
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(version);
    std::size_t line_length = 0;
    while (text.size() < kPadSize) {
        state = state * 1664525u + 1013904223u;
        // The high bits pick the word, because the low bits of a generator that wraps at a power
        // of two repeat after short cycles.
        text += kWords[(state >> 16) % (sizeof kWords / sizeof kWords[0])];
        // Each word counts as 8 whatever its real length, so a line breaks after its ninth word
        // (72 > 70).
        line_length += 8;
        text += line_length > 70 ? '\n' : ' ';
        if (line_length > 70) {
            line_length = 0;
        }
    }
    // The checksum needs a line of its own, and this line break is part of the text it covers.
    if (text.back() != '\n') {
        text += '\n';
    }
    return text + ChecksumLine(text);
}

std::optional<int> CrashProject::PadVersion(const std::string& text) {
    const std::string header = kPadHeader;
    const std::size_t last_line = text.rfind('\n');
    // The checksum line has no line break after it, so the last one in a whole pad stands just
    // before it. A pad cut short anywhere fails one of these tests, and an empty text already
    // fails the first.
    if (text.compare(0, header.size(), header) != 0 || last_line == std::string::npos ||
        text.substr(last_line + 1) != ChecksumLine(text.substr(0, last_line + 1))) {
        return std::nullopt;
    }
    int version = 0;
    if (std::sscanf(text.c_str() + header.size(), "%d", &version) != 1) {
        return std::nullopt;
    }
    return version;
}
