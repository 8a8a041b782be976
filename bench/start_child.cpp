/*
 * Runs one toolkit session around two callbacks, returning 1, 2 or 3 when a step fails.
 */
#include "start_child.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

namespace {

class ChildApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

}  // namespace

int RunStartChild(int argc, char** argv, const std::function<void()>& show,
                  const std::function<void()>& close) {
    if (argc != 2) {
        return 1;
    }
    const int report_fd = std::atoi(argv[1]);
    wxApp::SetInstance(new ChildApp);
    // The toolkit is given only the program name, not the descriptor argument.
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    if (!wxEntryStart(wx_argc, wx_argv) || !wxTheApp->CallOnInit()) {
        return 2;
    }
    show();
    const char drawn = '1';
    if (write(report_fd, &drawn, 1) != 1) {
        return 3;
    }
    ::close(report_fd);
    // This is the callback; the parameter hides the system call, hence the :: above.
    close();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
