#pragma once

#include <string>

class wxXmlDocument;
class wxXmlNode;

// Files kept as small XML documents ("conf", "open_files", "pinfo.xml", ...):
// written with the declaration version "1.0" encoding "utf-8", one element
// per line indented one space per level, replaced atomically; read as UTF-8.

enum class XmlFileLoad {
    Loaded,   // parsed; the document has a root element
    Missing,  // no such file
    Damaged,  // the file exists but does not parse
};

XmlFileLoad LoadXmlDocumentFile(const std::string& path, wxXmlDocument& doc);

// Loads like LoadXmlDocumentFile; a file that exists but does not parse or
// cannot be read is first kept aside as path + "_bad.xml" (platform::KeepAside).
XmlFileLoad LoadXmlDocumentFileKeepingDamaged(const std::string& path, wxXmlDocument& doc);

// Parses a document held in memory; false when it does not parse or has no
// root element, and for a document over 16 MB or with a text or attribute
// value over 64 KB, which the toolkit's parser would take minutes over (none
// that Penwick writes comes near either size). A file that large loads as
// damaged without being read. Text made only of blanks is dropped, as the
// indentation between elements is; `keep_blanks` keeps it, for documents
// whose values must come back exactly as written: the toolkit hands a value
// over in pieces split at every entity and line end, and without it drops a
// piece of blanks that opens a value (" &x" would read as "&x").
bool ParseXmlDocument(const std::string& bytes, wxXmlDocument& doc, bool keep_blanks = false);

// The document's text as SaveXmlDocumentFile writes it; empty when it could
// not be made.
std::string XmlDocumentText(wxXmlDocument& doc);

// Writes the document; false when the file could not be written (the old
// file is then left as it was).
bool SaveXmlDocumentFile(wxXmlDocument& doc, const std::string& path);

// The text of an element: the content of its first text child, "" when it
// has none. Returned as UTF-8.
std::string XmlNodeText(const wxXmlNode* node);

// The element's name as UTF-8.
std::string XmlNodeName(const wxXmlNode* node);

// Appends <name>text</name> as the last child of parent and returns it.
wxXmlNode* AddXmlTextElement(wxXmlNode* parent, const std::string& name, const std::string& text);

// Appends an empty element <name/> as the last child of parent.
wxXmlNode* AddXmlElement(wxXmlNode* parent, const std::string& name);
