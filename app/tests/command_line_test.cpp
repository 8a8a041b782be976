/*
 * Checks the reading of the command line and its printed texts without starting the toolkit. One
 * table pairs argument vectors with the expected action, files and error, and a loop runs each row
 * through ReadCommandLine. A second test checks the help text for its content and line width, and
 * the version line for its exact form.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "settings/preferences.h"

namespace {

using Action = CommandLine::Action;
using Arguments = std::vector<std::string>;

}  // namespace

TEST(ReadCommandLine, TellsTheActionAndTheFilesOfEachArgumentVector) {
    struct Case {
        Arguments arguments;
        Action action;
        Arguments files;
        // Read only for kUsageError rows; the other rows leave it empty and expect an empty error.
        std::string unknown;  // the option an error names
    };
    const Case cases[] = {
        {{}, Action::kRun, {}, ""},
        {{"novel.pwkb"}, Action::kRun, {"novel.pwkb"}, ""},
        {{"/home/w/Story One.ITX", "second.pwkb"},
         Action::kRun,
         {"/home/w/Story One.ITX", "second.pwkb"},
         ""},
        {{"--help"}, Action::kHelp, {}, ""},
        {{"-h"}, Action::kHelp, {}, ""},
        {{"novel.pwkb", "--help"}, Action::kHelp, {}, ""},
        {{"--version"}, Action::kVersion, {}, ""},
        {{"--version", "--frobnicate"}, Action::kVersion, {}, ""},
        {{"--frobnicate"}, Action::kUsageError, {}, "--frobnicate"},
        {{"-x"}, Action::kUsageError, {}, "-x"},
        {{"--frobnicate", "--help"}, Action::kUsageError, {}, "--frobnicate"},
        {{"--help=yes"}, Action::kUsageError, {}, "--help=yes"},
        {{"-hv"}, Action::kUsageError, {}, "-hv"},
        {{"novel.pwkb", "-x"}, Action::kUsageError, {}, "-x"},
        // "--" ends the options: what follows is a file whatever it looks like.
        {{"--", "-x"}, Action::kRun, {"-x"}, ""},
        {{"--", "--help", "--"}, Action::kRun, {"--help", "--"}, ""},
        {{"a.pwkb", "--", "-b.itx"}, Action::kRun, {"a.pwkb", "-b.itx"}, ""},
        // A lone dash is a file's name; an empty argument names nothing.
        {{"-"}, Action::kRun, {"-"}, ""},
        {{"", "story.itx", ""}, Action::kRun, {"story.itx"}, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            // The brackets make empty arguments visible in a failure: "", "story.itx", "" is shown
            // as "[] [story.itx] [] ".
            shown += "[" + argument + "] ";
        }
        SCOPED_TRACE(shown);
        CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // Help, version and error rows expect no files even when one came before the option, as in
        // "novel.pwkb", "-x".
        EXPECT_EQ(line.files, c.files);
        if (c.action == Action::kUsageError) {
            EXPECT_EQ(line.error, "penwick: unknown option '" + c.unknown +
                                      "'\nTry 'penwick --help' for more information.\n");
        } else {
            EXPECT_EQ(line.error, "");
        }
    }
}

TEST(ReadCommandLine, TheHelpSaysWhatTheProgramIsHowFilesOpenAndTheOptions) {
    const std::string usage = CommandLineUsage();
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(usage.rfind("Usage: penwick [OPTION...] [FILE...]\n", 0), 0u) << usage;
    // The part "--  " ends in two spaces so that it matches the entry for the bare "--" and not
    // the start of "--help" or "--version".
    for (const char* part :
         {"writing desk", ".pwkb", ".itx", "-h, --help", "--version", "--  ", "note book"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // Steps from one newline to the next. end - start leaves out the newline itself, so a line may
    // hold up to 79 characters.
    for (size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 79u) << "fits a terminal: " << usage.substr(start, end - start);
    }
    EXPECT_EQ(VersionLine(), std::string("Penwick ") + kPenwickVersion + "\n");
}
