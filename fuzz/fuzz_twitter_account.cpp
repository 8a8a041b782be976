// The signed-in Twitter account ("users.xml", encrypted): any bytes as the
// file and as the document inside it. An account that was read is saved and
// read back unchanged, so signing in again is never needed after a save.
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "twitter/twitter_account.h"

namespace {

bool SameAccount(const twitter::TwitterAccount& a, const twitter::TwitterAccount& b) {
    return a.name == b.name && a.screen_name == b.screen_name && a.id == b.id &&
           a.password == b.password && a.folder == b.folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer wx;
    fuzz::Require(wx.IsOk(), "wxWidgets starts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "/users.xml";
    // The key the settings give by default.
    static const std::string key = twitter::AccountKey("Pw7kLm2Q", "x9Rt4vNc");
    const std::string bytes(fuzz::AsText(data, size));

    // The bytes as the file itself.
    fuzz::WriteBytes(path, bytes);
    twitter::LoadAccount(path, key);

    // The bytes as the document the file holds.
    const std::string document = bytes.substr(0, bytes.find('\0'));
    fuzz::Require(twitter::DecryptAccountDocument(twitter::EncryptAccountDocument(document, key),
                                                  key) == document,
                  "a document decrypts to itself");
    fuzz::WriteBytes(path, twitter::EncryptAccountDocument(document, key));
    const std::optional<twitter::TwitterAccount> account = twitter::LoadAccount(path, key);
    if (!account) {
        return 0;
    }
    fuzz::Require(twitter::SaveAccount(*account, path, key), "an account that was read is saved");
    const std::optional<twitter::TwitterAccount> again = twitter::LoadAccount(path, key);
    fuzz::Require(again && SameAccount(*account, *again), "a saved account reads back unchanged");
    return 0;
}
