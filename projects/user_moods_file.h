#pragma once

#include <string>
#include <vector>

#include "projects/mood.h"

// The writer's own moods live in the user moods folder: one folder
// "mood_N" per mood holding "mood.jpg" and "thumb.jpg", and the list
// "moods.conf". Stored names are data: only a "mood_" + digits folder
// directly inside the user moods folder is ever read or deleted as a mood.

// The full path of the user mood picture a stored name means:
// "mood_<digits>/mood.jpg" relative to the folder (either slash), or that
// same path in full. Empty for any other name.
std::string UserMoodPicturePath(const std::string& user_moods_folder, const std::string& stored);

// The "mood_N" folder of a user mood picture path; empty when the path is
// not one (see above).
std::string UserMoodFolderOf(const std::string& user_moods_folder, const std::string& file);

// The moods listed in "moods.conf", in order: entries with a name and the
// name of a user mood picture. None when the file is missing or unreadable;
// one that does not parse is first copied beside itself as
// "moods.conf_bad.xml".
std::vector<Mood> LoadUserMoodsFile(const std::string& user_moods_folder);

// Writes "moods.conf" listing the moods in order, each file relative to the
// folder with "/"; false when it could not be written (the old file stays).
bool SaveUserMoodsFile(const std::string& user_moods_folder, const std::vector<const Mood*>& moods);
