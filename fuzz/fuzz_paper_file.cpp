// A paper file ("paper.xml" of a project, or a paper of the paper tree): any
// bytes read, and a paper that was read is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "settings/xml_element.h"
#include "text/paper_info.h"

namespace {

// The text as it reads back after a write: zero bytes left out, a carriage
// return turned into the text "&#13;" (libxml2 writes it as that reference,
// which the reader keeps as it is), and "&lt;", "&gt;", "&quot;" and
// "&apos;" that the text holds as such resolved, as the reader resolves
// them in any text. Nothing in the program shows these two texts.
std::string Kept(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c == '\r') {
            kept += "&#13;";
        } else if (c != '\0') {
            kept += c;
        }
    }
    return XmlElement::ResolveMarkupEntities(kept);
}

// `b` was written from `a` and read back.
bool SamePaper(const PaperInfo& a, const PaperInfo& b) {
    return a.width_mm == b.width_mm && a.height_mm == b.height_mm &&
           a.visible_lines == b.visible_lines && Kept(a.name) == b.name && Kept(a.desc) == b.desc &&
           a.lines == b.lines && a.margin_left == b.margin_left &&
           a.margin_right == b.margin_right && a.margin_top == b.margin_top &&
           a.margin_bottom == b.margin_bottom && a.caret_para == b.caret_para &&
           a.caret_char == b.caret_char;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = fuzz::ScratchFolder() + "/paper.xml";
    static const std::string output = fuzz::ScratchFolder() + "/written.xml";
    fuzz::WriteBytes(input, fuzz::AsText(data, size));
    PaperInfo paper;
    if (!paper.read_paper(input)) {
        return 0;
    }
    fuzz::Require(paper.write_paper(output), "a paper that was read can be written");
    PaperInfo again;
    fuzz::Require(again.read_paper(output), "a written paper can be read");
    fuzz::Require(SamePaper(paper, again), "a written paper reads back unchanged");
    return 0;
}
