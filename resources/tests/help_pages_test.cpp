// The local help pages: every web path the program opens lands on a page,
// the pages link only to each other, and nothing is fetched from outside.
#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/site_address.h"
#include "resources/tests/resource_files.h"

namespace fs = std::filesystem;
using penwick::test::EndsWith;
using penwick::test::ResourcesDir;

namespace {

// Checks the help site on disk from two sides. The parameterised tests turn a web path into an
// address with platform::SitePageUrl, reduce it to a file name in FileOfUrl and ask whether that
// file exists. The other page tests parse the .html files through Pages and Collect into a map
// from normalised path to links, ids and text, and look up link targets and fragments in it. Each
// of those tests builds its own map, so they share no state and may run in any order. The style
// sheet is searched as plain text.
std::string SiteDir() {
    return ResourcesDir() + "/site";
}

// The file a file:// address names: scheme, query and fragment dropped,
// percent escapes decoded.
std::string FileOfUrl(const std::string& url) {
    // Searching from position 0 matches the scheme only at the very start; an address without it
    // is taken as a path already.
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    path = path.substr(0, path.find_first_of("?#"));
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        // Two characters must follow the percent sign; one nearer the end is copied as it stands.
        if (path[i] == '%' && i + 2 < path.size()) {
            out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

class WebPath : public testing::TestWithParam<const char*> {};

TEST_P(WebPath, OpensALocalPage) {
    std::string url = platform::SitePageUrl(GetParam(), ResourcesDir() + "/");
    std::string file = FileOfUrl(url);
    // A folder is not a regular file, so "/faq/" passes only if it is mapped to a page inside the
    // site.
    EXPECT_TRUE(fs::is_regular_file(file)) << GetParam() << " -> " << url;
}

INSTANTIATE_TEST_SUITE_P(EveryPathTheProgramOpens, WebPath,
                         testing::Values("/docs", "/docs/freewrite.html", "/faq/", "/fonts/",
                                         "/tutorials/", "/update.php?version=1.5.4",
                                         "/suggestions.php"),
                         [](const testing::TestParamInfo<const char*>& case_info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ. "/update.php?version=1.5.4" becomes _update_php, as the
                             // query is dropped.
                             std::string name;
                             for (const char* c = case_info.param; *c && *c != '?'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

struct Page {
    std::vector<std::string> links;  // href and src values
    std::set<std::string> ids;
    // Text runs are joined in document order with nothing between them, so a phrase split by
    // inline tags can still be found.
    std::string text;
};

// Siblings are handled by the loop and children by recursion; a null node ends both, so an element
// without children needs no check.
void Collect(const wxXmlNode* node, Page* page) {
    for (; node; node = node->GetNext()) {
        if (node->GetType() == wxXML_ELEMENT_NODE) {
            for (const char* attribute : {"href", "src"}) {
                if (node->HasAttribute(attribute)) {
                    page->links.push_back(node->GetAttribute(attribute).utf8_string());
                }
            }
            if (node->HasAttribute("id")) {
                page->ids.insert(node->GetAttribute("id").utf8_string());
            }
        } else if (node->GetType() == wxXML_TEXT_NODE) {
            page->text += node->GetContent().utf8_string();
        }
        Collect(node->GetChildren(), page);
    }
}

// Every page of the site, read as the well-formed documents they are.
std::map<fs::path, Page> Pages() {
    std::map<fs::path, Page> pages;
    for (const auto& item : fs::recursive_directory_iterator(SiteDir())) {
        if (!EndsWith(item.path().string(), ".html")) {
            continue;
        }
        wxXmlDocument doc;
        Page page;
        // ASSERT macros need a function returning void, so a page that does not parse is reported
        // here and stays in the map with no links, ids or text.
        EXPECT_TRUE(doc.Load(wxString::FromUTF8(item.path().string()), "UTF-8")) << item.path();
        if (doc.IsOk()) {
            Collect(doc.GetRoot(), &page);
        }
        // The key is normalised because link targets are normalised before they are looked up.
        pages[item.path().lexically_normal()] = page;
    }
    return pages;
}

TEST(HelpPages, LinksLeadToPagesAndPlacesThatExist) {
    auto pages = Pages();
    // Without a minimum, an empty site would pass the loop below without checking anything.
    ASSERT_GE(pages.size(), 8u);
    for (const auto& [path, page] : pages) {
        for (const std::string& link : page.links) {
            SCOPED_TRACE(path.string() + " -> " + link);
            // An address starting with "//" takes the scheme of its page, so it also leads
            // outside. Other schemes fall through and are looked up as files.
            if (link.rfind("http:", 0) == 0 || link.rfind("https:", 0) == 0 ||
                link.rfind("//", 0) == 0) {
                ADD_FAILURE() << "the help pages use nothing from outside";
                continue;
            }
            std::string target = link.substr(0, link.find('#'));
            std::string fragment =
                link.find('#') == std::string::npos ? "" : link.substr(link.find('#') + 1);
            // A bare "#top" means the page itself. Other targets start from the page's own folder,
            // so ../style.css in site/docs leads to site/style.css.
            fs::path file =
                target.empty() ? path : (path.parent_path() / target).lexically_normal();
            ASSERT_TRUE(fs::is_regular_file(file))
                << "a link to a folder does not open on a file:// address";
            if (!fragment.empty()) {
                // Only .html files are keys, so this must hold before at() below, which throws for
                // an unknown key.
                ASSERT_TRUE(pages.count(file));
                EXPECT_TRUE(pages.at(file).ids.count(fragment))
                    << "no element with id " << fragment;
            }
        }
    }
}

TEST(HelpPages, EveryPageUsesTheSharedStyleSheet) {
    for (const auto& [path, page] : Pages()) {
        bool styled = false;
        for (const std::string& link : page.links) {
            // The suffix alone is not enough: a style.css in another folder must not count as the
            // shared one.
            styled = styled || (EndsWith(link, "style.css") &&
                                (path.parent_path() / link).lexically_normal() ==
                                    fs::path(SiteDir() + "/style.css"));
        }
        EXPECT_TRUE(styled) << path;
    }
}

TEST(HelpPages, UpdatePageNamesTheProgramVersion) {
    auto pages = Pages();
    fs::path update = fs::path(SiteDir() + "/update.html").lexically_normal();
    ASSERT_TRUE(pages.count(update));
    EXPECT_NE(pages.at(update).text.find("1.5.4"), std::string::npos);
}

TEST(HelpPages, StyleSheetFetchesNothing) {
    std::ifstream in(SiteDir() + "/style.css");
    std::stringstream css;
    css << in.rdbuf();
    // A missing file reads as empty text, which would pass every search below.
    EXPECT_FALSE(css.str().empty());
    // Barring "url(" also rules out local images and embedded data, not just remote addresses.
    for (const char* outside : {"url(", "@import", "http:", "https:"}) {
        EXPECT_EQ(css.str().find(outside), std::string::npos) << outside;
    }
}

}  // namespace
