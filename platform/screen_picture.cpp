/*
 * Loads a picture into a GdkPixbuf and holds one reference to it, which moves from picture to
 * picture until TakeBitmap gives it to a bitmap or the destructor drops it.
 */
#include "platform/screen_picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <utility>

namespace platform {

ScreenPicture::~ScreenPicture() {
    if (m_pixels) {
        g_object_unref(m_pixels);
    }
}

ScreenPicture::ScreenPicture(ScreenPicture&& other) noexcept
    : m_pixels(std::exchange(other.m_pixels, nullptr)) {}

ScreenPicture& ScreenPicture::operator=(ScreenPicture&& other) noexcept {
    // Without this test a self-move would release the pixels and keep the pointer to them.
    if (this != &other) {
        if (m_pixels) {
            g_object_unref(m_pixels);
        }
        m_pixels = std::exchange(other.m_pixels, nullptr);
    }
    return *this;
}

ScreenPicture ScreenPicture::Decode(const std::string& path) {
    ScreenPicture picture;
    GError* error = nullptr;
    picture.m_pixels = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (error) {
        g_error_free(error);
    }
    return picture;
}

wxBitmap ScreenPicture::TakeBitmap() {
    if (!m_pixels) {
        return wxBitmap();
    }
    // The bitmap takes over the reference.
    return wxBitmap(std::exchange(m_pixels, nullptr));
}

}  // namespace platform
