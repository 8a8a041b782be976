// The paper tree the paper picker walks: a "folders.xml" in every folder, and
// every paper it lists a complete paper description.
#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "resources/tests/resource_files.h"

namespace fs = std::filesystem;
using penwick::test::EndsWith;
using penwick::test::ResourcesDir;

namespace {

// Checks the tree of XML paper descriptions from both ends. Walk starts at the top folder, gets
// the entries of its folders.xml from ReadFolders, goes down into listed folders and reads listed
// papers with ReadPaper, gathering normalised paths in a set. One test then compares the files on
// disk with that set, so an unlisted paper fails as well as a listed one that is absent. Child,
// Text and Number accept a null node, which lets lookups be nested without a check at each step.
std::string PaperDir() {
    return ResourcesDir() + "/paper";
}

// Returns the first direct child element of that name, passing over text and comments between
// elements. A null parent gives null, so a missing <margins> simply makes its four numbers
// missing.
const wxXmlNode* Child(const wxXmlNode* parent, const char* name) {
    for (const wxXmlNode* n = parent ? parent->GetChildren() : nullptr; n; n = n->GetNext()) {
        if (n->GetType() == wxXML_ELEMENT_NODE && n->GetName() == name) {
            return n;
        }
    }
    return nullptr;
}

// Trim() strips the right end and Trim(false) the left. A missing element and an empty one both
// give "", so callers cannot tell them apart.
std::string Text(const wxXmlNode* node) {
    return node ? node->GetNodeContent().Trim().Trim(false).utf8_string() : "";
}

// A whole number as the program reads it; false when the text is not one.
bool Number(const wxXmlNode* node, long* value) {
    // ToLong accepts only text that is a number to its end: "148" passes, "148mm" and "" do not.
    return node && wxString::FromUTF8(Text(node)).ToLong(value);
}

struct Paper {
    // Each default lies outside what Walk accepts, such as 0 for lines, -1 for a margin and 0 for
    // a caret field, so a value that was never read cannot pass as a good one.
    long width_mm = 0, height_mm = 0, visible_lines = -1, lines = 0;
    long left = -1, right = -1, top = -1, bottom = -1, caret_para = 0, caret_char = 0;
    std::string name, desc;
};

// Reads a paper description; every field of the format must be present.
::testing::AssertionResult ReadPaper(const std::string& path, Paper* p) {
    wxXmlDocument doc;
    if (!doc.Load(wxString::FromUTF8(path), "UTF-8")) {
        return ::testing::AssertionFailure() << path << " does not parse";
    }
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "paper") {
        return ::testing::AssertionFailure() << path << " has no <paper> element";
    }
    const wxXmlNode* margins = Child(root, "margins");
    // A missing name or description does not fail here but reads as empty text; Walk checks both
    // afterwards.
    p->name = Text(Child(root, "name"));
    p->desc = Text(Child(root, "desc"));
    // The chain stops at the first bad field, leaving the later ones at their defaults.
    bool complete =
        Number(Child(root, "width_mm"), &p->width_mm) &&
        Number(Child(root, "height_mm"), &p->height_mm) &&
        Number(Child(root, "visible_lines"), &p->visible_lines) &&
        Number(Child(root, "lines"), &p->lines) && Number(Child(margins, "left"), &p->left) &&
        Number(Child(margins, "right"), &p->right) && Number(Child(margins, "top"), &p->top) &&
        Number(Child(margins, "bottom"), &p->bottom) &&
        Number(Child(root, "caret_para"), &p->caret_para) &&
        Number(Child(root, "caret_char"), &p->caret_char);
    if (!complete) {
        return ::testing::AssertionFailure()
               << path << " lacks a field or has one that is not a number";
    }
    return ::testing::AssertionSuccess();
}

struct Entry {
    std::string kind;  // "folder" or "paper"
    // The path in f is relative to the folder whose folders.xml holds the entry.
    std::string name, desc, f;
};

// Entries keep the order of the file, which Walk relies on to check that folders precede papers. A
// list that cannot be read is reported and gives no entries, so the walk goes on elsewhere.
std::vector<Entry> ReadFolders(const std::string& folder) {
    std::vector<Entry> entries;
    wxXmlDocument doc;
    // The root is touched only once loading has succeeded.
    if (!doc.Load(wxString::FromUTF8(folder + "/folders.xml"), "UTF-8") ||
        doc.GetRoot()->GetName() != "folders") {
        ADD_FAILURE() << folder << "/folders.xml is missing or does not parse";
        return entries;
    }
    for (const wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() == wxXML_ELEMENT_NODE) {
            entries.push_back({n->GetName().utf8_string(), Text(Child(n, "name")),
                               Text(Child(n, "desc")), Text(Child(n, "f"))});
        }
    }
    return entries;
}

// Walks the tree the way the picker does and checks every entry on the way;
// returns every file and folder the picker can reach.
void Walk(const std::string& folder, std::set<fs::path>* reached) {
    // Both paths are recorded before the list is read, so a broken list is reported by ReadFolders
    // and not a second time as unreachable.
    reached->insert(fs::path(folder).lexically_normal());
    reached->insert(fs::path(folder + "/folders.xml").lexically_normal());
    bool seen_paper = false;
    for (const Entry& e : ReadFolders(folder)) {
        SCOPED_TRACE(folder + ": " + e.kind + " " + e.f);
        // An unknown kind is reported here and then still read as a paper by the else branch.
        EXPECT_TRUE(e.kind == "folder" || e.kind == "paper");
        // The picker skips an entry that lacks a name, a description or a file.
        EXPECT_FALSE(e.name.empty());
        EXPECT_FALSE(e.desc.empty());
        // This has to stop the call: a folder entry with an empty f would name the current folder
        // again and the recursion would not end. A failed ASSERT leaves only this level of Walk;
        // the caller carries on with its next entry.
        ASSERT_FALSE(e.f.empty());
        if (e.kind == "folder") {
            EXPECT_FALSE(seen_paper) << "folders are listed before papers";
            ASSERT_TRUE(fs::is_directory(folder + "/" + e.f));
            Walk(folder + "/" + e.f, reached);
        } else {
            seen_paper = true;
            Paper p;
            ASSERT_TRUE(ReadPaper(folder + "/" + e.f, &p));
            EXPECT_EQ(p.name, e.name)
                << "the picker shows the list's name; the pad keeps the file's";
            EXPECT_FALSE(p.desc.empty());
            EXPECT_GT(p.width_mm, 0);
            EXPECT_GT(p.height_mm, 0);
            EXPECT_TRUE(p.visible_lines == 0 || p.visible_lines == 1);
            EXPECT_GE(p.lines, 5) << "the pad keeps 5 to 200 lines";
            EXPECT_LE(p.lines, 200);
            EXPECT_GE(p.left, 0);
            EXPECT_GE(p.right, 0);
            EXPECT_GE(p.top, 0);
            EXPECT_GE(p.bottom, 0);
            // The comparison is strict so that some writing area remains: margins of 20 and 20 on
            // a width of 148 leave 108, while 74 and 74 would leave nothing and fail.
            EXPECT_LT(p.left + p.right, p.width_mm);
            EXPECT_LT(p.top + p.bottom, p.height_mm);
            EXPECT_EQ(p.caret_para, -1) << "a fresh paper has no caret position";
            EXPECT_EQ(p.caret_char, -1);
            // Reached only when ReadPaper succeeded, so an unreadable paper also shows up as
            // unreachable in the test that compares with the disk.
            reached->insert(fs::path(folder + "/" + e.f).lexically_normal());
        }
    }
}

TEST(PaperTree, EveryListedPaperIsComplete) {
    std::set<fs::path> reached;
    Walk(PaperDir(), &reached);
    // The set counts folders and their lists too; the top folder alone contributes two.
    EXPECT_GT(reached.size(), 10u);
}

TEST(PaperTree, EveryFolderAndPaperFileCanBeReached) {
    std::set<fs::path> reached;
    Walk(PaperDir(), &reached);
    for (const auto& item : fs::recursive_directory_iterator(PaperDir())) {
        fs::path path = item.path().lexically_normal();
        // Files of other types may lie in the tree without being listed.
        if (item.is_directory() || EndsWith(path.string(), ".xml")) {
            EXPECT_TRUE(reached.count(path)) << path << " is not listed by any folders.xml";
        }
    }
}

TEST(PaperTree, DefaultPaperIsTwentyLinesOfA5) {
    // The preference "paper" starts as this path and "lines" as 20.
    Paper p;
    // Read by its fixed path and not through Walk, so moving the file fails here even if the lists
    // are updated to match.
    ASSERT_TRUE(ReadPaper(ResourcesDir() + "/paper/int_paper/lined/lined_a5_20.xml", &p));
    EXPECT_EQ(p.lines, 20);
    EXPECT_EQ(p.width_mm, 148);
    EXPECT_EQ(p.height_mm, 210);
    EXPECT_EQ(p.visible_lines, 1);
}

TEST(PaperTree, OffersInternationalAndUsSizesLinedAndPlain) {
    // Pairs are width then height, so a landscape 297 x 210 sheet does not count as 210 x 297.
    std::set<std::pair<long, long>> sizes;
    int lined = 0;
    int plain = 0;
    for (const auto& item : fs::recursive_directory_iterator(PaperDir())) {
        std::string path = item.path().string();
        Paper p;
        // The folder lists end in .xml too but have another root element. A paper that cannot be
        // read is passed over here; Walk reports it if it is listed.
        if (EndsWith(path, ".xml") && !EndsWith(path, "folders.xml") && ReadPaper(path, &p)) {
            sizes.insert({p.width_mm, p.height_mm});
            (p.visible_lines ? lined : plain)++;
        }
    }
    // These are A4, A5, US Letter and US Legal in whole millimetres, all upright. The first pair
    // is spelled out so that the type of the list can be deduced.
    for (auto size : {std::pair<long, long>{210, 297}, {148, 210}, {216, 279}, {216, 356}}) {
        EXPECT_TRUE(sizes.count(size)) << size.first << " x " << size.second << " mm";
    }
    EXPECT_GT(lined, 0);
    EXPECT_GT(plain, 0);
}

}  // namespace
