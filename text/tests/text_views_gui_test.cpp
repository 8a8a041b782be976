/*
 * Drives pad and note views in a shown GTK frame with simulated keys, mouse clicks and direct
 * edits of the native text buffer, then checks their text, undo behaviour, fonts, files and
 * pixels. The fixture hands one undo stack to both views, so an edit in either lands on the same
 * history. Input travels through the event loop, which is why the tests yield between sending it
 * and reading a result. Painting is checked by reading pixels back from a capture or a memory
 * bitmap. The two plain tests need no frame: they call the font fitting and note drawing functions
 * directly.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/file_system.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/change_text.h"
#include "text/line_font.h"
#include "text/note_text.h"
#include "text/note_view.h"
#include "text/page_view.h"
#include "text/rtf_page_view.h"
#include "text/text_panel.h"

using penwick::test::CaptureWindow;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

struct Counter : i_event_callback {
    std::vector<int> ids;
    void callback(int id) override { ids.push_back(id); }
    int count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
};

// A shown frame holding a pad view, a note view and a plain control to move
// the focus to.
class ViewsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), wxSize(900, 700));
        m_pad = new page_view(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(400, 600), &m_undo, false);
        m_note = new note_view(m_frame, wxID_ANY, wxPoint(450, 10), wxSize(130, 132), &m_undo);
        m_elsewhere = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(600, 10), wxSize(100, 30));
        m_frame->Show();
        m_pad->set_font_face("DejaVu Sans");
        // The pixel arithmetic of later tests rests on this size: 600 pixels of pad height shared
        // by 20 lines gives lines of 30 pixels.
        m_pad->set_geometry(10, 10, 400, 600);
        m_note->set_font_face("DejaVu Sans");
        m_note->set_geometry(450, 10, 130, 132);
        Yield();
    }
    // Destroy only schedules a top-level window for deletion, so the yield lets the frame and its
    // child views really go. This happens while the undo stack they were given is still alive.
    void TearDown() override {
        m_frame->Destroy();
        Yield(1);
    }

    // Simulated keys go to whatever window has the focus, so the focus change must be processed
    // before the first key is sent. The second yield lets the view handle the keys before the
    // caller reads its text. An empty text just moves the focus.
    void TypeInto(wxWindow* window, const char* text) {
        window->SetFocus();
        Yield();
        wxUIActionSimulator sim;
        sim.Text(text);
        Yield();
    }

    // Shared by both views. As a member of the fixture it is destroyed after TearDown, so it
    // outlives the views that were given its address.
    UndoStack m_undo;
    wxFrame* m_frame = nullptr;
    page_view* m_pad = nullptr;
    note_view* m_note = nullptr;
    wxTextCtrl* m_elsewhere = nullptr;
};

wxString Lines(int count) {
    wxString text;
    for (int i = 1; i <= count; ++i) {
        text << "line " << i << (i < count ? "\n" : "");
    }
    return text;
}

}  // namespace

TEST_F(ViewsTest, TypingIsOnTheUndoStackAtOnceAndUndoRevertsTheRun) {
    struct Case {
        const char* name;
        wxString start;
        const char* typed;
        int backspaces;
        wxString typed_result;
    };
    const Case cases[] = {
        {"typing at the end", "Dear diary", " today", 0, "Dear diary today"},
        {"typing then deleting in the same run", "", "alpha beta gamma", 2, "alpha beta gam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pad->set_text(c.start);
        m_pad->set_insertion_point(m_pad->last_position());
        EXPECT_TRUE(m_undo.empty()) << "loading a text clears the stack";

        TypeInto(m_pad->control(), c.typed);
        wxUIActionSimulator sim;
        for (int i = 0; i < c.backspaces; ++i) {
            sim.Char(WXK_BACK);
            Yield();
        }
        EXPECT_EQ(m_pad->control()->GetValue(), c.typed_result);
        // Asserted rather than expected, because the next lines dereference the top record.
        ASSERT_NE(m_undo.top(), nullptr) << "recorded while the pad keeps the focus";
        EXPECT_EQ(m_undo.top()->kind(), UndoKind::kChangeText);
        EXPECT_EQ(m_undo.top()->undo_text(), "Undo Change Text");

        // One undo goes back past the typed keys and the backspaces together. In the second case
        // it leads from "alpha beta gam" straight to the empty start, without stopping at "alpha
        // beta gamma".
        EXPECT_EQ(m_undo.undo(), UndoResult::kUndone);
        EXPECT_EQ(m_pad->control()->GetValue(), c.start);
        EXPECT_EQ(m_pad->insertion_point(), static_cast<long>(c.start.length()));
        // The control's own history has to run out together with the shared stack; otherwise one
        // of them would still offer a step the other no longer knows.
        EXPECT_FALSE(m_pad->control()->CanUndo());
        EXPECT_TRUE(m_undo.empty()) << "undoing records nothing new";
    }
}

namespace {

// An older action on the stack, as a desk change puts there.
struct StandInRecord : undo_info {
    // Points at a flag owned by the test. Undoing the record writes through it, so the flag must
    // be alive for as long as the record can still be performed.
    bool* performed;
    explicit StandInRecord(bool* p) : performed(p) {}
    std::string undo_text() const override { return "Undo Add Note"; }
    std::string redo_text() const override { return "Redo Add Note"; }
    void perform() override { *performed = true; }
    UndoKind kind() const override { return UndoKind::kAddNote; }
};

}  // namespace

// Pushing a record has to end the current run of typing even though the caret stays put. In the
// third case " abc" is typed, the record is pushed and "def" follows; one undo then turns "start
// abcdef" into "start abc", leaving both the earlier typing and the record in place.
TEST_F(ViewsTest, UndoAfterTypingTakesBackTheTypingNotTheOlderAction) {
    // The older action came before the typing started, or between two
    // stretches of typing without the caret moving.
    struct Case {
        const char* name;
        bool in_note;
        const char* before;  // typed before the older action
        const char* after;   // typed after it
        wxString typed_result;
        wxString undone;
    };
    const Case cases[] = {
        {"a new note, then its text", true, "", "call bob", "call bob", ""},
        {"a desk change, then the pad", false, "", " more", "start more", "start"},
        {"a desk change amid typing", false, " abc", "def", "start abcdef", "start abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches the common base type; pointers to the two view classes do
        // not convert to each other, so the conditional would not compile without it.
        base_text_view* view = c.in_note ? static_cast<base_text_view*>(m_note) : m_pad;
        view->set_text(c.in_note ? "" : "start");
        view->set_insertion_point(view->last_position());
        TypeInto(view->control(), c.before);
        bool performed = false;
        m_undo.push(std::make_unique<StandInRecord>(&performed));

        // The view already has the focus from TypeInto, even when nothing was typed before. The
        // keys are sent directly so that the pushed record is all that separates the two stretches
        // of typing.
        wxUIActionSimulator sim;
        sim.Text(c.after);
        Yield();
        EXPECT_EQ(view->control()->GetValue(), c.typed_result);
        m_undo.undo();
        EXPECT_EQ(view->control()->GetValue(), c.undone);
        EXPECT_FALSE(performed);
    }
}

// Backspace at position 0 has nothing to delete. If the key still left a record, the undo below
// would use that one up and the flag would stay false.
TEST_F(ViewsTest, AKeyThatChangesNothingLeavesTheStackAlone) {
    m_pad->set_text("abc");
    m_pad->set_insertion_point(0);
    m_pad->control()->SetFocus();
    Yield();
    bool performed = false;
    m_undo.push(std::make_unique<StandInRecord>(&performed));
    wxUIActionSimulator sim;
    sim.Char(WXK_BACK);
    Yield();
    EXPECT_EQ(m_pad->control()->GetValue(), "abc");
    m_undo.undo();
    EXPECT_TRUE(performed) << "the older action is still the latest";
}

TEST_F(ViewsTest, CutAndPasteAreUndoable) {
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject("2"));
    wxTheClipboard->Close();
    struct Case {
        const char* name;
        void (text_panel::*command)();
        wxString result;
    };
    const Case cases[] = {
        {"paste over a selection", &text_panel::paste_plain, "one 2three"},
        {"cut", &text_panel::cut_plain, "one three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pad->set_text("one two three");
        // Positions 4 to 8 cover "two " with its trailing space. Pasting therefore gives "one " +
        // "2" + "three", and cutting gives "one three".
        m_pad->set_selection(4, 8);
        (m_pad->control()->*c.command)();
        Yield();
        EXPECT_EQ(m_pad->control()->GetValue(), c.result);
        m_undo.undo();
        EXPECT_EQ(m_pad->control()->GetValue(), "one two three");
        // Undo has to bring back the selection as well as the text, so that the user can repeat or
        // change the command at once.
        long from = 0, to = 0;
        m_pad->get_selection(&from, &to);
        EXPECT_EQ(from, 4);
        EXPECT_EQ(to, 8);
    }
}

TEST_F(ViewsTest, AnEditWithoutAKeyIsUndoable) {
    // A drop, the middle button's paste, an input method's text and the
    // control's own menu all insert as the native view's user actions.
    GtkWidget* scrolled = static_cast<GtkWidget*>(m_pad->control()->GetHandle());
    // The native handle of a multi-line control is a scrolled window, and the text view is its
    // only child. The buffer belongs to that view, so no reference is released here.
    GtkTextBuffer* buffer =
        gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))));
    m_pad->set_text("Dear diary");
    m_pad->set_insertion_point(5);
    bool performed = false;
    m_undo.push(std::make_unique<StandInRecord>(&performed));

    // The -1 means the text ends at its NUL, and TRUE lets the insertion through where no tag says
    // whether the text is editable. With the caret at 5 the new word lands between "Dear " and
    // "diary".
    gtk_text_buffer_insert_interactive_at_cursor(buffer, "old ", -1, TRUE);
    EXPECT_EQ(m_pad->control()->GetValue(), "Dear old diary");
    ASSERT_NE(m_undo.top(), nullptr);
    EXPECT_EQ(m_undo.top()->kind(), UndoKind::kChangeText);
    m_undo.undo();
    EXPECT_EQ(m_pad->control()->GetValue(), "Dear diary");
    EXPECT_FALSE(performed);
}

TEST_F(ViewsTest, AnEditFromTheRightClickMenuIsUndoneApartFromTheTypingBefore) {
    TypeInto(m_pad->control(), "Dear dairy");
    // The right-click opens the control's own menu; its items (a spelling
    // suggestion, Paste, Delete) edit as the native view's user actions.
    penwick::test::SendMouse(m_pad->control(), wxEVT_RIGHT_DOWN, 100, 10);
    GtkWidget* scrolled = static_cast<GtkWidget*>(m_pad->control()->GetHandle());
    GtkTextBuffer* buffer =
        gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))));
    GtkTextIter from, to;
    // Offsets 5 to 10 span the word "dairy" in "Dear dairy".
    gtk_text_buffer_get_iter_at_offset(buffer, &from, 5);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 10);
    // The begin and end calls group the deletion and the insertion into one user action. A single
    // undo must then restore "dairy", neither stopping at "Dear " nor taking the typed text along.
    gtk_text_buffer_begin_user_action(buffer);
    gtk_text_buffer_delete(buffer, &from, &to);
    // Deleting resets both iterators to the place where the text was, so the start iterator is
    // still valid for the insertion.
    gtk_text_buffer_insert(buffer, &from, "diary", -1);
    gtk_text_buffer_end_user_action(buffer);
    EXPECT_EQ(m_pad->control()->GetValue(), "Dear diary");
    m_undo.undo();
    EXPECT_EQ(m_pad->control()->GetValue(), "Dear dairy");
}

TEST_F(ViewsTest, TheMiddleButtonPastesUndoably) {
    m_elsewhere->SetValue("bob ");
    m_elsewhere->SetFocus();
    m_elsewhere->SetSelection(0, 4);  // the primary selection
    m_pad->set_text("call");
    Yield();
    wxUIActionSimulator sim;
    // A middle click pastes where the pointer is, not at the caret. This point lies right of and
    // below the single short line, so the text goes in at its end and "call" becomes "callbob ".
    sim.MouseMove(m_pad->control()->ClientToScreen(wxPoint(200, 100)));
    Yield();
    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    Yield();
    EXPECT_EQ(m_pad->control()->GetValue(), "callbob ");
    m_undo.undo();
    EXPECT_EQ(m_pad->control()->GetValue(), "call");
}

// The record outlives the note it was made for. Undoing it still takes it off the stack and
// reports success, but it must neither reach the destroyed control nor change the other view.
TEST_F(ViewsTest, UndoOfAControlThatIsGoneDoesNothing) {
    m_pad->set_text("pad");
    TypeInto(m_note->control(), "call bob");
    ASSERT_NE(m_undo.top(), nullptr);
    m_note->Destroy();
    m_note = nullptr;
    Yield();
    EXPECT_EQ(m_undo.undo(), UndoResult::kUndone);
    EXPECT_EQ(m_pad->control()->GetValue(), "pad");
}

TEST_F(ViewsTest, UndoAfterTheTextWasReplacedChangesNothing) {
    m_pad->set_text("first");
    m_pad->set_insertion_point(5);
    TypeInto(m_pad->control(), "!");
    m_elsewhere->SetFocus();
    Yield();
    ASSERT_FALSE(m_undo.empty());
    // Built by hand and kept outside the stack, since set_text empties the stack and would take
    // the record of the typing with it. Performing it afterwards shows that a record from before a
    // replacement leaves the new text alone.
    auto record = std::make_unique<change_text>(m_pad->control());
    m_pad->set_text("another project's pad");
    EXPECT_TRUE(m_undo.empty());
    record->perform();
    EXPECT_EQ(m_pad->control()->GetValue(), "another project's pad");
}

TEST_F(ViewsTest, UndoGoesBackOverTheWholeRunOfTypingOnly) {
    m_pad->set_text("abc");
    m_pad->set_insertion_point(3);
    TypeInto(m_pad->control(), "def");
    m_pad->set_insertion_point(0);  // the caret moves: the next edit starts a new run
    wxUIActionSimulator sim;
    sim.Char(WXK_HOME);
    Yield();
    sim.Text("X");
    Yield();
    EXPECT_EQ(m_pad->control()->GetValue(), "Xabcdef");
    // Calls the control's own undo instead of the shared stack, so the border between runs is
    // checked where the control keeps it: just the "X" goes, and "def" stays.
    m_pad->control()->Undo();
    EXPECT_EQ(m_pad->control()->GetValue(), "abcdef");
}

TEST_F(ViewsTest, PastePutsPlainTextInPlaceOfTheSelection) {
    m_pad->set_text("one two three");
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("2"));
    wxTheClipboard->Close();
    // This selection is "two" without its space, so the space after it survives in "one 2 three".
    m_pad->set_selection(4, 7);
    m_pad->control()->SetFocus();
    Yield();
    wxUIActionSimulator sim;
    sim.Char('v', wxMOD_CONTROL);
    Yield();
    EXPECT_EQ(m_pad->control()->GetValue(), "one 2 three");
    EXPECT_TRUE(m_pad->control()->CanUndo());
}

TEST_F(ViewsTest, PadOf600PixelsWith20LinesFitsTheFontToLinesOf30Pixels) {
    m_pad->set_line_count("DejaVu Sans", 20);
    LineFont expected = FitFontToLineHeight("DejaVu Sans", 30);
    EXPECT_GT(expected.text_height, 30);
    // One point less must no longer be taller than 30 pixels. Together with the check above, this
    // pins the fit to the smallest size that passes the line height.
    LineFont smaller =
        MeasureLineFont(wxFont(expected.font.GetPointSize() - 1, wxFONTFAMILY_DEFAULT,
                               wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans"));
    EXPECT_LE(smaller.text_height, 30) << "the first size taller than the line";
    EXPECT_EQ(m_pad->control()->GetFont().GetPointSize(), expected.font.GetPointSize());
    EXPECT_EQ(m_pad->line_count(), 20);
    // Rules follow the height of the fitted text, not the 30 pixels asked for, so that they stay
    // in step with the drawn lines.
    EXPECT_EQ(m_pad->rule_spacing(), expected.text_height);
    // The baseline lies the descent above the bottom of the line, and the rule one pixel below
    // that. A text height of 31 with a descent of 7 would put the first rule at 31 - 7 + 1 = 25.
    EXPECT_EQ(m_pad->first_rule_y(), expected.text_height - expected.descent + 1);
}

TEST(LineFontFit, IsTheSmallestSizeFromSixWhoseTextIsTallerThanTheLine) {
    // The fit starts its search near the answer; the answer is the one a
    // plain walk up from 6 points finds, for small, usual and huge lines.
    auto height_at = [](const wxString& face, int points) {
        return MeasureLineFont(wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                      wxFONTWEIGHT_NORMAL, false, face))
            .text_height;
    };
    for (const wxString face : {"DejaVu Sans", "DejaVu Serif"}) {
        for (int line : {0, 5, 9, 13, 17, 23, 30, 31, 44, 57, 90, 135, 400}) {
            SCOPED_TRACE(face + wxString::Format(" %d", line));
            int walked = 6;
            // For a line of 0 pixels the walk stops at once at 6 points. The bound ends it at 89
            // for a line that no smaller size outgrows, and the fit has to stop at the same limit.
            while (height_at(face, walked) <= line && walked < 89) {
                ++walked;
            }
            const LineFont fitted = FitFontToLineHeight(face, line);
            EXPECT_EQ(fitted.font.GetPointSize(), walked);
            EXPECT_EQ(fitted.text_height, height_at(face, walked));
        }
    }
}

namespace {

// The lowest row holding dark ink in a band of rows, or -1.
int LowestInkRow(const wxImage& image, int top, int bottom, int width) {
    int lowest = -1;
    // The band is clamped to the image's height, but the width is not clamped: callers must pass
    // one no greater than the image's.
    for (int y = std::max(0, top); y < std::min(bottom, image.GetHeight()); ++y) {
        for (int x = 0; x < width; ++x) {
            // Both channels must be dark, so pale edge pixels do not count. A rule in the band
            // must not count either, since it lies below the letters and would be taken for their
            // lowest row.
            if (image.GetRed(x, y) < 120 && image.GetGreen(x, y) < 120) {
                lowest = y;
            }
        }
    }
    return lowest;
}

}  // namespace

TEST_F(ViewsTest, RulesLieOnePixelBelowEachBaseline) {
    m_pad->set_line_count("DejaVu Sans", 12);
    m_pad->set_text("xxxx\nxxxx\nxxxx");
    wxImage shot = CaptureWindow(m_pad);
    penwick::test::SaveScreenshot(shot, "pad_view.png");

    // Where the ink of "xxxx" ends when the font draws it with its top at 0:
    // the row above its baseline.
    LineFont font = MeasureLineFont(m_pad->control()->GetFont());
    wxBitmap reference(200, font.text_height);
    {
        // The inner scope destroys the drawing context before the bitmap is converted; a bitmap
        // should not be read while it is still selected into one.
        wxMemoryDC dc(reference);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font.font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText("xxxx", 0, 0);
    }
    int reference_ink = LowestInkRow(reference.ConvertToImage(), 0, font.text_height, 200);
    // Rejects the -1 that stands for no ink found, which would make the comparisons below
    // meaningless.
    ASSERT_GT(reference_ink, 0);

    int spacing = m_pad->rule_spacing();
    // Five pixels inside the right end of the rules, well clear of the short "xxxx", so this
    // column holds just paper and rules.
    int x = m_pad->rule_width() - 5;
    for (int line = 0; line < 3; ++line) {
        int rule = m_pad->first_rule_y() + line * spacing;
        EXPECT_LT(shot.GetRed(x, rule), 240) << "a rule at line " << line;
        EXPECT_EQ(shot.GetRed(x, rule - 1), 255) << "one pixel wide, line " << line;
        // The control draws each line where the font's own top is.
        int top = line * spacing;
        EXPECT_EQ(LowestInkRow(shot, top, top + spacing, 100), top + reference_ink)
            << "line " << line;
        // So the rule lies one pixel below the baseline.
        EXPECT_EQ(rule, top + font.text_height - font.descent + 1);
    }
}

TEST_F(ViewsTest, ScrollBarListenersFollowWhetherTheTextFits) {
    // The owner answers as the desk does: overflow shows the bar, fits hides it.
    struct Owner : i_event_callback {
        page_view* pad;
        // One callback serves both lists and tells them apart by the id given at registration: the
        // overflow id shows the bar, the other one hides it.
        void callback(int id) override { pad->show_scroll_bar(id == kOverflowId); }
    } owner;
    owner.pad = m_pad;
    m_pad->overflow_listeners().add(&owner, kOverflowId);
    m_pad->fits_listeners().add(&owner, kFitsId);
    m_pad->set_hide_scroll(true);
    m_pad->set_line_count("DejaVu Sans", 20);
    struct Case {
        int lines;
        bool overflows;
    };
    // Exactly as many lines as the page has already counts as overflowing.
    for (Case c : {Case{25, true}, Case{19, false}, Case{20, true}, Case{3, false}}) {
        // The cases alternate between overflowing and fitting, so the bar must change its state
        // every time. A notice that failed to arrive would leave the previous answer standing and
        // fail the check.
        m_pad->set_text(Lines(c.lines));
        Yield();
        EXPECT_EQ(m_pad->scroll_bar_shown(), c.overflows) << c.lines << " lines";
    }
}

TEST_F(ViewsTest, WithoutTheAutomaticBarTheBarStaysAndRulesAreNarrower) {
    m_pad->set_hide_scroll(false);
    EXPECT_TRUE(m_pad->scroll_bar_shown());
    int narrow = m_pad->rule_width();
    m_pad->set_hide_scroll(true);
    // No owner listens in this test, so the bar is hidden by hand; the rules then gain the width
    // it took up.
    m_pad->show_scroll_bar(false);
    EXPECT_GT(m_pad->rule_width(), narrow);
}

TEST_F(ViewsTest, HidingAndShowingTheLinesRepaintsThem) {
    m_pad->set_line_count("DejaVu Sans", 12);
    int rule = m_pad->first_rule_y();
    int x = m_pad->rule_width() - 5;
    m_pad->show_lines(false);
    EXPECT_FALSE(m_pad->lines_shown());
    // With the lines hidden, the pixel where a rule would run is pure white paper; after they are
    // shown again it must be darker.
    EXPECT_EQ(CaptureWindow(m_pad).GetRed(x, rule), 255);
    m_pad->show_lines(true);
    EXPECT_LT(CaptureWindow(m_pad).GetRed(x, rule), 255);
}

TEST_F(ViewsTest, NoteFontShrinksToFiveAndNoFurther) {
    m_note->set_text("A short note");
    Yield();
    int start = m_note->control()->GetFont().GetPointSize();
    EXPECT_GT(start, 5);
    wxString text = "words ";
    int previous = start;
    for (int i = 0; i < 12; ++i) {
        text += text;  // doubles each time
        // The text starts at 12 characters and doubles up to 1536 in the eighth round. From the
        // ninth on, the cut is the shorter of the two, giving 1800, 2000, 2200 and 2400
        // characters.
        m_note->set_text(text.Left(200 * (i + 1)));
        Yield(1);
        int size = m_note->control()->GetFont().GetPointSize();
        // Neighbouring lengths may fit the same size, so the size may repeat but must not grow.
        EXPECT_LE(size, previous);
        previous = size;
    }
    EXPECT_EQ(previous, 5);
    // The uncut text, 6 * 4096 = 24576 characters, is about ten times the longest one tried in the
    // loop.
    m_note->set_text(text);
    EXPECT_EQ(m_note->control()->GetFont().GetPointSize(), 5);
    m_note->set_text("Hi");
    EXPECT_GT(m_note->control()->GetFont().GetPointSize(), 5) << "and grows back";
}

TEST_F(ViewsTest, LoadFileReadsEveryByteOfOtherCodePages) {
    std::string folder = MakeScratchFolder("pads");
    struct Case {
        std::string bytes;
        wxString text;
    };
    // The first case gives its length, 6 + 1 + 5 = 12, because a string built from a bare literal
    // would end at the NUL.
    const Case cases[] = {
        {std::string("before\0after", 12), "beforeafter"},
        {"caf\xe9 \x93quoted\x94 \x80", wxString::FromUTF8("café “quoted” €")},
        {"caf\xc3\xa9\r\nline two\n", wxString::FromUTF8("café\nline two\n")},
        {"", ""},
    };
    for (const Case& c : cases) {
        WriteFile(folder + "/pad.txt", c.bytes);
        EXPECT_TRUE(m_pad->load_file(folder + "/pad.txt"));
        EXPECT_EQ(m_pad->control()->GetValue(), c.text);
    }
    m_pad->set_text("kept");
    // A missing file is told from an empty one by the return value: the empty one loads and clears
    // the pad, the missing one fails and leaves the text as it was.
    EXPECT_FALSE(m_pad->load_file(folder + "/missing.txt"));
    EXPECT_EQ(m_pad->control()->GetValue(), "kept");
}

TEST_F(ViewsTest, EachByteWindows1252LeavesUndefinedRoundTrips) {
    // Each byte the code page leaves undefined, in a pad written elsewhere:
    // loaded, it is a character of its own, and the pad saved over its file
    // holds it as UTF-8, which reads back as the same text.
    std::string folder = MakeScratchFolder("undefined");
    const std::string pad = folder + "/pad.txt";
    for (const char* byte : {"\x81", "\x8d", "\x8f", "\x90", "\x9d"}) {
        SCOPED_TRACE(testing::Message() << "byte " << int(static_cast<unsigned char>(*byte)));
        // Going through unsigned char keeps a byte above 0x7F from turning into a negative number,
        // so 0x81 is expected as the character U+0081.
        const wxString text =
            wxString("caf") + wxUniChar(0xe9) + " " +
            wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(*byte))) + " end";
        WriteFile(pad, std::string("caf\xe9 ") + byte + " end");
        ASSERT_TRUE(m_pad->load_file(pad));
        EXPECT_EQ(m_pad->control()->GetValue(), text);

        ASSERT_TRUE(m_pad->save_file(pad));
        EXPECT_EQ(ReadFile(pad), text.utf8_string());
        // Emptied so that the second load has to bring the text back itself; a load that did
        // nothing would otherwise pass.
        m_pad->set_text("");
        ASSERT_TRUE(m_pad->load_file(pad));
        EXPECT_EQ(m_pad->control()->GetValue(), text);
    }
}

TEST_F(ViewsTest, AFileThatCouldNotBeReadIsNeverSavedOver) {
    std::string folder = MakeScratchFolder("unreadable");
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    namespace fs = std::filesystem;
    const std::string loop = folder + "/loop.txt";
    // Unlike the link, a folder can be opened for reading on Linux and fails only once it is read,
    // so the two cases cover both stages of a failed load.
    const std::string dir = folder + "/folder.txt";
    const Case cases[] = {
        // Opens, then cannot be read.
        {"a folder", dir, [&] { fs::create_directory(dir); },
         [&] { return fs::is_directory(fs::symlink_status(dir)); }},
        // Cannot be opened, yet a save would replace the link with a file.
        {"a link to itself", loop, [&] { fs::create_symlink("loop.txt", loop); },
         [&] { return fs::is_symlink(fs::symlink_status(loop)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Also lifts the refusal left by the previous case, since a newly set text may be saved
        // anywhere.
        m_pad->set_text("the text before");
        // The failures come back as values; the caller says them in words.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_pad->load_file(c.path));
        EXPECT_EQ(m_pad->control()->GetValue(), "the text before");

        EXPECT_FALSE(m_pad->save_file(c.path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // The checks use symlink_status, which looks at the entry itself and does not follow it. A
        // link replaced by a regular file would be noticed.
        EXPECT_TRUE(c.untouched());
        // The extra "/./" gives a different string for the same file, so comparing the paths as
        // plain text would not be enough to refuse the save.
        EXPECT_FALSE(m_pad->save_file(folder + "/./" + fs::path(c.path).filename().string()))
            << "the same file by another spelling";
        EXPECT_TRUE(m_pad->save_file(folder + "/elsewhere.txt")) << "save as still works";
    }
    // A text set anew is the writer's own, to be saved where they like.
    m_pad->set_text("a new text");
    // The save that was refused above now goes through, and the link to itself gives way to a
    // regular file that can be read back.
    EXPECT_TRUE(m_pad->save_file(loop));
    EXPECT_EQ(ReadFile(loop), "a new text");
}

TEST_F(ViewsTest, SaveFileWritesUtf8WithLineFeedsAndReportsFailure) {
    std::string folder = MakeScratchFolder("save");
    m_pad->set_text(wxString::FromUTF8("é\nsecond"));
    EXPECT_TRUE(m_pad->save_file(folder + "/pad.txt"));
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "\xc3\xa9\nsecond");
    testing::internal::CaptureStderr();
    // The folders in this path do not exist: saving fails instead of creating them, and reports it
    // through the return value with nothing printed.
    EXPECT_FALSE(m_pad->save_file(folder + "/no/such/pad.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ViewsTest, PositionsCountALineBreakAsOne) {
    m_pad->set_text("ab\ncd\nword");
    // "ab" takes 0 and 1, its break 2, "cd" 3 and 4, its break 5, and "word" 6 to 9, so the end is
    // 10. The position 99 further down is brought back to that end.
    EXPECT_EQ(m_pad->last_position(), 10);
    m_pad->set_selection(6, 10);
    EXPECT_EQ(m_pad->range_text(6, 10), "word");
    m_pad->set_insertion_point(99);
    EXPECT_EQ(m_pad->insertion_point(), 10);
}

// A note is laid out only as far as its text can show: a text that runs on
// far beyond gets the same font and the same picture as one that just
// overfills the note, words or one unbroken run of letters alike.
TEST(NoteText, WhatLiesBeyondTheNoteChangesNeitherItsFontNorItsPicture) {
    const int width = 130;
    const int height = 132;
    const auto picture = [&](const wxString& text) {
        const wxFont font = FitNoteFont("DejaVu Sans", text, width, height);
        wxBitmap note(width, height);
        {
            wxMemoryDC dc(note);
            DrawNoteText(dc, font, *wxWHITE, text, width);
        }
        return std::make_pair(font.GetPointSize(), note.ConvertToImage());
    };
    for (const wxString& unit : {wxString("w"), wxString("word ")}) {
        SCOPED_TRACE(unit);
        wxString filled;
        // At least 130 * 133 = 17290 characters: even letters one pixel wide on rows one pixel
        // high would run past the bottom of the note.
        while (filled.length() < static_cast<size_t>(width * (height + 1))) {
            filled += unit;
        }
        wxString beyond = filled;
        // Makes the longer text 21 times the filled one, 363090 characters for either unit.
        for (int i = 0; i < 20; ++i) {
            beyond += filled;
        }
        const auto [filled_points, filled_picture] = picture(filled);
        const auto [beyond_points, beyond_picture] = picture(beyond);
        EXPECT_EQ(filled_points, beyond_points);
        EXPECT_EQ(filled_picture.GetSize(), beyond_picture.GetSize());
        // Compares the raw pixels, three bytes each for red, green and blue: 130 * 132 * 3 = 51480
        // bytes.
        EXPECT_TRUE(std::equal(filled_picture.GetData(),
                               filled_picture.GetData() + width * height * 3,
                               beyond_picture.GetData()));
    }
}

TEST_F(ViewsTest, PaintToDrawsThePageIntoABitmap) {
    m_pad->set_line_count("DejaVu Sans", 12);
    m_pad->set_text("xxxx");
    // Has the size given to the pad in SetUp, so page coordinates are also bitmap coordinates.
    wxBitmap page(400, 600);
    {
        wxMemoryDC dc(page);
        m_pad->paint_to(dc, 0, 0);
    }
    wxImage image = page.ConvertToImage();
    // A point near the right edge and above the first rule, where neither text nor rule is drawn.
    EXPECT_EQ(image.GetRed(390, 5), 255) << "white paper";
    EXPECT_LT(image.GetRed(300, m_pad->first_rule_y()), 255) << "a rule";

    m_note->set_text("note");
    m_note->control()->SetBackgroundColour(wxColour(234, 222, 87));
    wxBitmap note(130, 132);
    {
        wxMemoryDC dc(note);
        m_note->paint_to(dc, 0, 0);
    }
    wxImage note_image = note.ConvertToImage();
    // This corner is far from the single word at the top, so it must show the note's own
    // background, with red 234 and blue 87, rather than white paper.
    EXPECT_EQ(note_image.GetRed(120, 120), 234);
    EXPECT_EQ(note_image.GetBlue(120, 120), 87);

    // For a person to look at: the pad and a note as they show on screen.
    m_pad->set_text(wxString::FromUTF8(
        "It was the kind of evening that asks for a pot of tea and a long chapter.\n\n"
        "Mara cleared the desk — café, notes and all — and began."));
    m_note->set_text("Ask Jo about the old mill on Friday");
    penwick::test::SaveScreenshot(CaptureWindow(m_frame), "text_views.png");
}
