#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "projects/mood.h"
#include "projects/project_store.h"
#include "projects/writing_history.h"
#include "settings/preferences.h"
#include "settings/store_paths.h"
#include "store/picture_decode.h"
#include "widgets/widget_environment.h"

class wxWindow;
class wxXmlNode;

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
    // Saves the preferences and the writing history once more.
    ~AppStore() override;

    // Loads the projects lists, then "conf", settling the mood picture, and
    // the writing history.
    void LoadPreferences();
    // Writes "conf"; false when it could not be written.
    bool SavePreferences();

    // The words written per day, across all projects.
    WritingHistory& History() { return m_history; }
    // Reads "writing_history.xml" again (after a notebook replaced it); a
    // damaged file is kept aside and the history starts empty.
    void LoadHistory();
    // Writes "writing_history.xml" when the history changed; false when it
    // could not be written. Called where the program saves quietly anyway,
    // never while the writer types.
    bool SaveHistory();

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
    // new mood's picture replaces it once decoded; a mood named at start
    // whose picture is missing or broken gives way to the first built-in
    // mood.
    const platform::TilePicture* MoodPicture() override;

    // Moods are shared: the desk and its undo records hold them weakly, so
    // a removed user mood is never followed.
    using MoodPtr = std::shared_ptr<Mood>;
    // The built-in moods by file name (the Mood menu's order).
    const std::map<std::string, MoodPtr>& BuiltInMoods() const { return m_moods; }
    // The writer's own moods, in the order they were added or arranged.
    const std::vector<MoodPtr>& UserMoods() const { return m_user_moods; }
    // Puts the mood among the built-in ones, replacing one of the same file.
    void AddBuiltinMood(const Mood& mood);
    // Appends a user mood whose files are made; the caller saves.
    MoodPtr AppendUserMood(const Mood& mood);
    // Deletes the mood's "mood_N" folder and takes it out of the list; false
    // when it is not one of the user moods. "moods.conf" follows at the
    // next save.
    bool RemoveUserMood(const Mood* mood);
    // Reads "moods.conf" into the user moods, replacing them.
    void LoadUserMoods();
    // Writes "moods.conf"; false when it could not be written.
    bool SaveUserMoods() const;

    // Makes the mood current: stores it in "mood-paper" and
    // "mood-paper-location", starts decoding its picture and tells the
    // windows; they repaint when the picture is ready. A picture that
    // cannot be read leaves the previous one in use.
    void SetCurrentMood(const std::shared_ptr<const Mood>& mood);
    // The mood made current last, or the one "conf" named; null when none
    // is known or it was removed.
    std::shared_ptr<const Mood> CurrentMood() const { return m_current_mood.lock(); }
    // True while a chosen mood's picture is still being decoded.
    bool MoodPicturePending() const { return m_next_mood_picture != nullptr; }

    // The installed spelling dictionaries ("en_US", ...), listed when first
    // asked for: one installed later appears at the next start.
    const std::vector<std::string>& SpellingLanguages();
    // Uses this list in place of the installed one (a test without any).
    void SetSpellingLanguages(std::vector<std::string> languages) {
        m_spelling_languages = std::move(languages);
    }

  private:
    // "conf" lists moods of older versions: "moods" among the built-in
    // ones, "user_moods" appended to the user moods.
    void ReadMoodList(const std::string& list, const wxXmlNode* element) override;
    void LoadMoodPicture();
    void FallBackToFirstMood();
    void CheckNextMoodPicture();

    StorePaths m_paths;
    ProjectStore m_projects;
    std::string m_sticky_colour = "yellow";
    std::map<std::string, wxColour> m_sticky_colours;
    std::map<std::string, std::string> m_sticky_pictures;  // colour -> texture name
    PictureDecode m_mood_picture;                          // the picture in use
    std::unique_ptr<PictureDecode> m_next_mood_picture;    // a chosen one, decoding
    std::vector<std::unique_ptr<PictureDecode>> m_overtaken_mood_pictures;  // left to end
    wxTimer m_mood_picture_timer;   // looks for it to be ready
    bool m_mood_fell_back = false;  // the first built-in mood stood in once
    std::map<std::string, MoodPtr> m_moods;
    std::vector<MoodPtr> m_user_moods;
    std::weak_ptr<const Mood> m_current_mood;
    WritingHistory m_history;
    std::optional<std::vector<std::string>> m_spelling_languages;
};

// The application store, set while the program runs.
extern AppStore* g_store;
