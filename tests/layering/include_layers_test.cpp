/*
 * Tests how the README's layer table is read and the checks built on it. Most cases read a small
 * table held in a string, and some of them then write short source files into a scratch folder and
 * compare what the checks report with what the table allows. The last case makes the same calls on
 * the real README and source tree, so a forbidden include there fails the test run.
 */
#include "tests/layering/include_layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using layering::FindCircle;
using layering::FoldersOutsideTable;
using layering::ForbiddenIncludes;
using layering::Include;
using layering::LayerTable;
using layering::ReadLayerTable;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the findings into one string, so a comparison with an empty string prints each offending
// file and line when it fails.
std::string Describe(const std::vector<Include>& includes) {
    std::string text;
    for (const Include& include : includes) {
        text += include.file + ":" + std::to_string(include.line) + " includes \"" +
                include.header + "\"\n";
    }
    return text;
}

// The second table has a "May use" column too, so ignored/ must stay out of the result. The dash
// in the row of base/ has no backticks and so names no folder.
const char kSmallReadme[] =
    "# Layout\n"
    "\n"
    "| Folder | Holds | May use |\n"
    "|---|---|---|\n"
    "| `base/` | the bottom | — |\n"
    "| `middle/` | logic | `base/` |\n"
    "| `top/` | windows | `middle/`, `base/` |\n"
    "| `tests/support/` | test helpers | `top/`, `middle/`, `base/` |\n"
    "\n"
    "| Other | May use |\n"
    "|---|---|\n"
    "| `ignored/` | `top/` |\n";

// A scratch source tree holding the given files.
class SourceTree {
  public:
    SourceTree() {
        // The process id keeps test processes that run at the same time apart. Two trees alive in
        // one process would share this folder, and the second's constructor would delete the
        // first's files.
        m_root = fs::temp_directory_path() / ("layers_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
    }
    ~SourceTree() { fs::remove_all(m_root); }
    void Add(const std::string& file, const std::string& text) {
        fs::create_directories((m_root / file).parent_path());
        std::ofstream(m_root / file) << text;
    }
    std::string Root() const { return m_root.string(); }

  private:
    fs::path m_root;
};

}  // namespace

TEST(LayerTable, ReadsTheFirstTableWithAMayUseColumn) {
    std::string error;
    const LayerTable table = ReadLayerTable(kSmallReadme, error);
    EXPECT_EQ(error, "");
    const LayerTable expected = {{"base", {}},
                                 {"middle", {"base"}},
                                 {"top", {"middle", "base"}},
                                 {"tests/support", {"top", "middle", "base"}}};
    EXPECT_EQ(table, expected);
}

TEST(LayerTable, MissingOrDoubledRowsAreErrors) {
    std::string error;
    EXPECT_TRUE(ReadLayerTable("| Folder | Holds |\n|---|---|\n| `a/` | x |\n", error).empty());
    EXPECT_NE(error, "");
    error.clear();
    EXPECT_TRUE(
        ReadLayerTable("| Folder | May use |\n|---|---|\n| `a/` | — |\n| `a/` | — |\n", error)
            .empty());
    EXPECT_NE(error.find("a/ twice"), std::string::npos);
}

TEST(LayerTable, ACircleIsFound) {
    // Here c reaches a both directly and through b, which is no circle, as nothing leads back from
    // a.
    EXPECT_TRUE(FindCircle({{"a", {}}, {"b", {"a"}}, {"c", {"a", "b"}}}).empty());
    const std::vector<std::string> circle = FindCircle({{"a", {"c"}}, {"b", {"a"}}, {"c", {"b"}}});
    // The path a, c, b and back holds three folders plus the first again. The test must stop here
    // on an empty path, since front() and back() need an element.
    ASSERT_EQ(circle.size(), 4u);
    EXPECT_EQ(circle.front(), circle.back());
}

TEST(IncludeLayers, OnlyIncludesTheTableAllowsPass) {
    std::string error;
    const LayerTable table = ReadLayerTable(kSmallReadme, error);
    SourceTree tree;
    tree.Add("base/a.h", "#include <string>\n#include \"base/b.h\"\n");
    tree.Add("middle/m.cpp",
             "#include \"middle/m.h\"\n#include \"base/a.h\"\n#include \"local.h\"\n");
    // The row of middle/ allows only base/, so this include passes by the rule for a folder's own
    // tests.
    tree.Add("middle/tests/m_test.cpp",
             "#include \"tests/support/s.h\"\n#include \"middle/m.h\"\n");
    tree.Add("top/t.cpp", "#include \"middle/m.h\"\n  #include \"base/a.h\"\n");
    tree.Add("tests/support/s.h", "#include \"top/t.h\"\n");
    EXPECT_EQ(Describe(ForbiddenIncludes(tree.Root(), table)), "");

    tree.Add("base/c.cpp", "// upwards\n#include \"middle/m.h\"\n");
    tree.Add("middle/x.cpp", "#include \"tests/support/s.h\"\n#include \"unknown/u.h\"\n");
    const std::string found = Describe(ForbiddenIncludes(tree.Root(), table));
    EXPECT_NE(found.find("base/c.cpp:2 includes \"middle/m.h\""), std::string::npos) << found;
    EXPECT_NE(found.find("middle/x.cpp:1 includes \"tests/support/s.h\""), std::string::npos)
        << found;
    EXPECT_NE(found.find("middle/x.cpp:2 includes \"unknown/u.h\""), std::string::npos) << found;
}

TEST(IncludeLayers, SourcesOutsideTheTableAreFound) {
    std::string error;
    const LayerTable table = ReadLayerTable(kSmallReadme, error);
    SourceTree tree;
    tree.Add("base/a.h", "");
    tree.Add("build/generated.cpp", "");
    // Not a C++ source, so tests/ goes unreported although the table names only tests/support/.
    tree.Add("tests/data/notes.xml", "");
    EXPECT_TRUE(FoldersOutsideTable(tree.Root(), table).empty());
    tree.Add("tools/t.cpp", "");
    EXPECT_EQ(FoldersOutsideTable(tree.Root(), table), std::vector<std::string>{"tools"});
}

// The real tree: every include follows the README's layer table, the table
// runs one way, and no source folder is left out of it.
TEST(IncludeLayers, TheSourceTreeFollowsTheReadmeTable) {
    std::string error;
    const LayerTable table =
        ReadLayerTable(ReadText(fs::path(PENWICK_SOURCE_DIR) / "README.md"), error);
    // An unreadable README gives an empty text and so an error here. Going on with an empty table
    // would prove nothing about the tree.
    ASSERT_EQ(error, "");
    std::string circle;
    for (const std::string& folder : FindCircle(table)) {
        circle += folder + " ";
    }
    EXPECT_EQ(circle, "");
    EXPECT_EQ(Describe(ForbiddenIncludes(PENWICK_SOURCE_DIR, table)), "");
    EXPECT_TRUE(FoldersOutsideTable(PENWICK_SOURCE_DIR, table).empty());
}
