/*
 * Checks the answer file names, addresses and argument lists built for curl by comparing strings,
 * without starting curl or touching the network. Whole argument lists are compared, so order
 * matters and an extra option fails. The API cases build their address with ApiUrl and pass it to
 * ApiRequest, then check that the credentials appear in the standard input and in no argument. The
 * last test covers credentials that cannot be quoted, which give an empty command.
 */
#include "twitter/curl_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace twitter {
namespace {

using Arguments = std::vector<std::string>;

constexpr char kBase[] = "https://api.example.test/1";
// Holds a double quote and a backslash, the two characters that need escaping inside a quoted
// configuration value.
constexpr char kPassword[] = "s3cr\"et\\pw";

TEST(CurlCommand, AnswerFileNames) {
    EXPECT_EQ(AnswerFileName(kFriendsTimeline), "friends.xml");
    EXPECT_EQ(AnswerFileName(kUserShow), "status.xml");
    EXPECT_EQ(AnswerFileName(kStatusUpdate), "status.xml");
    EXPECT_EQ(AnswerFileName(kVerifyCredentials), "credentials.xml");
}

TEST(CurlCommand, ApiUrls) {
    EXPECT_EQ(ApiUrl(kBase, kFriendsTimeline, ""),
              "https://api.example.test/1/statuses/friends_timeline.xml");
    // A slash at the end of the base is dropped, so the address does not get two in a row.
    EXPECT_EQ(ApiUrl(std::string(kBase) + "/", kStatusUpdate, ""),
              "https://api.example.test/1/statuses/update.xml");
    EXPECT_EQ(ApiUrl(kBase, kVerifyCredentials, ""),
              "https://api.example.test/1/account/verify_credentials.xml");
    EXPECT_EQ(ApiUrl(kBase, kUserShow, "12345"),
              "https://api.example.test/1/users/show.xml?user_id=12345");
    // Unencoded, the ampersand would start a second query parameter. It becomes %26, the equals
    // sign %3D, the space %20 and the slash %2F, while "-._~" stays as it is.
    EXPECT_EQ(ApiUrl(kBase, kUserShow, "1&x=2 -._~/"),
              "https://api.example.test/1/users/show.xml?user_id=1%26x%3D2%20-._~%2F");
}

struct RequestCase {
    const char* name;
    int kind;
    std::optional<std::string> status;
    Arguments expected;
};

TEST(CurlCommand, ApiRequestsTakeTheCredentialsOnStandardInput) {
    const std::string out = "/home/u/tw/out.xml";
    // The status stands unencoded in its argument, because curl encodes what follows "status="
    // itself.
    const RequestCase cases[] = {
        {"timeline",
         kFriendsTimeline,
         std::nullopt,
         {"curl", "--silent", "--show-error", "--proto", "=http,https", "--config", "-", "--output",
          out, "--url", ApiUrl(kBase, kFriendsTimeline, "")}},
        {"user show",
         kUserShow,
         std::nullopt,
         {"curl", "--silent", "--show-error", "--proto", "=http,https", "--config", "-", "--output",
          out, "--url", ApiUrl(kBase, kUserShow, "42")}},
        {"update",
         kStatusUpdate,
         std::string("fish & chips + peas"),
         {"curl", "--silent", "--show-error", "--proto", "=http,https", "--config", "-", "--output",
          out, "--data-urlencode", "status=fish & chips + peas", "--url",
          ApiUrl(kBase, kStatusUpdate, "")}},
        {"verify credentials",
         kVerifyCredentials,
         std::nullopt,
         {"curl", "--silent", "--show-error", "--proto", "=http,https", "--config", "-", "--output",
          out, "--url", ApiUrl(kBase, kVerifyCredentials, "")}},
    };
    for (const RequestCase& c : cases) {
        const CurlCommand command =
            ApiRequest("curl", ApiUrl(kBase, c.kind, "42"), out, "writer", kPassword, c.status);
        EXPECT_EQ(command.arguments, c.expected) << c.name;
        EXPECT_EQ(command.standard_input, "user = \"writer:s3cr\\\"et\\\\pw\"\n") << c.name;
        // Looks for the start of the password, which escaping leaves unchanged, so a leak is found
        // in either form.
        for (const std::string& argument : command.arguments) {
            EXPECT_EQ(argument.find("s3cr"), std::string::npos) << c.name;
        }
    }
}

TEST(CurlCommand, PictureRequestHasNoCredentials) {
    const CurlCommand command =
        PictureRequest("/usr/bin/curl", "http://pics.test/a.png", "/c/x.png");
    EXPECT_EQ(command.arguments,
              (Arguments{"/usr/bin/curl", "--silent", "--show-error", "--proto", "=http,https",
                         "--output", "/c/x.png", "--url", "http://pics.test/a.png"}));
    EXPECT_TRUE(command.standard_input.empty());
}

// A line break would end the quoted value and let the rest be read as another option, as the url
// line in the first case would be.
TEST(CurlCommand, LineBreaksInCredentialsMakeNoRequest) {
    const std::string url = ApiUrl(kBase, kFriendsTimeline, "");
    // The explicit length keeps the zero byte; built from the literal alone, the string would stop
    // at "p".
    for (const auto& [login, password] : std::vector<std::pair<std::string, std::string>>{
             {"writer", "pw\nurl = \"http://evil.test\""},
             {"writer", "pw\r"},
             {"wri\nter", "pw"},
             {"writer", std::string("p\0w", 3)}}) {
        const CurlCommand command = ApiRequest("curl", url, "/o", login, password, std::nullopt);
        // An empty argument list is the sign of refusal, so a caller has to test for it before
        // starting anything.
        EXPECT_TRUE(command.arguments.empty());
        EXPECT_TRUE(command.standard_input.empty());
    }
}

}  // namespace
}  // namespace twitter
