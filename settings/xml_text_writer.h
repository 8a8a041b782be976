#pragma once

#include <string>

struct _xmlBuffer;
struct _xmlTextWriter;

// Writes a small XML file with libxml2's streaming writer: the declaration
// with encoding "utf-8", then the elements as written, without indentation.
// The document is built in memory and replaces the file atomically, so a
// failed save leaves the previous file whole.
class XmlTextWriter {
  public:
    XmlTextWriter();
    ~XmlTextWriter();
    XmlTextWriter(const XmlTextWriter&) = delete;
    XmlTextWriter& operator=(const XmlTextWriter&) = delete;

    void StartElement(const std::string& name);
    // <name>text</name>, the text escaped. Zero bytes of texts and values
    // are left out; the rest is kept.
    void WriteElement(const std::string& name, const std::string& text);
    void WriteAttribute(const std::string& name, const std::string& value);
    void EndElement();

    // Ends the document and gives its bytes; false when any step failed.
    bool Finish(std::string& bytes);
    // Ends the document and writes the file; false when any step failed.
    bool Save(const std::string& path);

  private:
    void Check(int result) {
        if (result < 0) {
            m_ok = false;
        }
    }

    _xmlBuffer* m_buffer;
    _xmlTextWriter* m_writer;
    bool m_ok;
};
