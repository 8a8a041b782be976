#pragma once

#include <string>

// An exclusive lock on a folder: the file "lock" inside it, opened and held
// with flock(). It keeps two running copies of the program away from one
// folder; the lock vanishes when the holder closes it or dies. The file
// itself stays on disk.
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Hands the lock over without letting go of it for a moment; a lock
    // moved into one that is held releases the one held before.
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;

    // The name of the lock file inside the folder.
    static constexpr const char* kFileName = "lock";

    // Takes the lock on folder + "/lock", creating the file when absent.
    // False when another holder (another process, or another FolderLock in
    // this one) has it or the file cannot be opened.
    bool Acquire(const std::string& folder);

    // Gives the lock up; nothing happens when it is not held.
    void Release();

    bool IsHeld() const { return m_fd >= 0; }

    // The lock file's path while held, else empty.
    const std::string& Path() const { return m_path; }

    // True when the lock on the folder could be taken right now (it is
    // taken and released at once).
    static bool IsFree(const std::string& folder);

  private:
    int m_fd = -1;
    std::string m_path;
};
