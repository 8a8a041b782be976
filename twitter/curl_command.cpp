#include "twitter/curl_command.h"

namespace twitter {

namespace {

// The options every request starts with: quiet but for errors, and no
// protocol but the web's, so an address can never make curl read a local
// file or talk to another kind of server.
std::vector<std::string> CommonArguments(const std::string& curl) {
    return {curl, "--silent", "--show-error", "--proto", "=http,https"};
}

// Percent-encodes everything but letters, digits and "-._~".
std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

// A value of curl's configuration format, in double quotes. A line break
// would end the option early, so a text holding one (or a zero byte) has no
// quoted form.
bool QuoteConfigValue(const std::string& text, std::string& quoted) {
    quoted = "\"";
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\0') {
            return false;
        }
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return true;
}

}  // namespace

std::string AnswerFileName(int url_kind) {
    switch (url_kind) {
        case kUserShow:
        case kStatusUpdate:
            return "status.xml";
        case kVerifyCredentials:
            return "credentials.xml";
        default:
            return "friends.xml";
    }
}

std::string ApiUrl(const std::string& api_base, int url_kind, const std::string& user_id) {
    std::string base = api_base;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    switch (url_kind) {
        case kUserShow:
            return base + "/users/show.xml?user_id=" + UrlEncode(user_id);
        case kStatusUpdate:
            return base + "/statuses/update.xml";
        case kVerifyCredentials:
            return base + "/account/verify_credentials.xml";
        default:
            return base + "/statuses/friends_timeline.xml";
    }
}

CurlCommand ApiRequest(const std::string& curl, const std::string& url, const std::string& output,
                       const std::string& login, const std::string& password,
                       const std::optional<std::string>& status_text) {
    std::string user;
    if (!QuoteConfigValue(login + ":" + password, user)) {
        return {};
    }
    CurlCommand command;
    command.arguments = CommonArguments(curl);
    // The credentials come on standard input, never on the command line,
    // where any user of the machine could read them.
    command.arguments.insert(command.arguments.end(), {"--config", "-", "--output", output});
    if (status_text) {
        command.arguments.insert(command.arguments.end(),
                                 {"--data-urlencode", "status=" + *status_text});
    }
    command.arguments.insert(command.arguments.end(), {"--url", url});
    command.standard_input = "user = " + user + "\n";
    return command;
}

CurlCommand PictureRequest(const std::string& curl, const std::string& url,
                           const std::string& output) {
    CurlCommand command;
    command.arguments = CommonArguments(curl);
    command.arguments.insert(command.arguments.end(), {"--output", output, "--url", url});
    return command;
}

}  // namespace twitter
