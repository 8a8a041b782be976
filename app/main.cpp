#include <wx/app.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_app.h"

// The command line is read before the toolkit starts: --help and --version
// answer without a display, and the toolkit is given no arguments, so that
// a file whose name looks like one of its options is still a file.
int main(int argc, char** argv) {
    CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::kHelp:
            std::cout << CommandLineUsage();
            return 0;
        case CommandLine::Action::kVersion:
            std::cout << VersionLine();
            return 0;
        case CommandLine::Action::kUsageError:
            std::cerr << line.error;
            return 2;
        case CommandLine::Action::kRun:
            break;
    }
    wxApp::SetInstance(new MainApp(std::move(line.files)));
    int toolkit_argc = 1;
    char* toolkit_argv[] = {argv[0], nullptr};
    return wxEntry(toolkit_argc, toolkit_argv);
}
