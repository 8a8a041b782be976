#pragma once

#include <optional>
#include <string>

// The signed-in account, kept in "users.xml" of the Twitter folder. The
// whole document is encrypted with AES-128 in ECB mode, block by block,
// over the text padded with zeros to a multiple of 16 bytes; no header, no
// length. The key is the two halves of the "twitter_key_1" and
// "twitter_key_2" settings interleaved character by character.
namespace twitter {

struct TwitterAccount {
    std::string name;
    std::string screen_name;
    std::string id;
    std::string password;
    std::string folder;
};

// The 16 key bytes: first[0], second[0], first[1], second[1], ...; halves
// shorter than 8 characters are filled with zero bytes, longer ones cut.
std::string AccountKey(const std::string& first, const std::string& second);

// The document padded with zeros and encrypted; its length is the
// document's rounded up to 16 (unchanged when already a multiple).
std::string EncryptAccountDocument(const std::string& document, const std::string& key);
// The text up to the first zero byte of the decrypted bytes; nothing when
// the length is not a multiple of 16.
std::optional<std::string> DecryptAccountDocument(const std::string& bytes, const std::string& key);

// The plain "users.xml" document of an account.
std::string AccountDocument(const TwitterAccount& account);

// The account of the file, when it decrypts to a document whose
// users/user has all five children.
std::optional<TwitterAccount> LoadAccount(const std::string& path, const std::string& key);

// Replaces the file atomically, readable and writable by its owner only.
bool SaveAccount(const TwitterAccount& account, const std::string& path, const std::string& key);

}  // namespace twitter
