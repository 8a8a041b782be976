/*
 * Checks how preferences are converted to and from text, how they are written to and read from
 * "conf", and in which order listeners are told. The conversion tests look at the stored text and
 * at the value read back separately, since the two need not agree. Each file test works in a
 * scratch folder of its own name, so none finds a file left by another. The listener test lets its
 * listeners write their ids into one shared list and compares that list.
 */
#include "settings/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

TEST(Preferences, DefaultsAreLaidDownAndAbsentKeysReadEmpty) {
    Preferences prefs;
    prefs.LayDownDefaults();
    EXPECT_EQ(prefs.GetIntPref("lines"), 20);
    EXPECT_EQ(prefs.GetPref("paper"), "paper/int_paper/lined/lined_a5_20.xml");
    EXPECT_EQ(prefs.GetPref("mood-paper"), "card.jpg");
    EXPECT_EQ(prefs.GetDoublePref("scale"), 0.75);
    EXPECT_TRUE(prefs.GetBoolPref("show_left_menu"));
    EXPECT_EQ(prefs.GetPref("context"), "all");
    // "hide_scroll" has no default. GetPref gives empty text for it, and the typed getters below
    // turn that text into 0, 0.0 and false.
    EXPECT_EQ(prefs.AllPrefs().count("hide_scroll"), 0u);
    EXPECT_EQ(prefs.GetPref("hide_scroll"), "");
    EXPECT_EQ(prefs.GetIntPref("hide_scroll"), 0);
    EXPECT_EQ(prefs.GetDoublePref("hide_scroll"), 0.0);
    EXPECT_FALSE(prefs.GetBoolPref("hide_scroll"));
}

TEST(Preferences, IntegersAreStoredUnsignedAndReadClampedToTheSignedRange) {
    Preferences prefs;
    prefs.SetIntPref("win_x", -20);
    // -20 + 4294967296 = 4294967276; that lies above the signed limit, so reading it gives
    // 2147483647.
    EXPECT_EQ(prefs.GetPref("win_x"), "4294967276");
    EXPECT_EQ(prefs.GetIntPref("win_x"), 2147483647);
    prefs.SetIntPref("n", -1);
    EXPECT_EQ(prefs.GetPref("n"), "4294967295");
    prefs.SetIntPref("n", 640);
    EXPECT_EQ(prefs.GetPref("n"), "640");

    struct Case {
        const char* stored;
        int read;
    };
    // Reading stops at the first character that cannot continue the number, hence 12 for "12.9".
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so the
    // plain literal would have a wider type.
    const Case cases[] = {
        {"42", 42},   {"  -42abc", -42}, {"+7", 7},
        {"abc", 0},   {"", 0},           {"-99999999999", -2147483647 - 1},
        {"12.9", 12},
    };
    for (const Case& c : cases) {
        prefs.SetPref("k", c.stored);
        EXPECT_EQ(prefs.GetIntPref("k"), c.read) << '"' << c.stored << '"';
    }
}

TEST(Preferences, RealsUseTheShortestFormThatReadsBackAsTheSameValue) {
    Preferences prefs;
    struct Case {
        double value;
        const char* stored;
    };
    const Case cases[] = {{0.75, "0.75"},
                          {1.0, "1"},
                          {1.25, "1.25"},
                          {0.1, "0.1"},
                          {0.6 * 0.8333333, "0.49999998"},
                          {2.0 / 3.0, "0.6666666666666666"}};
    for (const Case& c : cases) {
        prefs.SetDoublePref("scale", c.value);
        EXPECT_EQ(prefs.GetPref("scale"), c.stored);
        // Compared exactly and not within a tolerance: the stored text has to give back the very
        // same double, also for 2.0 / 3.0 with its sixteen digits.
        EXPECT_EQ(prefs.GetDoublePref("scale"), c.value) << c.stored;
    }
    prefs.SetPref("scale", "0.5x");
    EXPECT_EQ(prefs.GetDoublePref("scale"), 0.5);
    prefs.SetPref("scale", "wide");
    EXPECT_EQ(prefs.GetDoublePref("scale"), 0.0);
}

TEST(Preferences, BooleansAreTrueOnlyForExactlyOne) {
    Preferences prefs;
    // "01" and " 1" would read as 1 through GetIntPref; the boolean getter compares the text
    // itself.
    for (const char* text : {"true", "01", " 1", "yes", "0", ""}) {
        prefs.SetPref("b", text);
        EXPECT_FALSE(prefs.GetBoolPref("b")) << text;
    }
    prefs.SetBoolPref("b", true);
    EXPECT_EQ(prefs.GetPref("b"), "1");
    EXPECT_TRUE(prefs.GetBoolPref("b"));
    prefs.SetBoolPref("b", false);
    EXPECT_EQ(prefs.GetPref("b"), "0");
}

TEST(Conf, IsWrittenInKeyOrderOneElementPerLineWithTheVersionLast) {
    std::string path = MakeScratchFolder("conf") + "/conf";
    Preferences prefs;
    prefs.SetPref("win_x", "50");
    // "Z" is byte 0x5A and "f" is 0x66, so this key comes out first although it is set second.
    prefs.SetPref("Zed", "upper case sorts first");
    prefs.SetPref("mood-paper", "card.jpg");
    prefs.SetPref("user_context", "");
    prefs.SetPref("font", "Comic <Sans> & co");
    ASSERT_TRUE(prefs.WriteConf(path));
    // The whole file is compared, which also fixes the one-space indent, the escapes and the short
    // form of an empty value. The version is spelled out, so a change of kPenwickVersion has to be
    // made here too.
    EXPECT_EQ(ReadFile(path),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<conf>\n"
              " <Zed>upper case sorts first</Zed>\n"
              " <font>Comic &lt;Sans&gt; &amp; co</font>\n"
              " <mood-paper>card.jpg</mood-paper>\n"
              " <user_context/>\n"
              " <win_x>50</win_x>\n"
              " <version>1.5.4</version>\n"
              "</conf>\n");
}

TEST(Conf, RoundTripsEveryValue) {
    std::string path = MakeScratchFolder("roundtrip") + "/conf";
    Preferences written;
    written.LayDownDefaults();
    written.SetPref("override_font", "Ünïcødé — “quotes”");
    written.SetPref("user_context", "");
    written.SetIntPref("win_x", -20);
    ASSERT_TRUE(written.WriteConf(path));

    // Starts without defaults, so every key compared below must have come from the file.
    Preferences read;
    ASSERT_TRUE(read.ReadConf(path));
    // The maps hold text, so the stored "4294967276" of win_x must return unchanged; the clamping
    // in GetIntPref plays no part. A version kept by ReadConf would show up here as an extra key.
    EXPECT_EQ(read.AllPrefs(), written.AllPrefs());
}

TEST(Conf, ReadingKeepsAbsentKeysIgnoresVersionAndMoodLists) {
    std::string path = MakeScratchFolder("read") + "/conf";
    // "lines" replaces its default of 20, "hide_scroll" has no default and is added, and "font" is
    // absent from the file, so its default has to survive.
    WriteFile(path,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<conf>\n <lines>25</lines>\n"
              " <version>9.9</version>\n <moods><mood>x</mood></moods>\n"
              " <user_moods/>\n <hide_scroll>1</hide_scroll>\n</conf>\n");
    Preferences prefs;
    prefs.LayDownDefaults();
    ASSERT_TRUE(prefs.ReadConf(path));
    EXPECT_EQ(prefs.GetIntPref("lines"), 25);
    EXPECT_TRUE(prefs.GetBoolPref("hide_scroll"));
    EXPECT_EQ(prefs.GetPref("font"), "Comic Sans MS");
    EXPECT_EQ(prefs.AllPrefs().count("version"), 0u);
    EXPECT_EQ(prefs.AllPrefs().count("moods"), 0u);
    EXPECT_EQ(prefs.AllPrefs().count("user_moods"), 0u);
}

// The preferences are written at every close: a damaged file is copied
// aside first, so what it held can still be found.
TEST(Conf, DamagedOrMissingFileLeavesTheDefaultsAndADamagedOneIsKeptAside) {
    std::string folder = MakeScratchFolder("damaged");
    // The text breaks off inside "font", after a complete "lines" element. That 30 must not be
    // taken over either, so "lines" is still 20 below.
    WriteFile(folder + "/conf", "<conf><lines>30</lines><font>Bro");
    Preferences prefs;
    prefs.LayDownDefaults();
    EXPECT_FALSE(prefs.ReadConf(folder + "/conf"));
    EXPECT_FALSE(prefs.ReadConf(folder + "/missing"));
    EXPECT_EQ(prefs.GetIntPref("lines"), 20);
    EXPECT_EQ(prefs.GetPref("font"), "Comic Sans MS");
    EXPECT_EQ(ReadFile(folder + "/conf_bad.xml"), "<conf><lines>30</lines><font>Bro");
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing_bad.xml"));
}

TEST(Conf, AFailedWriteIsReported) {
    std::string folder = MakeScratchFolder("unwritable");
    Preferences prefs;
    // The folder "missing" is not created, so there is nowhere to put the file.
    EXPECT_FALSE(prefs.WriteConf(folder + "/missing/conf"));
}

namespace {
// Notes its id each time it is told and can then unregister another listener in the middle of the
// walk. Set `prefs` whenever `remove_on_call` is set, because it is followed without a check.
struct Listener : IPrefsUser {
    std::vector<int>* calls;
    int id;
    Preferences* prefs = nullptr;
    IPrefsUser* remove_on_call = nullptr;
    Listener(std::vector<int>* c, int i) : calls(c), id(i) {}
    void PrefsChanged() override {
        calls->push_back(id);
        if (remove_on_call) {
            prefs->RemovePrefsUser(remove_on_call);
        }
    }
};
}  // namespace

TEST(PrefsUsers, AreToldInRegistrationOrderAndNotAfterRemoval) {
    Preferences prefs;
    std::vector<int> calls;
    Listener a(&calls, 1);
    Listener b(&calls, 2);
    Listener c(&calls, 3);
    prefs.AddPrefsUser(&a);
    prefs.AddPrefsUser(&b);
    prefs.AddPrefsUser(&c);
    // A window that goes away while the others are being told is not told.
    a.prefs = &prefs;
    // a is told first and removes b. b is still in the copy being walked but no longer in the live
    // list, so it is passed over, and c adds the 3.
    a.remove_on_call = &b;
    prefs.NotifyPrefsUsers();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    calls.clear();
    prefs.RemovePrefsUser(&a);
    prefs.NotifyPrefsUsers();
    EXPECT_EQ(calls, (std::vector<int>{3}));
}
