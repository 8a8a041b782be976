/*
 * Keeps one process-wide log file, whose handle is null while logging is off; LogMessage then
 * returns at once.
 */
#include "platform/diagnostic_log.h"

#include <cstdio>
#include <ctime>

namespace {
FILE* g_log = nullptr;
}

void OpenLog(const std::string& path) {
    CloseLog();
    // The "e" flag closes the handle on exec, so a program started from this one does not inherit
    // it.
    g_log = std::fopen(path.c_str(), "we");
}

void LogMessage(const std::string& message) {
    if (!g_log) {
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::fprintf(g_log, "<time>%d:%d:%d:%d:%d:%d</time><log>%s</log>\n", local.tm_year + 1900,
                 local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                 message.c_str());
    std::fflush(g_log);
}

void CloseLog() {
    if (g_log) {
        std::fclose(g_log);
        g_log = nullptr;
    }
}
