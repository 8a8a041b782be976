// The safe collections and the paragraph model: iterators move instead of
// dangling, misuse fails with its exact message, and the paragraph list
// hands line iterators on when a paragraph goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "text/para.h"
#include "text/safe_collection.h"

namespace {

namespace msg = safe_collection_messages;

// An element that counts how many of its kind are alive, so tests can see
// what the collection deleted.
struct Tracked {
    explicit Tracked(std::string n) : name(std::move(n)) { ++live; }
    ~Tracked() { --live; }
    std::string name;
    static int live;
};
int Tracked::live = 0;

using Collection = SafeCollection<Tracked*>;
using Iterator = SafeIterator<Tracked*>;

class SafeCollectionTest : public testing::Test {
  protected:
    void SetUp() override { Tracked::live = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::live, 0) << "elements leaked"; }

    static void Fill(Collection& c, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            c.Append(new Tracked(name));
        }
    }
    static std::vector<std::string> Names(const Collection& c) {
        std::vector<std::string> names;
        for (auto* node = c.First(); node; node = node->next) {
            names.push_back(node->element->name);
        }
        return names;
    }
    static Tracked* Find(const Collection& c, const std::string& name) {
        for (auto* node = c.First(); node; node = node->next) {
            if (node->element->name == name) {
                return node->element;
            }
        }
        return nullptr;
    }
};

// The message a failing call throws, or a marker when it does not fail.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SafeCollectionError& error) {
        return error.what();
    }
    return "<no failure>";
}

std::string NameAt(const Iterator& it) {
    return it.Current() ? it.Current()->name : "<none>";
}

TEST_F(SafeCollectionTest, AppendRemoveAndOwnership) {
    Collection c;
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.Append(new Tracked("a")), 1u);
    EXPECT_EQ(c.Append(new Tracked("b")), 2u);
    EXPECT_EQ(c.Append(new Tracked("c")), 3u);
    EXPECT_EQ(Names(c), (std::vector<std::string>{"a", "b", "c"}));

    // Removing with deletion frees the element; without, the caller keeps it.
    c.Remove(Find(c, "b"), true);
    EXPECT_EQ(Tracked::live, 2);
    std::unique_ptr<Tracked> kept(Find(c, "a"));
    c.Remove(kept.get(), false);
    EXPECT_EQ(Names(c), std::vector<std::string>{"c"});
    EXPECT_EQ(Tracked::live, 2);
    EXPECT_EQ(c.First(), c.Last());

    // A pointer the collection does not hold changes nothing.
    Tracked stranger("x");
    c.Remove(&stranger, false);
    EXPECT_EQ(c.Count(), 1u);

    c.Clear();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.First(), nullptr);
    EXPECT_EQ(c.Last(), nullptr);
    EXPECT_EQ(Tracked::live, 2);  // kept and stranger
}

TEST_F(SafeCollectionTest, DestructorDeletesEveryElement) {
    {
        Collection c;
        Fill(c, {"a", "b", "c"});
        EXPECT_EQ(Tracked::live, 3);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST_F(SafeCollectionTest, IteratorWalksAndInserts) {
    Collection c;
    Fill(c, {"b", "d"});
    Iterator it(c);
    EXPECT_EQ(NameAt(it), "b");
    EXPECT_FALSE(it.AtEnd());
    it.InsertBefore(new Tracked("a"));
    EXPECT_EQ(NameAt(it), "a");
    it.Next();
    it.InsertAfter(new Tracked("c"));
    EXPECT_EQ(NameAt(it), "c");
    it.ToLast(c);
    it.InsertAfter(new Tracked("e"));
    EXPECT_EQ(Names(c), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(c.Count(), 5u);

    // Walking past the last element stays on it and reports the end.
    std::vector<std::string> walked;
    for (it.ToFirst(c); !it.AtEnd(); it.Next()) {
        walked.push_back(NameAt(it));
    }
    EXPECT_EQ(walked, Names(c));
    EXPECT_EQ(NameAt(it), "e");
    it.ToFirst(c);
    EXPECT_FALSE(it.AtEnd());
}

TEST_F(SafeCollectionTest, IteratorOnEmptyCollectionTakesTheFirstAppended) {
    Collection c;
    Iterator it(c);
    EXPECT_TRUE(it.AtEnd());
    EXPECT_EQ(it.Current(), nullptr);
    c.Append(new Tracked("a"));
    EXPECT_EQ(NameAt(it), "a");
    EXPECT_FALSE(it.AtEnd());
}

TEST_F(SafeCollectionTest, ReplaceCurrentDeletesTheOldElementAndTellsTheCollection) {
    struct Watching : Collection {
        void OnReplace(Tracked* old_element, Tracked* new_element) override {
            seen = old_element->name + ">" + new_element->name;
        }
        std::string seen;
    } c;
    Fill(c, {"a", "b"});
    Iterator it(c);
    it.Next();
    it.ReplaceCurrent(new Tracked("B"));
    EXPECT_EQ(c.seen, "b>B");
    EXPECT_EQ(Names(c), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(Tracked::live, 2);
}

// Removing an element moves every iterator that stood on it: to the next
// element, or to the previous one when the removed element was the last.
TEST_F(SafeCollectionTest, RemovalMovesIteratorsStandingOnTheElement) {
    struct Case {
        const char* removed;
        const char* stood_on;
        const char* lands_on;
    };
    const Case cases[] = {
        {"a", "a", "b"},  // first: to the next
        {"b", "b", "c"},  // middle: to the next
        {"c", "c", "b"},  // last: to the previous
        {"b", "a", "a"},  // elsewhere: stays
        {"b", "c", "c"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string("remove ") + test.removed + " under " + test.stood_on);
        // Through the collection, and through another iterator on the element.
        for (bool through_iterator : {false, true}) {
            Collection c;
            Fill(c, {"a", "b", "c"});
            Iterator watcher(c);
            while (NameAt(watcher) != test.stood_on) {
                watcher.Next();
            }
            if (through_iterator) {
                Iterator remover(c);
                while (NameAt(remover) != test.removed) {
                    remover.Next();
                }
                remover.RemoveCurrent(true);
            } else {
                c.Remove(Find(c, test.removed), true);
            }
            EXPECT_EQ(NameAt(watcher), test.lands_on);
            EXPECT_FALSE(watcher.AtEnd());
            EXPECT_EQ(c.Count(), 2u);
        }
    }
}

TEST_F(SafeCollectionTest, RemoveCurrentStepsOnAndFinishesARemovalLoop) {
    Collection c;
    Fill(c, {"a", "b", "c"});
    Iterator it(c);
    it.RemoveCurrent(true);
    EXPECT_EQ(NameAt(it), "b");
    EXPECT_FALSE(it.AtEnd());
    it.Next();
    it.RemoveCurrent(true);  // the last: back to the previous, now at end
    EXPECT_EQ(NameAt(it), "b");
    EXPECT_TRUE(it.AtEnd());

    // Removing every element but one with the usual loop ends.
    Collection d;
    Fill(d, {"keep", "x", "keep2", "y"});
    for (Iterator walk(d); !walk.AtEnd();) {
        if (walk.Current()->name.rfind("keep", 0) == 0) {
            walk.Next();
        } else {
            walk.RemoveCurrent(true);
        }
    }
    EXPECT_EQ(Names(d), (std::vector<std::string>{"keep", "keep2"}));
}

TEST_F(SafeCollectionTest, PassIteratorsMovesThemToTheOtherCollectionsFirstElement) {
    Collection from, to;
    Fill(from, {"a", "b"});
    Fill(to, {"x", "y"});
    Iterator first(from), second(from);
    second.Next();
    second.Next();  // at end
    from.PassIterators(to);
    EXPECT_EQ(from.IteratorCount(), 0u);
    EXPECT_EQ(to.IteratorCount(), 2u);
    for (const Iterator* it : {&first, &second}) {
        EXPECT_EQ(it->Collection(), &to);
        EXPECT_EQ(NameAt(*it), "x");
        EXPECT_FALSE(it->AtEnd());
    }
    // Nothing is left registered on `from`, so it can be cleared now.
    from.Clear();
}

TEST_F(SafeCollectionTest, IteratorsRegisterAndUnregister) {
    Collection a, b;
    Fill(a, {"a1"});
    Fill(b, {"b1", "b2"});
    {
        Iterator it(a);
        Iterator copy(it);
        EXPECT_EQ(a.IteratorCount(), 2u);
        EXPECT_EQ(NameAt(copy), "a1");
        it.ToLast(b);  // moves its registration
        EXPECT_EQ(a.IteratorCount(), 1u);
        EXPECT_EQ(b.IteratorCount(), 1u);
        EXPECT_EQ(NameAt(it), "b2");
        copy = it;
        EXPECT_EQ(a.IteratorCount(), 0u);
        EXPECT_EQ(b.IteratorCount(), 2u);
        EXPECT_EQ(NameAt(copy), "b2");
        copy.Release();
        EXPECT_EQ(b.IteratorCount(), 1u);
        EXPECT_EQ(copy.Current(), nullptr);
    }
    EXPECT_EQ(b.IteratorCount(), 0u);
}

TEST_F(SafeCollectionTest, SerialsComeFromOneCounter) {
    Collection c;
    c.Append(new Tracked("a"));
    Iterator it(c);
    Para para;
    const std::vector<int> serials = {c.Serial(), c.First()->serial, it.Serial(), para.Serial(),
                                      para.ParaSerial()};
    for (size_t i = 1; i < serials.size(); ++i) {
        EXPECT_GT(serials[i], serials[i - 1]);
    }
}

// Misuse fails with its message and leaves the collection as it was.
TEST_F(SafeCollectionTest, MisuseFailsWithItsMessage) {
    Collection c;
    Fill(c, {"only"});
    EXPECT_EQ(FailureOf([&] { c.PassIterators(c); }), msg::kPassToSelf);
    // Removing the only element, with and without an iterator standing on it.
    EXPECT_EQ(FailureOf([&] { c.Remove(Find(c, "only"), true); }), msg::kEmptied);
    {
        Iterator it(c);
        EXPECT_EQ(FailureOf([&] { c.Remove(Find(c, "only"), true); }), msg::kNothingToStandOn);
        EXPECT_EQ(FailureOf([&] { it.RemoveCurrent(true); }), msg::kNothingToStandOn);
        EXPECT_EQ(NameAt(it), "only");
        EXPECT_EQ(FailureOf([&] { c.Clear(); }), msg::kClearedInUse);
    }
    EXPECT_EQ(Names(c), std::vector<std::string>{"only"});
    EXPECT_EQ(Tracked::live, 1);

    // An iterator that stands nowhere cannot change anything.
    Iterator loose;
    EXPECT_TRUE(loose.AtEnd());
    EXPECT_EQ(FailureOf([&] { loose.RemoveCurrent(true); }), msg::kNothingToStandOn);
    EXPECT_EQ(FailureOf([&] { loose.ReplaceCurrent(nullptr); }), msg::kNothingToStandOn);
}

TEST_F(SafeCollectionTest, DestroyingWithLiveIteratorsFailsButFreesEverything) {
    auto* c = new Collection;
    Fill(*c, {"a", "b"});
    Iterator it(*c);
    EXPECT_EQ(FailureOf([&] { delete c; }), msg::kDestroyedInUse);
    EXPECT_EQ(Tracked::live, 0);
    // The iterator was let go: it stands nowhere and can be destroyed safely.
    EXPECT_EQ(it.Collection(), nullptr);
    EXPECT_TRUE(it.AtEnd());
}

// ---------------------------------------------------------------------------
// Paragraphs

std::vector<std::vector<std::string>> Texts(const SafeParaCollection& paragraphs) {
    std::vector<std::vector<std::string>> texts;
    for (auto* node = paragraphs.First(); node; node = node->next) {
        texts.push_back(node->element->Lines());
    }
    return texts;
}

void Fill(SafeParaCollection& paragraphs, const std::vector<std::vector<std::string>>& texts) {
    for (const auto& lines : texts) {
        paragraphs.Append(new Para(lines));
    }
}

Para* ParaAt(SafeParaCollection& paragraphs, int index) {
    ParaIterator it(paragraphs);
    for (int i = 0; i < index; ++i) {
        it.Next();
    }
    return it.Current();
}

TEST(ParaTest, AnEmptyParagraphHoldsOneEmptyLine) {
    EXPECT_EQ(Para().Lines(), std::vector<std::string>{""});
    EXPECT_EQ(Para(std::vector<std::string>{}).Lines(), std::vector<std::string>{""});
    EXPECT_EQ(Para({"one ", "two"}).Lines(), (std::vector<std::string>{"one ", "two"}));
}

// Removing a paragraph hands the iterators on its lines to the previous
// paragraph, or to the next one when it was the first.
TEST(ParaTest, RemovingAParagraphPassesItsLineIterators) {
    struct Case {
        int removed;
        const char* lands_on;
    };
    for (const Case& test : {Case{1, "p0"}, Case{2, "p1"}, Case{0, "p1"}}) {
        SCOPED_TRACE(test.removed);
        for (bool through_iterator : {false, true}) {
            SafeParaCollection paragraphs;
            Fill(paragraphs, {{"p0"}, {"p1", "p1b"}, {"p2"}});
            Para* doomed = ParaAt(paragraphs, test.removed);
            LineIterator on_line(*doomed);
            on_line.ToLast(*doomed);
            if (through_iterator) {
                ParaIterator remover(paragraphs);
                while (remover.Current() != doomed) {
                    remover.Next();
                }
                remover.RemoveCurrent(true);
            } else {
                paragraphs.Remove(doomed, true);
            }
            ASSERT_NE(on_line.Current(), nullptr);
            EXPECT_EQ(*on_line.Current(), test.lands_on);
            EXPECT_EQ(paragraphs.Count(), 2u);
        }
    }
}

TEST(ParaTest, ReplacingAParagraphPassesItsLineIteratorsToTheNewOne) {
    SafeParaCollection paragraphs;
    Fill(paragraphs, {{"old"}, {"other"}});
    LineIterator on_line(*ParaAt(paragraphs, 0));
    ParaIterator it(paragraphs);
    it.ReplaceCurrent(new Para({"new", "lines"}));
    EXPECT_EQ(on_line.Collection(), it.Current());
    EXPECT_EQ(*on_line.Current(), "new");
    EXPECT_EQ(Texts(paragraphs),
              (std::vector<std::vector<std::string>>{{"new", "lines"}, {"other"}}));
}

TEST(ParaTest, OnRemovePassesLineIteratorsOrFailsWhenAlone) {
    SafeParaCollection paragraphs;
    Fill(paragraphs, {{"p0"}, {"p1"}});
    LineIterator first_line(*ParaAt(paragraphs, 0));
    LineIterator second_line(*ParaAt(paragraphs, 1));
    paragraphs.OnRemove(ParaAt(paragraphs, 0));  // first: to the next
    EXPECT_EQ(*first_line.Current(), "p1");
    paragraphs.OnRemove(ParaAt(paragraphs, 1));  // otherwise: to the previous
    EXPECT_EQ(*first_line.Current(), "p0");
    EXPECT_EQ(*second_line.Current(), "p0");

    SafeParaCollection lone;
    Fill(lone, {{"alone"}});
    LineIterator lone_line(*ParaAt(lone, 0));
    EXPECT_EQ(FailureOf([&] { lone.OnRemove(ParaAt(lone, 0)); }), msg::kNothingToPassTo);
    EXPECT_EQ(lone_line.Collection(), ParaAt(lone, 0));
}

TEST(ParaTest, CursorStandsOnTheFirstLineOfTheFirstParagraph) {
    SafeParaCollection paragraphs, other;
    Fill(paragraphs, {{"a", "b"}, {"c"}});
    Fill(other, {{"x"}});
    TextCursor cursor(paragraphs);
    EXPECT_EQ(cursor.Paragraph().Current(), ParaAt(paragraphs, 0));
    EXPECT_EQ(*cursor.Line().Current(), "a");
    EXPECT_EQ(cursor.LineNumber(), 0);
    EXPECT_EQ(cursor.LineInParagraph(), 0);
    EXPECT_EQ(cursor.Offset(), 0);

    // Moved to another text, it starts there.
    cursor.ToStart(other);
    EXPECT_EQ(*cursor.Line().Current(), "x");
    EXPECT_EQ(paragraphs.IteratorCount(), 0u);
}

}  // namespace
