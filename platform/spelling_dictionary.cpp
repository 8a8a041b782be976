/*
 * Hands out one shared object per language name and passes word checks and changes on to Enchant.
 * For() looks the name up in a static map and asks the broker on the first request alone. The
 * other methods use the handle stored then, so callers must rule out a null result first.
 */
#include "platform/spelling_dictionary.h"

#include <enchant.h>

#include <map>
#include <memory>

namespace platform {

SpellingDictionary* SpellingDictionary::For(const std::string& language) {
    // The broker and its dictionaries live as long as the program: a word
    // ignored stays ignored until it closes.
    static EnchantBroker* broker = enchant_broker_init();
    static std::map<std::string, std::unique_ptr<SpellingDictionary>> dictionaries;
    auto known = dictionaries.find(language);
    // A failed request is stored as null too, so a dictionary installed later stays unseen until a
    // restart.
    if (known == dictionaries.end()) {
        EnchantDict* dict =
            language.empty() ? nullptr : enchant_broker_request_dict(broker, language.c_str());
        known =
            dictionaries
                .emplace(language,
                         dict ? std::unique_ptr<SpellingDictionary>(new SpellingDictionary(dict))
                              : nullptr)
                .first;
    }
    return known->second.get();
}

bool SpellingDictionary::Knows(const std::string& word) const {
    // Zero means known; an error is negative, so it counts as unknown.
    return enchant_dict_check(m_dict, word.data(), static_cast<ssize_t>(word.size())) == 0;
}

std::vector<std::string> SpellingDictionary::Suggest(const std::string& word) const {
    std::size_t count = 0;
    char** list =
        enchant_dict_suggest(m_dict, word.data(), static_cast<ssize_t>(word.size()), &count);
    // Copies the strings before the list is freed; a null list gives an empty vector.
    std::vector<std::string> words(list, list + (list ? count : 0));
    if (list) {
        enchant_dict_free_string_list(m_dict, list);
    }
    return words;
}

void SpellingDictionary::Add(const std::string& word) {
    enchant_dict_add(m_dict, word.data(), static_cast<ssize_t>(word.size()));
}

void SpellingDictionary::Ignore(const std::string& word) {
    enchant_dict_add_to_session(m_dict, word.data(), static_cast<ssize_t>(word.size()));
}

}  // namespace platform
