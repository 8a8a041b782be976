/*
 * Chooses a spelling language by plain string matching on names. One function reads a name from
 * the environment without checking that a dictionary exists for it; the other fits a wanted name
 * to the installed list, in steps from exact match to any dictionary. Neither keeps state, and the
 * order of the installed list decides ties.
 */
#include "platform/spelling_language.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// "de" of "de_AT", "en" of "en".
std::string LanguageOf(const std::string& name) {
    return name.substr(0, name.find_first_of("_-"));
}

bool Installed(const std::vector<std::string>& installed, const std::string& name) {
    return std::find(installed.begin(), installed.end(), name) != installed.end();
}

// The first installed dictionary of the language, the bare language first.
std::string OfLanguage(const std::string& language, const std::vector<std::string>& installed) {
    if (Installed(installed, language)) {
        return language;
    }
    // For "de" with "de_CH" before "de_DE" in the list, "de_CH" wins.
    for (const std::string& name : installed) {
        if (LanguageOf(name) == language) {
            return name;
        }
    }
    return {};
}

}  // namespace

std::string LocaleSpellingLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        // "en_US.UTF-8@euro": the language and territory only.
        std::string name(value);
        // Cut before the comparison, so that "C.UTF-8" is recognised as "C".
        name = name.substr(0, name.find_first_of(".@"));
        if (name.empty() || name == "C" || name == "POSIX") {
            // Ends the search: LC_ALL=C with LANG=de_DE gives "en_US", not "de_DE".
            break;  // set, but to no language
        }
        return name;
    }
    return "en_US";
}

std::string PickSpellingLanguage(const std::string& wanted,
                                 const std::vector<std::string>& installed) {
    if (Installed(installed, wanted)) {
        return wanted;
    }
    if (!wanted.empty()) {
        // "de_AT" is cut to "de", so an installed "de_DE" is taken before English.
        if (std::string same = OfLanguage(LanguageOf(wanted), installed); !same.empty()) {
            return same;
        }
    }
    if (Installed(installed, "en_US")) {
        return "en_US";
    }
    if (std::string english = OfLanguage("en", installed); !english.empty()) {
        return english;
    }
    return installed.empty() ? std::string() : installed.front();
}

}  // namespace platform
