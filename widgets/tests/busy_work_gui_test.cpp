// Long work on a worker thread while the window waits: the work's result
// comes back, and while it runs the toolkit keeps handling events (queued
// calls, timers, painting) with every window disabled and the busy cursor
// shown.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/gui_test_support.h"
#include "widgets/busy_work.h"

namespace {

using penwick::test::Yield;

// Waits on the worker until the flag is set; false after five seconds.
bool WaitFor(const std::atomic<bool>& flag) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!flag && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return flag;
}

TEST(BusyWork, WhatTheWorkReturnsComesBack) {
    EXPECT_EQ(RunWhileBusy([] { return 42; }), 42);
    EXPECT_EQ(RunWhileBusy([] {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  return std::string("made");
              }),
              "made");
    // A result that can only be moved, and an exception, come out too.
    EXPECT_EQ(*RunWhileBusy([] { return std::make_unique<int>(7); }), 7);
    EXPECT_THROW(RunWhileBusy([]() -> int { throw std::runtime_error("disk gone"); }),
                 std::runtime_error);
    EXPECT_FALSE(wxIsBusy());
}

TEST(BusyWork, TheWindowKeepsGoingWhileTheWorkRuns) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "busy", wxPoint(0, 0), wxSize(300, 200));
    frame->Show();
    Yield();
    std::atomic<bool> painted{false};
    frame->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });

    // A queued call and a timer, both due while the work runs: the work
    // ends only when they have been handled, and the window was repainted.
    std::atomic<bool> called{false};
    bool enabled_meanwhile = true;
    bool busy_meanwhile = false;
    wxTheApp->CallAfter([&] {
        enabled_meanwhile = frame->IsEnabled();
        busy_meanwhile = wxIsBusy();
        called = true;
    });
    std::atomic<bool> fired{false};
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    timer.StartOnce(30);
    frame->Refresh();

    const bool all_handled =
        RunWhileBusy([&] { return WaitFor(called) && WaitFor(fired) && WaitFor(painted); });
    EXPECT_TRUE(all_handled);
    EXPECT_TRUE(called);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(painted);
    EXPECT_FALSE(enabled_meanwhile);
    EXPECT_TRUE(busy_meanwhile);
    // Afterwards the window takes input again and the cursor is back.
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(wxIsBusy());
    frame->Destroy();
    Yield(1);
}

TEST(BusyWork, AWaitStartedDuringAnotherEndsFirstAndBothReturn) {
    // A second long job started while the first one waits, and outlasting
    // it: the first wait must leave the second's loop alone and end only
    // after it, and both results arrive.
    int inner_result = 0;
    wxTheApp->CallAfter([&] {
        inner_result = RunWhileBusy([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return 2;
        });
    });
    const int outer_result = RunWhileBusy([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 1;
    });
    EXPECT_EQ(outer_result, 1);
    EXPECT_EQ(inner_result, 2);
    EXPECT_FALSE(wxIsBusy());
}

}  // namespace
