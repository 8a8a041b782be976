#pragma once

#include <functional>

// The main of a program started by the start-up benchmark, in a process of
// its own: "PROGRAM FD". It starts the toolkit, calls `show` (which returns
// once its window is drawn), writes one byte to the descriptor FD at that
// moment, and calls `close`. The benchmark times the process from its
// launch to that byte.
int RunStartChild(int argc, char** argv, const std::function<void()>& show,
                  const std::function<void()>& close);
