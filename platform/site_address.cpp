/*
 * Builds a page's address, either by appending the path to a base or by mapping it to a local HTML
 * file; there the query is set aside first, so that neither the ending tests nor the encoding
 * touch it.
 */
#include "platform/site_address.h"

#include <cctype>

#include "platform/names.h"

namespace platform {

namespace {

// Percent-encodes everything but unreserved characters and "/".
std::string EncodePath(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // A space, byte 0x20, becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string SitePageUrl(const std::string& web_path, const std::string& resource_folder,
                        const std::string& base) {
    if (!base.empty()) {
        return base + web_path;
    }
    std::string path = web_path;
    std::string query;
    if (size_t mark = path.find('?'); mark != std::string::npos) {
        query = path.substr(mark);
        path.erase(mark);
    }
    // "site/" below already ends in a slash.
    while (!path.empty() && path.front() == '/') {
        path.erase(0, 1);
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: `last` is then the whole path.
    std::string last = path.substr(path.rfind('/') + 1);
    if (path.empty() || EndsWith(path, "/")) {
        path += "index.html";
    } else if (EndsWith(path, ".php")) {
        path.replace(path.size() - 4, 4, ".html");
    } else if (last.find('.') == std::string::npos) {
        path += "/index.html";
    }
    return "file://" + EncodePath(resource_folder + "site/" + path) + query;
}

}  // namespace platform
