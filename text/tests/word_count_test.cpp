/*
 * Tests three things: the word count of a text, the worker that counts in the background, and the
 * caption made from a count. Counting and captions run mostly from tables of inputs and expected
 * results. The worker test gives in many texts quickly, gathers the reported tickets and counts
 * under a mutex, and waits for the last ticket before checking them.
 */
#include "text/word_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "text/word_count_worker.h"

namespace {

struct CountCase {
    const char* text;
    std::size_t words;
};

// A single hyphen between letters joins them, while "word--word" gives 2. Chinese and Japanese
// characters count one each, so "我爱你 中国" is 3 + 2 = 5; emoji and lone punctuation add nothing.
const CountCase kCounts[] = {
    {"", 0},
    {"   \n\t\n  ", 0},
    {"one", 1},
    {"Two words", 2},
    {"  leading and trailing blanks  ", 4},
    {"lines\nand\r\nparagraphs\n\n", 3},
    {"Hello, world! Is it... here?", 5},
    {"well-known", 1},
    {"mother-in-law", 1},
    {"a well-known mother-in-law", 3},
    {"well‐known", 1},  // U+2010 hyphen
    {"word - word", 2},
    {"word -word", 2},
    {"word- word", 2},
    {"word--word", 2},
    {"— dash — only —", 2},
    {"don't can't won't", 3},
    {"it’s the writer’s", 3},
    {"l'homme", 1},
    {"l’homme et l’enfant", 3},
    {"Donaudampfschifffahrtsgesellschaft", 1},
    {"Die Haustür ist grün.", 4},
    {"3.14 and 1,000 and 42", 5},
    {"e-mail me at 9am", 4},
    {"😀", 0},
    {"😀 🎉 👍🏽", 0},
    {"hi 😀 there", 2},
    {"中文字", 3},
    {"我爱你 中国", 5},
    {"日本語です", 5},
    {"Привет, мир", 2},
    {"...,;:!?", 0},
};

TEST(WordCount, CountsAsWritersAndTheUnicodeRulesDo) {
    for (const CountCase& c : kCounts) {
        EXPECT_EQ(CountWords(c.text), c.words) << '"' << c.text << '"';
    }
}

TEST(WordCount, InvalidUtf8DoesNotCrash) {
    const std::string broken = std::string("ab \xC3 cd \xFF\xFE ef", 12);
    // Only an upper bound: the exact count for invalid bytes is left open.
    EXPECT_LE(CountWords(broken), 4u);
}

TEST(WordCount, ALongTextCountsEveryWord) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "Seven well-known words, the writer’s, here. ";
    }
    EXPECT_EQ(CountWords(text), 20000u * 6);
}

// The worker hands back the latest text's count with its ticket; a text that
// was overtaken while waiting is never counted on its own.
TEST(WordCountWorker, CountsTheLatestTextOnItsThread) {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::pair<std::uint64_t, std::size_t>> results;
    {
        // The callback holds the mutex, condition and results by reference, so they are declared
        // before the worker and outlive it.
        WordCountWorker worker([&](std::uint64_t ticket, std::size_t words) {
            std::lock_guard<std::mutex> lock(mutex);
            results.emplace_back(ticket, words);
            done.notify_one();
        });
        std::uint64_t last = 0;
        for (int i = 1; i <= 50; ++i) {
            // Each text has three words whatever its length, so the ticket, not the count, tells
            // which text was counted.
            last = worker.Count(std::string(static_cast<std::size_t>(i) * 2, 'a') + " b c");
        }
        EXPECT_EQ(last, 50u);
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before waiting, so a result that came earlier is not missed.
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] {
            return !results.empty() && results.back().first == last;
        }));
    }
    for (const auto& result : results) {
        EXPECT_EQ(result.second, 3u);
    }
    // Gaps between tickets are allowed, repeats and reversals are not.
    for (std::size_t i = 1; i < results.size(); ++i) {
        EXPECT_LT(results[i - 1].first, results[i].first);
    }
}

}  // namespace

namespace {

// A goal of 0 leaves out today's part, even when today is 812.
TEST(WordCountCaption, ReadsWithAndWithoutAGoal) {
    struct Case {
        std::size_t words;
        long today;
        long goal;
        const char* caption;
    } const cases[] = {
        {0, 0, 0, "0 words"},
        {1, 1, 0, "1 word"},
        {2315, 812, 0, "2,315 words"},
        {2315, 812, 1000, "2,315 words · today 812 of 1,000"},
        {1, 0, 250, "1 word · today 0 of 250"},
        {1234567, 1000000, 999, "1,234,567 words · today 1,000,000 of 999"},
        {999, 0, 0, "999 words"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordCountCaption(c.words, c.today, c.goal), c.caption);
    }
}

}  // namespace
