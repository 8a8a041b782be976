/*
 * Walks the tree of each top-level window, parents before children, telling a follower to redraw
 * its picture before its window is refreshed.
 */
#include "widgets/mood_followers.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

void RepaintTree(wxWindow* window) {
    if (auto* follower = dynamic_cast<IMoodFollower*>(window)) {
        follower->MoodPictureChanged();
    }
    window->Refresh(false);
    for (wxWindow* child : window->GetChildren()) {
        RepaintTree(child);
    }
}

}  // namespace

void RepaintForNewMood() {
    for (wxWindow* window : wxTopLevelWindows) {
        RepaintTree(window);
    }
}
