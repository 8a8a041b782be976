/*
 * Saves a window's project and turns the outcome into what the writer is told and asked. Two
 * things are kept apart: the session's working folder, which is written without asking, and the
 * exported project file, which is written only on a Yes. AskToSave and ReadyToClose save the
 * folder first and come to the project file's question afterwards. The session's failed-save flag
 * is shared state: a successful SaveProjectOrSay or SaveWorkingFolder clears it, and while it is
 * set SayUnsaved only logs.
 */
#include "mainwin/save_commands.h"

#include "mainwin/error_box.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "platform/diagnostic_log.h"
#include "store/app_store.h"

namespace {

// Lines of the warning box for the save questions: fewer make the font so
// large that the question is cut off.
const int kSaveQuestionLines = 5;

// The question about the project file, with the label of its No button.
SaveAnswer AskAboutProjectFile(MainWindow& window, const std::string& no_label) {
    switch (AskSaveChanges(window, no_label)) {
        case SaveChangesAnswer::kYes:
            // A Yes whose write fails counts as a cancel, so a caller that can stay does not go on
            // as if the file were written.
            return SaveExportedProjectFile(window, false) ? SaveAnswer::kSaved
                                                          : SaveAnswer::kCancelled;
        case SaveChangesAnswer::kNo:
            return SaveAnswer::kNotSaved;
        case SaveChangesAnswer::kCancel:
            break;
    }
    return SaveAnswer::kCancelled;
}

}  // namespace

std::string DescribeFiles(const std::vector<std::string>& files, const std::string& folder) {
    std::string text;
    for (const std::string& file : files) {
        // The slash is part of the prefix: with the folder "/a/pad", "/a/pad/space1/notes.xml"
        // becomes "space1/notes.xml", while "/a/pad2/x" keeps its full path. A path shorter than
        // the prefix simply does not match.
        std::string name = file.compare(0, folder.size() + 1, folder + "/") == 0
                               ? file.substr(folder.size() + 1)
                               : file;
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

SaveChangesAnswer AskSaveChanges(MainWindow& window, const std::string& no_label) {
    switch (window.AskWriter("Do You Want To Save Your Changed Document?",
                             {"Yes, Save", no_label, "Cancel Close"}, kSaveQuestionLines)) {
        case 0:
            return SaveChangesAnswer::kYes;
        case 1:
            return SaveChangesAnswer::kNo;
        // Whatever is not one of the first two buttons is a cancel, so an unanswered question is
        // not taken as leave to go on.
        default:
            return SaveChangesAnswer::kCancel;
    }
}

bool SaveProjectOrSay(MainWindow& window) {
    ProjectSession& session = window.Session();
    if (session.Save()) {
        session.SetFailedSaveSaid(false);
        return true;
    }
    SayUnsaved(window, session.UnsavedFiles());
    return false;
}

bool SaveWorkingFolder(MainWindow& window, const std::string& consequence) {
    ProjectSession& session = window.Session();
    if (session.Save()) {
        session.SetFailedSaveSaid(false);
        return true;
    }
    const std::string files = DescribeFiles(session.UnsavedFiles(), session.Folder());
    LogMessage("Could not save " + files);
    // This box ignores the failed-save flag: the caller's command stops here, and the writer has
    // to learn why each time.
    ShowError(&window, "Penwick could not save " + files + " in " + session.Folder() + ", so " +
                           consequence + ".");
    return false;
}

void SayUnsaved(MainWindow& window, const std::vector<std::string>& files) {
    ProjectSession& session = window.Session();
    const std::string described = DescribeFiles(files, session.Folder());
    LogMessage("Could not save " + described);
    if (session.FailedSaveSaid()) {
        return;  // said already; the next save that works ends the quiet
    }
    // Set before the box opens, so that another save failing while it is up is only logged.
    session.SetFailedSaveSaid(true);
    ShowError(&window, "Penwick could not save " + described + " in " + session.Folder() +
                           ". The disk may be full or the folder not writable. Your text is still "
                           "in the window; Penwick tries again at the next save.");
}

void QuickSave(MainWindow& window) {
    std::vector<std::string> failed = window.Session().QuickSave();
    // The history belongs to the store, not the session, so it is saved on its own and its path
    // joins the session's failures in one message.
    if (!g_store->SaveHistory()) {
        failed.push_back(g_store->Paths().writing_history);
    }
    if (!failed.empty()) {
        SayUnsaved(window, failed);
    }
}

SaveAnswer AskToSave(MainWindow& window, bool forced) {
    // Leaving a project whose typing is not on disk would drop it.
    if (!SaveWorkingFolder(window, "the window stays on it")) {
        return SaveAnswer::kCancelled;
    }
    return AskAboutChanges(window, forced);
}

SaveAnswer AskAboutChanges(MainWindow& window, bool forced) {
    const ProjectSession& session = window.Session();
    // Unless forced, the session's setting and the preference must both allow the question. kSaved
    // then means only that there was nothing to ask.
    if (!forced && (!session.PromptOnClose() || !g_store->GetBoolPref("always_warn_on_close"))) {
        return SaveAnswer::kSaved;
    }
    if (!session.ChangedSinceProjectFile()) {
        return SaveAnswer::kSaved;
    }
    return AskAboutProjectFile(window, "No");
}

bool ReadyToClose(MainWindow& window, bool can_stay) {
    ProjectSession& session = window.Session();
    // The result is not needed here: UnsavedFiles() names what failed, and the store's own files
    // are added to that list so that one question covers them all.
    session.Save();
    std::vector<std::string> unsaved = session.UnsavedFiles();
    if (!g_store->SavePreferences()) {
        unsaved.push_back(g_store->Paths().data_folder + "/conf");
    }
    if (!g_store->Projects().SaveProjectLists()) {
        unsaved.push_back(g_store->Paths().data_folder + "/open_files");
    }
    if (!g_store->SaveHistory()) {
        unsaved.push_back(g_store->Paths().writing_history);
    }
    // When the close cannot be refused, an answer would change nothing, so this question is left
    // out.
    if (!unsaved.empty() && can_stay) {
        const int close_anyway = 0;
        if (window.AskWriter("Penwick could not save " + DescribeFiles(unsaved, session.Folder()) +
                                 ". If you close now, what was not saved is lost.",
                             {"Close Anyway", "Stay"}, kSaveQuestionLines) != close_anyway) {
            return false;
        }
    }
    if (session.PromptOnClose() && g_store->GetBoolPref("always_warn_on_close") &&
        session.ChangedSinceProjectFile()) {
        // Asked even when the close cannot be refused, since a Yes still writes the project file;
        // a cancel or a failed write then no longer keeps the window open.
        if (AskAboutProjectFile(window, "Don't Save") == SaveAnswer::kCancelled && can_stay) {
            return false;
        }
    }
    return true;
}
