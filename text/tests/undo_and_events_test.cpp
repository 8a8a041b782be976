/*
 * Checks two small parts without a window: an undo stack that holds a single record, and a
 * listener list that may be changed while it fires. Both are watched through logs. Records write a
 * line when performed and when deleted, which makes the order of the two visible; listeners write
 * one number per call, so the calls of several firings compare as one vector.
 */
#include <gtest/gtest.h>

#include <functional>

#include "text/event_callback_list.h"
#include "text/undo_stack.h"

namespace {

struct Record : undo_info {
    std::vector<std::string>* log;
    std::string name;
    Record(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    // Logged from the destructor, so the log has to be declared before the stack and outlive each
    // record.
    ~Record() override { log->push_back("deleted " + name); }
    std::string undo_text() const override { return "Undo " + name; }
    std::string redo_text() const override { return "Redo " + name; }
    void perform(iTopWindow*) override { log->push_back("performed " + name); }
    int kind() const override { return 99; }
};

}  // namespace

TEST(UndoStack, KeepsOnlyTheNewestRecordAndUndoesItOnce) {
    std::vector<std::string> log;
    UndoStack stack;
    EXPECT_FALSE(stack.undo());
    stack.push(std::make_unique<Record>(&log, "a"));
    stack.push(std::make_unique<Record>(&log, "b"));
    // Pushing "b" deletes "a" without performing it.
    EXPECT_EQ(log, std::vector<std::string>{"deleted a"});
    EXPECT_EQ(stack.top()->undo_text(), "Undo b");

    EXPECT_TRUE(stack.undo());
    // The record is performed first and deleted after, as it must still exist while it runs.
    EXPECT_EQ(log, (std::vector<std::string>{"deleted a", "performed b", "deleted b"}));
    EXPECT_TRUE(stack.empty());
    EXPECT_FALSE(stack.undo()) << "no redo: an undone record is gone";
}

TEST(UndoStack, ClearAndDestructionDeleteTheRecord) {
    std::vector<std::string> log;
    {
        // The inner scope ends the stack while the log is still there to be read.
        UndoStack stack;
        stack.push(std::make_unique<Record>(&log, "a"));
        stack.clear();
        EXPECT_TRUE(stack.empty());
        stack.push(std::make_unique<Record>(&log, "b"));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"deleted a", "deleted b"}));
}

namespace {

// A listener that can change the list it is called from.
struct Listener : i_event_callback {
    std::vector<int>* calls;
    int tag;
    event_callback_list* list = nullptr;
    std::function<void(Listener&)> on_call;
    Listener(std::vector<int>* c, int t) : calls(c), tag(t) {}
    void callback(int id) override {
        // Tag and id in one number: listener 2 with id 8 logs 208.
        calls->push_back(tag * 100 + id);
        if (on_call) {
            on_call(*this);
        }
    }
};

}  // namespace

TEST(EventList, AListenerRemovingItselfIsCalledOnceNowAndNeverAgain) {
    std::vector<int> calls;
    event_callback_list list;
    Listener a(&calls, 1);
    Listener b(&calls, 2);
    a.on_call = [&](Listener& self) { list.remove(&self); };
    list.add(&a, 7);
    list.add(&b, 8);
    list.fire();
    list.fire();
    EXPECT_EQ(calls, (std::vector<int>{107, 208, 208}));
}

TEST(EventList, ChangesDuringFiringTakeEffectAfterIt) {
    std::vector<int> calls;
    event_callback_list list;
    Listener a(&calls, 1);
    Listener b(&calls, 2);
    Listener c(&calls, 3);
    // a adds c and removes b; b is still called in this firing.
    a.on_call = [&](Listener&) {
        // Both changes wait for the firing to end: it logs 101 and 202, the next one 101 and 309.
        list.add(&c, 9);
        list.remove(&b);
        a.on_call = nullptr;
    };
    list.add(&a, 1);
    list.add(&b, 2);
    list.fire();
    EXPECT_EQ(calls, (std::vector<int>{101, 202}));
    calls.clear();
    list.fire();
    EXPECT_EQ(calls, (std::vector<int>{101, 309}));
}

TEST(EventList, AListenerFiringTheListAgainIsSafe) {
    std::vector<int> calls;
    event_callback_list list;
    Listener a(&calls, 1);
    Listener b(&calls, 2);
    int depth = 0;
    a.on_call = [&](Listener&) {
        // Only the first call adds b and fires again, which ends the recursion. b stays out of the
        // nested firing too, as the outer one is still running, hence 101 twice and 205 only
        // later.
        if (depth++ == 0) {
            list.add(&b, 5);
            list.fire();
        }
    };
    list.add(&a, 1);
    list.fire();
    EXPECT_EQ(calls, (std::vector<int>{101, 101}));
    EXPECT_TRUE(list.has_entries());
    calls.clear();
    list.fire();
    EXPECT_EQ(calls, (std::vector<int>{101, 205}));
}

TEST(EventList, RemovingOutsideAFiringRemovesEveryRegistrationOfThatListener) {
    std::vector<int> calls;
    event_callback_list list;
    Listener a(&calls, 1);
    list.add(&a, 1);
    list.add(&a, 2);
    EXPECT_TRUE(list.has_entries());
    // One call takes out both registrations, id 1 and id 2.
    list.remove(&a);
    EXPECT_FALSE(list.has_entries());
    list.fire();
    EXPECT_TRUE(calls.empty());
}
