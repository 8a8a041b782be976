#include "store/user_mood_files.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <optional>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "platform/picture_file.h"
#include "projects/mood.h"

namespace {

struct PictureEnding {
    const char* ending;
    wxBitmapType type;
};

// Looked at in this order; the first ending that matches gives the type.
const PictureEnding kPictureEndings[] = {
    {".jpg", wxBITMAP_TYPE_JPEG},  {".jpeg", wxBITMAP_TYPE_JPEG}, {".png", wxBITMAP_TYPE_PNG},
    {".bmp", wxBITMAP_TYPE_BMP},   {".gif", wxBITMAP_TYPE_GIF},   {".tif", wxBITMAP_TYPE_TIFF},
    {".tiff", wxBITMAP_TYPE_TIFF},
};

std::optional<wxBitmapType> PictureTypeOf(const std::string& path) {
    for (const PictureEnding& row : kPictureEndings) {
        if (platform::HasExtension(path, row.ending)) {
            return row.type;
        }
    }
    return std::nullopt;
}

// The picture encoded as JPEG in memory and written whole, so that a full
// disk shows as a failed write rather than a cut-off file.
bool WriteJpeg(const wxImage& image, const std::string& path) {
    wxMemoryOutputStream bytes;
    {
        wxLogNull quiet;  // the caller reports the failure
        if (!image.SaveFile(bytes, wxBITMAP_TYPE_JPEG)) {
            return false;
        }
    }
    platform::AtomicFile file(path);
    return file.Write(bytes.GetOutputStreamBuffer()->GetBufferStart(), bytes.GetLength()) &&
           file.Commit();
}

}  // namespace

UserMoodFiles MakeUserMoodFiles(const std::string& picture, const std::string& user_moods_folder) {
    const std::optional<wxBitmapType> type = PictureTypeOf(picture);
    if (!type) {
        return {UserMoodFilesResult::kUnknownType, {}};
    }
    wxImage image = platform::DecodePicture(picture, *type);
    if (!image.IsOk()) {
        return {UserMoodFilesResult::kUnreadable, {}};
    }
    const std::string folder = platform::NewNumberedFolder(user_moods_folder, "mood_", "");
    if (folder.empty()) {
        return {UserMoodFilesResult::kNotWritten, {}};
    }
    const std::string mood_file = folder + "/mood.jpg";
    bool written = WriteJpeg(image, mood_file);
    if (written) {
        // Shrunk in place, so the full-size pixels are freed before the
        // thumbnail is encoded: a large photo is held only once.
        const ThumbnailSize thumb = MoodThumbnailSize(image.GetWidth(), image.GetHeight());
        image.Rescale(thumb.width, thumb.height, wxIMAGE_QUALITY_NORMAL);
        written = image.IsOk() && WriteJpeg(image, folder + "/thumb.jpg");
    }
    if (!written) {
        platform::DeleteFolderTree(folder);  // nothing half-made stays behind
        return {UserMoodFilesResult::kNotWritten, {}};
    }
    return {UserMoodFilesResult::kMade, mood_file};
}
