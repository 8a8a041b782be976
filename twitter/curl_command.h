#pragma once

#include <optional>
#include <string>
#include <vector>

// The command lines of the Twitter requests. Each request is one run of
// curl, started without a shell. The password never goes into an
// argument: curl reads it from a configuration on its standard input
// ("-K -"). Addresses go after "--url" so none is ever taken for an option,
// and only http and https are allowed.
namespace twitter {

struct CurlCommand {
    std::vector<std::string> arguments;  // arguments[0] is curl's path
    std::string standard_input;          // empty: nothing is written
};

// The request kinds and the answer file each one writes in the user folder.
enum UrlKind { kFriendsTimeline = 1, kUserShow = 6, kStatusUpdate = 9, kVerifyCredentials = 10 };
// The completion kind of a picture download.
constexpr int kPictureDownload = 3;
std::string AnswerFileName(int url_kind);

// The API's address for the kind, from the base address (the "twitter_api"
// setting); the user id is URL-encoded into the user-show address.
std::string ApiUrl(const std::string& api_base, int url_kind, const std::string& user_id);

// An API request with the account's credentials; a status update sends
// "status" URL-encoded as form data.
CurlCommand ApiRequest(const std::string& curl, const std::string& url, const std::string& output,
                       const std::string& login, const std::string& password,
                       const std::optional<std::string>& status_text);

// A picture download, without credentials.
CurlCommand PictureRequest(const std::string& curl, const std::string& url,
                           const std::string& output);

}  // namespace twitter
