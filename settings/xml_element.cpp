#include "settings/xml_element.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Byte-wise ordering of entity names (case matters: "eth" and "ETH" differ).
struct my_str_less {
    bool operator()(std::string_view a, std::string_view b) const {
        const size_t n = std::min(a.size(), b.size());
        const int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
        return order != 0 ? order < 0 : a.size() < b.size();
    }
};

struct Entity {
    std::string_view name;
    unsigned char code;  // ISO 8859-1
};

// The entities our files use: the Latin-1 letters and signs, "&amp;", "&quot;"
// and "&apos;". "lt" and "gt" are deliberately absent: they stay in the text
// until Text() resolves them, so "&amp;lt;" also reads back as "<".
constexpr std::array<Entity, 68> kEntities = {{
    {"aacute", 225}, {"Aacute", 193}, {"agrave", 224}, {"Agrave", 192}, {"acirc", 226},
    {"Acirc", 194},  {"auml", 228},   {"Auml", 196},   {"atilde", 227}, {"Atilde", 195},
    {"aring", 229},  {"Aring", 197},  {"ccedil", 231}, {"Ccedil", 199}, {"eacute", 233},
    {"Eacute", 201}, {"egrave", 232}, {"Egrave", 200}, {"ecirc", 234},  {"Ecirc", 202},
    {"euml", 235},   {"Euml", 203},   {"iacute", 237}, {"Iacute", 205}, {"igrave", 236},
    {"Igrave", 204}, {"icirc", 238},  {"Icirc", 206},  {"iuml", 239},   {"Iuml", 207},
    {"ntilde", 241}, {"Ntilde", 209}, {"oacute", 243}, {"Oacute", 211}, {"ograve", 242},
    {"Ograve", 210}, {"ocirc", 244},  {"Ocirc", 212},  {"ouml", 246},   {"Ouml", 214},
    {"otilde", 245}, {"Otilde", 213}, {"oslash", 248}, {"Oslash", 216}, {"uacute", 250},
    {"Uacute", 218}, {"ugrave", 249}, {"Ugrave", 217}, {"ucirc", 251},  {"Ucirc", 219},
    {"uuml", 252},   {"Uuml", 220},   {"yacute", 253}, {"Yacute", 221}, {"yuml", 255},
    {"aelig", 230},  {"Aelig", 198},  {"szlig", 223},  {"eth", 240},    {"ETH", 208},
    {"thorn", 254},  {"THORN", 222},  {"ordf", 170},   {"ordm", 186},   {"pound", 163},
    {"amp", 38},     {"quot", 34},    {"apos", 39},
}};

// The entity table sorted by name, built once.
const std::array<Entity, 68>& SortedEntities() {
    static const std::array<Entity, 68> sorted = [] {
        std::array<Entity, 68> table = kEntities;
        std::sort(table.begin(), table.end(),
                  [](const Entity& a, const Entity& b) { return my_str_less()(a.name, b.name); });
        return table;
    }();
    return sorted;
}

// The Latin-1 code of the named entity, or -1.
int LookUpEntity(std::string_view name) {
    const auto& table = SortedEntities();
    const auto it = std::lower_bound(
        table.begin(), table.end(), name,
        [](const Entity& entry, std::string_view key) { return my_str_less()(entry.name, key); });
    return it != table.end() && it->name == name ? it->code : -1;
}

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else {
        const char bytes[2] = {static_cast<char>(0xC0 | (code >> 6)),
                               static_cast<char>(0x80 | (code & 0x3F))};
        out.append(bytes, 2);
    }
}

// Character classes of the parser, one table lookup per byte.
enum : unsigned char {
    kPlain = 0,
    kDelimiter = 1,  // ends a token inside a start tag
    kTagEnd = 2,     // ">"
    kQuote = 4,      // '"' or "'"
    kAmpersand = 8,
    kOpen = 16,  // "<"
};

struct CharClasses {
    unsigned char of[256] = {};
    constexpr CharClasses() {
        for (unsigned char c : {'\b', '\t', '\n', '\r', ' ', '/', '='}) {
            of[c] = kDelimiter;
        }
        of[static_cast<unsigned char>('>')] = kTagEnd;
        of[static_cast<unsigned char>('"')] = kQuote;
        of[static_cast<unsigned char>('\'')] = kQuote;
        of[static_cast<unsigned char>('&')] = kAmpersand;
        of[static_cast<unsigned char>('<')] = kOpen;
    }
};

constexpr CharClasses kClasses;

inline unsigned char ClassOf(char c) {
    return kClasses.of[static_cast<unsigned char>(c)];
}

}  // namespace

// A single forward pass over the input. The element being read is the state:
// its parent pointer is the stack of open elements, so deep nesting costs no
// call depth.
class XmlElement::Parser {
  public:
    explicit Parser(std::string_view text)
        : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    void Run(XmlElement* root);

  private:
    bool ReadStartTag(XmlElement& element);
    bool ReadQuotedValue(char quote);
    void SkipMarkupDeclaration(std::string& run);
    void SkipComment();
    void ReadCdata(std::string& run);
    void SkipPast(char c);
    bool DecodeEntity(std::string& out);
    void StoreAttribute(XmlElement& element);

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    // Scratch for the attribute being read; its value is moved into the map.
    std::string m_attribute_name;
    std::string m_attribute_value;
};

void XmlElement::Parser::Run(XmlElement* root) {
    XmlElement* current = root;
    std::string* run = &current->m_content.back().text;
    while (m_p < m_end) {
        // Plain text goes to the current run in one piece.
        const char* stop = m_p;
        while (stop < m_end && (ClassOf(*stop) & (kOpen | kAmpersand)) == 0) {
            ++stop;
        }
        run->append(m_p, stop);
        m_p = stop;
        if (m_p == m_end) {
            return;
        }
        if (*m_p++ == '&') {
            if (!DecodeEntity(*run)) {
                run->push_back('&');
            }
            continue;
        }
        if (m_p == m_end) {
            return;
        }
        if (*m_p == '/') {
            // An end tag closes the innermost element whatever its name.
            SkipPast('>');
            current->m_closed = m_p[-1] == '>';
            current = current->m_parent;
            if (current == nullptr) {
                return;
            }
            run = &current->m_content.back().text;
            continue;
        }
        if (*m_p == '!') {
            ++m_p;
            SkipMarkupDeclaration(*run);
            continue;
        }
        // A child element; its first character is left for ReadStartTag.
        auto owned = std::unique_ptr<XmlElement>(new XmlElement(current));
        XmlElement* child = owned.get();
        child->m_run_in_parent = current->m_content.size() - 1;
        current->m_content.back().child = std::move(owned);
        current->m_content.emplace_back();
        if (ReadStartTag(*child)) {
            current = child;
        }
        run = &current->m_content.back().text;
    }
}

// Reads a start tag up to its ">". True when the element now has content to
// read, false when it was empty ("/>") or the input ended inside the tag.
bool XmlElement::Parser::ReadStartTag(XmlElement& element) {
    // The name runs up to the first delimiter.
    const char* stop = m_p;
    while (stop < m_end && (ClassOf(*stop) & (kDelimiter | kTagEnd)) == 0) {
        ++stop;
    }
    element.m_name.assign(m_p, stop);
    m_p = stop;
    if (m_p < m_end && *m_p != '>') {
        ++m_p;
    }

    enum class State { kName, kAfterName, kValue };
    State state = State::kName;
    m_attribute_name.clear();
    m_attribute_value.clear();
    while (m_p < m_end) {
        const char c = *m_p;
        const unsigned char cls = ClassOf(c);
        if (c == '>') {
            StoreAttribute(element);
            element.m_in_content = true;
            element.m_empty = m_p > m_begin && m_p[-1] == '/';
            element.m_closed = element.m_empty;
            ++m_p;
            return !element.m_empty;
        }
        switch (state) {
            case State::kName:
                if (cls == kDelimiter) {
                    ++m_p;
                    state = c == '=' ? State::kValue : State::kAfterName;
                } else {
                    stop = m_p + 1;
                    while (stop < m_end && (ClassOf(*stop) & (kDelimiter | kTagEnd)) == 0) {
                        ++stop;
                    }
                    m_attribute_name.append(m_p, stop);
                    m_p = stop;
                }
                break;
            case State::kAfterName:
                if (cls == kDelimiter) {
                    ++m_p;
                    if (c == '=') {
                        state = State::kValue;
                    }
                } else {
                    // A name without a value, then the next name.
                    StoreAttribute(element);
                    state = State::kName;
                }
                break;
            case State::kValue:
                if (cls == kQuote && m_attribute_value.empty()) {
                    // Nothing read yet, so the quote opens the value.
                    ++m_p;
                    if (!ReadQuotedValue(c)) {
                        return false;
                    }
                    StoreAttribute(element);
                    state = State::kName;
                } else if (cls == kDelimiter) {
                    ++m_p;
                    StoreAttribute(element);
                    state = State::kName;
                } else if (c == '&') {
                    ++m_p;
                    if (!DecodeEntity(m_attribute_value)) {
                        m_attribute_value.push_back('&');
                    }
                } else {
                    m_attribute_value.push_back(c);
                    ++m_p;
                }
                break;
        }
    }
    return false;
}

// Reads a quoted value up to its closing quote, which it consumes. Everything
// inside belongs to the value, spaces, "=", "/" and ">" included. False when
// the input ends first.
bool XmlElement::Parser::ReadQuotedValue(char quote) {
    for (;;) {
        const char* stop = m_p;
        while (stop < m_end && *stop != quote && *stop != '&') {
            ++stop;
        }
        m_attribute_value.append(m_p, stop);
        m_p = stop;
        if (m_p == m_end) {
            return false;
        }
        ++m_p;
        if (*stop == quote) {
            return true;
        }
        if (!DecodeEntity(m_attribute_value)) {
            m_attribute_value.push_back('&');
        }
    }
}

void XmlElement::Parser::StoreAttribute(XmlElement& element) {
    if (!m_attribute_name.empty()) {
        element.m_attributes.insert_or_assign(std::move(m_attribute_name),
                                              std::move(m_attribute_value));
    }
    m_attribute_name.clear();
    m_attribute_value.clear();
}

// After "<!": a comment, a CDATA section, or anything else (a document type
// declaration, say), which is skipped up to its ">".
void XmlElement::Parser::SkipMarkupDeclaration(std::string& run) {
    static constexpr std::string_view kCdata = "[CDATA[";
    static constexpr std::string_view kComment = "--";
    bool maybe_cdata = true;
    bool maybe_comment = true;
    for (size_t i = 0; m_p < m_end; ++i) {
        const char c = *m_p++;
        if (c == '>') {
            return;
        }
        maybe_cdata = maybe_cdata && c == kCdata[i];
        maybe_comment = maybe_comment && i < kComment.size() && c == kComment[i];
        if (maybe_comment && i + 1 == kComment.size()) {
            SkipComment();
            return;
        }
        if (maybe_cdata && i + 1 == kCdata.size()) {
            ReadCdata(run);
            return;
        }
        if (!maybe_cdata && !maybe_comment) {
            SkipPast('>');
            return;
        }
    }
}

// A comment ends at a ">" that follows two "-" or more; a lone ">" inside it
// does not end it.
void XmlElement::Parser::SkipComment() {
    int dashes = 0;
    while (m_p < m_end) {
        const char c = *m_p++;
        if (c == '>' && dashes >= 2) {
            return;
        }
        dashes = c == '-' ? dashes + 1 : 0;
    }
}

// CDATA text goes to the run as it is, up to a ">" that follows two "]" or
// more; extra "]" before the terminator belong to the text.
void XmlElement::Parser::ReadCdata(std::string& run) {
    size_t brackets = 0;
    while (m_p < m_end) {
        if (brackets == 0) {
            const char* stop = m_p;
            while (stop < m_end && *stop != ']') {
                ++stop;
            }
            run.append(m_p, stop);
            m_p = stop;
            if (m_p == m_end) {
                break;
            }
        }
        const char c = *m_p++;
        if (c == ']') {
            ++brackets;
        } else if (c == '>' && brackets >= 2) {
            run.append(brackets - 2, ']');
            return;
        } else {
            run.append(brackets, ']');
            run.push_back(c);
            brackets = 0;
        }
    }
    run.append(brackets, ']');
}

void XmlElement::Parser::SkipPast(char c) {
    const void* found = std::memchr(m_p, c, static_cast<size_t>(m_end - m_p));
    m_p = found != nullptr ? static_cast<const char*>(found) + 1 : m_end;
}

// Called just after "&". On success appends the decoded character and moves
// past the ";"; otherwise leaves the input where it was, so the characters
// after "&" are read again as ordinary text. At most 9 characters are looked
// at for the ";".
bool XmlElement::Parser::DecodeEntity(std::string& out) {
    const size_t window = std::min<size_t>(9, static_cast<size_t>(m_end - m_p));
    const void* semicolon = std::memchr(m_p, ';', window);
    if (semicolon == nullptr) {
        return false;
    }
    const char* name_end = static_cast<const char*>(semicolon);
    const int code = LookUpEntity(std::string_view(m_p, static_cast<size_t>(name_end - m_p)));
    if (code < 0) {
        return false;
    }
    AppendUtf8(out, static_cast<unsigned>(code));
    m_p = name_end + 1;
    return true;
}

XmlElement::XmlElement(std::string root_name, std::string_view text)
    : m_name(std::move(root_name)), m_in_content(true) {
    m_content.emplace_back();
    Parse(text);
}

XmlElement::XmlElement(XmlElement* parent) : m_parent(parent) {
    m_content.emplace_back();
}

// Frees the subtree without recursion, so a deeply nested file cannot
// exhaust the stack: children are detached onto a list before they die.
XmlElement::~XmlElement() {
    std::vector<std::unique_ptr<XmlElement>> doomed;
    auto detach_children = [&doomed](XmlElement& element) {
        for (data_children& run : element.m_content) {
            if (run.child) {
                doomed.push_back(std::move(run.child));
            }
        }
    };
    detach_children(*this);
    while (!doomed.empty()) {
        std::unique_ptr<XmlElement> element = std::move(doomed.back());
        doomed.pop_back();
        detach_children(*element);
    }
}

void XmlElement::Parse(std::string_view text) {
    Parser parser(text);
    parser.Run(this);
}

XmlElement* XmlElement::Child(std::string_view name) const {
    for (const data_children& run : m_content) {
        if (run.child && run.child->m_name == name) {
            return run.child.get();
        }
    }
    return nullptr;
}

XmlElement* XmlElement::NextSibling(const XmlElement* after, std::string_view name) const {
    if (after == nullptr || after->m_parent != this) {
        return nullptr;
    }
    for (size_t i = after->m_run_in_parent + 1; i < m_content.size(); ++i) {
        const data_children& run = m_content[i];
        if (run.child && run.child->m_name == name) {
            return run.child.get();
        }
    }
    return nullptr;
}

const std::string* XmlElement::Attribute(std::string_view name) const {
    const auto it = m_attributes.find(name);
    return it != m_attributes.end() ? &it->second : nullptr;
}

std::string XmlElement::Text() const {
    // Walk the subtree in document order with an explicit stack of
    // (element, next run to visit).
    std::string text;
    std::vector<std::pair<const XmlElement*, size_t>> stack;
    stack.emplace_back(this, 0);
    while (!stack.empty()) {
        auto& [element, index] = stack.back();
        if (index == element->m_content.size()) {
            stack.pop_back();
            continue;
        }
        const data_children& run = element->m_content[index++];
        text += run.text;
        if (run.child) {
            stack.emplace_back(run.child.get(), 0);
        }
    }
    return ResolveMarkupEntities(text);
}

std::string XmlElement::ResolveMarkupEntities(std::string_view text) {
    // One pass gives the same result as replacing the four names one after
    // the other: no replacement can create or break another name's match.
    static constexpr std::pair<std::string_view, char> kNames[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (;;) {
        const size_t amp = text.find('&', from);
        out.append(text, from, amp == std::string_view::npos ? std::string_view::npos : amp - from);
        if (amp == std::string_view::npos) {
            return out;
        }
        from = amp + 1;
        char replacement = '&';
        for (const auto& [name, c] : kNames) {
            if (text.compare(amp, name.size(), name) == 0) {
                replacement = c;
                from = amp + name.size();
                break;
            }
        }
        out.push_back(replacement);
    }
}
