// A started program's end comes through the toolkit's event loop, so these
// run as GUI tests.
#include <gtest/gtest.h>

#include <wx/process.h>

#include "platform/external_program.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"

namespace {

// Records the end; deleted by the test, after the end was seen.
class EndWatch : public wxProcess {
  public:
    bool ended = false;
    int status = -1;
    void OnTerminate(int /*pid*/, int exit_status) override {
        ended = true;
        status = exit_status;
    }
};

TEST(StartProgram, WritesStandardInputAndNeverBlocksOnOutput) {
    const std::string file = penwick::test::MakeScratchFolder("start") + "/input";
    // Far more output than a pipe holds, before and after reading the input.
    const std::string script =
        "head -c 400000 /dev/zero; head -c 300000 /dev/zero >&2; cat > \"$1\"; "
        "head -c 200000 /dev/zero; exit 3";
    EndWatch watch;
    const long pid =
        platform::StartProgram({"/bin/sh", "-c", script, "sh", file}, "user = \"a:b\"\n", &watch);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(penwick::test::WaitUntil([&] { return watch.ended; }));
    EXPECT_EQ(watch.status, 3);
    EXPECT_EQ(penwick::test::ReadFile(file), "user = \"a:b\"\n");
}

TEST(StartProgram, AProgramThatEndsAtOnceIsReportedAndWritingToItDoesNoHarm) {
    EndWatch watch;
    const std::string input(200000, 'x');  // more than the pipe holds
    ASSERT_GT(platform::StartProgram({"/bin/true"}, input, &watch), 0);
    ASSERT_TRUE(penwick::test::WaitUntil([&] { return watch.ended; }));
    EXPECT_EQ(watch.status, 0);
}

}  // namespace
