#pragma once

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

}  // namespace penwick::test
