/*
 * Checks which folder a starting copy of the program works in: the selected project, the first
 * free one met by a walk over the data folder, or a new project. Each test builds a data folder
 * with a store over it, takes locks to play other running copies, and calls ChooseWorkingFolder
 * with a process lock not yet held. The results checked are the returned kind and folder, but also
 * the side effects: debris deleted from disk and from the store, and whether the process lock
 * stays held.
 */
#include "projects/working_folder_choice.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "projects/project_store.h"
#include "settings/preferences.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::WriteFile;
using Kind = WorkingFolderChoice::Kind;

namespace {

// A data folder with a project store over it.
struct DataFolder {
    // Members are initialised in the order they are declared, so path and prefs must stay above
    // the store that is built from them.
    std::string path = MakeScratchFolder("data");
    Preferences prefs;
    ProjectStore store{path, prefs};

    // Without a pad the folder is what the walk treats as debris, unless something holds it.
    std::string Folder(const std::string& name, bool with_pad) {
        std::string folder = path + "/" + name;
        platform::EnsureFolder(folder);
        if (with_pad) {
            WriteFile(folder + "/pad.txt", "text");
        }
        return folder;
    }

    // The sub-folders in the order the walk meets them.
    std::vector<std::string> Listing() {
        std::vector<std::string> folders;
        platform::ListSubFolders(path, folders, false);
        return folders;
    }
};

}  // namespace

TEST(WorkingFolderChoice, WalkDeletesDebrisAndOpensTheFirstProjectFolder) {
    DataFolder data;
    data.Folder("file_0", false);
    data.Folder("file_1", false);
    data.Folder("file_2", false);
    data.Folder("user_moods", false);
    data.Folder("extra", false);
    std::vector<std::string> projects;
    // The listing order need not follow the names, so the folders get their roles by position in
    // the listing. Which one the walk should delete and which it should open is known only after
    // this loop.
    for (const std::string& folder : data.Listing()) {
        if (platform::FileNameOf(folder).rfind("file_", 0) == 0) {
            projects.push_back(folder);
        }
    }
    // In listing order: the first lacks a pad, the second and third hold one.
    WriteFile(projects[1] + "/pad.txt", "text");
    // Either pad name makes a folder a project. This one is also free, but comes later than
    // projects[1] and so must not be chosen.
    WriteFile(projects[2] + "/pad.rtf", "{\\rtf1}");

    FolderLock process_lock;
    WorkingFolderChoice choice = ChooseWorkingFolder(data.store, process_lock, "", false);

    EXPECT_EQ(choice.kind, Kind::FirstFree);
    EXPECT_EQ(choice.folder, projects[1]);
    EXPECT_FALSE(platform::FolderExists(projects[0]));
    EXPECT_TRUE(platform::FolderExists(projects[2]));
    // Neither of these has a pad, yet they must survive, since only project folders can be debris.
    EXPECT_TRUE(platform::FolderExists(data.path + "/user_moods"));
    EXPECT_TRUE(platform::FolderExists(data.path + "/extra"));
    EXPECT_TRUE(process_lock.IsHeld()) << "held until the window holds its folder";
}

TEST(WorkingFolderChoice, WalkSkipsFoldersAnotherCopyHoldsEvenWithoutAPad) {
    DataFolder data;
    std::string held_project = data.Folder("file_0", true);
    std::string held_new = data.Folder("file_1", false);  // a new project: no pad yet
    // Locks in this same process stand in for other copies, which works only if two FolderLock
    // objects exclude each other on one folder. They must live until the choice is made.
    FolderLock other_copy_a;
    FolderLock other_copy_b;
    ASSERT_TRUE(other_copy_a.Acquire(held_project));
    ASSERT_TRUE(other_copy_b.Acquire(held_new));

    FolderLock process_lock;
    WorkingFolderChoice choice = ChooseWorkingFolder(data.store, process_lock, "", false);

    EXPECT_EQ(choice.kind, Kind::NewProject);
    EXPECT_TRUE(platform::FolderExists(held_new)) << "a folder in use is never debris";
}

TEST(WorkingFolderChoice, DebrisIsRemovedFromTheListsToo) {
    DataFolder data;
    std::string debris = data.Folder("file_0", false);
    auto record = std::make_unique<ProjectInfo>();
    record->uuid = "u-1";
    // The store takes over the record, so from here on it is reached through the returned pointer.
    ProjectInfo* added = data.store.AddProject(nullptr, std::move(record), false);
    ASSERT_TRUE(data.store.RegisterOpenFolder(debris, *added));

    FolderLock process_lock;
    // The result is ignored, as only the clean-up matters: the folder's registration and its
    // project record must both go.
    ChooseWorkingFolder(data.store, process_lock, "", false);

    EXPECT_FALSE(data.store.UuidOfOpenFolder(debris));
    EXPECT_EQ(data.store.FindProjectByUuid("u-1"), nullptr);
}

TEST(WorkingFolderChoice, SelectedProjectFolder) {
    struct Case {
        const char* name;
        bool exists;
        bool pad;
        bool held;
        Kind expected;
        bool still_there;
    };
    // A selected folder that cannot be opened leads to a new project, not to the walk; otherwise
    // these cases would return FirstFree with file_9. The lock outweighs the missing pad: a held
    // folder stays, a free one without a pad is deleted.
    const Case cases[] = {
        {"opens when free", true, true, false, Kind::SelectedProject, true},
        {"held by another copy", true, true, true, Kind::NewProject, true},
        {"without pad is debris", true, false, false, Kind::NewProject, false},
        {"without pad but held is kept", true, false, true, Kind::NewProject, true},
        {"missing", false, false, false, Kind::NewProject, false},
    };
    for (const Case& c : cases) {
        DataFolder data;
        data.Folder("file_9", true);  // the walk would take this one; it must not run
        std::string selected = data.path + "/file_0";
        if (c.exists) {
            data.Folder("file_0", c.pad);
        }
        FolderLock other_copy;
        if (c.held) {
            ASSERT_TRUE(other_copy.Acquire(selected));
        }
        FolderLock process_lock;
        WorkingFolderChoice choice = ChooseWorkingFolder(data.store, process_lock, selected, false);
        EXPECT_EQ(choice.kind, c.expected) << c.name;
        if (c.expected == Kind::SelectedProject) {
            EXPECT_EQ(choice.folder, selected);
        }
        // For the missing case this also shows that the choice does not create the selected
        // folder.
        EXPECT_EQ(platform::FolderExists(selected), c.still_there) << c.name;
    }
}

// Something other than a file at the pad's name is a damaged pad, not a
// missing one: the folder holds a project, whose notes and photos would go
// with it, and is opened (where the pad is said to be unreadable).
TEST(WorkingFolderChoice, AFolderWhosePadIsAFolderIsAProjectNotDebris) {
    for (const char* pad : {"pad.txt", "pad.rtf"}) {
        SCOPED_TRACE(pad);
        DataFolder data;
        std::string project = data.Folder("file_0", false);
        ASSERT_TRUE(platform::EnsureFolder(project + "/" + pad));
        WriteFile(project + "/space0_notes", "notes");

        FolderLock walk_lock;
        WorkingFolderChoice walked = ChooseWorkingFolder(data.store, walk_lock, "", false);
        EXPECT_EQ(walked.kind, Kind::FirstFree);
        EXPECT_EQ(walked.folder, project);
        // The walk returns with its process lock still held, so it is released here to keep the
        // second choice from meeting a busy lock.
        walk_lock.Release();

        FolderLock selected_lock;
        WorkingFolderChoice selected =
            ChooseWorkingFolder(data.store, selected_lock, project, false);
        EXPECT_EQ(selected.kind, Kind::SelectedProject);
        EXPECT_TRUE(platform::FileExists(project + "/space0_notes"));
    }
}

TEST(WorkingFolderChoice, CommandLineFilesOrABusyProcessLockGiveANewProject) {
    DataFolder data;
    data.Folder("file_0", true);
    {
        // The inner scope ends this lock before the second half locks the same data folder. The
        // project in file_0 is free, so only the command line flag keeps the walk from opening it.
        FolderLock process_lock;
        EXPECT_EQ(ChooseWorkingFolder(data.store, process_lock, "", true).kind, Kind::NewProject);
    }
    FolderLock other_copy_choosing;
    // The process lock is a lock on the data folder itself. When another copy has it, the choice
    // falls back to a new project and leaves its own lock not held.
    ASSERT_TRUE(other_copy_choosing.Acquire(data.path));
    FolderLock process_lock;
    EXPECT_EQ(ChooseWorkingFolder(data.store, process_lock, "", false).kind, Kind::NewProject);
    EXPECT_FALSE(process_lock.IsHeld());
}
