#pragma once

#include <string>
#include <vector>

// The language spelling is checked in, before the writer chooses one.
namespace platform {

// The language of the writer's locale as a dictionary name ("en_US" for
// "en_US.UTF-8"), from LC_ALL, LC_MESSAGES or LANG, the first one set;
// "en_US" when none names a language ("C", "POSIX" or nothing).
std::string LocaleSpellingLanguage();

// The dictionary to check in when `wanted` is asked for: `wanted` itself
// when installed, else one of its language ("de" for "de_AT", "de_DE" for
// "de"), else English (en_US first), else the first installed; empty when
// none is installed.
std::string PickSpellingLanguage(const std::string& wanted,
                                 const std::vector<std::string>& installed);

}  // namespace platform
