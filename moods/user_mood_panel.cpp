#include "moods/user_mood_panel.h"

#include <wx/textctrl.h>

#include "platform/picture_file.h"
#include "projects/mood.h"
#include "projects/user_moods_file.h"
#include "store/app_store.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

namespace {

// The thumbnail made with the mood, beside its "mood.jpg"; invalid when
// the mood is not one of the writer's or has none.
wxBitmap LoadThumbnail(const Mood& mood) {
    const std::string folder = UserMoodFolderOf(g_store->Paths().user_moods_folder, mood.file);
    if (folder.empty()) {
        return wxBitmap();
    }
    const wxImage image = platform::DecodePicture(folder + "/thumb.jpg", wxBITMAP_TYPE_JPEG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace

UserMoodPanel::UserMoodPanel(IuserMoodPanelUser* user, wxWindow* parent, int x, int y, int width,
                             int height, Mood* mood)
    : wxPanel(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height), wxTAB_TRAVERSAL, "panel"),
      m_user(user),
      m_mood(mood) {
    SetBackgroundColour(wxColour(160, 174, 255));

    // The thumbnail covers 150 x 84; a longer side is cut off by the box.
    const wxBitmap thumbnail = LoadThumbnail(*mood);
    if (thumbnail.IsOk()) {
        m_thumbnail = new PictureBox(thumbnail, this, wxID_ANY, wxPoint(5, 5), wxSize(150, 84),
                                     wxBORDER_SIMPLE);
    }

    m_close = new ImageButton(this, this, "xclose", kClose, wxID_ANY, wxPoint(width - 15, 0));
    m_close->SetToolTip("Remove this User Mood");
    m_close->Hide();

    // The writer names the mood by typing over the whole name at once.
    m_name = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(mood->name), wxPoint(165, 40),
                            wxSize(210, 20), 0, wxDefaultValidator, "text");
    m_name->SelectAll();
    m_name->SetFocus();
}

std::string UserMoodPanel::MoodName() const {
    return m_name->GetValue().utf8_string();
}

void UserMoodPanel::ShowCloseButton() {
    m_close->Show();
}

void UserMoodPanel::ButtonPressed(int button_id) {
    if (button_id == kClose && m_user) {
        m_user->DeletePanel(this);
    }
}
