#include "text/paper_info.h"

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

int Number(const XmlElement* element) {
    return element ? std::atoi(element->Text().c_str()) : 0;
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
    if (!paper) {
        return false;
    }
    width_mm = Number(paper->Child("width_mm"));
    height_mm = Number(paper->Child("height_mm"));
    visible_lines = TextOf(paper->Child("visible_lines")) == "1";
    name = TextOf(paper->Child("name"));
    desc = TextOf(paper->Child("desc"));
    lines = Number(paper->Child("lines"));
    if (const XmlElement* margins = paper->Child("margins")) {
        margin_left = Number(margins->Child("left"));
        margin_right = Number(margins->Child("right"));
        margin_top = Number(margins->Child("top"));
        margin_bottom = Number(margins->Child("bottom"));
    }
    const XmlElement* para = paper->Child("caret_para");
    const XmlElement* character = paper->Child("caret_char");
    if (para && character) {
        caret_para = Number(para);
        caret_char = Number(character);
    }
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
