/*
 * Keeps one process-wide list of text controls and a single on/off state and language for them.
 * Controls added while checking is on get a checker at once; the others wait until Set turns it
 * on. Set either brings every listed control to the new language or switches checking off for all.
 */
#include "text/spell_checking.h"

#include <algorithm>
#include <utility>

#include "platform/spell_checker.h"

SpellChecking& SpellChecking::Get() {
    static SpellChecking checking;
    return checking;
}

void SpellChecking::Add(wxTextCtrl* control) {
    if (std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end()) {
        return;
    }
    m_controls.push_back(control);
    if (m_on) {
        platform::AttachSpellChecker(control, m_language);
    }
}

void SpellChecking::Remove(wxTextCtrl* control) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
}

void SpellChecking::SetChangedHandler(std::function<void()> handler) {
    // Copied here, since the move below may leave the parameter empty.
    m_changed = handler;
    // Words added or ignored are known to the controls' checkers first.
    platform::SetSpellingWordsChangedHandler(std::move(handler));
}

bool SpellChecking::Set(bool on, const std::string& language) {
    on = on && !language.empty();
    // While off, a differing language is only stored, without calling the handler.
    if (on == m_on && (!on || language == m_language)) {
        m_language = language;
        return true;
    }
    if (!on) {
        DetachAll();
        m_on = false;
        m_language = language;
        Changed();
        return true;
    }
    // Checkers that exist take the new language; controls without one get
    // one in it.
    bool known = !m_on || platform::SetSpellingLanguageOfAll(language);
    for (wxTextCtrl* control : m_controls) {
        // After the first failure, && skips the remaining attachments.
        known = known && platform::AttachSpellChecker(control, language);
    }
    if (!known) {
        DetachAll();
        // A failed switch from "en" to "xx" ends off, with m_language still "en".
        const bool was_on = m_on;
        m_on = false;
        if (was_on) {
            Changed();
        }
        return false;
    }
    m_on = true;
    m_language = language;
    Changed();
    return true;
}

// Also reaches controls that a failed Set never got to.
void SpellChecking::DetachAll() {
    for (wxTextCtrl* control : m_controls) {
        platform::DetachSpellChecker(control);
    }
}

void SpellChecking::Changed() {
    if (m_changed) {
        m_changed();
    }
}
