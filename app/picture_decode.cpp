/*
 * Decodes a picture on a worker thread and hands over the finished bitmap: Start begins the work,
 * and Get waits for it, trying wxImage on the calling thread if the first decoder gave nothing.
 */
#include "app/picture_decode.h"

#include <wx/log.h>

#include "platform/file_system.h"

wxImage DecodePicture(const std::string& path) {
    wxImage image;
    if (platform::FileExists(path)) {
        wxLogNull quiet;  // a damaged picture simply draws nothing
        image.LoadFile(wxString::FromUTF8(path));
    }
    return image;
}

void PictureDecode::Start(const std::string& path) {
    if (m_decoding.valid()) {
        m_decoding.wait();  // the worker must not outlive what it decodes for
    }
    m_path = path;
    m_bitmap = wxBitmap();
    m_decoding = std::async(std::launch::async, platform::ScreenPicture::Decode, path);
}

const wxBitmap& PictureDecode::Get() {
    // get() leaves the future invalid, so later calls skip this block and return the kept bitmap,
    // even an invalid one.
    if (m_decoding.valid()) {
        platform::ScreenPicture pixels = m_decoding.get();
        if (pixels.IsOk()) {
            m_bitmap = pixels.TakeBitmap();
        } else if (wxImage image = DecodePicture(m_path); image.IsOk()) {
            m_bitmap = wxBitmap(image);
        }
    }
    return m_bitmap;
}
