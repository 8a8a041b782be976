#pragma once

#include <string>

class wxWindow;
namespace platform {
class TilePicture;
}

// What the drawn widgets need from the running program, and no more: the
// mood picture they lie on, the few shared preferences they follow and the
// program's web pages. The application store provides it while it lives;
// tests install one of their own.
class IWidgetEnvironment {
  public:
    virtual ~IWidgetEnvironment() = default;

    // The current mood's background picture; null when there is none.
    virtual const platform::TilePicture* MoodPicture() = 0;
    // The face the pad is written in: the writer's override, else the
    // chosen font.
    virtual std::string PadFace() const = 0;
    // The pad's zoom.
    virtual double PadZoomScale() const = 0;
    // Whether the projects window is wanted beside the desk.
    virtual bool ProjectsWindowWanted() const = 0;
    // Opens one of the program's web pages ("/fonts/", "/tutorials/", ...)
    // in the desktop's browser.
    virtual bool OpenWebPage(const std::string& web_path, wxWindow* parent) const = 0;
};

// The environment in use; null while none is installed, and the widgets then
// draw without a mood and keep their own defaults.
IWidgetEnvironment* WidgetEnvironment();
void SetWidgetEnvironment(IWidgetEnvironment* environment);

// The mood picture of the environment in use; null without one.
const platform::TilePicture* CurrentMoodPicture();
