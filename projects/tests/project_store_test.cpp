/*
 * Checks that the lists of projects, contexts and open folders agree with what is on disk, using a
 * scratch data folder for each case. Data joins a store to such a folder and to counting
 * preferences, and its helpers write working folders and add records. Loading is tried by first
 * preparing the list file or the folders and then loading, often into a second store on the same
 * folder, as a new start would. The scripted window answers the store's questions and records
 * them. The store owns the records, so a pointer from Add holds only until that record is replaced
 * or removed.
 */
#include "projects/project_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "projects/i_project_window.h"
#include "settings/preferences.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace {

struct CountingPrefs : Preferences {
    int notified = 0;
    std::function<void()> on_notify;  // what a listener does when told
    void NotifyPrefsUsers() override {
        ++notified;
        // Calling an empty std::function throws, and most tests set no listener.
        if (on_notify) {
            on_notify();
        }
    }
};

// A main window that answers the store's questions from a script.
struct ScriptedWindow : IProjectWindow {
    // The place of the button pressed, counted from 0; -1 stands for a box closed without a
    // choice.
    int answer = -1;
    std::vector<std::string> asked;
    // The buttons of the latest question only, while `asked` collects every message.
    std::vector<std::string> buttons;
    std::vector<std::string> saved_to_new_file;  // the folders
    std::string folder;
    // Not owned: the store has to set it anew when it lets go of the record it points to.
    ProjectInfo* current = nullptr;

    int AskWriter(const std::string& message, const std::vector<std::string>& b, int) override {
        asked.push_back(message);
        buttons = b;
        return answer;
    }
    bool SaveOpenFolderToNewFile(const std::string& saved) override {
        saved_to_new_file.push_back(saved);
        // Reports the save as done, so the store goes on as after a successful one.
        return true;
    }
    std::string GetProjectFolder() const override { return folder; }
    ProjectInfo* CurrentProject() const override { return current; }
    void SetCurrentProject(ProjectInfo* project) override { current = project; }
};

// The store is built from the path and the preferences, so both must stay declared before it. Its
// lists start empty; a test that wants them read from the folder calls LoadProjectLists itself.
struct Data {
    std::string path = MakeScratchFolder("data");
    CountingPrefs prefs;
    ProjectStore store{path, prefs};

    // Makes a folder with a pad, which is what lets a stray folder be opened again rather than
    // deleted. Without a pinfo text no "pinfo.xml" is written, so the missing file can be tried as
    // well.
    std::string ProjectFolder(const std::string& name, const std::string& pinfo = "") {
        std::string folder = path + "/" + name;
        platform::EnsureFolder(folder);
        WriteFile(folder + "/pad.txt", "pad");
        if (!pinfo.empty()) {
            WriteFile(folder + "/pinfo.xml", pinfo);
        }
        return folder;
    }

    // Adds without a window and without telling listeners. The identifier matters: a second record
    // with that of a closed project takes its place and frees the first, so pointers from earlier
    // calls may end here.
    ProjectInfo* Add(const std::string& title, const std::string& uuid,
                     const std::string& file = "") {
        auto record = std::make_unique<ProjectInfo>();
        record->project_title = title;
        record->uuid = uuid;
        record->project_file = file;
        return store.AddProject(nullptr, std::move(record), false);
    }
};

// An empty identifier leaves out the whole element, while an empty file gives an empty element.
// The contexts are passed as ready XML elements, and nothing is escaped.
std::string Pinfo(const std::string& title, const std::string& uuid, const std::string& file = "",
                  const std::string& contexts = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project_info>\n <project_title>" + title +
           "</project_title>\n" + (uuid.empty() ? "" : " <uuid>" + uuid + "</uuid>\n") +
           " <project_file>" + file + "</project_file>\n <contexts>" + contexts +
           "</contexts>\n</project_info>\n";
}

// Keeps the order of the list, so the tests also see where a record was put.
std::vector<std::string> Titles(const ProjectStore& store) {
    std::vector<std::string> titles;
    for (const auto& record : store.Projects()) {
        titles.push_back(record->project_title);
    }
    return titles;
}

}  // namespace

TEST(DefaultNames, OneWalkFromTheFrontWithoutRestarting) {
    struct Case {
        std::vector<std::string> titles;
        const char* expected;
    };
    // Traced for "New Project 2", "New Project 1": the candidate starts at 1, does not match the
    // first title, matches the second and becomes 2, and the walk is over. The result is "New
    // Project 2" although that title exists, because the walk does not start again. In the last
    // case 1 is met, then 2, which gives 3.
    const Case cases[] = {
        {{}, "New Project 1"},
        {{"New Project 1"}, "New Project 2"},
        {{"New Project 2", "New Project 1"}, "New Project 2"},
        {{"New Project 1", "Essay", "New Project 2"}, "New Project 3"},
    };
    for (const Case& c : cases) {
        Data data;
        int n = 0;
        for (const std::string& title : c.titles) {
            // Each record needs an identifier of its own, or it would replace the one before it.
            data.Add(title, "u" + std::to_string(++n));
        }
        EXPECT_EQ(data.store.NextNewProjectName(), c.expected);
    }
    Data data;
    data.store.UserContexts() = {"New Context 1", "Poems", "New Context 2"};
    EXPECT_EQ(data.store.NextNewContextName(), "New Context 3");
}

TEST(ProjectInfoFile, IsWrittenAndReadBack) {
    Data data;
    std::string folder = data.ProjectFolder("file_0");
    ProjectInfo written;
    written.project_title = "Essay & <notes>";
    written.uuid = "0f0e";
    written.project_file = "/home/w/essay.itx";
    // The empty context in the middle is dropped on writing, so two come back from three.
    written.contexts = {"Work", "", "Ideas"};
    ASSERT_TRUE(written.SaveProjectInfo(folder));
    EXPECT_EQ(ReadFile(folder + "/pinfo.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<project_info>\n"
              " <project_title>Essay &amp; &lt;notes&gt;</project_title>\n"
              " <uuid>0f0e</uuid>\n"
              " <project_file>/home/w/essay.itx</project_file>\n"
              " <contexts>\n"
              "  <context>Work</context>\n"
              "  <context>Ideas</context>\n"
              " </contexts>\n"
              "</project_info>\n");

    ProjectInfo read;
    // With no file passed in, the path stored in "pinfo.xml" is used.
    read.LoadProjectInfo(folder, "", data.store);
    EXPECT_EQ(read.project_title, "Essay & <notes>");
    EXPECT_EQ(read.uuid, "0f0e");
    EXPECT_EQ(read.project_file, "/home/w/essay.itx");
    EXPECT_EQ(read.contexts, (std::vector<std::string>{"Work", "Ideas"}));

    // A path passed by the caller wins over the stored one.
    ProjectInfo given;
    given.LoadProjectInfo(folder, "/elsewhere/opened.itx", data.store);
    EXPECT_EQ(given.project_file, "/elsewhere/opened.itx");
}

TEST(ProjectInfoFile, MissingOrDamagedFileStartsAfreshAndKeepsTheDamagedCopy) {
    Data data;
    data.Add("New Project 1", "taken");
    std::string missing = data.ProjectFolder("file_0");
    ProjectInfo fresh;
    fresh.LoadProjectInfo(missing, "", data.store);
    // "New Project 1" is taken by the record added above, so the default name moves on to 2.
    EXPECT_EQ(fresh.project_title, "New Project 2");
    // The usual text form of a UUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(fresh.uuid.size(), 36u);
    EXPECT_TRUE(platform::FileExists(missing + "/pinfo.xml"));
    // There was nothing to keep aside, so no copy is made.
    EXPECT_FALSE(platform::FileExists(missing + "/pinfo.xml_bad.xml"));

    std::string damaged = data.ProjectFolder("file_1", "<project_info><project_title>Half");
    ProjectInfo repaired;
    repaired.LoadProjectInfo(damaged, "", data.store);
    // 2 once more: the fresh record above was never added to the store, so its name does not count
    // as taken.
    EXPECT_EQ(repaired.project_title, "New Project 2");
    EXPECT_EQ(ReadFile(damaged + "/pinfo.xml_bad.xml"), "<project_info><project_title>Half");
    // A second load gives the same identifier only if the first wrote a valid file in place of the
    // damaged one; otherwise another would have been made up.
    ProjectInfo again;
    again.LoadProjectInfo(damaged, "", data.store);
    EXPECT_EQ(again.uuid, repaired.uuid) << "the fresh file was written";
}

// Saving a project writes to its file without asking: a record read from
// disk is followed only to a full path of an ".itx" or ".txt" file, in
// "pinfo.xml" and in the list of projects alike.
TEST(ProjectInfoFile, AProjectFileIsTakenOnlyWhenItIsOneSavingMayWrite) {
    // The ending counts in either letter case but has to be the very end of the name: "STORY.ITX"
    // is taken and "story.itx.sh" is not. A bare file name and a path with a drive letter are not
    // full paths here.
    const struct {
        const char* file;
        bool taken;
    } cases[] = {
        {"/home/w/story.itx", true},
        {"/home/w/STORY.ITX", true},
        {"/home/w/story.txt", true},
        {"/home/w/.bashrc", false},
        {"/home/w/.ssh/authorized_keys", false},
        {"/home/w/story.itx.sh", false},
        {"story.itx", false},
        {"C:\\Documents\\story.itx", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Data data;
        std::string folder = data.ProjectFolder("file_0", Pinfo("Letters", "u-1", c.file));
        ProjectInfo record;
        record.LoadProjectInfo(folder, "", data.store);
        EXPECT_EQ(record.project_file, c.taken ? c.file : "");

        // The list of an open project, whose record stays whatever its file.
        std::string open = data.ProjectFolder("file_1", Pinfo("Open", "u-2"));
        // The project is listed with an open folder, so it is not dropped as a closed project
        // whose file is gone, and only the file field can differ.
        WriteFile(data.store.OpenFilesPath(),
                  "<open_files><file><dir>" + open +
                      "</dir><uuid>u-2</uuid></file><projects><project><title>Open</title><file>" +
                      c.file + "</file><uuid>u-2</uuid></project></projects></open_files>");
        data.store.LoadProjectLists();
        const ProjectInfo* listed = data.store.FindProjectByUuid("u-2");
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->project_file, c.taken ? c.file : "");
    }
}

// The title is read from the file and only the identifier is made up. Since it is not written
// back, two loads of the same folder give two different ones.
TEST(ProjectInfoFile, MissingIdentifierIsRepairedInMemoryOnly) {
    Data data;
    std::string folder = data.ProjectFolder("file_0", Pinfo("Letters", ""));
    ProjectInfo first;
    first.LoadProjectInfo(folder, "", data.store);
    ProjectInfo second;
    second.LoadProjectInfo(folder, "", data.store);
    EXPECT_EQ(first.project_title, "Letters");
    EXPECT_FALSE(first.uuid.empty());
    EXPECT_NE(first.uuid, second.uuid);
    EXPECT_EQ(ReadFile(folder + "/pinfo.xml").find("<uuid>"), std::string::npos);
}

TEST(OpenFilesList, IsOnlyWrittenWhileAFolderIsOpen) {
    Data data;
    // Text that is not a list, so any write by the store would show.
    WriteFile(data.store.OpenFilesPath(), "earlier file");
    data.Add("Closed", "u1", "/x.itx");
    EXPECT_EQ(ReadFile(data.store.OpenFilesPath()), "earlier file");

    std::string folder = data.ProjectFolder("file_0");
    data.store.UserContexts() = {"Work"};
    ProjectInfo* open = data.Add("Open", "u2");
    // The empty context is kept in the list of projects, as an empty element, unlike in
    // "pinfo.xml", where it is left out.
    open->contexts = {"Work", ""};
    // A record without an identifier does not appear in the text expected below.
    auto nameless = std::make_unique<ProjectInfo>();
    nameless->project_title = "No identifier";
    data.store.AddProject(nullptr, std::move(nameless), false);
    // Registering saves the lists, so the file is complete without a separate save.
    ASSERT_TRUE(data.store.RegisterOpenFolder(folder, *open));
    EXPECT_EQ(ReadFile(data.store.OpenFilesPath()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<open_files>\n"
              " <file>\n"
              "  <dir>" +
                  folder +
                  "</dir>\n"
                  "  <uuid>u2</uuid>\n"
                  " </file>\n"
                  " <contexts>\n"
                  "  <context>Work</context>\n"
                  " </contexts>\n"
                  " <projects>\n"
                  "  <project>\n"
                  "   <title>Closed</title>\n"
                  "   <file>/x.itx</file>\n"
                  "   <path/>\n"
                  "   <uuid>u1</uuid>\n"
                  "   <contexts/>\n"
                  "  </project>\n"
                  "  <project>\n"
                  "   <title>Open</title>\n"
                  "   <file/>\n"
                  "   <path/>\n"
                  "   <uuid>u2</uuid>\n"
                  "   <contexts>\n"
                  "    <context>Work</context>\n"
                  "    <context/>\n"
                  "   </contexts>\n"
                  "  </project>\n"
                  " </projects>\n"
                  "</open_files>\n");
}

TEST(OpenFilesList, LoadsWhatWasSavedAndDropsLostClosedProjects) {
    Data saved;
    std::string kept_file = MakeScratchFolder("elsewhere") + "/kept.itx";
    WriteFile(kept_file, "zip");
    std::string folder = saved.ProjectFolder("file_0", Pinfo("Open", "u-open"));
    saved.store.UserContexts() = {"Poems", "Work"};
    // Of the closed projects only this one has a file that exists. "Lost" names one that does not
    // and "Never saved" names none, so both go when the lists are loaded; "Open" has no file
    // either, but its open folder keeps it.
    saved.Add("Kept", "u-kept", kept_file);
    saved.Add("Lost", "u-lost", "/gone/lost.itx");
    saved.Add("Never saved", "u-never");
    ProjectInfo* open = saved.Add("Open", "u-open");
    ASSERT_TRUE(saved.store.RegisterOpenFolder(folder, *open));

    CountingPrefs prefs;
    // A second store on the same folder, so that everything below has come from the disk.
    ProjectStore loaded(saved.path, prefs);
    loaded.LoadProjectLists();
    EXPECT_EQ(Titles(loaded), (std::vector<std::string>{"Kept", "Open"}));
    EXPECT_EQ(loaded.UserContexts(), (std::vector<std::string>{"Poems", "Work"}));
    EXPECT_EQ(loaded.UuidOfOpenFolder(folder), "u-open");
    EXPECT_EQ(loaded.OpenFolderOfUuid("u-open"), folder);
    // An open folder without a project file gives an empty string, not an empty optional; the
    // comparison would fail for the latter.
    EXPECT_EQ(loaded.ProjectFileOfOpenFolder(folder), "");
}

TEST(OpenFilesList, IgnoresFileEntriesMissingADirOrUuid) {
    Data data;
    std::string folder = data.ProjectFolder("file_0", Pinfo("A", "u-a"));
    // The first entry lacks the folder, the second the identifier and has an element besides; the
    // third is whole. The second and third name the same folder, so the identifier found for it
    // shows which of them counted.
    WriteFile(data.store.OpenFilesPath(),
              "<open_files><file><dir></dir><uuid>u-a</uuid></file>"
              "<file><dir>" +
                  folder +
                  "</dir><uuid></uuid><filename>old</filename></file>"
                  "<file><dir>" +
                  folder +
                  "</dir><uuid>u-a</uuid></file>"
                  "<projects><project><title>A</title><uuid>u-a</uuid></project></projects>"
                  "</open_files>");
    data.store.LoadProjectLists();
    EXPECT_EQ(data.store.OpenFolders().size(), 1u);
    EXPECT_EQ(data.store.UuidOfOpenFolder(folder), "u-a");
}

// The open folders are loaded, saved into and deleted with their project: a
// list that names anything but a working folder of the data folder is not
// followed there.
TEST(OpenFilesList, PassesOverFoldersThatAreNoWorkingFolderOfTheDataFolder) {
    Data data;
    std::string folder = data.ProjectFolder("file_0", Pinfo("A", "u-a"));
    const std::string outside = MakeScratchFolder("outside");
    std::string entries;
    // Tried are folders elsewhere, the data folder itself, names without a number or with a letter
    // after it, and paths that begin with a working folder but leave it through "..". The valid
    // one comes last, so a refused entry must not end the reading.
    for (const std::string& dir :
         {outside, data.path, data.path + "/extra", data.path + "/file_", data.path + "/file_1x",
          data.path + "/file_0/..", data.path + "/file_0/../../outside", folder}) {
        entries += "<file><dir>" + dir + "</dir><uuid>u-a</uuid></file>";
    }
    WriteFile(data.store.OpenFilesPath(),
              "<open_files>" + entries +
                  "<projects><project><title>A</title><uuid>u-a</uuid></project></projects>"
                  "</open_files>");
    data.store.LoadProjectLists();
    EXPECT_EQ(data.store.OpenFolders(), (ProjectStore::OpenFiles{{folder, "u-a"}}));
}

TEST(OpenFilesList, DamagedFileIsKeptAsideAndTheListsAreRebuiltByScanning) {
    Data data;
    std::string a = data.ProjectFolder("file_0", Pinfo("A", "u-a", "", "<context>Work</context>"));
    std::string b = data.ProjectFolder(
        "file_1", Pinfo("B", "u-b", "", "<context>Poems</context><context>Work</context>"));
    // It holds a pad but has no "file_N" name, so the scan passes it by and two projects are
    // found, not three.
    data.ProjectFolder("user_moods");
    WriteFile(data.store.OpenFilesPath(), "<open_files><file>");
    data.store.LoadProjectLists();
    EXPECT_EQ(ReadFile(data.path + "/open_files_bad.xml"), "<open_files><file>");
    EXPECT_EQ(data.store.Projects().size(), 2u);
    // The projects bring Work, Poems and Work; rebuilding makes that a sorted list without the
    // repetition.
    EXPECT_EQ(data.store.UserContexts(), (std::vector<std::string>{"Poems", "Work"}));
    EXPECT_EQ(data.store.UuidOfOpenFolder(a), "u-a");
    EXPECT_EQ(data.store.UuidOfOpenFolder(b), "u-b");
}

TEST(OpenFilesList, StrayFoldersAreOpenedAgainOrDeletedUnlessAnotherCopyHoldsThem) {
    Data data;
    data.ProjectFolder("file_0", Pinfo("Registered", "u-reg"));
    data.Add("Registered", "u-reg");
    data.store.RegisterOpenFolder(data.path + "/file_0", *data.store.FindProjectByUuid("u-reg"));
    // From here on the file on disk names file_0 alone; the folders made below are unknown to it.
    ASSERT_TRUE(data.store.SaveProjectLists());

    // A project folder the lists do not name is open again, with a project
    // file or without one: another running copy that did not know it wrote
    // the lists last.
    std::string stray_file = MakeScratchFolder("saved") + "/stray.itx";
    WriteFile(stray_file, "zip");
    std::string stray = data.ProjectFolder("file_1", Pinfo("Stray", "u-stray", stray_file));
    std::string unsaved = data.ProjectFolder("file_5", Pinfo("Never saved", "u-unsaved"));
    std::string debris = data.path + "/file_2";
    // No pad is written, which marks the folder as debris that may be deleted.
    platform::EnsureFolder(debris);
    std::string held_debris = data.path + "/file_3";
    platform::EnsureFolder(held_debris);
    std::string held_stray = data.ProjectFolder("file_4", Pinfo("Held", "u-held"));
    // Both locks live until the end of the test, so they are held while the lists are loaded.
    FolderLock other_copy_a;
    FolderLock other_copy_b;
    ASSERT_TRUE(other_copy_a.Acquire(held_debris));
    ASSERT_TRUE(other_copy_b.Acquire(held_stray));

    CountingPrefs prefs;
    ProjectStore loaded(data.path, prefs);
    loaded.LoadProjectLists();

    for (const auto& [folder, uuid] : {std::pair{stray, "u-stray"}, {unsaved, "u-unsaved"}}) {
        EXPECT_NE(loaded.FindProjectByUuid(uuid), nullptr) << uuid;
        EXPECT_EQ(loaded.UuidOfOpenFolder(folder), uuid);
    }
    // Read from the file, not from memory: the folders opened again must be saved, or the next
    // start would find them stray once more.
    EXPECT_NE(ReadFile(data.store.OpenFilesPath()).find("<dir>" + unsaved + "</dir>"),
              std::string::npos);
    EXPECT_FALSE(platform::FolderExists(debris));
    // The same kind of folder as the deleted one; the lock alone keeps it.
    EXPECT_TRUE(platform::FolderExists(held_debris));
    // The held folder has a pad and a valid "pinfo.xml", yet it gets no record while the other
    // copy works in it.
    EXPECT_EQ(loaded.FindProjectByUuid("u-held"), nullptr);
    EXPECT_GE(prefs.notified, 1);
}

TEST(OpenFilesList, LoadingClearsWhatInterruptedSavesLeftBehind) {
    Data data;
    std::string folder = data.ProjectFolder("file_0", Pinfo("Kept", "u-kept"));
    // Left by saves cut off a moment ago, as a crash and a new start make.
    for (const std::string& path :
         {data.path + "/open_files.tmp-Ab12Cd", folder + "/pad.txt.tmp-xY9876"}) {
        WriteFile(path, "cut off");
    }
    CountingPrefs prefs;
    ProjectStore loaded(data.path, prefs);
    loaded.LoadProjectLists();
    EXPECT_FALSE(platform::FileExists(data.path + "/open_files.tmp-Ab12Cd"));
    EXPECT_FALSE(platform::FileExists(folder + "/pad.txt.tmp-xY9876"));
    // The file whose save was cut off stays as it was; only the partial copy goes.
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "pad");
    EXPECT_NE(loaded.FindProjectByUuid("u-kept"), nullptr);
}

TEST(ScanProjectFolders, GivesDuplicateIdentifiersANewOneAndFollowsTheWindow) {
    Data data;
    std::string a = data.ProjectFolder("file_0", Pinfo("A", "same"));
    std::string b = data.ProjectFolder("file_1", Pinfo("B", "same"));
    // No working folder stands for this project, so the scan, which builds the list from the
    // folders alone, loses it.
    data.Add("Closed", "u-closed", "/x.itx");
    data.store.UserContexts() = {"Kept"};
    ScriptedWindow window;
    window.folder = b;

    // Contexts are not rebuilt here, so "Kept" stays although no project is filed under it.
    data.store.ScanProjectFolders(&window, false);

    ASSERT_EQ(data.store.Projects().size(), 2u);
    EXPECT_NE(data.store.Projects()[0]->uuid, data.store.Projects()[1]->uuid);
    EXPECT_EQ(data.store.FindProjectByUuid("u-closed"), nullptr);
    ASSERT_NE(window.current, nullptr);
    // The window is matched by its folder; the identifier would not do, as both projects came with
    // the same one.
    EXPECT_EQ(window.current->project_title, "B");
    EXPECT_EQ(data.store.UserContexts(), std::vector<std::string>{"Kept"});
    // The file of B still holds the identifier it came with, whichever its record was given in
    // memory.
    EXPECT_NE(ReadFile(b + "/pinfo.xml").find("<uuid>same</uuid>"), std::string::npos);
    EXPECT_EQ(data.store.OpenFolders().size(), 2u);
    (void)a;
}

TEST(AddProject, ReplacesTheRecordOfAClosedProjectWithTheSameIdentifier) {
    Data data;
    // No folder is registered for it, so it counts as closed and is replaced without a question.
    data.Add("Old", "u1", "/old.itx");
    data.Add("New", "u1", "/new.itx");
    EXPECT_EQ(Titles(data.store), std::vector<std::string>{"New"});
}

TEST(AddProject, ConflictWithAnOpenProjectWithoutAWindowAddsNothing) {
    Data data;
    std::string folder = data.ProjectFolder("file_0");
    data.store.RegisterOpenFolder(folder, *data.Add("Open", "u1"));
    auto record = std::make_unique<ProjectInfo>();
    record->uuid = "u1";
    // With nobody to ask, the open project wins: null comes back, and the incoming record, already
    // handed over, is gone.
    EXPECT_EQ(data.store.AddProject(nullptr, std::move(record), true), nullptr);
    EXPECT_EQ(Titles(data.store), std::vector<std::string>{"Open"});
}

TEST(AddProject, ConflictWithAnOpenProjectAsksTheWriter) {
    struct Case {
        const char* name;
        // The open project has "/p.itx"; the same path here leads to one question and any other
        // path to a different one.
        std::string other_file;  // the incoming record's project file
        int answer;
        bool window_shows_the_other;
        std::vector<std::string> titles;
        // Whether the open project's folder still exists on disk; its entry among the open folders
        // is checked apart from that.
        bool other_folder_kept;
        bool other_registered;
        bool new_identifier;
        int saves_to_new_file;
    };
    // For the same file, discarding deletes the open project's folder unless the window shows it,
    // while saving or closing the box saves that folder to a new file and keeps it; its entry goes
    // either way. For another file, button 0 gives the incoming record a new identifier and keeps
    // both, while button 1 or closing the box puts it in the open record's place and leaves the
    // folder registered.
    const Case cases[] = {
        {"same file, discard edits", "/p.itx", 1, false, {"Incoming"}, false, false, false, 0},
        {"same file, discard edits of the shown folder",
         "/p.itx",
         1,
         true,
         {"Incoming"},
         true,
         false,
         false,
         0},
        {"same file, save active", "/p.itx", 0, false, {"Incoming"}, true, false, false, 1},
        {"same file, box closed", "/p.itx", -1, false, {"Incoming"}, true, false, false, 1},
        {"other file, new identifier",
         "/q.itx",
         0,
         false,
         {"Open", "Incoming"},
         true,
         true,
         true,
         0},
        {"other file, swap", "/q.itx", 1, false, {"Incoming"}, true, true, false, 0},
        {"other file, box closed", "/q.itx", -1, false, {"Incoming"}, true, true, false, 0},
    };
    for (const Case& c : cases) {
        Data data;
        std::string folder = data.ProjectFolder("file_0");
        ProjectInfo* open = data.Add("Open", "u1", "/p.itx");
        data.store.RegisterOpenFolder(folder, *open);
        ScriptedWindow window;
        window.answer = c.answer;
        // Otherwise the window shows a different folder, so saving must go by the open project's
        // folder and not by the window's.
        window.folder = c.window_shows_the_other ? folder : data.path + "/file_9";
        // The window points at the open record in each case, so it has to be handed on whenever
        // that record is replaced.
        window.current = open;

        auto record = std::make_unique<ProjectInfo>();
        record->project_title = "Incoming";
        record->uuid = "u1";
        record->project_file = c.other_file;
        ProjectInfo* added = data.store.AddProject(&window, std::move(record), true);

        ASSERT_EQ(window.asked.size(), 1u) << c.name;
        EXPECT_EQ(window.buttons.size(), 2u);
        EXPECT_EQ(Titles(data.store), c.titles) << c.name;
        EXPECT_EQ(platform::FolderExists(folder), c.other_folder_kept) << c.name;
        EXPECT_EQ(data.store.UuidOfOpenFolder(folder).has_value(), c.other_registered) << c.name;
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->uuid != "u1", c.new_identifier) << c.name;
        // The project saved is the one that was open, wherever the window is.
        EXPECT_EQ(window.saved_to_new_file, std::vector<std::string>(c.saves_to_new_file, folder))
            << c.name;
        // The window never keeps pointing at a record the store let go.
        EXPECT_NE(data.store.FindProjectByUuid(window.current->uuid), nullptr) << c.name;
    }
}

TEST(OpenFolders, RegisterRefusesMissingOrTakenFoldersAndForgetRemovesBoth) {
    Data data;
    std::string folder = data.ProjectFolder("file_0");
    ProjectInfo* record = data.Add("A", "u1");
    EXPECT_FALSE(data.store.RegisterOpenFolder(data.path + "/file_missing", *record));
    EXPECT_TRUE(data.store.RegisterOpenFolder(folder, *record));
    // The folder is taken now, even though it is the same record that asks again.
    EXPECT_FALSE(data.store.RegisterOpenFolder(folder, *record));
    EXPECT_TRUE(data.store.IsProjectOpen(*record));

    // Forgetting takes out the entry and the record together and passes ownership of the record to
    // the caller, so the pointer stays good for the second call below, which finds neither and
    // reports nothing removed.
    ProjectStore::Forgotten forgotten = data.store.ForgetProject(record);
    EXPECT_TRUE(forgotten.removed);
    ASSERT_NE(forgotten.record, nullptr);
    EXPECT_FALSE(data.store.UuidOfOpenFolder(folder));
    EXPECT_TRUE(data.store.Projects().empty());
    EXPECT_FALSE(data.store.ForgetProject(forgotten.record.get()).removed);
}

// Opening a project file of the window's own project replaces its record:
// the window holds the new record before any listener asks it, never the
// one just freed.
TEST(RecordForWorkingFolder, AReplacedRecordOfTheWindowIsHandedOnBeforeListenersAreTold) {
    Data data;
    std::string folder = data.ProjectFolder("file_1", Pinfo("Reopened", "u-same"));
    ScriptedWindow window;
    // A closed project with the identifier found in the folder's "pinfo.xml", so loading the
    // folder replaces and frees this very record.
    window.current = data.Add("Shown", "u-same");
    std::vector<std::string> seen;
    // The listener reads through the window's pointer, as a real one might; were it told before
    // the pointer is set anew, it would read a freed record.
    data.prefs.on_notify = [&] { seen.push_back(window.current->project_title); };

    ProjectInfo* record = data.store.RecordForWorkingFolder(&window, folder, "/same.itx");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(window.current, record);
    ASSERT_FALSE(seen.empty());
    // The first notification is the one that counts, since a later one could hide a pointer set
    // too late.
    EXPECT_EQ(seen.front(), "Reopened");
}

TEST(RecordForWorkingFolder, UsesTheRegisteredRecordOrLoadsAndRegistersOne) {
    Data data;
    std::string folder = data.ProjectFolder("file_0", Pinfo("From file", "u-file"));
    // This record is freed when the loaded one takes its place, so the pointer must not be used
    // after the call below.
    ProjectInfo* closed_twin = data.Add("Closed twin", "u-file", "/twin.itx");
    (void)closed_twin;
    ScriptedWindow window;

    ProjectInfo* record = data.store.RecordForWorkingFolder(&window, folder, "/opened.itx");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->project_title, "From file");
    // The stored file is empty, and the path passed in is put into the record and written back to
    // "pinfo.xml".
    EXPECT_EQ(record->project_file, "/opened.itx");
    EXPECT_EQ(Titles(data.store), std::vector<std::string>{"From file"});
    EXPECT_EQ(data.store.UuidOfOpenFolder(folder), "u-file");
    EXPECT_NE(ReadFile(folder + "/pinfo.xml").find("/opened.itx"), std::string::npos);

    // The folder is registered now, so the same record comes back, not a second one loaded from
    // the file.
    EXPECT_EQ(data.store.RecordForWorkingFolder(&window, folder, ""), record);
    // The twin was closed, so it was replaced without asking the writer.
    EXPECT_TRUE(window.asked.empty());
}
