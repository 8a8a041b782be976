/*
 * Holds a picture as a cairo image surface and paints it repeatedly over an area. Decode reads a
 * file through gdk-pixbuf and FromImage takes wxImage pixels; both hand a row converter to
 * MakeSurface, which builds the surface in cairo's 32-bit form. The resulting TilePicture is the
 * surface's sole owner, and a null surface stands for "no picture" in every method. Fill leaves
 * the repeating to cairo, while ToImage undoes the conversion.
 */
#include "platform/tile_picture.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include <cstdint>
#include <utility>

namespace platform {

namespace {

// The drawing library keeps colour premultiplied by alpha.
inline uint32_t Premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
    // Computes c * a / 255 rounded to nearest without dividing. For c = 200 and a = 128, t is
    // 25728, and (100 + 25728) >> 8 gives 100. Alpha 255 returns c unchanged.
    auto mul = [a](unsigned c) {
        unsigned t = c * a + 0x80;
        return ((t >> 8) + t) >> 8;
    };
    return (a << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// A new surface filled row by row: `row_pixels(y, out)` writes row y in
// the surface's form. Pictures without alpha are kept without it, which
// lets the drawing library copy them without blending.
template <typename Row>
cairo_surface_t* MakeSurface(int width, int height, bool with_alpha, Row row_pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(
        with_alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    // Cairo reports failure through an error surface instead of null, so the status has to be
    // asked. The null returned here becomes an invalid picture.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
    // without the latter it may go on using stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows lie stride bytes apart, which is cairo's choice, so the offset is not worked out
        // from the width.
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        row_pixels(y, out);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

TilePicture::~TilePicture() {
    if (m_surface) {
        cairo_surface_destroy(m_surface);
    }
}

// Leaving null behind keeps the moved-from picture's destructor from releasing the same surface
// again.
TilePicture::TilePicture(TilePicture&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)) {}

TilePicture& TilePicture::operator=(TilePicture&& other) noexcept {
    // Without this test, moving a picture onto itself would release the surface and then keep the
    // pointer to it.
    if (this != &other) {
        if (m_surface) {
            cairo_surface_destroy(m_surface);
        }
        m_surface = std::exchange(other.m_surface, nullptr);
    }
    return *this;
}

TilePicture TilePicture::Decode(const std::string& path) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (error) {
        g_error_free(error);
    }
    // The pixbuf alone decides success; the error is freed above because its text is not used.
    if (!pixbuf) {
        return TilePicture();
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool with_alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    cairo_surface_t* surface = nullptr;
    // The converter reads three or four 8-bit samples per pixel. Any other layout leaves the
    // surface null, and the caller gets an invalid picture.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && channels >= 3) {
        surface = MakeSurface(width, height, with_alpha, [&](int y, uint32_t* out) {
            const guchar* in = pixels + static_cast<size_t>(y) * stride;
            for (int x = 0; x < width; ++x, in += channels) {
                out[x] = with_alpha ? Premultiplied(in[0], in[1], in[2], in[3])
                                    : (0xffu << 24) | (in[0] << 16) | (in[1] << 8) | in[2];
            }
        });
    }
    // The pixels belong to the pixbuf, so it may be released only once the rows have been copied.
    g_object_unref(pixbuf);
    return TilePicture(surface);
}

TilePicture TilePicture::FromImage(const wxImage& image) {
    if (!image.IsOk()) {
        return TilePicture();
    }
    const int width = image.GetWidth();
    const bool with_alpha = image.HasAlpha();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    // wxImage packs its rows without padding, three bytes per pixel, and keeps alpha in a separate
    // plane of one byte per pixel. One pixel index, row + x, therefore serves both. The alpha
    // pointer is read only when the image has alpha, as it is null otherwise.
    return TilePicture(MakeSurface(width, image.GetHeight(), with_alpha, [&](int y, uint32_t* out) {
        const size_t row = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const unsigned char* in = rgb + (row + x) * 3;
            out[x] = with_alpha ? Premultiplied(in[0], in[1], in[2], alpha[row + x])
                                : (0xffu << 24) | (in[0] << 16) | (in[1] << 8) | in[2];
        }
    }));
}

wxSize TilePicture::GetSize() const {
    if (!m_surface) {
        return wxSize(0, 0);
    }
    return wxSize(cairo_image_surface_get_width(m_surface),
                  cairo_image_surface_get_height(m_surface));
}

void TilePicture::Fill(wxDC& dc, const wxRect& area) const {
    // The cast relies on the native context being a cairo_t, as it is for wxWidgets' cairo
    // renderer. A DC without a graphics context is left undrawn.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!m_surface || !cr || area.IsEmpty()) {
        return;
    }
    // Saving and restoring keeps the tile source from leaking into whatever is drawn next through
    // the same context.
    cairo_save(cr);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    // The repeat mode belongs to the source pattern, so it has to be set after the source. Placing
    // the surface at (0, 0) makes neighbouring areas join without a seam.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

wxImage TilePicture::ToImage() const {
    if (!m_surface) {
        return wxImage();
    }
    const wxSize size = GetSize();
    const bool with_alpha = cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_ARGB32;
    // The image starts uncleared, which is fine because the loop below writes every pixel.
    wxImage image(size.x, size.y, false);
    if (with_alpha) {
        image.InitAlpha();
    }
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < size.y; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < size.x; ++x) {
            const uint32_t p = in[x];
            // The top byte of an RGB24 pixel carries no meaning, so opaque pictures use 255
            // instead of reading it.
            const unsigned a = with_alpha ? p >> 24 : 255;
            // Divides the alpha back out, with 0 for fully transparent pixels to avoid dividing by
            // zero. The round trip can lose a little: 200 at alpha 128 is stored as 100 and
            // returns as (25500 + 64) / 128 = 199. At alpha 255 it is exact.
            auto un = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
            unsigned char* out = rgb + (static_cast<size_t>(y) * size.x + x) * 3;
            out[0] = static_cast<unsigned char>(un((p >> 16) & 0xff));
            out[1] = static_cast<unsigned char>(un((p >> 8) & 0xff));
            out[2] = static_cast<unsigned char>(un(p & 0xff));
            if (alpha) {
                alpha[static_cast<size_t>(y) * size.x + x] = static_cast<unsigned char>(a);
            }
        }
    }
    return image;
}

}  // namespace platform
