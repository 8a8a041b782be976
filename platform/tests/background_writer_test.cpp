/*
 * Tests BackgroundWriter on real files in scratch folders: a batch goes in through Start, and Wait
 * hands back the paths that failed and clears the way for the next batch.
 */
#include "platform/background_writer.h"

#include <gtest/gtest.h>

#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using platform::BackgroundWriter;

TEST(BackgroundWriter, WritesEveryFileOfABatchAndReportsTheOnesThatFailed) {
    std::string folder = MakeScratchFolder("background");
    WriteFile(folder + "/pad.txt", "old pad");
    BackgroundWriter writer;
    // The folder "missing" is never made, so the second write fails; the third shows that the
    // batch carries on after it.
    ASSERT_TRUE(writer.Start({{folder + "/pad.txt", "new pad"},
                              {folder + "/missing/notes.xml", "<notes/>"},
                              {folder + "/paper.xml", "<paper/>"}}));
    EXPECT_EQ(writer.Wait(), std::vector<std::string>{folder + "/missing/notes.xml"});
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "new pad");
    EXPECT_EQ(ReadFile(folder + "/paper.xml"), "<paper/>");
    EXPECT_FALSE(writer.Busy());
    EXPECT_TRUE(writer.Wait().empty()) << "failures are given once";
}

TEST(BackgroundWriter, StartsNoBatchUntilThePreviousOneWasCollected) {
    std::string folder = MakeScratchFolder("background");
    BackgroundWriter writer;
    ASSERT_TRUE(writer.Start({{folder + "/a.txt", "first"}}));
    // Finished or not, its result has not been read: an older batch must
    // never land after a newer one, and its failures must reach somebody.
    EXPECT_FALSE(writer.Start({{folder + "/a.txt", "second"}}));
    writer.Wait();
    EXPECT_EQ(ReadFile(folder + "/a.txt"), "first");
    ASSERT_TRUE(writer.Start({{folder + "/a.txt", "second"}}));
    writer.Wait();
    EXPECT_EQ(ReadFile(folder + "/a.txt"), "second");
}

TEST(BackgroundWriter, ABatchUnderWayIsFinishedWhenTheWriterGoes) {
    std::string folder = MakeScratchFolder("background");
    // 4 << 20 is 4,194,304 bytes, enough that the write is likely still running when the writer
    // goes.
    std::string big(4 << 20, 'x');
    {
        // No Wait here: leaving the block destroys the writer, and that alone must see the batch
        // through to its end.
        BackgroundWriter writer;
        ASSERT_TRUE(writer.Start({{folder + "/big.txt", big}}));
    }
    EXPECT_EQ(ReadFile(folder + "/big.txt").size(), big.size());
}
