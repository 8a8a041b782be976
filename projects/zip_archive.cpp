/*
 * Packs a folder into a zip archive and unpacks one into a folder, streaming the data through
 * small buffers on top of minizip. When packing, the file list is taken first, an ArchiveWriter
 * adds the files one by one to a temporary file, and its Commit puts that file in place. When
 * unpacking, an Unpacker handles the entry the zip cursor stands on, and UnpackArchive moves the
 * cursor. Entry names are split into parts before a ConfinedFolder makes anything from them.
 * Outcomes gather in the result structs, which keep the text of the first failure.
 */
#include "projects/zip_archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <ctime>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/confined_folder.h"
#include "platform/file_system.h"
#include "platform/regular_file_reader.h"
#include "text/text_encoding.h"

namespace {

constexpr std::size_t kPackBlock = 16384;
constexpr std::size_t kUnpackBlock = 8192;
// Bit 11, value 2048. CopyIntoEntry sets it and UnpackCurrent tests it, so both directions agree
// on how a name is encoded.
constexpr unsigned long kUtf8NameFlag = 1u << 11;  // general purpose flag: name is UTF-8
constexpr unsigned long kEncryptedFlag = 1u;
// The Unix file type bits, as stored in an entry's external attributes.
constexpr unsigned long kUnixTypeMask = 0170000;
// A symbolic link with mode 0120777 gives 0120000 once masked with kUnixTypeMask.
constexpr unsigned long kUnixLink = 0120000;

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
        // "file_0/pad.txt" becomes the entry "\file_0\pad.txt", while the path used for reading
        // keeps its forward slashes.
        std::string entry_name = "\\" + relative;
        std::replace(entry_name.begin(), entry_name.end(), '/', '\\');
        files.push_back({folder + "/" + relative, std::move(entry_name)});
    }
    return files;
}

// The cast matters where char is signed: a byte of 0x80 or more would be negative there, compare
// as less than 0x80 and pass for ASCII.
bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The archive under construction: the zip library writes the temporary file
// of an atomic write, which is put in place only when everything went in.
class ArchiveWriter {
  public:
    // m_zip stays null when either the temporary file or the zip library fails to open, so IsOpen
    // answers for both.
    explicit ArchiveWriter(const std::string& archive) : m_archive(archive), m_file(archive) {
        if (m_file.IsOpen()) {
            m_zip = zipOpen64(m_file.TemporaryPath().c_str(), APPEND_STATUS_CREATE);
        }
    }

    // Runs with m_zip set when Commit was never reached. The body runs before m_file is destroyed,
    // so the zip library lets go of the temporary file first.
    ~ArchiveWriter() {
        if (m_zip) {
            zipClose(m_zip, nullptr);
        }
    }

    bool IsOpen() const { return m_zip != nullptr; }

    // Adds one file as an entry; false with the reason in error.
    bool AddFile(const FileToPack& file, std::vector<char>& buffer, std::string& error) {
        // The file is opened before its entry is begun, so an unreadable file is reported without
        // a half-made entry.
        platform::RegularFileReader reader(file.path);
        if (!reader.IsOpen()) {
            error = "error in opening " + file.path + " for reading";
            return false;
        }
        return CopyIntoEntry(reader, file, buffer, error);
    }

    // Closes the archive, makes it durable and puts it in place.
    bool Commit(std::string& error) {
        // zipClose writes the archive's central directory and frees the handle. m_zip is cleared
        // whatever the result, or the destructor would close it a second time.
        const int closed = zipClose(m_zip, nullptr);
        m_zip = nullptr;
        // The order counts: the temporary file replaces the archive only after the zip library has
        // closed it without error.
        if (closed != ZIP_OK || !m_file.Commit()) {
            error = "error in closing " + m_archive;
            return false;
        }
        return true;
    }

  private:
    // Opens an entry, copies the file into it block by block and closes it. The first failure
    // decides the text in error.
    bool CopyIntoEntry(platform::RegularFileReader& reader, const FileToPack& file,
                       std::vector<char>& buffer, std::string& error) {
        // The entry's date is the file's last-write time in local time.
        zip_fileinfo entry_info = {};
        const time_t written = reader.WriteTime();
        struct tm local;
        localtime_r(&written, &local);
        entry_info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        entry_info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        entry_info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        entry_info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        entry_info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        // struct tm counts years from 1900, so 124 becomes 2024. Months count from 0 on both sides
        // and need no shift.
        entry_info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);

        const uLong flags = IsAscii(file.entry_name) ? 0 : kUtf8NameFlag;
        // This must be settled before any data is written, because the entry's header comes first.
        // A file of 4294967295 bytes gets the 64-bit form, one byte less does not.
        const int zip64 = reader.Size() >= 0xffffffffULL ? 1 : 0;
        // The negative window size asks for raw deflate data without a zlib header, which is what
        // a zip entry holds. The null password leaves the entry unencrypted.
        if (zipOpenNewFileInZip4_64(m_zip, file.entry_name.c_str(), &entry_info, nullptr, 0,
                                    nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                                    -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags,
                                    zip64) != ZIP_OK) {
            error = "error in opening " + file.path + " in zipfile";
            return false;
        }
        bool ok = true;
        for (;;) {
            // A negative count is a read error and zero is the end of the file, so an empty file
            // yields an entry without data.
            const long got = reader.Read(buffer.data(), buffer.size());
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
        // The entry is closed even after a failed read or write, since the call stands before the
        // test of ok. An earlier error text is kept.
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
// must not climb with "..". A zero byte ends a name for the system, so
// "..", zero, "x" would climb: a name holding one is refused.
NameKind SplitEntryName(std::string name, std::vector<std::string>& parts) {
    // After a refusal, parts may still hold the names met before the "..", so callers look at the
    // kind first.
    parts.clear();
    if (name.find('\0') != std::string::npos) {
        return NameKind::refused;
    }
    std::replace(name.begin(), name.end(), '\\', '/');
    // Just one separator is removed: "\file_0\pad.txt" ends as the parts "file_0" and "pad.txt".
    // With "\\host\x" a slash is left in front and the name is refused below.
    if (!name.empty() && name[0] == '/') {
        name.erase(0, 1);
    }
    if (name.empty()) {
        return NameKind::root;
    }
    if (name[0] == '/') {
        return NameKind::refused;
    }
    // Tested after the leading separator is gone, so "/C:/x" is refused like "C:x".
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        return NameKind::refused;
    }
    std::size_t start = 0;
    // The bound includes name.size() so that the last part is handled too. For "a/" the second
    // round sees an empty part at position 2 and then the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string part = name.substr(start, end - start);
        // Only a whole component counts: "a/../b" is refused although it would stay inside, while
        // "..x" is an ordinary name.
        if (part == "..") {
            return NameKind::refused;
        }
        // Empty and "." components name no folder of their own, so "a//./b" gives "a" and "b".
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Names such as "." or "./" leave no parts and stand for the target folder itself.
    if (parts.empty()) {
        return NameKind::root;
    }
    return name.back() == '/' ? NameKind::folder : NameKind::file;
}

bool IsLinkEntry(const unz_file_info64& info) {
    // Unix attributes live in the high half of the external attributes.
    return ((info.external_fa >> 16) & kUnixTypeMask) == kUnixLink;
}

// Used for messages only. Files and folders are made from the parts through the ConfinedFolder,
// not from this string.
std::string JoinPath(const std::string& folder, const std::vector<std::string>& parts) {
    std::string path = folder;
    for (const std::string& part : parts) {
        path += "/" + part;
    }
    return path;
}

// The entry's date, which is in local time; nothing when it is no date.
std::optional<time_t> EntryTime(const tm_unz& date) {
    struct tm local = {};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    // The archive library reports the full year, struct tm wants it from 1900: 2024 becomes 124.
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    // A negative value lets mktime work out whether summer time applied on that date.
    local.tm_isdst = -1;
    // mktime carries over fields that are out of range, so 31 February turns into a date in early
    // March instead of failing.
    time_t when = mktime(&local);
    if (when == static_cast<time_t>(-1)) {
        return std::nullopt;
    }
    return when;
}

// A skipped or refused entry still gives next; stop is for failures that end the whole walk.
enum class Walk { next, stop };

// One archive walk into one folder.
class Unpacker {
  public:
    // The folder name, target and result are held by reference and must outlive the Unpacker.
    Unpacker(unzFile zip, platform::ConfinedFolder& target, const std::string& folder,
             UnzipResult& result)
        : m_zip(zip), m_folder(folder), m_target(target), m_result(result) {}

    Walk UnpackCurrent() {
        unz_file_info64 info;
        // Asked twice: the first call gives the length of the name, the second fills in a string
        // of that size.
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return Fail("error with zipfile in unzGetCurrentFileInfo");
        }
        std::string name(info.size_filename, '\0');
        // One byte more than the length is offered for the terminating zero, which lands on the
        // string's own terminator. A name of 12 bytes is read with a size of 13.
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
        // A refused entry does not clear complete. Clean() notices it through the refused list.
        if (kind == NameKind::refused || IsLinkEntry(info)) {
            m_result.refused.push_back(name);
            return Walk::next;
        }
        // The lock name is passed over only at the top: "sub/lock" has two parts and is unpacked
        // like any file.
        if (kind == NameKind::root ||
            (kind == NameKind::file && parts.size() == 1 && parts[0] == FolderLock::kFileName)) {
            return Walk::next;
        }
        if (kind == NameKind::folder) {
            if (!m_target.MakeFolder(parts)) {
                Skip("error creating directory " + JoinPath(m_folder, parts));
            }
            return Walk::next;
        }
        return UnpackFile(info, parts);
    }

  private:
    Walk UnpackFile(const unz_file_info64& info, const std::vector<std::string>& parts) {
        const std::string target = JoinPath(m_folder, parts);
        // No password is ever passed, so an encrypted entry is skipped before it is opened and the
        // walk goes on.
        if (info.flag & kEncryptedFlag) {
            Skip("error opening " + target);
            return Walk::next;
        }
        // The entry is opened before the target file is created, so an entry that cannot be opened
        // does not replace an existing file.
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            return Fail("error with zipfile in unzOpenCurrentFilePassword");
        }
        platform::ConfinedFolder::NewFile file = m_target.CreateFile(parts);
        if (!file.IsOpen()) {
            // The entry is open by now and has to be closed before the walk moves on.
            unzCloseCurrentFile(m_zip);
            Skip("error opening " + target);
            return Walk::next;
        }
        Walk walk = CopyEntry(file, target);
        if (walk == Walk::next) {
            // The date is set after the last write, which would otherwise change it again, and
            // only on a file that was copied whole.
            if (const std::optional<time_t> when = EntryTime(info.tmu_date)) {
                file.SetWriteTime(*when);
            }
        }
        return walk;
    }

    // Each way out closes the zip entry. A CRC mismatch shows up only after all the data has been
    // written to the file.
    Walk CopyEntry(platform::ConfinedFolder::NewFile& file, const std::string& target) {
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
            if (!file.Write(buffer, static_cast<std::size_t>(got))) {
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

    // Marks the result incomplete but lets the walk go on. Later failures do not replace the first
    // text.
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
    platform::ConfinedFolder& m_target;
    UnzipResult& m_result;
};

}  // namespace

ZipResult PackFolder(const std::string& folder, const std::string& archive,
                     const ArchiveProgress& progress) {
    ZipResult result;
    std::string root = folder;
    // "/data/p//" becomes "/data/p", so joined paths hold no double slash; the size test keeps a
    // lone "/".
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    const std::vector<FileToPack> files = FilesToPack(root);
    // Tested before the writer exists, so an empty folder leaves an older archive alone.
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
        // outcome is still failed here, its default. Returning destroys the writer without a
        // Commit.
        if (!writer.AddFile(files[i], buffer, result.error)) {
            return result;
        }
        // Calling an empty std::function would throw. With three files the calls are (1, 3), (2,
        // 3) and (3, 3), the last one before Commit, so it does not yet mean the archive is in
        // place.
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
    // The folder comes after the archive has opened, so a file that is no zip archive leaves it
    // untouched.
    platform::ConfinedFolder target(folder);
    if (!target.IsOpen()) {
        result.error = "error opening " + folder;
        unzClose(zip);
        return result;
    }

    // Starts true and is cleared by the first failure. An archive without entries therefore counts
    // as complete.
    result.complete = true;
    const std::size_t total = static_cast<std::size_t>(global.number_entry);
    {
        Unpacker unpacker(zip, target, folder, result);
        for (std::size_t done = 0; done < total;) {
            if (unpacker.UnpackCurrent() == Walk::stop) {
                break;
            }
            // Refused, skipped and passed-over entries count as well, so progress can reach the
            // total.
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
    unzClose(zip);
    return result;
}

UnpackedProject UnpackProjectFile(const std::string& archive, const std::string& folder,
                                  const ArchiveProgress& progress) {
    UnpackedProject project;
    // The lock is part of the returned value, so it stays with the caller after unpacking. On
    // failure opened is still false and Clean() says no.
    if (!project.lock.Acquire(folder)) {
        project.unzip.error = "Cannot lock " + folder;
        return project;
    }
    project.unzip = UnpackArchive(archive, folder, progress);
    return project;
}
