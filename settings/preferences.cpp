#include "settings/preferences.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "platform/spelling_language.h"
#include "settings/xml_document_file.h"

namespace {

// Keys with a default, and their values.
const std::pair<const char*, const char*> kDefaults[] = {
    {"lines", "20"},
    {"font", "Comic Sans MS"},
    {"notes_font", "Comic Sans MS"},
    {"paper", "paper/int_paper/lined/lined_a5_20.xml"},
    {"mood-paper-location", ""},
    {"mood-paper", "card.jpg"},
    {"show_all_note_menus", "1"},
    {"show_pad_font_option", "1"},
    {"show_note_font_option", "1"},
    {"show_float_menu", "0"},
    {"show_left_menu", "1"},
    {"auto_scroll_font_overlay", "0"},
    {"use_netbook_font_overlay", "0"},
    {"win_x", "50"},
    {"win_y", "100"},
    {"win_width", "500"},
    {"win_height", "600"},
    {"sticky_colour", "yellow"},
    {"full_page", "0"},
    {"scale", "0.75"},
    {"context", "all"},
    {"user_context", ""},
    {"selected_project", ""},
    {"show_projects_dialog", "1"},
    {"always_warn_on_close", "0"},
    {"twitter_api", "https://api.twitter.com/1"},
    {"twitter_key_1", "Pw7kLm2Q"},
    {"twitter_key_2", "x9Rt4vNc"},
    {"spell_check", "1"},
    // The word count under the pad, and the daily goal in words (0: none).
    {"word_count", "1"},
    {"daily_goal", "0"},
};

// The spelling language's default is the locale's, known at run time only.
constexpr char kSpellLanguage[] = "spell_language";

// Decimal with optional leading blanks and "+", up to the first other
// character; 0 without digits.
double ParseDouble(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') {
        ++begin;
    }
    if (*begin == '+') {
        ++begin;
    }
    double value = 0.0;
    std::from_chars(begin, text.c_str() + text.size(), value);
    return value;
}

// A stored "scale": half a zoom factor between the lowest and the highest.
bool IsStoredZoom(const std::string& text) {
    const double scale = ParseDouble(text);
    return scale >= kMinZoom / 2 && scale <= kMaxZoom / 2;
}

}  // namespace

Preferences::Preferences() = default;

void Preferences::LayDownDefaults() {
    for (const auto& [key, value] : kDefaults) {
        m_prefs[key] = value;
    }
    m_prefs[kSpellLanguage] = platform::LocaleSpellingLanguage();
}

std::string Preferences::DefaultOf(const std::string& key) {
    if (key == kSpellLanguage) {
        return platform::LocaleSpellingLanguage();
    }
    for (const auto& [name, value] : kDefaults) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

std::string Preferences::GetPref(const std::string& key) const {
    // find and not operator[], which would add an empty entry for an unknown key, and WriteConf
    // would then write it out.
    auto found = m_prefs.find(key);
    return found == m_prefs.end() ? std::string() : found->second;
}

void Preferences::SetPref(const std::string& key, const std::string& value) {
    m_prefs[key] = value;
}

int Preferences::GetIntPref(const std::string& key) const {
    std::string text = GetPref(key);
    // Parsed in 64 bits first, so that "4294967295" is clamped to 2147483647 and does not wrap
    // round to -1.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void Preferences::SetIntPref(const std::string& key, int value) {
    SetPref(key, std::to_string(static_cast<uint32_t>(value)));
}

double Preferences::GetDoublePref(const std::string& key) const {
    return ParseDouble(GetPref(key));
}

void Preferences::SetDoublePref(const std::string& key, double value) {
    // The shortest text that reads back as the same value, so that a value
    // worked out step by step (a zoom in, then out) is kept as it is.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so result.ptr marks the end of the text.
    SetPref(key, std::string(buffer, result.ptr));
}

bool Preferences::GetBoolPref(const std::string& key) const {
    return GetPref(key) == "1";
}

void Preferences::SetBoolPref(const std::string& key, bool value) {
    SetPref(key, value ? "1" : "0");
}

bool Preferences::ReadConf(const std::string& path) {
    wxXmlDocument doc;
    // The preferences are written over the file at every close.
    if (LoadXmlDocumentFileKeepingDamaged(path, doc) != XmlFileLoad::Loaded) {
        return false;
    }
    for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE) {
            continue;
        }
        std::string name = XmlNodeName(child);
        if (name == "moods" || name == "user_moods") {
            ReadMoodList(name, child);
            continue;
        }
        if (name.empty() || name == "version") {
            continue;
        }
        const std::string value = XmlNodeText(child);
        // The pad and the desk are laid out from the zoom: one that is no
        // number, or far outside the zoom's range, would lay them out at no
        // size or at billions of pixels.
        if (name == "scale" && !IsStoredZoom(value)) {
            continue;
        }
        m_prefs[name] = value;
    }
    return true;
}

bool Preferences::WriteConf(const std::string& path) const {
    wxXmlDocument doc;
    // The document owns the root once it is set and frees the whole tree with it.
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "conf");
    doc.SetRoot(root);
    for (const auto& [key, value] : m_prefs) {
        AddXmlTextElement(root, key, value);
    }
    AddXmlTextElement(root, "version", kPenwickVersion);
    return SaveXmlDocumentFile(doc, path);
}

// Keeps a bare pointer, so a user has to be removed before it is destroyed. One added twice is
// told twice, and RemovePrefsUser takes out only its first entry.
void Preferences::AddPrefsUser(IPrefsUser* user) {
    m_prefs_users.push_back(user);
}

void Preferences::RemovePrefsUser(IPrefsUser* user) {
    auto found = std::find(m_prefs_users.begin(), m_prefs_users.end(), user);
    if (found != m_prefs_users.end()) {
        m_prefs_users.erase(found);
    }
}

void Preferences::NotifyPrefsUsers() {
    // A window may unregister while being told; walk a copy.
    std::vector<IPrefsUser*> users = m_prefs_users;
    for (IPrefsUser* user : users) {
        // Looks the address up in the live list without following it, so a window removed earlier
        // in this walk is skipped. One added during the walk is not in the copy and waits for the
        // next call.
        if (std::find(m_prefs_users.begin(), m_prefs_users.end(), user) != m_prefs_users.end()) {
            user->PrefsChanged();
        }
    }
}
