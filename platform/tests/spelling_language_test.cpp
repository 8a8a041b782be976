/*
 * Pins down how a spelling language is chosen: a locale name is taken from the process
 * environment, and a wanted name is matched against the installed dictionaries. Both tests run a
 * table of cases and share no data, but the first changes environment variables for the whole
 * process.
 */
#include "platform/spelling_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SpellingLanguage, TheLocaleNamesTheLanguageFromTheFirstVariableSet) {
    const struct {
        // Null leaves a variable unset and "" sets it empty; both are passed over. "POSIX" is not:
        // it ends the search with en_US although LANG names de_DE.
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "fr_CA"},
        {"pt_BR.UTF-8@latin", "fr_CA", "de_DE", "pt_BR"},
        {"", "", "nl_NL", "nl_NL"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
        {"POSIX", nullptr, "de_DE", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
    };
    for (const auto& test : cases) {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        const char* values[] = {test.lc_all, test.lc_messages, test.lang};
        for (int i = 0; i < 3; ++i) {
            // Every row sets or clears all three variables, so nothing carries over from the row
            // before or from the machine's own locale.
            if (values[i]) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(platform::LocaleSpellingLanguage(), test.language) << test.language;
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

TEST(SpellingLanguage, AMissingDictionaryGivesWayToOneOfItsLanguageThenEnglishThenTheFirst) {
    // The order matters: en_GB stands before en_US, so es_ES giving en_US shows that US English is
    // preferred to the first English entry.
    const std::vector<std::string> some = {"de_AT", "en_GB", "en_US", "fr"};
    const struct {
        const char* wanted;
        std::vector<std::string> installed;
        const char* picked;
    } cases[] = {
        {"en_GB", some, "en_GB"},
        {"de_DE", some, "de_AT"},
        {"de", some, "de_AT"},
        {"fr_FR", some, "fr"},
        {"es_ES", some, "en_US"},
        {"", some, "en_US"},
        {"es_ES", {"de_AT", "en_AU"}, "en_AU"},
        {"es_ES", {"pl_PL", "de_AT"}, "pl_PL"},
        {"en_US", {}, ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(platform::PickSpellingLanguage(test.wanted, test.installed), test.picked)
            << test.wanted;
    }
}
