// Main of the headless test programs: a temporary home, wx's base library
// started once, then every test.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/string.h>

#include "tests/support/temp_home.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    penwick::test::TempHome home;
    wxInitializer wx;
    if (!wx.IsOk()) {
        return 2;
    }
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line)
            << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
    });
    return RUN_ALL_TESTS();
}
