/*
 * Turns a picture file into the small cropped image shown inside an instant-photo frame, and keeps
 * that image and a copy of the file in a folder of the photo's own. A newly chosen file and a
 * restyle both go through OpenPicture, which decodes, builds the picture with MakePhoto, writes to
 * disk and only then changes the members. LoadPhoto bypasses that path and reads the finished
 * "photo.png" back. An empty folder path means the photo has no folder yet: OpenPicture creates
 * one, LoadPhoto derives it from the folder name, so the name must be set first, and Discard
 * clears it.
 */
#include "desk/poloroid.h"
#include "desk/float_windows.h"

#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "platform/picture_file.h"
#include "widgets/picture_box.h"

namespace {

const char kUnknownType[] = "Unknown picture type : unable to open picture.";
const char kUnableToOpen[] = "Unable to open picture.";
const char kChooserTitle[] = "Choose a picture to open";
// Pairs of description and pattern, split by "|". The last pair admits files of every name, so a
// chosen file can still be turned down by KindOf.
const char kChooserWildcard[] =
    "All Picture Files|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff;*.gif|Jpeg Files (*.jpg;*.jpeg) "
    "|*.jpg;*.jpeg|Png files (*.png)|*.png|Bitmap files (*.bmp)|*.bmp|TIFF Files "
    "(*.tif;*.tiff)|*.tif;*.tiff|Giff File (*.gif)|*.gif|Any file (*.*)|*.*";

// The picture files a photo opens: how a file's name ends, how it decodes,
// and the ending its copy in the photo's folder takes.
struct PictureKind {
    const char* ending;
    wxBitmapType type;
    const char* original_ending;
};
// Seven endings map to five for the stored copy, as ".jpeg" is kept as ".jpg" and ".tiff" as
// ".tif". Each value in the third column must also stand in kOriginalEndings, or a restyle would
// not find that original and a later picture would not clear it away.
const PictureKind kPictureKinds[] = {
    {".jpg", wxBITMAP_TYPE_JPEG, ".jpg"},  {".jpeg", wxBITMAP_TYPE_JPEG, ".jpg"},
    {".png", wxBITMAP_TYPE_PNG, ".png"},   {".bmp", wxBITMAP_TYPE_BMP, ".bmp"},
    {".gif", wxBITMAP_TYPE_GIF, ".gif"},   {".tif", wxBITMAP_TYPE_TIFF, ".tif"},
    {".tiff", wxBITMAP_TYPE_TIFF, ".tif"},
};
// The endings an original can have, in the order a restyle looks for them.
const char* const kOriginalEndings[] = {".tif", ".png", ".jpg", ".bmp", ".gif"};

// Judges by the name alone and returns a pointer into the static table, so the caller never frees
// it; null means that no ending matched.
const PictureKind* KindOf(const std::string& path) {
    for (const PictureKind& kind : kPictureKinds) {
        if (platform::HasExtension(path, kind.ending)) {
            return &kind;
        }
    }
    return nullptr;
}

// Only a folder the photo itself could have made is ever read or deleted:
// "pic_" + digits + ".pic", never a path that leads elsewhere.
bool IsPhotoFolderName(const std::string& name) {
    const std::string prefix = "pic_";
    const std::string suffix = ".pic";
    // The length test comes first: it refuses "pic_.pic", which has no digits, and keeps the
    // subtraction below from wrapping on short names. "pic_12.pic" passes, while "pic_1/2.pic"
    // fails at the slash.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const auto digits_end = name.end() - static_cast<std::ptrdiff_t>(suffix.size());
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), digits_end,
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Transparent parts show the black behind the picture.
wxImage OnBlack(wxImage image) {
    // A mask is turned into an alpha channel first, so the one loop below handles both kinds of
    // transparency.
    if (image.HasMask()) {
        image.InitAlpha();
    }
    if (!image.HasAlpha()) {
        return image;
    }
    unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            // Blending over black is a plain scaling by alpha: a channel of 200 at alpha 128
            // becomes 200 * 128 / 255 = 100.
            rgb[3 * i + channel] =
                static_cast<unsigned char>(rgb[3 * i + channel] * alpha[i] / 255);
        }
    }
    // The colours now carry the transparency, so the alpha must go, or it would be applied a
    // second time when the image is pasted.
    image.ClearAlpha();
    return image;
}

// The size that covers the picture window with the whole width or height,
// keeping the picture's proportions; what does not fit is cut off.
wxSize CoverSize(int width, int height) {
    // The larger of the two ratios wins, so neither side falls short of the window. For a 400 by
    // 300 picture they are 0.3875 and about 0.467, which gives 186 by 140. The maximum below makes
    // up for a side that truncation leaves one pixel short. Width and height must not be zero.
    const double f = std::max(static_cast<double>(Poloroid::kPictureWidth) / width,
                              static_cast<double>(Poloroid::kPictureHeight) / height);
    return wxSize(std::max(Poloroid::kPictureWidth, static_cast<int>(f * width)),
                  std::max(Poloroid::kPictureHeight, static_cast<int>(f * height)));
}

// The photo's picture from a decoded picture file.
wxImage MakePhoto(const wxImage& source, PhotoStyle style) {
    wxImage image = OnBlack(source);
    wxSize cover = CoverSize(image.GetWidth(), image.GetHeight());
    if (cover.GetWidth() > 2 * Poloroid::kPictureWidth ||
        cover.GetHeight() > 2 * Poloroid::kPictureHeight) {
        // A picture far longer one way than the window would be scaled into
        // a huge image first: only its middle, which shows, is scaled.
        const double f = static_cast<double>(cover.GetWidth()) / image.GetWidth();
        // The window size plus 2 spare pixels, carried back to source pixels and rounded up, so
        // that the cut piece still covers the window once scaled. A 10000 by 100 picture has f =
        // 1.4 and would scale to 14000 by 140; instead a piece of 113 by 100 is cut and scaled to
        // 158 by 140.
        const int width = std::min(image.GetWidth(),
                                   static_cast<int>(std::ceil((Poloroid::kPictureWidth + 2) / f)));
        const int height = std::min(
            image.GetHeight(), static_cast<int>(std::ceil((Poloroid::kPictureHeight + 2) / f)));
        image = image.GetSubImage(wxRect((image.GetWidth() - width) / 2,
                                         (image.GetHeight() - height) / 2, width, height));
        cover = wxSize(std::max(Poloroid::kPictureWidth, static_cast<int>(f * width)),
                       std::max(Poloroid::kPictureHeight, static_cast<int>(f * height)));
    }
    if (cover != image.GetSize()) {
        image.Rescale(cover.GetWidth(), cover.GetHeight(), wxIMAGE_QUALITY_NORMAL);
    }
    // Sepia needs the grey picture too; its tint is added at the end.
    if (style != PhotoStyle::kNormal) {
        image = image.ConvertToGreyscale(0.299, 0.587, 0.114);
    }
    // Centred in the window on black.
    wxImage photo(Poloroid::kPictureWidth, Poloroid::kPictureHeight, true);
    // Zero or negative, because the picture is at least as large as the window: a width of 186
    // starts at -15, and Paste cuts off what lies outside.
    const wxPoint at((Poloroid::kPictureWidth - image.GetWidth()) / 2,
                     (Poloroid::kPictureHeight - image.GetHeight()) / 2);
    photo.Paste(image, at.x, at.y);
    if (style == PhotoStyle::kSepia) {
        // A warm brown laid over the grey picture at 100 of 255.
        const unsigned char tint[3] = {217, 155, 114};
        const int opacity = 100;
        // Clipping to the photo keeps the pixel index below inside its buffer even though the
        // picture may start at a negative position.
        wxRect covered = wxRect(at, image.GetSize()).Intersect(wxRect(photo.GetSize()));
        unsigned char* rgb = photo.GetData();
        for (int y = covered.GetTop(); y <= covered.GetBottom(); ++y) {
            for (int x = covered.GetLeft(); x <= covered.GetRight(); ++x) {
                unsigned char* pixel = rgb + 3 * (y * Poloroid::kPictureWidth + x);
                for (int channel = 0; channel < 3; ++channel) {
                    // The 127 rounds the division to the nearest value. A grey of 128 becomes 163,
                    // 139, 123.
                    pixel[channel] = static_cast<unsigned char>(
                        (tint[channel] * opacity + pixel[channel] * (255 - opacity) + 127) / 255);
                }
            }
        }
    }
    return photo;
}

// The PNG is encoded in memory and written in one atomic step, so a failed encoding leaves an
// existing file untouched.
bool SavePng(const wxImage& image, const std::string& path) {
    wxMemoryOutputStream bytes;
    if (!image.SaveFile(bytes, wxBITMAP_TYPE_PNG)) {
        return false;
    }
    std::string data(bytes.GetLength(), '\0');
    bytes.CopyTo(data.data(), data.size());
    return platform::WriteFileAtomically(path, data);
}

}  // namespace

Poloroid::Poloroid(IDeskHost* host, MainBack* surface, double u, double v)
    : WeeWin(surface, u, v), m_host(host), m_frame(PictureBox::SharedTexture("pic.png")) {}

void Poloroid::SetOffsets(int ox, int oy) {
    m_offset_x = ox;
    m_offset_y = oy;
}

void Poloroid::DrawAt(wxDC& surface, int x, int y) {
    if (m_frame.IsOk()) {
        surface.DrawBitmap(m_frame, x, y, true);
    }
    if (m_picture.IsOk()) {
        // Coordinates are those of the frame's top left corner plus the window's place in it; the
        // picture goes over the frame, so the order of the two drawings matters.
        surface.SetClippingRegion(x + kPictureLeft, y + kPictureTop, kPictureWidth, kPictureHeight);
        surface.DrawBitmap(m_picture, x + kPictureLeft, y + kPictureTop);
        surface.DestroyClippingRegion();
    }
}

DeskItem Poloroid::Record() const {
    PhotoRecord record;
    record.x = m_u;
    record.y = m_v;
    record.zoom = m_zoom;
    record.ox = m_offset_x;
    record.oy = m_offset_y;
    // The folder's bare name is recorded, not its path, so the record does not depend on where the
    // project lies.
    record.dir = m_folder_name;
    return record;
}

void Poloroid::Discard() {
    if (!m_folder_path.empty()) {
        platform::DeleteFolderTree(m_folder_path);
        // With the path empty a second call does nothing, RestylePicture returns false, and
        // OpenPicture would make a new folder.
        m_folder_path.clear();
    }
}

PictureResult Poloroid::ChoosePicture() {
    wxFileDialog chooser(wxGetTopLevelParent(m_surface), kChooserTitle, wxEmptyString,
                         wxEmptyString, kChooserWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK) {
        return PictureResult::kCancelled;
    }
    return OpenChosenPicture(chooser.GetPath().utf8_string());
}

PictureResult Poloroid::OpenChosenPicture(const std::string& path) {
    // The file becomes the original that later restyles start from, and a style chosen for the
    // earlier picture is not carried over.
    const PictureResult result = OpenPicture(path, true, PhotoStyle::kNormal);
    if (m_host && result == PictureResult::kUnknownType) {
        m_host->ShowError(kUnknownType);
    }
    if (m_host && result != PictureResult::kOpened) {
        m_host->ShowError(kUnableToOpen);
    }
    return result;
}

PictureResult Poloroid::OpenPicture(const std::string& path, bool copy_original, PhotoStyle style) {
    const PictureKind* kind = KindOf(path);
    if (!kind) {
        return PictureResult::kUnknownType;
    }
    // A file that does not decode is reported here, not by the toolkit.
    const wxImage decoded = platform::DecodePicture(path, kind->type);
    // Decoding comes before any work on disk, so a bad file creates no folder. The size test
    // protects the divisions in CoverSize.
    if (!decoded.IsOk() || decoded.GetWidth() <= 0 || decoded.GetHeight() <= 0) {
        return PictureResult::kUnreadable;
    }
    const wxImage photo = MakePhoto(decoded, style);

    // The first picture gets the photo a folder in the project; a project
    // not yet on disk has no place for it.
    std::string folder = m_folder_path;
    const bool new_folder = folder.empty();
    if (new_folder) {
        // Without a host there is no project either, and the picture is refused just below.
        const std::string project = m_host ? m_host->GetProjectFolder() : std::string();
        if (!project.empty()) {
            folder = platform::NewNumberedFolder(project, "pic_", ".pic");
        }
        if (folder.empty()) {
            return PictureResult::kUnreadable;
        }
    } else {
        // The folder the notes file named may have gone missing.
        platform::EnsureFolder(folder);
    }
    // The new files are in place before anything old goes, so a failure
    // leaves the photo as it was.
    const std::string original = folder + "/original" + kind->original_ending;
    // The copy runs first and a failure there skips the PNG. A restyle passes false, since its
    // source already is the stored original, and rewrites only "photo.png".
    if ((copy_original && !platform::CopyFileChunked(path, original)) ||
        !SavePng(photo, folder + "/photo.png")) {
        if (new_folder) {
            platform::DeleteFolderTree(folder);
        }
        return PictureResult::kUnreadable;
    }
    // Originals with another ending must go: after a ".tif" is replaced by a ".jpg",
    // RestylePicture would otherwise still find "original.tif" first.
    if (copy_original) {
        for (const char* ending : kOriginalEndings) {
            const std::string older = folder + "/original" + ending;
            if (older != original && platform::FileExists(older)) {
                platform::DeleteFileForced(older);
            }
        }
    }
    // The members take the new folder only now that its files exist; every failure above returns
    // with them unchanged.
    if (new_folder) {
        m_folder_path = folder;
        m_folder_name = platform::FileNameOf(folder);
    }
    m_picture = wxBitmap(photo);
    return PictureResult::kOpened;
}

bool Poloroid::RestylePicture(PhotoStyle style) {
    if (m_folder_path.empty()) {
        return false;
    }
    for (const char* ending : kOriginalEndings) {
        const std::string original = m_folder_path + "/original" + ending;
        if (platform::FileExists(original)) {
            // The first original found decides the result, even if it fails to open. Starting from
            // the original means styles never build on each other: sepia after black and white is
            // made from the colours again.
            return OpenPicture(original, false, style) == PictureResult::kOpened;
        }
    }
    return false;
}

bool Poloroid::LoadPhoto(const std::string& project_folder) {
    // The old picture is dropped first, so every failure below leaves an empty frame.
    m_picture = wxBitmap();
    // A path already set is kept. Otherwise the name, which may come from a notes file, must pass
    // the check before it becomes a path. The path stays set even when "photo.png" is missing, so
    // a picture opened later goes into the same folder.
    if (m_folder_path.empty() && !project_folder.empty() && IsPhotoFolderName(m_folder_name)) {
        m_folder_path = project_folder + "/" + m_folder_name;
    }
    const std::string path = m_folder_path + "/photo.png";
    if (m_folder_path.empty() || !platform::FileExists(path)) {
        return false;
    }
    const wxImage image = platform::DecodePicture(path, wxBITMAP_TYPE_PNG);
    if (!image.IsOk()) {
        return false;
    }
    m_picture = wxBitmap(image);
    return true;
}

FloatWindow* Poloroid::MakeFloat(wxWindow* owner, int x, int y) {
    return new FloatPoloroid(owner, this, x, y);
}
