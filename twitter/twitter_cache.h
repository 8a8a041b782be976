#pragma once

#include <map>
#include <string>

namespace twitter {

// The profile pictures of one Twitter user folder, kept as local files so
// each is downloaded once and pages can name it by path. "cache.xml" in the
// folder maps each picture's address to its file. The cache only hands out
// file names; the requests download into them.
class TwitterCache {
  public:
    // Loads "cache.xml" (entries whose file is gone are dropped) and deletes
    // the folder's files that no entry names, except ".xml" and ".html"
    // files.
    explicit TwitterCache(std::string folder);

    // The local file of a picture address, in `local_path`. True when the
    // picture is already cached; false when it must be downloaded to the
    // new path given (a UUID name keeping up to five letters and digits of
    // the address's extension). The first lookup first forgets entries
    // whose file is missing, empty or more than a day old.
    bool Lookup(const std::string& url, std::string& local_path);

    // Writes "cache.xml" from the entries; false when it could not.
    bool Save() const;

    const std::string& Folder() const { return m_folder; }
    const std::map<std::string, std::string>& Entries() const { return m_entries; }

  private:
    void Load();
    void DeleteOrphans();
    void Purge();

    std::string m_folder;
    std::string m_index_path;
    std::map<std::string, std::string> m_entries;
    bool m_purged = false;
};

}  // namespace twitter
