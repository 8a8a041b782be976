/*
 * Calls listeners in the order they registered, and holds back changes asked for meanwhile until
 * the outermost firing ends.
 */
#include "text/event_callback_list.h"

#include <algorithm>

void event_callback_list::add(i_event_callback* callback, int id) {
    (m_firing ? m_pending_additions : m_entries).push_back({id, callback});
}

void event_callback_list::remove(i_event_callback* callback) {
    if (m_firing) {
        m_pending_removals.push_back(callback);
        return;
    }
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(),
                       [callback](const event_info& e) { return e.callback == callback; }),
        m_entries.end());
}

void event_callback_list::fire() {
    ++m_firing;
    // The entries do not change while any firing runs, so indexes stay valid.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        m_entries[i].callback->callback(m_entries[i].id);
    }
    // A nested firing leaves the changes queued, because the outer loop is still walking m_entries
    // by index.
    if (--m_firing == 0) {
        ApplyPending();
    }
}

void event_callback_list::ApplyPending() {
    // Additions go in before removals, so a listener added and then removed during one firing ends
    // up absent.
    m_entries.insert(m_entries.end(), m_pending_additions.begin(), m_pending_additions.end());
    m_pending_additions.clear();
    std::vector<i_event_callback*> removals;
    removals.swap(m_pending_removals);
    for (i_event_callback* callback : removals) {
        // m_firing is 0 by now, so this erases at once instead of queueing again.
        remove(callback);
    }
}
