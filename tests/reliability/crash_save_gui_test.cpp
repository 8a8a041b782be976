// Crash during save: crash_save_child saves a whole project over and over
// and is killed with SIGKILL at a random moment of a save, many times. After
// every kill each file must be whole: the version the cut save was writing
// or the one before it, never missing, empty, cut short or a mix. Every so
// often, and after the last kill, Penwick itself starts on the data folder:
// it must open the project and show a whole pad, and clear what the killed
// saves left behind.
//
// PENWICK_CRASH_KILLS sets the number of kills (100 by default; the long run
// of scripts/crash-harness.sh makes 1000), PENWICK_CRASH_START_EVERY how
// often Penwick starts (every 50 kills by default) and PENWICK_CRASH_SEED
// the random moments (a run prints the seed it used).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/start_up.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/reliability/crash_project.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/base_text_view.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Files = std::map<std::string, std::string>;  // relative path -> bytes

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// One run of crash_save_child, which reports each save it starts on a pipe.
class SaveChild {
  public:
    SaveChild(const std::string& data_folder, int first, int count = -1) {
        const std::string program = std::string(PENWICK_BINARY_DIR) + "/crash_save_child";
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<std::string> args = {program, data_folder, std::to_string(first)};
        if (count >= 0) {
            args.push_back(std::to_string(count));
        }
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_pipe = fds[0];
    }
    ~SaveChild() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_pipe >= 0) {
            close(m_pipe);
        }
    }

    bool Started() const { return m_pid > 0; }

    // Blocks until the child reported the start of a save (or ended); the
    // version of the latest save it started, -1 when none.
    int WaitForASave() {
        while (m_last < 0 && ReadSome()) {
        }
        return m_last;
    }

    // Kills the child and gives the version of the last save it started.
    int Kill() {
        kill(m_pid, SIGKILL);
        while (ReadSome()) {
        }
        return m_last;
    }

    // Waits for the child to end and reads what it reported; its wait status.
    int Wait() {
        while (ReadSome()) {
        }
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    int LastVersion() const { return m_last; }

  private:
    // Reads from the pipe; false at its end.
    bool ReadSome() {
        char buffer[256];
        const ssize_t got = read(m_pipe, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                m_last = std::atoi(m_line.c_str());
                m_line.clear();
            } else {
                m_line += buffer[i];
            }
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_pipe = -1;
    std::string m_line;
    int m_last = -1;
};

// The bytes of every file of the project as they are on disk; a missing
// file is absent from the map.
Files ReadProject(const std::string& data_folder) {
    Files files;
    for (const std::string& file : CrashProject::Files()) {
        if (std::optional<std::string> bytes = platform::ReadWholeFile(data_folder + "/" + file)) {
            files[file] = std::move(*bytes);
        }
    }
    return files;
}

// The temporary files of interrupted writes under the folder.
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && platform::IsTemporaryName(it->path().filename().string())) {
            found.push_back(it->path().string());
        }
    }
    return found;
}

// What a damaged file looks like, for the failure message.
std::string Damage(const std::string* bytes, const std::string& expected) {
    if (!bytes) {
        return "missing";
    }
    if (bytes->empty()) {
        return "empty";
    }
    if (bytes->size() < expected.size() && expected.compare(0, bytes->size(), *bytes) == 0) {
        return "cut short (" + std::to_string(bytes->size()) + " of " +
               std::to_string(expected.size()) + " bytes)";
    }
    return "neither version (" + std::to_string(bytes->size()) + " bytes)";
}

// Penwick's start on the data folder, as the program makes it, and its
// close the ordinary way.
struct StartSeen {
    std::string folder;                    // the working folder the window opened
    std::string pad;                       // the pad's text it showed
    std::vector<std::string> temporaries;  // left under the data folder once it showed
};

StartSeen StartPenwick(const std::string& data_folder, const std::string& screenshot) {
    StartSeen seen;
    StartUp start_up({});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();
    penwick::test::Yield();
    penwick::test::SaveScreenshot(penwick::test::CaptureWindow(window), screenshot);
    seen.folder = window->Session().Folder();
    seen.pad = window->GetProjectsView()->ActivePad()->text_utf8();
    seen.temporaries = Temporaries(data_folder);
    window->Close(true);
    penwick::test::Yield();
    start_up.SaveAfterLoop();
    delete g_store;
    g_store = nullptr;
    return seen;
}

// The bytes of the versions a check needs, made once each.
class Versions {
  public:
    Versions(std::string scratch, std::string data_folder)
        : m_scratch(std::move(scratch)), m_data_folder(std::move(data_folder)) {}
    const Files& Of(int version) {
        auto found = m_made.find(version);
        if (found == m_made.end()) {
            if (m_made.size() > 4) {
                m_made.erase(m_made.begin());
            }
            found =
                m_made.emplace(version, CrashProject::Version(version, m_scratch, m_data_folder))
                    .first;
        }
        return found->second;
    }

  private:
    std::string m_scratch;
    std::string m_data_folder;
    std::map<int, Files> m_made;
};

using CrashDuringSaveTest = penwick::test::NoStoreTest;

TEST_F(CrashDuringSaveTest, EveryFileIsWholeAfterEveryKillAndPenwickStartsOnIt) {
    const int kills = EnvNumber("PENWICK_CRASH_KILLS", 100);
    const int start_every = EnvNumber("PENWICK_CRASH_START_EVERY", 50);
    const unsigned seed = static_cast<unsigned>(
        EnvNumber("PENWICK_CRASH_SEED", static_cast<int>(std::random_device()() & 0x7fffffff)));
    std::mt19937 random(seed);
    const std::string data = DataFolder();
    Versions versions(penwick::test::MakeScratchFolder("crash-versions"), data);

    // A first whole project, and the time one save takes.
    constexpr int kTimedSaves = 5;
    Clock::duration save_time;
    {
        SaveChild child(data, 1, kTimedSaves);
        ASSERT_TRUE(child.Started());
        ASSERT_EQ(child.WaitForASave(), 1);
        const Clock::time_point first_save = Clock::now();
        const int status = child.Wait();
        save_time = (Clock::now() - first_save) / kTimedSaves;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Files before = ReadProject(data);
    ASSERT_EQ(before, versions.Of(kTimedSaves));
    int next = kTimedSaves + 1;

    int survived = 0;
    int files_checked = 0;
    int damaged_files = 0;
    int kills_leaving_temporaries = 0;
    std::set<std::string> temporaries_left;
    int starts = 0;
    int starts_whole = 0;
    const auto save_micros =
        std::chrono::duration_cast<std::chrono::microseconds>(save_time).count();
    std::uniform_int_distribution<long> moment(0, save_micros);
    for (int kill_number = 1; kill_number <= kills; ++kill_number) {
        SaveChild child(data, next);
        ASSERT_TRUE(child.Started());
        ASSERT_EQ(child.WaitForASave(), next) << "the saving program did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        const int last = child.Kill();
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving program ended by itself before kill " << kill_number;

        // Each file is the cut save's version, or what it held before that
        // save: the save before it in this run, or what was there when the
        // run began.
        const Files now = ReadProject(data);
        bool whole = true;
        for (const std::string& file : CrashProject::Files()) {
            ++files_checked;
            auto found = now.find(file);
            const std::string* bytes = found == now.end() ? nullptr : &found->second;
            const std::string& cut = versions.Of(last).at(file);
            const std::string* previous = nullptr;
            if (last > next) {
                previous = &versions.Of(last - 1).at(file);
            } else if (auto was = before.find(file); was != before.end()) {
                previous = &was->second;
            }
            if (bytes && (*bytes == cut || (previous && *bytes == *previous))) {
                continue;
            }
            whole = false;
            ++damaged_files;
            ADD_FAILURE() << "kill " << kill_number << " in save " << last << ": " << file << " is "
                          << Damage(bytes, cut);
        }
        survived += whole ? 1 : 0;
        const std::size_t known = temporaries_left.size();
        for (const std::string& temporary : Temporaries(data)) {
            temporaries_left.insert(temporary);
        }
        kills_leaving_temporaries += temporaries_left.size() > known ? 1 : 0;
        before = now;
        next = last + 1;

        if (kill_number % 100 == 0) {
            std::cout << kill_number << " kills, " << survived << " survived" << std::endl;
        }
        if (kill_number % start_every == 0 || kill_number == kills) {
            ++starts;
            const StartSeen seen = StartPenwick(data, "crash_save_start.png");
            EXPECT_EQ(seen.folder, data + "/file_0") << "after kill " << kill_number;
            const bool pad_whole = seen.pad == before["file_0/pad.txt"] &&
                                   CrashProject::PadVersion(seen.pad).has_value();
            EXPECT_TRUE(pad_whole)
                << "after kill " << kill_number << " Penwick shows a pad that is no whole version";
            EXPECT_TRUE(seen.temporaries.empty())
                << "after kill " << kill_number << " the start left " << seen.temporaries.front();
            starts_whole += pad_whole && seen.temporaries.empty() ? 1 : 0;
            // What the closing window saved is the next run's starting point.
            before = ReadProject(data);
        }
    }
    std::cout << "crash during save (seed " << seed << ", one save " << save_micros / 1000.0
              << " ms): " << survived << " of " << kills << " kills survived, " << files_checked
              << " files checked, " << damaged_files << " damaged; " << kills_leaving_temporaries
              << " kills left " << temporaries_left.size() << " temporaries; " << starts_whole
              << " of " << starts << " starts showed a whole pad and cleared them" << std::endl;
    EXPECT_EQ(survived, kills);
    EXPECT_EQ(starts_whole, starts);
}

}  // namespace
