#pragma once

class MainWindow;

// What the Projects window does to the window's project beyond the file
// commands: saving it without a question, and closing it for good. The
// switches themselves are the file commands' SwitchToFolder and
// OpenProjectFile.

// Saves the project into its working folder (a failure is said once until
// a save works); with `with_project_file`, also writes its project file,
// asking for its name when it has none yet. False when something could not
// be saved or the writer cancelled the file's name.
bool SaveProjectQuietly(MainWindow& window, bool with_project_file);

// Closes the project shown: its working folder is deleted, its open-files
// entry removed and its lock released, and the window shows an empty pad
// and desks with no project until it is given another one. What the project
// file does not hold is gone: the caller saved or asked first.
void CloseCurrentProject(MainWindow& window);
