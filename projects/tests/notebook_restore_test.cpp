/*
 * Runs notebook restores on real scratch folders, with the window and the preferences replaced by
 * recording fakes and chosen disk steps made to fail. The fixture builds a data folder and a
 * zipped notebook and keeps both as maps from path to bytes; after a restore the data folder must
 * equal one or the other, never a mixture. The faulty restore writes its renames into the fake
 * window's list of steps, so that the order of window calls and folder moves can be checked as one
 * sequence. The log file is read back as well, since it tells at which step a restore stopped.
 */
#include "projects/notebook_restore.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "projects/i_project_window.h"
#include "projects/project_store.h"
#include "projects/user_moods_file.h"
#include "settings/preferences.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;

// Every file below a folder with its bytes; "open_files" is left out, since
// every scan of the projects writes it anew, and so are the "lock" files
// that taking a folder's lock leaves behind.
Tree Snapshot(const std::string& folder) {
    Tree tree;
    // The directory iterator throws on a missing folder; an empty tree instead lets a comparison
    // fail with a readable difference.
    if (!fs::exists(folder)) {
        return tree;
    }
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(item.path(), folder).string();
        // The list file is matched by its path from the top, so only the one directly in the
        // folder is left out, while "lock" is matched by its bare name at any depth. Folders are
        // not entered themselves, so an empty folder makes no difference between two trees.
        if (item.is_regular_file() && name != "open_files" && item.path().filename() != "lock") {
            tree[name] = ReadFile(item.path().string());
        }
    }
    return tree;
}

// The texts go in as they are, without XML escaping, so titles and identifiers must not hold
// markup characters.
std::string Pinfo(const std::string& title, const std::string& uuid) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project_info>\n <project_title>" + title +
           "</project_title>\n <uuid>" + uuid + "</uuid>\n</project_info>\n";
}

void MakeProject(const std::string& folder, const std::string& title, const std::string& uuid) {
    platform::EnsureFolder(folder, true);
    // The pad carries the title, so a snapshot tells one project's folder from another's by its
    // bytes.
    WriteFile(folder + "/pad.txt", title + " pad");
    WriteFile(folder + "/pinfo.xml", Pinfo(title, uuid));
}

struct CountingPrefs : Preferences {
    int notified = 0;
    void NotifyPrefsUsers() override { ++notified; }
};

// The main window, reduced to what a restore asks of it.
struct FakeWindow : INotebookRestoreWindow, IProjectWindow {
    std::vector<std::string> errors;
    std::vector<std::string> opened;
    // The same path that SetUp stores as the preference; a failed restore must leave both
    // untouched.
    std::string notebook_file = "/earlier/notebook.pwkb";
    std::string folder;
    ProjectInfo* current = nullptr;
    // Only a flag, no lock on disk: it starts as held, goes down and up with release and retake,
    // and opening a working folder raises it too.
    bool lock_held = true;
    std::size_t progress_done = 0;
    std::size_t progress_total = 0;
    std::vector<std::string> steps;  // what the window was told, and the renames, in order

    void ShowRestoreError(const std::string& message) override { errors.push_back(message); }
    void ShowRestoreProgress(std::size_t done, std::size_t total) override {
        // Each report overwrites the one before, so after a restore these hold the last one.
        progress_done = done;
        progress_total = total;
    }
    void ClearUndo() override { steps.push_back("clear undo"); }
    void ReleaseProjectLock() override { lock_held = false; }
    void RetakeProjectLock() override { lock_held = true; }
    void OpenWorkingFolder(const std::string& path) override {
        steps.push_back("open " + path);
        opened.push_back(path);
        // The window then shows this folder, and GetProjectFolder answers with it, which a later
        // scan uses to find the window's record.
        folder = path;
        lock_held = true;
    }
    void SetNotebookFile(const std::string& path) override { notebook_file = path; }
    IProjectWindow* ProjectWindow() override { return this; }

    // Answers like a box closed without a choice.
    int AskWriter(const std::string&, const std::vector<std::string>&, int) override { return -1; }
    bool SaveOpenFolderToNewFile(const std::string&) override { return false; }
    std::string GetProjectFolder() const override { return folder; }
    ProjectInfo* CurrentProject() const override { return current; }
    void SetCurrentProject(ProjectInfo* project) override { current = project; }
};

// A restore whose disk steps can be made to fail one by one.
struct FaultyRestore : NotebookRestore {
    using NotebookRestore::NotebookRestore;

    // When set, Unpack returns a default result without reading the archive or writing a file.
    bool fail_unpack = false;
    // Exact pairs of source and target: the same folder can still be renamed to another place.
    std::set<std::pair<std::string, std::string>> failing_renames;
    std::string failing_from;  // every rename of this folder fails
    int empty_scans = 0;       // how many scans find no project
    ProjectStore* store = nullptr;
    FakeWindow* window = nullptr;

    UnzipResult Unpack(const std::string& archive, const std::string& folder) override {
        // A default UnzipResult counts as a failure to the restore, as the "unpack" case of the
        // fault table shows.
        return fail_unpack ? UnzipResult{} : NotebookRestore::Unpack(archive, folder);
    }
    bool RenameFolder(const std::string& from, const std::string& to) override {
        // The step is noted before it is decided whether it fails, so refused renames appear in
        // the list as well. A rename made to fail leaves the disk as it is.
        window->steps.push_back("rename " + from + " to " + to);
        return !failing_renames.count({from, to}) && from != failing_from &&
               NotebookRestore::RenameFolder(from, to);
    }
    void ScanProjects() override {
        // The real scan runs first and its findings are then thrown away, which looks to the
        // restore like a data folder without projects. The counter goes down by one each time, so
        // with a value of 1 the scan after the previous data went back finds its projects again.
        NotebookRestore::ScanProjects();
        if (empty_scans > 0) {
            --empty_scans;
            store->Projects().clear();
            store->OpenFolders().clear();
        }
    }
};

// A data folder with two projects, moods and extras, the folders of a
// restore beside it, and notebooks to open.
class NotebookRestoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // The log lies beside the "app" folder, not in the data folder, so writing it cannot
        // change a snapshot.
        OpenLog(root + "/log");
        MakeProject(data + "/file_0", "Old Novel", "u-old-0");
        MakeProject(data + "/file_1", "Old Essay", "u-old-1");
        WriteFile(data + "/conf", "<conf>old</conf>");
        platform::EnsureFolder(data + "/user_moods/mood_0", true);
        WriteFile(data + "/user_moods/mood_0/mood.jpg", "old mood");
        platform::EnsureFolder(data + "/extra");
        WriteFile(data + "/extra/x", "old extra");
        // The scan comes before the snapshot below, so that whatever it writes into the project
        // folders already belongs to the previous data and is not taken for a change made by a
        // restore.
        store.ScanProjectFolders(nullptr, false);
        // The overridden steps reach the store and the window through these pointers, which are
        // null until now; a restore must not run earlier.
        restore.store = &store;
        restore.window = &window;
        prefs.SetPref("notebookfile", "/earlier/notebook.pwkb");
        window.folder = data + "/file_1";
        previous = Snapshot(data);

        std::string source = root + "/source";
        MakeProject(source + "/file_0", "New Story", "u-new-0");
        platform::EnsureFolder(source + "/file_0/photo_0");
        WriteFile(source + "/file_0/photo_0/picture.jpg", "jpeg bytes");
        WriteFile(source + "/conf", "<conf>new</conf>");
        platform::EnsureFolder(source + "/user_moods");
        WriteFile(source + "/user_moods/moods.conf", "<moods/>");
        // Taken from the folder that is zipped, so a restore that succeeds must reproduce exactly
        // these files and bytes.
        notebook_tree = Snapshot(source);
        ASSERT_TRUE(ZipFolder(source, notebooks + "/whole.pwkb"));
    }

    void TearDown() override { CloseLog(); }

    // Gives the text of each log entry in the order of the file. In "<log>a</log><log>b</log>" the
    // first entry starts at 5 and ends before 6, the next search finds the second tag at 12, and
    // its text starts at 17.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::string text = ReadFile(root + "/log");
        for (std::size_t at = 0; (at = text.find("<log>", at)) != std::string::npos;) {
            // Steps over the five characters of the opening tag; without this the next search
            // would find the same tag again and the loop would not end.
            at += 5;
            lines.push_back(text.substr(at, text.find("</log>", at) - at));
        }
        return lines;
    }

    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& record : store.Projects()) {
            titles.push_back(record->project_title);
        }
        // Sorted, so that the checks do not depend on the order in which the scan met the folders.
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    // Writes the files into a scratch folder of their own and zips it under the given name. The
    // keys are paths inside the notebook, and their parent folders are made as needed.
    std::string Notebook(const std::string& name, const Tree& files) {
        std::string folder = MakeScratchFolder("notebook");
        for (const auto& [path, bytes] : files) {
            platform::EnsureFolder(fs::path(folder + "/" + path).parent_path().string(), true);
            WriteFile(folder + "/" + path, bytes);
        }
        std::string path = notebooks + "/" + name;
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a string.
        EXPECT_TRUE(ZipFolder(folder, path));
        return path;
    }

    // Nothing of the restore is left, and no previous data waits in the swap
    // folder for the next start to delete.
    void ExpectNoRestoreFolders() {
        EXPECT_FALSE(fs::exists(folders.work_folder));
        EXPECT_FALSE(fs::exists(folders.swap_folder));
    }

    // What every refused or undone restore owes: the old files, no folders of the restore, the old
    // notebook path in both the preference and the window, and the window's lock held, whether it
    // was never released or was taken again.
    void ExpectNothingChanged() {
        EXPECT_EQ(Snapshot(data), previous);
        ExpectNoRestoreFolders();
        EXPECT_EQ(prefs.GetPref("notebookfile"), "/earlier/notebook.pwkb");
        EXPECT_EQ(window.notebook_file, "/earlier/notebook.pwkb");
        EXPECT_TRUE(window.lock_held);
    }

    // The members are built in the order they are declared: the paths first, then the preferences,
    // the store made from them, and the window, before the restore that is given all of these.
    // Moving the restore further up would hand it objects that do not exist yet.
    std::string root = MakeScratchFolder("restore");
    std::string data = root + "/app/.com.penwick.prefs";
    // The data, work and swap folders are neighbours below "app", so moving one to another's place
    // is a plain rename within one file system.
    NotebookFolders folders{
        data, root + "/app/.com.penwick.temp", root + "/app/.com.penwick.temp.swap", {}};
    std::string notebooks = MakeScratchFolder("notebooks");
    CountingPrefs prefs;
    ProjectStore store{data, prefs};
    FakeWindow window;
    FaultyRestore restore{folders, store, prefs, window};
    Tree previous;
    Tree notebook_tree;
};

}  // namespace

TEST_F(NotebookRestoreTest, NotebookReplacesTheWholeDataFolder) {
    std::string path = notebooks + "/whole.pwkb";
    // Leftovers of an interrupted run do not join the notebook.
    platform::EnsureFolder(folders.work_folder, true);
    WriteFile(folders.work_folder + "/stale", "left over");

    ASSERT_TRUE(restore.Restore(path));
    EXPECT_TRUE(window.errors.empty());
    // Equality covers both directions: nothing of the old projects, moods and extras remains, nor
    // the stale file, and nothing of the notebook is missing.
    EXPECT_EQ(Snapshot(data), notebook_tree);
    ExpectNoRestoreFolders();
    EXPECT_EQ(Titles(), std::vector<std::string>{"New Story"});
    // The window showed file_1, which the notebook does not have; the restore opens the notebook's
    // own project.
    EXPECT_EQ(window.opened, std::vector<std::string>{data + "/file_0"});
    // The undo stack is emptied while its records still refer to the
    // previous data.
    EXPECT_EQ(window.steps,
              (std::vector<std::string>{
                  "clear undo", "rename " + data + " to " + folders.swap_folder,
                  "rename " + folders.work_folder + " to " + data, "open " + data + "/file_0"}));
    EXPECT_EQ(window.notebook_file, path);
    EXPECT_EQ(prefs.GetPref("notebookfile"), path);
    EXPECT_EQ(prefs.notified, 1);
    // The notebook holds five files, so the last report must say 5 of 5; the folders between them
    // are not counted.
    EXPECT_EQ(window.progress_done, notebook_tree.size());
    EXPECT_EQ(window.progress_total, notebook_tree.size());
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"InternalOpenNoteBook", path,
                                                    "Opening pad dir:", data + "/file_0",
                                                    "Setting notebookfile to " + path}));
}

TEST_F(NotebookRestoreTest, ANotebookNamedInCapitalsIsANotebook) {
    const std::string path = notebooks + "/CAPITALS.PWKB";
    // A byte-for-byte copy of the good notebook, so only the letter case of the ending is tried.
    fs::copy_file(notebooks + "/whole.pwkb", path);
    ASSERT_TRUE(restore.Restore(path));
    EXPECT_TRUE(window.errors.empty());
    EXPECT_EQ(Snapshot(data), notebook_tree);
}

TEST_F(NotebookRestoreTest, RefusedNotebooksLeaveTheDataFolderAsItWas) {
    // A perfectly good archive under another ending: it is refused for its name alone, before
    // anything beyond the path is logged.
    fs::copy_file(notebooks + "/whole.pwkb", notebooks + "/whole.zip");
    WriteFile(notebooks + "/text.pwkb", "not a zip archive");
    // The only "conf" lies inside a project folder, which does not make the archive a notebook: it
    // has to be at the top.
    std::string no_conf =
        Notebook("no_conf.pwkb", {{"file_0/pad.txt", "pad"}, {"file_0/conf", "not at the top"}});
    std::string hostile = notebooks + "/hostile.pwkb";
    {
        // Written entry by entry, because zipping a folder could not produce such names. The first
        // two stay inside the folder once the backslashes are read as separators; the third climbs
        // out of it, and that one entry has the whole notebook refused, the log naming it.
        zipFile zip = zipOpen64(hostile.c_str(), APPEND_STATUS_CREATE);
        for (const char* name : {"\\conf", "\\file_0\\pad.txt", "\\..\\escaped"}) {
            zip_fileinfo info = {};
            zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION);
            zipWriteInFileInZip(zip, "x", 1);
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }

    struct Case {
        std::string path;
        const char* message;
        // What the log holds after the two lines that each attempt begins with.
        std::vector<std::string> log_after_path;
    };
    const Case cases[] = {
        {notebooks + "/whole.zip", "Not a Penwick note book file.", {}},
        {notebooks + "/missing.pwkb",
         "Failed to open note book file.",
         {"Bad - Cannot open " + notebooks + "/missing.pwkb"}},
        {notebooks + "/text.pwkb",
         "Failed to open note book file.",
         {"Bad - Cannot open " + notebooks + "/text.pwkb"}},
        {no_conf, "Failed to open the Penwick note book file.", {"Bad - not a backup file."}},
        {hostile, "Failed to open note book file.", {"Bad - unsafe entry refused: \\..\\escaped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        window.errors.clear();
        // Opening the log again starts an empty one, which the exact comparison of lines below
        // relies on.
        OpenLog(root + "/log");
        EXPECT_FALSE(restore.Restore(c.path));
        EXPECT_EQ(window.errors, std::vector<std::string>{c.message});
        std::vector<std::string> log = {"InternalOpenNoteBook", c.path};
        log.insert(log.end(), c.log_after_path.begin(), c.log_after_path.end());
        EXPECT_EQ(LogLines(), log);
        ExpectNothingChanged();
        EXPECT_TRUE(window.opened.empty());
        // Where the climbing entry would land when unpacked from a folder directly below "app".
        EXPECT_FALSE(fs::exists(root + "/app/escaped"));
        EXPECT_EQ(std::distance(fs::directory_iterator(root + "/app"), fs::directory_iterator()),
                  1);  // the data folder alone
    }
}

// A notebook zipped by hand may lack the folders a data folder holds; the
// preferences save the user moods' list into one of them.
TEST_F(NotebookRestoreTest, ANotebookWithoutTheDataFoldersOwnFoldersGetsThemMade) {
    const std::string path =
        Notebook("bare.pwkb", {{"conf", "<conf>new</conf>"}, {"file_0/pad.txt", "words"}});
    // A changed copy, so the fixture's own folders stay without sub folders; the list has to be
    // complete before the restore is built from it.
    NotebookFolders with_sub_folders = folders;
    with_sub_folders.sub_folders = {data + "/user_moods", data + "/extra"};
    NotebookRestore bare_restore(with_sub_folders, store, prefs, window);
    ASSERT_TRUE(bare_restore.Restore(path));
    EXPECT_TRUE(platform::FolderExists(data + "/user_moods"));
    EXPECT_TRUE(platform::FolderExists(data + "/extra"));
    // Saving even an empty list needs the folder to be there, which the notebook itself did not
    // bring.
    EXPECT_TRUE(SaveUserMoodsFile(data + "/user_moods", {}));
    EXPECT_EQ(ReadFile(data + "/file_0/pad.txt"), "words");
}

TEST_F(NotebookRestoreTest, NotebookWithoutProjectsKeepsThePreviousProjects) {
    std::string path = Notebook("conf_only.pwkb", {{"conf", "<conf>new</conf>"}});
    // The conf makes it a notebook, so it is unpacked and moved into place; only the scan finds no
    // project, and the previous data then has to come back.
    EXPECT_FALSE(restore.Restore(path));
    EXPECT_EQ(window.errors, std::vector<std::string>{"Failed to load note book data (4)."});
    ExpectNothingChanged();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Old Essay", "Old Novel"}));
    // The window keeps the project it showed, as it showed it: nothing is
    // loaded into it again.
    EXPECT_TRUE(window.opened.empty());
    EXPECT_EQ(window.folder, data + "/file_1");
    // Scanning makes new records, so the window's pointer must be set to the new record of the
    // folder it shows; the old one no longer exists.
    EXPECT_EQ(window.current, store.FindProjectByUuid("u-old-1"));
    EXPECT_EQ(prefs.notified, 1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"InternalOpenNoteBook", path,
                                                    "Bad - projects size is zero!"}));
}

// Each step that can fail, and the steps that put the previous data back
// failing as well: the previous data folder always survives whole, in the
// data folder or, when it could not go back, kept aside where the next start
// leaves it alone, or, when it cannot be moved at all, in the swap folder
// with no data folder beside it, which the next start puts back.
TEST_F(NotebookRestoreTest, FaultAtEveryStepLosesNothing) {
    const std::string work = folders.work_folder;
    const std::string swap = folders.swap_folder;
    const std::string kept = data + ".previous";
    struct Case {
        const char* step;
        bool fail_unpack;
        // Renames that fail in this case, as pairs of source and target.
        std::set<std::pair<std::string, std::string>> failing_renames;
        // Makes every rename out of the swap folder fail, wherever it goes, so the previous data
        // can neither return nor be kept aside.
        bool swap_cannot_move;
        int empty_scans;
        const char* message;
        // The beginning of a line the log must hold; null where none is looked for.
        const char* log;
        // The folder in which the previous data must be found whole afterwards.
        std::string previous_at;
    };
    // The normal order is data to swap, work to data, then the scan. For "rename 2, then the way
    // back" the data reaches the swap folder, work to data and swap to data both fail, and the
    // data ends in the ".previous" folder. When the import cannot be moved aside after an empty
    // scan, the previous data still returns and the work folder is still gone.
    const Case cases[] = {
        {"unpack", true, {}, false, 0, "Failed to open note book file.", nullptr, data},
        {"rename 1",
         false,
         {{data, swap}},
         false,
         0,
         "Failed to load note book data (3).",
         "Bad - rename 1 failed.",
         data},
        {"rename 2",
         false,
         {{work, data}},
         false,
         0,
         "Failed to load note book data (2).",
         "Bad - rename 2 failed.",
         data},
        {"rename 2, then the way back",
         false,
         {{work, data}, {swap, data}},
         false,
         0,
         "Failed to load note book data (2).",
         "Bad - previous note book data kept in ",
         kept},
        {"rename 2, then every move of the previous data",
         false,
         {{work, data}},
         true,
         0,
         "Failed to load note book data (2).",
         "Bad - previous note book data left in ",
         swap},
        {"scan",
         false,
         {},
         false,
         1,
         "Failed to load note book data (4).",
         "Bad - projects size is zero!",
         data},
        {"scan, then moving the import aside",
         false,
         {{data, work}},
         false,
         1,
         "Failed to load note book data (4).",
         "Bad - projects size is zero!",
         data},
        {"scan, then the way back",
         false,
         {{swap, data}},
         false,
         1,
         "Failed to load note book data (4).",
         "Bad - previous note book data kept in ",
         kept},
        {"scan, then every move of the previous data",
         false,
         {},
         true,
         1,
         "Failed to load note book data (4).",
         "Bad - previous note book data left in ",
         swap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        OpenLog(root + "/log");
        window.errors.clear();
        window.opened.clear();
        window.steps.clear();
        restore.fail_unpack = c.fail_unpack;
        restore.failing_renames = c.failing_renames;
        restore.failing_from = c.swap_cannot_move ? swap : "";
        restore.empty_scans = c.empty_scans;

        EXPECT_FALSE(restore.Restore(notebooks + "/whole.pwkb"));
        EXPECT_EQ(window.errors, std::vector<std::string>{c.message});
        EXPECT_EQ(Snapshot(c.previous_at), previous);
        // The unpacked import is cleared away in every case, whichever step failed.
        EXPECT_FALSE(fs::exists(work));
        if (c.previous_at == swap) {
            // Nothing stands in the data folder's place: the next start
            // takes the swap folder for an interrupted restore.
            EXPECT_FALSE(fs::exists(data));
        } else {
            EXPECT_FALSE(fs::exists(swap));
        }
        EXPECT_EQ(prefs.GetPref("notebookfile"), "/earlier/notebook.pwkb");
        EXPECT_EQ(window.notebook_file, "/earlier/notebook.pwkb");
        EXPECT_TRUE(window.opened.empty()) << "the window keeps what it shows";
        // The undo stack is kept while the data folder stays where it is.
        EXPECT_EQ(std::count(window.steps.begin(), window.steps.end(), "clear undo"),
                  c.fail_unpack ? 0 : 1);
        if (c.log) {
            std::vector<std::string> log = LogLines();
            // Compared by its beginning, because the lines about kept or left data go on with the
            // folder.
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
                return line.rfind(c.log, 0) == 0;
            })) << c.log;
        }
        if (c.previous_at == data) {
            EXPECT_TRUE(window.lock_held);
        } else {
            // Put everything back for the next case.
            fs::remove_all(data);
            fs::rename(c.previous_at, data);
            // The records must describe the previous projects again before the next case starts.
            store.ScanProjectFolders(nullptr, false);
        }
        window.folder = data + "/file_1";
        window.lock_held = true;
    }
}

// Another running copy holds the folder it shows, or the data folder while
// it starts: the notebook is refused before anything is unpacked. The
// window's own folder does not count.
TEST_F(NotebookRestoreTest, AnotherRunningCopyKeepsTheNotebookOut) {
    const std::string message =
        "Another copy of Penwick is working on these projects. Close it, then open the note "
        "book again.";
    // The window shows file_1, so neither of the two folders is its own. Each lock goes with its
    // object at the end of the round, or the second round would name the wrong folder.
    for (const std::string& held : {data + "/file_0", data}) {
        SCOPED_TRACE(held);
        OpenLog(root + "/log");
        window.errors.clear();
        FolderLock other_copy;
        ASSERT_TRUE(other_copy.Acquire(held));
        EXPECT_FALSE(restore.Restore(notebooks + "/whole.pwkb"));
        EXPECT_EQ(window.errors, std::vector<std::string>{message});
        EXPECT_EQ(LogLines(),
                  (std::vector<std::string>{"InternalOpenNoteBook", notebooks + "/whole.pwkb",
                                            "Bad - another copy holds " + held}));
        ExpectNothingChanged();
        EXPECT_TRUE(window.steps.empty()) << "neither the undo stack nor the lock is touched";
        // The refusal must leave the other copy's lock in force.
        EXPECT_FALSE(FolderLock::IsFree(held));
    }

    FolderLock window_lock;
    // A real lock on the window's folder. The fake window only clears a flag when told to release,
    // so this one is still held while the restore runs and must not be taken for another copy's.
    ASSERT_TRUE(window_lock.Acquire(window.folder));
    EXPECT_TRUE(restore.Restore(notebooks + "/whole.pwkb"));
    EXPECT_EQ(Snapshot(data), notebook_tree);
}
