// The streaming XML writer of the notes and paper files.
#include "settings/xml_text_writer.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlTextWriter, AZeroByteIsLeftOutAndWhatFollowsItIsKept) {
    // A damaged file can bring zero bytes into a note or a paper name; the
    // next save must not cut the text there.
    XmlTextWriter writer;
    writer.StartElement("paper");
    writer.WriteAttribute("text", std::string("before\0after", 12));
    writer.WriteElement("name", std::string("\0A5\0, 20 lines\0", 15));
    writer.EndElement();
    std::string bytes;
    ASSERT_TRUE(writer.Finish(bytes));
    EXPECT_EQ(bytes,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<paper text=\"beforeafter\"><name>A5, 20 lines</name></paper>\n");
}
