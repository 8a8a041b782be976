/*
 * Checks how one account is kept on disk: AccountKey mixes two strings into a 16-byte AES key,
 * AccountDocument renders the account as XML, and EncryptAccountDocument turns that text into
 * whole cipher blocks. SaveAccount and LoadAccount are tried on real files, some of them built by
 * hand from the same helpers. Loading gives back either the complete account or nothing. The tests
 * share only the constant kKey.
 */
#include "twitter/twitter_account.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_home.h"

namespace twitter {
namespace {

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

const std::string kKey = AccountKey("Kq7#pX2m", "w9!Lr4Zt");

// The values carry what XML can spoil: UTF-8 bytes, a bare ampersand, angle brackets and both
// kinds of quotes. The password also holds the typed characters &lt; which must not come back as a
// single angle bracket.
TwitterAccount SampleAccount() {
    return {"Ann \xC3\x89lise & Co", "ann_e", "123456789", "p&<a>\"ss' &lt; word",
            "/home/ann/.local/share/.com.penwick.prefs/extra/twitter/ann_e"};
}

void ExpectSameAccount(const TwitterAccount& a, const TwitterAccount& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.screen_name, b.screen_name);
    EXPECT_EQ(a.id, b.id);
    EXPECT_TRUE(a.password == b.password);  // never printed
    EXPECT_EQ(a.folder, b.folder);
}

TEST(TwitterAccount, KeyInterleavesTheHalves) {
    // Characters past the eighth are ignored, and a short half leaves zero bytes in its places:
    // abc gives a1b2c3 and then a zero before each of 4 to 8.
    const struct {
        const char* first;
        const char* second;
        // Needs an explicit length where it holds zero bytes, since a plain literal would end at
        // the first one. The pieces keep a zero escape and the digit after it from being read as
        // one octal escape.
        std::string key;
    } cases[] = {
        {"abcdefgh", "12345678", "a1b2c3d4e5f6g7h8"},
        {"abcdefghXYZ", "12345678XYZ", "a1b2c3d4e5f6g7h8"},
        {"abc", "12345678",
         std::string("a1b2c3\0"
                     "4\0"
                     "5\0"
                     "6\0"
                     "7\0"
                     "8",
                     16)},
        {"", "", std::string(16, '\0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AccountKey(c.first, c.second), c.key) << c.first << " " << c.second;
    }
}

TEST(TwitterAccount, EncryptionIsBlockByBlockWithZeroPadding) {
    const std::string doc32(32, 'x');
    const std::string encrypted = EncryptAccountDocument(doc32, kKey);
    EXPECT_EQ(encrypted.size(), 32u);
    // ECB: equal blocks encrypt alike.
    EXPECT_EQ(encrypted.substr(0, 16), encrypted.substr(16));
    EXPECT_NE(encrypted.substr(0, 16), doc32.substr(0, 16));
    EXPECT_EQ(DecryptAccountDocument(encrypted, kKey), doc32);

    // 17 bytes need a second block, filled up with 15 zero bytes that decrypting drops again. A
    // text of exactly 16 or 32 bytes gets no extra block.
    const std::string encrypted17 = EncryptAccountDocument(std::string(17, 'y'), kKey);
    EXPECT_EQ(encrypted17.size(), 32u);
    EXPECT_EQ(DecryptAccountDocument(encrypted17, kKey), std::string(17, 'y'));
    EXPECT_EQ(EncryptAccountDocument(std::string(16, 'x'), kKey), encrypted.substr(0, 16));
    EXPECT_FALSE(DecryptAccountDocument(encrypted17.substr(0, 31), kKey));
}

TEST(TwitterAccount, TheKnownAesVectorHolds) {
    // FIPS-197 appendix C.1, AES-128.
    const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    const std::string plain("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    const std::string cipher("\x69\xc4\xe0\xd8\x6a\x7b\x04\x30\xd8\xcd\xb7\x80\x70\xb4\xc5\x5a",
                             16);
    EXPECT_EQ(EncryptAccountDocument(plain, key), cipher);
}

TEST(TwitterAccount, TheDocumentIsTheUsersFileLayout) {
    const TwitterAccount account{"Ann", "ann", "1", "pw", "/f"};
    EXPECT_EQ(AccountDocument(account),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<users>\n <user>\n  <name>Ann</name>\n"
              "  <screen_name>ann</screen_name>\n  <id>1</id>\n  <password>pw</password>\n"
              "  <dir>/f</dir>\n </user>\n</users>\n");
}

TEST(TwitterAccount, SavedAccountLoadsBackAndIsOnlyTheOwners) {
    const std::string path = MakeScratchFolder("account_round_trip") + "/users.xml";
    // The file already exists with mode 0644 and the mask lets 0644 through, so the 0600 checked
    // below can come only from SaveAccount.
    const mode_t old_mask = umask(022);
    WriteFile(path, "old");
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(SaveAccount(SampleAccount(), path, kKey));
    umask(old_mask);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.size() % 16, 0u);
    EXPECT_EQ(bytes.find("ann_e"), std::string::npos);
    const std::optional<TwitterAccount> loaded = LoadAccount(path, kKey);
    ASSERT_TRUE(loaded);
    ExpectSameAccount(*loaded, SampleAccount());
}

// The parser hands a value over in pieces split at each entity and line
// end; a piece of blanks that opens a value must not be lost.
TEST(TwitterAccount, ValuesOpeningWithBlanksLoadBackAsTyped) {
    const std::string path = MakeScratchFolder("account_blanks") + "/users.xml";
    // The empty string belongs here too: an element that is present but empty loads as an empty
    // value, while a missing one fails in EveryChildIsNeeded.
    for (const char* value : {" &x", "  <secret>", "   ", " \n&", "a & & b", "\t\"q\"", ""}) {
        SCOPED_TRACE(value);
        const TwitterAccount account{value, value, "1", value, "/f"};
        ASSERT_TRUE(SaveAccount(account, path, kKey));
        const std::optional<TwitterAccount> loaded = LoadAccount(path, kKey);
        ASSERT_TRUE(loaded);
        ExpectSameAccount(*loaded, account);
    }
}

TEST(TwitterAccount, NoAccountFromAFileThatIsNotOne) {
    const std::string folder = MakeScratchFolder("account_bad");
    const std::string path = folder + "/users.xml";
    EXPECT_FALSE(LoadAccount(path, kKey));  // missing

    ASSERT_TRUE(SaveAccount(SampleAccount(), path, kKey));
    // Only the last character differs, which changes just the sixteenth key byte.
    EXPECT_FALSE(LoadAccount(path, AccountKey("Kq7#pX2m", "w9!Lr4Zu")));  // wrong key

    const std::string good = ReadFile(path);
    WriteFile(path, good.substr(0, good.size() - 1));  // not whole blocks
    EXPECT_FALSE(LoadAccount(path, kKey));

    // The fixed seed gives the same noise in every run. 64 bytes are four whole blocks, so the
    // length cannot be what rejects them.
    std::mt19937 random(7);
    std::string noise(64, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    WriteFile(path, noise);
    EXPECT_FALSE(LoadAccount(path, kKey));

    WriteFile(path, "");
    EXPECT_FALSE(LoadAccount(path, kKey));

    ASSERT_TRUE(platform::EnsureFolder(folder + "/a_folder"));
    EXPECT_FALSE(LoadAccount(folder + "/a_folder", kKey));
}

TEST(TwitterAccount, EveryChildIsNeeded) {
    const std::string path = MakeScratchFolder("account_children") + "/users.xml";
    const std::string full = AccountDocument(SampleAccount());
    for (const char* field : {"name", "screen_name", "id", "password", "dir"}) {
        const std::string open = std::string("<") + field + ">";
        const size_t start = full.find(open);
        // The closing tag is one character longer than the opening one, hence the extra 1: for id,
        // 4 + 1 = 5. The cut removes the element with its value.
        const size_t end = full.find(std::string("</") + field + ">") + open.size() + 1;
        WriteFile(path, EncryptAccountDocument(full.substr(0, start) + full.substr(end), kKey));
        EXPECT_FALSE(LoadAccount(path, kKey)) << field;
    }
    // A complete users element one level too deep: the root itself has to be users.
    WriteFile(path, EncryptAccountDocument(
                        "<other>" + full.substr(full.find("<users>")) + "</other>", kKey));
    EXPECT_FALSE(LoadAccount(path, kKey));
    // The control case: the untouched document loads, so the failures above come from what was
    // changed.
    WriteFile(path, EncryptAccountDocument(full, kKey));
    EXPECT_TRUE(LoadAccount(path, kKey));
}

}  // namespace
}  // namespace twitter
