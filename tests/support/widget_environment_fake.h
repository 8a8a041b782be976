#pragma once

// The widgets' environment for the widget kit's own tests: a mood decoded
// from the program's textures and plain fields for the preferences, in
// place of the application store. It is the environment in use while it
// lives. Header-only: test programs that use it link the widget kit.

#include <string>
#include <vector>

#include "platform/tile_picture.h"
#include "platform/user_folders.h"
#include "widgets/widget_environment.h"

namespace penwick::test {

class FakeWidgetEnvironment : public IWidgetEnvironment {
  public:
    FakeWidgetEnvironment() { SetWidgetEnvironment(this); }
    ~FakeWidgetEnvironment() override { SetWidgetEnvironment(nullptr); }

    // The mood becomes the picture `texture` of the textures folder; an
    // empty name removes it.
    void SetMood(const std::string& texture) {
        m_mood = texture.empty()
                     ? platform::TilePicture()
                     : platform::TilePicture::Decode(platform::GetUserFolders().resource_folder +
                                                     "textures/" + texture);
    }

    const platform::TilePicture* MoodPicture() override {
        return m_mood.IsOk() ? &m_mood : nullptr;
    }
    std::string PadFace() const override { return pad_face; }
    double PadZoomScale() const override { return pad_zoom; }
    bool ProjectsWindowWanted() const override { return projects_window_wanted; }
    bool OpenWebPage(const std::string& web_path, wxWindow*) const override {
        opened_pages.push_back(web_path);
        return true;
    }

    std::string pad_face = "DejaVu Sans";
    double pad_zoom = 0.75;
    bool projects_window_wanted = true;
    mutable std::vector<std::string> opened_pages;

  private:
    platform::TilePicture m_mood;
};

}  // namespace penwick::test
