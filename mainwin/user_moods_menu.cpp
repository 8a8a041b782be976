/*
 * Builds and runs the menu of the user's own mood pictures: two fixed commands, then one item for
 * each mood in the store. Item ids count up from kFirstMood in the store's order, and a chosen id
 * is turned back into an index, so the items must be rebuilt whenever the list changes. Adding a
 * picture makes its files first, then shows the dialog, appends the mood, saves the preferences
 * and applies it.
 */
#include "mainwin/user_moods_menu.h"

#include <wx/control.h>

#include "desk/main_back.h"
#include "mainwin/error_box.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "moods/arrange_user_moods_dialog.h"
#include "moods/new_user_mood_dialog.h"
#include "store/app_store.h"
#include "store/user_mood_files.h"
#include "widgets/busy_work.h"

namespace {

// Descriptions and patterns alternate between bars, so a new type needs both halves, and its
// pattern in the first entry too.
const char kPictureWildcard[] =
    "All Picture Files|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff;*.gif|Jpeg Files (*.jpg;*.jpeg) "
    "|*.jpg;*.jpeg|Png files (*.png)|*.png|Bitmap files (*.bmp)|*.bmp|TIFF Files "
    "(*.tif;*.tiff)|*.tif;*.tiff|Giff File (*.gif)|*.gif|Any file (*.*)|*.*";

void SayMoodError(MainWindow& window, const std::string& message) {
    ShowError(&window, message, "Error", wxICON_EXCLAMATION);
}

}  // namespace

user_moods_menu::user_moods_menu(MainWindow& window) : m_window(window) {
    Append(kAdd, "&Add...", wxEmptyString);
    m_arrange = Append(kArrange, "A&rrange", wxEmptyString);
    AppendSeparator();
    Rebuild();
}

void user_moods_menu::Rebuild() {
    // Destroy deletes the items as well as removing them, so the list of pointers must be cleared
    // before it is filled again.
    for (wxMenuItem* item : m_mood_items) {
        Destroy(item);
    }
    m_mood_items.clear();
    int id = kFirstMood;
    for (const AppStore::MoodPtr& mood : g_store->UserMoods()) {
        // A name is shown as written: an "&" in it is no mnemonic.
        m_mood_items.push_back(Append(
            id++, wxControl::EscapeMnemonics(wxString::FromUTF8(mood->name)), wxEmptyString));
    }
    m_arrange->Enable(!g_store->UserMoods().empty());
}

void user_moods_menu::MenuCommand(int id) {
    if (id == kAdd) {
        const std::string path =
            m_window.ChooseFile("Choose a mood picture to open", kPictureWildcard, false, false);
        if (!path.empty()) {
            AddUserMood(path, true);
            Rebuild();
        }
    } else if (id == kArrange) {
        {
            ArrangeUserMoodsDialog dialog;
            dialog.ShowModal();
        }
        Rebuild();
    } else if (id >= kFirstMood) {
        const std::size_t index = static_cast<std::size_t>(id - kFirstMood);
        // An id past the end of the list is ignored: with three moods, kFirstMood + 3 gives index
        // 3 and nothing is applied.
        if (index < g_store->UserMoods().size()) {
            m_window.ApplyMood(g_store->UserMoods()[index]);
        }
    }
}

bool user_moods_menu::AddUserMood(const std::string& path, bool show_errors) {
    const std::string folder = g_store->Paths().user_moods_folder;
    // Decoding and copying a large picture takes seconds: the window stays
    // drawn meanwhile.
    const UserMoodFiles made =
        RunWhileBusy([path, folder] { return MakeUserMoodFiles(path, folder); });
    if (made.result != UserMoodFilesResult::kMade) {
        if (show_errors) {
            if (made.result == UserMoodFilesResult::kUnknownType) {
                SayMoodError(m_window, "Unknown picture type : unable to open picture.");
            }
            if (made.result == UserMoodFilesResult::kNotWritten) {
                SayMoodError(m_window,
                             "Unable to save the mood picture in the user moods folder: the disk "
                             "may be full.");
            } else {
                SayMoodError(m_window, "Unable to open picture.");
            }
        }
        // Nothing has been added to the store at this point, so a failure leaves the list of moods
        // as it was.
        return false;
    }

    Mood mood("User Mood", made.mood_file, false);
    {
        NewUserMoodDialog dialog(mood);
        dialog.ShowModal();  // the mood is kept whichever way the dialog closes
    }
    AppStore::MoodPtr added = g_store->AppendUserMood(mood);
    // The save stands first in the condition so that it runs even when errors are not to be shown.
    if (!g_store->SavePreferences() && show_errors) {
        SayMoodError(m_window, "Unable to save the list of your moods.");
    }
    // The list now holds at least one mood, so Arrange is usable even before the menu is rebuilt.
    m_arrange->Enable(true);
    m_window.ApplyMood(added);
    return true;
}
