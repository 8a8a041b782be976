#pragma once

#include <string>

class wxXmlNode;

// A named background picture for the desk. A built-in mood's file is a name
// in the "textures" folder; a writer's own mood's file is the full path of
// its "mood.jpg" in a "mood_N" folder of the user moods folder.
struct Mood {
    Mood() = default;
    Mood(std::string mood_name, std::string mood_file, bool is_internal)
        : name(std::move(mood_name)), file(std::move(mood_file)), internal(is_internal) {}
    // A mood record of "conf": the children "internal" ("1" is true; a
    // record without one is built in), "name" and "file"; others ignored.
    explicit Mood(const wxXmlNode* record);

    std::string name;
    std::string file;
    bool internal = false;
};

// The size of a mood's thumbnail: the picture scaled, keeping its shape, to
// the smallest size that covers 150 x 84, so one side is 150 or 84.
struct ThumbnailSize {
    int width;
    int height;
};
ThumbnailSize MoodThumbnailSize(int width, int height);
