#pragma once

// A spelling dictionary of a few words for the spelling tests, beside the
// installed ones. Header-only.

#include <cstdlib>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_home.h"

namespace penwick::test {

// The language of the test dictionary (Esperanto, which no test machine
// has installed).
inline const char kTestLanguage[] = "eo";

// Makes the dictionary "eo" that knows "saluton", "mondo" and "kato", in
// the user's own dictionary folder of the temporary home, where Enchant
// looks first.
inline void MakeTestDictionary() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder =
        (config && *config ? std::string(config) : HomeFolder() + "/.config") + "/enchant/hunspell";
    platform::EnsureFolder(folder, true);
    WriteFile(folder + "/eo.aff", "SET UTF-8\n");
    WriteFile(folder + "/eo.dic", "3\nsaluton\nmondo\nkato\n");
}

}  // namespace penwick::test
