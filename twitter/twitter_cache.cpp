#include "twitter/twitter_cache.h"

#include <ctime>
#include <memory>
#include <set>

#include <wx/xml/xml.h>

#include "platform/file_system.h"
#include "platform/uuid.h"
#include "settings/xml_document_file.h"
#include "settings/xml_element.h"

namespace twitter {

namespace {

constexpr std::time_t kMaxAgeSeconds = 86400;
constexpr size_t kMaxExtension = 5;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The extension of the address's last path component, without query or
// fragment, when it is one to five letters and digits; otherwise empty, so
// nothing from the address but those can reach a file name.
std::string PictureExtension(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = path.find("://");
    const size_t path_start = path.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (path_start == std::string::npos) {
        return {};
    }
    const std::string name = path.substr(path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > kMaxExtension) {
        return {};
    }
    for (const char c : extension) {
        if (!IsLetterOrDigit(c)) {
            return {};
        }
    }
    return extension;
}

// The "cache" element, as the root or under the declaration's element.
const XmlElement* FindCacheElement(const XmlElement& document) {
    if (const XmlElement* cache = document.Child("cache")) {
        return cache;
    }
    const XmlElement* declaration = document.Child("?xml");
    return declaration ? declaration->Child("cache") : nullptr;
}

}  // namespace

TwitterCache::TwitterCache(std::string folder)
    : m_folder(std::move(folder)), m_index_path(m_folder + "/cache.xml") {
    Load();
    DeleteOrphans();
}

void TwitterCache::Load() {
    m_entries.clear();
    const std::optional<std::string> text = platform::ReadWholeFile(m_index_path);
    if (!text) {
        return;
    }
    const XmlElement document("", *text);
    const XmlElement* cache = FindCacheElement(document);
    if (!cache) {
        return;
    }
    for (const XmlElement* entry = cache->Child("file"); entry;
         entry = cache->NextSibling(entry, "file")) {
        const XmlElement* url = entry->Child("url");
        const XmlElement* file = entry->Child("file");
        if (!url || !file) {
            continue;
        }
        // Only pictures of this folder are ours: an index naming files
        // elsewhere is not followed there.
        const std::string path = file->Text();
        if (path == m_folder + "/" + platform::FileNameOf(path) && platform::FileExists(path)) {
            m_entries[url->Text()] = path;
        }
    }
}

void TwitterCache::DeleteOrphans() {
    std::set<std::string> kept;
    for (const auto& [url, path] : m_entries) {
        kept.insert(path);
    }
    for (const std::string& name : platform::ListFilesUnder(m_folder)) {
        // The request answers, their pages and the index stay; so does
        // anything in a sub-folder, which the cache never makes.
        if (name.find('/') != std::string::npos || EndsWith(name, ".xml") ||
            EndsWith(name, ".html")) {
            continue;
        }
        const std::string path = m_folder + "/" + name;
        if (kept.count(path) == 0) {
            platform::DeleteFileForced(path);
        }
    }
}

void TwitterCache::Purge() {
    const std::time_t now = std::time(nullptr);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const std::optional<platform::FileFacts> facts = platform::RegularFileFacts(it->second);
        // A failed download leaves no file or an empty one; an old picture
        // may have been changed on the server. The file stays until the next
        // start deletes it as an orphan.
        if (!facts || facts->size == 0 || facts->modified < now - kMaxAgeSeconds) {
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool TwitterCache::Lookup(const std::string& url, std::string& local_path) {
    if (!m_purged) {
        Purge();
        m_purged = true;
    }
    if (const auto it = m_entries.find(url); it != m_entries.end()) {
        local_path = it->second;
        return true;
    }
    const std::string extension = PictureExtension(url);
    local_path = m_folder + "/" + platform::NewUuid() + (extension.empty() ? "" : "." + extension);
    m_entries[url] = local_path;
    return false;
}

bool TwitterCache::Save() const {
    wxXmlDocument document;
    wxXmlNode* cache = new wxXmlNode(wxXML_ELEMENT_NODE, "cache");
    document.SetRoot(cache);
    for (const auto& [url, path] : m_entries) {
        wxXmlNode* entry = AddXmlElement(cache, "file");
        AddXmlTextElement(entry, "url", url);
        AddXmlTextElement(entry, "file", path);
    }
    return SaveXmlDocumentFile(document, m_index_path);
}

}  // namespace twitter
