/*
 * Checks that a text control tells the writer's edits from the program's, and that its text can be
 * read as UTF-8. The fixture shows a real window and counts calls of the watching callback. Tests
 * change the text through the control's methods, which must not count, or through the GTK buffer
 * and the clipboard commands, which must count once for each edit.
 */
#include "platform/native_text_view.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "tests/support/gui_test_support.h"

using penwick::test::Yield;

namespace {

// A shown multi-line control whose writer's edits are counted.
class UserEditsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "edits", wxPoint(0, 0), wxSize(400, 300));
        m_control =
            new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 0), wxSize(300, 200), wxTE_MULTILINE);
        m_frame->Show();
        Yield();
        // The callback holds a pointer to the fixture, so the control must be gone before the
        // fixture is.
        platform::WatchUserEdits(m_control, [this] { ++m_edits; });
    }
    void TearDown() override {
        m_frame->Destroy();
        // Destroy() on a frame only schedules its deletion; handling events lets it happen before
        // the next test.
        Yield(1);
    }

    // The handle of a multi-line control is the scrolled window, and the text view is its child.
    // This does not hold for a one-line control.
    GtkTextBuffer* Buffer() const {
        GtkWidget* scrolled = static_cast<GtkWidget*>(m_control->GetHandle());
        return gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))));
    }

    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_control = nullptr;
    int m_edits = 0;
};

}  // namespace

TEST_F(UserEditsTest, ChangesTheProgramMakesAreNoEditsOfTheWriter) {
    m_control->SetValue("one two three");
    m_control->ChangeValue("one two three four");
    m_control->Replace(0, 3, "1");
    m_control->SetInsertionPointEnd();
    m_control->WriteText(" five");
    m_control->AppendText(" six");
    m_control->Remove(0, 2);
    m_control->SetSelection(0, 3);
    Yield();
    // Replacing the first word gives 1 two three four, the two additions append five and six, and
    // removing two characters takes the 1 and its space.
    EXPECT_EQ(m_control->GetValue(), "two three four five six");
    EXPECT_EQ(m_edits, 0);
}

TEST_F(UserEditsTest, EachEditThroughTheControlIsAnnouncedOnce) {
    m_control->SetValue("alpha beta");
    m_control->SetInsertionPointEnd();

    // Typing, as the text view inserts it.
    gtk_text_buffer_insert_interactive_at_cursor(Buffer(), " gamma", -1, TRUE);
    EXPECT_EQ(m_control->GetValue(), "alpha beta gamma");
    EXPECT_EQ(m_edits, 1);

    // Cut and paste through the control's own clipboard commands (those of
    // its context menu); a paste over a selection deletes and inserts.
    m_control->SetSelection(0, 6);
    m_control->Cut();
    Yield();
    EXPECT_EQ(m_control->GetValue(), "beta gamma");
    EXPECT_EQ(m_edits, 2);
    m_control->SetSelection(0, 4);
    // The clipboard text replaces beta, and its own space meets the one before gamma, hence two
    // spaces. The deletion and the insertion together must raise the count by one.
    m_control->Paste();
    Yield();
    EXPECT_EQ(m_control->GetValue(), "alpha  gamma");
    EXPECT_EQ(m_edits, 3);
}

TEST_F(UserEditsTest, TheTextInUtf8IsTheControlsValueEncoded) {
    // The last text has characters of two, three and four bytes, so mistaking a count of
    // characters for a count of bytes would cut it short.
    const struct {
        const char* name;
        wxString text;
    } cases[] = {
        {"empty", wxString()},
        {"lines", "first line\nsecond line\n\nlast"},
        {"beyond ASCII",
         wxString::FromUTF8("caf\xc3\xa9 \xe2\x80\x94 na\xc3\xafve \xf0\x9f\x93\x9d\n\ttab")},
    };
    for (const auto& c : cases) {
        m_control->SetValue(c.text);
        EXPECT_EQ(platform::TextUtf8(m_control), m_control->GetValue().utf8_string()) << c.name;
        EXPECT_EQ(wxString::FromUTF8(platform::TextUtf8(m_control)), c.text) << c.name;
    }
    // The writer's typing is in it at once.
    m_control->SetInsertionPointEnd();
    gtk_text_buffer_insert_interactive_at_cursor(Buffer(), " \xc3\xa0 la fin", -1, TRUE);
    EXPECT_EQ(platform::TextUtf8(m_control), m_control->GetValue().utf8_string());

    // A one-line control has no text view: its value is read as it is.
    wxTextCtrl* line = new wxTextCtrl(m_frame, wxID_ANY, wxString::FromUTF8("\xc3\xa9t\xc3\xa9"),
                                      wxPoint(0, 210), wxSize(300, 30));
    EXPECT_EQ(platform::TextUtf8(line), "\xc3\xa9t\xc3\xa9");
}
