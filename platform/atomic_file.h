#pragma once

#include <sys/types.h>
#include <string>

namespace platform {

// Writes a file so that it is replaced whole or not at all: the bytes go to
// a temporary file in the same folder, which is flushed to disk and renamed
// over the target by Commit(). Destroying an uncommitted AtomicFile removes
// the temporary file and leaves the target as it was. The temporary stays
// locked (flock) while it is written, so that a clean-up tells it from one
// left by a writer that died. Every file the program writes goes through
// here, zip archives included.
class AtomicFile {
  public:
    // mode: permissions of the new file (before the umask).
    explicit AtomicFile(const std::string& path, mode_t mode = 0666);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

    // The temporary file, for a library that writes only to a file it opens
    // by name (the zip library): it writes the whole file there and closes
    // it before Commit(). Empty when the temporary could not be made.
    const std::string& TemporaryPath() const { return m_temp_path; }

    // Flushes, syncs and renames over the target. False when any write
    // failed or the file could not be put in place; the target is then
    // unchanged. When the target already holds exactly these bytes, with
    // the permissions asked for, it is left alone (and true returned).
    bool Commit();

  private:
    bool TargetHoldsTheSameBytes(off_t size) const;
    void Discard();

    std::string m_path;
    std::string m_temp_path;
    int m_fd = -1;
    mode_t m_mode = 0;
    bool m_failed = false;
};

// The whole file replaced atomically by these bytes.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode = 0666);

// True for the name of an AtomicFile's temporary: the target's name
// followed by ".tmp-" and six letters or digits, so that leftovers of
// interrupted writes can be told apart.
bool IsTemporaryName(const std::string& file_name);

// Deletes the temporary files of interrupted writes under the folder and
// its sub-folders: those whose lock nothing holds, however young. A write
// still going on, in this process or another running copy, holds its lock
// and keeps its temporary. Links are neither followed nor deleted. Returns
// how many went.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform
