#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace platform {

// A folder that files are unpacked into, so that nothing lands outside it.
// Sub-folders are made and new files created beneath it one name at a time
// through open folder handles, never following a link: a link or a file
// where a folder name is expected stops the descent, and a link or file
// that already has a new file's name is removed, never written through.
// Each name must be a single plain name ("", ".", ".." and names holding
// "/" or a zero byte are refused). The handles of the last folder path stay open, since
// files usually come folder by folder.
class ConfinedFolder {
  public:
    // A file created beneath the folder, open for writing; closed when
    // destroyed.
    class NewFile {
      public:
        NewFile() = default;
        explicit NewFile(int fd) : m_fd(fd) {}
        ~NewFile();
        NewFile(NewFile&& other) noexcept;
        NewFile& operator=(NewFile&& other) noexcept;
        NewFile(const NewFile&) = delete;
        NewFile& operator=(const NewFile&) = delete;

        bool IsOpen() const { return m_fd >= 0; }
        // Writes all the bytes; false when they could not all be written.
        bool Write(const char* bytes, std::size_t size);
        // Sets the last-write time; the last-access time stays.
        void SetWriteTime(std::time_t when);

      private:
        int m_fd = -1;
    };

    // Opens the folder, made with its missing parents when absent (a link
    // given as the folder itself is followed: it is the place the caller
    // chose). IsOpen() tells whether it could be.
    explicit ConfinedFolder(const std::string& path);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    bool IsOpen() const { return m_root >= 0; }

    // Makes the folder the names lead to below the root, with the missing
    // ones on the way; false when it cannot be reached or made.
    bool MakeFolder(const std::vector<std::string>& names);

    // Creates the file the names lead to (folders below the root, then the
    // file's own name), making missing folders on the way. Whatever file or
    // link had that name is removed first. Not open when it cannot be made.
    NewFile CreateFile(const std::vector<std::string>& names);

  private:
    int Enter(const std::vector<std::string>& names, std::size_t count);
    int Current() const;
    void PopTo(std::size_t size);

    int m_root = -1;
    std::vector<std::string> m_names;  // the folder path whose handles are open
    std::vector<int> m_fds;
};

}  // namespace platform
