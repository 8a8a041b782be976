/*
 * Brings up the folders, preferences, moods and shared pictures of the program and hands them to
 * the windows. The constructor creates the folders and fills the mood and colour tables;
 * LoadPreferences() must follow, because the mood picture is chosen from what "conf" says. A mood
 * chosen later travels from SetCurrentMood() through a decode polled by a timer to
 * CheckNextMoodPicture(), which swaps it into use. The saved preference, the current mood and the
 * picture in use are separate state, so the picture may lag behind the other two.
 */
#include "store/app_store.h"

#include <wx/image.h>
#include <wx/xml/xml.h>

#include <algorithm>

#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/site_address.h"
#include "platform/spell_checker.h"
#include "platform/user_folders.h"
#include "platform/web_page.h"
#include "projects/user_moods_file.h"
#include "widgets/mood_followers.h"
#include "widgets/picture_box.h"

// Neither the constructor nor the destructor touches this pointer; creating a store does not set
// it.
AppStore* g_store = nullptr;

namespace {

// The suffix goes into the texture's file name: "_green" gives "sticky_green3b.png", and yellow's
// empty one gives "sticky3b.png".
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

// A name that stays inside the folder it is looked up in.
bool IsPlainFileName(const std::string& name) {
    // "." and ".." hold no separator, so they need their own tests. Both kinds of slash are
    // refused, while dots inside a name, as in "a..b.jpg", pass.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// m_paths is declared before m_projects and so is ready when its data folder is passed on. The
// project store receives this object half built: the members declared after it do not exist yet,
// so its constructor must not reach them.
AppStore::AppStore()
    : m_paths(MakeStorePaths(platform::GetUserFolders())), m_projects(m_paths.data_folder, *this) {
    // The PNG handler stands for the whole set: when it is registered, the handlers are not added
    // a second time.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxInitAllImageHandlers();
    }
    platform::EnsureFolder(m_paths.projects_folder);
    // A fresh home may not have the application-data folder yet.
    platform::EnsureFolder(m_paths.app_data, true);
    platform::EnsureFolder(m_paths.data_folder);
    for (const std::string& folder : m_paths.DataSubFolders()) {
        platform::EnsureFolder(folder);
    }
    LayDownDefaults();
    SetWidgetEnvironment(this);

    // The moods are keyed by file name, so their order is that of the files, not of these lines:
    // "bluesky.jpg" comes before "card.jpg" and is the first of these five.
    AddBuiltinMood(Mood("Basic Brown Card", "card.jpg", true));
    AddBuiltinMood(Mood("Blue Sky Ideas", "bluesky.jpg", true));
    AddBuiltinMood(Mood("Passion Red Roses", "roses.jpg", true));
    AddBuiltinMood(Mood("Sharp Green Lime", "lime.jpg", true));
    AddBuiltinMood(Mood("Far Out Space", "space.jpg", true));
    LoadUserMoods();
    m_mood_picture_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CheckNextMoodPicture(); });

    for (const StickyColourRow& row : kStickyColours) {
        if (!m_sticky_pictures.count(row.name)) {
            m_sticky_pictures[row.name] = std::string("sticky") + row.suffix + "3b.png";
        }
        m_sticky_colours[row.name] = wxColour(row.red, row.green, row.blue);
    }
}

// The timer stops first so that no tick swaps a picture during the teardown. The environment is
// cleared only if it still points here, which leaves a successor's registration alone.
AppStore::~AppStore() {
    m_mood_picture_timer.Stop();
    if (WidgetEnvironment() == this) {
        SetWidgetEnvironment(nullptr);
    }
    SavePreferences();
    SaveHistory();
}

// The order matters: reading "conf" can add moods through ReadMoodList(), and LoadMoodPicture()
// then looks the named mood up among them.
void AppStore::LoadPreferences() {
    m_projects.LoadProjectLists();
    // The mood is read once "conf" has named it; the window is built while
    // it decodes.
    ReadConf(m_paths.InData("conf"));
    LoadMoodPicture();
    LoadHistory();
}

void AppStore::LoadHistory() {
    if (!m_history.Load(m_paths.writing_history)) {
        LogMessage("The writing history " + m_paths.writing_history +
                   " could not be read; it starts anew.");
    }
}

bool AppStore::SaveHistory() {
    return m_history.Save(m_paths.writing_history);
}

bool AppStore::SavePreferences() {
    // Kept in a variable so that "conf" is written even when saving the moods failed.
    const bool moods_saved = SaveUserMoods();
    return WriteConf(m_paths.InData("conf")) && moods_saved;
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

// The pointer refers to a shared texture, so the caller must not delete it. With "pink" current,
// an unknown name yields "sticky_pink3b.png".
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

// A broken picture is noticed here, when it is asked for. The fallback installs its replacement
// before returning, so the second look already sees the new picture.
const platform::TilePicture* AppStore::MoodPicture() {
    // Nothing to fall back from before the preferences named a mood.
    if (!m_mood_picture.Path().empty() && !m_mood_picture.Get().IsOk()) {
        FallBackToFirstMood();
    }
    return m_mood_picture.Get().IsOk() ? &m_mood_picture.Get() : nullptr;
}

void AppStore::AddBuiltinMood(const Mood& mood) {
    m_moods[mood.file] = std::make_shared<Mood>(mood);
}

AppStore::MoodPtr AppStore::AppendUserMood(const Mood& mood) {
    m_user_moods.push_back(std::make_shared<Mood>(mood));
    return m_user_moods.back();
}

bool AppStore::RemoveUserMood(const Mood* mood) {
    // Compares addresses without following the pointer, so null or a mood already removed ends in
    // false. It is dereferenced only once found in the list.
    auto found = std::find_if(m_user_moods.begin(), m_user_moods.end(),
                              [mood](const MoodPtr& listed) { return listed.get() == mood; });
    if (found == m_user_moods.end() || mood->internal) {
        return false;
    }
    // The folder is worked out before the erase, which may destroy the mood and leave the caller's
    // pointer dangling.
    const std::string folder = UserMoodFolderOf(m_paths.user_moods_folder, mood->file);
    if (!folder.empty()) {
        platform::DeleteFolderTree(folder);
    }
    // The desk and undo records hold the mood weakly: from here on they
    // see it gone.
    m_user_moods.erase(found);
    return true;
}

void AppStore::LoadUserMoods() {
    // Reloading makes new objects, so weak references to the former ones do not carry over, even
    // for the same file.
    m_user_moods.clear();
    for (const Mood& mood : LoadUserMoodsFile(m_paths.user_moods_folder)) {
        AppendUserMood(mood);
    }
}

bool AppStore::SaveUserMoods() const {
    std::vector<const Mood*> moods;
    for (const MoodPtr& mood : m_user_moods) {
        moods.push_back(mood.get());
    }
    return SaveUserMoodsFile(m_paths.user_moods_folder, moods);
}

void AppStore::ReadMoodList(const std::string& list, const wxXmlNode* element) {
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE) {
            continue;
        }
        // Two independent choices follow: the mood's own flag decides how its file name is
        // checked, the list's name decides where the mood goes.
        Mood mood(child);
        // A built-in mood names a picture of the "textures" folder; any
        // other mood must be a user mood picture.
        if (mood.internal) {
            if (!IsPlainFileName(mood.file)) {
                continue;
            }
        } else {
            mood.file = UserMoodPicturePath(m_paths.user_moods_folder, mood.file);
            if (mood.file.empty()) {
                continue;
            }
        }
        if (list == "moods") {
            AddBuiltinMood(mood);
        } else {
            AppendUserMood(mood);
        }
    }
}

void AppStore::SetCurrentMood(const std::shared_ptr<const Mood>& mood) {
    if (!mood) {
        return;
    }
    // Held weakly, so the mood must be owned elsewhere, as by one of the mood lists, to stay
    // current.
    m_current_mood = mood;
    SetPref("mood-paper", mood->file);
    // Empty marks a built-in mood and "1" a user mood; LoadMoodPicture() reads it back to choose
    // where to search.
    SetPref("mood-paper-location", mood->internal ? "" : "1");
    m_mood_fell_back = false;
    // The picture in use stays until the new one is decoded, so a large
    // picture never holds up the window and a broken one changes nothing.
    // A decoding overtaken by this choice is left to finish on its own.
    if (m_next_mood_picture) {
        m_overtaken_mood_pictures.push_back(std::move(m_next_mood_picture));
    }
    m_next_mood_picture = std::make_unique<PictureDecode>();
    m_next_mood_picture->Start(mood->internal ? m_paths.Texture(mood->file) : mood->file);
    if (m_mood_picture.Path().empty()) {
        CheckNextMoodPicture();  // nothing shown yet: wait for this one
    } else {
        m_mood_picture_timer.Start(5);
    }
    NotifyPrefsUsers();
}

void AppStore::CheckNextMoodPicture() {
    m_overtaken_mood_pictures.erase(
        std::remove_if(
            m_overtaken_mood_pictures.begin(), m_overtaken_mood_pictures.end(),
            [](const std::unique_ptr<PictureDecode>& decode) { return decode->Ready(); }),
        m_overtaken_mood_pictures.end());
    // With a picture in use, an unfinished decode is left for a later tick. With none, the code
    // goes on to Get() at once.
    if (!m_next_mood_picture || (!m_mood_picture.Path().empty() && !m_next_mood_picture->Ready())) {
        if (!m_next_mood_picture && m_overtaken_mood_pictures.empty()) {
            m_mood_picture_timer.Stop();
        }
        return;  // still decoding; the timer looks again
    }
    // While overtaken decodes remain, the timer keeps running so that later ticks can release
    // them.
    if (m_overtaken_mood_pictures.empty()) {
        m_mood_picture_timer.Stop();
    }
    std::unique_ptr<PictureDecode> next = std::move(m_next_mood_picture);
    // A broken picture is dropped if another is in use. Otherwise it is installed all the same,
    // giving MoodPicture() a path by which to notice the failure and fall back.
    if (next->Get().IsOk() || m_mood_picture.Path().empty()) {
        m_mood_picture = std::move(*next);
        RepaintForNewMood();
    }
}

void AppStore::LoadMoodPicture() {
    // The mood "conf" names: a built-in picture by its name, or a user mood
    // picture; any other path is not read.
    const std::string file = GetPref("mood-paper");
    const bool internal = GetPref("mood-paper-location").empty();
    std::shared_ptr<const Mood> mood;
    std::string path;
    if (internal) {
        auto found = m_moods.find(file);
        if (found != m_moods.end()) {
            mood = found->second;
        }
        // The path does not depend on the lookup above: a texture that no mood lists can still be
        // shown, with no current mood.
        if (IsPlainFileName(file)) {
            path = m_paths.Texture(file);
        }
    } else {
        for (const MoodPtr& user_mood : m_user_moods) {
            if (user_mood->file == file) {
                mood = user_mood;
            }
        }
        path = UserMoodPicturePath(m_paths.user_moods_folder, file);
    }
    if (path.empty() || !platform::FileExists(path)) {
        m_mood_fell_back = false;  // a new reason to stand in
        FallBackToFirstMood();
    } else if (path != m_mood_picture.Path()) {
        m_current_mood = mood;
        m_mood_fell_back = false;
        m_mood_picture.Start(path);
    }
}

void AppStore::FallBackToFirstMood() {
    // A missing or broken mood picture gives way to the first built-in mood,
    // once: should that one be broken too, the desk is drawn without a mood.
    if (!m_mood_fell_back && !m_moods.empty()) {
        // Emptying the picture in use makes SetCurrentMood() install the replacement immediately
        // instead of waiting for the timer.
        m_mood_picture = PictureDecode();
        SetCurrentMood(m_moods.begin()->second);
        // Set after SetCurrentMood(), which clears the flag; the other order would allow the
        // fallback to repeat.
        m_mood_fell_back = true;
    }
}

const std::vector<std::string>& AppStore::SpellingLanguages() {
    // The optional tells "not asked yet" from "none installed", so an empty list is not looked up
    // again.
    if (!m_spelling_languages) {
        m_spelling_languages = platform::InstalledSpellingLanguages();
    }
    return *m_spelling_languages;
}
