/*
 * Builds paragraphs that hold at least one line, and passes a paragraph's line iterators to
 * another paragraph when it is removed or replaced. TextCursor starts from the same lists, taking
 * its line from its current paragraph.
 */
#include "text/para.h"

Para::Para() {
    Append(new std::string);
}

Para::Para(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        Append(new std::string(line));
    }
    if (IsEmpty()) {
        Append(new std::string);
    }
}

std::vector<std::string> Para::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(Count());
    for (const Node* node = First(); node; node = node->next) {
        lines.push_back(*node->element);
    }
    return lines;
}

// The iterators move before the base call, since the element may be deleted there. A lone
// paragraph has no heir and passes nothing on, where OnRemove throws.
void SafeParaCollection::RemoveNode(Node* node, Para* element, bool delete_element) {
    Node* heir = node->prev ? node->prev : node->next;
    if (heir) {
        element->PassIterators(*heir->element);
    }
    SafeCollection<Para*>::RemoveNode(node, element, delete_element);
}

void SafeParaCollection::OnReplace(Para* old_element, Para* new_element) {
    old_element->PassIterators(*new_element);
}

void SafeParaCollection::OnRemove(Para* element) {
    Node* node = FindNode(element);
    if (!node) {
        return;
    }
    Node* heir = node->prev ? node->prev : node->next;
    if (!heir) {
        throw SafeCollectionError(safe_collection_messages::kNothingToPassTo);
    }
    element->PassIterators(*heir->element);
}

void TextCursor::ToStart(SafeParaCollection& paragraphs) {
    m_paragraph.ToFirst(paragraphs);
    if (Para* first = m_paragraph.Current()) {
        m_line.ToFirst(*first);
    } else {
        // Without a paragraph there is no line to stand on, so the iterator drops its old one.
        m_line.Release();
    }
    m_line_number = 0;
    m_line_in_paragraph = 0;
    m_offset = 0;
}
