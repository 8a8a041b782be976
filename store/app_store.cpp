#include "store/app_store.h"

#include <wx/image.h>

#include "platform/file_system.h"
#include "platform/site_address.h"
#include "platform/user_folders.h"
#include "platform/web_page.h"
#include "widgets/picture_box.h"

AppStore* g_store = nullptr;

namespace {

struct StickyColourRow {
    const char* name;
    const char* suffix;
    unsigned char red, green, blue;
};

const StickyColourRow kStickyColours[] = {
    {"yellow", "", 234, 222, 87},         {"green", "_green", 123, 231, 151},
    {"blue", "_blue", 137, 190, 216},     {"orange", "_orange", 237, 168, 103},
    {"pink", "_pink", 247, 146, 144},     {"red", "_red", 247, 41, 41},
    {"purple", "_purple", 195, 117, 225},
};

}  // namespace

AppStore::AppStore()
    : m_paths(MakeStorePaths(platform::GetUserFolders())), m_projects(m_paths.data_folder, *this) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxInitAllImageHandlers();
    }
    platform::EnsureFolder(m_paths.projects_folder);
    // A fresh home may not have the application-data folder yet.
    platform::EnsureFolder(m_paths.app_data, true);
    platform::EnsureFolder(m_paths.data_folder);
    platform::EnsureFolder(m_paths.user_moods_folder);
    platform::EnsureFolder(m_paths.extra_folder);
    LayDownDefaults();
    SetWidgetEnvironment(this);

    AddBuiltInMood("Basic Brown Card", "card.jpg");
    AddBuiltInMood("Blue Sky Ideas", "bluesky.jpg");
    AddBuiltInMood("Passion Red Roses", "roses.jpg");
    AddBuiltInMood("Sharp Green Lime", "lime.jpg");
    AddBuiltInMood("Far Out Space", "space.jpg");

    for (const StickyColourRow& row : kStickyColours) {
        if (!m_sticky_pictures.count(row.name)) {
            m_sticky_pictures[row.name] = std::string("sticky") + row.suffix + "3b.png";
        }
        m_sticky_colours[row.name] = wxColour(row.red, row.green, row.blue);
    }
}

AppStore::~AppStore() {
    if (WidgetEnvironment() == this) {
        SetWidgetEnvironment(nullptr);
    }
    SavePreferences();
}

void AppStore::LoadPreferences() {
    m_projects.LoadProjectLists();
    // The mood is read once "conf" has named it; the window is built while
    // it decodes.
    ReadConf(m_paths.InData("conf"));
    LoadMoodPicture();
}

bool AppStore::SavePreferences() {
    return WriteConf(m_paths.InData("conf"));
}

std::string AppStore::NewFileFolder() const {
    return platform::NewFileFolder(m_paths.data_folder);
}

bool AppStore::OpenWebPage(const std::string& web_path, wxWindow* parent) const {
    return platform::OpenWebPage(platform::SitePageUrl(web_path, m_paths.resource_folder), parent);
}

std::string AppStore::PadFace() const {
    std::string face = GetPref("override_font");
    return face.empty() ? GetPref("font") : face;
}

double AppStore::PadZoomScale() const {
    return GetDoublePref("scale");
}

bool AppStore::ProjectsWindowWanted() const {
    return GetBoolPref("show_projects_dialog");
}

wxColour AppStore::StickyColour(const std::string& name) const {
    auto found = m_sticky_colours.find(name);
    return found == m_sticky_colours.end() ? wxColour() : found->second;
}

const wxBitmap* AppStore::StickyPicture(const std::string& name) const {
    auto found = m_sticky_pictures.find(name);
    if (found == m_sticky_pictures.end()) {
        found = m_sticky_pictures.find(m_sticky_colour);
    }
    return found == m_sticky_pictures.end() ? nullptr : &PictureBox::SharedTexture(found->second);
}

bool AppStore::SetStickyColour(const std::string& name) {
    if (!m_sticky_pictures.count(name)) {
        return false;
    }
    m_sticky_colour = name;
    SetPref("sticky_colour", name);
    return true;
}

const wxBitmap* AppStore::ScratchPicture(int n) const {
    return (n >= 1 && n <= 7) ? &PictureBox::SharedTexture("scratch" + std::to_string(n) + ".png")
                              : nullptr;
}

const platform::TilePicture* AppStore::MoodPicture() {
    // Nothing to fall back from before the preferences named a mood.
    if (!m_mood_picture.Path().empty() && !m_mood_picture.Get().IsOk()) {
        FallBackToFirstMood();
    }
    return m_mood_picture.Get().IsOk() ? &m_mood_picture.Get() : nullptr;
}

void AppStore::AddBuiltInMood(const std::string& name, const std::string& file) {
    m_moods[file] = std::make_unique<Mood>(Mood{name, file, true});
}

void AppStore::MakeMoodCurrent(const Mood& mood) {
    m_current_mood = &mood;
    SetPref("mood-paper", mood.file);
    SetPref("mood-paper-location", mood.internal ? "" : "1");
    m_mood_picture.Start(mood.internal ? m_paths.Texture(mood.file) : mood.file);
    m_mood_fell_back = false;
    NotifyPrefsUsers();
}

void AppStore::LoadMoodPicture() {
    std::string file = GetPref("mood-paper");
    std::string path = GetPref("mood-paper-location").empty() ? m_paths.Texture(file) : file;
    if (!platform::FileExists(path)) {
        FallBackToFirstMood();
    } else if (path != m_mood_picture.Path()) {
        m_mood_fell_back = false;
        m_mood_picture.Start(path);
    }
}

void AppStore::FallBackToFirstMood() {
    // A missing or broken mood picture gives way to the first built-in mood,
    // once: should that one be broken too, the desk is drawn without a mood.
    if (!m_mood_fell_back && !m_moods.empty()) {
        MakeMoodCurrent(*m_moods.begin()->second);
        m_mood_fell_back = true;
    }
}
