#pragma once

// A window that keeps its own picture of the mood behind it (a label or a
// list veiled over the desk) and draws it again when the mood's picture
// changes.
class IMoodFollower {
  public:
    virtual ~IMoodFollower() = default;
    virtual void MoodPictureChanged() = 0;
};

// After the mood's picture changed: every window of the program is
// repainted, and the followers among them redraw their pictures first.
void RepaintForNewMood();
