#pragma once

#include <wx/bitmap.h>

#include <string>

#include "desk/wee_win.h"

class IDeskHost;

// How a photo shows its picture.
enum class PhotoStyle { kNormal = 0, kBlackAndWhite = 1, kSepia = 2 };

// What became of a picture file a photo was to show. A file that is not a
// picture by its name is of an unknown type; one that does not decode, or
// that could not be kept in the project, is unreadable.
enum class PictureResult { kOpened, kCancelled, kUnknownType, kUnreadable };

// A photo lying on a desk: a picture in an instant-photo frame. The chosen
// file is copied into a folder of the photo's own in the project's working
// folder, "pic_N.pic", and the picture, cut to the frame's window in one of
// three styles, is saved beside it as "photo.png", so the project carries
// everything the photo shows and the photo can be restyled from the copy.
class Poloroid : public WeeWin {
  public:
    // The frame's square, and the picture's window inside it.
    static constexpr int kSide = 180;
    static constexpr int kPictureLeft = 10;
    static constexpr int kPictureTop = 10;
    static constexpr int kPictureWidth = 155;
    static constexpr int kPictureHeight = 140;

    Poloroid(IDeskHost* host, MainBack* surface, double u, double v);

    const char* kind_name() const override { return "Photo"; }
    wxSize page_size() const override { return wxSize(kSide, kSide); }

    int PlacementSide() const override { return kSide; }
    wxSize HitSize() const override { return wxSize(kSide, kSide); }
    void DrawAt(wxDC& surface, int x, int y) override;
    DeskItem Record() const override;
    // Deletes the photo's folder with its files: the photo is gone for good.
    void Discard() override;

    // Asks the writer for a picture file and opens it as OpenChosenPicture
    // does; kCancelled when the writer chose none.
    PictureResult ChoosePicture();
    // Opens a file the writer chose as the photo's new original, in the
    // normal style. A failure is told to the writer through the desk's host.
    PictureResult OpenChosenPicture(const std::string& path);
    // Makes the photo's picture from a picture file, telling nobody. With
    // `copy_original` the file is copied into the photo's folder as its new
    // original. On failure the photo keeps the picture and files it had.
    PictureResult OpenPicture(const std::string& path, bool copy_original, PhotoStyle style);
    // Makes the picture again from the photo's original in another style;
    // false (and the picture kept) when there is no original to open.
    bool RestylePicture(PhotoStyle style);
    // Loads "photo.png" from the photo's folder in the project folder, as
    // the notes file names it; false (an empty frame) when there is none.
    bool LoadPhoto(const std::string& project_folder);

    // The name of the photo's folder in the working folder, as the notes
    // file keeps it; empty until a picture was chosen.
    const std::string& FolderName() const { return m_folder_name; }
    void SetFolderName(const std::string& name) { m_folder_name = name; }
    // The full path of the photo's folder; empty while it has none.
    const std::string& FolderPath() const { return m_folder_path; }

    // Kept for the notes file; the picture is drawn as it is.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    void SetOffsets(int ox, int oy);

    // The processed picture, invalid while the frame is empty.
    const wxBitmap& Picture() const { return m_picture; }

  protected:
    FloatWindow* MakeFloat(wxWindow* owner, int x, int y) override;

  private:
    IDeskHost* m_host;
    wxBitmap m_frame;
    wxBitmap m_picture;
    std::string m_folder_path;
    std::string m_folder_name;
    double m_zoom = 1.0;
    int m_offset_x = 0;
    int m_offset_y = 0;
};
