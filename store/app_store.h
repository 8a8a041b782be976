#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "projects/project_store.h"
#include "settings/preferences.h"
#include "settings/store_paths.h"
#include "store/mood.h"
#include "store/picture_decode.h"
#include "widgets/widget_environment.h"

class wxWindow;

// The one application store: where things live, the preferences, the
// projects, the moods and the pictures every window shares. Created and
// loaded first at start, saved and destroyed last. While it lives it is the
// widgets' environment.
class AppStore : public Preferences, public IWidgetEnvironment {
  public:
    // Finds the per-user folders, creates the data folder with "user_moods"
    // and "extra" and the documents "Projects" folder, lays down the default
    // preferences and loads the shared pictures. Folders that cannot be
    // created are simply missing later.
    AppStore();
    // Saves the preferences once more.
    ~AppStore() override;

    // Loads the projects lists, then "conf", settling the mood picture.
    void LoadPreferences();
    // Writes "conf"; false when it could not be written.
    bool SavePreferences();

    const StorePaths& Paths() const { return m_paths; }
    ProjectStore& Projects() { return m_projects; }

    // A new working folder "file_N" in the data folder; empty on failure.
    std::string NewFileFolder() const;

    // Opens one of the program's web pages ("/docs", "/faq/", ...) in the
    // desktop's browser.
    bool OpenWebPage(const std::string& web_path, wxWindow* parent) const override;

    // The pad's face: "override_font" when set, else "font".
    std::string PadFace() const override;
    // "scale"
    double PadZoomScale() const override;
    // "show_projects_dialog"
    bool ProjectsWindowWanted() const override;

    // Sticky-note colours by name ("yellow", "green", ...).
    wxColour StickyColour(const std::string& name) const;  // invalid when unknown
    // The note picture of the colour; the current colour's for an unknown
    // name; null when neither is known.
    const wxBitmap* StickyPicture(const std::string& name) const;
    const std::string& CurrentStickyColour() const { return m_sticky_colour; }
    // Makes a known colour current and stores it in "sticky_colour".
    bool SetStickyColour(const std::string& name);

    // Scratch-out picture n (1 to 7); null otherwise.
    const wxBitmap* ScratchPicture(int n) const;
    // The current mood's background picture; null when there is none. A
    // mood whose picture is missing or broken gives way to the first
    // built-in mood.
    const platform::TilePicture* MoodPicture() override;

    // The built-in moods by file name.
    const std::map<std::string, std::unique_ptr<Mood>>& BuiltInMoods() const { return m_moods; }
    // Makes the mood current: stores it in "mood-paper" and
    // "mood-paper-location", loads its picture and tells the windows.
    void MakeMoodCurrent(const Mood& mood);

  private:
    void AddBuiltInMood(const std::string& name, const std::string& file);
    void LoadMoodPicture();
    void FallBackToFirstMood();

    StorePaths m_paths;
    ProjectStore m_projects;
    std::string m_sticky_colour = "yellow";
    std::map<std::string, wxColour> m_sticky_colours;
    std::map<std::string, std::string> m_sticky_pictures;  // colour -> texture name
    PictureDecode m_mood_picture;
    bool m_mood_fell_back = false;  // the first built-in mood stood in once
    std::map<std::string, std::unique_ptr<Mood>> m_moods;
    const Mood* m_current_mood = nullptr;
};

// The application store, set while the program runs.
extern AppStore* g_store;
