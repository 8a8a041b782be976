#include "settings/xml_text_writer.h"

#include <libxml/xmlwriter.h>

#include <algorithm>

#include "platform/atomic_file.h"

namespace {
const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// The writer takes C strings, which end at a zero byte, so a text holding
// one (read from a damaged file) would be cut there. A zero byte is no
// character of XML or of a writer's text: it is left out, what follows kept.
std::string WithoutZeroBytes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}
}  // namespace

XmlTextWriter::XmlTextWriter()
    : m_buffer(xmlBufferCreate()),
      m_writer(m_buffer ? xmlNewTextWriterMemory(m_buffer, 0) : nullptr),
      m_ok(m_writer != nullptr) {
    if (m_ok) {
        Check(xmlTextWriterStartDocument(m_writer, nullptr, "utf-8", nullptr));
    }
}

XmlTextWriter::~XmlTextWriter() {
    if (m_writer) {
        xmlFreeTextWriter(m_writer);
    }
    if (m_buffer) {
        xmlBufferFree(m_buffer);
    }
}

void XmlTextWriter::StartElement(const std::string& name) {
    if (m_ok) {
        Check(xmlTextWriterStartElement(m_writer, X(name)));
    }
}

void XmlTextWriter::WriteElement(const std::string& name, const std::string& text) {
    if (m_ok) {
        Check(xmlTextWriterWriteElement(m_writer, X(name), X(WithoutZeroBytes(text))));
    }
}

void XmlTextWriter::WriteAttribute(const std::string& name, const std::string& value) {
    if (m_ok) {
        Check(xmlTextWriterWriteAttribute(m_writer, X(name), X(WithoutZeroBytes(value))));
    }
}

void XmlTextWriter::EndElement() {
    if (m_ok) {
        Check(xmlTextWriterEndElement(m_writer));
    }
}

bool XmlTextWriter::Save(const std::string& path) {
    std::string bytes;
    return Finish(bytes) && platform::WriteFileAtomically(path, bytes);
}

bool XmlTextWriter::Finish(std::string& bytes) {
    if (!m_ok) {
        return false;
    }
    Check(xmlTextWriterEndDocument(m_writer));
    // Freeing the writer flushes what it holds into the buffer.
    xmlFreeTextWriter(m_writer);
    m_writer = nullptr;
    if (!m_ok) {
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)),
                 static_cast<size_t>(xmlBufferLength(m_buffer)));
    return true;
}
