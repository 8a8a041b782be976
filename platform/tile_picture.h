#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

typedef struct _cairo_surface cairo_surface_t;
class wxDC;

namespace platform {

// A picture laid repeatedly over an area, as the mood lies under the desk
// and its tools. The file is decoded and converted to the drawing library's
// own pixel form at once, on whatever thread decodes it, so the window that
// first draws it only copies pixels.
class TilePicture {
  public:
    TilePicture() = default;
    ~TilePicture();
    TilePicture(TilePicture&& other) noexcept;
    TilePicture& operator=(TilePicture&& other) noexcept;
    TilePicture(const TilePicture&) = delete;
    TilePicture& operator=(const TilePicture&) = delete;

    // An invalid picture when the file is missing or the toolkit's loaders
    // cannot read it. Safe on any thread.
    static TilePicture Decode(const std::string& path);
    // The same from pixels already decoded; an invalid image gives an
    // invalid picture.
    static TilePicture FromImage(const wxImage& image);

    bool IsOk() const { return m_surface != nullptr; }
    wxSize GetSize() const;
    // Covers `area` of the dc (logical coordinates) with the picture
    // repeated from the dc's origin; opaque parts replace what was there,
    // translucent parts blend over it.
    void Fill(wxDC& dc, const wxRect& area) const;
    // The pixels as an image (for pictures of the desk made elsewhere).
    wxImage ToImage() const;

  private:
    explicit TilePicture(cairo_surface_t* surface) : m_surface(surface) {}

    cairo_surface_t* m_surface = nullptr;
};

}  // namespace platform
