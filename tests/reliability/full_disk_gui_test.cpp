// A full disk for every command of the main window that writes and has no
// such test beside its code. A per-process file size limit (RLIMIT_FSIZE,
// tests/support/file_size_limit.h) stands in for the full disk: a write
// that would make a file grow past it fails part-way. Each command must
// report failure, tell the writer in words, keep the previous version of
// every file it would have replaced whole, and leave no temporary file or
// half-made folder behind.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "mainwin/command_table.h"
#include "mainwin/export_commands.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/save_commands.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/pseudo_random.h"
#include "tests/support/temp_home.h"
#include "tests/support/warning_box_answers.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"

namespace fs = std::filesystem;
using penwick::test::DialogAnswers;
using penwick::test::HomeFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

// No file may grow past this while the disk is "full".
constexpr rlim_t kRoomLeft = 4096;

// Words of random letters: they hardly compress, so an archive of them is
// nearly as large, and the text views lay them out quickly.
std::string Noise(size_t size, uint32_t seed) {
    return penwick::test::PseudoRandomLetters(size, seed, 7);
}

std::string Documents() {
    return HomeFolder() + "/Documents";
}

// One command: with room on the disk, `prepare` makes the state it starts
// from and names the files that must come through whole; `run` is the
// command while the disk is full, and says whether it reported success.
struct Command {
    std::string name;
    std::function<std::vector<std::string>(MainWindow&)> prepare;
    std::function<bool(MainWindow&, const DialogAnswers&)> run;
    // A part of the message box the writer gets; empty when it is told in
    // one of the program's warning boxes instead.
    std::string said;
};

void PrintTo(const Command& command, std::ostream* out) {
    *out << command.name;
}

MainBack* Desk(MainWindow& window) {
    return window.GetProjectsView()->Desk();
}

NoteWindow* FirstNote(MainWindow& window) {
    return static_cast<NoteWindow*>(Desk(window)->DeskList(0)[0].get());
}

void SetPad(MainWindow& window, const std::string& text) {
    window.GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(text));
}

// Runs the quick save's looks until the writer has been told something or
// a few seconds passed; the files are written on a worker.
bool QuickSaveUntilTold(MainWindow& window, const DialogAnswers& answers) {
    for (int i = 0; i < 300 && answers.asked.empty(); ++i) {
        QuickSave(window);
        wxMilliSleep(10);
    }
    return answers.asked.empty();
}

std::vector<Command> Commands() {
    // A pad and a note each a little under the room left: they are saved,
    // and anything that packs both outgrows it.
    const auto fill = [](MainWindow& window) {
        SetPad(window, Noise(kRoomLeft - 600, 1));
        FirstNote(window)->set_text(wxString::FromUTF8(Noise(kRoomLeft - 600, 2)));
        EXPECT_TRUE(window.Session().Save());
    };
    return {
        {"QuickSaveOfThePad",
         [](MainWindow& window) {
             window.GetProjectsView()->ActivePad()->control()->WriteText(
                 wxString::FromUTF8(Noise(3 * kRoomLeft, 3)));
             window.Session().PadChanged();
             return std::vector<std::string>{window.Session().Folder() + "/pad.txt"};
         },
         [](MainWindow& window, const DialogAnswers& answers) {
             wxMilliSleep(ProjectSession::kTypingPause.count() + 100);
             return QuickSaveUntilTold(window, answers);
         },
         "could not save pad.txt"},
        {"QuickSaveOfTheNotes",
         [](MainWindow& window) {
             FirstNote(window)->set_text(wxString::FromUTF8(Noise(3 * kRoomLeft, 4)));
             return std::vector<std::string>{window.Session().Folder() + "/space0/notes.xml"};
         },
         QuickSaveUntilTold, "could not save space0/notes.xml"},
        {"Autosave",
         [](MainWindow& window) {
             SetPad(window, Noise(3 * kRoomLeft, 5));
             FirstNote(window)->set_text(wxString::FromUTF8(Noise(3 * kRoomLeft, 6)));
             return std::vector<std::string>{window.Session().Folder() + "/pad.txt",
                                             window.Session().Folder() + "/space0/notes.xml"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             window.TimerFired(0);
             return window.Session().UnsavedFiles().empty();
         },
         "could not save space0/notes.xml, pad.txt"},
        {"ChangingDesk",
         [](MainWindow& window) {
             // Desk 2 has been shown before: its folder is there.
             window.MenuCommand(kCmdDesk1 + 1);
             window.MenuCommand(kCmdDesk1);
             FirstNote(window)->set_text(wxString::FromUTF8(Noise(3 * kRoomLeft, 7)));
             return std::vector<std::string>{window.Session().Folder() + "/space0/notes.xml"};
         },
         [](MainWindow& window, const DialogAnswers& answers) {
             window.MenuCommand(kCmdDesk1 + 1);
             return answers.asked.empty();
         },
         "space0/notes.xml"},
        {"TextExport",
         [](MainWindow& window) {
             WriteFile(Documents() + "/out.txt", "an earlier export");
             SetPad(window, Noise(3 * kRoomLeft, 8));
             return std::vector<std::string>{Documents() + "/out.txt"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             return WriteExport(window, Documents() + "/out.txt", ExportFormat::kText, true);
         },
         ""},
        {"RtfExport",
         [](MainWindow& window) {
             WriteFile(Documents() + "/out.rtf", "{\\rtf1 an earlier export}");
             SetPad(window, Noise(3 * kRoomLeft, 9));
             return std::vector<std::string>{Documents() + "/out.rtf"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             return WriteExport(window, Documents() + "/out.rtf", ExportFormat::kRtf, true);
         },
         ""},
        {"ProjectFileSave",
         [fill](MainWindow& window) {
             EXPECT_TRUE(SaveExportedProjectFileTo(window, Documents() + "/story.itx"));
             fill(window);
             return std::vector<std::string>{Documents() + "/story.itx"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             return SaveExportedProjectFileTo(window, Documents() + "/story.itx");
         },
         "could not write the project file"},
        {"NotebookSave",
         [fill](MainWindow& window) {
             EXPECT_TRUE(SaveNotebookTo(window, Documents() + "/book.pwkb"));
             fill(window);
             return std::vector<std::string>{Documents() + "/book.pwkb"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             return SaveNotebookTo(window, Documents() + "/book.pwkb");
         },
         "could not write the note book file"},
        {"ProjectFileOpen",
         [](MainWindow& window) {
             const std::string packed = HomeFolder() + "/packed";
             platform::EnsureFolder(packed);
             WriteFile(packed + "/pad.txt", Noise(3 * kRoomLeft, 10));
             EXPECT_TRUE(ZipFolder(packed, Documents() + "/big.itx"));
             platform::DeleteFolderTree(packed);
             return std::vector<std::string>{window.Session().Folder() + "/pad.txt"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             return OpenProjectFile(window, Documents() + "/big.itx") == ProjectOpenResult::kOpened;
         },
         ""},
        {"NotebookOpen",
         [](MainWindow& window) {
             const std::string book = HomeFolder() + "/book";
             platform::EnsureFolder(book + "/file_0", true);
             WriteFile(book + "/file_0/pad.txt", Noise(3 * kRoomLeft, 11));
             WriteFile(book + "/conf", "<conf/>");
             EXPECT_TRUE(ZipFolder(book, Documents() + "/big.pwkb"));
             platform::DeleteFolderTree(book);
             const std::string folder = window.Session().Folder();
             return std::vector<std::string>{folder + "/pad.txt", folder + "/space0/notes.xml",
                                             folder + "/pinfo.xml",
                                             g_store->Paths().data_folder + "/open_files"};
         },
         [](MainWindow& window, const DialogAnswers&) {
             const std::string before = window.Session().Folder();
             OpenNotebook(window, false, Documents() + "/big.pwkb");
             return ReadFile(before + "/pad.txt") != "a short pad";
         },
         "note book"},
        {"FirstPictureOfAPhoto",
         [](MainWindow&) {
             wxImage picture(300, 300);
             unsigned char* pixels = picture.GetData();
             const std::string noise = Noise(300 * 300 * 3, 12);
             std::copy(noise.begin(), noise.end(), pixels);
             EXPECT_TRUE(picture.SaveFile(Documents() + "/photo.png", wxBITMAP_TYPE_PNG));
             return std::vector<std::string>{};
         },
         [](MainWindow& window, const DialogAnswers&) {
             Poloroid* photo = Desk(window)->AddPhotoAt(-1.2, 0);
             return photo->OpenChosenPicture(Documents() + "/photo.png") == PictureResult::kOpened;
         },
         "Unable to open"},
    };
}

std::string CommandName(const testing::TestParamInfo<Command>& param) {
    return param.param.name;
}

// The folders under a folder, and the temporary files of writes left there.
struct Leftovers {
    std::set<std::string> folders;
    std::vector<std::string> temporaries;
};

Leftovers LookThrough(const std::string& folder) {
    Leftovers found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) {
            found.folders.insert(entry.path().string());
        } else if (platform::IsTemporaryName(entry.path().filename().string())) {
            found.temporaries.push_back(entry.path().string());
        }
    }
    return found;
}

class FullDiskCommand : public penwick::test::MainWindowTestBase,
                        public testing::WithParamInterface<Command> {};

TEST_P(FullDiskCommand, ReportsFailureSaysSoAndKeepsThePreviousFilesWhole) {
    const Command& command = GetParam();
    MainWindow* window = NewWindow("a short pad");
    window->MenuCommand(kCmdYellowNote);
    FirstNote(*window)->set_text("a short note");
    ASSERT_TRUE(window->Session().Save());
    const std::vector<std::string> files = command.prepare(*window);
    std::map<std::string, std::string> before;
    for (const std::string& file : files) {
        ASSERT_TRUE(platform::FileExists(file)) << file;
        before[file] = ReadFile(file);
    }
    const Leftovers folders_before = LookThrough(HomeFolder());

    DialogAnswers answers;
    bool reported_done = true;
    int warning_boxes = 0;
    {
        penwick::test::WarningBoxAnswers warnings;
        penwick::test::FileSizeLimit full_disk(kRoomLeft);
        reported_done = command.run(*window, answers);
        Yield();
        warning_boxes = warnings.shown;
    }

    EXPECT_FALSE(reported_done) << "a failed command reported as done";
    if (command.said.empty()) {
        EXPECT_GE(warning_boxes, 1) << "the writer is told in a warning box";
    } else {
        std::string messages;
        for (const std::string& message : answers.Messages()) {
            messages += message + "\n";
        }
        EXPECT_NE(messages.find(command.said), std::string::npos) << messages;
    }
    for (const auto& [file, bytes] : before) {
        EXPECT_TRUE(ReadFile(file) == bytes) << file << " is no longer its previous version";
    }
    const Leftovers after = LookThrough(HomeFolder());
    EXPECT_EQ(after.temporaries, std::vector<std::string>{});
    for (const std::string& folder : after.folders) {
        EXPECT_TRUE(folders_before.folders.count(folder) > 0) << folder << " was left half-made";
    }
    window->Session().WaitForWrites();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, FullDiskCommand, testing::ValuesIn(Commands()), CommandName);

}  // namespace
