/*
 * Checks packing a folder into a zip archive and unpacking it again, with real files in scratch
 * folders. The helpers in the unnamed namespace go to minizip directly: one builds archives the
 * packer itself would not write, the other lists what an archive really holds, so packing and
 * unpacking can be tested apart as well as in a round trip. Folder trees are compared as maps from
 * relative path to content, which catches a stray or missing file as well as wrong bytes. File
 * times are outside those maps and are checked separately, in whole local seconds.
 */
#include "projects/zip_archive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>

#include "platform/file_system.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace fs = std::filesystem;

namespace {

// What a folder holds, as the writer would see it: relative path to the
// bytes of each file; folders and links marked as such.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> tree;
    // The directory iterator throws on a missing folder, so a folder that was never made counts as
    // an empty tree.
    if (!fs::exists(folder)) {
        return tree;
    }
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(item.path(), folder).string();
        // Links have to be tested first: is_directory() follows a link, so a link to a folder
        // would otherwise be recorded as "<folder>". The iterator does not descend into linked
        // folders by default.
        if (item.is_symlink()) {
            tree[name] = "<link>";
        } else if (item.is_directory()) {
            tree[name] = "<folder>";
        } else {
            tree[name] = ReadFile(item.path().string());
        }
    }
    return tree;
}

// Sets access and write time alike, on the link itself if the path is one. It returns void because
// ASSERT_EQ needs that, and a failure leaves only this helper, not the test that called it.
void SetWriteTime(const std::string& path, time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Uses lstat, so a link would give its own time and not its target's. A path that cannot be read
// gives -1, which matches none of the dates used here.
time_t WriteTime(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_mtime : -1;
}

// Takes the year and month as people write them; struct tm counts years from 1900 and months from
// 0, so 2021 and 3 become 121 and 2. With tm_isdst at -1, mktime works out by itself whether
// summer time applied on that date.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return mktime(&local);
}

// The same seed gives the same bytes on each run, since the output of mt19937 is fixed by the C++
// standard. Such bytes hardly compress, unlike the short texts used elsewhere.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

// An entry of a hand-made archive.
struct TestEntry {
    std::string name;
    std::string content;
    // Z_DEFLATED compresses the content; 0 stores it as it is, so its bytes can be found in the
    // archive file.
    int method = Z_DEFLATED;
    unsigned long unix_mode = 0;  // stored in the high half of the external attributes
    unsigned long flags = 0;
    // The order is second, minute, hour, day, month, year, with months counted from 0, so the 2 is
    // March.
    tm_zip date = {8, 6, 5, 4, 2, 2021};  // 2021-03-04 05:06:08
};

// Writes the entries in the order given, with their names untouched, so separators, ".." and drive
// letters reach the archive as the test spells them. An existing file at the path is overwritten.
void WriteZip(const std::string& path, const std::vector<TestEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const TestEntry& entry : entries) {
        zip_fileinfo info = {};
        info.tmz_date = entry.date;
        info.external_fa = entry.unix_mode << 16;
        // The high byte names the system that made the entry, 3 for Unix, and the low byte the zip
        // version, 20 for 2.0. Readers take the upper half of the external attributes for a Unix
        // mode only with that host, so a link entry needs it to be seen as a link.
        const uLong made_by_unix = (3u << 8) | 20u;
        // A stored entry gets level 0 along with method 0. The negative window size asks for a
        // bare deflate stream without a zlib header, as the zip format wants it. No password is
        // passed, so the entry is not encrypted.
        ASSERT_EQ(zipOpenNewFileInZip4_64(
                      zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                      entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8,
                      Z_DEFAULT_STRATEGY, nullptr, 0, made_by_unix, entry.flags, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.content.data(),
                                      static_cast<unsigned>(entry.content.size())),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, the list of entries that a reader starts from. Before
    // this call the file cannot be opened as an archive.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

struct ReadEntry {
    std::string name;
    unz_file_info64 info;
    std::string content;
};

// Reads an archive through minizip alone, so names and dates come back as stored, without the
// conversions unpacking makes. It uses EXPECT because ASSERT cannot be used in a function that
// returns a value; an archive that does not open gives an empty list.
std::vector<ReadEntry> ReadZip(const std::string& path, uLong* global_comment_size = nullptr) {
    std::vector<ReadEntry> entries;
    unzFile zip = unzOpen64(path.c_str());
    EXPECT_NE(zip, nullptr) << path;
    if (!zip) {
        return entries;
    }
    unz_global_info64 global;
    unzGetGlobalInfo64(zip, &global);
    if (global_comment_size) {
        *global_comment_size = global.size_comment;
    }
    // After the last entry the status becomes UNZ_END_OF_LIST_OF_FILE and the loop stops. An error
    // stops it too, so callers check how many entries or which names they got.
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        ReadEntry entry;
        char name[1024];
        unzGetCurrentFileInfo64(zip, &entry.info, name, sizeof name, nullptr, 0, nullptr, 0);
        entry.name = name;
        unzOpenCurrentFile(zip);
        char buffer[4096];
        // A read gives the number of bytes, 0 at the end of the entry and a negative value on
        // error; the last two both end the loop.
        for (int got; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) {
            entry.content.append(buffer, static_cast<std::size_t>(got));
        }
        // Once an entry is read to its end, closing it compares the checksum, so damaged content
        // shows up here and not in the reads.
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << entry.name;
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

// A project's working folder as the program keeps it, with a photo's folder.
std::string MakeWorkingFolder(const std::string& name) {
    // Seven files in three levels of folders. Tests count on that number, so a file added here
    // changes the entry count expected in ArchiveIsReplacedOnlyWhenWhollyWritten.
    std::string folder = MakeScratchFolder(name);
    WriteFile(folder + "/pad.txt", "Chapter one\nIt was late.\n");
    WriteFile(folder + "/pinfo.xml", "<project_info><uuid>a1</uuid></project_info>\n");
    WriteFile(folder + "/.hidden", "hidden but packed");
    // An empty file has an entry but no data, and must still exist after unpacking.
    WriteFile(folder + "/empty.txt", "");
    WriteFile(folder + "/caf\xc3\xa9.txt", "accented name");
    platform::EnsureFolder(folder + "/photo_0/thumbs", true);
    // Larger than both copy blocks, and not a multiple of either.
    WriteFile(folder + "/photo_0/picture.jpg", RandomBytes(100000 + 17, 7));
    // Exactly 2 to the power of 14 bytes, so a copy loop whose block is a power of two no larger
    // than that ends right on a block boundary.
    WriteFile(folder + "/photo_0/thumbs/t.jpg", RandomBytes(16384, 8));
    return folder;
}

}  // namespace

// Folders alone do not make an archive. PackFolder tells this case apart as no_files, while
// ZipFolder just returns false.
TEST(ZipFolder, FolderWithoutFilesWritesNoArchive) {
    for (bool with_subfolders : {false, true}) {
        SCOPED_TRACE(with_subfolders ? "empty subfolders" : "empty folder");
        std::string folder = MakeScratchFolder("empty");
        if (with_subfolders) {
            platform::EnsureFolder(folder + "/file_0/photo_0", true);
        }
        std::string out = MakeScratchFolder("out");
        EXPECT_EQ(PackFolder(folder, out + "/new.pwkb").outcome, ZipOutcome::no_files);
        EXPECT_FALSE(ZipFolder(folder, out + "/new.pwkb"));
        WriteFile(out + "/old.pwkb", "earlier notebook");
        EXPECT_FALSE(ZipFolder(folder, out + "/old.pwkb"));
        // One comparison covers three things: new.pwkb was not made, old.pwkb kept its bytes, and
        // no temporary file stayed behind.
        EXPECT_EQ(Snapshot(out),
                  (std::map<std::string, std::string>{{"old.pwkb", "earlier notebook"}}));
    }
}

TEST(ZipFolder, EntriesAreNamedWithBackslashesDatedInLocalTimeAndDeflated) {
    std::string folder = MakeScratchFolder("named");
    platform::EnsureFolder(folder + "/file_0/photo_0", true);
    // This folder must leave no trace in the archive: the list of names expected below has only
    // the four files.
    platform::EnsureFolder(folder + "/empty_folder");
    WriteFile(folder + "/conf", "<conf/>");
    WriteFile(folder + "/.hidden", "h");
    WriteFile(folder + "/file_0/pad.txt", std::string(50000, 'x'));
    WriteFile(folder + "/file_0/photo_0/pic.jpg", "jpeg");
    // Zip dates count in steps of two seconds, so the second has to be even to come back exactly.
    // Two seconds before the new year, a slip between local time and UTC would in many zones
    // change the day or even the year.
    const time_t when = LocalTime(2019, 12, 31, 23, 59, 58);
    for (const char* name : {"/conf", "/.hidden", "/file_0/pad.txt", "/file_0/photo_0/pic.jpg"}) {
        SetWriteTime(folder + name, when);
    }

    std::string archive = MakeScratchFolder("out") + "/notebook.pwkb";
    // A trailing separator on the folder changes nothing.
    ASSERT_TRUE(ZipFolder(folder + "/", archive));
    // Starts at a value other than 0, so the 0 expected later can only have come from the archive.
    uLong comment_size = 99;
    std::vector<ReadEntry> entries = ReadZip(archive, &comment_size);
    std::vector<std::string> names;
    for (const ReadEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        names.push_back(entry.name);
        EXPECT_EQ(entry.info.compression_method, static_cast<uLong>(Z_DEFLATED));
        EXPECT_EQ(entry.info.flag & 1u, 0u);  // not encrypted
        EXPECT_EQ(entry.info.size_file_extra, 0u);
        EXPECT_EQ(entry.info.size_file_comment, 0u);
        EXPECT_EQ(entry.info.tmu_date.tm_year, 2019u);
        // minizip counts months from 0, so 11 is December.
        EXPECT_EQ(entry.info.tmu_date.tm_mon, 11u);
        EXPECT_EQ(entry.info.tmu_date.tm_mday, 31u);
        EXPECT_EQ(entry.info.tmu_date.tm_hour, 23u);
        EXPECT_EQ(entry.info.tmu_date.tm_min, 59u);
        EXPECT_EQ(entry.info.tmu_date.tm_sec, 58u);
    }
    EXPECT_EQ(comment_size, 0u);
    // The order in which a folder is listed is not fixed, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"\\.hidden", "\\conf", "\\file_0\\pad.txt",
                                               "\\file_0\\photo_0\\pic.jpg"}));
    EXPECT_LT(fs::file_size(archive), 50000u);  // the pad was compressed
}

TEST(ZipArchive, WorkingFolderRoundTripsByteForByteWithTimes) {
    std::string folder = MakeWorkingFolder("working");
    std::map<std::string, time_t> times;
    // The start has an even second and each step is an even number of seconds, so no time is
    // rounded by the zip date. Seven files in steps of 40 days reach from July 2022 to March 2023,
    // which covers summer and winter time where a zone has both.
    time_t when = LocalTime(2022, 7, 14, 10, 20, 30);
    for (const auto& [name, content] : Snapshot(folder)) {
        if (content != "<folder>") {
            times[name] = when;
            SetWriteTime(folder + "/" + name, when);
            when += 3600 * 24 * 40 + 2;  // across seasons, in whole DOS seconds
        }
    }

    std::string archive = MakeScratchFolder("out") + "/project.itx";
    std::vector<std::pair<std::size_t, std::size_t>> packed;
    ASSERT_TRUE(ZipFolder(folder, archive, [&](std::size_t done, std::size_t total) {
        packed.emplace_back(done, total);
    }));
    std::string copy = MakeScratchFolder("copy");
    std::vector<std::pair<std::size_t, std::size_t>> unpacked;
    UnzipResult result = UnpackArchive(archive, copy, [&](std::size_t done, std::size_t total) {
        unpacked.emplace_back(done, total);
    });
    EXPECT_TRUE(result.Clean()) << result.error;

    // The folders match although only files have entries: photo_0 and thumbs are made again from
    // the paths of the files in them.
    EXPECT_EQ(Snapshot(copy), Snapshot(folder));
    for (const auto& [name, time] : times) {
        EXPECT_EQ(WriteTime(copy + "/" + name), time) << name;
    }
    // Progress is reported once per file, not per folder or block, and the last call has done
    // equal to total: (7, 7) here, when packing and when unpacking.
    ASSERT_EQ(packed.size(), times.size());
    EXPECT_EQ(packed.back(), std::make_pair(times.size(), times.size()));
    ASSERT_EQ(unpacked.size(), times.size());
    EXPECT_EQ(unpacked.back(), std::make_pair(times.size(), times.size()));
}

TEST(ZipFolder, TemporariesOfUnfinishedWritesAreNotPacked) {
    std::string folder = MakeScratchFolder("half_saved");
    WriteFile(folder + "/pad.txt", "pad");
    // A temporary is known by its ending: a name, then ".tmp-" and six letters or digits. The
    // three look-alikes below each miss one part: "notes.tmp-abc" has only three characters at the
    // end, "draft.tmp-abcdef.txt" goes on after them, and ".tmp-abcdef" has no name in front.
    WriteFile(folder + "/pad.txt.tmp-a1B2c3", "a save cut off");
    platform::EnsureFolder(folder + "/space0");
    WriteFile(folder + "/space0/notes.xml.tmp-ZZZZZZ", "<no");
    // Names that only look alike are files of the project.
    WriteFile(folder + "/space0/notes.tmp-abc", "kept");
    WriteFile(folder + "/draft.tmp-abcdef.txt", "kept");
    WriteFile(folder + "/.tmp-abcdef", "kept");

    std::string archive = MakeScratchFolder("out") + "/project.itx";
    ASSERT_TRUE(ZipFolder(folder, archive));
    std::string copy = MakeScratchFolder("copy");
    ASSERT_TRUE(UnpackArchive(archive, copy).Clean());
    // Both temporaries are gone, yet space0 is there, because the look-alike in it was packed.
    EXPECT_EQ(Snapshot(copy),
              (std::map<std::string, std::string>{{".tmp-abcdef", "kept"},
                                                  {"draft.tmp-abcdef.txt", "kept"},
                                                  {"pad.txt", "pad"},
                                                  {"space0", "<folder>"},
                                                  {"space0/notes.tmp-abc", "kept"}}));
}

TEST(ZipFolder, LinksAreNeitherFollowedNorPacked) {
    std::string outside = MakeScratchFolder("outside");
    WriteFile(outside + "/secret", "not for the archive");
    std::string folder = MakeScratchFolder("linked");
    WriteFile(folder + "/pad.txt", "pad");
    fs::create_symlink(outside + "/secret", folder + "/file_link");
    fs::create_directory_symlink(outside, folder + "/folder_link");

    std::string archive = MakeScratchFolder("out") + "/a.itx";
    ASSERT_TRUE(ZipFolder(folder, archive));
    std::vector<ReadEntry> entries = ReadZip(archive);
    // With the links followed there would be entries for the outside file; with the links
    // themselves packed there would be entries named after them. A single entry rules out both.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "\\pad.txt");
}

TEST(ZipFolder, ArchiveIsReplacedOnlyWhenWhollyWritten) {
    std::string folder = MakeWorkingFolder("source");
    std::string out = MakeScratchFolder("out");

    // Success replaces the earlier archive and leaves no temporary file.
    WriteFile(out + "/notebook.pwkb", "earlier notebook");
    ASSERT_TRUE(ZipFolder(folder, out + "/notebook.pwkb"));
    // One entry for each of the seven files; the two folders have none of their own.
    EXPECT_EQ(ReadZip(out + "/notebook.pwkb").size(), 7u);
    EXPECT_EQ(Snapshot(out).size(), 1u);

    // A place the archive cannot go is a failure with a reason.
    ZipResult missing = PackFolder(folder, out + "/no/such/folder/notebook.pwkb");
    EXPECT_EQ(missing.outcome, ZipOutcome::failed);
    EXPECT_FALSE(missing.error.empty());
    // Here the destination is itself a folder with a file in it, which must neither be replaced
    // nor emptied.
    fs::create_directory(out + "/taken");
    WriteFile(out + "/taken/inside", "kept");
    EXPECT_FALSE(ZipFolder(folder, out + "/taken"));
    EXPECT_EQ(ReadFile(out + "/taken/inside"), "kept");
    // The three are notebook.pwkb, the folder "taken" and the file inside it.
    EXPECT_EQ(Snapshot(out).size(), 3u);  // no temporary file left behind
}

TEST(ZipFolder, UnreadableFileFailsTheWholeArchive) {
    // Permission bits do not stop the superuser, so the file would be read and the archive would
    // succeed.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads every file";
    }
    std::string folder = MakeWorkingFolder("source");
    std::string out = MakeScratchFolder("out");
    WriteFile(out + "/notebook.pwkb", "earlier notebook");
    chmod((folder + "/pad.txt").c_str(), 0);
    ZipResult unreadable = PackFolder(folder, out + "/notebook.pwkb");
    // The mode is given back before the checks, so the file is readable again whatever they find.
    chmod((folder + "/pad.txt").c_str(), 0644);
    EXPECT_EQ(unreadable.outcome, ZipOutcome::failed);
    // The error has to name the file that could not be read, so the writer can find it.
    EXPECT_NE(unreadable.error.find("pad.txt"), std::string::npos) << unreadable.error;
    EXPECT_EQ(Snapshot(out),
              (std::map<std::string, std::string>{{"notebook.pwkb", "earlier notebook"}}));
}

TEST(UnpackArchive, NamesAreReadWithEitherSlashAndFilesGetTheEntryDate) {
    struct Case {
        std::string name;
        const char* path;  // below the target; empty for nothing written
    };
    // Each stored name stands beside the path it must become. The last one holds the single byte
    // E9, an accented e in the Windows Western code page, and has to arrive as the two UTF-8 bytes
    // C3 A9.
    const Case cases[] = {
        {"\\file_0\\pad.txt", "file_0/pad.txt"},                  // written on Windows
        {"/file_1/pad.txt", "file_1/pad.txt"},                    // forward slashes
        {"\\file_2/photo_0\\pic.jpg", "file_2/photo_0/pic.jpg"},  // mixed, folders made
        {"plain.txt", "plain.txt"},                               // no leading separator
        {"\\file_3\\.\\x\\\\y.txt", "file_3/x/y.txt"},            // "." and doubled separators
        {"\\caf\xe9.txt", "caf\xc3\xa9.txt"},                     // ANSI name from Windows
    };
    std::vector<TestEntry> entries;
    for (const Case& c : cases) {
        // The content repeats the entry's own name, so two files swapped on the way out would not
        // pass.
        entries.push_back({c.name, "content of " + c.name});
    }
    entries.push_back({"\\file_4\\", ""});  // a folder entry
    entries.push_back({"\\", ""});          // the target itself
    std::string archive = MakeScratchFolder("in") + "/windows.pwkb";
    WriteZip(archive, entries);

    // The target lies one level down in a folder made for this test, so a file written beside it
    // appears in the snapshot of the parent. The target itself is left for UnpackArchive to
    // create.
    std::string parent = MakeScratchFolder("parent");
    std::string target = parent + "/target";
    UnzipResult result = UnpackArchive(archive, target);
    EXPECT_TRUE(result.Clean()) << result.error;
    // The same moment as the default date of TestEntry, with March now written as 3.
    const time_t entry_time = LocalTime(2021, 3, 4, 5, 6, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReadFile(target + "/" + c.path), "content of " + c.name);
        EXPECT_EQ(WriteTime(target + "/" + c.path), entry_time);
    }
    EXPECT_TRUE(platform::FolderExists(target + "/file_4"));
    // The one extra item in the parent is the target folder.
    EXPECT_EQ(Snapshot(parent).size(), Snapshot(target).size() + 1);  // nothing beside the target
}

TEST(UnpackArchive, HostileEntriesAreRefusedAndNothingLandsOutside) {
    std::string root = MakeScratchFolder("hostile");
    std::string outside = root + "/outside";
    fs::create_directory(outside);
    std::string outside_back = outside;
    // Gives the absolute path of the outside folder as a Windows-style name, since both slashes
    // count as separators.
    std::replace(outside_back.begin(), outside_back.end(), '/', '\\');

    struct Case {
        std::string name;
        unsigned long unix_mode = 0;
    };
    // A name with ".." is refused for holding it, not for where it leads:
    // "file_0/../stays_inside_but_climbs" would end up within the target and is refused as well. A
    // drive letter is refused with or without a separator before or after it.
    const Case cases[] = {
        {"/" + outside + "/absolute"},         // absolute once the leading "/" goes
        {"\\" + outside_back + "\\absolute"},  // the same with backslashes
        {"..\\outside\\up"},
        {"../outside/up"},
        {"\\..\\outside\\up"},
        {"/../outside/up"},
        {"\\file_0\\..\\..\\outside\\up"},
        {"file_0/../../outside/up"},
        {"file_0/../stays_inside_but_climbs"},
        {"C:\\outside\\drive"},
        {"\\C:\\outside\\drive"},
        {"c:drive"},
        {"\\file_0\\link", S_IFLNK | 0777},  // a link to the outside folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string archive = root + "/hostile.pwkb";
        // A zip archive keeps the target of a link as the entry's content, so the link entry holds
        // the path of the outside folder. The other entries hold plain text that would show up if
        // it were written.
        TestEntry link_or_file{c.name, c.unix_mode ? outside : "escaped"};
        link_or_file.unix_mode = c.unix_mode;
        // The entry under test sits between two ordinary ones, so the last file arrives only if
        // the walk goes on after a refusal.
        WriteZip(archive, {{"\\conf", "<conf/>"}, link_or_file, {"\\file_0\\pad.txt", "pad"}});

        std::string target = root + "/target";
        UnzipResult result = UnpackArchive(archive, target);
        EXPECT_TRUE(result.opened);
        // A refused entry does not make the result incomplete. It is listed under its stored name
        // instead, and that list alone keeps Clean() from being true.
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.refused, std::vector<std::string>{c.name});
        EXPECT_FALSE(result.Clean());
        EXPECT_TRUE(Snapshot(outside).empty());
        EXPECT_EQ(Snapshot(target),
                  (std::map<std::string, std::string>{
                      {"conf", "<conf/>"}, {"file_0", "<folder>"}, {"file_0/pad.txt", "pad"}}));
        EXPECT_EQ(Snapshot(root).size(), 6u);  // outside, target and its three, the archive
        // The next case must start without a target, or files left from this one could hide a
        // failure.
        fs::remove_all(target);
    }
}

TEST(UnpackArchive, ANameHoldingAZeroByteIsRefused) {
    // The system reads a name only up to a zero byte, so "..<zero>x" would
    // climb out as "..". The zip library writes names up to their zero byte:
    // the name is written with a stand-in byte, then patched.
    std::string root = MakeScratchFolder("zero_byte");
    std::string archive = root + "/hostile.pwkb";
    const std::string stand_in = "..Zx";
    const std::string climb("..\0x", 4);
    auto patch = [&](std::string text) {
        for (size_t at = text.find(stand_in); at != std::string::npos; at = text.find(stand_in)) {
            text.replace(at, stand_in.size(), climb);
        }
        return text;
    };
    // With names cut at the zero byte this would read file_0/../../up.txt and land in "a", beside
    // the target. That folder lies within root, so the count at the end would notice it.
    const std::string name = "\\file_0\\..Zx\\..Zx\\up.txt";
    WriteZip(archive, {{name, "escaped"}, {"\\conf", "<conf/>"}});
    // A name is stored twice, before its data and in the central directory, and both copies are
    // patched. The entry's checksum covers only its content, so it still holds.
    WriteFile(archive, patch(ReadFile(archive)));

    std::string target = root + "/a/target";
    UnzipResult result = UnpackArchive(archive, target);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.refused, std::vector<std::string>{patch(name)});
    EXPECT_FALSE(result.Clean());
    EXPECT_EQ(Snapshot(target), (std::map<std::string, std::string>{{"conf", "<conf/>"}}));
    EXPECT_EQ(Snapshot(root).size(), 4u);  // the archive, "a", the target and its file
}

TEST(UnpackArchive, NeverWritesThroughLinksAlreadyInTheFolder) {
    std::string root = MakeScratchFolder("links");
    std::string outside = root + "/outside";
    fs::create_directory(outside);
    WriteFile(outside + "/pad.txt", "outside pad");
    std::string target = root + "/target";
    fs::create_directory(target);
    // Two kinds of link are in the way: a linked folder in the middle of a path and a linked file
    // at its end. They are handled differently: nothing is written below the first, while the
    // second is replaced by a real file.
    fs::create_directory_symlink(outside, target + "/file_0");
    fs::create_symlink(outside + "/pad.txt", target + "/pad.txt");

    std::string archive = root + "/a.itx";
    WriteZip(archive, {{"\\file_0\\pad.txt", "through a folder link"},
                       {"\\file_0\\new.txt", "through a folder link"},
                       {"\\pad.txt", "replaces the file link"}});
    UnzipResult result = UnpackArchive(archive, target);
    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.complete);  // the entries below the link could not be written
    EXPECT_NE(result.error.find("file_0"), std::string::npos) << result.error;
    EXPECT_EQ(Snapshot(outside), (std::map<std::string, std::string>{{"pad.txt", "outside pad"}}));
    EXPECT_FALSE(fs::is_symlink(target + "/pad.txt"));
    // This entry comes after the two that failed, so a file that cannot be written does not end
    // the walk.
    EXPECT_EQ(ReadFile(target + "/pad.txt"), "replaces the file link");
}

TEST(UnpackArchive, FileThatIsNoArchiveCannotBeOpened) {
    std::string folder = MakeScratchFolder("bad");
    WriteFile(folder + "/text.pwkb", "just some text, no zip here");
    WriteFile(folder + "/empty.pwkb", "");
    // A missing file, one with other content and an empty one must give the same answer: not
    // opened, with an error saying so.
    for (const char* name : {"/missing.pwkb", "/text.pwkb", "/empty.pwkb"}) {
        SCOPED_TRACE(name);
        std::string target = folder + "/target";
        UnzipResult result = UnpackArchive(folder + name, target);
        EXPECT_FALSE(result.opened);
        EXPECT_FALSE(result.Clean());
        EXPECT_NE(result.error.find("Cannot open"), std::string::npos);
        EXPECT_FALSE(UnpackArchive(folder + name, target).opened);
    }
}

TEST(UnpackArchive, DamagedEntryEndsTheWalk) {
    std::string folder = MakeScratchFolder("damaged");
    std::string archive = folder + "/damaged.pwkb";
    // Stored entries, so that the second one's bytes can be found and spoilt.
    WriteZip(archive, {{"\\a.txt", std::string(100, 'A'), 0},
                       {"\\b.txt", std::string(100, 'B'), 0},
                       {"\\c.txt", std::string(100, 'C'), 0}});
    std::string bytes = ReadFile(archive);
    std::size_t at = bytes.find(std::string(100, 'B'));
    ASSERT_NE(at, std::string::npos);
    // One changed byte in stored content keeps the length, so the entry still reads to its end and
    // only its checksum gives the damage away.
    bytes[at + 50] = 'X';
    WriteFile(archive, bytes);

    std::string target = folder + "/target";
    UnzipResult result = UnpackArchive(archive, target);
    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.complete);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadFile(target + "/a.txt"), std::string(100, 'A'));
    // Unlike a refused name or a blocked path, damaged content stops unpacking at that entry:
    // a.txt before it is whole, and c.txt after it is never written.
    EXPECT_FALSE(platform::FileExists(target + "/c.txt"));
    EXPECT_TRUE(UnpackArchive(archive, target).opened);  // opened, though not whole
}

// A project file is unpacked into a working folder that is already locked,
// so no other running copy takes it for debris while it has no pad; the
// lock file of the copy that packed it does not replace the lock held.
TEST(UnpackProjectFile, TheFolderIsHeldFromBeforeTheFirstFile) {
    std::string archive = MakeScratchFolder("in") + "/project.itx";
    // The packed lock file comes first, so a lock file replaced by mistake would affect the rest
    // of the unpacking too.
    WriteZip(archive, {{"\\lock", "the lock of the packing copy"},
                       {"\\space0\\notes.xml", "<notes/>"},
                       {"\\pad.txt", "pad"}});
    std::string folder = MakeScratchFolder("data") + "/file_0";
    ASSERT_TRUE(platform::EnsureFolder(folder));
    std::size_t steps = 0;
    UnpackedProject unpacked = UnpackProjectFile(archive, folder, [&](std::size_t, std::size_t) {
        ++steps;
        // Asked from inside the progress call, while unpacking is still under way, so a lock taken
        // only at the end would be noticed.
        EXPECT_FALSE(FolderLock::IsFree(folder)) << "after entry " << steps;
    });
    EXPECT_TRUE(unpacked.unzip.Clean()) << unpacked.unzip.error;
    // The lock entry counts as a step although its content is not written.
    EXPECT_EQ(steps, 3u);
    EXPECT_TRUE(unpacked.lock.IsHeld());
    EXPECT_FALSE(FolderLock::IsFree(folder));
    EXPECT_EQ(ReadFile(folder + "/lock"), "") << "the held lock file stays";
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "pad");

    // A folder someone else holds is left alone.
    std::string taken = MakeScratchFolder("taken");
    // Stands for another running copy and holds its lock until the end of the test, so the call
    // below finds the folder taken.
    FolderLock other_copy;
    ASSERT_TRUE(other_copy.Acquire(taken));
    UnpackedProject refused = UnpackProjectFile(archive, taken);
    EXPECT_FALSE(refused.unzip.Clean());
    EXPECT_FALSE(refused.lock.IsHeld());
    EXPECT_FALSE(platform::FileExists(taken + "/pad.txt"));
}
