#include "settings/xml_text_writer.h"

#include <libxml/xmlwriter.h>

#include "platform/atomic_file.h"

namespace {
const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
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
        Check(xmlTextWriterWriteElement(m_writer, X(name), X(text)));
    }
}

void XmlTextWriter::WriteAttribute(const std::string& name, const std::string& value) {
    if (m_ok) {
        Check(xmlTextWriterWriteAttribute(m_writer, X(name), X(value)));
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
