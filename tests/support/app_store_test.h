#pragma once

// GUI tests over the application store.

// A GUI test with a freshly made and loaded application store in the
// temporary home. After each test every window is destroyed, the store is
// deleted and the data folder removed, so the next test starts clean.
// Header-only: test programs that use it link the application store.

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"

namespace penwick::test {

class AppStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        g_store = new AppStore;
        g_store->LoadPreferences();
    }
    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows) {
            window->Destroy();
        }
        Yield(1);
        delete g_store;
        g_store = nullptr;
        platform::DeleteFolderTree(HomeFolder() + "/.local/share/.com.penwick.prefs");
    }
};

// A GUI test that starts from an empty data folder with no store: the test
// makes the store (or starts the program, which makes it). Every window and
// the store are gone after it.
class NoStoreTest : public testing::Test {
  protected:
    void SetUp() override { platform::DeleteFolderTree(DataFolder()); }
    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows) {
            window->Destroy();
        }
        Yield(1);
        delete g_store;
        g_store = nullptr;
    }
    static std::string DataFolder() { return HomeFolder() + "/.local/share/.com.penwick.prefs"; }
};

}  // namespace penwick::test
