/*
 * Runs the file and folder helpers against real scratch folders and judges them by what is on disk
 * afterwards, as well as by what they return. Many cases set up something that must survive, such
 * as a file behind a symbolic link or the old content of a destination, and look at it again after
 * the call. The atomic write cases follow a temporary from its creation beside the target to its
 * commit or removal. For the clean-up of left-over temporaries, a forked child plays a second
 * process that dies in the middle of a write.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/atomic_file.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using namespace platform;

TEST(NewFileFolder, TakesTheFirstMissingNumber) {
    std::string data = MakeScratchFolder("data");
    ASSERT_TRUE(EnsureFolder(data + "/file_0"));
    ASSERT_TRUE(EnsureFolder(data + "/file_1"));
    ASSERT_TRUE(EnsureFolder(data + "/file_3"));
    // The gap at 2 is filled although file_3 exists. After that 0 to 3 are taken, so the next call
    // has to give 4.
    EXPECT_EQ(NewFileFolder(data), data + "/file_2");
    EXPECT_TRUE(FolderExists(data + "/file_2"));
    EXPECT_EQ(NewFileFolder(data), data + "/file_4");
}

TEST(NewFileFolder, ReportsAFolderItCannotCreate) {
    // The parent folder is missing as well, and an empty string is how the failure is told.
    EXPECT_EQ(NewFileFolder(penwick::test::HomeFolder() + "/missing/data"), "");
}

TEST(NewNumberedFolder, SkipsTakenNamesWhateverTheyAre) {
    std::string project = MakeScratchFolder("numbered");
    // A folder holds number 0 and a plain file holds number 1. Both count as taken, so 2 is the
    // first free number and the file keeps its content.
    ASSERT_TRUE(EnsureFolder(project + "/pic_0.pic"));
    WriteFile(project + "/pic_1.pic", "a file, not a folder");
    EXPECT_EQ(NewNumberedFolder(project, "pic_", ".pic"), project + "/pic_2.pic");
    EXPECT_TRUE(FolderExists(project + "/pic_2.pic"));
    EXPECT_EQ(ReadFile(project + "/pic_1.pic"), "a file, not a folder");
    EXPECT_EQ(NewNumberedFolder(project + "/missing", "pic_", ".pic"), "");
}

TEST(DeleteFolderTree, DeletesEverythingButNeverFollowsLinksOut) {
    std::string root = MakeScratchFolder("tree");
    std::string outside = MakeScratchFolder("outside");
    WriteFile(outside + "/keep.txt", "precious");
    ASSERT_TRUE(EnsureFolder(root + "/sub"));
    ASSERT_TRUE(EnsureFolder(root + "/sub/.hidden"));
    WriteFile(root + "/sub/.hidden/a", "a");
    WriteFile(root + "/readonly", "r");
    // Removing a file needs write permission on its folder, not on the file, so a read-only file
    // must not stop the deletion.
    chmod((root + "/readonly").c_str(), 0444);
    // One link leads to a folder and the other to a file. Both have to go for the tree to
    // disappear, but as links: following either would reach keep.txt.
    ASSERT_EQ(symlink(outside.c_str(), (root + "/sub/link_to_outside").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (root + "/file_link").c_str()), 0);

    EXPECT_TRUE(DeleteFolderTree(root));

    EXPECT_FALSE(FolderExists(root));
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "precious");
}

TEST(DeleteFolderTree, MissingFolderIsNothingToDelete) {
    EXPECT_TRUE(DeleteFolderTree(penwick::test::HomeFolder() + "/never_made"));
}

TEST(DeleteFolderTree, ALinkGivenAsTheFolderIsRemovedNotFollowed) {
    std::string outside = MakeScratchFolder("target");
    WriteFile(outside + "/keep.txt", "precious");
    std::string link = penwick::test::HomeFolder() + "/link_folder";
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    // The return value is left open here; what counts is that the link's target keeps its content.
    DeleteFolderTree(link);
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "precious");
}

TEST(CopyFileChunked, CopiesFilesLargerThanOneBlockExactly) {
    std::string folder = MakeScratchFolder("copy");
    std::string bytes;
    // 7 and 256 have no common factor, so each run of 256 bytes holds every byte value once, zero
    // included. A copy that stopped at a zero byte or treated the data as text would give a
    // different result.
    for (int i = 0; i < 1300000; ++i) {
        bytes += static_cast<char>(i * 7 % 256);
    }
    WriteFile(folder + "/source", bytes);
    WriteFile(folder + "/dest", "old content");
    EXPECT_TRUE(CopyFileChunked(folder + "/source", folder + "/dest"));
    EXPECT_EQ(ReadFile(folder + "/dest"), bytes);
}

TEST(CopyFileChunked, FailsAndLeavesTheDestinationWhenEitherSideCannotBeOpened) {
    std::string folder = MakeScratchFolder("copyfail");
    WriteFile(folder + "/dest", "keep me");
    // The source has to be opened before the destination is emptied, or a missing source would
    // cost the old content.
    EXPECT_FALSE(CopyFileChunked(folder + "/missing", folder + "/dest"));
    EXPECT_EQ(ReadFile(folder + "/dest"), "keep me");

    WriteFile(folder + "/source", "data");
    EXPECT_FALSE(CopyFileChunked(folder + "/source", folder + "/no_folder/dest"));
    EXPECT_FALSE(FileExists(folder + "/no_folder/dest"));

    // A failed copy must not create the missing destination folder either, so the scratch folder
    // still has no subfolders.
    std::vector<std::string> left;
    ListSubFolders(folder, left, false);
    EXPECT_TRUE(left.empty());
}

// A file that can be read is copied aside and stays; one that is missing
// leaves nothing. (One without read permission is moved aside: the
// damaged-files table runs that case with the writer's own rights.)
TEST(KeepAside, CopiesAReadableFileBesideItselfAndReplacesAnOlderCopy) {
    std::string folder = MakeScratchFolder("aside");
    WriteFile(folder + "/conf", "<conf");
    // The copy's name is the whole path with _bad.xml added, and an older copy under that name is
    // overwritten.
    WriteFile(folder + "/conf_bad.xml", "older");
    EXPECT_TRUE(KeepAside(folder + "/conf"));
    EXPECT_EQ(ReadFile(folder + "/conf"), "<conf");
    EXPECT_EQ(ReadFile(folder + "/conf_bad.xml"), "<conf");

    EXPECT_FALSE(KeepAside(folder + "/missing"));
    EXPECT_FALSE(FileExists(folder + "/missing_bad.xml"));
}

TEST(ListSubFolders, ListsHiddenFoldersSkipsFilesAndCountsRecursion) {
    std::string root = MakeScratchFolder("list");
    EnsureFolder(root + "/a");
    EnsureFolder(root + "/.b");
    EnsureFolder(root + "/a/c");
    WriteFile(root + "/file", "x");

    std::vector<std::string> flat;
    // The two are a and .b: the plain file is skipped and a/c lies one level too deep. The order
    // is not promised by this test, hence the sort before comparing.
    EXPECT_EQ(ListSubFolders(root, flat, false), 2);
    std::sort(flat.begin(), flat.end());
    EXPECT_EQ(flat, (std::vector<std::string>{root + "/.b", root + "/a"}));

    std::vector<std::string> deep;
    // With recursion a/c is counted too, which makes 3.
    EXPECT_EQ(ListSubFolders(root, deep, true), 3);
}

TEST(ListSubFolders, MissingFolderGivesMinusOneAndAddsNothing) {
    // The list starts with an entry to show that a failure neither clears the list nor adds to it.
    // The -1 tells a missing folder from one without subfolders.
    std::vector<std::string> list{"kept"};
    EXPECT_EQ(ListSubFolders(penwick::test::HomeFolder() + "/nope", list, false), -1);
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

TEST(AtomicFile, UncommittedWriteLeavesThePreviousFileAndNoTemporary) {
    std::string folder = MakeScratchFolder("atomic");
    WriteFile(folder + "/conf", "previous");
    {
        // The block ends without Commit(), so the destructor has to drop the temporary. The
        // directory listing at the end of the test would show one left behind.
        AtomicFile file(folder + "/conf");
        ASSERT_TRUE(file.IsOpen());
        file.Write(std::string("half writ"));
    }
    EXPECT_EQ(ReadFile(folder + "/conf"), "previous");
    EXPECT_TRUE(WriteFileAtomically(folder + "/conf", "new"));
    EXPECT_EQ(ReadFile(folder + "/conf"), "new");

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"conf"});
}

TEST(AtomicFile, AFileThatAlreadyHoldsTheBytesIsLeftInPlace) {
    std::string folder = MakeScratchFolder("same");
    const std::string path = folder + "/paper.xml";
    // Tells a replaced file from an untouched one. The temporary exists beside the old file until
    // it takes its place, so a replacement brings another inode number, while a skipped write
    // keeps the old one. A failed stat gives 0.
    auto inode = [&path] {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    ASSERT_TRUE(WriteFileAtomically(path, "lines=20", 0644));
    const auto first = inode();

    struct Case {
        const char* bytes;
        mode_t mode;
        bool replaced;
    };
    const Case cases[] = {
        {"lines=20", 0644, false},  // the same bytes and permissions
        {"lines=21", 0644, true},   // one byte differs
        {"lines=2", 0644, true},    // shorter
        {"lines=2", 0600, true},    // the same bytes, tighter permissions
    };
    // The rows build on each other: each write is compared with the file the row before left. The
    // last row writes the same lines=2 as the third, so only the change from 0644 to 0600 can
    // cause its replacement.
    auto before = first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes, c.mode));
        EXPECT_EQ(ReadFile(path), c.bytes);
        EXPECT_EQ(inode() != before, c.replaced);
        before = inode();
    }
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // After five writes, replaced or skipped, paper.xml is the single entry, so no temporary was
    // left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, AWriterByNameFillsTheTemporaryThatCommitPutsInPlace) {
    std::string folder = MakeScratchFolder("by_name");
    const std::string path = folder + "/notebook.pwkb";
    WriteFile(path, "older archive");
    // The round without a commit comes first, while the older archive is still there to be kept.
    // The second round then replaces it.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        {
            AtomicFile file(path);
            ASSERT_TRUE(file.IsOpen());
            // The caller gets a full path, and its last part must follow the naming that the
            // clean-up of stale temporaries recognises.
            ASSERT_TRUE(IsTemporaryName(FileNameOf(file.TemporaryPath())));
            // As a library that opens its output by name writes it.
            WriteFile(file.TemporaryPath(), "new archive, written by name");
            if (commit) {
                EXPECT_TRUE(file.Commit());
            }
        }
        EXPECT_EQ(ReadFile(path), commit ? "new archive, written by name" : "older archive");
        EXPECT_EQ(ListFilesUnder(folder), std::vector<std::string>{"notebook.pwkb"});
    }
}

TEST(AtomicFile, FailureInAFolderThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteFileAtomically(penwick::test::HomeFolder() + "/missing/file", "x"));
}

TEST(AtomicFile, NewFilesGetTheRequestedPermissions) {
    std::string folder = MakeScratchFolder("mode");
    ASSERT_TRUE(WriteFileAtomically(folder + "/secret", "s", 0600));
    struct stat info {};
    ASSERT_EQ(stat((folder + "/secret").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

namespace {

// Another process in the middle of a write: it holds an AtomicFile of
// `path` until Die(), when it ends without finishing it.
class WritingChild {
  public:
    // Two pipes keep the processes in step. The child sends its temporary's name through ready, so
    // the constructor returns only once the write is under way. It then waits on release until
    // Die().
    explicit WritingChild(const std::string& path) {
        int ready[2];
        int release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            // The child must close its own copy of the write end, or its read below would not see
            // the end of the pipe when the parent closes the other copy.
            close(release[1]);
            AtomicFile file(path);
            file.Write("written by another copy");
            // The line break marks the end of the name for the parent, which reads byte by byte
            // and does not store it.
            const std::string temporary = file.TemporaryPath() + "\n";
            (void)!write(ready[1], temporary.data(), temporary.size());
            // No byte is ever sent; the read returns when the parent closes its end of release.
            char ignored;
            (void)!read(release[0], &ignored, 1);
            _exit(0);  // as a crash ends it: the temporary is never removed
        }
        // With the parent's copy of the write end closed, a child that dies early makes the loop
        // below end instead of wait forever.
        close(ready[1]);
        close(release[0]);
        char c;
        while (read(ready[0], &c, 1) == 1 && c != '\n') {
            m_temporary += c;
        }
        close(ready[0]);
        m_release = release[1];
    }
    // Closing the pipe wakes the child, which exits at once. Waiting for it makes sure that its
    // hold on the temporary is gone before the test goes on.
    void Die() {
        close(m_release);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    const std::string& Temporary() const { return m_temporary; }

  private:
    pid_t m_pid = -1;
    int m_release = -1;
    std::string m_temporary;
};

}  // namespace

TEST(RemoveStaleTemporaries, RemovesTemporariesNoWriteHoldsAndNeverFollowsLinks) {
    namespace fs = std::filesystem;
    std::string data = MakeScratchFolder("stale");
    std::string outside = MakeScratchFolder("outside");
    EnsureFolder(data + "/file_0/space0", true);
    // Left a moment ago by writes that died: however young, nothing holds
    // them.
    WriteFile(data + "/conf.tmp-Ab12Cd", "left over");
    WriteFile(data + "/file_0/pad.txt.tmp-000000", "left over");
    WriteFile(data + "/file_0/space0/notes.xml.tmp-zzzzzz", "left over");
    WriteFile(data + "/file_0/pad.txt", "the pad");
    // Three characters follow the dash where a temporary's name has six, so this file has to stay.
    WriteFile(data + "/file_0/notes.tmp-abc", "no temporary's name");
    WriteFile(outside + "/secret.tmp-abcdef", "outside");
    // One link leads to a folder holding a file with a temporary's name, and the other link has
    // such a name itself. Neither the links nor what they point at may be removed.
    fs::create_directory_symlink(outside, data + "/file_0/linked");
    fs::create_symlink(outside + "/secret.tmp-abcdef", data + "/file_0/link.tmp-abcdef");
    // Writes going on now, in this process and in another one.
    AtomicFile paper(data + "/file_0/paper.xml");
    ASSERT_TRUE(paper.Write("being written now"));
    WritingChild other(data + "/file_0/space0/notes.xml");
    // Works on the text of the path alone, so a link keeps its own name instead of being resolved
    // to its target.
    auto name = [&](const std::string& path) { return fs::path(path).lexically_relative(data); };

    // The 3 are the left-overs written above. The two temporaries still being written have
    // matching names too, and are spared because a write holds them.
    EXPECT_EQ(RemoveStaleTemporaries(data), 3);
    std::vector<std::string> left;
    for (const auto& item : fs::recursive_directory_iterator(data)) {
        // is_directory() follows links, so the link to the outside folder would count as a folder;
        // asking for links as well puts it in the list. The iterator itself does not descend into
        // linked folders by default.
        if (!item.is_directory() || item.is_symlink()) {
            left.push_back(name(item.path().string()).string());
        }
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"file_0/link.tmp-abcdef",    "file_0/linked",
                                         "file_0/notes.tmp-abc",      "file_0/pad.txt",
                                         name(paper.TemporaryPath()), name(other.Temporary())};
    // The names of the two live temporaries are not known beforehand, so their places in the list
    // come from sorting.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fs::exists(outside + "/secret.tmp-abcdef"));
    // The commit shows that the clean-up did not disturb a write going on in this process.
    EXPECT_TRUE(paper.Commit());
    EXPECT_EQ(ReadFile(data + "/file_0/paper.xml"), "being written now");

    // The other copy dies in its write: the next clean-up takes what it left.
    other.Die();
    EXPECT_TRUE(fs::exists(other.Temporary()));
    // The paper was committed above, so the dead child's temporary is the one file left to take.
    EXPECT_EQ(RemoveStaleTemporaries(data), 1);
    EXPECT_FALSE(fs::exists(other.Temporary()));
    EXPECT_EQ(RemoveStaleTemporaries(data + "/missing"), 0);
}

TEST(AtomicFile, ItsTemporariesAreKnownByName) {
    std::string folder = MakeScratchFolder("names");
    {
        AtomicFile file(folder + "/notes.xml");
        ASSERT_TRUE(file.IsOpen());
        // notes.xml was not there before and is not committed, so the open temporary is what the
        // folder holds.
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            EXPECT_TRUE(IsTemporaryName(item.path().filename().string())) << item.path();
        }
    }
    // Near misses, each breaking one part of the pattern: no suffix, three characters instead of
    // six, more text after the six, nothing before the suffix, and an underscore among the six.
    for (const char* name :
         {"notes.xml", "notes.tmp-abc", "x.tmp-abcdef.txt", ".tmp-abcdef", "x.tmp-abc_ef"}) {
        EXPECT_FALSE(IsTemporaryName(name)) << name;
    }
}

TEST(ListFilesUnder, ListsRegularFilesDepthFirstInNameOrderAndNothingElse) {
    std::string folder = MakeScratchFolder("walk");
    const std::string outside = MakeScratchFolder("walk_outside");
    WriteFile(outside + "/secret.txt", "outside");
    for (const char* name : {"b.txt", "a/z.txt", "a/c/d.txt", ".hidden", "c.txt"}) {
        const std::string path = folder + "/" + name;
        // Cuts the path at its last slash to get the parent folder. For a/c/d.txt that is a/c,
        // whose missing levels are made too; for b.txt it is the scratch folder, which exists.
        EnsureFolder(path.substr(0, path.rfind('/')), true);
        WriteFile(path, name);
    }
    EnsureFolder(folder + "/empty");
    WriteFile(folder + "/a/pad.txt.tmp-Ab3dE9", "cut off");
    ASSERT_EQ(symlink(outside.c_str(), (folder + "/link_to_folder").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), (folder + "/link_to_file").c_str()), 0);

    EXPECT_EQ(ListFilesUnder(folder),
              (std::vector<std::string>{".hidden", "a/c/d.txt", "a/z.txt", "b.txt", "c.txt"}));
    EXPECT_TRUE(ListFilesUnder(folder + "/missing").empty());
}

TEST(ReadWholeFile, TellsAnEmptyFileFromOneThatCannotBeRead) {
    std::string folder = MakeScratchFolder("read");
    std::string large(200000, 'x');
    // The last byte differs from the rest, so content with a lost or repeated tail would not
    // compare equal.
    large[199999] = 'y';
    WriteFile(folder + "/large", large);
    WriteFile(folder + "/empty", "");
    EXPECT_EQ(ReadWholeFile(folder + "/large"), large);
    // An empty file gives a string of length zero, which is not equal to nullopt; callers can rely
    // on that difference.
    EXPECT_EQ(ReadWholeFile(folder + "/empty"), std::string());
    EXPECT_EQ(ReadWholeFile(folder + "/missing"), std::nullopt);
    // A folder opens, then fails to read.
    EXPECT_EQ(ReadWholeFile(folder), std::nullopt);
}

TEST(RenamePath, MovesFoldersAndReportsWhatItCannotDo) {
    std::string folder = MakeScratchFolder("rename");
    EnsureFolder(folder + "/from");
    WriteFile(folder + "/from/pad.txt", "text");
    ASSERT_TRUE(RenamePath(folder + "/from", folder + "/to"));
    EXPECT_FALSE(FolderExists(folder + "/from"));
    EXPECT_EQ(ReadFile(folder + "/to/pad.txt"), "text");
    // The first rename took the source away, so repeating it has to fail.
    EXPECT_FALSE(RenamePath(folder + "/from", folder + "/again"));
}

TEST(RegularFileFacts, GivesSizeAndLastChangeOfRegularFilesOnly) {
    const std::string folder = MakeScratchFolder("facts");
    WriteFile(folder + "/five", "12345");
    // The first entry is the access time and the second the modification time. A fixed moment in
    // whole seconds lets the result be compared exactly.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/five").c_str(), times, 0), 0);
    const std::optional<FileFacts> facts = RegularFileFacts(folder + "/five");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 5u);
    EXPECT_EQ(facts->modified, 1000000000);
    EXPECT_FALSE(RegularFileFacts(folder));
    EXPECT_FALSE(RegularFileFacts(folder + "/missing"));
}
