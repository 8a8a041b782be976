#include "widgets/picture_box.h"

#include <wx/dcclient.h>
#include <wx/module.h>

#include <map>

#include "platform/picture_file.h"
#include "platform/user_folders.h"
#include "widgets/callback_interfaces.h"

namespace {

// Pictures loaded from the textures folder, by file name. Bitmaps share their
// pixels, so every widget showing one picture holds the same pixels.
std::map<std::string, wxBitmap>& TextureCache() {
    static std::map<std::string, wxBitmap> cache;
    return cache;
}

// Empties the cache while the toolkit is still up, so that no bitmap
// outlives it.
class TextureCacheModule : public wxModule {
  public:
    bool OnInit() override { return true; }
    void OnExit() override { TextureCache().clear(); }

  private:
    wxDECLARE_DYNAMIC_CLASS(TextureCacheModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(TextureCacheModule, wxModule);

wxBitmap DecodeTexture(const std::string& name) {
    wxImage image =
        platform::DecodePicture(platform::GetUserFolders().resource_folder + "textures/" + name);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace

const wxBitmap& PictureBox::SharedTexture(const std::string& name) {
    auto& cache = TextureCache();
    auto found = cache.find(name);
    if (found == cache.end()) {
        found = cache.emplace(name, DecodeTexture(name)).first;
    }
    return found->second;
}

PictureBox::PictureBox(const wxBitmap& background, wxWindow* parent, wxWindowID id,
                       const wxPoint& pos, const wxSize& size, long style)
    : m_background(background) {
    // The picture covers the box, so the toolkit does not erase it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Borderless unless the owner asks for a border: the picture then
    // fills the client area inside it.
    if ((style & wxBORDER_MASK) == 0) {
        style |= wxBORDER_NONE;
    }
    Create(parent, id, pos, size, style, "panel");
    Bind(wxEVT_PAINT, &PictureBox::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &PictureBox::OnLeftDown, this);
    Bind(wxEVT_MOTION, &PictureBox::OnMotion, this);
}

PictureBox::~PictureBox() = default;

void PictureBox::SetBackgroundPicture(const wxBitmap& picture) {
    m_background = picture;
    Refresh(false);
}

void PictureBox::SetOverlayPicture(const wxBitmap& picture) {
    m_overlay = picture;
    Refresh(false);
}

void PictureBox::SetOffset(int x, int y) {
    m_offset = wxPoint(x, y);
    Refresh(false);
}

void PictureBox::SetYOffset(int y) {
    m_offset.y = y;
    Refresh(false);
}

void PictureBox::SetOverlayPosition(int x, int y) {
    m_overlay_position = wxPoint(x, y);
    Refresh(false);
}

void PictureBox::SetMoveUser(int move_id, IMouseMoveInfo* user) {
    m_move_id = move_id;
    m_move_user = user;
}

void PictureBox::SetClickUser(int click_id, IClick* user) {
    m_click_id = click_id;
    m_click_user = user;
}

void PictureBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const bool covered = m_background.IsOk() && m_offset.x >= 0 && m_offset.y >= 0 &&
                         m_background.GetWidth() - m_offset.x >= client.x &&
                         m_background.GetHeight() - m_offset.y >= client.y;
    if (!covered) {
        // What the picture leaves uncovered shows the box's colour, never
        // stale pixels.
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    if (m_background.IsOk()) {
        dc.DrawBitmap(m_background, -m_offset.x, -m_offset.y, false);
    }
    if (m_overlay.IsOk()) {
        dc.DrawBitmap(m_overlay, m_overlay_position.x, m_overlay_position.y, true);
    }
}

void PictureBox::OnLeftDown(wxMouseEvent& event) {
    if (m_click_user) {
        m_click_user->Clicked(m_click_id);
    }
    event.Skip();
}

void PictureBox::OnMotion(wxMouseEvent& event) {
    if (m_move_user) {
        m_move_user->MouseMoved(m_move_id, event.GetX(), event.GetY());
    }
    event.Skip();
}
