#include "text/spell_checking.h"

#include <algorithm>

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

bool SpellChecking::Set(bool on, const std::string& language) {
    on = on && !language.empty();
    if (!on) {
        for (wxTextCtrl* control : m_controls) {
            platform::DetachSpellChecker(control);
        }
        m_on = false;
        m_language = language;
        return true;
    }
    if (m_on && language == m_language) {
        return true;
    }
    // Checkers that exist take the new language; controls without one get
    // one in it.
    bool known = !m_on || platform::SetSpellingLanguageOfAll(language);
    for (wxTextCtrl* control : m_controls) {
        known = known && platform::AttachSpellChecker(control, language);
    }
    if (!known) {
        Set(false, m_language);
        return false;
    }
    m_on = true;
    m_language = language;
    return true;
}
