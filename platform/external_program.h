#pragma once

#include <string>
#include <vector>

class wxProcess;

namespace platform {

// The full path of a program found on the PATH, as the shell would find it;
// empty when there is none.
std::string FindProgramOnPath(const std::string& name);

// Starts a program without a shell, with exactly these arguments
// (arguments[0] is the program's path), without waiting for it. The text is
// written to its standard input, which is then closed. Its end is reported
// to `process` (wxEVT_END_PROCESS / wxProcess::OnTerminate) from the event
// loop. Returns the process id, 0 when the program could not be started.
long StartProgram(const std::vector<std::string>& arguments, const std::string& standard_input,
                  wxProcess* process);

}  // namespace platform
