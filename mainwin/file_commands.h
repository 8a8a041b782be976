#pragma once

#include <string>

#include "projects_ui/projects_window_host.h"

class MainWindow;

// The main window's file commands: new projects, project files (".itx", or
// a plain ".txt" standing in for one), notebooks (".pwkb", the whole data
// folder) and switching between the open working folders. The forms taking
// a path do the work without asking for a file. Each saves the project
// shown into its working folder before anything else takes its place, and
// a failure ends the command.

// Starts a new project in a new working folder (command New), after the
// save question; the new folder's lock takes the old one's place.
void NewProject(MainWindow& window);

// Makes `folder` the window's working folder and takes its lock in place of
// the one held; says so when another program holds it (the window goes on
// with the folder all the same).
void LockWorkingFolder(MainWindow& window, const std::string& folder);
// Loads the window's working folder; false when it holds no pad. A pad
// that could not be read is said.
bool LoadProject(MainWindow& window);

// Shows another working folder that is already open. The folder is taken
// only when its lock is free and what it holds can be read, and the project
// shown only once it is saved and, when due, the save question answered;
// otherwise the window stays on it as it was and says why (a folder that
// is gone or holds no pad is not said).
ProjectOpenResult SwitchToFolder(MainWindow& window, const std::string& folder);
// Loads a working folder into the window without saving the one shown.
bool ShowWorkingFolder(MainWindow& window, const std::string& folder);

// Opens a project file (".itx") or a text file (".txt") as a project of its
// own; any other file is refused with a message, and a file that is not
// there is not found (nothing said). A file that cannot be read, or a
// project shown that cannot be saved, leaves the window on it as it was.
// With `ask`, the save question is asked when due once the project shown
// is saved (a command that asked before choosing the file passes false).
ProjectOpenResult OpenProjectFile(MainWindow& window, const std::string& path, bool ask = false);
// Command Import project file: the save question, then a file to open.
void ImportProjectFile(MainWindow& window);
bool ImportProjectFileFrom(MainWindow& window, const std::string& path);

// Command Save exported project file (always asking for the file) and the
// save question's Yes (asking only when the project has no file yet).
bool SaveExportedProjectFile(MainWindow& window, bool always_ask);
bool SaveExportedProjectFileTo(MainWindow& window, const std::string& path);
// Saves the open project of a working folder (the one shown, or one the
// window left) to a new project file, asking for its name.
bool SaveOpenFolderToNewFile(MainWindow& window, const std::string& folder);

// Commands Save (save_as false: the notebook file known, if any) and Save
// As: the whole data folder into a notebook file.
bool SaveNotebook(MainWindow& window, bool save_as);
bool SaveNotebookTo(MainWindow& window, const std::string& path);
// Command Open: replaces the data folder by a notebook's, asking first
// when `ask`, and asking for the file when no path is given.
void OpenNotebook(MainWindow& window, bool ask, const std::string& path);
// Opens a notebook file named on the command line.
void ToldToOpenNoteBook(MainWindow& window, const std::string& path);

// Opens a file handed to the program (on its command line, or by the
// desktop): a project file (".itx", in any letter case) is imported as the
// Import project file command does, after the same question; any other file
// is opened as a note book. A file that is not there, or is no note book, is
// said before any question is asked.
void OpenGivenFile(MainWindow& window, const std::string& path);
