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
// What the program writes to its standard output and error is read and
// dropped, so it never blocks on a full pipe. A program that ends at once
// may be reported before this returns: the process object must then still
// exist, so its owner deletes it from the event loop, not in OnTerminate.
// A name that cannot be run is not known here: the child ends with status
// 255 (look it up with FindProgramOnPath first).
long StartProgram(const std::vector<std::string>& arguments, const std::string& standard_input,
                  wxProcess* process);

}  // namespace platform
