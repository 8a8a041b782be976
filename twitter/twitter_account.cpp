/*
 * Keeps one Twitter account in an encrypted XML file. Saving builds the XML, fills it with zeros
 * to whole blocks, encrypts it and writes the result; loading takes the same steps backwards and
 * gives no account if one of them fails. Both directions go through one cipher routine and one
 * list of field names, so the two stay in step only while the value lists keep that order. No
 * state is held between calls; the key comes from the caller.
 */
#include "twitter/twitter_account.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include <wx/xml/xml.h>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "settings/xml_document_file.h"

namespace twitter {

namespace {

constexpr size_t kBlock = 16;
constexpr size_t kHalf = 8;

// The five children of users/user, in the file's order.
constexpr const char* kFields[] = {"name", "screen_name", "id", "password", "dir"};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-128 in ECB mode over whole blocks, without the cipher's own
// padding: the file's padding is the zeros its writer added.
std::optional<std::string> RunCipher(const std::string& bytes, const std::string& key,
                                     bool encrypt) {
    std::array<unsigned char, kBlock> key_bytes{};
    // Copies at most 16 bytes; a shorter key leaves the remaining bytes zero.
    key.copy(reinterpret_cast<char*>(key_bytes.data()), kBlock);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key_bytes.data(), nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return std::nullopt;
    }
    std::string out(bytes.size(), '\0');
    int written = 0;
    int final_written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<int>(bytes.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written,
                           &final_written) != 1 ||
        static_cast<size_t>(written + final_written) != bytes.size()) {
        return std::nullopt;
    }
    return out;
}

// Returns the first element of that name and skips text nodes such as line breaks. A null parent
// gives null, so a missing user element makes each field lookup fail without a check of its own.
const wxXmlNode* ChildNamed(const wxXmlNode* parent, const char* name) {
    for (const wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child;
         child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

// Takes bytes from the two strings in turn, up to 8 from each: "ab" and "xy" give a, x, b, y and
// then zeros. Anything past the eighth byte is ignored.
std::string AccountKey(const std::string& first, const std::string& second) {
    std::string key(kBlock, '\0');
    for (size_t i = 0; i < kHalf; ++i) {
        key[2 * i] = i < first.size() ? first[i] : '\0';
        key[2 * i + 1] = i < second.size() ? second[i] : '\0';
    }
    return key;
}

std::string EncryptAccountDocument(const std::string& document, const std::string& key) {
    std::string padded = document;
    // Rounds up to a multiple of 16: 20 bytes become 35 / 16 * 16 = 32, while 16 stay 16 and get
    // no zeros.
    padded.resize((document.size() + kBlock - 1) / kBlock * kBlock, '\0');
    // An empty result is how a failed cipher is reported; SaveAccount relies on it.
    return RunCipher(padded, key, true).value_or("");
}

std::optional<std::string> DecryptAccountDocument(const std::string& bytes,
                                                  const std::string& key) {
    if (bytes.size() % kBlock != 0) {
        return std::nullopt;
    }
    std::optional<std::string> plain = RunCipher(bytes, key, false);
    if (plain) {
        // Cuts at the first zero, which removes the filling. A wrong key is not noticed here: it
        // gives meaningless text that LoadAccount has to reject.
        plain->resize(plain->find('\0') == std::string::npos ? plain->size() : plain->find('\0'));
    }
    return plain;
}

std::string AccountDocument(const TwitterAccount& account) {
    wxXmlDocument document;
    wxXmlNode* users = new wxXmlNode(wxXML_ELEMENT_NODE, "users");
    document.SetRoot(users);
    wxXmlNode* user = AddXmlElement(users, "user");
    // Must list the values in the order of kFields, since the two are paired by index; LoadAccount
    // has the same pairing.
    const std::string* values[] = {&account.name, &account.screen_name, &account.id,
                                   &account.password, &account.folder};
    for (size_t i = 0; i < std::size(kFields); ++i) {
        AddXmlTextElement(user, kFields[i], *values[i]);
    }
    return XmlDocumentText(document);
}

std::optional<TwitterAccount> LoadAccount(const std::string& path, const std::string& key) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    const std::optional<std::string> text =
        bytes ? DecryptAccountDocument(*bytes, key) : std::nullopt;
    // A standard parser gives every text back exactly as it was written, so
    // a password holding "&lt;" or opening with a blank stays as typed.
    wxXmlDocument document;
    if (!text || !ParseXmlDocument(*text, document, true) ||
        document.GetRoot()->GetName() != "users") {
        return std::nullopt;
    }
    const wxXmlNode* user = ChildNamed(document.GetRoot(), "user");
    TwitterAccount account;
    std::string* values[] = {&account.name, &account.screen_name, &account.id, &account.password,
                             &account.folder};
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const wxXmlNode* field = ChildNamed(user, kFields[i]);
        // One absent field rejects the whole account, so a caller never gets a partly filled one.
        if (!field) {
            return std::nullopt;
        }
        *values[i] = XmlNodeText(field);
    }
    return account;
}

bool SaveAccount(const TwitterAccount& account, const std::string& path, const std::string& key) {
    const std::string bytes = EncryptAccountDocument(AccountDocument(account), key);
    // A failed encryption returns before the write, so an existing file is not replaced by an
    // empty one. Mode 0600 lets only the owner read and write the file.
    return !bytes.empty() && platform::WriteFileAtomically(path, bytes, 0600);
}

}  // namespace twitter
