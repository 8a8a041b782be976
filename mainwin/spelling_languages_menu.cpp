/*
 * Lists the store's spelling languages as radio items and hands the one in use to the spell
 * checker; item i stands for m_languages[i], which Apply and MenuCommand both rely on.
 */
#include "mainwin/spelling_languages_menu.h"

#include "mainwin/command_table.h"
#include "platform/spelling_language.h"
#include "store/app_store.h"
#include "text/spell_checking.h"

spelling_languages_menu::spelling_languages_menu() : m_languages(g_store->SpellingLanguages()) {
    int id = kCmdFirstSpellingLanguage;
    for (const std::string& language : m_languages) {
        if (id > kCmdLastSpellingLanguage) {
            break;
        }
        AppendRadioItem(id++, wxString::FromUTF8(language));
    }
}

std::string spelling_languages_menu::LanguageInUse() const {
    return platform::PickSpellingLanguage(g_store->GetPref("spell_language"), m_languages);
}

void spelling_languages_menu::Apply() {
    const std::string language = LanguageInUse();
    SpellChecking::Get().Set(g_store->GetBoolPref("spell_check"), language);
    // Counts the items, not the languages, because the constructor stops at the last id and can
    // leave languages without an item.
    for (std::size_t index = 0; index < GetMenuItemCount(); ++index) {
        if (m_languages[index] == language) {
            Check(kCmdFirstSpellingLanguage + static_cast<int>(index), true);
        }
    }
}

void spelling_languages_menu::MenuCommand(int id) {
    const std::size_t index = static_cast<std::size_t>(id - kCmdFirstSpellingLanguage);
    // An id below the first one becomes a huge index when made unsigned, so this single test turns
    // away ids on both sides of the range.
    if (index < GetMenuItemCount()) {
        g_store->SetPref("spell_language", m_languages[index]);
        Apply();
    }
}
