#pragma once

// Owning doubly linked lists whose iterators register with the list they walk.
// Removing an element moves every iterator that stood on it to a neighbour
// instead of leaving it dangling, and a list refuses to be cleared or
// destroyed while iterators still use it. Misuse is a programming error: it
// throws SafeCollectionError, whose what() is one of the messages below.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <vector>

// The failure of a misused safe collection or iterator. what() is exactly
// the message text.
class SafeCollectionError : public std::logic_error {
  public:
    explicit SafeCollectionError(const char* message) : std::logic_error(message) {}
};

namespace safe_collection_messages {
inline constexpr const char kPassToSelf[] = "Cannot pass references to the same collection.";
inline constexpr const char kDestroyedInUse[] =
    "Destroying a SafeCollection when there are still iterators using it.";
inline constexpr const char kClearedInUse[] =
    "Clearing a SafeCollection when there are still iterators using it.";
inline constexpr const char kNothingToStandOn[] = "Empty SafeCollection error!";
inline constexpr const char kEmptied[] = "SafeCollection has been emptied!";
inline constexpr const char kNothingToPassTo[] = "Got nothing to pass iterators to!";
}  // namespace safe_collection_messages

// The next value of the process-wide counter that numbers every collection,
// node and iterator (handy when following one object through a debug log).
int NextSafeSerial();

// The polymorphic root of every safe collection.
class SafeCollectionBase {
  public:
    // A safe collection's destructor reports misuse by throwing, so the root
    // must allow it.
    virtual ~SafeCollectionBase() noexcept(false) {}
};

template <typename T>
class SafeIterator;

// One link of a safe collection.
template <typename T>
struct SafeNode {
    T element;
    SafeNode* prev = nullptr;
    SafeNode* next = nullptr;
    int serial = NextSafeSerial();
};

// An owning doubly linked list of pointers: deleting the list (or removing an
// element with deletion asked) deletes the pointee. T is a pointer type.
template <typename T>
class SafeCollection : public SafeCollectionBase {
    static_assert(std::is_pointer<T>::value, "SafeCollection holds owned pointers");

  public:
    using Node = SafeNode<T>;

    SafeCollection() = default;
    SafeCollection(const SafeCollection&) = delete;
    SafeCollection& operator=(const SafeCollection&) = delete;

    // Moves every iterator registered here to `other`, standing on its first
    // element. Throws when `other` is this collection.
    virtual void PassIterators(SafeCollection& other);

    // Deletes every element. With iterators still registered it detaches
    // them (they then stand nowhere), frees everything and throws, unless an
    // exception is already on its way.
    ~SafeCollection() noexcept(false) override;

    // Removes `node`, which holds `element`. Iterators standing on the node
    // step to the next node, or to the previous one when it was the last.
    // Removing the only node is refused (throws) and changes nothing.
    virtual void RemoveNode(Node* node, T element, bool delete_element);

    // Called before an iterator replaces the element it stands on.
    virtual void OnReplace(T old_element, T new_element) {}
    // A hook for subclasses that must act before an element goes.
    virtual void OnRemove(T element) {}

    // Adds at the end; returns the new count.
    unsigned Append(T element);
    // Removes the first node holding exactly this pointer; nothing when absent.
    void Remove(T element, bool delete_element);
    // Deletes every element; throws while iterators are registered.
    void Clear();

    unsigned Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int Serial() const { return m_serial; }

    // Read-only walks: for (auto* n = c.First(); n; n = n->next).
    const Node* First() const { return m_first; }
    const Node* Last() const { return m_last; }
    // The number of iterators registered on this collection.
    std::size_t IteratorCount() const { return m_iterators.size(); }

  protected:
    // The first node holding exactly `element`, or null.
    Node* FindNode(T element) const;

  private:
    friend class SafeIterator<T>;

    void Register(SafeIterator<T>* iterator) { m_iterators.push_back(iterator); }
    void Unregister(SafeIterator<T>* iterator) {
        m_iterators.erase(std::remove(m_iterators.begin(), m_iterators.end(), iterator),
                          m_iterators.end());
    }
    // Links a new node for `element` before or after `at` (at end or start
    // when `at` is null) and returns it.
    Node* LinkAfter(Node* at, T element);
    Node* LinkBefore(Node* at, T element);
    // Iterators registered while the list was empty stand on its new node.
    void PlaceIdleIterators();
    void DeleteAll();

    Node* m_first = nullptr;
    Node* m_last = nullptr;
    unsigned m_count = 0;
    int m_serial = NextSafeSerial();
    std::vector<SafeIterator<T>*> m_iterators;
};

// An iterator registered on a SafeCollection. It stands on a node (never on
// nothing while its collection has elements) and is moved by the collection
// when that node is removed. Copies register as well.
template <typename T>
class SafeIterator {
  public:
    // Stands nowhere until ToFirst or ToLast.
    SafeIterator() = default;
    // Stands on the first element of `collection`.
    explicit SafeIterator(SafeCollection<T>& collection) { ToFirst(collection); }
    SafeIterator(const SafeIterator& other);
    SafeIterator& operator=(const SafeIterator& other);
    ~SafeIterator() { Release(); }

    // Registers on `collection` (when it is another one) and stands on its
    // first or last element, no longer at end.
    void ToFirst(SafeCollection<T>& collection);
    void ToLast(SafeCollection<T>& collection);
    // Unregisters; the iterator then stands nowhere.
    void Release();

    // Steps to the next element; past the last one it stays and is at end.
    void Next();
    // True once stepped past the last element (or when standing nowhere).
    bool AtEnd() const { return m_at_end || m_current == nullptr; }
    // The element stood on, or null when standing nowhere.
    T Current() const { return m_current ? m_current->element : nullptr; }

    // Adds `element` beside the current one and stands on it.
    void InsertBefore(T element);
    void InsertAfter(T element);
    // Deletes the current element and puts `element` in its place, after
    // telling the collection (OnReplace).
    void ReplaceCurrent(T element);
    // Removes the current element, stepping to the next one or, when it was
    // the last, to the previous one; a removal at the tail leaves the iterator
    // at end, so a removal loop finishes. Throws when it is the only element.
    void RemoveCurrent(bool delete_element);

    SafeCollection<T>* Collection() const { return m_collection; }
    int Serial() const { return m_serial; }

  private:
    friend class SafeCollection<T>;

    void Attach(SafeCollection<T>& collection);
    SafeCollection<T>& Attached() const;

    SafeCollection<T>* m_collection = nullptr;
    SafeNode<T>* m_current = nullptr;
    bool m_at_end = false;
    int m_serial = NextSafeSerial();
};

// ---------------------------------------------------------------------------
// SafeCollection

template <typename T>
void SafeCollection<T>::PassIterators(SafeCollection& other) {
    if (&other == this) {
        throw SafeCollectionError(safe_collection_messages::kPassToSelf);
    }
    for (SafeIterator<T>* iterator : m_iterators) {
        iterator->m_collection = &other;
        iterator->m_current = other.m_first;
        iterator->m_at_end = false;
        other.m_iterators.push_back(iterator);
    }
    m_iterators.clear();
}

template <typename T>
SafeCollection<T>::~SafeCollection() noexcept(false) {
    const bool in_use = !m_iterators.empty();
    for (SafeIterator<T>* iterator : m_iterators) {
        iterator->m_collection = nullptr;
        iterator->m_current = nullptr;
    }
    m_iterators.clear();
    DeleteAll();
    if (in_use && std::uncaught_exceptions() == 0) {
        throw SafeCollectionError(safe_collection_messages::kDestroyedInUse);
    }
}

template <typename T>
void SafeCollection<T>::RemoveNode(Node* node, T element, bool delete_element) {
    // Refuse before changing anything: the list must keep one element.
    if (!node->prev && !node->next) {
        const bool stood_on =
            std::any_of(m_iterators.begin(), m_iterators.end(),
                        [node](const SafeIterator<T>* it) { return it->m_current == node; });
        throw SafeCollectionError(stood_on ? safe_collection_messages::kNothingToStandOn
                                           : safe_collection_messages::kEmptied);
    }
    Node* neighbour = node->next ? node->next : node->prev;
    for (SafeIterator<T>* iterator : m_iterators) {
        if (iterator->m_current == node) {
            iterator->m_current = neighbour;
        }
    }

    if (node->prev) {
        node->prev->next = node->next;
    } else {
        m_first = node->next;
    }
    if (node->next) {
        node->next->prev = node->prev;
    } else {
        m_last = node->prev;
    }
    --m_count;
    delete node;
    // Last, so that a throwing element leaves the list consistent.
    if (delete_element) {
        delete element;
    }
}

template <typename T>
unsigned SafeCollection<T>::Append(T element) {
    LinkAfter(m_last, element);
    return m_count;
}

template <typename T>
void SafeCollection<T>::Remove(T element, bool delete_element) {
    if (Node* node = FindNode(element)) {
        RemoveNode(node, element, delete_element);
    }
}

template <typename T>
void SafeCollection<T>::Clear() {
    if (!m_iterators.empty()) {
        throw SafeCollectionError(safe_collection_messages::kClearedInUse);
    }
    DeleteAll();
}

template <typename T>
typename SafeCollection<T>::Node* SafeCollection<T>::FindNode(T element) const {
    for (Node* node = m_first; node; node = node->next) {
        if (node->element == element) {
            return node;
        }
    }
    return nullptr;
}

template <typename T>
typename SafeCollection<T>::Node* SafeCollection<T>::LinkAfter(Node* at, T element) {
    Node* node = new Node{element};
    node->prev = at;
    node->next = at ? at->next : m_first;
    if (node->prev) {
        node->prev->next = node;
    } else {
        m_first = node;
    }
    if (node->next) {
        node->next->prev = node;
    } else {
        m_last = node;
    }
    ++m_count;
    PlaceIdleIterators();
    return node;
}

template <typename T>
typename SafeCollection<T>::Node* SafeCollection<T>::LinkBefore(Node* at, T element) {
    return LinkAfter(at ? at->prev : m_last, element);
}

template <typename T>
void SafeCollection<T>::PlaceIdleIterators() {
    for (SafeIterator<T>* iterator : m_iterators) {
        if (!iterator->m_current) {
            iterator->m_current = m_first;
            iterator->m_at_end = false;
        }
    }
}

template <typename T>
void SafeCollection<T>::DeleteAll() {
    Node* node = m_first;
    m_first = m_last = nullptr;
    m_count = 0;
    while (node) {
        Node* next = node->next;
        delete node->element;
        delete node;
        node = next;
    }
}

// ---------------------------------------------------------------------------
// SafeIterator

template <typename T>
SafeIterator<T>::SafeIterator(const SafeIterator& other)
    : m_current(other.m_current), m_at_end(other.m_at_end) {
    if (other.m_collection) {
        Attach(*other.m_collection);
    }
}

template <typename T>
SafeIterator<T>& SafeIterator<T>::operator=(const SafeIterator& other) {
    if (this != &other) {
        if (other.m_collection) {
            Attach(*other.m_collection);
        } else {
            Release();
        }
        m_current = other.m_current;
        m_at_end = other.m_at_end;
    }
    return *this;
}

template <typename T>
void SafeIterator<T>::Attach(SafeCollection<T>& collection) {
    if (m_collection != &collection) {
        if (m_collection) {
            m_collection->Unregister(this);
        }
        m_collection = &collection;
        collection.Register(this);
    }
}

template <typename T>
void SafeIterator<T>::Release() {
    if (m_collection) {
        m_collection->Unregister(this);
    }
    m_collection = nullptr;
    m_current = nullptr;
    m_at_end = false;
}

template <typename T>
SafeCollection<T>& SafeIterator<T>::Attached() const {
    if (!m_collection) {
        throw SafeCollectionError(safe_collection_messages::kNothingToStandOn);
    }
    return *m_collection;
}

template <typename T>
void SafeIterator<T>::ToFirst(SafeCollection<T>& collection) {
    Attach(collection);
    m_current = collection.m_first;
    m_at_end = false;
}

template <typename T>
void SafeIterator<T>::ToLast(SafeCollection<T>& collection) {
    Attach(collection);
    m_current = collection.m_last;
    m_at_end = false;
}

template <typename T>
void SafeIterator<T>::Next() {
    if (m_current && m_current->next) {
        m_current = m_current->next;
        m_at_end = false;
    } else {
        m_at_end = true;
    }
}

template <typename T>
void SafeIterator<T>::InsertBefore(T element) {
    m_current = Attached().LinkBefore(m_current, element);
    m_at_end = false;
}

template <typename T>
void SafeIterator<T>::InsertAfter(T element) {
    m_current = Attached().LinkAfter(m_current, element);
    m_at_end = false;
}

template <typename T>
void SafeIterator<T>::ReplaceCurrent(T element) {
    SafeCollection<T>& collection = Attached();
    if (!m_current) {
        throw SafeCollectionError(safe_collection_messages::kNothingToStandOn);
    }
    T old_element = m_current->element;
    if (old_element == element) {
        return;
    }
    collection.OnReplace(old_element, element);
    delete old_element;
    m_current->element = element;
}

template <typename T>
void SafeIterator<T>::RemoveCurrent(bool delete_element) {
    SafeCollection<T>& collection = Attached();
    SafeNode<T>* node = m_current;
    if (!node || (!node->next && !node->prev)) {
        throw SafeCollectionError(safe_collection_messages::kNothingToStandOn);
    }
    const bool was_last = node->next == nullptr;
    m_current = was_last ? node->prev : node->next;
    collection.RemoveNode(node, node->element, delete_element);
    m_at_end = was_last;
}
