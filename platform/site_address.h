#pragma once

#include <string>

namespace platform {

// The address of one of the program's web pages ("/docs", "/faq/",
// "/update.php?version=1.5.4", ...). With an empty base the pages are the
// local copies under resource_folder + "site/" (a file:// address: "/docs"
// is site/docs/index.html, "/faq/" site/faq/index.html, "/suggestions.php"
// site/suggestions.html; a query is kept). A non-empty base is an address
// the page path is appended to as it stands.
std::string SitePageUrl(const std::string& web_path, const std::string& resource_folder,
                        const std::string& base = {});

}  // namespace platform
