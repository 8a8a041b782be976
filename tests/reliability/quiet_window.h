/*
 * Answers a restore's and a project store's calls without a display: error messages are kept for
 * the test to read, and the other calls do nothing or return a fixed value.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "projects/i_project_window.h"
#include "projects/notebook_restore.h"

// A main window reduced to what the project store and a restore ask of it.
struct QuietWindow : INotebookRestoreWindow, IProjectWindow {
    // Grows in call order and is not cleared here; still empty after a failed restore means nobody
    // was told.
    std::vector<std::string> errors;
    void ShowRestoreError(const std::string& message) override { errors.push_back(message); }
    void ShowRestoreProgress(std::size_t, std::size_t) override {}
    void ClearUndo() override {}
    void ReleaseProjectLock() override {}
    void RetakeProjectLock() override {}
    void OpenWorkingFolder(const std::string&) override {}
    void SetNotebookFile(const std::string&) override {}
    // One object plays both roles, so the pointer is valid only while this window lives.
    IProjectWindow* ProjectWindow() override { return this; }
    // Returns without waiting; -1 is no index into the vector passed.
    int AskWriter(const std::string&, const std::vector<std::string>&, int) override { return -1; }
    bool SaveOpenFolderToNewFile(const std::string&) override { return false; }
    std::string GetProjectFolder() const override { return {}; }
    ProjectInfo* CurrentProject() const override { return nullptr; }
    void SetCurrentProject(ProjectInfo*) override {}
};
