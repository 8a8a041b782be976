/*
 * Looks program names up through a table that pairs each one with whether a runnable file should
 * be found. Two scratch scripts with the same text differ only in their execute bits, so
 * permission alone decides their results.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/external_program.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::WriteFile;

TEST(FindProgramOnPath, FindsWhatTheShellWouldRunAndNothingElse) {
    const std::string folder = MakeScratchFolder("programs");
    const std::string runnable = folder + "/runnable";
    const std::string plain = folder + "/plain";
    WriteFile(runnable, "#!/bin/sh\n");
    WriteFile(plain, "#!/bin/sh\n");
    chmod(runnable.c_str(), 0755);
    chmod(plain.c_str(), 0644);

    struct Case {
        std::string name;
        bool found;
    };
    const Case cases[] = {
        {"sh", true},
        {"no-such-program-anywhere", false},
        {"/bin/sh", true},
        {runnable, true},
        {plain, false},
        {folder, false},  // a folder is not a program
        {folder + "/missing", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::string path = platform::FindProgramOnPath(c.name);
        EXPECT_EQ(!path.empty(), c.found) << c.name;
        // A name with a slash is a path already and must come back unchanged. Where a bare name is
        // found depends on the machine, so sh is checked below only by its first and last
        // characters.
        if (c.found && c.name.find('/') != std::string::npos) {
            EXPECT_EQ(path, c.name);
        }
    }
    const std::string sh = platform::FindProgramOnPath("sh");
    EXPECT_EQ(sh.front(), '/');
    EXPECT_EQ(sh.substr(sh.size() - 3), "/sh");
}
