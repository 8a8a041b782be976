/*
 * Turns the names stored in the list of the writer's moods into picture paths and back, and reads
 * and writes that list as XML. Names pass through one strict check of their form, on loading as
 * well as when the folder of a mood is looked up, so a damaged or edited list cannot point at a
 * file elsewhere. Full paths are used in memory, and the folder's own path is cut off again on
 * saving.
 */
#include "projects/user_moods_file.h"

#include <wx/xml/xml.h>

#include <algorithm>

#include "settings/xml_document_file.h"

namespace {

const char kMoodsFile[] = "moods.conf";
const char kPrefix[] = "mood_";
const char kPicture[] = "mood.jpg";

// "mood_<digits>/mood.jpg" with either slash, turned to "/"; empty otherwise.
std::string RelativeMoodPicture(std::string stored) {
    std::replace(stored.begin(), stored.end(), '\\', '/');
    const std::string prefix = kPrefix;
    const std::string picture = std::string("/") + kPicture;
    // The length must exceed prefix and ending together, 5 + 9 = 14, so "mood_/mood.jpg" fails and
    // "mood_3/mood.jpg" with 15 passes. This leaves at least one character for the number.
    if (stored.size() <= prefix.size() + picture.size() ||
        stored.compare(0, prefix.size(), prefix) != 0 ||
        stored.compare(stored.size() - picture.size(), picture.size(), picture) != 0) {
        return {};
    }
    const std::string number =
        stored.substr(prefix.size(), stored.size() - prefix.size() - picture.size());
    // Digits only, so neither a further separator nor ".." can hide in the middle.
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    return stored;
}

}  // namespace

std::string UserMoodPicturePath(const std::string& user_moods_folder, const std::string& stored) {
    const std::string full_prefix = user_moods_folder + "/";
    std::string relative = stored;
    if (relative.compare(0, full_prefix.size(), full_prefix) == 0) {
        relative.erase(0, full_prefix.size());
    }
    relative = RelativeMoodPicture(relative);
    return relative.empty() ? std::string() : full_prefix + relative;
}

std::string UserMoodFolderOf(const std::string& user_moods_folder, const std::string& file) {
    const std::string path = UserMoodPicturePath(user_moods_folder, file);
    // The path has to come back unchanged, so a relative name or one with backslashes gives no
    // folder, even if it means a valid picture.
    if (path.empty() || path != file) {
        return {};
    }
    // Cuts off "/mood.jpg": the eight characters of the name and the separator.
    return path.substr(0, path.size() - std::char_traits<char>::length(kPicture) - 1);
}

std::vector<Mood> LoadUserMoodsFile(const std::string& user_moods_folder) {
    std::vector<Mood> moods;
    wxXmlDocument doc;
    // The list is written anew whenever the writer's moods change.
    if (LoadXmlDocumentFileKeepingDamaged(user_moods_folder + "/" + kMoodsFile, doc) !=
        XmlFileLoad::Loaded) {
        return moods;
    }
    for (const wxXmlNode* entry = doc.GetRoot()->GetChildren(); entry; entry = entry->GetNext()) {
        if (entry->GetType() != wxXML_ELEMENT_NODE || XmlNodeName(entry) != "mood") {
            continue;
        }
        std::string name;
        std::string file;
        // The fields may come in either order; if one is repeated, the last wins.
        for (const wxXmlNode* field = entry->GetChildren(); field; field = field->GetNext()) {
            if (field->GetType() != wxXML_ELEMENT_NODE) {
                continue;
            }
            if (XmlNodeName(field) == "name") {
                name = XmlNodeText(field);
            } else if (XmlNodeName(field) == "file") {
                file = XmlNodeText(field);
            }
        }
        if (name.empty() || file.empty()) {
            continue;
        }
        std::string path = UserMoodPicturePath(user_moods_folder, file);
        // An entry whose file name fails the check is skipped, and the rest of the list still
        // loads.
        if (!path.empty()) {
            moods.emplace_back(name, path, false);
        }
    }
    return moods;
}

bool SaveUserMoodsFile(const std::string& user_moods_folder,
                       const std::vector<const Mood*>& moods) {
    wxXmlDocument doc;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "moods");
    // The document takes ownership of the root and frees it together with its children.
    doc.SetRoot(root);
    const std::string prefix = user_moods_folder + "/";
    for (const Mood* mood : moods) {
        std::string file = mood->file;
        if (file.compare(0, prefix.size(), prefix) == 0) {
            file.erase(0, prefix.size());
        }
        wxXmlNode* entry = AddXmlElement(root, "mood");
        AddXmlTextElement(entry, "name", mood->name);
        AddXmlTextElement(entry, "file", file);
    }
    return SaveXmlDocumentFile(doc, user_moods_folder + "/" + kMoodsFile);
}
