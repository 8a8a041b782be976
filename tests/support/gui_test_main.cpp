// Main of the GUI test programs: a temporary home, the toolkit started once
// on the display (xvfb-run in tests), then every test. Tests create real
// windows and pump events with penwick::test::Yield().
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "tests/support/temp_home.h"

namespace {
class TestApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    penwick::test::TempHome home;
    wxApp::SetInstance(new TestApp);
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    if (!wxEntryStart(wx_argc, wx_argv) || !wxTheApp->CallOnInit()) {
        return 2;
    }
    wxInitAllImageHandlers();
    // A failed toolkit assertion fails the test instead of opening a dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line)
            << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
    });
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
