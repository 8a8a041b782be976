#pragma once

#include <vector>

// Receives notifications from the event lists of a text control; the id is
// the one chosen when registering.
class i_event_callback {
  public:
    virtual void callback(int id) = 0;
    virtual ~i_event_callback() = default;
};

// One registration on an event list.
struct event_info {
    int id;
    i_event_callback* callback;  // not owned
};

// The listeners of one kind of event. Firing is safe against changes made
// by the listeners themselves: additions and removals requested while the
// list fires take effect when the firing ends, so every listener present
// when it started is called exactly once.
class event_callback_list {
  public:
    void add(i_event_callback* callback, int id);
    void remove(i_event_callback* callback);
    void fire();
    bool has_entries() const { return !m_entries.empty(); }

  private:
    void ApplyPending();

    std::vector<event_info> m_entries;
    std::vector<event_info> m_pending_additions;
    std::vector<i_event_callback*> m_pending_removals;
    int m_firing = 0;  // nesting depth: a listener may fire the list again
};
