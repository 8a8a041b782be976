#pragma once

// GUI tests over the application store, in the temporary home. After each
// test every window is destroyed and the store deleted, so the next test
// starts clean. Header-only: test programs that use it link the application
// store.

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"

namespace penwick::test {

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

// The same with a freshly made and loaded store; the data folder goes after
// the test too.
class AppStoreTest : public NoStoreTest {
  protected:
    void SetUp() override {
        NoStoreTest::SetUp();
        g_store = new AppStore;
        g_store->LoadPreferences();
    }
    void TearDown() override {
        NoStoreTest::TearDown();
        platform::DeleteFolderTree(DataFolder());
    }
};

}  // namespace penwick::test
