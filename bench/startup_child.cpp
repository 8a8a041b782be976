// One start of a program for the start-up benchmark, in a process of its
// own: "startup_child bare FD" or "startup_child penwick FD". The toolkit is
// started, the program's window is shown and drawn, and one byte is written
// to the descriptor FD at that moment; the benchmark times the process from
// its launch to that byte. The window is then closed the ordinary way.
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>

#include "gui_events.h"
#include "start_cases.h"

namespace {

class ChildApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

void ReportDrawn(int fd) {
    const char drawn = '1';
    if (write(fd, &drawn, 1) != 1) {
        std::exit(3);
    }
    close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 1;
    }
    const std::string program = argv[1];
    const int report_fd = std::atoi(argv[2]);
    wxApp::SetInstance(new ChildApp);
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    if (!wxEntryStart(wx_argc, wx_argv) || !wxTheApp->CallOnInit()) {
        return 2;
    }
    if (program == "bare") {
        wxFrame* frame = ShowBareFrame();
        ReportDrawn(report_fd);
        frame->Destroy();
        DrainEvents();
    } else {
        PenwickStart penwick;
        penwick.Open();
        ReportDrawn(report_fd);
        penwick.Close();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
