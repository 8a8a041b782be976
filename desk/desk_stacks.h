#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "desk/notes_file.h"

// A number no other desk item of this run has or will have: what keeps it
// finds the item or none, even after the item was freed and its memory
// taken by another.
std::uint64_t NewDeskItemId();

// The items of the four desks: which items lie on which desk, each desk a
// stack from the bottom item up, and which desk is shown. The stacks own
// their items. An Item has a number, Id(), and a record for the notes
// file, Record(); the desk surface keeps its notes and photos here, and
// does what shows (placing, drawing, editing) around the calls.
template <typename Item>
class DeskStacks {
  public:
    using Stack = std::vector<std::unique_ptr<Item>>;

    static bool IsDesk(int desk) { return desk >= 0 && desk < kDeskCount; }

    // The shown desk, 0-3.
    int Current() const { return m_current; }
    // Nothing for a number that is no desk.
    void SetCurrent(int desk) {
        if (IsDesk(desk)) {
            m_current = desk;
        }
    }
    const Stack& Desk(int desk) const { return m_desks[desk]; }
    const Stack& Shown() const { return m_desks[m_current]; }

    // The item's place in the stack of desk 0-3 counted from the bottom,
    // or the stack's size when it is not there.
    std::size_t IndexOf(const Item* item, int desk) const {
        const Stack& stack = m_desks[desk];
        return static_cast<std::size_t>(Locate(stack, item) - stack.begin());
    }
    // The desk 0-3 the item lies on, or -1. The pointer is only compared.
    int DeskOf(const Item* item) const {
        for (int desk = 0; desk < kDeskCount; ++desk) {
            if (Locate(m_desks[desk], item) != m_desks[desk].end()) {
                return desk;
            }
        }
        return -1;
    }
    // The item of any desk with that Id(), or null when it is on none.
    Item* Find(std::uint64_t id) const {
        for (const Stack& stack : m_desks) {
            for (const auto& entry : stack) {
                if (entry->Id() == id) {
                    return entry.get();
                }
            }
        }
        return nullptr;
    }

    // Puts the item on top of desk 0-3; false (and the item freed) for
    // another number or no item.
    bool Add(std::unique_ptr<Item> item, int desk) {
        return Insert(std::move(item), desk, SIZE_MAX);
    }
    // Puts the item into desk 0-3 at `index` from the bottom (on top when
    // beyond); false (and the item freed) for another number or no item.
    bool Insert(std::unique_ptr<Item> item, int desk, std::size_t index) {
        if (!item || !IsDesk(desk)) {
            return false;
        }
        Stack& stack = m_desks[desk];
        stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(std::min(index, stack.size())),
                     std::move(item));
        return true;
    }
    // Takes the item off desk 0-3 and hands it over; null when it is not
    // there.
    std::unique_ptr<Item> Take(const Item* item, int desk) {
        if (!IsDesk(desk)) {
            return nullptr;
        }
        Stack& stack = m_desks[desk];
        auto found = Locate(stack, item);
        if (found == stack.end()) {
            return nullptr;
        }
        std::unique_ptr<Item> taken = std::move(*found);
        stack.erase(found);
        return taken;
    }
    // The topmost item of the shown desk for which `hits` is true, raised
    // to the top of its stack; null when none is.
    template <typename Hits>
    Item* RaiseTopmost(Hits hits) {
        Stack& stack = m_desks[m_current];
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (hits(**it)) {
                std::unique_ptr<Item> raised = std::move(*it);
                stack.erase(std::next(it).base());
                stack.push_back(std::move(raised));
                return stack.back().get();
            }
        }
        return nullptr;
    }

    // The items of desk 0-3 as the notes file keeps them, bottom first.
    DeskItems Records(int desk) const {
        DeskItems items;
        for (const auto& item : m_desks[desk]) {
            items.push_back(item->Record());
        }
        return items;
    }

    // Frees every item of the four desks.
    void Clear() {
        for (Stack& stack : m_desks) {
            stack.clear();
        }
    }

  private:
    static typename Stack::const_iterator Locate(const Stack& stack, const Item* item) {
        return std::find_if(stack.begin(), stack.end(),
                            [item](const auto& entry) { return entry.get() == item; });
    }
    static typename Stack::iterator Locate(Stack& stack, const Item* item) {
        return std::find_if(stack.begin(), stack.end(),
                            [item](const auto& entry) { return entry.get() == item; });
    }

    std::array<Stack, kDeskCount> m_desks;
    int m_current = 0;
};
