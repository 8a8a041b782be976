#pragma once

#include <wx/image.h>

#include <string>

namespace platform {

// Decodes a picture file, of the given type or of the type its bytes show;
// an invalid image when it is missing or does not decode (without telling
// the writer). Every picture the program draws from a file goes through
// here. Safe on any thread.
wxImage DecodePicture(const std::string& path, wxBitmapType type = wxBITMAP_TYPE_ANY);

}  // namespace platform
