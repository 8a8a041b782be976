#include "platform/picture_file.h"

#include <wx/log.h>

#include "platform/file_system.h"

namespace platform {

wxImage DecodePicture(const std::string& path, wxBitmapType type) {
    wxImage image;
    if (FileExists(path)) {
        wxLogNull quiet;  // a damaged picture simply draws nothing
        image.LoadFile(wxString::FromUTF8(path), type);
    }
    return image;
}

}  // namespace platform
