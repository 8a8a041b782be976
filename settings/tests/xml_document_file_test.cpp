// The documents read through the toolkit's XML classes: values too long for
// its parser to take in good time are refused as damage.
#include "settings/xml_document_file.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <string>

#include "tests/support/temp_home.h"

namespace {

TEST(XmlDocumentFile, AValueTooLongForTheParserMakesTheDocumentDamaged) {
    // The limit itself, 65536 characters of text, still parses and one more does not. The last row
    // holds nothing but blanks, so white space gives no exemption.
    const size_t limit = 64 * 1024;
    const struct {
        std::string bytes;
        bool parses;
    } cases[] = {
        {"<conf><a>" + std::string(limit, 'x') + "</a></conf>", true},
        {"<conf><a v=\"" + std::string(limit - 7, 'x') + "\"/></conf>", true},
        {"<conf><a>" + std::string(limit + 1, 'x') + "</a></conf>", false},
        {"<conf><a v=\"" + std::string(50 * 1024 * 1024, 'x') + "\"/></conf>", false},
        {"<conf>" + std::string(16 * 1024 * 1024, ' ') + "</conf>", false},
    };
    for (const auto& c : cases) {
        // Names the failing row by its size, as the text itself can be 50 MiB long.
        SCOPED_TRACE(c.bytes.size());
        wxXmlDocument doc;
        EXPECT_EQ(ParseXmlDocument(c.bytes, doc), c.parses);
    }

    const std::string path = penwick::test::HomeFolder() + "/long_value.xml";
    // Row 2 is the text one character over the limit. The index depends on the order of the table,
    // so new rows belong at its end.
    penwick::test::WriteFile(path, cases[2].bytes);
    wxXmlDocument doc;
    EXPECT_EQ(LoadXmlDocumentFileKeepingDamaged(path, doc), XmlFileLoad::Damaged);
    EXPECT_EQ(penwick::test::ReadFile(path + "_bad.xml"), cases[2].bytes);
}

}  // namespace
