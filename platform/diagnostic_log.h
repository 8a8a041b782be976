#pragma once

#include <string>

// The diagnostic log ".pw.log" in the documents folder, rewritten at every
// start. One record per line:
//   <time>Y:M:D:h:m:s</time><log>message</log>
// in local time, the month counted from 0, numbers without leading zeros,
// the message as given. Each record is flushed at once.

// Opens (truncating) the log at the given path, closing any open one. When
// it cannot be opened, logging is off until the next OpenLog.
void OpenLog(const std::string& path);

// Writes one record when the log is open; never fails visibly.
void LogMessage(const std::string& message);

void CloseLog();
