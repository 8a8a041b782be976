#pragma once

// The paragraph model of the drawn-text renderer: a paragraph is the list of
// its wrapped lines, a page holds a list of paragraphs, and a cursor marks a
// place in them. Lines are UTF-8.

#include <string>
#include <vector>

#include "text/safe_collection.h"

using LineIterator = SafeIterator<std::string*>;

// One paragraph: its wrapped lines in order, never none (an empty paragraph
// holds one empty line).
class Para : public SafeCollection<std::string*> {
  public:
    // One empty line.
    Para();
    // These lines; no lines means one empty line.
    explicit Para(const std::vector<std::string>& lines);

    // Copies of the lines, in order.
    std::vector<std::string> Lines() const;
    int ParaSerial() const { return m_para_serial; }

  private:
    int m_para_serial = NextSafeSerial();
};

using ParaIterator = SafeIterator<Para*>;

// The paragraphs of a page. Removing or replacing a paragraph hands the
// iterators that walk its lines on to a neighbouring paragraph, so a line
// iterator never outlives the lines it walks.
class SafeParaCollection : public SafeCollection<Para*> {
  public:
    // Passes the removed paragraph's line iterators to the previous
    // paragraph, or to the next one when it was the first.
    void RemoveNode(Node* node, Para* element, bool delete_element) override;
    // Passes the old paragraph's line iterators to the new one.
    void OnReplace(Para* old_element, Para* new_element) override;
    // Passes the paragraph's line iterators to the previous paragraph, else
    // to the next; throws when the paragraph stands alone.
    void OnRemove(Para* element) override;
};

// A place in a page: the paragraph and the line in it, the line's number
// from the top of the text and within its paragraph, and a character offset
// in the line.
class TextCursor {
  public:
    explicit TextCursor(SafeParaCollection& paragraphs) { ToStart(paragraphs); }

    // The first line of the first paragraph, every number 0.
    void ToStart(SafeParaCollection& paragraphs);

    ParaIterator& Paragraph() { return m_paragraph; }
    const ParaIterator& Paragraph() const { return m_paragraph; }
    LineIterator& Line() { return m_line; }
    const LineIterator& Line() const { return m_line; }
    int LineNumber() const { return m_line_number; }
    int LineInParagraph() const { return m_line_in_paragraph; }
    int Offset() const { return m_offset; }

  private:
    ParaIterator m_paragraph;
    LineIterator m_line;
    int m_line_number = 0;
    int m_line_in_paragraph = 0;
    int m_offset = 0;
};
