#pragma once

// Main windows under the test display, each showing a project of the
// temporary home. Header-only, for the main window's GUI tests.

#include <string>

#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "text/base_text_view.h"

namespace penwick::test {

class MainWindowTestBase : public AppStoreTest {
  protected:
    // A shown window with a new project, its pad holding `pad_text`.
    static MainWindow* NewWindow(const wxString& pad_text = wxString()) {
        auto* window = new MainWindow("New Project", 0, 0, 800, 700);
        window->Show();
        Yield();
        if (!pad_text.empty()) {
            window->GetProjectsView()->ActivePad()->set_text(pad_text);
        }
        return window;
    }
    // A shown window with the project of a working folder.
    static MainWindow* OpenWindow(const std::string& folder) {
        auto* window = new MainWindow("", folder, 0, 0, 800, 700);
        window->Show();
        Yield();
        return window;
    }
    // Saves and closes the window, then opens its project again.
    static MainWindow* Reopen(MainWindow* window) {
        const std::string folder = window->Session().Folder();
        EXPECT_TRUE(window->Session().Save());
        window->Close(true);
        Yield();
        return OpenWindow(folder);
    }
};

}  // namespace penwick::test
