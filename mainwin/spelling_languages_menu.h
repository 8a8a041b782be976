#pragma once

#include <wx/menu.h>

#include <string>
#include <vector>

// The "Spelling Language" submenu of the Edit menu: one radio item per
// installed dictionary (ids from 16000, in the store's order), the one in
// use checked. It also puts the spelling preferences to work: "spell_check"
// turns checking on or off in the pad and every note, "spell_language"
// names the dictionary, and when that one is not installed the locale's
// language, English or the first dictionary is used in its place.
class spelling_languages_menu : public wxMenu {
  public:
    spelling_languages_menu();

    // Checks spelling as the preferences say, and shows the language in use.
    void Apply();
    // Makes the item's language the preference and applies it.
    void MenuCommand(int id);

    // The dictionary spelling is checked in; empty when none is installed.
    std::string LanguageInUse() const;

  private:
    std::vector<std::string> m_languages;
};
