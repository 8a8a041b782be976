// The drawn base widgets: picture boxes, timers, image buttons and their
// state machine, drag buttons, glowing buttons and labels, driven with mouse
// events on real windows and checked on their state, their callbacks and the
// pixels they show.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/gui_test_support.h"
#include "tests/support/widget_environment_fake.h"
#include "text/ruled_text_page.h"
#include "widgets/callback_interfaces.h"
#include "widgets/drag_image_button.h"
#include "widgets/glow_button.h"
#include "widgets/image_button.h"
#include "widgets/label_box.h"
#include "widgets/picture_box.h"
#include "widgets/timer.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::Yield;
using State = ImageButton::ButtonState;

// Records every report a control makes to its owner.
class Recorder : public IButtonUser,
                 public IClick,
                 public IMouseMoveInfo,
                 public ITimerUser,
                 public i_labelbox_click {
  public:
    void ButtonPressed(int button_id) override { pressed.push_back(button_id); }
    void ButtonHover() override { ++hovers; }
    void Clicked(int click_id) override { clicks.push_back(click_id); }
    void MouseMoved(int move_id, int x, int y) override { moves.push_back({move_id, x, y}); }
    void TimerFired(int timer_id) override { timers.push_back(timer_id); }
    void labelbox_clicked(LabelBox* label) override { labels.push_back(label); }

    std::vector<int> pressed;
    int hovers = 0;
    std::vector<int> clicks;
    // One {move_id, x, y} per report, so a test can compare the whole history with one literal.
    std::vector<std::vector<int>> moves;
    std::vector<int> timers;
    std::vector<LabelBox*> labels;
};

// An owner that implements only what it must; the defaults do nothing.
class PressOnly : public IButtonUser {
  public:
    void ButtonPressed(int) override { ++count; }
    int count = 0;
};

// Sends one mouse event through the window's own handlers, as the toolkit
// delivers it.
void SendMouse(wxWindow* window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(window);
    event.SetId(window->GetId());
    // The left button counts as held for a press and for a motion, a plain hover included, and as
    // up for a release.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
    window->GetEventHandler()->ProcessEvent(event);
}

// Delivers just the notice that the capture is gone. It does not take the capture away, so a
// caller has to release the mouse first to leave the window in the state the toolkit would.
void LoseCapture(wxWindow* window) {
    wxMouseCaptureLostEvent event(window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// The largest difference in one channel, not a sum: (10, 20, 30) against (12, 25, 30) gives 5.
// Both points must lie inside their images.
int ColourDistance(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by) {
    return std::max({std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)),
                     std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)),
                     std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by))});
}

// Whether the w x h area of `shown` at its origin shows `picture` (up to
// rounding of the display's colours).
bool Shows(const wxImage& shown, const wxImage& picture, int w, int h) {
    // Both images must be at least w by h. The first pixel further off than 3 in some channel
    // decides the result.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (ColourDistance(shown, x, y, picture, x, y) > 3) {
                return false;
            }
        }
    }
    return true;
}

// The rows in which anything brighter than `threshold` lies in the columns
// [x0, x1).
std::pair<int, int> InkRows(const wxImage& image, int x0, int x1, bool light_ink) {
    // The result is the first and the last inked row, both included, or {-1, -1} when no pixel
    // qualifies.
    int first = -1, last = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = x0; x < x1; ++x) {
            // Ink is judged on the sum of the three channels, 0 to 765: light ink needs more than
            // 600, so grey 200 does not count, and dark ink less than 150, so grey 50 does not
            // count either.
            const int sum = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
            if (light_ink ? sum > 600 : sum < 150) {
                if (first < 0) {
                    first = y;
                }
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Gives each test a shown frame to put its widgets in, an environment with a mood, and a recorder
// as their owner. The widgets are children of the frame and go with it, and TearDown() runs before
// the members are destroyed, so m_user outlives the widgets that point to it.
class BaseWidgetsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_environment.SetMood("card.jpg");
        m_frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxPoint(0, 0), wxSize(640, 480));
        m_frame->SetBackgroundColour(wxColour(30, 60, 90));
        m_frame->Show();
        Yield();
    }
    void TearDown() override {
        // Destroying a top-level window is deferred by the toolkit, so events have to be processed
        // once more for the frame and its children to go.
        m_frame->Destroy();
        Yield();
    }

    penwick::test::FakeWidgetEnvironment m_environment;
    wxFrame* m_frame = nullptr;
    Recorder m_user;
};

// ---------------------------------------------------------------------------
// ImageButton pictures

struct ButtonPictures {
    // The picture names follow from this one: for "plus" they are plus_on.png, plus_hover.png,
    // plus_pressed.png and plus_disabled.png.
    const char* base;
    int width, height;
    bool has_disabled;
};

// The buttons are created without a size, so the expected 81 x 28 and 15 x 15 have to come from
// the normal picture. For "close" no disabled picture is expected, and the button must hold an
// invalid bitmap in its place.
TEST_F(BaseWidgetsTest, ImageButtonLoadsItsPicturesAndTakesTheNormalOnesSize) {
    const ButtonPictures cases[] = {
        {"close", 81, 28, false},
        {"plus", 15, 15, true},
        {"edit", 15, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        auto* button = new ImageButton(m_frame, &m_user, c.base, 3, wxID_ANY, wxPoint(20, 30));
        EXPECT_EQ(button->GetSize(), wxSize(c.width, c.height));
        EXPECT_EQ(button->GetPosition(), wxPoint(20, 30));
        EXPECT_TRUE(button->NormalImage().IsOk());
        EXPECT_EQ(button->DisabledImage().IsOk(), c.has_disabled);
        EXPECT_EQ(button->GetName(), "panel");
        button->Destroy();
    }
}

// IsSameAs() compares the shared data behind two bitmaps, not their pixels, so a second decode of
// the same file would fail here. One button names its pictures by their base and the other by
// file, and both ways must end at the same bitmaps.
TEST_F(BaseWidgetsTest, ButtonsShareTheirPicturesInsteadOfLoadingThemAgain) {
    auto* first = new ImageButton(m_frame, &m_user, "close", 0, wxID_ANY, wxPoint(0, 0));
    auto* second = new ImageButton(m_frame, &m_user, "close_on.png", "close_hover.png",
                                   "close_pressed.png", 1, wxID_ANY, wxPoint(0, 40));
    EXPECT_TRUE(first->NormalImage().IsSameAs(second->NormalImage()));
    EXPECT_TRUE(first->HoverImage().IsSameAs(second->HoverImage()));
    EXPECT_TRUE(first->PressedImage().IsSameAs(second->PressedImage()));
    EXPECT_FALSE(second->DisabledImage().IsOk());
}

TEST_F(BaseWidgetsTest, MissingPicturesGiveAWorkingButtonThatDrawsNothing) {
    auto* button = new ImageButton(m_frame, &m_user, "no_such_button", 4, wxID_ANY, wxPoint(0, 0));
    EXPECT_FALSE(button->NormalImage().IsOk());
    // Without a picture there is no size to take over, so the button gets one here and (5, 5) lies
    // inside it.
    button->SetSize(20, 20);
    SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(button, wxEVT_LEFT_UP, 5, 5);
    EXPECT_EQ(m_user.pressed, std::vector<int>{4});
}

// ---------------------------------------------------------------------------
// ImageButton state machine

struct Release {
    const char* name;
    int dx, dy;  // from the button's width and height
    int x, y;    // used where dx or dy is not given
    bool fires;
};

// Presses in the button and releases at points around its edges. A release at x = width or y =
// height still counts, one pixel beyond the last column or row the window owns, while on the left
// and top the limit is 0.
TEST_F(BaseWidgetsTest, AReleaseFiresOnlyOnTheButtonBothEdgesIncluded) {
    const int w = 81, h = 28;
    const Release cases[] = {
        {"right and bottom edges", 0, 0, 0, 0, true},
        {"right edge", 0, -10, 0, 0, true},
        {"bottom edge", -10, 0, 0, 0, true},
        {"top left corner", -w, -h, 0, 0, true},
        {"middle", -40, -14, 0, 0, true},
        {"one past the right edge", 1, -10, 0, 0, false},
        {"one past the bottom edge", -10, 1, 0, 0, false},
        {"left of the button", -w - 1, -10, 0, 0, false},
        {"above the button", -10, -h - 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder user;
        auto* button = new ImageButton(m_frame, &user, "close", 7, wxID_ANY, wxPoint(50, 50));
        // The cases are offsets from 81 and 28, so with another size they would test nothing.
        ASSERT_EQ(button->GetClientSize(), wxSize(w, h));
        Yield();
        SendMouse(button, wxEVT_LEFT_DOWN, 10, 10);
        EXPECT_EQ(button->GetButtonState(), State::Pressed);
        EXPECT_TRUE(button->IsHeld());
        EXPECT_TRUE(button->HasCapture());
        // {0, -10} releases at (81, 18) and must fire, {1, -10} releases at (82, 18) and must not;
        // {-w, -h} is the corner (0, 0).
        SendMouse(button, wxEVT_LEFT_UP, w + c.dx, h + c.dy);
        EXPECT_EQ(user.pressed, c.fires ? std::vector<int>{7} : std::vector<int>{});
        // Released on the button the pointer is over it; the far edges lie
        // just off the window.
        const bool over = c.fires && c.dx < 0 && c.dy < 0;
        EXPECT_EQ(button->GetButtonState(), over ? State::Hover : State::Normal);
        EXPECT_FALSE(button->IsHeld());
        EXPECT_FALSE(button->HasCapture());
        // A child window is deleted at once, so the button is gone before the recorder it points
        // to leaves scope.
        button->Destroy();
        Yield(1);
    }
}

// Follows one press through leaving, coming back and leaving again. The button is 81 x 28, so x =
// 200 lies to its right and y = -5 above it.
TEST_F(BaseWidgetsTest, PressMoveOutAndReleaseFiresNothing) {
    auto* button = new ImageButton(m_frame, &m_user, "close", 1, wxID_ANY, wxPoint(50, 50));
    Yield();
    SendMouse(button, wxEVT_MOTION, 10, 10);
    EXPECT_EQ(button->GetButtonState(), State::Hover);
    SendMouse(button, wxEVT_LEFT_DOWN, 10, 10);
    EXPECT_EQ(button->GetButtonState(), State::Pressed);
    SendMouse(button, wxEVT_MOTION, 200, 10);
    EXPECT_EQ(button->GetButtonState(), State::Normal);
    // Still held: the capture stays so that coming back shows it pressed.
    EXPECT_TRUE(button->HasCapture());
    SendMouse(button, wxEVT_MOTION, 10, 10);
    EXPECT_EQ(button->GetButtonState(), State::Pressed);
    // The button was shown pressed again just before this, so the release outside must be judged
    // by where it happens and not by the press having been resumed.
    SendMouse(button, wxEVT_MOTION, 10, -5);
    SendMouse(button, wxEVT_LEFT_UP, 10, -5);
    EXPECT_TRUE(m_user.pressed.empty());
    EXPECT_EQ(button->GetButtonState(), State::Normal);
    EXPECT_FALSE(button->IsHeld());
    EXPECT_FALSE(button->HasCapture());
}

TEST_F(BaseWidgetsTest, HoverTakesTheCaptureAndLeavingGivesItBack) {
    auto* button = new ImageButton(m_frame, &m_user, "close", 1, wxID_ANY, wxPoint(50, 50));
    Yield();
    SendMouse(button, wxEVT_MOTION, 3, 3);
    EXPECT_EQ(button->GetButtonState(), State::Hover);
    EXPECT_TRUE(button->HasCapture());
    SendMouse(button, wxEVT_MOTION, 4, 3);
    // x = -2 is left of the window: a real pointer's motion there reaches the button because it
    // holds the capture.
    SendMouse(button, wxEVT_MOTION, -2, 3);
    EXPECT_EQ(button->GetButtonState(), State::Normal);
    EXPECT_FALSE(button->HasCapture());
    // ButtonHover comes with every motion over the enabled button, the one
    // that leaves it included.
    EXPECT_EQ(m_user.hovers, 3);
    EXPECT_TRUE(m_user.pressed.empty());
}

TEST_F(BaseWidgetsTest, LosingTheCaptureReturnsToNormal) {
    auto* button = new ImageButton(m_frame, &m_user, "close", 1, wxID_ANY, wxPoint(50, 50));
    Yield();
    SendMouse(button, wxEVT_LEFT_DOWN, 10, 10);
    // The capture has to be gone before the notice is sent, as it is when another window takes it.
    button->ReleaseMouse();
    LoseCapture(button);
    EXPECT_EQ(button->GetButtonState(), State::Normal);
    EXPECT_FALSE(button->IsHeld());
    // The release that follows somewhere else presses nothing.
    SendMouse(button, wxEVT_LEFT_UP, 300, 300);
    EXPECT_TRUE(m_user.pressed.empty());
}

TEST_F(BaseWidgetsTest, ADisabledButtonIgnoresTheMouseAndReportsNothing) {
    auto* button = new ImageButton(m_frame, &m_user, "plus", 2, wxID_ANY, wxPoint(50, 50));
    Yield();
    button->SetDisabled(true);
    SendMouse(button, wxEVT_MOTION, 5, 5);
    SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
    EXPECT_EQ(button->GetButtonState(), State::Normal);
    EXPECT_FALSE(button->HasCapture());
    SendMouse(button, wxEVT_LEFT_UP, 5, 5);
    EXPECT_TRUE(m_user.pressed.empty());
    EXPECT_EQ(m_user.hovers, 0);
    // Once enabled again the button must report exactly one press, which shows that the ignored
    // press and release left nothing behind.
    button->SetDisabled(false);
    SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(button, wxEVT_LEFT_UP, 5, 5);
    EXPECT_EQ(m_user.pressed, std::vector<int>{2});
}

TEST_F(BaseWidgetsTest, DisablingAButtonUnderThePointerGivesBackTheCapture) {
    auto* button = new ImageButton(m_frame, &m_user, "plus", 2, wxID_ANY, wxPoint(50, 50));
    Yield();
    SendMouse(button, wxEVT_MOTION, 5, 5);
    ASSERT_TRUE(button->HasCapture());
    button->SetDisabled(true);
    // Otherwise the disabled button, which ignores motion, would keep every
    // mouse event of the program to itself.
    EXPECT_FALSE(button->HasCapture());
    EXPECT_EQ(button->GetButtonState(), State::Normal);
}

TEST_F(BaseWidgetsTest, AnOwnerMayLeaveOutTheHoverReport) {
    PressOnly user;
    auto* button = new ImageButton(m_frame, &user, "close", 1, wxID_ANY, wxPoint(50, 50));
    Yield();
    // This motion reaches the ButtonHover() that PressOnly does not override.
    SendMouse(button, wxEVT_MOTION, 5, 5);
    SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(button, wxEVT_LEFT_UP, 5, 5);
    EXPECT_EQ(user.count, 1);
}

// A real pointer, through the X server: pressed on the button and released
// one pixel past its bottom right corner, where only the captured button
// still gets the release, at exactly (width, height).
TEST_F(BaseWidgetsTest, ARealClickReleasedOnTheCornerFires) {
    auto* button = new ImageButton(m_frame, &m_user, "close", 9, wxID_ANY, wxPoint(100, 100));
    Yield();
    const wxPoint origin = button->GetScreenPosition();
    wxUIActionSimulator mouse;
    mouse.MouseMove(origin + wxPoint(10, 10));
    Yield();
    // A second motion inside the button, sent after the first one made it take the capture.
    mouse.MouseMove(origin + wxPoint(12, 10));
    Yield();
    // Taking the capture on hover does not make the button think the
    // pointer left.
    EXPECT_EQ(button->GetButtonState(), State::Hover);
    EXPECT_TRUE(button->HasCapture());
    mouse.MouseDown();
    Yield();
    EXPECT_EQ(button->GetButtonState(), State::Pressed);
    mouse.MouseMove(origin + wxPoint(81, 28));
    Yield();
    mouse.MouseUp();
    Yield();
    EXPECT_EQ(m_user.pressed, std::vector<int>{9});
    mouse.MouseMove(origin + wxPoint(300, 300));
    Yield();
    EXPECT_EQ(button->GetButtonState(), State::Normal);
    EXPECT_FALSE(button->HasCapture());
}

// A state, the steps that lead to it and the picture it must show. The test applies the steps in
// the order of the fields: motion, press, then SetDisabled().
struct ShownPicture {
    const char* name;
    bool hover, press, disable;
    const char* picture;
};

TEST_F(BaseWidgetsTest, TheButtonShowsThePictureOfItsState) {
    const ShownPicture cases[] = {
        {"normal", false, false, false, "plus_on.png"},
        {"hover", true, false, false, "plus_hover.png"},
        {"pressed", true, true, false, "plus_pressed.png"},
        {"disabled", false, false, true, "plus_disabled.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = new ImageButton(m_frame, &m_user, "plus", 1, wxID_ANY, wxPoint(60, 60));
        // The same colour lies under the expected picture, so transparent pixels match too.
        button->SetBackgroundColour(wxColour(30, 60, 90));
        Yield();
        if (c.hover) {
            SendMouse(button, wxEVT_MOTION, 5, 5);
        }
        if (c.press) {
            SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
        }
        button->SetDisabled(c.disable);
        // What the picture looks like over the button's background colour.
        wxBitmap expected(15, 15, 24);
        {
            // The block ends the DC, and with it the hold on the bitmap, before the bitmap is
            // read.
            wxMemoryDC dc(expected);
            dc.SetBackground(wxBrush(wxColour(30, 60, 90)));
            dc.Clear();
            dc.DrawBitmap(PictureBox::SharedTexture(c.picture), 0, 0, true);
        }
        EXPECT_TRUE(Shows(CaptureWindow(button), expected.ConvertToImage(), 15, 15));
        button->Destroy();
        Yield(1);
    }
}

TEST_F(BaseWidgetsTest, PaintBackgroundPutsTheMoodPictureBehindTheButton) {
    const platform::TilePicture* mood = m_environment.MoodPicture();
    ASSERT_NE(mood, nullptr);
    // With no pictures of its own the button leaves the background in full view, so its 40 x 40
    // pixels can be compared with the top left corner of the mood.
    auto* button = new ImageButton(m_frame, &m_user, "no_such_button", 1, wxID_ANY, wxPoint(0, 0));
    button->SetSize(40, 40);
    button->SetPaintBackground(true);
    EXPECT_TRUE(Shows(CaptureWindow(button), mood->ToImage(), 40, 40));
}

// ---------------------------------------------------------------------------
// DragImageButton

TEST_F(BaseWidgetsTest, ADragButtonFiresOnThePressEvenWhenDisabled) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        Recorder user;
        auto* button = new DragImageButton(m_frame, &user, "plus", 5, wxID_ANY, wxPoint(50, 50));
        Yield();
        button->SetDisabled(disabled);
        // The press alone must report, before a release and even on a disabled button, and it must
        // leave the button neither pressed nor held.
        SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
        EXPECT_EQ(user.pressed, std::vector<int>{5});
        EXPECT_EQ(button->GetButtonState(), State::Normal);
        EXPECT_FALSE(button->IsHeld());
        // The release follows the image button's rules: while the owner has
        // not taken the pointer away, a release on an enabled button fires
        // again; a disabled one ignores it.
        SendMouse(button, wxEVT_LEFT_UP, 5, 5);
        EXPECT_EQ(user.pressed.size(), disabled ? 1u : 2u);
        button->Destroy();
        Yield(1);
    }
}

// ---------------------------------------------------------------------------
// GlowButton

// The slice picture `name` as an image.
wxImage Slice(const std::string& name) {
    return PictureBox::SharedTexture(name).ConvertToImage();
}

TEST_F(BaseWidgetsTest, AGlowButtonIsComposedFromItsSlices) {
    struct Width {
        int width;
        int right;  // where the right slice starts
    };
    // A right slice is 30 wide, so it starts at width - 30. At 50 it starts at 20 and covers the
    // end of the left slice, with no middle at all; at 166 it starts at 136 and cuts off the
    // middle tile that began at 120; at 250 it cuts the one that began at 210.
    for (const Width& c : {Width{50, 20}, Width{166, 136}, Width{250, 220}}) {
        SCOPED_TRACE(c.width);
        auto* button =
            new GlowButton(m_frame, &m_user, 2, "", wxPoint(10, 10), wxSize(c.width, 50));
        EXPECT_EQ(button->GetSize(), wxSize(c.width, 50));
        EXPECT_FALSE(button->DisabledImage().IsOk());
        const wxImage images[] = {button->NormalImage().ConvertToImage(),
                                  button->HoverImage().ConvertToImage(),
                                  button->PressedImage().ConvertToImage()};
        const char* prefixes[] = {"ng", "g", "gp"};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(prefixes[k]);
            const wxImage& image = images[k];
            ASSERT_EQ(image.GetSize(), wxSize(c.width, 50));
            const wxImage left = Slice(std::string(prefixes[k]) + "_l.png");
            const wxImage middle = Slice(std::string(prefixes[k]) + "_m.png");
            const wxImage right = Slice(std::string(prefixes[k]) + "_r.png");
            // Rows 5 and 45 lie outside the caption band.
            for (int y : {5, 45}) {
                for (int x = 0; x < c.width; ++x) {
                    const wxImage* expected = &middle;
                    // Tiles start at multiples of 30. In the 166 wide button x = 100 is column 10
                    // of the middle slice, and x = 140 is column 140 - 136 = 4 of the right one.
                    int sx = x % 30;
                    if (x >= c.right) {
                        expected = &right;
                        sx = x - c.right;
                    } else if (x < 30) {
                        expected = &left;
                    }
                    ASSERT_LE(ColourDistance(image, x, y, *expected, sx, y), 2)
                        << "x " << x << " y " << y;
                }
            }
        }
        button->Destroy();
        Yield(1);
    }
}

TEST_F(BaseWidgetsTest, AGlowButtonCentresItsWhiteCaption) {
    auto* button = new GlowButton(m_frame, &m_user, 2, "Save", wxPoint(10, 10), wxSize(250, 50));
    const wxImage image = button->NormalImage().ConvertToImage();
    int first = -1, last = -1;
    // Finds the first and last column with near-white ink in rows 13 to 30, the 18 pixels of the
    // caption line.
    for (int x = 0; x < 250; ++x) {
        for (int y = 13; y < 31; ++y) {
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 &&
                image.GetBlue(x, y) > 200) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
    }
    ASSERT_GE(first, 0) << "no caption";
    // 15 and 15 + 220 = 235 are the edges of the caption's page, and the text has to stay clear of
    // both. The centre asked for below is 129, so 121 to 137 passes.
    EXPECT_GT(first, 15);
    EXPECT_LT(last, 235);
    // Centred on the page of width 220 that starts at x = 15.
    EXPECT_NEAR((first + last) / 2.0, 15 + 4 + 110, 8);
    const auto rows = InkRows(image, 15, 235, true);
    EXPECT_GE(rows.first, 13);
    EXPECT_LE(rows.second, 31);
}

// The caption's baseline lies on the bottom of its 18-pixel line: the tails
// of g, j, p, q and y hang below it and must still be drawn on the face.
TEST_F(BaseWidgetsTest, AGlowCaptionKeepsItsDescenders) {
    for (const char* prefix : {"ng", "g", "gp"}) {
        SCOPED_TRACE(prefix);
        const wxImage image =
            GlowButton::Compose(prefix, "gjpqy", wxSize(200, 50)).ConvertToImage();
        const auto rows = InkRows(image, 40, 160, true);
        EXPECT_GE(rows.first, 13);
        // The caption line runs from 13 to 13 + 18 = 31, so ink beyond row 31 has to come from the
        // tails, and 37 allows them six more rows.
        EXPECT_GT(rows.second, 31);
        EXPECT_LE(rows.second, 37);
    }
}

TEST_F(BaseWidgetsTest, AGlowButtonIsAnImageButton) {
    auto* button = new GlowButton(m_frame, &m_user, 6, "OK", wxPoint(10, 10), wxSize(120, 50));
    Yield();
    // x = 119 is the last column of a 120 wide button, and the release at (120, 50) equals its
    // size, the same inclusive edge that a plain image button has.
    SendMouse(button, wxEVT_LEFT_DOWN, 119, 20);
    SendMouse(button, wxEVT_LEFT_UP, 120, 50);
    EXPECT_EQ(m_user.pressed, std::vector<int>{6});
    // That release point lies off the window, so the button is back to its normal picture.
    EXPECT_TRUE(Shows(CaptureWindow(button), button->NormalImage().ConvertToImage(), 120, 50));
    SendMouse(button, wxEVT_MOTION, 60, 25);
    EXPECT_TRUE(Shows(CaptureWindow(button), button->HoverImage().ConvertToImage(), 120, 50));
}

TEST_F(BaseWidgetsTest, GlowButtonScreenshot) {
    m_frame->SetBackgroundColour(*wxBLACK);
    m_frame->Refresh();
    new GlowButton(m_frame, &m_user, 1, "Save the project", wxPoint(20, 20), wxSize(250, 50));
    auto* hover =
        new GlowButton(m_frame, &m_user, 2, "Don't save", wxPoint(270, 20), wxSize(166, 50));
    auto* narrow = new GlowButton(m_frame, &m_user, 3, "OK", wxPoint(450, 20), wxSize(50, 50));
    Yield();
    SendMouse(hover, wxEVT_MOTION, 10, 10);
    SendMouse(narrow, wxEVT_LEFT_DOWN, 10, 10);
    const wxImage shot = CaptureWindow(m_frame);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "glow_buttons.png"));
    // The press was sent without a release, so the capture is given back by hand before the frame
    // is destroyed.
    narrow->ReleaseMouse();
}

// ---------------------------------------------------------------------------
// LabelBox

TEST_F(BaseWidgetsTest, ALabelFitsItsFontToTheBoxHeight) {
    auto* label = new LabelBox(m_frame, "Verdana", false);
    label->SetText("Hg Projects");
    std::vector<int> heights;
    for (int h : {20, 34, 54}) {
        SCOPED_TRACE(h);
        label->SetSize(300, h);  // the size change renders the label
        const wxBitmap& picture = label->BackgroundPicture();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(300, h));
        const auto rows = InkRows(picture.ConvertToImage(), 0, 300, false);
        ASSERT_GE(rows.first, 0) << "no text";
        EXPECT_LT(rows.second, h);
        // Both end rows count, so ink in rows 4 to 15 is 12 high.
        heights.push_back(rows.second - rows.first + 1);
        // Exactly what a one-line page h - 4 high draws over white.
        wxBitmap expected(300, h, 24);
        {
            wxMemoryDC dc(expected);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // The reference is the text page itself, set to one line of h - 4 pixels with its
            // ruling off and its paragraph colour fully transparent, so that the text alone lands
            // on the white ground.
            RuledTextPage page(nullptr, "Verdana", 1, 300, h - 4);
            page.SetRuled(false);
            page.SetParagraphColour(255, 255, 255, 0);
            page.SetText("Hg Projects");
            ParaIterator paragraph;
            LineIterator line;
            // GoToPage() fills in the two iterators that Draw() starts from, so it has to come
            // first.
            page.GoToPage(0, paragraph, line);
            page.Draw(dc, page.Font(), paragraph, line, false);
        }
        EXPECT_TRUE(Shows(picture.ConvertToImage(), expected.ConvertToImage(), 300, h));
    }
    // The ink has to grow with the box. The ratio checked last is 50 / 16 = 3.125, since boxes of
    // 54 and 20 leave lines of 50 and 16, and the margin of 1.0 leaves room for whole-pixel glyph
    // sizes.
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    // The text grows with the line height: about in proportion to h - 4.
    EXPECT_NEAR(static_cast<double>(heights[2]) / heights[0], 50.0 / 16.0, 1.0);
}

TEST_F(BaseWidgetsTest, ALabelIsDrawnOverItsColourOrOverTheVeiledMood) {
    const platform::TilePicture* mood = m_environment.MoodPicture();
    ASSERT_NE(mood, nullptr);
    const wxImage mood_image = mood->ToImage();
    auto* label = new LabelBox(m_frame, "Verdana", true);
    label->SetText("Middle");
    // The colours are set before the size, because the size change renders the picture that is
    // read next.
    label->SetLabelBackgroundColour(wxColour(10, 120, 200));
    label->SetTextColour(wxColour(255, 255, 0));
    label->SetSize(400, 30);
    wxImage plain = label->BackgroundPicture().ConvertToImage();
    EXPECT_EQ(wxColour(plain.GetRed(2, 2), plain.GetGreen(2, 2), plain.GetBlue(2, 2)),
              wxColour(10, 120, 200));
    // Centred: the yellow text lies about the middle.
    int first = -1, last = -1;
    for (int x = 0; x < 400; ++x) {
        for (int y = 0; y < 30; ++y) {
            // Yellow means red and green high and blue low. The background (10, 120, 200) fails
            // each of the three tests.
            if (plain.GetRed(x, y) > 200 && plain.GetGreen(x, y) > 200 &&
                plain.GetBlue(x, y) < 100) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
    }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, 200, 10);

    label->SetDeskBackground(true);
    label->Render();
    const wxImage desk = label->BackgroundPicture().ConvertToImage();
    // White at alpha 100 over the picture: 100/255 of white, the rest mood.
    for (const wxPoint& p : {wxPoint(1, 1), wxPoint(399, 28), wxPoint(398, 1)}) {
        // The mood repeats as a tile, so a point beyond its size wraps round to a pixel of the
        // picture. With 51 as the mood's red the veil gives (51 * 155 + 255 * 100) / 255 = 131.
        const int mx = p.x % mood_image.GetWidth(), my = p.y % mood_image.GetHeight();
        const int expected = (mood_image.GetRed(mx, my) * 155 + 255 * 100) / 255;
        EXPECT_NEAR(desk.GetRed(p.x, p.y), expected, 3) << p.x << "," << p.y;
    }
}

TEST_F(BaseWidgetsTest, ALabelReportsAClickOnRelease) {
    auto* label = new LabelBox(m_frame, "Verdana", false);
    label->SetSize(100, 20);
    SendMouse(label, wxEVT_LEFT_DOWN, 5, 5);
    EXPECT_TRUE(m_user.labels.empty());
    SendMouse(label, wxEVT_LEFT_UP, 5, 5);  // no user yet
    label->SetLabelUser(&m_user);
    // No second press comes before this release: the release by itself is what reports the label.
    SendMouse(label, wxEVT_LEFT_UP, 5, 5);
    EXPECT_EQ(m_user.labels, std::vector<LabelBox*>{label});
}

TEST_F(BaseWidgetsTest, LabelScreenshot) {
    auto* plain = new LabelBox(m_frame, "Verdana", false);
    plain->SetText("Contexts");
    plain->SetSize(20, 20, 300, 30);
    auto* desk = new LabelBox(m_frame, "Comic Sans MS", true);
    desk->SetText(u8"Projects \u00e9t\u00e9");
    desk->SetDeskBackground(true);
    desk->SetSize(20, 70, 300, 44);
    desk->Render();
    Yield();
    const wxImage shot = CaptureWindow(m_frame);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "labels.png"));
    // The box shows its picture.
    EXPECT_TRUE(Shows(CaptureWindow(desk), desk->BackgroundPicture().ConvertToImage(), 300, 44));
}

// ---------------------------------------------------------------------------
// PictureBox and Timer

// A 100 x 60 picture: red left half, green right half.
wxBitmap TwoColours() {
    wxBitmap picture(100, 60, 24);
    wxMemoryDC dc(picture);
    // Without a pen the rectangles have no outline, so red ends exactly at column 49 and green
    // begins at column 50.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(0, 0, 50, 60);
    dc.SetBrush(*wxGREEN_BRUSH);
    dc.DrawRectangle(50, 0, 50, 60);
    return picture;
}

TEST_F(BaseWidgetsTest, APictureBoxShowsItsPictureAtTheOffsetWithTheOverlayOnTop) {
    auto* box = new PictureBox(TwoColours(), m_frame, wxID_ANY, wxPoint(10, 10), wxSize(40, 40));
    EXPECT_EQ(box->GetName(), "panel");
    wxImage shot = CaptureWindow(box);
    EXPECT_EQ(shot.GetRed(30, 20), 255);
    box->SetOffset(20, 5);  // x 30 of the box now shows x 50 of the picture
    shot = CaptureWindow(box);
    EXPECT_EQ(shot.GetGreen(30, 20), 255);
    EXPECT_EQ(shot.GetRed(25, 20), 255);

    // A blue square with a transparent border, laid over at (5, 5).
    wxImage overlay(10, 10);
    overlay.SetRGB(wxRect(0, 0, 10, 10), 0, 0, 255);
    // A wxImage has no alpha channel until InitAlpha() makes one, and SetAlpha() needs it.
    overlay.InitAlpha();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            overlay.SetAlpha(x, y, x < 2 ? 0 : 255);
        }
    }
    box->SetOverlayPicture(wxBitmap(overlay));
    box->SetOverlayPosition(5, 5);
    // At (5, 5) the overlay's two transparent columns cover x = 5 and 6 of the box and its blue
    // ones x = 7 to 14. So (10, 10) must be blue, and (6, 10) must show picture column 26, which
    // is red.
    shot = CaptureWindow(box);
    EXPECT_EQ(shot.GetBlue(10, 10), 255);
    EXPECT_EQ(shot.GetRed(6, 10), 255);  // through the transparent border
}

// A box asked for a simple border draws it around the picture, which starts
// inside it; the box keeps its outer size.
TEST_F(BaseWidgetsTest, APictureBoxWithABorderShowsThePictureInsideIt) {
    auto* plain = new PictureBox(TwoColours(), m_frame, wxID_ANY, wxPoint(10, 10), wxSize(40, 40));
    auto* framed = new PictureBox(TwoColours(), m_frame, wxID_ANY, wxPoint(60, 10), wxSize(40, 40),
                                  wxBORDER_SIMPLE);
    EXPECT_EQ(plain->GetClientSize(), wxSize(40, 40));
    EXPECT_EQ(framed->GetSize(), wxSize(40, 40));
    // A simple border takes one pixel on each side: 40 - 2 = 38.
    EXPECT_EQ(framed->GetClientSize(), wxSize(38, 38));
    // The frame's capture: the toolkit gives a bordered window's screen
    // position inside its border.
    const wxImage shot = CaptureWindow(m_frame);
    ASSERT_TRUE(shot.IsOk());
    // Captured pixels count from the frame's outer corner, so the offset of the client area is
    // added to the boxes' positions.
    const wxPoint client = m_frame->ClientToScreen(wxPoint(0, 0)) - m_frame->GetScreenPosition();
    const int y = client.y + 30;
    EXPECT_LT(shot.GetRed(client.x + 60, y), 128) << "the border";
    EXPECT_EQ(shot.GetRed(client.x + 61, y), 255) << "the picture's first column";
    EXPECT_EQ(shot.GetRed(client.x + 10, y), 255) << "no border by default";
}

TEST_F(BaseWidgetsTest, APictureBoxReportsPressesAndMotionToItsUsers) {
    auto* box = new PictureBox(wxNullBitmap, m_frame, wxID_ANY, wxPoint(10, 10), wxSize(40, 40));
    SendMouse(box, wxEVT_LEFT_DOWN, 3, 4);  // no users yet
    SendMouse(box, wxEVT_MOTION, 3, 4);
    box->SetClickUser(12, &m_user);
    box->SetMoveUser(13, &m_user);
    SendMouse(box, wxEVT_MOTION, 7, 8);
    SendMouse(box, wxEVT_LEFT_DOWN, 7, 8);
    // The lists are compared whole, so the two events sent before the users were set must have
    // left no entry.
    EXPECT_EQ(m_user.clicks, std::vector<int>{12});
    EXPECT_EQ(m_user.moves, (std::vector<std::vector<int>>{{13, 7, 8}}));
}

TEST_F(BaseWidgetsTest, ATimerReportsEachExpiryWithItsId) {
    Timer timer(&m_user, 42);
    timer.Start(20, wxTIMER_CONTINUOUS);
    // Waits for three expiries, but gives up after 100 turns, so a timer that does not fire fails
    // the check below instead of hanging the test.
    for (int i = 0; i < 100 && m_user.timers.size() < 3; ++i) {
        Yield(1);
    }
    timer.Stop();
    ASSERT_GE(m_user.timers.size(), 3u);
    EXPECT_EQ(m_user.timers[0], 42);
    EXPECT_EQ(m_user.timers[2], 42);
    // Counted after Stop(): an expiry during the next Yield() would show as a longer list.
    const size_t seen = m_user.timers.size();
    Yield(5);
    EXPECT_EQ(m_user.timers.size(), seen);
}

}  // namespace
