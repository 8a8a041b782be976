/*
 * Turns the program's arguments into one CommandLine answer and supplies the texts for help and
 * version. ReadCommandLine walks the arguments once, collecting files until an option settles the
 * outcome. Nothing here prints or exits; the caller acts on the returned action.
 */
#include "app/command_line.h"

#include "settings/preferences.h"

namespace {

CommandLine Answer(CommandLine::Action action, std::string error = "") {
    CommandLine line;
    line.action = action;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool options_ended = false;
    // The first option decides: help, the version, or one not understood.
    for (const std::string& argument : arguments) {
        // Without this skip an empty string would count as a file, since argument[0] of an empty
        // std::string is the null character and not '-'.
        if (argument.empty()) {
            continue;
        }
        // options_ended is tested first, so a second "--" is a file too: "--", "--help", "--"
        // gives the files "--help" and "--".
        if (options_ended || argument == "-" || argument[0] != '-') {
            line.files.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "-h" || argument == "--help") {
            // A fresh answer drops the files collected so far: "novel.pwkb", "--help" returns
            // kHelp with no files.
            return Answer(CommandLine::Action::kHelp);
        } else if (argument == "--version") {
            return Answer(CommandLine::Action::kVersion);
        } else {
            return Answer(CommandLine::Action::kUsageError,
                          "penwick: unknown option '" + argument +
                              "'\nTry 'penwick --help' for more information.\n");
        }
    }
    return line;
}

std::string CommandLineUsage() {
    return "Usage: penwick [OPTION...] [FILE...]\n"
           "\n"
           "Penwick is a writing desk: a pad of ruled paper to write on, with sticky\n"
           "notes and photos on the desk around it.\n"
           "\n"
           "Penwick opens the first FILE in a new window once it has started:\n"
           "  a project file (.itx) is imported as a new project, as the File menu's\n"
           "    \"Import project file...\" does;\n"
           "  any other file is opened as a note book (.pwkb), which replaces all the\n"
           "    projects Penwick holds; Penwick asks first.\n"
           "Further files are ignored.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --         end of options: every argument after it is a FILE, even one\n"
           "                 that starts with '-'\n";
}

std::string VersionLine() {
    return std::string("Penwick ") + kPenwickVersion + "\n";
}
