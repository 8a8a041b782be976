/*
 * Tests that ConfinedFolder creates files and folders beneath its root and nowhere else, and that
 * RegularFileReader opens regular files alone. MakeBox sets up a root with links leading out to a
 * neighbouring folder; a path is then tried as a list of names, and ExpectNothingOutside compares
 * the surroundings with how MakeBox left them. The tables pair each path with the outcome it must
 * have, so a refused path is checked for traces as well as for the refusal.
 */
#include "platform/confined_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/file_system.h"
#include "platform/regular_file_reader.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using platform::ConfinedFolder;
using platform::RegularFileReader;

namespace {

// A box holding the root to write beneath and, beside it, a folder that
// must stay as it is. The root holds a link to that folder, a link to a
// file in it, and a plain file.
struct Box {
    std::string path;
    std::string root;
    std::string outside;
};

Box MakeBox(const std::string& name) {
    Box box;
    box.path = MakeScratchFolder(name);
    box.root = box.path + "/root";
    box.outside = box.path + "/outside";
    // EXPECT, not ASSERT, as an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(platform::EnsureFolder(box.root));
    EXPECT_TRUE(platform::EnsureFolder(box.outside));
    WriteFile(box.outside + "/keep.txt", "precious");
    WriteFile(box.root + "/file", "a file, not a folder");
    EXPECT_EQ(symlink(box.outside.c_str(), (box.root + "/to_outside").c_str()), 0);
    EXPECT_EQ(symlink((box.outside + "/keep.txt").c_str(), (box.root + "/to_keep").c_str()), 0);
    return box;
}

// A set, because the directory iterator gives its entries in no fixed order.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Nothing was written beside the root or into the folder beside it.
void ExpectNothingOutside(const Box& box) {
    EXPECT_EQ(NamesIn(box.path), (std::set<std::string>{"root", "outside"}));
    EXPECT_EQ(NamesIn(box.outside), (std::set<std::string>{"keep.txt"}));
    // A write through the link to_keep would leave the names alone and show here.
    EXPECT_EQ(ReadFile(box.outside + "/keep.txt"), "precious");
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    // lstat looks at the name itself, so a link still standing there fails where stat would answer
    // for its target.
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Join(const std::string& root, const std::vector<std::string>& names) {
    std::string path = root;
    for (const std::string& name : names) {
        path += "/" + name;
    }
    return path;
}

}  // namespace

TEST(ConfinedFolder, CreatesFilesBeneathTheRootOnlyAndNeverThroughALink) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool created;
    };
    // The explicit lengths keep the bytes after a zero: "..\0x" stays four bytes, where a
    // conversion from the plain literal would stop at "..".
    const Case cases[] = {
        {"a new file in new folders", {"a", "b", "new.txt"}, true},
        {"a link to a file is replaced, not written through", {"to_keep"}, true},
        {"a link to a folder on the way", {"to_outside", "new.txt"}, false},
        {"a file where a folder is needed", {"file", "new.txt"}, false},
        {"a climb out of the root", {"..", "new.txt"}, false},
        {"a climb after a folder", {"a", "..", "..", "new.txt"}, false},
        {"a file named ..", {"a", ".."}, false},
        {"a file named .", {"."}, false},
        {"an empty name", {"", "new.txt"}, false},
        {"a name holding a slash", {"a/../../new.txt"}, false},
        // The system reads a name up to its zero byte: this one is "..".
        {"a climb before a zero byte", {std::string("..\0x", 4), "new.txt"}, false},
        {"a file named . before a zero byte", {std::string(".\0x", 3)}, false},
        {"no name at all", {}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new box for each case, so that folders such as "a" made by one cannot help the next.
        const Box box = MakeBox("create_" + std::to_string(n++));
        {
            ConfinedFolder folder(box.root);
            ASSERT_TRUE(folder.IsOpen());
            ConfinedFolder::NewFile file = folder.CreateFile(c.names);
            EXPECT_EQ(file.IsOpen(), c.created);
            EXPECT_EQ(file.Write("new", 3), c.created);
        }
        if (c.created) {
            const std::string path = Join(box.root, c.names);
            EXPECT_TRUE(IsRegularFile(path));
            EXPECT_EQ(ReadFile(path), "new");
        }
        ExpectNothingOutside(box);
    }
}

TEST(ConfinedFolder, MakesFoldersBeneathTheRootOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool made;
    };
    // An empty list succeeds here, as the root is already a folder, but fails for CreateFile,
    // which needs a last name for the file. The path ".." leads to a folder that exists, so a
    // climb there would leave no trace and the returned value alone shows it.
    const Case cases[] = {
        {"new nested folders", {"a", "b", "c"}, true},
        {"the root itself", {}, true},
        {"a link to a folder", {"to_outside"}, false},
        {"below a link to a folder", {"to_outside", "x"}, false},
        {"a file's name", {"file"}, false},
        {"a climb out of the root", {".."}, false},
        {"a climb after a folder", {"a", "..", "..", "x"}, false},
        {"a climb before a zero byte",
         {"a", std::string("..\0x", 4), std::string("..\0", 3)},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Box box = MakeBox("folder_" + std::to_string(n++));
        {
            ConfinedFolder folder(box.root);
            EXPECT_EQ(folder.MakeFolder(c.names), c.made);
        }
        if (c.made) {
            EXPECT_TRUE(platform::FolderExists(Join(box.root, c.names)));
        }
        ExpectNothingOutside(box);
    }
}

TEST(ConfinedFolder, AFolderSwappedForALinkIsNotFollowedWhenEnteredAgain) {
    // The handles of the last path are kept between files; a folder that is
    // left and entered again is looked up anew, link check included.
    const Box box = MakeBox("swap");
    ConfinedFolder folder(box.root);
    ASSERT_TRUE(folder.CreateFile({"a", "one.txt"}).IsOpen());
    ASSERT_TRUE(folder.CreateFile({"b", "two.txt"}).IsOpen());
    // symlink fails on a name in use, so the folder goes first; entering b before has made the
    // kept handles leave a.
    ASSERT_TRUE(platform::DeleteFolderTree(box.root + "/a"));
    ASSERT_EQ(symlink(box.outside.c_str(), (box.root + "/a").c_str()), 0);
    EXPECT_FALSE(folder.CreateFile({"a", "three.txt"}).IsOpen());
    ExpectNothingOutside(box);
}

TEST(ConfinedFolder, MakesAMissingRootAndSetsAFilesWriteTime) {
    const std::string root = MakeScratchFolder("missing_root") + "/one/two";
    ConfinedFolder folder(root);
    ASSERT_TRUE(folder.IsOpen());
    {
        ConfinedFolder::NewFile file = folder.CreateFile({"dated.txt"});
        ASSERT_TRUE(file.Write("x", 1));
        // Set after the write, since a later write would bring the time back to now.
        file.SetWriteTime(1000000000);
    }
    struct stat info {};
    ASSERT_EQ(stat((root + "/dated.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, 1000000000);

    // A plain file stands where the root's parent should be, so the root cannot be made.
    const std::string blocked = MakeScratchFolder("blocked") + "/file";
    WriteFile(blocked, "");
    EXPECT_FALSE(ConfinedFolder(blocked + "/root").IsOpen());
}

TEST(RegularFileReader, ReadsARegularFileWholeAndRefusesEverythingElse) {
    const std::string folder = MakeScratchFolder("reader");
    std::string bytes;
    // 70000 bytes make 17 full blocks of 4096 and one of 368, so the last read is short. As 13
    // shares no factor with 256, the pattern runs through all 256 byte values, zero included.
    for (int i = 0; i < 70000; ++i) {
        bytes += static_cast<char>(i * 13 % 256);
    }
    WriteFile(folder + "/file", bytes);
    // The link leads to the file that opens, so its refusal is due to the link and not to the
    // target.
    ASSERT_EQ(symlink((folder + "/file").c_str(), (folder + "/link").c_str()), 0);
    ASSERT_TRUE(platform::EnsureFolder(folder + "/folder"));

    struct Case {
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {"file", true},
        {"link", false},
        {"folder", false},
        {"missing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegularFileReader reader(folder + "/" + c.name);
        EXPECT_EQ(reader.IsOpen(), c.opens);
        char block[4096];
        if (!c.opens) {
            EXPECT_EQ(reader.Read(block, sizeof block), -1);
            continue;
        }
        struct stat info {};
        ASSERT_EQ(stat((folder + "/file").c_str(), &info), 0);
        EXPECT_EQ(reader.Size(), bytes.size());
        EXPECT_EQ(reader.WriteTime(), info.st_mtime);
        std::string read;
        long got;
        // The loop ends on 0 and on -1 alike; the test after it tells the end of the file from an
        // error.
        while ((got = reader.Read(block, sizeof block)) > 0) {
            read.append(block, static_cast<std::size_t>(got));
        }
        EXPECT_EQ(got, 0);
        EXPECT_EQ(read, bytes);
    }
}
