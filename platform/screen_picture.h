#pragma once

#include <wx/bitmap.h>

#include <string>

typedef struct _GdkPixbuf GdkPixbuf;

namespace platform {

// A picture file decoded by the toolkit's own loaders straight into the
// pixel form the screen draws from. Decoding is safe on any thread; the
// bitmap is made on the drawing thread from the same pixels, without
// another copy.
class ScreenPicture {
  public:
    ScreenPicture() = default;
    ~ScreenPicture();
    ScreenPicture(ScreenPicture&& other) noexcept;
    ScreenPicture& operator=(ScreenPicture&& other) noexcept;
    ScreenPicture(const ScreenPicture&) = delete;
    ScreenPicture& operator=(const ScreenPicture&) = delete;

    // An invalid picture when the file is missing or the loaders cannot
    // read it.
    static ScreenPicture Decode(const std::string& path);
    bool IsOk() const { return m_pixels != nullptr; }
    // Hands the pixels to a bitmap; the picture is empty afterwards.
    wxBitmap TakeBitmap();

  private:
    GdkPixbuf* m_pixels = nullptr;
};

}  // namespace platform
