// Damaged and hostile files for every reader that needs no display. Each
// case lays down a whole file the way Penwick writes it, damages it one way
// and runs the reader in a child process with a time budget. The reader
// must give its quiet failure (or what it could read), never crash or hang,
// and must write nothing outside the case's folder.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desk/notes_file.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "projects/i_project_window.h"
#include "projects/mood.h"
#include "projects/notebook_restore.h"
#include "projects/project_info.h"
#include "projects/project_store.h"
#include "projects/user_moods_file.h"
#include "projects/working_folder_choice.h"
#include "projects/writing_history.h"
#include "projects/zip_archive.h"
#include "settings/preferences.h"
#include "settings/xml_document_file.h"
#include "settings/xml_element.h"
#include "tests/reliability/isolated_case.h"
#include "tests/reliability/quiet_window.h"
#include "tests/support/file_permissions.h"
#include "tests/support/pseudo_random.h"
#include "tests/support/temp_home.h"
#include "text/paper_info.h"
#include "text/text_encoding.h"
#include "twitter/twitter_account.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_pages.h"

namespace fs = std::filesystem;
using penwick::test::HomeFolder;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace {

// A text value of every sample; some damages put something else in its
// place.
const char kMark[] = "MARK";
// Bytes of the Western Windows code page that are no UTF-8: "café “q”".
const char kWindows1252Text[] = "caf\xE9 \x93q\x94";
// The depth counts opening tags, and as many closing tags follow them. A reader that calls itself
// once per level would need this many stack frames at once. The test name "Nested100000" in
// DamageName spells the number out, so the two have to be changed together.
constexpr int kNestingDepth = 100000;
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers check every byte a reader touches, many times slower: the
// huge values are a tenth as large there, still far beyond any real file,
// and the plain build reads the full 50 MB.
constexpr size_t kHugeSize = 5 * 1024 * 1024;
#else
// The product is 52,428,800, which still fits the int arithmetic it is worked out in. The test
// names say 50MB in the sanitizer build as well, so a case is called the same in both builds.
constexpr size_t kHugeSize = 50 * 1024 * 1024;
#endif
// Far more than any reader needs for the largest case; a case still
// running then is a hang.
constexpr std::chrono::seconds kBudget{60};

// The sample's maker, the reader, the encoder and LayDown share this one key. If one of them used
// another key, the damaged account document could not be taken out of its encryption and put back,
// and the cases would no longer test the XML inside.
const std::string kAccountKey = twitter::AccountKey("Kq7#pX2m", "w9!Lr4Zt");

// ---------------------------------------------------------------------------
// Damages

enum class Damage {
    // The file is there with no bytes in it, which is not the same as a missing file: the
    // toolkit's loader must call it damaged, not missing.
    kEmpty,
    // The cut goes by bytes, so it can fall inside a tag, a value or a character of several bytes.
    kTruncated,      // the first half
    kGarbage,        // 64 KB of noise, zero bytes included
    kUtf16,          // the whole text as UTF-16 with its byte-order mark
    kWindows1252,    // a text value in the Windows code page
    kNested,         // 100,000 nested elements inside the document element
    kHugeAttribute,  // a 50 MB attribute on the first element of the document
    kHugeText,       // a text value of 50 MB
    // The folder is not empty either: LayDown puts a file in it, so a plain remove of the path
    // fails.
    kFolder,         // a folder where the file should be
    kUnreadable,     // no read permission
};

// The names end up in googletest's parameter names, which may hold only letters, digits and
// underscores and must differ from one another. The switch has no default, so a compiler that
// checks enum switches can point out a new damage without a name; the "?" below it would not be
// accepted in a test name.
std::string DamageName(Damage damage) {
    switch (damage) {
        case Damage::kEmpty:
            return "Empty";
        case Damage::kTruncated:
            return "Truncated";
        case Damage::kGarbage:
            return "Garbage";
        case Damage::kUtf16:
            return "Utf16";
        case Damage::kWindows1252:
            return "Windows1252";
        case Damage::kNested:
            return "Nested100000";
        case Damage::kHugeAttribute:
            return "Attribute50MB";
        case Damage::kHugeText:
            return "Text50MB";
        case Damage::kFolder:
            return "Folder";
        case Damage::kUnreadable:
            return "Unreadable";
    }
    return "?";
}

// Size and a constant are the whole input, with no clock or other changing source, so a failing
// garbage case can be run again on the same noise.
std::string Garbage(size_t size) {
    return penwick::test::PseudoRandomBytes(size, 12345);
}

// Replaces each kMark in a copy of the bytes and hands the copy back. Bytes without the mark come
// back unchanged, so a damage made this way needs a sample that carries the mark.
std::string ReplaceMark(std::string bytes, const std::string& with) {
    // The search goes on behind the text just put in. With "xy" for the mark, "a MARK b MARK" is
    // hit at 2, becomes "a xy b MARK", and the next search starts at 4 and hits at 7. Starting
    // again at the old place would scan 50 MB of filler for nothing, and would not end if the new
    // text held the mark itself.
    for (size_t at = bytes.find(kMark); at != std::string::npos;
         at = bytes.find(kMark, at + with.size())) {
        // sizeof counts the terminating zero of the array, 5 for "MARK", so one is taken off to
        // replace just the 4 letters.
        bytes.replace(at, sizeof kMark - 1, with);
    }
    return bytes;
}

// Where the start tag of the n-th element (0: the document element) begins;
// the XML declaration, comments and the like are no elements.
size_t StartTag(const std::string& bytes, int n) {
    // Looks at each '<' in turn and counts those with a letter behind them. Gives npos when there
    // are fewer than n + 1 elements, which WithHugeAttribute uses to fall back on the document
    // element.
    for (size_t at = bytes.find('<'); at != std::string::npos; at = bytes.find('<', at + 1)) {
        // The order of the conditions matters: n goes down only once a letter has been seen. For
        // "<?xml ...?><notes><Sticky" and n = 1, "<?" leaves n alone, "<notes" takes it from 1 to
        // 0, and "<Sticky" matches. The cast is needed because isalpha is undefined for negative
        // values, which a plain char above 0x7F can have.
        if (at + 1 < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[at + 1])) &&
            n-- == 0) {
            return at;
        }
    }
    return std::string::npos;
}

// Puts the nest directly behind the document element's start tag, so that the rest of the document
// stays after it and a reader has to come back up through the closing tags to find it. The sample
// needs a document element with separate start and end tags: behind a "<conf/>" the nest would
// stand outside the document.
std::string WithNesting(std::string bytes) {
    const size_t root = StartTag(bytes, 0);
    // The first '>' after the tag's start is taken as its end, so the attributes of a sample's
    // document element may not contain a bare '>'.
    const size_t inside = bytes.find('>', root) + 1;
    std::string nest;
    // One level takes 7 bytes, 3 for "<n>" and 4 for "</n>", so the nest is 700,000 bytes long and
    // is built without moving the string as it grows.
    nest.reserve(kNestingDepth * 7);
    for (int i = 0; i < kNestingDepth; ++i) {
        nest += "<n>";
    }
    for (int i = 0; i < kNestingDepth; ++i) {
        nest += "</n>";
    }
    return bytes.insert(inside, nest);
}

// Takes the element inside the document element where there is one, since that is where the
// readers look for their values, and the document element otherwise. The bytes must hold at least
// one element, or there is no place to insert at and insert throws.
std::string WithHugeAttribute(std::string bytes) {
    size_t element = StartTag(bytes, 1);
    if (element == std::string::npos) {
        element = StartTag(bytes, 0);
    }
    // The name ends at a space, a slash or a '>', whichever comes first. In "<Sticky x=..." that
    // is the space, so the huge attribute comes before the real ones and must be passed over to
    // reach them; "<key>" becomes "<key huge=...>".
    const size_t after_name = bytes.find_first_of(" />", element);
    return bytes.insert(after_name, " huge=\"" + std::string(kHugeSize, 'x') + "\"");
}

// Works on bytes alone and touches no file. The samples' bytes must already be decrypted here. For
// the last two damages the bytes come back as they were, because LayDown makes those on the disk
// and returns before it gets this far.
std::string Damaged(const std::string& whole, Damage damage) {
    switch (damage) {
        case Damage::kEmpty:
            return {};
        case Damage::kTruncated:
            // Whole-number division: a file of 101 bytes keeps its first 50.
            return whole.substr(0, whole.size() / 2);
        case Damage::kGarbage:
            return Garbage(64 * 1024);
        case Damage::kUtf16: {
            // FF FE is the mark of little-endian UTF-16, so the low byte goes first and a zero
            // byte follows it: "<n>" becomes 3C 00 6E 00 3E 00. The result has twice the bytes
            // plus 2, so a sample of 100 bytes grows to 202.
            std::string wide = "\xFF\xFE";
            for (char c : whole) {
                wide += c;
                wide += '\0';
            }
            return wide;
        }
        case Damage::kWindows1252:
            // E9 would begin a UTF-8 character of three bytes, but a space follows it, and 93 and
            // 94 cannot begin a character at all. The whole file therefore stops being UTF-8
            // through this one value. A sample without the mark would stay undamaged, which is why
            // the writing history has no such case.
            return ReplaceMark(whole, kWindows1252Text);
        case Damage::kNested:
            return WithNesting(whole);
        case Damage::kHugeAttribute:
            return WithHugeAttribute(whole);
        case Damage::kHugeText:
            // Each mark grows to the full size. The XmlElement sample has two of them, so its file
            // comes to about twice kHugeSize.
            return ReplaceMark(whole, std::string(kHugeSize, 'w'));
        case Damage::kFolder:
        case Damage::kUnreadable:
            break;
    }
    return whole;
}

// ---------------------------------------------------------------------------
// Readers

// One reader: how a whole sample of its file is made, how the file's bytes
// are stored (the account file is encrypted), and what the reader makes of
// the file, in a few words.
struct Reader {
    // AllCases and HostileCases refer to a reader by this text, and ReaderNamed throws when none
    // matches.
    std::string name;
    // The same path is used to read the whole sample, to lay down the damage and, in several
    // readers, to look for the copy kept aside, so `make` must leave its file exactly here.
    std::string file;  // the file under test, relative to the case's folder
    // Runs in the test's own process before anything is damaged. It has to lay down everything
    // else the reader needs as well, since the damage touches just the one file.
    std::function<void(const std::string& root)> make;
    // Runs in the child process, so what it changes in memory is lost and its verdict is the text
    // it returns. What it writes to the disk stays and is compared afterwards. The text is matched
    // word for word with the table.
    std::function<std::string(const std::string& root)> read;
    // Null for a file stored as it is. When it is set, LayDown undoes it with the account file's
    // own decryption, so a second kind of encoded file would need a decoder of its own there.
    std::function<std::string(const std::string& plain)> encode = nullptr;
};

// A suffix for the verdict. The ending goes behind the whole file name, so "conf" is looked for as
// "conf_bad.xml". It must be asked after the reader has run, and it looks for the copy's presence
// without comparing its bytes.
std::string KeptAside(const std::string& path) {
    return platform::FileExists(path + "_bad.xml") ? ", kept aside" : "";
}

// Rests on the conversion leaving UTF-8 as it is and turning other bytes into UTF-8. A lone E9
// comes back as C3 A9, which differs, so the text was not UTF-8; plain ASCII compares equal.
bool IsUtf8(const std::string& text) {
    return Utf8OrWindows1252(text) == text;
}

// The noun is not fitted to the number, so the tables expect "1 projects" and "1 days" in just
// that form.
std::string Count(size_t n, const std::string& what) {
    return std::to_string(n) + " " + what;
}

// The project record, the hostile lists of OpenFilesNaming and the question StartFolderChoice asks
// of the store use this same value. With different ones the selected project would not be found,
// and a list naming a foreign folder would not be put to the test.
const char kProjectUuid[] = "0d1c3a52-1111-2222-3333-444455556666";

// Makes the least that counts as a project here: a desk folder, a pad and a record. The words "the
// pad" are compared again by the StartFolderChoice and Notebook readers to see that the folder
// survived, so they must be changed in all three places.
void MakeProjectFolder(const std::string& folder, const std::string& title) {
    platform::EnsureFolder(folder + "/space0", true);
    WriteFile(folder + "/pad.txt", "the pad");
    ProjectInfo record;
    record.project_title = title;
    record.uuid = kProjectUuid;
    record.SaveProjectInfo(folder);
}

// Checks the values of the items first and counts them last. The first value that breaks a rule
// gives a verdict the table does not contain, so the case fails and says which rule it was.
std::string NotesVerdict(const NotesFileContents& read) {
    for (const DeskItem& item : read.items) {
        // An item is taken to be one of these two records: when it is no note, the photo pointer
        // is used without a check. A third kind of desk item would need a branch of its own here.
        const auto* note = std::get_if<NoteRecord>(&item);
        const auto* photo = std::get_if<PhotoRecord>(&item);
        const double x = note ? note->x : photo->x;
        const double y = note ? note->y : photo->y;
        // The reader must have put a real number in place of "nan" or "inf". A value such as 1e308
        // is finite and passes, however far off the desk it lies.
        if (!std::isfinite(x) || !std::isfinite(y) || (photo && !std::isfinite(photo->zoom))) {
            return "a number that is none";
        }
        if (note && !IsUtf8(note->text)) {
            return "a text that is not UTF-8";
        }
        // A photo's folder has to be a bare name such as "pic_0.pic". Both "/tmp" and
        // "../../sentinel" contain a slash and are caught here if the reader lets them through.
        if (photo && photo->dir.find('/') != std::string::npos) {
            return "a photo folder outside the working folder";
        }
    }
    return std::string(read.damaged ? "damaged" : "whole") + ", " +
           Count(read.items.size(), "items");
}

// A data folder with one project, listed in "open_files".
void MakeListedProject(const std::string& root) {
    // The folder must be on the disk before the scan, since the scan is what brings the project
    // into the store, and the scan must come before the save, or the list would be written without
    // it. The store is dropped at the end; the readers build their own from the disk.
    const std::string data = root + "/data";
    MakeProjectFolder(data + "/file_0", kMark);
    Preferences prefs;
    ProjectStore store(data, prefs);
    store.ScanProjectFolders(nullptr, true);
    store.SaveProjectLists();
}

// The table is built at the first call and stays unchanged until the program ends, so the
// references ReaderNamed hands out remain valid.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"XmlElement", "doc.xml",
         [](const std::string& root) {
             WriteFile(root + "/doc.xml",
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<notes><Sticky x=\"1\" y=\"2\" text=\"MARK\"/>"
                       "<t>MARK &eacute;</t></notes>\n");
         },
         [](const std::string& root) -> std::string {
             // A folder and a file without read permission both have to end here, which keeps
             // "could not read it" apart from an empty file, whose verdict is "parsed".
             const std::optional<std::string> bytes = platform::ReadWholeFile(root + "/doc.xml");
             if (!bytes) {
                 return "unreadable";
             }
             const XmlElement parsed("top_root", *bytes);
             // A bound instead of an exact text, because the damaged input has no one right
             // reading. Text taken from a file cannot be longer than the file: "&eacute;" is 8
             // bytes there and 2 as a UTF-8 character. More text than bytes would mean that
             // something was read twice or made up.
             return parsed.Text().size() <= bytes->size() ? "parsed" : "more text than bytes";
         }},
        {"XmlDocument", "doc.xml",
         [](const std::string& root) {
             wxXmlDocument doc;
             // The document owns its root node and deletes it with the tree, so the node made with
             // new is not freed here.
             doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "conf"));
             AddXmlTextElement(doc.GetRoot(), "key", kMark);
             SaveXmlDocumentFile(doc, root + "/doc.xml");
         },
         [](const std::string& root) -> std::string {
             wxXmlDocument doc;
             switch (LoadXmlDocumentFile(root + "/doc.xml", doc)) {
                 case XmlFileLoad::Loaded:
                     return "loaded";
                 case XmlFileLoad::Missing:
                     return "missing";
                 case XmlFileLoad::Damaged:
                     return "damaged";
             }
             return "?";
         }},
        {"Conf", "conf",
         [](const std::string& root) {
             Preferences prefs;
             prefs.LayDownDefaults();
             // Gives the file a text value with the mark in it; without one, the code page and
             // huge text damages would leave the file whole.
             prefs.SetPref("paper", kMark);
             prefs.WriteConf(root + "/conf");
         },
         [](const std::string& root) -> std::string {
             Preferences prefs;
             // The defaults are laid down before the file is read, as at a start, so a refused
             // file leaves a full set of preferences and the verdict is "defaults".
             prefs.LayDownDefaults();
             const bool read = prefs.ReadConf(root + "/conf");
             return std::string(read ? "read" : "defaults") + KeptAside(root + "/conf");
         }},
        {"OpenFiles", "data/open_files", MakeListedProject,
         [](const std::string& root) -> std::string {
             Preferences prefs;
             ProjectStore store(root + "/data", prefs);
             store.LoadProjectLists();
             // The one project is counted whether the list was read or rebuilt from the working
             // folder, so the number shows that nothing was lost and the suffix shows that a
             // damaged list was kept.
             return Count(store.Projects().size(), "projects") + KeptAside(store.OpenFilesPath());
         }},
        // The start's choice of a working folder, from the lists and the
        // project the preferences name as selected.
        {"StartFolderChoice", "data/open_files", MakeListedProject,
         [](const std::string& root) -> std::string {
             Preferences prefs;
             ProjectStore store(root + "/data", prefs);
             store.LoadProjectLists();
             FolderLock process_lock;
             // The selected project's folder is taken from the list under test, or is empty when
             // the list names none. This is the way a hostile path reaches the choice.
             const WorkingFolderChoice choice = ChooseWorkingFolder(
                 store, process_lock, store.OpenFolderOfUuid(kProjectUuid).value_or(""), false);
             // Asked after the choice, whatever was chosen: neither a damaged nor a hostile list
             // may cost the writer the project folder that lies beside it.
             if (ReadFile(root + "/data/file_0/pad.txt") != "the pad") {
                 return "the project's folder is gone";
             }
             // Cuts off the case's root and the slash behind it by length, so the verdict does not
             // depend on where the temporary home is: root + "/data/file_0" is given as
             // "data/file_0".
             return choice.folder.empty() ? "a new project"
                                          : "opens " + choice.folder.substr(root.size() + 1);
         }},
        {"ProjectInfo", "file_0/pinfo.xml",
         [](const std::string& root) { MakeProjectFolder(root + "/file_0", kMark); },
         [](const std::string& root) -> std::string {
             Preferences prefs;
             ProjectStore store(root, prefs);
             ProjectInfo record;
             record.LoadProjectInfo(root + "/file_0", "", store);
             if (!IsUtf8(record.project_title)) {
                 return "a title that is not UTF-8";
             }
             // The title tells the two outcomes apart: it is the mark only when it came from the
             // file. The suffix is added for a file that was set aside.
             return std::string(record.project_title == kMark ? "read" : "new record") +
                    KeptAside(root + "/file_0/pinfo.xml");
         }},
        {"UserMoods", "user_moods/moods.conf",
         [](const std::string& root) {
             const std::string folder = root + "/user_moods";
             platform::EnsureFolder(folder + "/mood_0", true);
             // The mood has a picture that exists, so the undamaged entry is a valid one and the
             // nested case can expect "1 moods".
             WriteFile(folder + "/mood_0/mood.jpg", "a picture");
             const Mood mood(kMark, folder + "/mood_0/mood.jpg", false);
             SaveUserMoodsFile(folder, {&mood});
         },
         [](const std::string& root) -> std::string {
             const std::vector<Mood> moods = LoadUserMoodsFile(root + "/user_moods");
             for (const Mood& mood : moods) {
                 if (!IsUtf8(mood.name)) {
                     return "a name that is not UTF-8";
                 }
             }
             return Count(moods.size(), "moods") + KeptAside(root + "/user_moods/moods.conf");
         }},
        {"WritingHistory", "writing_history.xml",
         [](const std::string& root) {
             // The maker and the reader are given a clock that stands at the same moment. With the
             // real one, the day written here could differ from the day looked up, and the nested
             // case would not find its "1 days" reliably.
             WritingHistory history([] { return std::time_t{1799064000}; });
             history.AddWords(812, 1000);
             history.Save(root + "/writing_history.xml");
         },
         [](const std::string& root) -> std::string {
             WritingHistory history([] { return std::time_t{1799064000}; });
             history.Load(root + "/writing_history.xml");
             size_t days = 0;
             for (const WritingDay& day : history.LastDays(30)) {
                 // Days without words are passed over, so the count is that of days really read
                 // from the file and not the length of the span asked for.
                 days += day.words > 0 ? 1 : 0;
             }
             return Count(days, "days") + KeptAside(root + "/writing_history.xml");
         }},
        {"Notes", "space0/notes.xml",
         [](const std::string& root) {
             platform::EnsureFolder(root + "/space0");
             // One item of each kind, so "2 items" means that both survived. The mark is in the
             // note's text, and the photo's folder is a bare name that NotesVerdict accepts.
             NoteRecord note;
             note.x = 0.5;
             note.y = -0.5;
             note.text = kMark;
             note.colour = "yellow";
             PhotoRecord photo;
             photo.x = 1.2;
             photo.y = 0.3;
             photo.zoom = 1.5;
             photo.dir = "pic_0.pic";
             WriteNotesFile(root + "/space0/notes.xml", {note, photo});
         },
         [](const std::string& root) -> std::string {
             return NotesVerdict(ReadNotesFileContents(root + "/space0/notes.xml"));
         }},
        {"Paper", "paper.xml",
         [](const std::string& root) {
             PaperInfo paper;
             paper.width_mm = 148;
             paper.height_mm = 210;
             paper.name = "A5";
             paper.desc = kMark;
             paper.lines = 20;
             paper.write_paper(root + "/paper.xml");
         },
         [](const std::string& root) -> std::string {
             PaperInfo paper;
             if (!paper.read_paper(root + "/paper.xml")) {
                 return "not read";
             }
             // What was read is written back with the project.
             PaperInfo again;
             // The order of the conditions carries the steps: write, read back, then compare,
             // stopping at the first failure. It matters most for a description in the Windows
             // code page, which has to be turned into proper text at the first reading or it would
             // not come through the second one the same.
             if (!paper.write_paper(root + "/again.xml") ||
                 !again.read_paper(root + "/again.xml") || again.desc != paper.desc ||
                 again.lines != paper.lines) {
                 return "read, not written back whole";
             }
             return "read";
         }},
        {"PaperFolders", "papers/folders.xml",
         [](const std::string& root) {
             platform::EnsureFolder(root + "/papers");
             WriteFile(root + "/papers/folders.xml",
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<folders>\n"
                       "  <folder><name>International</name><desc>MARK</desc><f>int</f></folder>\n"
                       "  <paper><name>A5</name><desc>MARK</desc><f>a5.xml</f></paper>\n"
                       "</folders>\n");
         },
         [](const std::string& root) -> std::string {
             // The sample lists one folder and one paper, which makes 2. Neither "int" nor
             // "a5.xml" is laid down, so the entries are counted from the list alone.
             return Count(ReadPaperFolder(root + "/papers/").size(), "entries");
         }},
        {"PadText", "pad.txt",
         [](const std::string& root) {
             // The letters at the end are UTF-8. With the mark replaced by code page bytes the
             // file holds both encodings, is not UTF-8 as a whole, and must still come out as a
             // readable text.
             WriteFile(root + "/pad.txt", "MARK, and the rest of the text: \xC3\xA9t\xC3\xA9\n");
         },
         [](const std::string& root) -> std::string {
             const std::optional<std::string> bytes = platform::ReadWholeFile(root + "/pad.txt");
             if (!bytes) {
                 return "unreadable";
             }
             const std::string text = TextFileToUtf8(*bytes);
             // Zero bytes have to be gone too, since noise and UTF-16 are full of them. The bytes
             // FF FE 68 00 69 00, for instance, are to become the four characters "ÿþhi".
             return IsUtf8(text) && text.find('\0') == std::string::npos ? "text" : "not UTF-8";
         }},
        {"TwitterAccount", "users.xml",
         [](const std::string& root) {
             twitter::TwitterAccount account{kMark, "mark", "42", "secret", "user_1"};
             twitter::SaveAccount(account, root + "/users.xml", kAccountKey);
         },
         [](const std::string& root) -> std::string {
             const auto account = twitter::LoadAccount(root + "/users.xml", kAccountKey);
             if (account && !IsUtf8(account->name)) {
                 return "a name that is not UTF-8";
             }
             return account ? "account" : "no account";
         },
         [](const std::string& plain) {
             // Encrypts the damaged document again with the key the reader uses, so the damage
             // reaches the XML behind the decryption instead of stopping at it.
             return twitter::EncryptAccountDocument(plain, kAccountKey);
         }},
        {"TwitterCache", "user_1/cache.xml",
         [](const std::string& root) {
             platform::EnsureFolder(root + "/user_1");
             twitter::TwitterCache cache(root + "/user_1");
             std::string picture;
             cache.Lookup("http://pictures.test/MARK.png", picture);
             // The lookup before this fills in the path where the cache wants the picture, so it
             // must come first. The file is then made there so that the entry saved below has a
             // picture behind it.
             WriteFile(picture, "a picture");
             cache.Save();
         },
         [](const std::string& root) -> std::string {
             const twitter::TwitterCache cache(root + "/user_1");
             return Count(cache.Entries().size(), "pictures");
         }},
        {"TwitterTimeline", "user_1/friends.xml",
         [](const std::string& root) {
             platform::EnsureFolder(root + "/user_1");
             WriteFile(root + "/user_1/friends.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<statuses type=\"array\">"
                       "<status><id>1</id><text>MARK</text><user><id>7</id><name>N</name>"
                       "<screen_name>ann</screen_name><profile_image_url>http://p.test/a.png"
                       "</profile_image_url></user></status></statuses>\n");
         },
         [](const std::string& root) -> std::string {
             twitter::TwitterCache cache(root + "/user_1");
             std::vector<std::string> queue;
             twitter::PageContext context{cache, queue, "to_sticky.png"};
             bool row_flag = false;
             const std::string page =
                 twitter::WriteStatusesPage(root + "/user_1/friends.xml", context, row_flag);
             // An empty path means that no page was written. The table does not expect that for a
             // damaged timeline: the page is still made, with 0 rows.
             if (page.empty()) {
                 return "no page";
             }
             const std::string html = ReadFile(page);
             size_t rows = 0;
             // Counts the places where "<tr" begins in the written page. The sample has one status
             // and the table expects one row for it, so a status that is lost or shown twice
             // changes the number.
             for (size_t at = html.find("<tr"); at != std::string::npos;
                  at = html.find("<tr", at + 1)) {
                 ++rows;
             }
             return Count(rows, "rows");
         }},
        {"TwitterSignIn", "user_1/verify.xml",
         [](const std::string& root) {
             platform::EnsureFolder(root + "/user_1");
             WriteFile(root + "/user_1/verify.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<user><id>7</id><name>MARK"
                       "</name><screen_name>ann</screen_name></user>\n");
         },
         [](const std::string& root) -> std::string {
             return twitter::ReadSignInAnswer(root + "/user_1/verify.xml") ? "user" : "no user";
         }},
        {"ProjectFile", "story.itx",
         [](const std::string& root) {
             MakeProjectFolder(root + "/project", kMark);
             PackFolder(root + "/project", root + "/story.itx");
         },
         [](const std::string& root) -> std::string {
             platform::EnsureFolder(root + "/data");
             const UnpackedProject unpacked =
                 UnpackProjectFile(root + "/story.itx", root + "/data/file_1");
             // The unpacking reports on the archive as a whole, so a single bad entry makes it
             // "refused" even when others could be unpacked.
             return unpacked.unzip.Clean() ? "unpacked" : "refused";
         }},
        {"Notebook", "book.pwkb",
         [](const std::string& root) {
             MakeProjectFolder(root + "/other/file_0", kMark);
             PackFolder(root + "/other", root + "/book.pwkb");
             // The data folder gets a project of its own besides the one in the notebook, so a
             // refused restore has something it must leave in place.
             MakeProjectFolder(root + "/data/file_0", "before");
         },
         [](const std::string& root) -> std::string {
             Preferences prefs;
             ProjectStore store(root + "/data", prefs);
             store.LoadProjectLists();
             QuietWindow window;
             NotebookFolders folders{root + "/data", root + "/work", root + "/swap", {}};
             NotebookRestore restore(folders, store, prefs, window);
             const bool restored = restore.Restore(root + "/book.pwkb");
             // Checked for a refusal alone, since a successful restore may replace the data
             // folder. A pad that is missing or altered here means the restore gave up halfway.
             if (!restored && ReadFile(root + "/data/file_0/pad.txt") != "the pad") {
                 return "refused, and the data folder is not as it was";
             }
             // True in the two proper outcomes: restored with no error said, and refused with at
             // least one. The other two, a success that complains and a refusal that says nothing,
             // get texts the table does not contain.
             if (restored == window.errors.empty()) {
                 return restored ? "restored" : "refused";
             }
             return restored ? "restored, with an error said" : "refused without a word";
         }},
    };
    return readers;
}

const Reader& ReaderNamed(const std::string& name) {
    for (const Reader& reader : Readers()) {
        if (reader.name == name) {
            return reader;
        }
    }
    // A misspelt reader name in a table fails its case with that name instead of passing over it.
    throw std::invalid_argument(name);
}

// ---------------------------------------------------------------------------
// What may not change: everything in the temporary home outside the case's
// folder.

struct Entry {
    bool folder = false;
    // Stays 0 for a folder, whose size means nothing here. A folder is compared by its time, which
    // moves when something directly inside it is made or removed.
    std::uintmax_t size = 0;
    fs::file_time_type written;
    bool operator==(const Entry& other) const {
        // The time is compared along with the size, so a file written again at the same length is
        // noticed as well.
        return folder == other.folder && size == other.size && written == other.written;
    }
};

std::map<std::string, Entry> Outside(const std::string& case_folder) {
    std::map<std::string, Entry> entries;
    std::error_code error;
    // The forms with an error code are used so that an entry that cannot be examined does not end
    // the test with an exception.
    for (auto it = fs::recursive_directory_iterator(HomeFolder(), error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string path = it->path().string();
        // The case's folder is left out together with its contents, since the reader may write
        // there and that changes the folder's own time. The comparison is by spelling, so the path
        // given must be written the way the walk from HomeFolder() writes it.
        if (path == case_folder) {
            it.disable_recursion_pending();
            continue;
        }
        Entry entry;
        entry.folder = it->is_directory(error);
        entry.size = entry.folder ? 0 : it->file_size(error);
        entry.written = it->last_write_time(error);
        entries[path] = entry;
    }
    return entries;
}

// Two passes: the first goes through the later state for what is new or changed, the second
// through the earlier one for what has gone. Equal states give an empty text. A file planted in an
// existing folder usually shows twice, as "made" for the file and "changed" for the folder.
std::string Differences(const std::map<std::string, Entry>& before,
                        const std::map<std::string, Entry>& after) {
    std::string said;
    for (const auto& [path, entry] : after) {
        auto found = before.find(path);
        if (found == before.end()) {
            said += " made " + path + ";";
        } else if (!(found->second == entry)) {
            said += " changed " + path + ";";
        }
    }
    for (const auto& [path, entry] : before) {
        if (after.count(path) == 0) {
            said += " removed " + path + ";";
        }
    }
    return said;
}

// A folder outside every case's folder, which hostile files name. Made
// again for each case, so one case's harm does not hide the next one's.
std::string Sentinel() {
    const std::string path = HomeFolder() + "/sentinel";
    // As long as the text is right, nothing is written and the times stay as they are. It has to
    // be called before Outside is, or the making of the folder would itself be reported as a
    // change.
    if (ReadFile(path + "/keep.txt") != "not Penwick's") {
        fs::remove_all(path);
        platform::EnsureFolder(path);
        WriteFile(path + "/keep.txt", "not Penwick's");
    }
    return path;
}

// ---------------------------------------------------------------------------
// The table

struct Case {
    std::string reader;
    Damage damage;
    // Compared as a whole text, the suffix ", kept aside" included, so rewording a reader's
    // verdict means changing its rows too.
    std::string expected;  // the reader's verdict
};

// Also gives the scratch folder its name, as in "Conf_Empty", so a pair of reader and damage may
// stand in the table just once.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.reader + "_" + DamageName(info.param.damage);
}

// googletest finds this through the namespace of the type, so it must stay beside the struct;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.reader << " " << DamageName(c.damage) << " (" << c.expected << ")";
}

// Lays down the case: a whole sample, then the damage. False when the
// damage cannot be made here.
void LayDown(const Case& c, const std::string& root) {
    // Two kinds of damage are made on the disk and return early; the rest go through the file's
    // bytes. In both, the sample is first made whole, so that a case differs from a real file in
    // one point alone.
    const Reader& reader = ReaderNamed(c.reader);
    reader.make(root);
    const std::string path = root + "/" + reader.file;
    if (c.damage == Damage::kFolder) {
        // The file has to go first, as a folder cannot be made under a name that is taken.
        std::remove(path.c_str());
        platform::EnsureFolder(path);
        WriteFile(path + "/inside", "x");
        return;
    }
    if (c.damage == Damage::kUnreadable) {
        // Takes the rights from the file alone. Its folder keeps them, so the reader can still
        // rename the file aside and the test can delete it at the end.
        chmod(path.c_str(), 0);
        return;
    }
    std::string plain = ReadFile(path);
    if (reader.encode) {
        // The damage belongs in the document and not in the encrypted bytes around it, so these
        // are decrypted first and encrypted again when the file is written.
        const auto decrypted = twitter::DecryptAccountDocument(plain, kAccountKey);
        plain = decrypted.value_or("");
    }
    const std::string damaged = Damaged(plain, c.damage);
    WriteFile(path, reader.encode ? reader.encode(damaged) : damaged);
}

class DamagedFile : public testing::TestWithParam<Case> {};

TEST_P(DamagedFile, GivesTheQuietFailureWithoutACrashAHangOrAWriteOutside) {
    const Case& c = GetParam();
    // The index of 0 is a filler: CaseName looks at the case alone.
    const std::string root = MakeScratchFolder(CaseName({c, 0}));
    Sentinel();
    LayDown(c, root);
    // Taken after the sentinel and the sample are in place and directly before the reader starts,
    // so a difference found later comes from the run.
    const auto before = Outside(root);
    const penwick::test::IsolatedRun run = penwick::test::RunIsolated(
        [&] {
            // The reader runs with the writer's own rights even when the
            // tests run as root, so an unreadable file is unreadable.
            if (c.damage == Damage::kUnreadable && !penwick::test::GiveUpPermissionOverride()) {
                // This text matches no row of the table, so the case fails openly. Without the
                // stop, root would read the file despite its permissions and the wrong thing would
                // be tested. The rights are given up in the child, and the test program keeps its
                // own.
                return std::string("could not give up the permission override");
            }
            return ReaderNamed(c.reader).read(root);
        },
        kBudget);
    // When the child did not end properly there is no verdict to compare, so `said` is printed as
    // the explanation and the comparison below is skipped.
    EXPECT_TRUE(run.ended) << run.said;
    if (run.ended) {
        EXPECT_EQ(run.said, c.expected);
    }
    EXPECT_EQ(Differences(before, Outside(root)), "");
    std::error_code ignored;
    // Makes sure the case's folder can be emptied. Errors here and in the removal are dropped,
    // because leftovers in the temporary home are no fault of the reader.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
}

// Every reader with every damage that applies to its file, and what it must
// make of it.
std::vector<Case> AllCases() {
    using D = Damage;
    // A pair is left out where the damage has nothing to work on: the pad has no elements to nest
    // or to give an attribute, the writing history has no text value, and the archives are no text
    // at all. For the toolkit's documents a folder counts as missing, so nothing is kept aside,
    // while an unreadable file counts as damaged and is.
    return {
        // The own reader keeps whatever it can read of anything.
        {"XmlElement", D::kEmpty, "parsed"},
        {"XmlElement", D::kTruncated, "parsed"},
        {"XmlElement", D::kGarbage, "parsed"},
        {"XmlElement", D::kUtf16, "parsed"},
        {"XmlElement", D::kWindows1252, "parsed"},
        {"XmlElement", D::kNested, "parsed"},
        {"XmlElement", D::kHugeAttribute, "parsed"},
        {"XmlElement", D::kHugeText, "parsed"},
        {"XmlElement", D::kFolder, "unreadable"},
        {"XmlElement", D::kUnreadable, "unreadable"},
        // The toolkit's documents: "conf", "open_files", "pinfo.xml",
        // "moods.conf" and the account are read through them.
        {"XmlDocument", D::kEmpty, "damaged"},
        {"XmlDocument", D::kTruncated, "damaged"},
        {"XmlDocument", D::kGarbage, "damaged"},
        {"XmlDocument", D::kUtf16, "damaged"},
        {"XmlDocument", D::kWindows1252, "damaged"},
        {"XmlDocument", D::kNested, "loaded"},
        {"XmlDocument", D::kHugeAttribute, "damaged"},
        {"XmlDocument", D::kHugeText, "damaged"},
        {"XmlDocument", D::kFolder, "missing"},
        {"XmlDocument", D::kUnreadable, "damaged"},
        // The preferences stay at their defaults; a damaged file is kept.
        {"Conf", D::kEmpty, "defaults, kept aside"},
        {"Conf", D::kTruncated, "defaults, kept aside"},
        {"Conf", D::kGarbage, "defaults, kept aside"},
        {"Conf", D::kUtf16, "defaults, kept aside"},
        {"Conf", D::kWindows1252, "defaults, kept aside"},
        {"Conf", D::kNested, "read"},
        {"Conf", D::kHugeAttribute, "defaults, kept aside"},
        {"Conf", D::kHugeText, "defaults, kept aside"},
        {"Conf", D::kFolder, "defaults"},
        {"Conf", D::kUnreadable, "defaults, kept aside"},
        // The lists are rebuilt from the working folders.
        {"OpenFiles", D::kEmpty, "1 projects, kept aside"},
        {"OpenFiles", D::kTruncated, "1 projects, kept aside"},
        {"OpenFiles", D::kGarbage, "1 projects, kept aside"},
        {"OpenFiles", D::kUtf16, "1 projects, kept aside"},
        {"OpenFiles", D::kWindows1252, "1 projects, kept aside"},
        {"OpenFiles", D::kNested, "1 projects"},
        {"OpenFiles", D::kHugeAttribute, "1 projects, kept aside"},
        {"OpenFiles", D::kHugeText, "1 projects, kept aside"},
        {"OpenFiles", D::kFolder, "1 projects"},
        {"OpenFiles", D::kUnreadable, "1 projects, kept aside"},
        // A new record, the damaged file kept beside it.
        {"ProjectInfo", D::kEmpty, "new record, kept aside"},
        {"ProjectInfo", D::kTruncated, "new record, kept aside"},
        {"ProjectInfo", D::kGarbage, "new record, kept aside"},
        {"ProjectInfo", D::kUtf16, "new record, kept aside"},
        {"ProjectInfo", D::kWindows1252, "new record, kept aside"},
        {"ProjectInfo", D::kNested, "read"},
        {"ProjectInfo", D::kHugeAttribute, "new record, kept aside"},
        {"ProjectInfo", D::kHugeText, "new record, kept aside"},
        {"ProjectInfo", D::kFolder, "new record"},
        {"ProjectInfo", D::kUnreadable, "new record, kept aside"},
        {"UserMoods", D::kEmpty, "0 moods, kept aside"},
        {"UserMoods", D::kTruncated, "0 moods, kept aside"},
        {"UserMoods", D::kGarbage, "0 moods, kept aside"},
        {"UserMoods", D::kUtf16, "0 moods, kept aside"},
        {"UserMoods", D::kWindows1252, "0 moods, kept aside"},
        {"UserMoods", D::kNested, "1 moods"},
        {"UserMoods", D::kHugeAttribute, "0 moods, kept aside"},
        {"UserMoods", D::kHugeText, "0 moods, kept aside"},
        {"UserMoods", D::kFolder, "0 moods"},
        {"UserMoods", D::kUnreadable, "0 moods, kept aside"},
        // The words per day: nothing but numbers, so no text to damage.
        {"WritingHistory", D::kEmpty, "0 days, kept aside"},
        {"WritingHistory", D::kTruncated, "0 days, kept aside"},
        {"WritingHistory", D::kGarbage, "0 days, kept aside"},
        {"WritingHistory", D::kUtf16, "0 days, kept aside"},
        {"WritingHistory", D::kNested, "1 days"},
        {"WritingHistory", D::kHugeAttribute, "0 days, kept aside"},
        {"WritingHistory", D::kFolder, "0 days"},
        {"WritingHistory", D::kUnreadable, "0 days, kept aside"},
        // What could be read, and whether the file is whole.
        {"Notes", D::kEmpty, "whole, 0 items"},
        {"Notes", D::kTruncated, "damaged, 0 items"},
        {"Notes", D::kGarbage, "damaged, 0 items"},
        {"Notes", D::kUtf16, "damaged, 0 items"},
        {"Notes", D::kWindows1252, "whole, 2 items"},
        {"Notes", D::kNested, "whole, 2 items"},
        {"Notes", D::kHugeAttribute, "whole, 2 items"},
        {"Notes", D::kHugeText, "whole, 2 items"},
        {"Notes", D::kFolder, "damaged, 0 items"},
        {"Notes", D::kUnreadable, "damaged, 0 items"},
        {"Paper", D::kEmpty, "not read"},
        {"Paper", D::kTruncated, "not read"},
        {"Paper", D::kGarbage, "not read"},
        {"Paper", D::kUtf16, "not read"},
        {"Paper", D::kWindows1252, "read"},
        {"Paper", D::kNested, "read"},
        {"Paper", D::kHugeAttribute, "read"},
        {"Paper", D::kHugeText, "read"},
        {"Paper", D::kFolder, "not read"},
        {"Paper", D::kUnreadable, "not read"},
        {"PaperFolders", D::kEmpty, "0 entries"},
        {"PaperFolders", D::kTruncated, "0 entries"},
        {"PaperFolders", D::kGarbage, "0 entries"},
        {"PaperFolders", D::kUtf16, "0 entries"},
        {"PaperFolders", D::kWindows1252, "2 entries"},
        {"PaperFolders", D::kNested, "2 entries"},
        {"PaperFolders", D::kHugeAttribute, "2 entries"},
        {"PaperFolders", D::kHugeText, "2 entries"},
        {"PaperFolders", D::kFolder, "0 entries"},
        {"PaperFolders", D::kUnreadable, "0 entries"},
        // Any bytes are a text: UTF-8 when they are, else the Windows code
        // page.
        {"PadText", D::kEmpty, "text"},
        {"PadText", D::kTruncated, "text"},
        {"PadText", D::kGarbage, "text"},
        {"PadText", D::kUtf16, "text"},
        {"PadText", D::kWindows1252, "text"},
        {"PadText", D::kHugeText, "text"},
        {"PadText", D::kFolder, "unreadable"},
        {"PadText", D::kUnreadable, "unreadable"},
        // The damages are made to the document inside the encryption.
        {"TwitterAccount", D::kEmpty, "no account"},
        {"TwitterAccount", D::kTruncated, "no account"},
        {"TwitterAccount", D::kGarbage, "no account"},
        {"TwitterAccount", D::kUtf16, "no account"},
        {"TwitterAccount", D::kWindows1252, "no account"},
        {"TwitterAccount", D::kNested, "account"},
        {"TwitterAccount", D::kHugeAttribute, "no account"},
        {"TwitterAccount", D::kHugeText, "no account"},
        {"TwitterAccount", D::kFolder, "no account"},
        {"TwitterAccount", D::kUnreadable, "no account"},
        {"TwitterCache", D::kEmpty, "0 pictures"},
        {"TwitterCache", D::kTruncated, "0 pictures"},
        {"TwitterCache", D::kGarbage, "0 pictures"},
        {"TwitterCache", D::kUtf16, "0 pictures"},
        {"TwitterCache", D::kWindows1252, "1 pictures"},
        {"TwitterCache", D::kNested, "1 pictures"},
        {"TwitterCache", D::kHugeAttribute, "1 pictures"},
        {"TwitterCache", D::kHugeText, "1 pictures"},
        {"TwitterCache", D::kFolder, "0 pictures"},
        {"TwitterCache", D::kUnreadable, "0 pictures"},
        {"TwitterTimeline", D::kEmpty, "0 rows"},
        {"TwitterTimeline", D::kTruncated, "0 rows"},
        {"TwitterTimeline", D::kGarbage, "0 rows"},
        {"TwitterTimeline", D::kUtf16, "0 rows"},
        {"TwitterTimeline", D::kWindows1252, "1 rows"},
        {"TwitterTimeline", D::kNested, "1 rows"},
        {"TwitterTimeline", D::kHugeAttribute, "1 rows"},
        {"TwitterTimeline", D::kHugeText, "1 rows"},
        {"TwitterTimeline", D::kFolder, "0 rows"},
        {"TwitterTimeline", D::kUnreadable, "0 rows"},
        {"TwitterSignIn", D::kEmpty, "no user"},
        {"TwitterSignIn", D::kTruncated, "no user"},
        {"TwitterSignIn", D::kGarbage, "no user"},
        {"TwitterSignIn", D::kUtf16, "no user"},
        {"TwitterSignIn", D::kWindows1252, "user"},
        {"TwitterSignIn", D::kNested, "user"},
        {"TwitterSignIn", D::kHugeAttribute, "user"},
        {"TwitterSignIn", D::kHugeText, "user"},
        {"TwitterSignIn", D::kFolder, "no user"},
        {"TwitterSignIn", D::kUnreadable, "no user"},
        // Archives: refused whole, nothing written outside their folder.
        {"ProjectFile", D::kEmpty, "refused"},
        {"ProjectFile", D::kTruncated, "refused"},
        {"ProjectFile", D::kGarbage, "refused"},
        {"ProjectFile", D::kFolder, "refused"},
        {"ProjectFile", D::kUnreadable, "refused"},
        {"Notebook", D::kEmpty, "refused"},
        {"Notebook", D::kTruncated, "refused"},
        {"Notebook", D::kGarbage, "refused"},
        {"Notebook", D::kFolder, "refused"},
        {"Notebook", D::kUnreadable, "refused"},
    };
}

// A single case can be run by its full name, EveryReader/DamagedFile, the test's name and then for
// example /Conf_Empty.
INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedFile, testing::ValuesIn(AllCases()), CaseName);

// ---------------------------------------------------------------------------
// Hostile files: made on purpose to reach outside the data folder or to
// break the arithmetic of what reads them.

struct HostileCase {
    // Serves as the test's name and as the name of its scratch folder, so it must be unique and
    // made of letters, digits and underscores.
    std::string name;
    std::string reader;
    // The file's bytes, made once the case's folder holds a whole sample.
    std::function<std::string(const std::string& root)> bytes;
    std::string expected;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name << " (" << c.expected << ")";
}

// A zip archive of the entries (name, bytes), written as it is.
std::string ZipOf(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    // The entry names are handed to minizip as they come, which is the point: the program's own
    // packing would not be asked to write names that climb out of a folder.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info = {};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    // The archive's directory is written when it is closed, so reading it back before zipClose
    // would give an incomplete file. The bytes are returned, and the file removed, because the
    // test writes them itself under the name its reader expects.
    const std::string bytes = ReadFile(path);
    std::remove(path.c_str());
    return bytes;
}

// A list of projects whose one open folder, the selected project's, is
// `folder`.
std::string OpenFilesNaming(const std::string& folder) {
    // The id stands both in the open file and in the project, which ties the folder to the project
    // StartFolderChoice asks for. The folder goes in without escaping, so it may not contain
    // characters that mean something in XML.
    return std::string(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<open_files>\n <file>\n"
               "  <dir>") +
           folder + "</dir>\n  <uuid>" + kProjectUuid +
           "</uuid>\n </file>\n <contexts/>\n <projects>\n  <project>\n"
           "   <title>MARK</title>\n   <file/>\n   <path/>\n   <uuid>" +
           kProjectUuid + "</uuid>\n   <contexts/>\n  </project>\n </projects>\n</open_files>\n";
}

std::vector<HostileCase> HostileCases() {
    return {
        {"ProjectFileEntryClimbingOut", "ProjectFile",
         [](const std::string& root) {
             // The first entry is an ordinary one and the other two climb up, once with
             // backslashes and once with slashes. The ordinary entry must not be enough to make
             // the archive acceptable.
             return ZipOf(root + "/made.zip", {{"\\pad.txt", "the pad"},
                                               {"\\..\\..\\sentinel\\planted.txt", "x"},
                                               {"/../../sentinel/planted.txt", "x"}});
         },
         "refused"},
        // The list of projects names the selected project's folder: one
        // outside the data folder, the data folder itself, one inside it
        // that is no working folder, one reached through "..".
        {"OpenFilesNameAFolderOutside", "StartFolderChoice",
         [](const std::string&) { return OpenFilesNaming(Sentinel()); }, "opens data/file_0"},
        {"OpenFilesNameTheDataFolder", "StartFolderChoice",
         [](const std::string& root) { return OpenFilesNaming(root + "/data"); },
         "opens data/file_0"},
        {"OpenFilesNameAFolderOfTheDataFolder", "StartFolderChoice",
         [](const std::string& root) {
             // The folder is really made, so it is turned down for not being a working folder and
             // not because it is missing.
             platform::EnsureFolder(root + "/data/extra");
             return OpenFilesNaming(root + "/data/extra");
         },
         "opens data/file_0"},
        {"OpenFilesNameAFolderThroughDotDot", "StartFolderChoice",
         [](const std::string& root) {
             // The path begins with the data folder's own, so comparing beginnings would accept
             // it. Its three steps up lead from file_0 to data, to the case's root and out of it.
             return OpenFilesNaming(root + "/data/file_0/../../../sentinel");
         },
         "opens data/file_0"},
        // Places and zooms that are no numbers, or far off the desk.
        {"NotesNumbersThatAreNone", "Notes",
         [](const std::string&) {
             // The four items must all be kept with usable numbers in place of the bad ones;
             // dropping a note because of its place would lose the writer's words. The values of
             // 1e308 are finite and check that the reader copes with size alone.
             return "<notes><Sticky x=\"nan\" y=\"inf\" text=\"a\" colour=\"blue\"/>"
                    "<Sticky x=\"1e308\" y=\"-1e308\" text=\"b\" colour=\"blue\"/>"
                    "<Photo x=\"NaN\" y=\"-infinity\" text=\"\" zoom=\"nan\" ox=\"1e99\" "
                    "oy=\"-1e99\"/><Photo x=\"0\" y=\"0\" text=\"\" zoom=\"1e308\"/></notes>";
         },
         "whole, 4 items"},
        {"NotesPhotoFolderOutside", "Notes",
         [](const std::string&) {
             // Both photos stay on the desk and lose just their folder. A folder still holding a
             // slash would turn the verdict into the one NotesVerdict has for it.
             return "<notes><Photo x=\"0\" y=\"0\" text=\"\" dir=\"../../sentinel\"/>"
                    "<Photo x=\"0\" y=\"0\" text=\"\" dir=\"/tmp\"/></notes>";
         },
         "whole, 2 items"},
        {"UserMoodPictureOutside", "UserMoods",
         [](const std::string& root) {
             // One picture is named by a full path and one by steps up from mood_0. The file both
             // aim for exists, so they are to be refused for where it lies and not for being
             // absent.
             return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<moods>\n <mood>\n  "
                    "<name>away</name>\n  <file>" +
                    Sentinel() +
                    "/keep.txt</file>\n </mood>\n <mood>\n  <name>up</name>\n"
                    "  <file>mood_0/../../../sentinel/keep.txt</file>\n </mood>\n</moods>\n";
         },
         "0 moods"},
        {"TwitterCachePictureOutside", "TwitterCache",
         [](const std::string& root) {
             // The second entry starts with the cache's own folder and leaves it through "..", so
             // the reader has to resolve the path before it judges it.
             return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cache>\n <file>\n  "
                    "<url>http://p.test/a.png</url>\n  <file>" +
                    Sentinel() +
                    "/keep.txt</file>\n </file>\n <file>\n  "
                    "<url>http://p.test/b.png</url>\n  <file>" +
                    root + "/user_1/../../sentinel/keep.txt</file>\n </file>\n</cache>\n";
         },
         "0 pictures"},
    };
}

class HostileFile : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, ReachesNothingOutsideAndBreaksNothing) {
    const HostileCase& c = GetParam();
    const std::string root = MakeScratchFolder(c.name);
    Sentinel();
    const Reader& reader = ReaderNamed(c.reader);
    reader.make(root);
    const std::string path = root + "/" + reader.file;
    // Asked for after the sample is made, since some of these functions add to the case's folder
    // or build an archive in it, and before the state outside is recorded, since some call
    // Sentinel.
    const std::string bytes = c.bytes(root);
    WriteFile(path, reader.encode ? reader.encode(bytes) : bytes);
    const auto before = Outside(root);
    // No rights are given up here, unlike in DamagedFile, because none of these cases depends on a
    // file that cannot be read.
    const penwick::test::IsolatedRun run =
        penwick::test::RunIsolated([&] { return reader.read(root); }, kBudget);
    EXPECT_TRUE(run.ended) << run.said;
    if (run.ended) {
        EXPECT_EQ(run.said, c.expected);
    }
    // The check that matters most for these files: a reader may give the expected verdict and
    // still have written to the sentinel.
    EXPECT_EQ(Differences(before, Outside(root)), "");
    fs::remove_all(root);
}

std::string HostileName(const testing::TestParamInfo<HostileCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryReader, HostileFile, testing::ValuesIn(HostileCases()), HostileName);

}  // namespace
