// Penwick started on a data folder with one damaged or hostile piece: the
// start goes as the program's own does, each case within a time budget. The
// window must come up and show the pad, say what it could not read where a
// file of the writer's is concerned, keep every damaged file (as it was, or
// copied aside before it is saved over) through a save and a close, and
// change nothing outside the data folder.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/gdicmn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/start_up.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "mainwin/command_table.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "platform/file_system.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/pseudo_random.h"
#include "tests/support/temp_home.h"
#include "tests/support/warning_box_answers.h"
#include "text/base_text_view.h"
#include "text/text_encoding.h"
#include "text/text_panel.h"

namespace fs = std::filesystem;
using penwick::test::DialogAnswers;
using penwick::test::HomeFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

constexpr std::chrono::seconds kBudget{60};
const char kPadText[] = "The pad's words, caf\xC3\xA9.";

// Ends the test program with the case's name when the case runs past its
// budget: a hang is said as one instead of running into the test runner's
// own time-out.
class CaseBudget {
  public:
    CaseBudget(std::string name, std::chrono::seconds budget)
        : m_name(std::move(name)), m_thread([this, budget] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done_signal.wait_for(lock, budget, [this] { return m_done; })) {
                  std::fprintf(stderr, "%s: still running after %lld s (a hang)\n", m_name.c_str(),
                               static_cast<long long>(budget.count()));
                  std::abort();
              }
          }) {}
    ~CaseBudget() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_done_signal.notify_one();
        m_thread.join();
    }
    CaseBudget(const CaseBudget&) = delete;
    CaseBudget& operator=(const CaseBudget&) = delete;

  private:
    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_done_signal;
    bool m_done = false;
    std::thread m_thread;
};

std::string DataFolder() {
    return HomeFolder() + "/.local/share/.com.penwick.prefs";
}

// Everything in the temporary home outside the data folder, with sizes and
// times: what a case may not change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Outside() {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(HomeFolder(), error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string path = it->path().string();
        // The data folder, its restore folders beside it, and the log the
        // start rewrites are the program's.
        if (path.rfind(DataFolder(), 0) == 0 || path == HomeFolder() + "/Documents/.pw.log") {
            it.disable_recursion_pending();
            continue;
        }
        entries[path] = {it->is_directory(error) ? 0 : it->file_size(error),
                         it->last_write_time(error)};
    }
    return entries;
}

// One case: the piece that is damaged, and what the start must make of it.
struct Case {
    std::string name;
    // Damages the data folder of a project made by a writer's session: its
    // one working folder is "file_0".
    std::function<void(const std::string& data)> damage;
    // The file whose bytes must survive (as they are, or copied aside as
    // "_bad.xml"), relative to the data folder; empty when none.
    std::string kept;
    // The pad's text once the window is up.
    std::string pad;
    // A part of what the writer is told at the start; empty: nothing.
    std::string said;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

void Replace(const std::string& path, const std::string& bytes) {
    std::remove(path.c_str());
    WriteFile(path, bytes);
}

std::string Garbage(size_t size) {
    return penwick::test::PseudoRandomBytes(size, 977);
}

std::string Paper(const std::string& width, const std::string& height, const std::string& lines) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper><width_mm>" + width +
           "</width_mm><height_mm>" + height +
           "</height_mm><visible_lines>1</visible_lines><name>A5</name><desc>d</desc><lines>" +
           lines +
           "</lines><margins><left>0</left><right>0</right><top>0</top><bottom>0</bottom>"
           "</margins><caret_para>0</caret_para><caret_char>0</caret_char></paper>\n";
}

// Sets one preference in the data folder's "conf".
std::function<void(const std::string&)> Preference(const std::string& key,
                                                   const std::string& value) {
    return [key, value](const std::string& data) {
        std::string conf = ReadFile(data + "/conf");
        const std::string element = "<" + key + ">" + value + "</" + key + ">";
        const size_t empty = conf.find("<" + key + "/>");
        const size_t open = conf.find("<" + key + ">");
        if (empty != std::string::npos) {
            conf.replace(empty, key.size() + 3, element);
        } else {
            ASSERT_NE(open, std::string::npos) << key;
            const std::string close = "</" + key + ">";
            const size_t end = conf.find(close, open) + close.size();
            conf.replace(open, end - open, element);
        }
        Replace(data + "/conf", conf);
    };
}

std::function<void(const std::string&)> Write(const std::string& file, const std::string& bytes) {
    return [file, bytes](const std::string& data) { Replace(data + "/" + file, bytes); };
}

// The notes file of desk 1 as the session wrote it, changed by `change`.
std::function<void(const std::string&)> Notes(
    const std::function<std::string(const std::string&)>& change) {
    return [change](const std::string& data) {
        const std::string path = data + "/file_0/space0/notes.xml";
        Replace(path, change(ReadFile(path)));
    };
}

std::vector<Case> Cases() {
    const std::string nesting = [] {
        std::string nest;
        for (int i = 0; i < 100000; ++i) {
            nest += "<n>";
        }
        for (int i = 0; i < 100000; ++i) {
            nest += "</n>";
        }
        return nest;
    }();
    return {
        // The pad.
        {"PadGarbage", Write("file_0/pad.txt", Garbage(64 * 1024)), "",
         TextFileToUtf8(Garbage(64 * 1024)), ""},
        {"PadWindows1252", Write("file_0/pad.txt", "caf\xE9 \x93q\x94"), "",
         "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D", ""},
        {"PadUtf16", Write("file_0/pad.txt", std::string("\xFF\xFEh\0i\0", 6)), "",
         "\xC3\xBF\xC3\xBEhi", ""},
        {"PadEmpty", Write("file_0/pad.txt", ""), "", "", ""},
        {"PadCutInsideACharacter", Write("file_0/pad.txt", "caf\xC3"), "", "caf\xC3\x83", ""},
        {"PadIsAFolder",
         [](const std::string& data) {
             std::remove((data + "/file_0/pad.txt").c_str());
             platform::EnsureFolder(data + "/file_0/pad.txt");
             WriteFile(data + "/file_0/pad.txt/inside", "kept");
         },
         "file_0/pad.txt/inside", "", "could not read"},
        // The notes of desk 1. A whole notes file is written anew with the
        // notes read from it: elements and attributes that are no part of a
        // note are not the writer's, and go.
        {"NotesTruncated", Notes([](const std::string& whole) { return whole.substr(0, 60); }),
         "file_0/space0/notes.xml", kPadText, "could not read all of"},
        {"NotesGarbage", Write("file_0/space0/notes.xml", Garbage(4096)), "file_0/space0/notes.xml",
         kPadText, "could not read all of"},
        {"NotesNested100000", Notes([nesting](std::string whole) {
             return whole.insert(whole.find("<notes>") + 7, nesting);
         }),
         "", kPadText, ""},
        {"NotesAttribute50MB", Notes([](std::string whole) {
             return whole.insert(whole.find("<Sticky") + 7,
                                 " huge=\"" + std::string(50 * 1024 * 1024, 'x') + "\"");
         }),
         "", kPadText, ""},
        {"NotesPlacesThatAreNone",
         Write("file_0/space0/notes.xml",
               "<notes><Sticky x=\"nan\" y=\"inf\" text=\"a\" colour=\"blue\"/>"
               "<Sticky x=\"1e308\" y=\"-1e308\" text=\"b\" colour=\"pink\"/>"
               "<Sticky x=\"-1e999\" y=\"1e-320\" text=\"c\" colour=\"plaid\"/></notes>"),
         "", kPadText, ""},
        // A note holding a long text without a space (a pasted address, a
        // line of one letter).
        {"NotesWithALongUnbrokenText",
         Write("file_0/space0/notes.xml", "<notes><Sticky x=\"-1.3\" y=\"0\" text=\"" +
                                              std::string(40000, 'w') +
                                              "\" colour=\"blue\"/></notes>"),
         "", kPadText, ""},
        // A photo whose pictures are no pictures.
        {"PhotoPicturesGarbage",
         [](const std::string& data) {
             const std::string folder = data + "/file_0/pic_0.pic";
             platform::EnsureFolder(folder);
             WriteFile(folder + "/photo.png", Garbage(4096));
             WriteFile(folder + "/original.png", Garbage(4096));
             Replace(data + "/file_0/space0/notes.xml",
                     "<notes><Photo x=\"-1.3\" y=\"0\" text=\"\" zoom=\"1.000000\" ox=\"0\" "
                     "oy=\"0\" dir=\"pic_0.pic\"/></notes>");
         },
         "file_0/pic_0.pic/photo.png", kPadText, ""},
        {"NotesIsAFolder",
         [](const std::string& data) {
             const std::string path = data + "/file_0/space0/notes.xml";
             std::remove(path.c_str());
             platform::EnsureFolder(path);
             WriteFile(path + "/inside", "kept");
         },
         "file_0/space0/notes.xml/inside", kPadText, "could not read all of"},
        {"DeskFolderIsAFile", Write("file_0/space1", "a file where a desk's folder goes"),
         "file_0/space1", kPadText, ""},
        // The paper.
        {"PaperGarbage", Write("file_0/paper.xml", Garbage(4096)), "file_0/paper.xml", kPadText,
         ""},
        {"PaperTruncated", Write("file_0/paper.xml", Paper("148", "210", "20").substr(0, 70)),
         "file_0/paper.xml", kPadText, ""},
        {"PaperNegativeSizes", Write("file_0/paper.xml", Paper("-148", "-210", "-20")),
         "file_0/paper.xml", kPadText, ""},
        {"PaperHugeSizes",
         Write("file_0/paper.xml", Paper("2147483647", "2147483647", "2147483647")),
         "file_0/paper.xml", kPadText, ""},
        {"PaperSizesBeyondInt",
         Write("file_0/paper.xml", Paper("99999999999999", "-99999999999999", "1e308")),
         "file_0/paper.xml", kPadText, ""},
        {"PaperSizesThatAreNone", Write("file_0/paper.xml", Paper("nan", "inf", "nan")),
         "file_0/paper.xml", kPadText, ""},
        // The project's record. That of an open project is kept in the list
        // of projects too, and its file is written anew from there.
        {"ProjectInfoGarbage", Write("file_0/pinfo.xml", Garbage(4096)), "", kPadText, ""},
        // The preferences and the lists.
        {"ConfGarbage", Write("conf", Garbage(4096)), "conf", kPadText, ""},
        // The mood of the desk is one of the writer's, whose picture is none.
        {"UserMoodPictureGarbage",
         [](const std::string& data) {
             platform::EnsureFolder(data + "/user_moods/mood_0", true);
             WriteFile(data + "/user_moods/mood_0/mood.jpg", Garbage(4096));
             WriteFile(data + "/user_moods/mood_0/thumb.jpg", Garbage(4096));
             Replace(data + "/user_moods/moods.conf",
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<moods>\n <mood>\n  "
                     "<name>Rain</name>\n  <file>mood_0/mood.jpg</file>\n </mood>\n</moods>\n");
             Preference("mood-paper-location", "user_moods")(data);
             Preference("mood-paper", "mood_0/mood.jpg")(data);
         },
         "user_moods/mood_0/mood.jpg", kPadText, ""},
        {"PaperPreferenceNamesNoPaper",
         [](const std::string& data) {
             std::remove((data + "/file_0/paper.xml").c_str());
             Preference("paper", "paper/no_such_paper.xml")(data);
         },
         "", kPadText, ""},
        {"PaperPreferenceNamesAFileElsewhere",
         [](const std::string& data) {
             std::remove((data + "/file_0/paper.xml").c_str());
             Preference("paper", "../../../../../../../../etc/hostname")(data);
         },
         "", kPadText, ""},
        {"ZoomNotANumber", Preference("scale", "nan"), "", kPadText, ""},
        {"ZoomInfinite", Preference("scale", "inf"), "", kPadText, ""},
        {"ZoomHuge", Preference("scale", "1e308"), "", kPadText, ""},
        {"ZoomNegative", Preference("scale", "-2"), "", kPadText, ""},
        {"WindowSizeHuge",
         [](const std::string& data) {
             Preference("win_width", "2147483647")(data);
             Preference("win_height", "-2147483648")(data);
         },
         "", kPadText, ""},
        {"OpenFilesGarbage", Write("open_files", Garbage(4096)), "open_files", kPadText, ""},
        {"UserMoodsGarbage", Write("user_moods/moods.conf", Garbage(4096)), "user_moods/moods.conf",
         kPadText, ""},
    };
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Penwick on a data folder of the temporary home.
class WritersDataFolder : public penwick::test::NoStoreTest {
  protected:
    // A writer's session: the pad typed, a note on desk 1, saved and
    // closed the way the program ends.
    static void MakeProject() {
        StartUp start_up({});
        start_up.PrepareStore();
        MainWindow* window = start_up.ShowMainWindow();
        window->GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(kPadText));
        window->MenuCommand(kCmdYellowNote);
        auto* note =
            static_cast<NoteWindow*>(window->GetProjectsView()->Desk()->DeskList(0)[0].get());
        note->set_text("a note");
        ASSERT_TRUE(window->Session().Save());
        window->Close(true);
        Yield();
        start_up.SaveAfterLoop();
        delete g_store;
        g_store = nullptr;
        ASSERT_TRUE(platform::FileExists(DataFolder() + "/file_0/pad.txt"));
    }

    // The bytes of a file, or of every file under a folder.
    static std::string BytesOf(const std::string& path) {
        return platform::FolderExists(path) ? "a folder" : ReadFile(path);
    }
};

class DamagedDataFolder : public WritersDataFolder, public testing::WithParamInterface<Case> {};

TEST_P(DamagedDataFolder, PenwickStartsShowsThePadAndKeepsTheDamagedFile) {
    const Case& c = GetParam();
    MakeProject();
    c.damage(DataFolder());
    const std::string kept_path = c.kept.empty() ? "" : DataFolder() + "/" + c.kept;
    const std::string kept_bytes = kept_path.empty() ? "" : ReadFile(kept_path);
    const auto outside = Outside();
    {
        CaseBudget budget(c.name, kBudget);
        DialogAnswers answers;
        StartUp start_up({});
        start_up.PrepareStore();
        MainWindow* window = start_up.ShowMainWindow();
        ASSERT_NE(window, nullptr);
        Yield();

        // The window is up, no larger than the display, and shows the pad
        // inside it.
        base_text_view* pad = window->GetProjectsView()->ActivePad();
        EXPECT_TRUE(window->IsShown());
        const wxSize display = wxGetDisplaySize();
        EXPECT_LE(window->GetSize().GetWidth(), display.GetWidth());
        EXPECT_LE(window->GetSize().GetHeight(), display.GetHeight());
        EXPECT_TRUE(pad->IsShownOnScreen());
        const wxRect shown = pad->GetScreenRect().Intersect(window->GetScreenRect());
        EXPECT_GE(shown.GetWidth(), 100) << "the pad is " << pad->GetSize().GetWidth() << " wide";
        EXPECT_GE(shown.GetHeight(), 100) << "the pad is " << pad->GetSize().GetHeight() << " high";
        const std::string pad_text = pad->control()->GetValue().utf8_string();
        EXPECT_TRUE(pad_text == c.pad)
            << "the pad shows " << pad_text.size() << " bytes: " << pad_text.substr(0, 80);
        // Every item lies on the surface.
        MainBack* desk = window->GetProjectsView()->Desk();
        for (const auto& item : desk->DeskList(desk->CurrentDesk())) {
            const wxRect at(item->PixelPosition(), item->HitSize());
            EXPECT_TRUE(wxRect(desk->GetClientSize()).Intersects(at))
                << "an item at " << at.x << ", " << at.y;
        }
        penwick::test::SaveScreenshot(penwick::test::CaptureWindow(window),
                                      "damaged_data_folder_" + c.name + ".png");

        std::string messages;
        for (const std::string& message : answers.Messages()) {
            messages += message + "\n";
        }
        if (c.said.empty()) {
            EXPECT_EQ(messages, "");
        } else {
            EXPECT_NE(messages.find(c.said), std::string::npos) << messages;
        }

        // The autosave, a close and the save after the loop.
        window->TimerFired(0);
        window->Close(true);
        Yield();
        start_up.SaveAfterLoop();
    }
    delete g_store;
    g_store = nullptr;

    if (!kept_path.empty()) {
        const bool as_it_was = ReadFile(kept_path) == kept_bytes;
        const bool aside = platform::FileExists(kept_path + "_bad.xml") &&
                           ReadFile(kept_path + "_bad.xml") == kept_bytes;
        EXPECT_TRUE(as_it_was || aside) << c.kept << " is lost";
    }
    EXPECT_EQ(Outside(), outside) << "something outside the data folder changed";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, DamagedDataFolder, testing::ValuesIn(Cases()), CaseName);

// ---------------------------------------------------------------------------
// A project file (".itx") whose working folder holds a damaged piece, opened
// in a running window.

struct ProjectFileCase {
    std::string name;
    // Damages the unpacked project, a working folder like "file_0".
    std::function<void(const std::string& folder)> damage;
    bool opens;
    std::string pad;   // the pad's text once it is open
    std::string said;  // a part of what the writer is told; empty: nothing
};

void PrintTo(const ProjectFileCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<ProjectFileCase> ProjectFileCases() {
    const auto write = [](const std::string& file, const std::string& bytes) {
        return [file, bytes](const std::string& folder) { Replace(folder + "/" + file, bytes); };
    };
    return {
        {"PadGarbage", write("pad.txt", Garbage(4096)), true, TextFileToUtf8(Garbage(4096)), ""},
        {"PadIsAFolder",
         [](const std::string& folder) {
             std::remove((folder + "/pad.txt").c_str());
             platform::EnsureFolder(folder + "/pad.txt");
             WriteFile(folder + "/pad.txt/inside", "x");
         },
         false, kPadText, ""},
        {"NotesGarbage", write("space0/notes.xml", Garbage(4096)), true, kPadText,
         "could not read all of"},
        {"PaperHugeSizes", write("paper.xml", Paper("2147483647", "2147483647", "2147483647")),
         true, kPadText, ""},
        {"ProjectInfoGarbage", write("pinfo.xml", Garbage(4096)), true, kPadText, ""},
        {"DeskFolderIsAFile", write("space2", "a file"), false, kPadText, ""},
    };
}

std::string ProjectFileCaseName(const testing::TestParamInfo<ProjectFileCase>& param) {
    return param.param.name;
}

class DamagedProjectFile : public WritersDataFolder,
                           public testing::WithParamInterface<ProjectFileCase> {};

TEST_P(DamagedProjectFile, OpensShowingThePadOrIsRefusedLeavingTheWindowAsItWas) {
    const ProjectFileCase& c = GetParam();
    MakeProject();
    const std::string packed = HomeFolder() + "/packed_" + c.name;
    fs::remove_all(packed);
    fs::copy(DataFolder() + "/file_0", packed, fs::copy_options::recursive);
    std::remove((packed + "/lock").c_str());
    c.damage(packed);
    const std::string project_file = HomeFolder() + "/Documents/" + c.name + ".itx";
    ASSERT_TRUE(ZipFolder(packed, project_file));
    fs::remove_all(packed);
    {
        CaseBudget budget(c.name, kBudget);
        StartUp start_up({});
        start_up.PrepareStore();
        MainWindow* window = start_up.ShowMainWindow();
        ASSERT_NE(window, nullptr);
        Yield();
        window->GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(kPadText));
        const std::string shown_before = window->Session().Folder();
        DialogAnswers answers;
        penwick::test::WarningBoxAnswers warnings;
        EXPECT_EQ(OpenProjectFile(*window, project_file) == ProjectOpenResult::kOpened, c.opens);
        Yield();
        EXPECT_EQ(window->Session().Folder() != shown_before, c.opens);
        base_text_view* pad = window->GetProjectsView()->ActivePad();
        EXPECT_TRUE(pad->IsShownOnScreen());
        const wxRect shown = pad->GetScreenRect().Intersect(window->GetScreenRect());
        EXPECT_GE(shown.GetWidth(), 100);
        EXPECT_GE(shown.GetHeight(), 100);
        EXPECT_TRUE(pad->control()->GetValue().utf8_string() == c.pad);
        std::string messages;
        for (const std::string& message : answers.Messages()) {
            messages += message + "\n";
        }
        // A project file that is refused is said in a warning box.
        EXPECT_EQ(warnings.shown, c.opens ? 0 : 1);
        if (c.said.empty()) {
            EXPECT_EQ(messages, "");
        } else {
            EXPECT_NE(messages.find(c.said), std::string::npos) << messages;
        }
        penwick::test::SaveScreenshot(penwick::test::CaptureWindow(window),
                                      "damaged_project_file_" + c.name + ".png");
        window->Close(true);
        Yield();
        start_up.SaveAfterLoop();
    }
    delete g_store;
    g_store = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, DamagedProjectFile, testing::ValuesIn(ProjectFileCases()),
                         ProjectFileCaseName);

}  // namespace
