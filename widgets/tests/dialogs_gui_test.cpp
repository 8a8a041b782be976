// The covering dialogs, the warning box and the About box: where their parts
// lie, what a warning box answers for each of its buttons, how a covering
// dialog puts the Projects window away and follows the main window, and
// what the boxes look like on the display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statline.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/preferences.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/host_frame.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/widget_environment_fake.h"
#include "widgets/about_dialog.h"
#include "widgets/cover_dialog.h"
#include "widgets/glow_button.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"
#include "widgets/warn_box.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::ModalWatchdog;
using penwick::test::Yield;

using penwick::test::HostFrame;

// Sends a left press and then a release straight to the button's event handler, at a point in the
// button's own coordinates. ProcessEvent runs the handlers before it returns, so no real pointer
// is involved and no Yield is needed between the two.
void Click(wxWindow* button, int x, int y) {
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
}

// Shows the covering dialog modally and runs `action` inside its modal loop
// once it is up; returns ShowCovering's result.
int ShowCoveringWhile(CoverDialog* dialog, std::function<void()> action) {
    // Declared ahead of the modal call so that it lives until the loop has ended and the result
    // has been taken.
    ModalWatchdog watchdog(dialog);
    // ShowCovering does not return until the dialog is closed, so the action has to be queued
    // beforehand for the modal loop to pick up. The action must itself end the dialog. Callers may
    // capture their locals by reference, because those outlive the loop.
    wxTheApp->CallAfter([action] {
        Yield();
        action();
    });
    return dialog->ShowCovering();
}

// The rows of `image` that hold anything but black.
std::pair<int, int> InkRows(const wxImage& image) {
    // Both stay -1 for a wholly black image. Otherwise the first lit row is kept and the last one
    // overwritten as the scan goes down: ink in rows 30 and 42 gives {30, 42}. One lit pixel
    // settles a row, hence the break.
    int first = -1, last = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

bool SameImages(const wxImage& a, const wxImage& b) {
    // The sizes are compared first because the byte comparison reads as many bytes from b as a
    // has, three per pixel. Only the colours count; an alpha channel would not be noticed.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Gives each test a fresh fake environment and a shown host frame. The frame is on the heap and
// goes through Destroy, which for a top-level window only schedules the deletion, so TearDown
// yields afterwards.
class DialogsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_environment.SetMood("card.jpg");
        m_frame = new HostFrame;
        // Something to cover: the desk's mood picture over the client area.
        const platform::TilePicture* mood = m_environment.MoodPicture();
        // The frame owns this child and deletes it with itself, so no pointer is kept. If the
        // environment has no mood picture, an empty bitmap stands in.
        new PictureBox(mood ? wxBitmap(mood->ToImage()) : wxNullBitmap, m_frame, wxID_ANY,
                       wxPoint(0, 0), wxSize(800, 600));
        m_frame->Show();
        Yield();
    }
    void TearDown() override {
        m_frame->Destroy();
        Yield();
    }

    // Sizes the frame first, lets the change take effect, and only then measures the client area
    // on the screen, so the box gets the area the frame really has. The caller must Destroy the
    // box.
    WarnBox* MakeBox(const wxSize& area, const std::vector<std::string>& buttons,
                     const std::string& message = "Save the changes to this project?") {
        m_frame->SetClientSize(area);
        Yield();
        const wxRect client = CoverDialog::ClientAreaOnScreen(m_frame);
        return new WarnBox(m_frame, client.GetPosition(), client.GetSize(), message, buttons, 5);
    }

    penwick::test::FakeWidgetEnvironment m_environment;
    HostFrame* m_frame = nullptr;
};

// ---------------------------------------------------------------------------
// Geometry

struct Geometry {
    int width, height;
    int labels;
    // The expected height of the message picture, the y of the upper line and the width of one
    // choice button. In each case the picture is centred vertically, starting 5 below the line:
    // (400 - 250) / 2 - 5 = 70 and (300 - 180) / 2 - 5 = 55. The buttons share 500 pixels by
    // whole-number division, so three get 166 each.
    int picture_height, top, button_width;
};

TEST_F(DialogsTest, TheWarningBoxIsLaidOutFromTheClientArea) {
    const Geometry cases[] = {
        {800, 400, 1, 250, 70, 500},
        {800, 300, 2, 180, 55, 250},
        {700, 400, 3, 250, 70, 166},
        {640, 500, 2, 250, 120, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.labels);
        std::vector<std::string> labels;
        for (int i = 0; i < c.labels; ++i) {
            labels.push_back("Choice " + std::to_string(i));
        }
        WarnBox* box = MakeBox(wxSize(c.width, c.height), labels);
        // The 500-pixel column is centred in the client area: 800 wide gives 150, 700 gives 100,
        // 640 gives 70.
        const int left = (c.width - 500) / 2;
        const int p = c.picture_height, t = c.top;
        EXPECT_EQ(box->GetSize(), wxSize(c.width, c.height));
        EXPECT_EQ(box->GetName(), "dialog");
        EXPECT_EQ(box->Result(), -1);
        // From here down each part is placed relative to the upper line. In the first case the
        // line is at 70, the message at 75, the lower line at 330 and the buttons from 340 to 390.
        EXPECT_EQ(box->UpperLine()->GetRect(), wxRect(left, t, 500, 2));
        EXPECT_EQ(box->UpperLine()->GetName(), "staticLine");
        EXPECT_EQ(box->MessageBox()->GetRect(), wxRect(left, t + 5, 500, p));
        EXPECT_EQ(box->MessageBox()->OverlayPosition(), wxPoint(0, 20));
        EXPECT_TRUE(box->MessageBox()->OverlayPicture().IsOk());
        EXPECT_EQ(box->LowerLine()->GetRect(), wxRect(left, t + p + 10, 500, 2));
        // Measured from the right edge of the client area and not from the column, so at 800 wide
        // it lies at 714 whatever the labels are.
        EXPECT_EQ(box->CloseButton()->GetPosition(), wxPoint(c.width - 86, 5));
        // An assertion that stops the test, because the loop below fetches a button for each label
        // and must not ask for one that is not there.
        ASSERT_EQ(box->ChoiceCount(), c.labels);
        for (int i = 0; i < c.labels; ++i) {
            // With three labels in a 700-wide area the buttons start at 100, 266 and 432. The last
            // ends at 598, two pixels short of the column, as the remainder of 500 / 3 is not
            // handed out.
            EXPECT_EQ(box->ChoiceButton(i)->GetRect(),
                      wxRect(left + i * c.button_width, t + p + 20, c.button_width, 50));
            // Button ids count from 1 while results count from 0, so id 1 stands for result 0.
            EXPECT_EQ(box->ChoiceButton(i)->ButtonId(), i + 1);
        }
        box->Destroy();
        Yield(1);
    }
}

TEST_F(DialogsTest, ATinyClientAreaOrNoLabelsStillMakeAWorkingBox) {
    WarnBox* box = MakeBox(wxSize(600, 100), {});
    // An area too low for any message must give a height of zero, not a negative one.
    EXPECT_EQ(box->MessageBox()->GetSize().y, 0);
    EXPECT_EQ(box->ChoiceCount(), 0);
    // Without labels the close button is the only one left to click, so it alone has to be able to
    // end the modal loop.
    const int result = ShowCoveringWhile(box, [box] { Click(box->CloseButton(), 5, 5); });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(box->Result(), -1);
    box->Destroy();
}

// ---------------------------------------------------------------------------
// Result

struct Press {
    int labels;
    // Otherwise the zero-based index of the choice button to click, which is also the result
    // expected.
    int choice;  // -1: the close button
};

TEST_F(DialogsTest, TheResultIsTheIndexOfThePressedButtonOrMinusOneForClose) {
    const Press cases[] = {{3, 0}, {3, 1}, {3, 2}, {2, -1}, {1, 0}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.labels << " labels, choice " << c.choice);
        // Every label has the same text, so the result can only come from the button's position.
        WarnBox* box = MakeBox(wxSize(800, 400), std::vector<std::string>(c.labels, "Yes"));
        ImageButton* button = c.choice < 0 ? box->CloseButton() : box->ChoiceButton(c.choice);
        ShowCoveringWhile(box, [button] { Click(button, 10, 10); });
        // Closing hides the box but does not delete it, which is why the result can still be read
        // before Destroy.
        EXPECT_FALSE(box->IsShown());
        EXPECT_EQ(box->Result(), c.choice);
        box->Destroy();
        Yield(1);
    }
}

TEST_F(DialogsTest, CoveringPutsTheProjectsWindowAwayAndBringsItBackWhenWanted) {
    for (bool wanted : {true, false}) {
        SCOPED_TRACE(wanted);
        m_environment.projects_window_wanted = wanted;
        // Both rounds use the same frame, so calls recorded earlier have to be dropped before this
        // round is judged.
        m_frame->projects_shown.clear();
        WarnBox* box = MakeBox(wxSize(800, 400), {"OK"});
        std::vector<bool> while_shown;
        ShowCoveringWhile(box, [&] {
            // Copied before the press ends the dialog, so it holds only what was recorded up to
            // then: one call, putting the window away. The call that brings it back may come only
            // after closing.
            while_shown = m_frame->projects_shown;
            box->ButtonPressed(1);
        });
        EXPECT_EQ(while_shown, std::vector<bool>{false});
        EXPECT_EQ(m_frame->projects_shown,
                  wanted ? (std::vector<bool>{false, true}) : std::vector<bool>{false});
        EXPECT_EQ(box->Result(), 0);
        box->Destroy();
        Yield(1);
    }
}

// ---------------------------------------------------------------------------
// Message

TEST_F(DialogsTest, ALongMessageShowsOnlyItsFirstPage) {
    const std::string first_page = "one\ntwo\nthree\nfour\nfive";
    // Eight lines must render pixel for pixel like the first five alone, so nothing of the sixth
    // may show, not even in part.
    const wxImage shown =
        WarnBox::RenderMessage(first_page + "\nsix\nseven\neight", 5).ConvertToImage();
    EXPECT_TRUE(SameImages(shown, WarnBox::RenderMessage(first_page, 5).ConvertToImage()));
    // White on black, in the 300-pixel column 175 from the left and not
    // below the 150-pixel page (but for descenders).
    const auto rows = InkRows(shown);
    // A blank picture fails here too, since InkRows then gives -1.
    EXPECT_GE(rows.first, 25);
    EXPECT_LE(rows.second, 25 + 150 + 8);
    EXPECT_EQ(shown.GetSize(), wxSize(500, 200));
    for (int y = 0; y < 200; ++y) {
        // Two columns on either side of the text, which runs from x = 175 to 475.
        for (int x : {0, 170, 480, 499}) {
            ASSERT_EQ(shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y), 0);
        }
    }
    // One line that wraps past five lines of the 300-pixel page is cut the
    // same way.
    std::string words;
    // Makes 300 characters without a line break, so only wrapping can push the text past the page.
    for (int i = 0; i < 60; ++i) {
        words += "word ";
    }
    EXPECT_LE(InkRows(WarnBox::RenderMessage(words, 5).ConvertToImage()).second, 25 + 150 + 8);
}

// ---------------------------------------------------------------------------
// Following the main window

TEST_F(DialogsTest, CoveringDialogsFollowTheMainWindowsClientArea) {
    const wxRect area = CoverDialog::ClientAreaOnScreen(m_frame);
    auto* shown = new CoverDialog(m_frame, area.GetPosition(), area.GetSize());
    // Never shown, so that the layout call below can be seen to pass it over: it must keep its old
    // size while the shown one follows the frame.
    auto* hidden = new CoverDialog(m_frame, area.GetPosition(), area.GetSize());
    EXPECT_EQ(shown->GetWindowStyleFlag() & wxBORDER_MASK, static_cast<long>(wxBORDER_NONE));
    EXPECT_TRUE(shown->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(shown->GetMainWindow(), m_frame);
    shown->Show();
    Yield();
    m_frame->SetSize(20, 30, 700, 450);
    Yield();
    CoverDialog::LayOutCoveringDialogs(m_frame);
    Yield();
    // Measured again because the rectangle taken at the start describes the frame before it was
    // moved and resized.
    const wxRect moved = CoverDialog::ClientAreaOnScreen(m_frame);
    EXPECT_EQ(moved.GetSize(), m_frame->GetClientSize());
    EXPECT_EQ(shown->GetScreenRect(), moved);
    EXPECT_EQ(hidden->GetSize(), area.GetSize());
    shown->Destroy();
    hidden->Destroy();
}

TEST_F(DialogsTest, AWarningForAMinimisedWindowRestoresItAndCoversIt) {
    // Only a request to the window manager, so the state is checked after a Yield and the test
    // skipped if nothing came of it.
    m_frame->Iconize(true);
    Yield();
    if (!m_frame->IsIconized()) {
        GTEST_SKIP() << "no window manager to minimise the window";
    }
    // The position and size are deliberately unlike the frame's client area: the constructor
    // alone, without ShowCovering, must restore the frame and take its size from there.
    WarnBox* box = new WarnBox(m_frame, wxPoint(0, 0), wxSize(10, 10), "Hello", {"OK"}, 5);
    EXPECT_FALSE(m_frame->IsIconized());
    EXPECT_EQ(box->GetSize(), m_frame->GetClientSize());
    box->Destroy();
}

// ---------------------------------------------------------------------------
// Looks

TEST_F(DialogsTest, WarningBoxScreenshot) {
    // Done before MakeBox, which reads the client area's place on the screen.
    m_frame->Move(40, 30);
    WarnBox* box = MakeBox(wxSize(800, 500), {"Save", "Don't Save", "Cancel"},
                           "Do you want to save the changes to \"My novel\" before closing?");
    wxImage shot;
    // The picture has to be taken inside the modal loop, since the box is hidden once closed.
    // CloseCovering then lets the loop end. Had the action not run, the image would still be empty
    // and the check below would fail.
    ShowCoveringWhile(box, [&] {
        Yield(10);
        shot = CaptureWindow(box);
        box->CloseCovering();
    });
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "warn_box.png"));
    // Black where nothing is drawn; the message picture where it lies.
    EXPECT_EQ(shot.GetRed(5, 480) + shot.GetGreen(5, 480) + shot.GetBlue(5, 480), 0);
    const wxRect message = box->MessageBox()->GetRect();
    const wxImage picture = box->MessageBox()->BackgroundPicture().ConvertToImage();
    for (int y = 0; y < message.height; y += 7) {
        // Right of the sign the message picture as it is; black below it.
        for (int x = 170; x < 500; x += 3) {
            // The message box can be taller than its picture, so the height is checked before a
            // pixel is read; rows past the picture's end would be out of range.
            const int expected = y < picture.GetHeight() ? picture.GetRed(x, y) : 0;
            ASSERT_EQ(shot.GetRed(message.x + x, message.y + y), expected) << x << "," << y;
        }
    }
    // The two grey rules above and below the message.
    for (int y : {box->UpperLine()->GetPosition().y, box->LowerLine()->GetPosition().y}) {
        // Sampled at the middle of the 500-pixel line. The line is two pixels high, so y + 2 is
        // the first row beneath it, in the black gap before the next part.
        EXPECT_EQ(shot.GetRed(message.x + 250, y), 120);
        EXPECT_EQ(shot.GetRed(message.x + 250, y + 2), 0);
    }
    box->Destroy();
}

// ---------------------------------------------------------------------------
// About box

TEST_F(DialogsTest, TheAboutBoxHasItsPictureAndButtons) {
    auto* about = new AboutDialog;
    EXPECT_EQ(about->GetTitle(), "About Penwick");
    EXPECT_EQ(about->GetName(), "dialog");
    EXPECT_EQ(about->GetClientSize().y, 490);
    EXPECT_EQ(about->GetPosition(), wxPoint(100, 100));
    EXPECT_EQ(about->GetParent(), nullptr);
    EXPECT_EQ(about->AboutPicture()->GetRect(), wxRect(0, 0, 600, 490));
    struct ButtonPlace {
        wxButton* button;
        int id;
        const char* label;
        wxRect rect;
    } buttons[] = {
        {about->OkButton(), 1, "&OK", wxRect(470, 460, 100, 20)},
        {about->FontsButton(), 2, "&Fonts...", wxRect(420, 145, 100, 20)},
        {about->QuickStartButton(), 3, "&Quick Start...", wxRect(420, 255, 100, 20)},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.label);
        EXPECT_EQ(b.button->GetId(), b.id);
        EXPECT_EQ(b.button->GetLabel(), b.label);
        EXPECT_EQ(b.button->GetRect(), b.rect);
        // The buttons are children of the picture, so their rectangles are relative to it. As the
        // picture lies at (0, 0), these are client coordinates of the dialog as well.
        EXPECT_EQ(b.button->GetParent(), about->AboutPicture());
        EXPECT_EQ(b.button->GetName(), "button");
    }
    about->Destroy();
}

TEST_F(DialogsTest, TheVersionLineIsTheOnlyThingDrawnOnThePicture) {
    EXPECT_EQ(AboutDialog::VersionLine(), wxString("Version : ") + kPenwickVersion);
    // Taken before RenderPicture runs, so that the last check can tell whether drawing altered the
    // shared bitmap.
    const wxImage plain = PictureBox::SharedTexture("about.png").ConvertToImage();
    const wxImage drawn = AboutDialog::RenderPicture().ConvertToImage();
    ASSERT_EQ(drawn.GetSize(), wxSize(600, 490));
    int changed = 0;
    for (int y = 0; y < 490; ++y) {
        for (int x = 0; x < 600; ++x) {
            const bool same = plain.GetRed(x, y) == drawn.GetRed(x, y) &&
                              plain.GetGreen(x, y) == drawn.GetGreen(x, y) &&
                              plain.GetBlue(x, y) == drawn.GetBlue(x, y);
            if (!same) {
                ++changed;
                // The 280 x 15 line at (10, 75); descenders may hang below.
                ASSERT_TRUE(x >= 10 && x < 290 && y >= 75 && y < 96) << x << "," << y;
            }
        }
    }
    // The area check above passes when nothing at all is drawn, so a minimum of changed pixels is
    // needed to prove that the line is there.
    EXPECT_GT(changed, 50);
    // The shared picture itself is left as it was.
    EXPECT_TRUE(SameImages(plain, PictureBox::SharedTexture("about.png").ConvertToImage()));
}

TEST_F(DialogsTest, OkEndsTheAboutBox) {
    auto* about = new AboutDialog;
    ModalWatchdog watchdog(about);
    // Queued before ShowModal, which blocks until the press ends the dialog. It must then return
    // wxID_OK and not the button's own id.
    wxTheApp->CallAfter([about] {
        Yield();
        wxCommandEvent press(wxEVT_BUTTON, AboutDialog::kOk);
        press.SetEventObject(about->OkButton());
        about->OkButton()->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(about->ShowModal(), wxID_OK);
    EXPECT_FALSE(about->IsShown());
    about->Destroy();
}

TEST_F(DialogsTest, TheAboutBoxOpensTheFontsAndQuickStartPages) {
    auto* about = new AboutDialog;
    // The dialog is never shown: the presses are handled at once, and the environment records the
    // pages in the order of the buttons.
    for (wxButton* button : {about->FontsButton(), about->QuickStartButton()}) {
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(m_environment.opened_pages, (std::vector<std::string>{"/fonts/", "/tutorials/"}));
    about->Destroy();
}

TEST_F(DialogsTest, AboutBoxScreenshot) {
    auto* about = new AboutDialog;
    about->Show();
    Yield(10);
    // Without a window manager a dialog without a parent opens in the
    // corner of the screen whatever it asked for; put it where it belongs.
    about->Move(0, 0);
    // The dialog already reports (100, 100) as its position, so moving straight there could count
    // as no change. The step through (0, 0) makes this a real move.
    about->Move(100, 100);
    Yield(10);
    const wxImage shot = CaptureWindow(about);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "about_box.png"));
    about->Destroy();
}

}  // namespace
