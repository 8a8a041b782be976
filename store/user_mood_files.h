#pragma once

#include <string>

// What became of making a user mood's files from a picture.
enum class UserMoodFilesResult {
    kMade,         // "mood_N" holds "mood.jpg" and "thumb.jpg"
    kUnknownType,  // the name does not end in a picture type the program reads
    kUnreadable,   // the file is missing or does not decode as that type
    kNotWritten,   // the folder or a file could not be made; nothing was left
};

struct UserMoodFiles {
    UserMoodFilesResult result;
    std::string mood_file;  // the full path of the new "mood.jpg" when made
};

// Makes the files of a new user mood from the picture: the smallest free
// "mood_N" folder in the user moods folder, holding the picture at its own
// size as "mood.jpg" and its thumbnail (MoodThumbnailSize) as "thumb.jpg",
// both JPEG. The type is taken from the name's ending (".jpg", ".jpeg",
// ".png", ".bmp", ".gif", ".tif", ".tiff", in any letter case). A failure
// after the folder was made deletes it again. Safe on any thread: it shows
// no windows and tells the writer nothing, so a large picture can be done
// on a worker while the window stays drawn.
UserMoodFiles MakeUserMoodFiles(const std::string& picture, const std::string& user_moods_folder);
