#include "text/paper_info.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/file_system.h"
#include "settings/xml_element.h"
#include "settings/xml_text_writer.h"

namespace {

// The file parsed under a synthetic root; null when it cannot be read.
std::unique_ptr<XmlElement> ParseFile(const std::string& path) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    return bytes ? std::make_unique<XmlElement>("top_root", std::string_view(*bytes)) : nullptr;
}

// The document element: directly under the root, or inside the "?xml"
// element that a declaration turns into.
const XmlElement* DocumentElement(const XmlElement& root, const char* name) {
    if (const XmlElement* found = root.Child(name)) {
        return found;
    }
    const XmlElement* declaration = root.Child("?xml");
    return declaration ? declaration->Child(name) : nullptr;
}

// A plain decimal conversion of the text: text without digits gives 0, and
// a number beyond the range of int the nearest end of it.
int Number(const XmlElement* element) {
    if (!element) {
        return 0;
    }
    const long long value = std::strtoll(element->Text().c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Sizes no paper has: a file holding one was damaged or made by hand, and
// would give the pad no room, or more room than a window can have.
constexpr int kMinPaperMm = 10;
constexpr int kMaxPaperMm = 1000;
constexpr int kMaxPaperLines = 10000;

bool IsPaperSize(int mm) {
    return mm >= kMinPaperMm && mm <= kMaxPaperMm;
}

std::string TextOf(const XmlElement* element) {
    return element ? element->Text() : std::string();
}

}  // namespace

bool PaperInfo::read_paper(const std::string& path) {
    caret_para = -1;
    caret_char = -1;
    std::unique_ptr<XmlElement> root = ParseFile(path);
    const XmlElement* paper = root ? DocumentElement(*root, "paper") : nullptr;
    if (!paper || !paper->IsClosed()) {
        return false;
    }
    // Read whole, then taken only when it is a paper.
    PaperInfo read = *this;
    read.width_mm = Number(paper->Child("width_mm"));
    read.height_mm = Number(paper->Child("height_mm"));
    read.visible_lines = TextOf(paper->Child("visible_lines")) == "1";
    read.name = TextOf(paper->Child("name"));
    read.desc = TextOf(paper->Child("desc"));
    read.lines = Number(paper->Child("lines"));
    if (const XmlElement* margins = paper->Child("margins")) {
        read.margin_left = Number(margins->Child("left"));
        read.margin_right = Number(margins->Child("right"));
        read.margin_top = Number(margins->Child("top"));
        read.margin_bottom = Number(margins->Child("bottom"));
    }
    const XmlElement* para = paper->Child("caret_para");
    const XmlElement* character = paper->Child("caret_char");
    if (para && character) {
        read.caret_para = Number(para);
        read.caret_char = Number(character);
    }
    if (!IsPaperSize(read.width_mm) || !IsPaperSize(read.height_mm) || read.lines < 1 ||
        read.lines > kMaxPaperLines) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool PaperInfo::write_paper(const std::string& path) const {
    XmlTextWriter writer;
    writer.StartElement("paper");
    writer.WriteElement("width_mm", std::to_string(width_mm));
    writer.WriteElement("height_mm", std::to_string(height_mm));
    writer.WriteElement("visible_lines", visible_lines ? "1" : "0");
    writer.WriteElement("name", name);
    writer.WriteElement("desc", desc);
    writer.WriteElement("lines", std::to_string(lines));
    writer.StartElement("margins");
    writer.WriteElement("left", std::to_string(margin_left));
    writer.WriteElement("right", std::to_string(margin_right));
    writer.WriteElement("top", std::to_string(margin_top));
    writer.WriteElement("bottom", std::to_string(margin_bottom));
    writer.EndElement();
    writer.WriteElement("caret_para", std::to_string(caret_para));
    writer.WriteElement("caret_char", std::to_string(caret_char));
    writer.EndElement();
    return writer.Save(path);
}

std::vector<PaperFolderEntry> ReadPaperFolder(const std::string& folder) {
    std::vector<PaperFolderEntry> folders;
    std::vector<PaperFolderEntry> papers;
    std::unique_ptr<XmlElement> root = ParseFile(folder + "folders.xml");
    const XmlElement* list = root ? DocumentElement(*root, "folders") : nullptr;
    if (!list) {
        return {};
    }
    for (const data_children& run : list->Content()) {
        const XmlElement* entry = run.child.get();
        if (!entry || (entry->Name() != "folder" && entry->Name() != "paper")) {
            continue;
        }
        const XmlElement* name = entry->Child("name");
        const XmlElement* desc = entry->Child("desc");
        const XmlElement* f = entry->Child("f");
        if (!name || !desc || !f) {
            continue;  // an incomplete entry is skipped
        }
        if (entry->Name() == "folder") {
            folders.push_back({name->Text(), desc->Text(), f->Text(), ""});
        } else {
            papers.push_back({name->Text(), desc->Text(), "", f->Text()});
        }
    }
    folders.insert(folders.end(), papers.begin(), papers.end());
    return folders;
}
