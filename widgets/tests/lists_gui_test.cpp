// The drawn list, the slider, the native scroll bar and the font-size
// chooser, driven with mouse events on real windows and checked on the
// pixels they put on the display.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/gui_test_support.h"
#include "tests/support/widget_environment_fake.h"
#include "widgets/font_size_win.h"
#include "widgets/list_view.h"
#include "widgets/picture_box.h"
#include "widgets/scroll_bar.h"
#include "widgets/scroller.h"

using penwick::test::CaptureWindow;
using penwick::test::SendMouse;
using penwick::test::Yield;

namespace {

// Expected fill wherever no mood is set. It also serves as the `under` colour when a test works
// out what a translucent row band should look like.
const wxColour kListBackground(236, 243, 254);

// Channel by channel: the colour c laid over `under` with opacity alpha.
wxColour Blend(const wxColour& c, int alpha, const wxColour& under) {
    // Integer division drops the fraction. The green selection (0, 200, 0) at opacity 150 over the
    // list background gives red 236 * 105 / 255 = 97, green (30000 + 25515) / 255 = 217 and blue
    // 104.
    auto mix = [alpha](int top, int bottom) {
        return (top * alpha + bottom * (255 - alpha)) / 255;
    };
    return wxColour(mix(c.Red(), under.Red()), mix(c.Green(), under.Green()),
                    mix(c.Blue(), under.Blue()));
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

::testing::AssertionResult Near(const wxColour& actual, const wxColour& expected,
                                int tolerance = 4) {
    // The tolerance is inclusive and applies to each channel on its own, so a difference of
    // exactly 4 still passes by default.
    if (std::abs(actual.Red() - expected.Red()) <= tolerance &&
        std::abs(actual.Green() - expected.Green()) <= tolerance &&
        std::abs(actual.Blue() - expected.Blue()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << actual.GetAsString(wxC2S_CSS_SYNTAX).utf8_string() << ", expected "
           << expected.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

// All three channels must be low. The selection band blends to about (97, 217, 104), and its high
// green keeps it from being counted as text.
bool IsDark(const wxColour& c) {
    return c.Red() < 120 && c.Green() < 120 && c.Blue() < 120;
}

// Dark (text) pixels in a band of rows, left of the arrow and icon area.
int DarkPixels(const wxImage& image, int top, int bottom, int right) {
    int count = 0;
    // The row range is cut to the image, but `right` is not, so a caller must pass no more than
    // the image width.
    for (int y = std::max(top, 0); y < bottom && y < image.GetHeight(); ++y) {
        for (int x = 0; x < right; ++x) {
            count += IsDark(PixelAt(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// One reported click. The text is held as a std::string, so the record stays readable after the
// owner has cleared the list's rows; `data` keeps the bare pointer so that a test can compare
// addresses.
struct ListCall {
    std::string kind;
    int list_id;
    int row;
    std::string text;
    void* data;
};

// Puts the three kinds of row report into one vector, so a test can check both which callback ran
// and that no other ran beside it. Hover reports are counted apart, because every pointer move
// adds one.
struct RecordingListUser : IListViewUser {
    std::vector<ListCall> calls;
    int hovers = 0;
    void RowClickedAgain(ListView*, int id, int row, const char* text, void* data) override {
        calls.push_back({"again", id, row, text, data});
    }
    void RowSelected(ListView*, int id, int row, const char* text, void* data) override {
        calls.push_back({"selected", id, row, text, data});
    }
    void RowRemoveClicked(ListView*, int id, int row, const char* text, void* data) override {
        calls.push_back({"remove", id, row, text, data});
    }
    void ListHover() override { ++hovers; }
};

// Keeps each reported slider value in order, so a test can tell the press, the drag and the
// release apart, and counts the end of drags separately.
struct RecordingReceiver : IScrollReceiver {
    std::vector<int> moved;
    int released = 0;
    void SliderMoved(int, int value) override { moved.push_back(value); }
    void SliderReleased(int) override { ++released; }
};

// Stores the id passed with each scroll report, which shows both how many events got through and
// that the bar passed on its own id.
struct RecordingScrollUser : IScrollUser {
    std::vector<int> scrolled;
    int hovers = 0;
    void ScrollHover() override { ++hovers; }
    void Scrolled(int id) override { scrolled.push_back(id); }
};

// The font and the zoom are open members: a test changes them between calls to SetFace to see
// which of them the chooser picks up, and when.
struct FakePad : IPadFontSource {
    wxFont font{12,    wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                false, "DejaVu Sans"};
    double scale = 1.0;
    wxFont PadFont() const override { return font; }
    double PadZoomScale() const override { return scale; }
};

// Every test gets an environment without a mood and a shown frame with a
// plain panel to hold the widget under test.
class ListsTest : public testing::Test {
  protected:
    // The widgets are checked through captured pixels and some through the real pointer, so the
    // frame has to be on the display before a test body starts.
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "lists", wxPoint(0, 0), wxSize(640, 480));
        m_panel = new wxPanel(m_frame, wxID_ANY);
        m_panel->SetBackgroundColour(wxColour(40, 40, 40));
        m_frame->Show();
        Yield();
    }
    void TearDown() override {
        // wxWidgets deletes a destroyed top-level window later, during event processing, and its
        // children go with it. The Yield gives that a chance to happen while the fixture members
        // the lists point to still exist.
        m_frame->Destroy();
        Yield();
    }

    // Rows 0 ... 3: "Active", "Alpha" (removable), "Beta" (removable),
    // "Gamma"; each row's data points into `m_data`.
    ListView* MakeList(wxSize size = wxSize(200, 150), wxPoint pos = wxPoint(10, 10)) {
        auto* list = new ListView(7, &m_user, m_panel, wxID_ANY, pos, size);
        const char* names[] = {"Active", "Alpha", "Beta", "Gamma"};
        bool removable[] = {false, true, true, false};
        for (int i = 0; i < 4; ++i) {
            // Each row carries the address of its own array element, so a reported pointer
            // identifies the row even if its text or index were wrong.
            list->AddRow(names[i], &m_data[i], removable[i]);
        }
        list->Redraw();
        Yield();
        return list;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    RecordingListUser m_user;
    int m_data[4] = {0, 1, 2, 3};
    // Being a fixture member, it exists before SetUp creates the first window and outlives
    // TearDown.
    penwick::test::FakeWidgetEnvironment m_environment;
};

// ---------------------------------------------------------------- ListView

TEST_F(ListsTest, ListClicksSelectRemoveOrReportTheSelectedRowAgain) {
    // One click on a fresh list. `row` is used as an index into the names and the data when
    // something is reported, so -1 is allowed only together with an empty `kind`.
    struct Case {
        const char* name;
        int first_visible;
        int preselected;
        int x, y;
        const char* kind;  // "" when nothing is reported
        int row;
        int selected_after;
    };
    const int w = 200;
    // Rows are 25 pixels high, so y 30 is row 30 / 25 = 1 and y 105 is row 4, one past the end.
    // With the first visible row at 3, y 10 means row 3 and y 30 means row 4. The remove zone is
    // the last 18 pixels, x 182 to 199 here; it counts only on removable rows, takes precedence
    // over the selection and leaves the selection as it was.
    const Case cases[] = {
        {"plain click selects", 0, -1, 50, 10, "selected", 0, 0},
        {"second row", 0, -1, 50, 30, "selected", 1, 1},
        {"remove zone of a removable row", 0, -1, w - 18, 30, "remove", 1, -1},
        {"rightmost pixel of a removable row", 0, 2, w - 1, 55, "remove", 2, 2},
        {"just left of the remove zone", 0, -1, w - 19, 30, "selected", 1, 1},
        {"remove zone of a plain row selects", 0, -1, w - 5, 80, "selected", 3, 3},
        {"selected row again", 0, 1, 50, 30, "again", 1, 1},
        {"selected removable row in the zone", 0, 1, w - 10, 30, "remove", 1, 1},
        {"below the last row", 0, -1, 50, 4 * 25 + 5, "", -1, -1},
        {"first visible row 3, click at y 10", 3, -1, 50, 10, "selected", 3, 3},
        {"first visible row 3, past the end", 3, -1, 50, 30, "", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView* list = MakeList(wxSize(w, 150));
        list->SetFirstVisibleRow(c.first_visible);
        list->SelectRow(c.preselected);
        // Drops the calls of the previous case and anything reported during the setup, so that the
        // size check below counts the mouse press alone.
        m_user.calls.clear();

        SendMouse(list, wxEVT_LEFT_DOWN, c.x, c.y);

        if (*c.kind) {
            // An assertion that stops the test, since the next line reads element 0.
            ASSERT_EQ(m_user.calls.size(), 1u);
            const ListCall& call = m_user.calls[0];
            EXPECT_EQ(call.kind, c.kind);
            EXPECT_EQ(call.list_id, 7);
            EXPECT_EQ(call.row, c.row);
            const char* names[] = {"Active", "Alpha", "Beta", "Gamma"};
            EXPECT_EQ(call.text, names[c.row]);
            EXPECT_EQ(call.data, &m_data[c.row]);
        } else {
            EXPECT_TRUE(m_user.calls.empty());
        }
        EXPECT_EQ(list->SelectedRow(), c.selected_after);
        list->Destroy();
        Yield(1);
    }
}

TEST_F(ListsTest, ListGivesTheOwnerCopiesItCanRefillFrom) {
    // An owner that refills the list from inside the selection callback.
    struct Refiller : RecordingListUser {
        void RowSelected(ListView* list, int id, int row, const char* text, void* data) override {
            // The rows are cleared first and `text` is read afterwards. A pointer into the list's
            // own row storage would dangle at that point, so this order is what puts the copy to
            // the test.
            list->ClearRows();
            list->AddRow("fresh", nullptr, false);
            RecordingListUser::RowSelected(list, id, row, text, data);
        }
    } refiller;
    auto* list = new ListView(1, &refiller, m_panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 150));
    list->AddRow("Alpha", nullptr, false);
    list->AddRow("Beta", nullptr, false);
    // y 30 is in the second row, "Beta".
    SendMouse(list, wxEVT_LEFT_DOWN, 20, 30);
    ASSERT_EQ(refiller.calls.size(), 1u);
    EXPECT_EQ(refiller.calls[0].text, "Beta");
    // One row means the refill made during the callback is still in place after the list has
    // finished handling the click.
    EXPECT_EQ(list->RowCount(), 1);
    // The list points to `refiller`, a local variable, so it has to go before this scope ends.
    list->Destroy();
}

TEST_F(ListsTest, SelectedTextFollowsSelectionAndRows) {
    ListView* list = MakeList();
    EXPECT_FALSE(list->GetSelectedText().has_value());
    list->SelectRow(2);
    EXPECT_EQ(list->GetSelectedText().value_or("none"), "Beta");
    // Clearing keeps the selected index; its text is gone until refilled.
    list->ClearRows();
    EXPECT_EQ(list->SelectedRow(), 2);
    EXPECT_FALSE(list->GetSelectedText().has_value());
    for (const char* name : {"One", "Two", "Three"}) {
        // The kept index 2 has a text again as soon as the third row is added, which is why the
        // next check expects "Three".
        list->AddRow(name, nullptr, false);
    }
    EXPECT_EQ(list->GetSelectedText().value_or("none"), "Three");
    list->SelectRow(-1);
    EXPECT_FALSE(list->GetSelectedText().has_value());
}

TEST_F(ListsTest, ListDrawsSelectionHoverArrowAndRemoveIcons) {
    const int w = 220;
    ListView* list = MakeList(wxSize(w, 150));
    list->SelectRow(1);
    SendMouse(list, wxEVT_MOTION, 40, 2 * 25 + 8);  // hover "Beta", away from the zone
    EXPECT_EQ(list->HoverRow(), 2);
    wxImage shot = CaptureWindow(list);
    ASSERT_TRUE(shot.IsOk());

    // Row bands start 5 pixels above each row's text.
    const wxColour selected = Blend(wxColour(0, 200, 0), 150, kListBackground);
    const wxColour hovered = Blend(wxColour(200, 200, 200), 100, kListBackground);
    // Row 1 has its text at y 25, so its band covers y 20 to 44. The samples at 22 and 40 lie near
    // its two ends, and x 180 keeps clear of the text and the icons.
    EXPECT_TRUE(Near(PixelAt(shot, w - 40, 25 - 3), selected));
    EXPECT_TRUE(Near(PixelAt(shot, w - 40, 25 + 15), selected));
    EXPECT_TRUE(Near(PixelAt(shot, w - 40, 50 + 3), hovered));
    EXPECT_TRUE(Near(PixelAt(shot, w - 40, 75 + 3), kListBackground));
    EXPECT_TRUE(Near(PixelAt(shot, w - 40, 5), kListBackground));

    // The hovered removable row shows the grey remove icon, which turns red
    // when the pointer enters the remove zone.
    // (The icon's left part: the arrow is drawn over its right part.)
    wxColour grey = PixelAt(shot, w - 17 + 3, 50 + 5);
    // In a grey pixel the channels are close to each other, so the test compares red with green
    // and does not depend on the exact shade.
    EXPECT_LT(std::abs(grey.Red() - grey.Green()), 40);
    SendMouse(list, wxEVT_MOTION, w - 5, 2 * 25 + 8);
    // The capture is a snapshot, so the pointer move needs a new one. The arrow and text checks
    // further down also read this second image.
    shot = CaptureWindow(list);
    wxColour red = PixelAt(shot, w - 17 + 3, 50 + 5);
    EXPECT_GT(red.Red(), red.Green() + 80);

    // The arrow marks the selected and the hovered row only.
    auto arrow_pixels = [&](int row_top, const wxColour& band) {
        int n = 0;
        for (int y = row_top + 2; y < row_top + 14; ++y) {
            for (int x = w - 12; x < w - 4; ++x) {
                n += Near(PixelAt(shot, x, y), band, 30) ? 0 : 1;
            }
        }
        return n;
    };
    EXPECT_GT(arrow_pixels(25, selected), 0);
    EXPECT_GT(arrow_pixels(50, hovered), 0);
    EXPECT_EQ(arrow_pixels(0, kListBackground), 0);
    EXPECT_EQ(arrow_pixels(75, kListBackground), 0);

    // Text of each row, none below the last.
    for (int row = 0; row < 4; ++row) {
        // The limit of w - 40 leaves out the arrow and the icon, so what is counted here is text.
        EXPECT_GT(DarkPixels(shot, row * 25, row * 25 + 18, w - 40), 0) << "row " << row;
    }
    // Four rows of 25 pixels end at y 100; from there down the full width is searched.
    EXPECT_EQ(DarkPixels(shot, 100, 150, w), 0);
}

TEST_F(ListsTest, ListWithFirstVisibleRowSkipsTheRowsAbove) {
    ListView* list = MakeList();
    list->SetFirstVisibleRow(3);
    list->SelectRow(3);
    wxImage shot = CaptureWindow(list);
    const wxColour selected = Blend(wxColour(0, 200, 0), 150, kListBackground);
    // Row 3 is now drawn at the top, so its selection band is found at y 3, where row 0 would
    // otherwise be.
    EXPECT_TRUE(Near(PixelAt(shot, 150, 3), selected));
    EXPECT_GT(DarkPixels(shot, 0, 18, 150), 0);
    // "Gamma" is the last row, so nothing may follow it from y 25 on.
    EXPECT_EQ(DarkPixels(shot, 25, 150, 200), 0);

    // A row above the first visible one is never drawn, even when selected.
    list->SelectRow(0);
    shot = CaptureWindow(list);
    EXPECT_TRUE(Near(PixelAt(shot, 150, 3), kListBackground));
    EXPECT_GT(DarkPixels(shot, 0, 18, 150), 0);  // "Gamma" still heads the list
}

TEST_F(ListsTest, ShortListPictureKeepsFiveRowsAndShowsTheVeiledMoodBelow) {
    struct Case {
        int height;
        int picture_height;
    };
    // The picture is as high as the window but at least five rows plus 10 pixels, which is 135. A
    // window of 60 gets 135, one of 135 sits exactly on the limit, and one of 300 gets 300.
    for (Case c : {Case{60, 5 * 25 + 10}, Case{135, 135}, Case{300, 300}}) {
        ListView* list = MakeList(wxSize(200, c.height));
        ASSERT_NE(list->Picture(), nullptr);
        EXPECT_EQ(list->Picture()->GetHeight(), c.picture_height) << c.height;
        EXPECT_EQ(list->Picture()->GetWidth(), 200);
        list->Destroy();
    }

    // With a mood the area below the last row shows it through the veil.
    m_environment.SetMood("card.jpg");
    ASSERT_NE(m_environment.MoodPicture(), nullptr);
    wxImage mood = m_environment.MoodPicture()->ToImage();
    ListView* list = MakeList(wxSize(200, 200));
    wxImage shot = CaptureWindow(list);
    // All three points lie below y 100, where the four rows end, so no text or band covers them.
    for (wxPoint p : {wxPoint(30, 150), wxPoint(120, 190), wxPoint(190, 110)}) {
        // The modulo repeats the mood picture from the top left corner when it is smaller than the
        // list.
        wxColour under = PixelAt(mood, p.x % mood.GetWidth(), p.y % mood.GetHeight());
        // The veil is white with opacity 100: a black channel under it comes out as 100, and a
        // white one stays 255.
        EXPECT_TRUE(Near(PixelAt(shot, p.x, p.y), Blend(*wxWHITE, 100, under), 5))
            << p.x << "," << p.y;
    }
}

TEST_F(ListsTest, PointerWithinARowRedrawsOnlyAcrossTheRemoveZone) {
    const int w = 200;
    ListView* list = MakeList(wxSize(w, 150));
    // `redraws` says whether the move may cost one rendering, `hover` which row index is expected
    // afterwards.
    struct Move {
        int x, y;
        bool redraws;
        int hover;
    };
    // The moves build on each other, so their order matters. A redraw is due when the row changes
    // or when the pointer crosses x = w - 18 = 182 within a row: 60 to 182 crosses it, 182 to 198
    // does not, and 198 to 181 crosses back. The last move is at 130 / 25 = 5, an index beyond the
    // four rows that the list still keeps as its hover row.
    const Move moves[] = {
        {20, 30, true, 1},      // onto "Alpha"
        {60, 40, false, 1},     // along the row
        {w - 18, 35, true, 1},  // into the remove zone
        {w - 2, 35, false, 1},  // within the zone
        {w - 19, 35, true, 1},  // out of the zone
        {100, 42, false, 1},    //
        {w - 3, 60, true, 2},   // straight into the zone of the next row
        {w - 8, 60, false, 2},  //
        {10, 60, true, 2},      // out again
        {10, 130, true, 5},     // below the last row: hover without a row
    };
    int hovers = m_user.hovers;
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << "move to " << m.x << "," << m.y);
        int renders = list->RenderCount();
        SendMouse(list, wxEVT_MOTION, m.x, m.y);
        EXPECT_EQ(list->RenderCount() - renders, m.redraws ? 1 : 0);
        EXPECT_EQ(list->HoverRow(), m.hover);
        // The owner hears of every move exactly once, including those that draw nothing.
        EXPECT_EQ(m_user.hovers, ++hovers);
    }
    EXPECT_TRUE(m_user.calls.empty());
}

TEST_F(ListsTest, HoverShowsAtOnceAndEndsAfterThirtyOneTicks) {
    ListView* list = MakeList();
    SendMouse(list, wxEVT_MOTION, 40, 35);
    ASSERT_EQ(list->HoverRow(), 1);
    // The hover band is on the display without any other repaint.
    const wxColour hovered = Blend(wxColour(200, 200, 200), 100, kListBackground);
    // y 28 lies in the band of row 1, which covers 20 to 44.
    EXPECT_TRUE(Near(PixelAt(CaptureWindow(list), 150, 28), hovered));

    // Ticks are delivered by hand, so the count is exact: the hover must survive the 30th and end
    // with the 31st.
    for (int tick = 1; tick <= 30; ++tick) {
        list->TimerFired(0);
    }
    EXPECT_EQ(list->HoverRow(), 1);
    list->TimerFired(0);
    EXPECT_EQ(list->HoverRow(), -1);
    EXPECT_TRUE(Near(PixelAt(CaptureWindow(list), 150, 28), kListBackground));

    // Moving onto another row starts the count again.
    SendMouse(list, wxEVT_MOTION, 40, 60);
    for (int tick = 1; tick <= 20; ++tick) {
        list->TimerFired(0);
    }
    // y 85 is row 3. Without a restart, the 20 ticks before and the 20 after this move would add
    // up to 40, and the hover would have ended at the 31st.
    SendMouse(list, wxEVT_MOTION, 40, 85);
    for (int tick = 1; tick <= 20; ++tick) {
        list->TimerFired(0);
    }
    EXPECT_EQ(list->HoverRow(), 3);
    // Moving within the row does not.
    SendMouse(list, wxEVT_MOTION, 90, 80);
    // y 80 is still row 3, so the 20 ticks already counted remain and 11 more make 31. Had the
    // move restarted the count, the hover would still be there.
    for (int tick = 1; tick <= 11; ++tick) {
        list->TimerFired(0);
    }
    EXPECT_EQ(list->HoverRow(), -1);
}

TEST_F(ListsTest, HoverTimerRunsOutAfterThreePointOneSeconds) {
    ListView* list = MakeList();
    SendMouse(list, wxEVT_MOTION, 40, 35);
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Here the list's own timer does the counting, and it can fire only while events are being
    // processed. The 10 second limit stops the loop if the hover never ends.
    while (list->HoverRow() != -1 && elapsed() < 10.0) {
        Yield(1);
    }
    EXPECT_EQ(list->HoverRow(), -1);
    // Toolkit timers never fire early; 31 ticks of 100 ms.
    EXPECT_GE(elapsed(), 3.05);
    EXPECT_LT(elapsed(), 8.0);
}

TEST_F(ListsTest, ListAnswersTheRealMouse) {
    ListView* list = MakeList();
    wxUIActionSimulator sim;
    // The simulator takes screen coordinates and its events come in through the window system, so
    // each action needs a Yield before its effect can be checked.
    sim.MouseMove(list->ClientToScreen(wxPoint(60, 2 * 25 + 8)));
    Yield();
    EXPECT_EQ(list->HoverRow(), 2);
    EXPECT_GT(m_user.hovers, 0);
    sim.MouseClick();
    Yield();
    ASSERT_EQ(m_user.calls.size(), 1u);
    EXPECT_EQ(m_user.calls[0].kind, "selected");
    EXPECT_EQ(m_user.calls[0].text, "Beta");
    EXPECT_EQ(list->SelectedRow(), 2);
}

// ---------------------------------------------------------------- Scroller

TEST_F(ListsTest, SliderTopIsTheMaximumAndBottomTheMinimum) {
    RecordingReceiver receiver;
    auto* slider =
        new Scroller(&receiver, false, 3, m_panel, wxID_ANY, wxPoint(10, 10), wxSize(20, 100));
    EXPECT_EQ(slider->GetName(), "panel");
    // Before any range is set, the thumb stands in the middle of the 100 pixel height.
    EXPECT_EQ(slider->ThumbY(), 50);
    EXPECT_EQ(slider->GetValue(), 50);
    slider->SetRange(7, 30, 76);
    EXPECT_TRUE(receiver.moved.empty());  // placing the thumb reports nothing
    // The value 30 is 23 of 69 steps above the minimum, so the thumb sits at 100 - 33.3, cut to
    // 66.
    EXPECT_EQ(slider->ThumbY(), static_cast<int>(100 - 100 * (23 / 69.0)));

    struct Case {
        int y;
        int value;
        int thumb_y;
    };
    // The value is 7 + 69 * (1 - y / 100) with the fraction cut: y 25 gives 58.75, so 58, and y 50
    // gives 41.5, so 41. Positions outside the control, -40 and 160, count as its top and bottom
    // edge. In the entry for y 99, 69 / 100 is an integer division and adds 0.
    const Case cases[] = {
        {0, 76, 0},   {100, 7, 100}, {-40, 76, 0},           {160, 7, 100},
        {50, 41, 50}, {25, 58, 25},  {99, 7 + 69 / 100, 99}, {1, 7 + (int)(69 * 0.99), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        receiver.moved.clear();
        receiver.released = 0;
        SendMouse(slider, wxEVT_LEFT_DOWN, 10, 50);
        SendMouse(slider, wxEVT_MOTION, 10, c.y);
        EXPECT_EQ(slider->GetValue(), c.value);
        EXPECT_EQ(slider->ThumbY(), c.thumb_y);
        SendMouse(slider, wxEVT_LEFT_UP, 10, c.y);
        // The press moves the thumb too, so a full drag reports three values: index 0 belongs to y
        // 50, and the other two to the final position.
        ASSERT_EQ(receiver.moved.size(), 3u);  // press, drag, release
        EXPECT_EQ(receiver.moved[1], c.value);
        EXPECT_EQ(receiver.moved[2], c.value);
        EXPECT_EQ(receiver.released, 1);
        EXPECT_FALSE(slider->HasCapture());
    }

    // Without a drag, motion and release do nothing.
    receiver.moved.clear();
    receiver.released = 0;
    // The loop's last drag has ended, so these events arrive with no button held and must change
    // nothing.
    SendMouse(slider, wxEVT_MOTION, 10, 5);
    SendMouse(slider, wxEVT_LEFT_UP, 10, 5);
    EXPECT_TRUE(receiver.moved.empty());
    EXPECT_EQ(receiver.released, 0);
}

TEST_F(ListsTest, SliderRangeAndLostCapture) {
    RecordingReceiver receiver;
    auto* slider =
        new Scroller(&receiver, true, 0, m_panel, wxID_ANY, wxPoint(10, 10), wxSize(20, 69));
    struct Case {
        int minimum, value, maximum;
        int thumb_y;
        int stored_value;
    };
    // The height of 69 equals the span from 7 to 76, so one pixel is one step. In the range 0 to
    // 100, the value 50 puts the thumb at 69 - 34.5, cut to 34. Values outside the range, 90 and
    // 2, are pulled to its ends. An empty range would divide by zero in the usual formula; its
    // thumb belongs at the bottom.
    const Case cases[] = {
        {7, 76, 76, 0, 76}, {7, 7, 76, 69, 7}, {0, 50, 100, 34, 50},
        {7, 90, 76, 0, 76}, {7, 2, 76, 69, 7}, {5, 5, 5, 69, 5},  // empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.value << " " << c.maximum);
        slider->SetRange(c.minimum, c.value, c.maximum);
        EXPECT_EQ(slider->ThumbY(), c.thumb_y);
        EXPECT_EQ(slider->GetValue(), c.stored_value);
    }
    EXPECT_TRUE(receiver.moved.empty());

    // A drag that loses the capture ends with a release and no move.
    slider->SetRange(0, 50, 100);
    SendMouse(slider, wxEVT_LEFT_DOWN, 10, 20);
    // The press has already reported a value, which is dropped so that the check below sees just
    // what the lost capture causes.
    receiver.moved.clear();
    wxMouseCaptureLostEvent lost(slider->GetId());
    lost.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(lost);
    EXPECT_TRUE(receiver.moved.empty());
    EXPECT_EQ(receiver.released, 1);
    // The event was made by hand, so the toolkit may still regard the slider as holding the mouse.
    // wxWidgets requires that a window does not hold the capture when it is destroyed.
    if (slider->HasCapture()) {
        slider->ReleaseMouse();
    }
}

TEST_F(ListsTest, SliderThumbNeverLeavesTheControl) {
    RecordingReceiver receiver;
    const int h = 120;
    auto* slider =
        new Scroller(&receiver, false, 0, m_panel, wxID_ANY, wxPoint(10, 10), wxSize(20, h));
    // Rows of the thumb's left column (x = w / 2 - 4) that are lit: the
    // picture's rows 2 ... 11 there are opaque and light.
    auto lit_rows = [&](int* first, int* last) {
        wxImage shot = CaptureWindow(slider);
        *first = -1;
        *last = -1;
        for (int y = 0; y < shot.GetHeight(); ++y) {
            if (PixelAt(shot, 10 - 4, y).Red() > 150) {
                if (*first < 0) {
                    *first = y;
                }
                *last = y;
            }
        }
    };
    struct Case {
        int value;
        int top;
    };
    // The thumb picture is 14 pixels high and centred on the thumb position, but kept inside the
    // control. With h = 120, the value 100 would start it at -7 and is held at 0, the value 0
    // would start it at 113 and is held at 106, and the value 50 starts it at 53.
    for (Case c : {Case{100, 0}, Case{0, h - 14}, Case{50, h / 2 - 7}}) {
        slider->SetRange(0, c.value, 100);
        int first, last;
        lit_rows(&first, &last);
        EXPECT_EQ(first, c.top + 2) << c.value;
        EXPECT_EQ(last, c.top + 11) << c.value;
    }
    // The line runs down the middle on black.
    wxImage shot = CaptureWindow(slider);
    // The thumb was last drawn at y 53 to 66, so y 40 and y 1 show the slider's background. At y 1
    // the line has not begun yet.
    EXPECT_TRUE(Near(PixelAt(shot, 10 - 1, 40), *wxWHITE, 10));
    EXPECT_TRUE(Near(PixelAt(shot, 2, 40), *wxBLACK, 2));
    EXPECT_TRUE(Near(PixelAt(shot, 10 - 1, 1), *wxBLACK, 2));
}

// ---------------------------------------------------------------- ScrollBar

TEST_F(ListsTest, ScrollBarReportsEveryScrollEvent) {
    RecordingScrollUser user;
    auto* bar = new ScrollBar(4, &user, m_panel, wxSB_VERTICAL);
    EXPECT_EQ(bar->GetName(), "scrollBar");
    EXPECT_TRUE(bar->IsVertical());
    // Each of these event types has to lead to one report; a type the bar does not handle would
    // leave the vector below too short.
    const wxEventType types[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (wxEventType type : types) {
        wxScrollEvent event(type, bar->GetId(), 0, wxVERTICAL);
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }
    // The parentheses matter: this builds one entry of 4, the bar's id, for each event type.
    EXPECT_EQ(user.scrolled, std::vector<int>(std::size(types), 4));
    EXPECT_EQ(user.hovers, 0);

    // Without a user the bar still scrolls and reports nothing.
    auto* quiet = new ScrollBar(5, nullptr, m_panel, wxSB_VERTICAL);
    wxScrollEvent event(wxEVT_SCROLL_LINEDOWN, quiet->GetId(), 0, wxVERTICAL);
    event.SetEventObject(quiet);
    quiet->GetEventHandler()->ProcessEvent(event);
    // Called directly to show that the hover path also copes with a null user.
    quiet->ReportHover();
    EXPECT_EQ(user.scrolled.size(), std::size(types));
}

TEST_F(ListsTest, ScrollBarReportsTheRealPointerAndClicks) {
    RecordingScrollUser user;
    auto* bar = new ScrollBar(2, &user, m_panel, wxSB_VERTICAL);
    bar->SetSize(10, 10, -1, 300);
    // The thumb covers a tenth of the range and stands at the top, so the positions from y 200
    // down that are used below lie in the trough beneath it.
    bar->SetScrollbar(0, 10, 100, 10);
    Yield();
    wxUIActionSimulator sim;
    const int x = bar->GetClientSize().GetWidth() / 2;
    int hovers = user.hovers;
    for (int y = 200; y <= 250; y += 10) {
        sim.MouseMove(bar->ClientToScreen(wxPoint(x, y)));
        Yield(2);
        // Compared with "greater", because one simulated move can arrive as more than one motion
        // event.
        EXPECT_GT(user.hovers, hovers) << y;
        hovers = user.hovers;
    }
    EXPECT_TRUE(user.scrolled.empty());
    sim.MouseClick();
    Yield();
    // The pointer still rests at y 250, so the click lands in the trough below the thumb and moves
    // the position down from 0.
    EXPECT_GT(bar->GetThumbPosition(), 0);
    ASSERT_FALSE(user.scrolled.empty());
    EXPECT_EQ(user.scrolled.front(), 2);

    // Away from the bar nothing more is reported.
    sim.MouseMove(m_panel->ClientToScreen(wxPoint(400, 400)));
    Yield();
    // The baseline is taken after the pointer has left, so a report caused by leaving the bar does
    // not count against it.
    hovers = user.hovers;
    sim.MouseMove(m_panel->ClientToScreen(wxPoint(410, 410)));
    Yield();
    EXPECT_EQ(user.hovers, hovers);
}

// ---------------------------------------------------------------- FontSizeWin

TEST_F(ListsTest, FontSizeIsClampedToSevenToSeventySix) {
    FakePad pad;
    auto* chooser = new FontSizeWin(&pad, m_panel);
    EXPECT_EQ(chooser->GetName(), "panel");
    struct Case {
        int given;
        int pad_size;
        int shown;
    };
    // A size of -1 stands for the pad font's own size, and the limits apply after that choice: a
    // pad font of 4 is shown as 7 and one of 90 as 76. A given size ignores the pad font.
    const Case cases[] = {
        {5, 12, 7},   {100, 12, 76}, {7, 12, 7}, {76, 12, 76},
        {30, 12, 30}, {-1, 12, 12},  {-1, 4, 7}, {-1, 90, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " with a pad font of " << c.pad_size);
        // Must come before SetFace, which is when a size of -1 is replaced by the pad's size.
        pad.font.SetPointSize(c.pad_size);
        chooser->SetFace("DejaVu Sans", c.given);
        EXPECT_EQ(chooser->GetChosenSize(), c.shown);
        Scroller* slider = chooser->Slider();
        EXPECT_EQ(slider->GetMinimum(), 7);
        EXPECT_EQ(slider->GetMaximum(), 76);
        int h = slider->GetClientSize().GetHeight();
        // Size 30 is a third of the way up from 7 to 76, so the thumb stands two thirds down the
        // slider.
        EXPECT_EQ(slider->ThumbY(), static_cast<int>(h - h * ((c.shown - 7) / 69.0)));
        wxFont font(c.shown, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                    "DejaVu Sans");
        // A memory DC needs a bitmap selected before it can measure text; a single pixel is
        // enough, since nothing is drawn.
        wxBitmap scratch(1, 1, 24);
        wxMemoryDC dc(scratch);
        dc.SetFont(font);
        EXPECT_EQ(chooser->LetterHeight(), dc.GetTextExtent("A").GetHeight());
    }
}

TEST_F(ListsTest, FontSizePreviewIsSizedForTheLargestLetterAtThePadZoom) {
    FakePad pad;
    auto* chooser = new FontSizeWin(&pad, m_panel);
    // No letter has been drawn before the first SetFace.
    EXPECT_EQ(chooser->LetterHeight(), -1);
    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        pad.scale = scale;
        // A new face rebuilds the picture at the current zoom.
        chooser->SetFace(scale == 1.0 ? "DejaVu Sans" : "DejaVu Serif", 20);
        wxFont largest(76, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                       chooser->Face());
        wxBitmap scratch(1, 1, 24);
        wxMemoryDC dc(scratch);
        dc.SetFont(largest);
        wxSize a = dc.GetTextExtent("A");
        // The margin of 10 is added after scaling. A letter measuring 60 by 90 at zoom 0.5 would
        // give 40 by 45, and the line after next would then widen it to 45 by 45.
        int pw = static_cast<int>(a.GetWidth() * scale) + 10;
        int ph = static_cast<int>(a.GetHeight() * scale);
        pw = std::max(pw, ph);  // never narrower than high
        EXPECT_EQ(chooser->PictureSize(), wxSize(pw, ph));
        EXPECT_EQ(chooser->PreviewBox()->GetSize(), wxSize(pw, ph));
        EXPECT_EQ(chooser->PreviewBox()->GetPosition(), wxPoint(20, 5));
        // The slider takes the 20 pixels to the left of the preview and has the same top and
        // height, so the two line up.
        EXPECT_EQ(chooser->Slider()->GetPosition(), wxPoint(0, 5));
        EXPECT_EQ(chooser->Slider()->GetSize(), wxSize(20, ph));
        EXPECT_EQ(chooser->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(chooser->GetSize(), wxSize(pw + 55, ph + 40));
    }
    // The same face keeps its picture even when the zoom changed.
    wxSize before = chooser->PictureSize();
    // "DejaVu Serif" is the face left by the last pass of the loop, so the call below changes the
    // size but not the face.
    pad.scale = 2.0;
    chooser->SetFace("DejaVu Serif", 40);
    EXPECT_EQ(chooser->PictureSize(), before);
}

TEST_F(ListsTest, FontSizeSliderDrivesThePreview) {
    FakePad pad;
    auto* chooser = new FontSizeWin(&pad, m_panel);
    chooser->SetFace("DejaVu Sans", 10);
    Yield();
    // Taken at size 10 before the slider moves, to be compared with the picture at size 76.
    wxImage small = CaptureWindow(chooser->PreviewBox());
    int small_height = chooser->LetterHeight();

    // Dragging to the top is the largest size.
    Scroller* slider = chooser->Slider();
    SendMouse(slider, wxEVT_LEFT_DOWN, 10, 0);
    SendMouse(slider, wxEVT_LEFT_UP, 10, 0);
    EXPECT_EQ(chooser->GetChosenSize(), 76);
    EXPECT_GT(chooser->LetterHeight(), small_height);
    wxImage large = CaptureWindow(chooser->PreviewBox());

    // White letter on a black box with white corners.
    auto white_pixels = [](const wxImage& image) {
        int n = 0;
        for (int y = 3; y < image.GetHeight() - 3; ++y) {
            for (int x = 3; x < image.GetWidth() - 3; ++x) {
                n += PixelAt(image, x, y).Red() > 200 ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_TRUE(Near(PixelAt(small, 0, 0), *wxWHITE, 10));
    EXPECT_TRUE(Near(PixelAt(small, 4, small.GetHeight() / 2), *wxBLACK, 10));
    EXPECT_GT(white_pixels(small), 0);
    // The preview keeps its size for a given face, so the two counts are comparable. From 10 to 76
    // points the letter's area grows by far more than the factor 4 asked for here.
    EXPECT_GT(white_pixels(large), 4 * white_pixels(small));

    // Calls the chooser as the slider would: the move sets the size, and the release must leave it
    // unchanged.
    chooser->SliderMoved(0, 33);
    EXPECT_EQ(chooser->GetChosenSize(), 33);
    chooser->SliderReleased(0);
    EXPECT_EQ(chooser->GetChosenSize(), 33);
}

TEST_F(ListsTest, FontSizeWithoutMainWindowUsesThePadPreferences) {
    auto* chooser = new FontSizeWin(nullptr, m_panel);
    chooser->SetFace("DejaVu Sans", -1);
    int normal = wxNORMAL_FONT->GetPointSize();
    // The expected size is read from the toolkit at run time, because the normal font differs
    // between desktops.
    EXPECT_EQ(chooser->GetChosenSize(), std::clamp(normal, 7, 76));
    // With no pad to ask, the zoom has to come from the widget environment.
    const double scale = m_environment.pad_zoom;
    wxFont largest(76, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                   "DejaVu Sans");
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(largest);
    EXPECT_EQ(chooser->PictureSize().GetHeight(),
              static_cast<int>(dc.GetTextExtent("A").GetHeight() * scale));
}

// ---------------------------------------------------------------- The look

TEST_F(ListsTest, ScreenshotOfListSliderAndSizeChooser) {
    m_environment.SetMood("bluesky.jpg");
    ListView* list = MakeList(wxSize(240, 200), wxPoint(20, 20));
    list->AddRow("Unfiled", nullptr, false);
    list->AddRow(std::string(u8"Caf\u00e9 notes"), nullptr, true);
    list->SelectRow(1);
    // x 234 is within the last 18 pixels of the 240 wide list and y 58 is in row 2, so the icon is
    // expected in its red state.
    SendMouse(list, wxEVT_MOTION, 240 - 6, 2 * 25 + 8);  // hover "Beta" on its remove icon

    RecordingReceiver receiver;
    auto* slider =
        new Scroller(&receiver, false, 0, m_panel, wxID_ANY, wxPoint(290, 20), wxSize(20, 200));
    slider->SetRange(0, 75, 100);

    FakePad pad;
    // The chooser places itself at (0, 0) of its parent, so a panel of its own is what puts it
    // beside the other widgets.
    auto* holder = new wxPanel(m_panel, wxID_ANY, wxPoint(340, 20), wxSize(260, 260));
    auto* chooser = new FontSizeWin(&pad, holder);
    chooser->SetFace("DejaVu Serif", 40);
    Yield();

    wxImage shot = CaptureWindow(m_panel);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "lists_widgets.png"));
    // Selected "Alpha" and hovered "Beta" with its red remove icon.
    const wxColour selected_over_mood = PixelAt(shot, 20 + 150, 20 + 25 + 3);
    // The mood shows through the band, so there is no fixed colour to expect; the test asks for a
    // clear surplus of green instead.
    EXPECT_GT(selected_over_mood.Green(), selected_over_mood.Red() + 40);
    wxColour icon = PixelAt(shot, 20 + 240 - 17 + 3, 20 + 50 + 5);
    EXPECT_GT(icon.Red(), icon.Green() + 80);
}

}  // namespace
