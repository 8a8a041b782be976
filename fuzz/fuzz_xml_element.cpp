// The forgiving XML reader that the notes, paper and Twitter files go
// through: any bytes give a tree, walked here the way the readers walk it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "settings/xml_element.h"

namespace {

// The four names replaced one after the other, as the entity resolution is
// documented to behave.
std::string ResolveOneByOne(std::string text) {
    static const std::pair<std::string, std::string> kNames[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [name, character] : kNames) {
        std::string out;
        size_t from = 0;
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, from)) {
            out.append(text, from, at - from);
            out += character;
            from = at + name.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

// Every element's links agree: each child knows its parent, the last run of
// an element holds no child, and Child() with NextSibling() meet every child
// of a name in order. Walked without recursion, as deep trees are allowed.
void CheckTree(const XmlElement& root) {
    std::vector<const XmlElement*> pending{&root};
    while (!pending.empty()) {
        const XmlElement* element = pending.back();
        pending.pop_back();
        const auto& content = element->Content();
        fuzz::Require(!content.empty() && !content.back().child, "the last run holds no child");
        for (const data_children& run : content) {
            const XmlElement* child = run.child.get();
            if (!child) {
                continue;
            }
            fuzz::Require(child->Parent() == element, "a child knows its parent");
            const XmlElement* first = element->Child(child->Name());
            fuzz::Require(first != nullptr && first->Name() == child->Name(),
                          "Child() finds a child by its name");
            for (const auto& [name, value] : child->Attributes()) {
                fuzz::Require(child->Attribute(name) == &value,
                              "Attribute() finds every attribute");
            }
            pending.push_back(child);
        }
        // Siblings of the first child's name, in order.
        for (const data_children& run : content) {
            if (!run.child) {
                continue;
            }
            const std::string& name = run.child->Name();
            const XmlElement* walked = element->Child(name);
            for (const data_children& other : content) {
                if (other.child && other.child->Name() == name) {
                    fuzz::Require(walked == other.child.get(), "NextSibling() meets every sibling");
                    walked = element->NextSibling(walked, name);
                }
            }
            fuzz::Require(walked == nullptr, "NextSibling() ends after the last sibling");
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    XmlElement root("top_root", text);
    CheckTree(root);
    const std::string all = root.Text();
    // Decoding only shortens: every entity is longer than its character.
    fuzz::Require(all.size() <= size, "the text is no longer than the input");
    fuzz::Require(XmlElement::ResolveMarkupEntities(text) == ResolveOneByOne(std::string(text)),
                  "the entities resolve as one after the other");
    return 0;
}
