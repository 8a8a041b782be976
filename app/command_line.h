#pragma once

#include <string>
#include <vector>

// What the program was asked to do by its command line. Read before the
// toolkit starts, so that the answers to --help and --version need no
// display and touch no file.
struct CommandLine {
    enum class Action {
        kRun,         // start, opening the first of `files` if there is one
        kHelp,        // print the usage and end
        kVersion,     // print the version and end
        kUsageError,  // print `error` on the error output and end with status 2
    };
    Action action = Action::kRun;
    std::vector<std::string> files;
    std::string error;
};

// Reads the arguments that follow the program's name. "-h"/"--help" and
// "--version" answer at once; any other argument that starts with '-' is an
// unknown option, until "--", after which every argument is a file. A lone
// "-" is a file too. Empty arguments name nothing and are skipped.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The answer to --help.
std::string CommandLineUsage();
// The answer to --version: "Penwick " and the version.
std::string VersionLine();
