// The program the crash harness kills:
//   crash_save_child DATA_FOLDER FIRST [COUNT]
// saves the crash project into DATA_FOLDER as version FIRST, then FIRST + 1
// and so on, COUNT times or until it is killed. Before each save it writes
// the version's number and a line break to its standard output in one
// write, so the harness knows which save it cut short.
#include <unistd.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/crash_project.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: crash_save_child DATA_FOLDER FIRST [COUNT]\n");
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        return 2;
    }
    const CrashProject project(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = argc == 4 ? std::atoi(argv[3]) : -1;
    for (int version = first; count < 0 || version < first + count; ++version) {
        const std::string line = std::to_string(version) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 3;
        }
        if (!project.Save(version)) {
            std::fprintf(stderr, "crash_save_child: save %d failed\n", version);
            return 4;
        }
    }
    return 0;
}
