#pragma once

#include <string>
#include <vector>

struct str_enchant_dict;

namespace platform {

// One language's dictionary, through Enchant: the words it knows, what it
// suggests for one it does not, and the words the writer adds to it (kept
// in the writer's personal word list, for good) or ignores (known until
// the program closes). Every text checked in a language asks the same
// object, so a word added or ignored is known to all of them at once.
class SpellingDictionary {
  public:
    // The dictionary of `language` ("en_US"), kept for the program's life;
    // null when none is installed.
    static SpellingDictionary* For(const std::string& language);

    SpellingDictionary(const SpellingDictionary&) = delete;
    SpellingDictionary& operator=(const SpellingDictionary&) = delete;

    // `word` is UTF-8.
    bool Knows(const std::string& word) const;
    // Best first.
    std::vector<std::string> Suggest(const std::string& word) const;
    void Add(const std::string& word);
    void Ignore(const std::string& word);

  private:
    explicit SpellingDictionary(str_enchant_dict* dict) : m_dict(dict) {}

    str_enchant_dict* m_dict;
};

}  // namespace platform
