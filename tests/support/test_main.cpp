// Main of the headless test programs: a temporary home, wx's base library
// started once, then every test.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "tests/support/temp_home.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    penwick::test::TempHome home;
    wxInitializer wx;
    if (!wx.IsOk()) {
        return 2;
    }
    return RUN_ALL_TESTS();
}
