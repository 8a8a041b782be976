#include "projects/zip_archive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "text/text_encoding.h"

namespace {

constexpr std::size_t kPackBlock = 16384;
constexpr std::size_t kUnpackBlock = 8192;
constexpr unsigned long kUtf8NameFlag = 1u << 11;  // general purpose flag: name is UTF-8
constexpr unsigned long kEncryptedFlag = 1u;

// ---- Packing ----------------------------------------------------------------

struct FileToPack {
    std::string path;        // on disk
    std::string entry_name;  // "\folder\file"
};

// Every regular file under the folder (see platform::ListFilesUnder), with
// its entry name.
std::vector<FileToPack> FilesToPack(const std::string& folder) {
    std::vector<FileToPack> files;
    for (const std::string& relative : platform::ListFilesUnder(folder)) {
        std::string entry_name = "\\" + relative;
        std::replace(entry_name.begin(), entry_name.end(), '/', '\\');
        files.push_back({folder + "/" + relative, std::move(entry_name)});
    }
    return files;
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The archive under construction: the zip library writes the temporary file
// of an atomic write, which is put in place only when everything went in.
class ArchiveWriter {
  public:
    explicit ArchiveWriter(const std::string& archive) : m_archive(archive), m_file(archive) {
        if (m_file.IsOpen()) {
            m_zip = zipOpen64(m_file.TemporaryPath().c_str(), APPEND_STATUS_CREATE);
        }
    }

    ~ArchiveWriter() {
        if (m_zip) {
            zipClose(m_zip, nullptr);
        }
    }

    bool IsOpen() const { return m_zip != nullptr; }

    // Adds one file as an entry; false with the reason in error.
    bool AddFile(const FileToPack& file, std::vector<char>& buffer, std::string& error) {
        int fd = open(file.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info;
        if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (fd >= 0) {
                close(fd);
            }
            error = "error in opening " + file.path + " for reading";
            return false;
        }
        bool ok = CopyIntoEntry(fd, info, file, buffer, error);
        close(fd);
        return ok;
    }

    // Closes the archive, makes it durable and puts it in place.
    bool Commit(std::string& error) {
        const int closed = zipClose(m_zip, nullptr);
        m_zip = nullptr;
        if (closed != ZIP_OK || !m_file.Commit()) {
            error = "error in closing " + m_archive;
            return false;
        }
        return true;
    }

  private:
    bool CopyIntoEntry(int fd, const struct stat& info, const FileToPack& file,
                       std::vector<char>& buffer, std::string& error) {
        // The entry's date is the file's last-write time in local time.
        zip_fileinfo entry_info = {};
        struct tm local;
        localtime_r(&info.st_mtime, &local);
        entry_info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        entry_info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        entry_info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        entry_info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        entry_info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        entry_info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);

        const uLong flags = IsAscii(file.entry_name) ? 0 : kUtf8NameFlag;
        const int zip64 = static_cast<unsigned long long>(info.st_size) >= 0xffffffffULL ? 1 : 0;
        if (zipOpenNewFileInZip4_64(m_zip, file.entry_name.c_str(), &entry_info, nullptr, 0,
                                    nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                                    -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags,
                                    zip64) != ZIP_OK) {
            error = "error in opening " + file.path + " in zipfile";
            return false;
        }
        bool ok = true;
        for (;;) {
            ssize_t got = read(fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = "error in reading " + file.path;
                ok = false;
                break;
            }
            if (got == 0) {
                break;
            }
            if (zipWriteInFileInZip(m_zip, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
                error = "error in writing " + file.path + " in the zipfile";
                ok = false;
                break;
            }
        }
        if (zipCloseFileInZip(m_zip) != ZIP_OK && ok) {
            error = "error in closing " + file.path + " in the zipfile";
            ok = false;
        }
        return ok;
    }

    std::string m_archive;
    platform::AtomicFile m_file;
    zipFile m_zip = nullptr;
};

// ---- Unpacking --------------------------------------------------------------

enum class NameKind { file, folder, root, refused };

// Turns an entry name into the names of the folders and file it stands for
// below the target. Either slash separates; one leading separator is the
// format's own. What is left must be relative, without a drive prefix, and
// must not climb with "..".
NameKind SplitEntryName(std::string name, std::vector<std::string>& parts) {
    parts.clear();
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!name.empty() && name[0] == '/') {
        name.erase(0, 1);
    }
    if (name.empty()) {
        return NameKind::root;
    }
    if (name[0] == '/') {
        return NameKind::refused;
    }
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        return NameKind::refused;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            return NameKind::refused;
        }
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) {
        return NameKind::root;
    }
    return name.back() == '/' ? NameKind::folder : NameKind::file;
}

bool IsLinkEntry(const unz_file_info64& info) {
    // Unix attributes live in the high half of the external attributes.
    return ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

// Descends from the target folder through open folder handles, never
// following a link: a folder name that is a link or a file stops the walk.
// The handles of the last path are kept, since entries come folder by folder.
class FolderWalker {
  public:
    explicit FolderWalker(int root_fd) : m_root(root_fd) {}
    ~FolderWalker() { PopTo(0); }
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    // The handle of the folder named by the first count parts, made where
    // missing; -1 when it cannot be reached or made.
    int Enter(const std::vector<std::string>& parts, std::size_t count) {
        std::size_t same = 0;
        while (same < m_names.size() && same < count && m_names[same] == parts[same]) {
            ++same;
        }
        PopTo(same);
        for (std::size_t i = same; i < count; ++i) {
            int parent = Current();
            if (mkdirat(parent, parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
                return -1;
            }
            int fd =
                openat(parent, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                return -1;
            }
            m_names.push_back(parts[i]);
            m_fds.push_back(fd);
        }
        return Current();
    }

  private:
    int Current() const { return m_fds.empty() ? m_root : m_fds.back(); }
    void PopTo(std::size_t size) {
        while (m_fds.size() > size) {
            close(m_fds.back());
            m_fds.pop_back();
            m_names.pop_back();
        }
    }

    int m_root;
    std::vector<std::string> m_names;
    std::vector<int> m_fds;
};

std::string JoinPath(const std::string& folder, const std::vector<std::string>& parts) {
    std::string path = folder;
    for (const std::string& part : parts) {
        path += "/" + part;
    }
    return path;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a new file of that name in the folder, taking the place of whatever
// file or link had it: the old one is unlinked, never written through.
int CreateFileIn(int folder_fd, const std::string& name) {
    if (unlinkat(folder_fd, name.c_str(), 0) != 0 && errno != ENOENT) {
        return -1;
    }
    return openat(folder_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
}

void SetWriteTime(int fd, const tm_unz& date) {
    struct tm local = {};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    local.tm_isdst = -1;
    time_t when = mktime(&local);
    if (when == static_cast<time_t>(-1)) {
        return;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // the last-access time stays
    times[1].tv_sec = when;
    times[1].tv_nsec = 0;
    futimens(fd, times);
}

enum class Walk { next, stop };

// One archive walk into one folder.
class Unpacker {
  public:
    Unpacker(unzFile zip, int root_fd, const std::string& folder, UnzipResult& result)
        : m_zip(zip), m_folder(folder), m_walker(root_fd), m_result(result) {}

    Walk UnpackCurrent() {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return Fail("error with zipfile in unzGetCurrentFileInfo");
        }
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(m_zip, &info, name.data(), info.size_filename + 1, nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            return Fail("error with zipfile in unzGetCurrentFileInfo");
        }
        if (!(info.flag & kUtf8NameFlag)) {
            // Names written by older Windows programs are in the ANSI code page.
            name = Utf8OrWindows1252(std::move(name));
        }
        std::vector<std::string> parts;
        NameKind kind = SplitEntryName(name, parts);
        if (kind == NameKind::refused || IsLinkEntry(info)) {
            m_result.refused.push_back(name);
            return Walk::next;
        }
        if (kind == NameKind::root ||
            (kind == NameKind::file && parts.size() == 1 && parts[0] == FolderLock::kFileName)) {
            return Walk::next;
        }
        if (kind == NameKind::folder) {
            if (m_walker.Enter(parts, parts.size()) < 0) {
                Skip("error creating directory " + JoinPath(m_folder, parts));
            }
            return Walk::next;
        }
        return UnpackFile(info, parts);
    }

  private:
    Walk UnpackFile(const unz_file_info64& info, const std::vector<std::string>& parts) {
        const std::string target = JoinPath(m_folder, parts);
        if (info.flag & kEncryptedFlag) {
            Skip("error opening " + target);
            return Walk::next;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            return Fail("error with zipfile in unzOpenCurrentFilePassword");
        }
        int folder_fd = m_walker.Enter(parts, parts.size() - 1);
        int fd = folder_fd < 0 ? -1 : CreateFileIn(folder_fd, parts.back());
        if (fd < 0) {
            unzCloseCurrentFile(m_zip);
            Skip("error opening " + target);
            return Walk::next;
        }
        Walk walk = CopyEntry(fd, target);
        if (walk == Walk::next) {
            SetWriteTime(fd, info.tmu_date);
        }
        close(fd);
        return walk;
    }

    Walk CopyEntry(int fd, const std::string& target) {
        char buffer[kUnpackBlock];
        for (;;) {
            int got = unzReadCurrentFile(m_zip, buffer, sizeof buffer);
            if (got < 0) {
                unzCloseCurrentFile(m_zip);
                return Fail("error with zipfile in unzReadCurrentFile: " + target);
            }
            if (got == 0) {
                break;
            }
            if (!WriteAll(fd, buffer, static_cast<std::size_t>(got))) {
                unzCloseCurrentFile(m_zip);
                return Fail("error in writing extracted file " + target);
            }
        }
        // Closing checks the entry's CRC.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK) {
            return Fail("error with zipfile in unzCloseCurrentFile: " + target);
        }
        return Walk::next;
    }

    void Skip(const std::string& error) {
        m_result.complete = false;
        if (m_result.error.empty()) {
            m_result.error = error;
        }
    }

    Walk Fail(const std::string& error) {
        Skip(error);
        return Walk::stop;
    }

    unzFile m_zip;
    const std::string& m_folder;
    FolderWalker m_walker;
    UnzipResult& m_result;
};

}  // namespace

ZipResult PackFolder(const std::string& folder, const std::string& archive,
                     const ArchiveProgress& progress) {
    ZipResult result;
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    const std::vector<FileToPack> files = FilesToPack(root);
    if (files.empty()) {
        result.outcome = ZipOutcome::no_files;
        return result;
    }

    ArchiveWriter writer(archive);
    if (!writer.IsOpen()) {
        result.error = "error in opening " + archive;
        return result;
    }
    std::vector<char> buffer(kPackBlock);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!writer.AddFile(files[i], buffer, result.error)) {
            return result;
        }
        if (progress) {
            progress(i + 1, files.size());
        }
    }
    if (writer.Commit(result.error)) {
        result.outcome = ZipOutcome::written;
    }
    return result;
}

UnzipResult UnpackArchive(const std::string& archive, const std::string& folder,
                          const ArchiveProgress& progress) {
    UnzipResult result;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) {
        result.error = "Cannot open " + archive;
        return result;
    }
    result.opened = true;
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        result.error = "error with zipfile in unzGetGlobalInfo";
        unzClose(zip);
        return result;
    }
    int root_fd = -1;
    if (platform::EnsureFolder(folder, true)) {
        root_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (root_fd < 0) {
        result.error = "error opening " + folder;
        unzClose(zip);
        return result;
    }

    result.complete = true;
    const std::size_t total = static_cast<std::size_t>(global.number_entry);
    {
        Unpacker unpacker(zip, root_fd, folder, result);
        for (std::size_t done = 0; done < total;) {
            if (unpacker.UnpackCurrent() == Walk::stop) {
                break;
            }
            ++done;
            if (progress) {
                progress(done, total);
            }
            int next = unzGoToNextFile(zip);
            if (next == UNZ_END_OF_LIST_OF_FILE) {
                break;
            }
            if (next != UNZ_OK) {
                result.complete = false;
                if (result.error.empty()) {
                    result.error = "error with zipfile in unzGoToNextFile";
                }
                break;
            }
        }
    }
    close(root_fd);
    unzClose(zip);
    return result;
}

UnpackedProject UnpackProjectFile(const std::string& archive, const std::string& folder,
                                  const ArchiveProgress& progress) {
    UnpackedProject project;
    if (!project.lock.Acquire(folder)) {
        project.unzip.error = "Cannot lock " + folder;
        return project;
    }
    project.unzip = UnpackArchive(archive, folder, progress);
    return project;
}
