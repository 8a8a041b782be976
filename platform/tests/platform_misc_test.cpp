/*
 * Checks the small platform helpers group by group: the log file, the user's folders, identifiers,
 * page addresses and name matching. The log tests write through free functions that share one open
 * log, then read the file back from the test home, so open, write and close must run in that
 * order. The path and name helpers are driven by tables of inputs and expected results, and a
 * failing row prints its input. GetUserFolders keeps its first answer for the whole process, so
 * the test home has to be in the environment before anything calls it.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/diagnostic_log.h"
#include "platform/names.h"
#include "platform/site_address.h"
#include "platform/user_folders.h"
#include "platform/uuid.h"
#include "tests/support/temp_home.h"

using penwick::test::HomeFolder;
using penwick::test::ReadFile;

TEST(DiagnosticLog, WritesOneRecordPerLineAndStartsAfreshAtEveryOpen) {
    std::string path = HomeFolder() + "/Documents/.pw.log";
    OpenLog(path);
    LogMessage("first");
    CloseLog();
    // The second open empties the file, which is why "first" is absent from the expected messages
    // at the end.
    OpenLog(path);
    LogMessage("ShowMainWindow()");
    LogMessage("a <b> & c");
    CloseLog();
    LogMessage("after close is dropped");

    std::string text = ReadFile(path);
    // The month field accepts 0 to 11 and the day may not begin with a zero. The message group
    // takes the text as it stands, so "<b>" and "&" must come back unescaped.
    std::regex record(
        R"(<time>\d{4}:([0-9]|1[01]):[1-9]\d?:\d{1,2}:\d{1,2}:\d{1,2}</time><log>(.*)</log>)");
    std::vector<std::string> messages;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // Stopping here matters: with no newline found, end + 1 would wrap round to 0 and the loop
        // would start over without end.
        ASSERT_NE(end, std::string::npos) << "every record ends with a newline";
        std::smatch match;
        std::string line = text.substr(start, end - start);
        ASSERT_TRUE(std::regex_match(line, match, record)) << line;
        messages.push_back(match[2]);
        start = end + 1;
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"ShowMainWindow()", "a <b> & c"}));
}

TEST(DiagnosticLog, NoLeadingZerosAndMonthCountedFromZero) {
    std::string path = HomeFolder() + "/Documents/.pw.log";
    OpenLog(path);
    LogMessage("x");
    CloseLog();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and needs the addition, while tm_mon already runs from 0 to 11 and
    // is used unchanged. The fifth of March therefore reads ":2:5:" after the year.
    std::string expected_prefix = "<time>" + std::to_string(local.tm_year + 1900) + ":" +
                                  std::to_string(local.tm_mon) + ":" +
                                  std::to_string(local.tm_mday) + ":";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(ReadFile(path).rfind(expected_prefix, 0), 0u);
}

// There is nothing to compare: the test passes when writing and closing after a failed open
// neither crash nor throw.
TEST(DiagnosticLog, AnUnopenableLogTurnsLoggingOff) {
    OpenLog(HomeFolder() + "/no/such/folder/.pw.log");
    LogMessage("nothing happens");
    CloseLog();
}

TEST(UserFolders, ResolveInsideTheHome) {
    const platform::UserFolders& folders = platform::GetUserFolders();
    // Holds while XDG_DATA_HOME is unset, empty or names this same folder.
    EXPECT_EQ(folders.app_data, HomeFolder() + "/.local/share");
    EXPECT_EQ(folders.documents, HomeFolder() + "/Documents");
    EXPECT_EQ(folders.executable_folder.back(), '/');
    EXPECT_EQ(folders.resource_folder, folders.executable_folder);  // the build links textures here
}

TEST(UserFolders, DocumentsFolderFromUserDirs) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first row loses its quotes and then has "$HOME" replaced by "/home/w". The commented
    // line does not begin with the key and the relative path is rejected, so both give an empty
    // result, as an empty text does.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/w/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/texts\"", "/srv/texts"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"relative\"", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DocumentsFolderFromUserDirs(c.text, "/home/w"), c.expected) << c.text;
    }
}

TEST(Uuid, TextFormAndUniqueness) {
    std::string a = platform::NewUuid();
    std::string b = platform::NewUuid();
    std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
}

TEST(SiteAddress, PagePathsMapOntoTheLocalCopy) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // A path without a file name gains "index.html", ".php" turns into ".html", and a query stays
    // behind the changed name.
    const Case cases[] = {
        {"/docs", "file:///opt/pw/site/docs/index.html"},
        {"/docs/freewrite.html", "file:///opt/pw/site/docs/freewrite.html"},
        {"/faq/", "file:///opt/pw/site/faq/index.html"},
        {"/fonts/", "file:///opt/pw/site/fonts/index.html"},
        {"/tutorials/", "file:///opt/pw/site/tutorials/index.html"},
        {"/suggestions.php", "file:///opt/pw/site/suggestions.html"},
        {"/update.php?version=1.5.4", "file:///opt/pw/site/update.html?version=1.5.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SitePageUrl(c.path, "/opt/pw/"), c.expected) << c.path;
    }
    EXPECT_EQ(platform::SitePageUrl("/docs", "/my files/pw/"),
              "file:///my%20files/pw/site/docs/index.html");
    // Given a site base as third argument, the path is appended to it unchanged and the local
    // folder plays no part.
    EXPECT_EQ(platform::SitePageUrl("/faq/", "/opt/pw/", "https://example.org"),
              "https://example.org/faq/");
}

TEST(Names, ExtensionsAreTestedInAnyLetterCase) {
    struct Case {
        const char* path;
        const char* extension;
        bool has;
    };
    // The misses cover an extension in mid-name, a name shorter than the extension, an empty path,
    // and an extension on a folder instead of the file.
    const Case cases[] = {
        {"/home/w/notes.txt", ".txt", true},
        {"/home/w/NOTES.TXT", ".txt", true},
        {"backup.PwKb", ".pwkb", true},
        {"notes.txt.bak", ".txt", false},
        {"txt", ".txt", false},
        {"", ".txt", false},
        {"/folder.itx/pad", ".itx", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::HasExtension(c.path, c.extension), c.has) << c.path;
    }
    // Names that are not extensions keep their case.
    EXPECT_TRUE(platform::EndsWith("data/user_moods", "user_moods"));
    EXPECT_FALSE(platform::EndsWith("data/USER_MOODS", "user_moods"));
    EXPECT_TRUE(platform::StartsWith("file_12", "file_"));
    EXPECT_FALSE(platform::StartsWith("file", "file_"));
}
