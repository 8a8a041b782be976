#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/folder_lock.h"

// Zip archives of a whole folder: notebooks (".pwkb") and project files
// (".itx"). Entry names are a file format shared with other systems: they
// begin with a backslash and use backslashes between folder names
// ("\file_0\pad.txt"); either slash is accepted when reading.

// Told after each file packed or entry unpacked: how many are done of how
// many there are in all.
using ArchiveProgress = std::function<void(std::size_t done, std::size_t total)>;

enum class ZipOutcome {
    written,   // the archive is in place and holds every file
    no_files,  // the folder holds no file; nothing was written
    failed,    // something could not be read or written; an older archive is untouched
};

struct ZipResult {
    ZipOutcome outcome = ZipOutcome::failed;
    std::string error;  // what failed, naming the file, when outcome is failed
};

// Packs every regular file under the folder (hidden ones included; links and
// empty folders are not recorded) into a new archive that replaces any file
// of that name only when it is complete.
ZipResult PackFolder(const std::string& folder, const std::string& archive,
                     const ArchiveProgress& progress = {});

// True only when the archive was written with every file.
inline bool ZipFolder(const std::string& folder, const std::string& archive,
                      const ArchiveProgress& progress = {}) {
    return PackFolder(folder, archive, progress).outcome == ZipOutcome::written;
}

struct UnzipResult {
    bool opened = false;    // the file could be read as a zip archive
    bool complete = false;  // every accepted entry was written whole
    // Names of entries that would land outside the folder (absolute names,
    // drive prefixes, ".." components, zero bytes) or that are links. None
    // is written.
    std::vector<std::string> refused;
    std::string error;  // the first failure, naming the entry or file

    // Opened, every entry written, none refused.
    bool Clean() const { return opened && complete && refused.empty(); }
};

// Unpacks every entry under the folder (made when missing), replacing files
// of the same names and making folders on the way; each file gets the
// entry's date as its last-write time. Unsafe entries are refused and
// reported; links are neither created nor followed, so nothing is written
// outside the folder. A file that cannot be made is skipped; a damaged entry
// or a failed write ends the walk. The folder's own lock file ("lock" at
// its top) belongs to whoever holds the folder: an entry of that name is
// passed over, so a lock held on the folder stays held.
UnzipResult UnpackArchive(const std::string& archive, const std::string& folder,
                          const ArchiveProgress& progress = {});

// A project file unpacked into a new working folder, with the folder's lock.
struct UnpackedProject {
    UnzipResult unzip;
    FolderLock lock;  // held from before the first file went in
};

// Takes the lock of a new, empty working folder and then unpacks the
// project file into it: a working folder without a pad that nobody holds is
// debris to another running copy's start-up. When the lock cannot be taken
// nothing is unpacked (the result is not Clean()).
UnpackedProject UnpackProjectFile(const std::string& archive, const std::string& folder,
                                  const ArchiveProgress& progress = {});
