// The desktop integration: the menu entry, the file types of notebooks and
// project files, the AppStream description and the icon they all name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/xml/xml.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/tests/resource_files.h"

// Checks the packaged Linux desktop files and icons against each other and against fixed expected
// values. Small readers turn the desktop entry and the MIME package into maps, and the tests
// compare those maps, so a type named in one file must be defined in the other. The AppStream test
// flattens its XML into paths and the icon test reads image sizes. The last test hands two of the
// files to external validators, run as child processes, when those are installed.
extern char** environ;

namespace fs = std::filesystem;
using penwick::test::ResourcesDir;

namespace {

const std::string kAppId = "com.penwick.Penwick";

std::string PackagingDir() {
    return std::string(PENWICK_SOURCE_DIR) + "/packaging/linux";
}

// Group headers are dropped, so keys of all groups share one map and a later duplicate overwrites
// an earlier one. A file that can't be opened gives an empty map, and the lookups in the test then
// yield empty strings that fail its comparisons.
std::map<std::string, std::string> ReadDesktopEntry() {
    std::map<std::string, std::string> keys;
    std::ifstream in(PackagingDir() + "/" + kAppId + ".desktop");
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        // Finding '=' proves the line isn't empty, so line[0] is a real character.
        if (eq != std::string::npos && line[0] != '#' && line[0] != '[') {
            keys[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return keys;
}

// Splits at semicolons and drops empty items, so the closing semicolon usual in desktop entries
// adds nothing: "a;b;" gives "a" and "b", with start ending at 4, the list's size. Without that
// semicolon the final if picks up "b".
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t end; (end = list.find(';', start)) != std::string::npos; start = end + 1) {
        if (end > start) {
            items.push_back(list.substr(start, end - start));
        }
    }
    if (start < list.size()) {
        items.push_back(list.substr(start));
    }
    return items;
}

// MIME type -> its glob patterns, from the shared-mime-info package file.
std::map<std::string, std::set<std::string>> ReadMimeTypes() {
    std::map<std::string, std::set<std::string>> types;
    wxXmlDocument doc;
    if (!doc.Load(wxString::FromUTF8(PackagingDir() + "/" + kAppId + ".mime.xml"))) {
        return types;
    }
    for (const wxXmlNode* t = doc.GetRoot()->GetChildren(); t; t = t->GetNext()) {
        if (t->GetName() != "mime-type") {
            continue;
        }
        // The lookup creates the entry even when the type has no glob, so a type counts as defined
        // by its element alone.
        auto& globs = types[t->GetAttribute("type").utf8_string()];
        for (const wxXmlNode* g = t->GetChildren(); g; g = g->GetNext()) {
            if (g->GetName() == "glob") {
                globs.insert(g->GetAttribute("pattern").utf8_string());
            }
        }
    }
    return types;
}

TEST(DesktopEntry, StartsPenwickWithItsIconOnNotebooksAndProjectFiles) {
    auto keys = ReadDesktopEntry();
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Penwick");
    // One file a start: the program opens the first file it is given, so
    // several files opened at once start one copy each.
    EXPECT_EQ(keys["Exec"], "penwick %f");
    EXPECT_EQ(keys["Icon"], kAppId);
    auto mime = ReadMimeTypes();
    for (const std::string& type : Split(keys["MimeType"])) {
        EXPECT_TRUE(mime.count(type)) << type << " is not defined";
    }
    // A notebook opens as one; a project file is imported as a new project.
    EXPECT_EQ(Split(keys["MimeType"]), (std::vector<std::string>{"application/x-penwick-notebook",
                                                                 "application/x-penwick-project"}));
}

TEST(MimeTypes, NotebooksAndProjectFilesAreKnownByTheirEndings) {
    auto mime = ReadMimeTypes();
    EXPECT_EQ(mime["application/x-penwick-notebook"], std::set<std::string>{"*.pwkb"});
    EXPECT_EQ(mime["application/x-penwick-project"], std::set<std::string>{"*.itx"});
}

TEST(AppStream, DescribesTheDesktopEntryAndTheProgram) {
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(wxString::FromUTF8(PackagingDir() + "/" + kAppId + ".metainfo.xml")));
    std::map<std::string, std::string> fields;
    // A std::function, because the lambda has to call itself by name. It loops over siblings and
    // recurses into children, building keys such as "/component/provides/binary".
    std::function<void(const wxXmlNode*, const std::string&)> walk = [&](const wxXmlNode* n,
                                                                         const std::string& at) {
        for (; n; n = n->GetNext()) {
            if (n->GetType() == wxXML_ELEMENT_NODE) {
                std::string path = at + "/" + n->GetName().utf8_string();
                // emplace keeps the first element found at a path, so later repeats, such as
                // translated summaries, don't replace it.
                fields.emplace(path, n->GetNodeContent().utf8_string());
                walk(n->GetChildren(), path);
            }
        }
    };
    walk(doc.GetRoot(), "");
    EXPECT_EQ(fields["/component/id"], kAppId);
    EXPECT_EQ(fields["/component/launchable"], kAppId + ".desktop");
    EXPECT_EQ(fields["/component/provides/binary"], "penwick");
    EXPECT_FALSE(fields["/component/summary"].empty());
}

TEST(Icon, EveryInstalledSizeAndTheScalableOneExist) {
    auto icons = penwick::test::ReadPictureList(ResourcesDir() + "/icons");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string name = "penwick-" + std::to_string(size) + ".png";
        // Must stop the test here: operator[] below would insert a default entry for a missing
        // icon.
        ASSERT_TRUE(icons.count(name)) << name;
        EXPECT_EQ(icons[name].width, size);
        EXPECT_EQ(icons[name].height, size);
    }
    wxXmlDocument svg;
    ASSERT_TRUE(svg.Load(wxString::FromUTF8(ResourcesDir() + "/icons/penwick.svg")));
    EXPECT_EQ(svg.GetRoot()->GetName(), "svg");
}

// Runs a validator when it is installed; its verdict is the exit code.
int RunTool(const std::vector<std::string>& args) {
    // The pointers borrow from args, which outlives the spawn call. The list must end in a null
    // pointer.
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Only standard output is silenced; error output still reaches the test log.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int started = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit codes are never negative, so -1 (not started) and -2 (ended without a normal exit)
    // can't pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// Looks in three fixed directories and doesn't consult PATH.
bool Installed(const char* tool) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (fs::exists(fs::path(dir) / tool)) {
            return true;
        }
    }
    return false;
}

TEST(DesktopFiles, PassTheFreedesktopValidators) {
    // Skips only when both tools are missing; with one present, its check alone decides the
    // result.
    if (!Installed("desktop-file-validate") && !Installed("appstreamcli")) {
        GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
    }
    if (Installed("desktop-file-validate")) {
        EXPECT_EQ(RunTool({"desktop-file-validate", PackagingDir() + "/" + kAppId + ".desktop"}),
                  0);
    }
    if (Installed("appstreamcli")) {
        // --no-net keeps the validator from checking web links, so the result doesn't hang on a
        // connection.
        EXPECT_EQ(RunTool({"appstreamcli", "validate", "--no-net",
                           PackagingDir() + "/" + kAppId + ".metainfo.xml"}),
                  0);
    }
}

}  // namespace
