/*
 * Exercises a picture cache through its folder on disk: Lookup gives an address a file path and
 * says whether the address was already known, Save writes the index cache.xml, and the constructor
 * reads it back and cleans the folder. A restart is played by ending one TwitterCache and
 * constructing another on the same folder. Lookup only hands out names, so the tests write the
 * picture files themselves in place of a downloader.
 */
#include "twitter/twitter_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_home.h"

namespace twitter {
namespace {

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

// Has to follow the write, which would reset the modification time. The ASSERT leaves only this
// function, so a caller goes on after a failure.
void SetAge(const std::string& path, std::time_t seconds) {
    const std::time_t when = std::time(nullptr) - seconds;
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A cache whose index names one downloaded picture of the given age.
std::string CacheWithPicture(const std::string& folder, const std::string& url,
                             const std::string& bytes, std::time_t age) {
    std::string path;
    {
        // The inner scope ends this cache before the picture exists, so a test starts from files
        // alone. Save must therefore keep an entry whose file is not there yet.
        TwitterCache cache(folder);
        EXPECT_FALSE(cache.Lookup(url, path));
        EXPECT_TRUE(cache.Save());
    }
    WriteFile(path, bytes);
    SetAge(path, age);
    return path;
}

TEST(TwitterCache, AnAddressLookedUpTwiceIsCachedTheSecondTime) {
    const std::string folder = MakeScratchFolder("cache_twice");
    TwitterCache cache(folder);
    std::string first;
    std::string second;
    EXPECT_FALSE(cache.Lookup("http://pics.test/a/b.png", first));
    EXPECT_TRUE(cache.Lookup("http://pics.test/a/b.png", second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.rfind(folder + "/", 0), 0u);
    EXPECT_EQ(platform::FileNameOf(first).size(), 36u + 4u);
    EXPECT_FALSE(platform::FileExists(first));
}

TEST(TwitterCache, FileNamesKeepOnlyShortPlainExtensions) {
    const std::string folder = MakeScratchFolder("cache_names");
    TwitterCache cache(folder);
    // Query and fragment do not count, so size=big.exe leaves photo.JPEG its own extension. Six
    // letters are too long, and the end of a bare host name is no extension.
    const struct {
        const char* url;
        const char* suffix;  // after the 36-character uuid
    } cases[] = {
        {"http://pics.test/p/normal.png", ".png"},
        {"http://pics.test/p/photo.JPEG?size=big.exe", ".JPEG"},
        {"http://pics.test/p/x.webp#frag.sh", ".webp"},
        {"http://pics.test/p/archive.tar.gz", ".gz"},
        {"http://pics.test/p/long.abcdef", ""},
        {"http://pics.test/p/evil.p/../ng", ""},
        {"http://pics.test/p/odd.p%2Fng", ""},
        {"http://pics.test/p/dotted.", ""},
        {"http://pics.test/p/none", ""},
        {"http://pics.example.com", ""},
        {"http://pics.test/dir.png/", ""},
    };
    for (const auto& c : cases) {
        std::string path;
        EXPECT_FALSE(cache.Lookup(c.url, path)) << c.url;
        const std::string name = platform::FileNameOf(path);
        EXPECT_EQ(path, folder + "/" + name) << c.url;
        ASSERT_GE(name.size(), 36u) << c.url;
        EXPECT_EQ(name.substr(36), c.suffix) << c.url;
    }
}

TEST(TwitterCache, TheIndexIsKeptAcrossStartsForPicturesThatArrived) {
    const std::string folder = MakeScratchFolder("cache_index");
    const std::string url = "http://pics.test/a?x=1&y=<2>";
    const std::string kept = CacheWithPicture(folder, url, "picture", 60);
    {
        // This second start only adds an address whose picture never arrives; the third start
        // drops it because its file is missing.
        TwitterCache cache(folder);
        std::string never_downloaded;
        cache.Lookup("http://pics.test/never.png", never_downloaded);
        ASSERT_TRUE(cache.Save());
    }
    TwitterCache cache(folder);
    EXPECT_EQ(cache.Entries().size(), 1u);  // the one never downloaded is dropped
    std::string path;
    EXPECT_TRUE(cache.Lookup(url, path));
    EXPECT_EQ(path, kept);
    const std::string index = ReadFile(folder + "/cache.xml");
    EXPECT_NE(index.find("<cache>\n <file>\n  <url>"), std::string::npos) << index;
}

TEST(TwitterCache, AnOldPictureIsFetchedAgainAndItsFileGoesAtTheNextStart) {
    const std::string folder = MakeScratchFolder("cache_old");
    const std::string url = "http://pics.test/old.png";
    // One minute past a day counts as too old, while the 60 seconds used elsewhere do not.
    const std::string old_path = CacheWithPicture(folder, url, "picture", 86400 + 60);
    std::string new_path;
    {
        TwitterCache cache(folder);
        EXPECT_TRUE(platform::FileExists(old_path));
        // The stale address moves to a new file name, which leaves the old file an orphan for the
        // next constructor to remove.
        EXPECT_FALSE(cache.Lookup(url, new_path));
        EXPECT_NE(new_path, old_path);
        EXPECT_TRUE(platform::FileExists(old_path));  // still on disk until the next start
        ASSERT_TRUE(cache.Save());
    }
    WriteFile(new_path, "fresh");
    TwitterCache cache(folder);
    EXPECT_FALSE(platform::FileExists(old_path));
    EXPECT_TRUE(platform::FileExists(new_path));
}

TEST(TwitterCache, AnEmptyPictureIsFetchedAgain) {
    const std::string folder = MakeScratchFolder("cache_empty");
    const std::string url = "http://pics.test/empty.png";
    // Only a minute old, so it is the zero size and not the age that makes it unusable.
    const std::string old_path = CacheWithPicture(folder, url, "", 60);
    TwitterCache cache(folder);
    std::string path;
    EXPECT_FALSE(cache.Lookup(url, path));
    EXPECT_NE(path, old_path);
}

TEST(TwitterCache, OrphansGoButAnswersPagesAndSubFoldersStay) {
    const std::string folder = MakeScratchFolder("cache_orphans");
    // The content x is no valid index, so the cache knows none of these files. What stays does so
    // by its ending or by lying in a sub-folder, which the clean-up leaves alone.
    for (const char* name : {"friends.xml", "friends.html", "cache.xml", "stray.png", "stray"}) {
        WriteFile(folder + "/" + name, "x");
    }
    ASSERT_TRUE(platform::EnsureFolder(folder + "/sub"));
    WriteFile(folder + "/sub/inner.png", "x");
    TwitterCache cache(folder);
    for (const char* name : {"friends.xml", "friends.html", "cache.xml", "sub/inner.png"}) {
        EXPECT_TRUE(platform::FileExists(folder + "/" + name)) << name;
    }
    EXPECT_FALSE(platform::FileExists(folder + "/stray.png"));
    EXPECT_FALSE(platform::FileExists(folder + "/stray"));
}

TEST(TwitterCache, ADamagedIndexStartsEmpty) {
    const std::string folder = MakeScratchFolder("cache_damaged");
    // A cut index, eight bytes of noise whose length is given because the first is zero, and an
    // entry under the wrong root. That last one names cache.xml, which exists in the folder, so a
    // missing file cannot be the reason for refusing it.
    for (const std::string& index :
         {std::string("<cache><file><url>http://a</url><file>"), std::string("\0\xff<<>>&&", 8),
          std::string("<other><file><url>http://a</url><file>") + folder + "/cache.xml</file>"}) {
        WriteFile(folder + "/cache.xml", index);
        TwitterCache cache(folder);
        EXPECT_TRUE(cache.Entries().empty());
        std::string path;
        EXPECT_FALSE(cache.Lookup("http://a", path));
    }
}

TEST(TwitterCache, AnIndexNamingFilesElsewhereIsNotFollowed) {
    const std::string folder = MakeScratchFolder("cache_elsewhere");
    const std::string outside = MakeScratchFolder("cache_outside") + "/secret.png";
    WriteFile(outside, "keep me");
    // The index is well formed and its file exists and is fresh, so only the place outside the
    // folder can rule the entry out. The clean-up must not delete that file either.
    WriteFile(folder + "/cache.xml",
              "<?xml version=\"1.0\"?>\n<cache><file><url>http://a</url><file>" + outside +
                  "</file></file></cache>");
    TwitterCache cache(folder);
    EXPECT_TRUE(cache.Entries().empty());
    EXPECT_EQ(ReadFile(outside), "keep me");
}

}  // namespace
}  // namespace twitter
