#include "settings/xml_document_file.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "platform/atomic_file.h"
#include "platform/file_system.h"

namespace {

// The toolkit's parser takes time that grows with the square of the length
// of one text or attribute value (it appends every piece it is handed to the
// whole value), so a file holding one huge value would keep the program from
// starting. No document Penwick writes comes near these sizes: a value is a
// name, a path or a setting, and the largest file is the list of projects.
constexpr std::size_t kMaxDocumentBytes = 16 * 1024 * 1024;
constexpr std::size_t kMaxValueBytes = 64 * 1024;

// Whether every stretch between two markup signs is short enough.
bool ValuesWithinLimit(const std::string& bytes) {
    std::size_t run = 0;
    for (const char c : bytes) {
        run = c == '<' || c == '>' ? 0 : run + 1;
        if (run > kMaxValueBytes) {
            return false;
        }
    }
    return true;
}

}  // namespace

XmlFileLoad LoadXmlDocumentFile(const std::string& path, wxXmlDocument& doc) {
    if (!platform::FileExists(path)) {
        return XmlFileLoad::Missing;
    }
    const std::optional<platform::FileFacts> facts = platform::RegularFileFacts(path);
    if (!facts || facts->size > kMaxDocumentBytes) {
        return XmlFileLoad::Damaged;
    }
    return ParseXmlDocument(platform::ReadWholeFile(path).value_or(""), doc) ? XmlFileLoad::Loaded
                                                                             : XmlFileLoad::Damaged;
}

bool ParseXmlDocument(const std::string& bytes, wxXmlDocument& doc, bool keep_blanks) {
    if (bytes.size() > kMaxDocumentBytes || !ValuesWithinLimit(bytes)) {
        return false;
    }
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    // A damaged document is an expected outcome here; keep the toolkit from
    // reporting the parse error on its own.
    wxLogNull quiet;
    return doc.Load(stream, "UTF-8",
                    keep_blanks ? wxXMLDOC_KEEP_WHITESPACE_NODES : wxXMLDOC_NONE) &&
           doc.GetRoot();
}

XmlFileLoad LoadXmlDocumentFileKeepingDamaged(const std::string& path, wxXmlDocument& doc) {
    XmlFileLoad result = LoadXmlDocumentFile(path, doc);
    if (result == XmlFileLoad::Damaged) {
        platform::KeepAside(path);
    }
    return result;
}

std::string XmlDocumentText(wxXmlDocument& doc) {
    doc.SetVersion("1.0");
    doc.SetFileEncoding("utf-8");
    wxString text;
    wxStringOutputStream stream(&text, wxConvUTF8);
    if (!doc.Save(stream, 1)) {
        return {};
    }
    wxScopedCharBuffer utf8 = text.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    if (bytes.empty() || bytes.back() != '\n') {
        bytes += '\n';
    }
    return bytes;
}

bool SaveXmlDocumentFile(wxXmlDocument& doc, const std::string& path) {
    const std::string bytes = XmlDocumentText(doc);
    return !bytes.empty() && platform::WriteFileAtomically(path, bytes);
}

std::string XmlNodeText(const wxXmlNode* node) {
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child;
         child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE) {
            return child->GetContent().utf8_string();
        }
    }
    return {};
}

std::string XmlNodeName(const wxXmlNode* node) {
    return node->GetName().utf8_string();
}

wxXmlNode* AddXmlElement(wxXmlNode* parent, const std::string& name) {
    wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8(name));
    parent->AddChild(element);  // appended as the last child
    return element;
}

wxXmlNode* AddXmlTextElement(wxXmlNode* parent, const std::string& name, const std::string& text) {
    wxXmlNode* element = AddXmlElement(parent, name);
    if (!text.empty()) {
        element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, wxString::FromUTF8(text)));
    }
    return element;
}
