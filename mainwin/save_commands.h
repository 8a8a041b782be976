#pragma once

#include <string>
#include <vector>

#include "projects_ui/projects_window_host.h"

class MainWindow;

// The main window's saving as the writer sees it: failed saves said in
// words, the save question about the project file, and what closing asks.

// The save question's outcome.
enum class SaveAnswer {
    // Saved, or there was nothing to ask about: go on.
    kSaved,
    // The writer chose not to save the project file: go on.
    kNotSaved,
    // The writer cancelled, or a save failed: stay.
    kCancelled,
};

// "pad.txt, space1/notes.xml" from the paths of files: those in `folder`
// are named from it.
std::string DescribeFiles(const std::vector<std::string>& files, const std::string& folder);

// Asks "Do You Want To Save Your Changed Document?" over the window, with
// the label of its No button; saves nothing.
SaveChangesAnswer AskSaveChanges(MainWindow& window, const std::string& no_label);

// Saves the window's project into its working folder, telling the writer in
// words when that failed; a save that fails again and again is said once
// until one succeeds.
bool SaveProjectOrSay(MainWindow& window);
// Saves the project quietly into its working folder; on failure tells the
// writer so, and what follows from it (`consequence`), and returns false.
bool SaveWorkingFolder(MainWindow& window, const std::string& consequence);
// Tells the writer that the files could not be saved, unless a failure was
// said already since the last save that worked.
void SayUnsaved(MainWindow& window, const std::vector<std::string>& files);
// The quick save's look for what changed; what the previous one could not
// write is said.
void QuickSave(MainWindow& window);

// The working folder is saved quietly first (a failure is said and ends
// the command); the question then concerns only the project file, and is
// asked only when the project changed since it was opened or its project
// file written, and only when `forced` or the window may prompt on close.
SaveAnswer AskToSave(MainWindow& window, bool forced);
// The question alone, for a command that saved the working folder itself.
SaveAnswer AskAboutChanges(MainWindow& window, bool forced);

// Saves everything before the window closes. When something could not be
// saved, or the project file would be left behind its project, the writer
// is asked (when the close can be refused); false when the window stays.
bool ReadyToClose(MainWindow& window, bool can_stay);
