#pragma once

// The writer's own moods under the test display: moods made in the store's
// user moods folder the way adding one makes them, and modal dialogs driven
// from inside their loop. Header-only, for the mood windows' GUI tests.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "platform/file_system.h"
#include "projects/mood.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/modal_watchdog.h"

namespace penwick::test {

class UserMoodsTest : public AppStoreTest {
  protected:
    // A user mood made from `picture`: "mood.jpg" in the next free mood_N
    // folder, the thumbnail (`thumbnail`, else the picture scaled to cover
    // 150 x 84) as "thumb.jpg" beside it, appended to the store's list.
    static Mood* AddMood(const std::string& name, const wxImage& picture,
                         const wxImage& thumbnail = wxImage()) {
        const std::string folder =
            platform::NewNumberedFolder(g_store->Paths().user_moods_folder, "mood_", "");
        EXPECT_FALSE(folder.empty());
        EXPECT_TRUE(picture.SaveFile(folder + "/mood.jpg", wxBITMAP_TYPE_JPEG));
        wxImage thumb = thumbnail;
        if (!thumb.IsOk()) {
            const ThumbnailSize size = MoodThumbnailSize(picture.GetWidth(), picture.GetHeight());
            thumb = picture.Scale(size.width, size.height, wxIMAGE_QUALITY_NORMAL);
        }
        EXPECT_TRUE(thumb.SaveFile(folder + "/thumb.jpg", wxBITMAP_TYPE_JPEG));
        return g_store->AppendUserMood(Mood(name, folder + "/mood.jpg", false)).get();
    }

    // A mood made from one of the program's own pictures.
    static Mood* AddTextureMood(const std::string& name, const std::string& texture) {
        wxImage picture(g_store->Paths().resource_folder + "textures/" + texture,
                        wxBITMAP_TYPE_JPEG);
        EXPECT_TRUE(picture.IsOk()) << texture;
        return AddMood(name, picture);
    }

    static std::string MoodFolder(int number) {
        return g_store->Paths().user_moods_folder + "/mood_" + std::to_string(number);
    }

    // Without a window manager a dialog without a parent opens in the
    // corner of the screen whatever it asked for; puts a shown one where it
    // belongs.
    static void PlaceOnScreen(wxDialog* dialog) {
        dialog->Move(0, 0);
        dialog->Move(100, 100);
        Yield(10);
    }

    // Shows the dialog modally and runs `action` inside its modal loop;
    // returns ShowModal's result.
    static int ShowModalWhile(wxDialog* dialog, const std::function<void()>& action) {
        ModalWatchdog watchdog(dialog);
        wxTheApp->CallAfter([action] {
            Yield();
            action();
        });
        return dialog->ShowModal();
    }
};

}  // namespace penwick::test
