// Which items lie on which of the four desks, in what order, and what the
// notes files get of them.
#include "desk/desk_stacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// A note as the stacks see it: a number and a record.
struct Item {
    // Every item takes a new number, so two items with the same text can still be told apart.
    explicit Item(std::string note_text) : id(NewDeskItemId()), text(std::move(note_text)) {}
    std::uint64_t Id() const { return id; }
    DeskItem Record() const {
        NoteRecord record;
        record.text = text;
        return record;
    }
    std::uint64_t id;
    std::string text;
};

class DeskStacksTest : public ::testing::Test {
  protected:
    // Puts a new item on top of `desk` and keeps a pointer to it.
    Item* Put(const std::string& text, int desk) {
        auto item = std::make_unique<Item>(text);
        // The pointer is taken before the move, since the stacks own the item afterwards. It stays
        // good until the item is taken out and freed, or the stacks are cleared.
        Item* kept = item.get();
        EXPECT_TRUE(stacks.Add(std::move(item), desk));
        return kept;
    }
    // The texts of the desk's items, bottom first.
    std::string Order(int desk) const {
        std::string order;
        for (const auto& item : stacks.Desk(desk)) {
            // The space goes in front of every text but the first, so two items give "a b" and an
            // empty desk gives an empty string.
            order += (order.empty() ? "" : " ") + item->text;
        }
        return order;
    }

    DeskStacks<Item> stacks;
};

TEST_F(DeskStacksTest, ItemsPileUpOnTheirDesk) {
    Item* a = Put("a", 0);
    Item* b = Put("b", 0);
    Item* c = Put("c", 2);
    EXPECT_EQ(Order(0), "a b");
    EXPECT_EQ(Order(2), "c");
    EXPECT_EQ(stacks.DeskOf(a), 0);
    EXPECT_EQ(stacks.DeskOf(c), 2);
    EXPECT_EQ(stacks.IndexOf(b, 0), 1u);
    EXPECT_EQ(stacks.IndexOf(c, 0), 2u) << "not there: the stack's size";
    EXPECT_EQ(stacks.Find(c->Id()), c);

    // Numbers that are no desk take nothing.
    for (int desk : {-1, 4, 99}) {
        EXPECT_FALSE(stacks.Add(std::make_unique<Item>("x"), desk)) << desk;
        // The item is real and lies on desk 0, so the null answer comes from the desk number
        // alone.
        EXPECT_EQ(stacks.Take(a, desk), nullptr) << desk;
    }
    EXPECT_FALSE(stacks.Add(nullptr, 1));
    EXPECT_TRUE(stacks.Desk(1).empty());
}

TEST_F(DeskStacksTest, ItemsGoBackToTheirPlaceInTheStack) {
    Put("a", 1);
    Put("b", 1);
    const struct {
        std::size_t index;
        const char* order;
    } cases[] = {{0, "x a b"}, {1, "a x b"}, {2, "a b x"}, {7, "a b x"}};
    // Each round takes x out again, so every case starts from "a b". Index 7 is past the end and
    // means the top.
    for (const auto& c : cases) {
        auto item = std::make_unique<Item>("x");
        Item* x = item.get();
        ASSERT_TRUE(stacks.Insert(std::move(item), 1, c.index));
        EXPECT_EQ(Order(1), c.order) << c.index;
        // The taken item lives until the end of this statement, long enough for its text to be
        // compared, and is then freed.
        EXPECT_EQ(stacks.Take(x, 1)->text, "x");
        EXPECT_EQ(Order(1), "a b");
    }
}

TEST_F(DeskStacksTest, TakingHandsTheItemOver) {
    Item* a = Put("a", 0);
    Item* b = Put("b", 3);
    // Asking the wrong desk must leave the item where it is, or the next Take would find nothing.
    EXPECT_EQ(stacks.Take(b, 0), nullptr) << "not on that desk";
    std::unique_ptr<Item> taken = stacks.Take(b, 3);
    ASSERT_EQ(taken.get(), b);
    // An item that was handed over lies on no desk, which is given as -1.
    EXPECT_EQ(stacks.DeskOf(b), -1);
    EXPECT_EQ(stacks.Find(b->Id()), nullptr);
    // Moving to another desk puts it on top there.
    Put("c", 2);
    ASSERT_TRUE(stacks.Add(std::move(taken), 2));
    EXPECT_EQ(Order(2), "c b");
    EXPECT_EQ(stacks.DeskOf(a), 0);
}

TEST_F(DeskStacksTest, AnItemFreedIsNeverFoundByItsNumber) {
    Item* a = Put("a", 0);
    const std::uint64_t gone = a->Id();
    // The item is freed here, so the next one may be built at the same address. Only the number
    // shows that they are different items.
    stacks.Take(a, 0).reset();
    Item* next = Put("next", 0);
    EXPECT_NE(next->Id(), gone);
    EXPECT_EQ(stacks.Find(gone), nullptr);
}

TEST_F(DeskStacksTest, TheTopmostItemHitIsRaised) {
    Put("a", 0);
    Put("b", 0);
    Put("c", 0);
    Put("other", 1);
    const struct {
        std::vector<std::string> hit;
        const char* raised;
        const char* order;
    } cases[] = {
        {{"a", "b"}, "b", "a c b"},     // the higher of two
        {{"a"}, "a", "c b a"},          // from the bottom
        {{"a"}, "a", "c b a"},          // on top already
        {{"other"}, nullptr, "c b a"},  // only the shown desk counts
        {{}, nullptr, "c b a"},
    };
    // The cases share one stack and build on each other: "a b c" becomes "a c b" when b is raised,
    // and then "c b a" when a is. Changing their order changes the expected results.
    for (const auto& c : cases) {
        // The test stands in for hit testing: an item counts as hit when its text is in the case's
        // list.
        Item* raised = stacks.RaiseTopmost([&c](const Item& item) {
            for (const std::string& text : c.hit) {
                if (item.text == text) {
                    return true;
                }
            }
            return false;
        });
        // Null on either side is turned into "none", so a case that raises nothing compares like
        // the others.
        EXPECT_EQ(raised ? raised->text : std::string("none"), c.raised ? c.raised : "none")
            << c.order;
        EXPECT_EQ(Order(0), c.order);
    }
}

TEST_F(DeskStacksTest, TheShownDeskChangesOnlyToADesk) {
    Put("on two", 2);
    stacks.SetCurrent(2);
    EXPECT_EQ(stacks.Current(), 2);
    EXPECT_EQ(stacks.Shown().size(), 1u);
    // These are the numbers just outside the desks 0 to 3. Either one leaves desk 2 shown.
    for (int desk : {-1, 4}) {
        stacks.SetCurrent(desk);
        EXPECT_EQ(stacks.Current(), 2) << desk;
    }
}

TEST_F(DeskStacksTest, TheNotesFileGetsEachDeskBottomFirst) {
    Put("first", 3);
    Put("second", 3);
    Put("elsewhere", 0);
    const DeskItems records = stacks.Records(3);
    // The count is asserted first, because the lines below index the records.
    ASSERT_EQ(records.size(), 2u);
    // std::get throws if the record is of another kind, so this checks the kind as well as the
    // text.
    EXPECT_EQ(std::get<NoteRecord>(records[0]).text, "first");
    EXPECT_EQ(std::get<NoteRecord>(records[1]).text, "second");
    EXPECT_TRUE(stacks.Records(1).empty());

    stacks.Clear();
    for (int desk = 0; desk < kDeskCount; ++desk) {
        EXPECT_TRUE(stacks.Desk(desk).empty()) << desk;
    }
}

}  // namespace
