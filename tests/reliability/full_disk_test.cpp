// A full disk for every writer that needs no display and has no such test
// beside its code. A per-process file size limit (RLIMIT_FSIZE, see
// tests/support/file_size_limit.h) stands in for the full disk: a write
// that would make a file grow past it fails part-way with an error, as on
// a disk that fills. Each writer must report the failure and leave the
// folder it writes in exactly as it was: the previous file whole, no
// temporary file and nothing half-made beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "projects/i_project_window.h"
#include "projects/mood.h"
#include "projects/notebook_restore.h"
#include "projects/project_info.h"
#include "projects/project_store.h"
#include "projects/user_moods_file.h"
#include "projects/writing_history.h"
#include "projects/zip_archive.h"
#include "settings/preferences.h"
#include "tests/reliability/quiet_window.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pseudo_random.h"
#include "tests/support/temp_home.h"
#include "text/paper_info.h"
#include "twitter/twitter_account.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_pages.h"

namespace fs = std::filesystem;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace {

// No file may grow past this while the disk is "full"; every new version
// written below is larger.
constexpr rlim_t kRoomLeft = 4096;
const std::string kLong(3 * kRoomLeft, 'w');

const std::string kAccountKey = twitter::AccountKey("Kq7#pX2m", "w9!Lr4Zt");

// Every file and folder under a folder, with the files' bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Lock files are made empty by taking a folder's lock, and stay.
        if (entry.path().filename() != "lock") {
            contents[name] = entry.is_directory() ? "(folder)" : ReadFile(entry.path().string());
        }
    }
    return contents;
}

// What differs, in a few words per file.
std::string Differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string said;
    for (const auto& [name, bytes] : after) {
        auto found = before.find(name);
        if (found == before.end()) {
            said += platform::IsTemporaryName(fs::path(name).filename().string())
                        ? " a temporary file " + name + " is left;"
                        : " " + name + " was made;";
        } else if (found->second != bytes) {
            said += " " + name + " changed from " + std::to_string(found->second.size()) + " to " +
                    std::to_string(bytes.size()) + " bytes;";
        }
    }
    for (const auto& [name, bytes] : before) {
        if (after.count(name) == 0) {
            said += " " + name + " is gone;";
        }
    }
    return said;
}

// Letters that do not compress, so an archive of them is as large.
std::string Noise(size_t size) {
    return penwick::test::PseudoRandomLetters(size, 7);
}

void MakeProjectFolder(const std::string& folder, const std::string& pad) {
    platform::EnsureFolder(folder + "/space0", true);
    WriteFile(folder + "/pad.txt", pad);
    ProjectInfo record;
    record.project_title = "Story";
    record.uuid = "0d1c3a52-1111-2222-3333-444455556666";
    record.SaveProjectInfo(folder);
}

// One writer: what is on disk before (written with room to spare), and the
// write of a larger version made while the disk is full, which reports
// whether it worked.
struct Writer {
    std::string name;
    std::function<void(const std::string& root)> before;
    std::function<bool(const std::string& root)> write;
};

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

std::vector<Writer> Writers() {
    return {
        {"Paper",
         [](const std::string& root) {
             PaperInfo paper;
             paper.width_mm = 148;
             paper.height_mm = 210;
             paper.lines = 20;
             paper.write_paper(root + "/paper.xml");
         },
         [](const std::string& root) {
             PaperInfo paper;
             paper.width_mm = 210;
             paper.height_mm = 297;
             paper.lines = 30;
             paper.desc = kLong;
             return paper.write_paper(root + "/paper.xml");
         }},
        {"ProjectInfo",
         [](const std::string& root) {
             ProjectInfo record;
             record.project_title = "Story";
             record.uuid = "u-1";
             record.SaveProjectInfo(root);
         },
         [](const std::string& root) {
             ProjectInfo record;
             record.project_title = kLong;
             record.uuid = "u-1";
             return record.SaveProjectInfo(root);
         }},
        {"Conf",
         [](const std::string& root) {
             Preferences prefs;
             prefs.LayDownDefaults();
             prefs.WriteConf(root + "/conf");
         },
         [](const std::string& root) {
             Preferences prefs;
             prefs.LayDownDefaults();
             prefs.SetPref("user_context", kLong);
             return prefs.WriteConf(root + "/conf");
         }},
        {"OpenFiles",
         [](const std::string& root) {
             MakeProjectFolder(root + "/file_0", "pad");
             Preferences prefs;
             ProjectStore store(root, prefs);
             store.ScanProjectFolders(nullptr, true);
             store.SaveProjectLists();
         },
         [](const std::string& root) {
             Preferences prefs;
             ProjectStore store(root, prefs);
             store.LoadProjectLists();
             store.UserContexts().push_back(kLong);
             return store.SaveProjectLists();
         }},
        {"UserMoodsList",
         [](const std::string& root) {
             const Mood mood("Rain", root + "/mood_0/mood.jpg", false);
             SaveUserMoodsFile(root, {&mood});
         },
         [](const std::string& root) {
             const Mood mood(kLong, root + "/mood_0/mood.jpg", false);
             return SaveUserMoodsFile(root, {&mood});
         }},
        {"WritingHistory",
         [](const std::string& root) {
             WritingHistory history([] { return std::time_t{1799064000}; });
             history.AddWords(812, 1000);
             history.Save(root + "/writing_history.xml");
         },
         [](const std::string& root) {
             // A year of writing, a day at a time.
             std::time_t now = 1799064000 - 365 * 86400;
             WritingHistory history([&now] { return now; });
             for (int day = 0; day < 366; ++day, now += 86400) {
                 history.AddWords(1000 + day, 1000);
             }
             return history.Save(root + "/writing_history.xml");
         }},
        {"ProjectFilePacking",
         [](const std::string& root) {
             MakeProjectFolder(root + "/file_0", "a short pad");
             PackFolder(root + "/file_0", root + "/story.itx");
             // Since then the pad has grown past the room left.
             WriteFile(root + "/file_0/pad.txt", Noise(8 * kRoomLeft));
         },
         [](const std::string& root) {
             return PackFolder(root + "/file_0", root + "/story.itx").outcome ==
                    ZipOutcome::written;
         }},
        {"NotebookRestore",
         [](const std::string& root) {
             // A note book whose pad is larger than the room left, and the
             // data folder it would replace, with its lists.
             MakeProjectFolder(root + "/book/file_0", Noise(8 * kRoomLeft));
             WriteFile(root + "/book/conf", "<conf/>");
             PackFolder(root + "/book", root + "/book.pwkb");
             platform::DeleteFolderTree(root + "/book");
             MakeProjectFolder(root + "/data/file_0", "the writer's pad");
             Preferences prefs;
             prefs.LayDownDefaults();
             prefs.WriteConf(root + "/data/conf");
             ProjectStore store(root + "/data", prefs);
             store.LoadProjectLists();
         },
         [](const std::string& root) {
             Preferences prefs;
             ProjectStore store(root + "/data", prefs);
             store.LoadProjectLists();
             QuietWindow window;
             NotebookRestore restore({root + "/data", root + "/work", root + "/swap", {}}, store,
                                     prefs, window);
             const bool restored = restore.Restore(root + "/book.pwkb");
             // The window was told of the failure.
             return restored || window.errors.empty();
         }},
        {"TwitterAccount",
         [](const std::string& root) {
             twitter::SaveAccount({"Ann", "ann", "7", "secret", "user_1"}, root + "/users.xml",
                                  kAccountKey);
         },
         [](const std::string& root) {
             return twitter::SaveAccount({kLong, "ann", "7", "secret", "user_1"},
                                         root + "/users.xml", kAccountKey);
         }},
        {"TwitterPictureCache",
         [](const std::string& root) {
             twitter::TwitterCache cache(root);
             std::string path;
             cache.Lookup("http://p.test/a.png", path);
             cache.Save();
         },
         [](const std::string& root) {
             twitter::TwitterCache cache(root);
             std::string path;
             for (int i = 0; i < 100; ++i) {
                 cache.Lookup("http://p.test/" + std::to_string(i) + ".png", path);
             }
             return cache.Save();
         }},
        {"TwitterPage",
         [](const std::string& root) {
             WriteFile(root + "/friends.html", "<html>an earlier page</html>");
             std::string answer = "<?xml version=\"1.0\"?><statuses>";
             for (int i = 0; i < 40; ++i) {
                 answer += "<status><id>" + std::to_string(i) + "</id><text>" +
                           std::string(300, 't') +
                           "</text><user><id>7</id><name>N</name><screen_name>ann</screen_name>"
                           "<profile_image_url>http://p.test/a.png</profile_image_url></user>"
                           "</status>";
             }
             WriteFile(root + "/friends.xml", answer + "</statuses>");
         },
         [](const std::string& root) {
             twitter::TwitterCache cache(root);
             std::vector<std::string> queue;
             twitter::PageContext context{cache, queue, "to_sticky.png"};
             bool row_flag = false;
             return !twitter::WriteStatusesPage(root + "/friends.xml", context, row_flag).empty();
         }},
    };
}

std::string WriterName(const testing::TestParamInfo<Writer>& param) {
    return param.param.name;
}

class FullDisk : public testing::TestWithParam<Writer> {};

TEST_P(FullDisk, TheWriteReportsFailureAndLeavesThePreviousFilesWhole) {
    const Writer& writer = GetParam();
    const std::string root = MakeScratchFolder("full_" + writer.name);
    writer.before(root);
    const auto before = Contents(root);
    ASSERT_GT(before.size(), 0u);
    bool written = true;
    {
        penwick::test::FileSizeLimit full_disk(kRoomLeft);
        written = writer.write(root);
    }
    EXPECT_FALSE(written) << "a failed write reported as done";
    EXPECT_EQ(Differences(before, Contents(root)), "");

    // With room again the same write works: the failure was the disk's.
    EXPECT_TRUE(writer.write(root));
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FullDisk, testing::ValuesIn(Writers()), WriterName);

}  // namespace
