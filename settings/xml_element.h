#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlElement;

// One run of an element's content: the text read up to a child element, then
// that child. The last run of an element never has a child.
struct data_children {
    std::string text;
    std::unique_ptr<XmlElement> child;
};

// Penwick's own forgiving XML reader for the small files it reads (notes,
// paper, the Twitter answers and caches). It never fails: it keeps whatever
// it could read, every element and all the text between elements. Names,
// attribute values and text are UTF-8; the accented-letter entities of the
// files are decoded to UTF-8 while reading, while "&lt;", "&gt;" and the like
// stay in the text until Text() resolves them.
//
// The reader treats "<?xml ...?>" as an ordinary start tag, so the elements of
// a file with an XML declaration end up inside an element named "?xml". Look
// a document's root up with Child() first and under Child("?xml") second.
class XmlElement {
  public:
    // Ordered by name; std::less<> lets lookups take a string_view.
    using AttributeMap = std::map<std::string, std::string, std::less<>>;

    // Parses the text into the content of a synthetic root element called
    // root_name.
    XmlElement(std::string root_name, std::string_view text);
    ~XmlElement();

    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // The first direct child named exactly `name`, or null.
    XmlElement* Child(std::string_view name) const;
    // The first direct child named `name` that comes after the direct child
    // `after`, or null. Called on the parent: Child() then NextSibling() walks
    // a list of like elements.
    XmlElement* NextSibling(const XmlElement* after, std::string_view name) const;

    // Every text run of this element and of its descendants in document order,
    // with "&lt;", "&gt;", "&quot;" and "&apos;" turned into their characters.
    std::string Text() const;

    const std::string& Name() const { return m_name; }
    XmlElement* Parent() const { return m_parent; }

    // The attribute's value as read, or null when the start tag lacks it.
    const std::string* Attribute(std::string_view name) const;
    const AttributeMap& Attributes() const { return m_attributes; }

    // The content in reading order: text, child, text, child, ..., text.
    const std::vector<data_children>& Content() const { return m_content; }
    // The start tag ended with "/>".
    bool IsEmpty() const { return m_empty; }
    // The start tag was read to its ">" (false only for a truncated tag).
    bool IsInContent() const { return m_in_content; }
    // The element's end was read: its end tag, or the "/>" of an empty
    // element. False for one the end of the input cut off.
    bool IsClosed() const { return m_closed; }

    // Replaces "&lt;", "&gt;", "&quot;" and "&apos;" in `text`, in that order,
    // as Text() does. Useful for attribute values, which are kept as read.
    static std::string ResolveMarkupEntities(std::string_view text);

  private:
    class Parser;

    explicit XmlElement(XmlElement* parent);
    void Parse(std::string_view text);

    std::string m_name;
    XmlElement* m_parent = nullptr;
    // Index of the parent's content run that holds this element, so walking
    // siblings costs no search.
    size_t m_run_in_parent = 0;
    AttributeMap m_attributes;
    std::vector<data_children> m_content;
    bool m_empty = false;
    bool m_in_content = false;
    bool m_closed = false;
};
