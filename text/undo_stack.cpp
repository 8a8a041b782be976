#include "text/undo_stack.h"

UndoStack::~UndoStack() {
    clear();
}

void UndoStack::push(std::unique_ptr<undo_info> record) {
    m_records.push_back(std::move(record));
    while (m_records.size() > 1) {
        m_records.erase(m_records.begin());
    }
}

bool UndoStack::undo() {
    if (m_records.empty()) {
        return false;
    }
    // Taken off the stack first: performing may push records of its own.
    std::unique_ptr<undo_info> record = std::move(m_records.back());
    m_records.pop_back();
    record->perform(m_owner);
    return true;
}

void UndoStack::clear() {
    // Deleted one at a time, newest first; a record's destructor may act.
    while (!m_records.empty()) {
        std::unique_ptr<undo_info> record = std::move(m_records.back());
        m_records.pop_back();
    }
}
