/*
 * Drives the toolkit's event loop by hand, so that a test can act, let the effects settle and then
 * look at the pixels. WaitUntil and CaptureWindow both pump events through Yield, while SendMouse
 * goes round the loop and has run the handlers by the time it returns. Yield uses wxTheApp
 * unchecked, so the application object must exist first.
 */
#include "tests/support/gui_test_support.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/window.h>
#include <chrono>

namespace penwick::test {

void Yield(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // With FALSE an iteration returns at once instead of blocking, so an idle queue ends the
        // loop. The sleep after each round leaves time for new events to arrive; the default five
        // rounds sleep about 50 ms in all.
        while (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
}

bool WaitUntil(const std::function<bool()>& condition, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        // The deadline is looked at only after the condition failed, so a condition that comes
        // true in the last round still counts.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Yield(1);
    }
    return true;
}

wxImage CaptureWindow(wxWindow* window) {
    Yield();
    wxPoint origin = window->GetScreenPosition();
    wxSize size = window->GetSize();
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(root, origin.x, origin.y, size.GetWidth(), size.GetHeight());
    if (!pixbuf) {
        return wxImage();
    }
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows may be padded, so a row starts at y * stride, not y * width * channels. A
            // fourth channel, alpha, is skipped.
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    }
    g_object_unref(pixbuf);
    return image;
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.m_rightDown = type == wxEVT_RIGHT_DOWN;
    window->GetEventHandler()->ProcessEvent(event);
}

bool SaveScreenshot(const wxImage& image, const std::string& name) {
    const wxString folder = wxString::FromUTF8(PENWICK_BINARY_DIR "/screenshots");
    return wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) &&
           image.SaveFile(folder + "/" + wxString::FromUTF8(name), wxBITMAP_TYPE_PNG);
}

}  // namespace penwick::test
