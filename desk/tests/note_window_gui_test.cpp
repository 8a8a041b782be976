/*
 * Drives notes on a desk made afresh for each test and checks them by their state and by the
 * pixels they draw. A note is added through `back`, and moving the text target onto it shows its
 * editor. Moving the target back to the desk hides the editor, and the text is then seen through
 * TextPicture and the rendered desk. Expected colours come from g_store, so the tests hold no
 * colour values of their own. Tests that look for a change take their picture of the desk or of
 * the text before making it.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cstring>
#include <memory>

#include "desk/desk_undo.h"
#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/tests/desk_test.h"
#include "tests/support/app_store_test.h"
#include "text/note_view.h"
#include "text/page_view.h"
#include "text/spell_checking.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

namespace {

using penwick::test::Yield;

class NoteWindowTest : public penwick::test::DeskTest {
  protected:
    // Names AppStoreTest's step directly, so a SetUp defined in DeskTest itself would not run for
    // these tests. The desk is made last, once that step is done.
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(0.75, 320, 20, 460, 650 / 0.75);
    }

    // The point is in image pixels and must lie inside the image. Callers add an offset to
    // PixelPosition(), because AddNoteAt takes desk coordinates such as -1.2, not pixels.
    static wxColour Pixel(const wxImage& image, wxPoint at) {
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y),
                        image.GetBlue(at.x, at.y));
    }
};

TEST_F(NoteWindowTest, ColoursComeFromTheStore) {
    g_store->SetStickyColour("green");
    const struct {
        const char* asked;
        const char* taken;
    } cases[] = {{"", "green"}, {"blue", "blue"}, {"orange", "orange"}, {"red", "red"}};
    // An empty name takes the store's current colour, here green; a named colour wins over it.
    for (const auto& c : cases) {
        NoteWindow* note = back->AddNoteAt(-1.2, 0, c.asked);
        EXPECT_EQ(note->Colour(), c.taken);
        EXPECT_EQ(note->Editor()->control()->GetBackgroundColour(), g_store->StickyColour(c.taken))
            << c.taken;
    }
}

TEST_F(NoteWindowTest, SetColourRepaintsTheNote) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    const wxPoint middle = note->PixelPosition() + wxPoint(70, 120);
    note->SetColour("purple");
    note->SetColour("purple");  // the same again changes nothing
    EXPECT_EQ(note->Colour(), "purple");
    EXPECT_EQ(note->Editor()->control()->GetBackgroundColour(), g_store->StickyColour("purple"));
    wxColour shown = Pixel(Render(), middle);
    wxColour purple = g_store->StickyColour("purple");
    // The drawn pixel may differ from the store's flat colour by up to 40 in each channel, so a
    // close shade passes but another colour should not.
    EXPECT_NEAR(shown.Red(), purple.Red(), 40);
    EXPECT_NEAR(shown.Green(), purple.Green(), 40);
    EXPECT_NEAR(shown.Blue(), purple.Blue(), 40);
}

// A note with a colour name that has no paper is still created, but the desk looks the same as
// before it was added. The first picture must therefore be taken ahead of AddNoteAt.
TEST_F(NoteWindowTest, UnknownColourIsNotDrawn) {
    wxImage before = Render();
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "mauve");
    wxPoint middle = note->PixelPosition() + wxPoint(70, 70);
    EXPECT_EQ(Pixel(Render(), middle), Pixel(before, middle));
}

TEST_F(NoteWindowTest, FocusShowsTheEditorOverTheWritingArea) {
    NoteWindow* note = back->AddNoteAt(-1.2, -0.2, "yellow");
    note->set_text("shopping list");
    back->SetTextTarget(note);
    EXPECT_TRUE(note->focused());
    EXPECT_TRUE(note->Editing());
    ASSERT_TRUE(note->Editor()->IsShown());
    // The editor starts 10 pixels in and 6 down, so it reaches 10 + 130 = 140 across and 6 + 132 =
    // 138 down from the note's corner.
    EXPECT_EQ(note->Editor()->GetRect(),
              wxRect(note->PixelPosition() + wxPoint(10, 6), wxSize(130, 132)));

    // Typing goes into the editor; losing the focus renders it for drawing.
    note->Editor()->control()->AppendText(" and more");
    back->SetTextTarget(back);
    EXPECT_FALSE(note->Editing());
    EXPECT_FALSE(note->Editor()->IsShown());
    EXPECT_EQ(note->Text(), "shopping list and more");

    wxImage text = note->TextPicture().ConvertToImage();
    wxColour paper = g_store->StickyColour("yellow");
    int ink = 0;
    for (int y = 0; y < text.GetHeight(); ++y) {
        for (int x = 0; x < text.GetWidth(); ++x) {
            // Ink is a pixel whose red is more than 60 below the paper's: on paper with red 250, a
            // pixel counts from 189 down.
            ink += text.GetRed(x, y) + 60 < paper.Red() ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 30);  // the words are in the picture
}

TEST_F(NoteWindowTest, ScratchedNoteTakesTheFocusButNoEditor) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "pink");
    back->SetTextTarget(note);
    ASSERT_TRUE(note->Editing());

    // Toggling takes no note as argument: it acts on the text target, which is why the note was
    // focused first. The picture number may be any from 1 to 6, so only the range is checked.
    back->ToggleScratched();
    EXPECT_GE(note->Scratch(), 1);
    EXPECT_LE(note->Scratch(), 6);
    EXPECT_FALSE(note->Editing());
    EXPECT_FALSE(note->Editor()->IsShown());

    // Leaving and coming back gives the focus to a note that is already scratched, a different
    // path from scratching one while it is being edited.
    back->SetTextTarget(back);
    back->SetTextTarget(note);
    EXPECT_EQ(back->TextTarget(), note);
    EXPECT_FALSE(note->Editor()->IsShown());

    back->ToggleScratched();  // back in: the note is edited again
    EXPECT_EQ(note->Scratch(), 0);
    EXPECT_TRUE(note->Editing());
}

TEST_F(NoteWindowTest, ScratchPicturesAreDrawnOverTheNote) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "blue");
    const wxPoint at = note->PixelPosition();
    wxImage plain = Render();
    int drawn = 0;
    // Tries both ends of the drawn range, 1 and 7, and the values just outside it, 0 and 8, plus a
    // negative one. Each picture is compared with the plain one, not with the previous round's.
    for (int scratch : {0, 1, 7, 8, -1}) {
        note->SetScratch(scratch);
        wxImage image = Render();
        int changed = 0;
        // Every second pixel each way gives 70 x 70 = 4900 samples; more than 50 must differ for a
        // scratch to count as drawn.
        for (int y = at.y; y < at.y + 140; y += 2) {
            for (int x = at.x; x < at.x + 140; x += 2) {
                changed += Pixel(image, wxPoint(x, y)) != Pixel(plain, wxPoint(x, y)) ? 1 : 0;
            }
        }
        bool shown = scratch >= 1 && scratch <= 7;
        EXPECT_EQ(changed > 50, shown) << scratch;
        drawn += shown ? 1 : 0;
    }
    EXPECT_EQ(drawn, 2);
}

TEST_F(NoteWindowTest, ScreenshotOfADeskWithNotes) {
    NoteWindow* yellow = back->AddNoteAt(-1.3, -0.6, "yellow");
    yellow->set_text("Call the editor about chapter three");
    NoteWindow* blue = back->AddNoteAt(1.25, -0.3, "blue");
    blue->set_text("Names: Ada, Ruth, Tom");
    NoteWindow* pink = back->AddNoteAt(-1.25, 0.5, "pink");
    pink->set_text("Old ending - dropped");
    pink->SetScratch(3);
    back->PlainPadView()->set_text("It was a quiet morning on the desk.");
    // Focusing the yellow note and leaving it again means the capture shows a note that has been
    // through editing, with its editor hidden.
    back->SetTextTarget(yellow);
    back->SetTextTarget(back);
    // Refresh only marks the window for painting; the events have to run before the capture can
    // show the notes.
    back->Refresh();
    Yield(10);

    wxImage shot = penwick::test::CaptureWindow(back);
    ASSERT_TRUE(shot.IsOk());
    penwick::test::SaveScreenshot(shot, "desk_notes_screenshot.png");
    // Each note shows its colour on screen.
    for (NoteWindow* note : {yellow, blue}) {
        wxColour shown = Pixel(shot, note->PixelPosition() + wxPoint(70, 128));
        wxColour paper = g_store->StickyColour(note->Colour());
        EXPECT_NEAR(shown.Red(), paper.Red(), 40) << note->Colour();
        EXPECT_NEAR(shown.Blue(), paper.Blue(), 40) << note->Colour();
    }
}

}  // namespace

namespace {

TEST_F(NoteWindowTest, ANoteGetsItsEditorWhenFirstEditedAndLooksTheSame) {
    const wxString text = "Find the harbour master's log\nand the tide tables for June";
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "pink");
    note->set_text(text);
    EXPECT_EQ(note->Text(), text);
    const wxImage drawn = note->TextPicture().ConvertToImage();

    // Puts a step on the undo stack beforehand, so that an emptied stack would reveal that
    // creating the editor was taken for an edit.
    host.undo.push(std::make_unique<undo_change_note_colour>(note, "yellow", "pink"));
    back->SetTextTarget(note);  // the writer clicks it
    ASSERT_TRUE(note->Editing());
    EXPECT_EQ(note->Editor()->control()->GetValue(), text);
    EXPECT_FALSE(host.undo.empty()) << "making the editor is no edit";

    note->EndEditing();
    const wxImage edited = note->TextPicture().ConvertToImage();
    // Equal sizes are required before memcmp, which reads width x height x 3 bytes from both
    // buffers.
    ASSERT_EQ(drawn.GetSize(), edited.GetSize());
    EXPECT_EQ(0, memcmp(drawn.GetData(), edited.GetData(),
                        static_cast<size_t>(drawn.GetWidth() * drawn.GetHeight() * 3)))
        << "the drawn text changed once the note had an editor";
}

}  // namespace

namespace {

TEST_F(NoteWindowTest, TextTypedBeforeAColourChangeTakesTheNewColour) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "blue");
    back->SetTextTarget(note);
    wxTextCtrl* control = note->Editor()->control();
    control->WriteText("typed on blue");  // as typing inserts it
    note->SetColour("green");
    control->WriteText(", then on green");

    const wxColour green = g_store->StickyColour("green");
    EXPECT_EQ(control->GetBackgroundColour(), green);
    // The first text fills positions 0 to 12, so 2 lies in the words typed on blue and 20 in those
    // typed on green. A run without a background of its own passes too, as the control's green
    // shows through.
    for (long at : {2L, 20L}) {
        SCOPED_TRACE(at);
        wxTextAttr style;
        ASSERT_TRUE(control->GetStyle(at, style));
        EXPECT_TRUE(!style.HasBackgroundColour() || style.GetBackgroundColour() == green)
            << style.GetBackgroundColour().GetAsString().utf8_string();
    }
}

}  // namespace

namespace {

// The picture of the note's text is drawn when the note is next drawn:
// whatever changed in between shows, in whatever order it changed.
TEST_F(NoteWindowTest, TheTextPictureShowsTheLastChangesWhenNextDrawn) {
    // The size test comes first and short-circuits, so memcmp never runs over buffers of different
    // lengths.
    const auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               memcmp(a.GetData(), b.GetData(),
                      static_cast<size_t>(a.GetWidth() * a.GetHeight() * 3)) == 0;
    };
    NoteWindow* expected = back->AddNoteAt(1.2, 0, "green");
    expected->set_font_face("Serif");
    expected->set_text("the last words");
    const wxImage wanted = expected->TextPicture().ConvertToImage();

    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    note->set_text("first words");
    // Asking for the picture here makes one with the old words on yellow, so the later changes
    // have to replace a picture that already exists.
    const wxImage first = note->TextPicture().ConvertToImage();
    EXPECT_FALSE(same(first, wanted));
    note->set_text("second words");
    note->SetColour("green");
    note->set_font_face("Serif");
    note->set_text("the last words");
    EXPECT_TRUE(same(note->TextPicture().ConvertToImage(), wanted));

    // Drawn on the desk, it is the same picture.
    const wxPoint at = note->PixelPosition() + wxPoint(BaseNoteWindow::kTextLeft, 0);
    const wxPoint other = expected->PixelPosition() + wxPoint(BaseNoteWindow::kTextLeft, 0);
    const wxImage desk = Render();
    // Both notes are sampled at the same offsets from their own text corner, every third pixel,
    // and the first mismatch ends the test.
    for (int y = 8; y < 100; y += 3) {
        for (int x = 0; x < BaseNoteWindow::kTextWidth; x += 3) {
            ASSERT_EQ(Pixel(desk, at + wxPoint(x, y)), Pixel(desk, other + wxPoint(x, y)))
                << x << "," << y;
        }
    }
}

}  // namespace

namespace {

// The red of the underline's wave in a picture.
int RedPixels(const wxBitmap& picture) {
    const wxImage image = picture.ConvertToImage();
    int red = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            red +=
                image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
        }
    }
    return red;
}

}  // namespace

// The correctly spelt note is the control: its zero shows that neither the paper nor the letters
// count as red.
TEST_F(NoteWindowTest, ADrawnNoteUnderlinesItsMisspeltWordsWhileSpellingIsChecked) {
    NoteWindow* misspelt = back->AddNoteAt(-1.3, 0, "yellow");
    misspelt->set_text("call teh printer");
    NoteWindow* right = back->AddNoteAt(-1.3, 1, "yellow");
    right->set_text("call the printer");
    ASSERT_TRUE(SpellChecking::Get().Set(true, "en_US"));
    back->RedrawNoteTexts();
    EXPECT_GT(RedPixels(misspelt->TextPicture()), 10);
    EXPECT_EQ(RedPixels(right->TextPicture()), 0);

    ASSERT_TRUE(SpellChecking::Get().Set(false, "en_US"));
    // The underlined picture was already made above, so the texts must be redrawn after the
    // setting changes for the wave to go.
    back->RedrawNoteTexts();
    EXPECT_EQ(RedPixels(misspelt->TextPicture()), 0);
}
