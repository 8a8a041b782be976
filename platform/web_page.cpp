/*
 * Passes a UTF-8 address to wxWidgets, which launches the default browser.
 */
#include "platform/web_page.h"

#include <wx/utils.h>

namespace platform {

bool OpenWebPage(const std::string& url, wxWindow*) {
    return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

}  // namespace platform
