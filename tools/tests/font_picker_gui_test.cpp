// The font pickers: the list's rows under the pointer and its selection
// bar, dragging with and without the auto-scroll, the panel's Done, close
// and double click with the size tab and the notes mode, and pictures of
// the covering picker.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/font_faces.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tools/float_font_picker.h"
#include "tools/font_box.h"
#include "tools/font_picker.h"
#include "tools/font_picker_host.h"
#include "tools/font_picker_panel.h"
#include "widgets/font_size_win.h"
#include "widgets/image_button.h"

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::SendMouse;
using penwick::test::Yield;

namespace {

// Records what a picker puts on the window.
class FakeHost : public IFontPickerHost {
  public:
    // The two setters and ShowLines only append, so a test can check how often and in what order
    // something reached the window, and an empty vector means that no such call was made.
    void SetPadFace(const std::string& face) override { pad_faces.push_back(face); }
    void SetNotesFace(const std::string& face) override { notes_faces.push_back(face); }
    int PadViewHeight() const override { return height; }
    void ShowLines(int count) override { lines.push_back(count); }

    std::vector<std::string> pad_faces;
    std::vector<std::string> notes_faces;
    std::vector<int> lines;
    // Read by the picker through PadViewHeight. Done divides it by the chosen font size to get a
    // number of lines: 600 at size 30 gives 20.
    int height = 600;
};

// The argument is ignored, so Done and the close button count alike; a test tells them apart by
// what reached the host.
class CloseCounter : public i_event_callback {
  public:
    void callback(int) override { ++closes; }
    int closes = 0;
};

class RecordingFontUser : public IFontUser {
  public:
    void FontChosen(const char* face) override { chosen.push_back(face); }
    std::vector<std::string> chosen;
};

// The number in a name is its index, padded with zeros so that the names also sort in row order.
// An expected row can thus be read off the name: "Face 0003" is row 3.
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(wxString::Format("Face %04d", i).utf8_string());
    }
    return names;
}

// Waits `ms` milliseconds with the toolkit's events handled meanwhile.
void Wait(int ms) {
    wxStopWatch watch;
    // Sleeping for the whole time would keep the list's auto-scroll from advancing, so events are
    // handled in short turns. The wait may run a little over `ms`, so tests should check for
    // movement and not for an exact distance.
    while (watch.Time() < ms) {
        Yield(1);
    }
}

class FontPickerTest : public penwick::test::AppStoreTest {
  protected:
    wxFrame* NewFrame(const wxSize& size = wxSize(800, 600)) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts", wxPoint(0, 0), size);
        frame->Show();
        Yield();
        return frame;
    }
    // A list 520 x 280 of `count` names, in a frame of its own.
    FontBox* NewBox(int count) {
        wxFrame* frame = NewFrame();
        // wxFrame stretches an only child over its client area. This window takes the stretching,
        // so the list inside keeps the 520 x 280 on which the tests' row numbers rest. Tests reach
        // the frame from the list by going up two parents.
        auto* panel = new wxWindow(frame, wxID_ANY);
        auto* box =
            new FontBox(panel, &m_user, Names(count), wxID_ANY, wxPoint(10, 10), wxSize(520, 280));
        Yield();
        return box;
    }
    FontPickerPanel* NewPanel(std::vector<std::string> faces) {
        wxFrame* frame = NewFrame();
        auto* panel = new FontPickerPanel(frame, &m_host, std::move(faces), wxPoint(0, 0),
                                          frame->GetClientSize());
        panel->AddCloseListener(&m_closes, 0);
        Yield();
        return panel;
    }

    // Lists and panels are given pointers to these three and call them later, so the objects have
    // to stay at the same address while a window that uses them can still get events.
    RecordingFontUser m_user;
    FakeHost m_host;
    CloseCounter m_closes;
};

// Rows are 20 pixels high below a margin of 10. The expected rows fit y held within 10 to 269,
// then (y - 10 + offset) / 20, held to the last row. At offset 100, y 200 gives 290 / 20, row 14;
// y 279 at offset 0 counts as 269 and gives row 12, not 13.
TEST_F(FontPickerTest, TheRowUnderThePointerAndTheSelectionBarFollowTheScroll) {
    struct Case {
        int faces;
        int offset;
        int y;
        int row;
    };
    const Case cases[] = {
        {50, 0, 0, 0},  // above the first row: clamped to it
        {50, 0, 11, 0},     {50, 0, 29, 0},   {50, 0, 30, 1},
        {50, 0, 269, 12},   {50, 0, 279, 12},  // the lowest 10 pixels count as the row above
        {50, 100, 0, 5},    {50, 100, 30, 6}, {50, 100, 200, 14},
        {50, 740, 279, 49},  // scrolled to the end: the last row
        {3, 0, 279, 2},      // below a short list: its last row
    };
    for (const Case& c : cases) {
        FontBox* box = NewBox(c.faces);
        box->ScrollTo(c.offset);
        // The list limits its offset, so a case with an offset out of reach would test another
        // position than it names. For 50 faces 740 is the largest, and 3 faces fit without
        // scrolling.
        ASSERT_EQ(box->ScrollOffset(), c.offset);
        SendMouse(box, wxEVT_LEFT_DOWN, 100, c.y);
        SendMouse(box, wxEVT_LEFT_UP, 100, c.y);
        const std::string where = std::to_string(c.faces) + " faces, offset " +
                                  std::to_string(c.offset) + ", y " + std::to_string(c.y);
        EXPECT_EQ(box->RowAt(c.y), c.row) << where;
        EXPECT_EQ(box->SelectedRow(), c.row) << where;
        // The bar is placed in the list's own coordinates, so it moves up as the offset grows: row
        // 5 at offset 100 has its bar at -1.
        EXPECT_EQ(box->SelectionBarY(c.row), c.row * 20 - c.offset - 1) << where;
        // Up past the plain window to the frame. Destroy only schedules the deletion of a
        // top-level window, and the Yield after it lets that happen before the next case opens a
        // frame.
        box->GetParent()->GetParent()->Destroy();
        Yield(1);
    }
}

TEST_F(FontPickerTest, TheListScrollsToTheEndAndTheSliderFollows) {
    FontBox* box = NewBox(50);
    // 50 rows of 20 pixels and a margin of 20, through a list 280 high.
    EXPECT_EQ(box->MaxScrollOffset(), 50 * 20 + 20 - 280);
    box->ScrollTo(100000);
    EXPECT_EQ(box->ScrollOffset(), box->MaxScrollOffset());
    // The slider runs the other way round from the offset: its value is what is left to scroll.
    // With a maximum of 740 the value 540 means offset 200.
    box->SliderMoved(0, box->MaxScrollOffset() - 200);
    EXPECT_EQ(box->ScrollOffset(), 200);
    // Only the rows near the view are drawn.
    EXPECT_LE(box->CachedRows(), 40u);
}

TEST_F(FontPickerTest, ADragRestingAtTheLowerEdgeScrollsOnlyWithAutoScrollOn) {
    for (bool auto_scroll : {false, true}) {
        g_store->SetBoolPref("auto_scroll_font_overlay", auto_scroll);
        FontBox* box = NewBox(50);
        // Pressing at y 50 selects row 2 and starts the drag. The later move to y 275 lies in the
        // bottom strip of the 280 high list, where the auto-scroll sets in.
        SendMouse(box, wxEVT_LEFT_DOWN, 100, 50);
        ASSERT_TRUE(box->HasCapture());
        SendMouse(box, wxEVT_MOTION, 100, 275);
        EXPECT_EQ(box->IsAutoScrolling(), auto_scroll);
        // No mouse event is sent meanwhile, so an offset that has changed afterwards comes from
        // the auto-scroll alone.
        Wait(200);
        if (auto_scroll) {
            EXPECT_GT(box->ScrollOffset(), 0);
            // The selection stays under the pointer as the rows pass.
            EXPECT_EQ(box->SelectedRow(), box->RowAt(275));
        } else {
            EXPECT_EQ(box->ScrollOffset(), 0);
            // y 275 counts as 269, so with the list unscrolled the row is 259 / 20 = 12.
            EXPECT_EQ(box->SelectedRow(), 12);
        }
        // Moving back into the list stops the scroll; so does letting go.
        SendMouse(box, wxEVT_MOTION, 100, 150);
        EXPECT_FALSE(box->IsAutoScrolling());
        SendMouse(box, wxEVT_LEFT_UP, 100, 150);
        // The capture has to be given back before the frame goes, as wxWidgets reports a window
        // destroyed while it still holds the mouse as an error.
        EXPECT_FALSE(box->HasCapture());
        box->GetParent()->GetParent()->Destroy();
        Yield(1);
    }
}

TEST_F(FontPickerTest, ADoubleClickTellsTheUserOfTheFaceUnderThePointer) {
    FontBox* box = NewBox(10);
    // The double click is sent without a press before it, so the list must find the row from the
    // event's own position: (75 - 10) / 20 = 3.
    SendMouse(box, wxEVT_LEFT_DCLICK, 100, 75);
    EXPECT_EQ(m_user.chosen, std::vector<std::string>{"Face 0003"});
}

// A face that is not installed is still listed, by name in both places.
TEST_F(FontPickerTest, AFaceThatDoesNotLoadIsStillShownByName) {
    wxFrame* frame = NewFrame();
    auto* box = new FontBox(frame, &m_user, {"No Such Face At All", "DejaVu Sans"}, wxID_ANY,
                            wxPoint(0, 0), wxSize(520, 280));
    // Here the list is the frame's only child and fills it, so the client area is set to the
    // list's size to keep the pixel positions below valid.
    frame->SetClientSize(520, 280);
    Yield(10);
    const wxImage shown = CaptureWindow(box);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_TRUE(SaveScreenshot(shown, "font_list_missing_face.png"));
    // Lettering in both name boxes of the first row.
    for (int left : {13, 270}) {
        // Each box is sampled over 220 x 18 pixels in the first row. More than 20 bright ones
        // count as lettering; the low limit leaves room for differences in how fonts are rendered.
        int lit = 0;
        for (int x = left; x < left + 220; ++x) {
            for (int y = 11; y < 29; ++y) {
                lit += shown.GetRed(x, y) > 128;
            }
        }
        EXPECT_GT(lit, 20) << "name box at " << left;
    }
}

TEST_F(FontPickerTest, SelectingByNameScrollsTheFaceIntoView) {
    FontBox* box = NewBox(200);
    box->SelectFace("Face 0150");
    EXPECT_EQ(box->SelectedRow(), 150);
    // Unscrolled, the bar of row 150 would be at 2999, far below the view. It falls within 0 to
    // 279 only for offsets from 2720 to 2999, so this checks that the list scrolled without fixing
    // how far.
    const int bar = box->SelectionBarY(150);
    EXPECT_GE(bar, 0);
    EXPECT_LT(bar, 280);
    box->SelectFace("Not A Face");
    // An unknown name clears the selection; the row selected before does not stay. Done relies on
    // this to tell whether there is a face to put on.
    EXPECT_EQ(box->SelectedRow(), -1);
}

TEST_F(FontPickerTest, PadModeOffersTheSizeTabAndNotesModeDoesNot) {
    FontPickerPanel* panel = NewPanel(Names(20));
    // The arguments are the face, its size, notes mode and whether Done also stores the face as an
    // override.
    panel->SetUp("Face 0002", 20, false, false);
    Yield();
    EXPECT_TRUE(panel->Button(FontPickerPanel::kFontsTab)->IsShown());
    EXPECT_TRUE(panel->Button(FontPickerPanel::kSizeTab)->IsShown());
    EXPECT_TRUE(panel->List()->IsShown());
    EXPECT_FALSE(panel->SizeControl()->IsShown());
    EXPECT_EQ(panel->List()->SelectedRow(), 2);

    panel->ButtonPressed(FontPickerPanel::kSizeTab);
    EXPECT_FALSE(panel->List()->IsShown());
    EXPECT_TRUE(panel->SizeControl()->IsShown());
    EXPECT_EQ(panel->SizeControl()->Face(), "Face 0002");
    EXPECT_EQ(panel->SizeControl()->GetChosenSize(), 20);
    panel->ButtonPressed(FontPickerPanel::kFontsTab);
    EXPECT_TRUE(panel->List()->IsShown());
    EXPECT_FALSE(panel->SizeControl()->IsShown());

    // The same panel is set up a second time, so SetUp must also take away the tabs that pad mode
    // had shown. Notes mode has no size, hence -1.
    panel->SetUp("Face 0004", -1, true, false);
    Yield();
    EXPECT_FALSE(panel->Button(FontPickerPanel::kFontsTab)->IsShown());
    EXPECT_FALSE(panel->Button(FontPickerPanel::kSizeTab)->IsShown());
    EXPECT_TRUE(panel->List()->IsShown());
    EXPECT_FALSE(panel->SizeControl()->IsShown());
    // Hiding the tab is not enough: a press that still arrives in notes mode must leave the size
    // control hidden.
    panel->ButtonPressed(FontPickerPanel::kSizeTab);
    EXPECT_FALSE(panel->SizeControl()->IsShown());
}

TEST_F(FontPickerTest, DoneAppliesTheSelectedFaceAndAChangedSize) {
    // One press of Done: the first fields say how the panel is set up and used, those from
    // pad_faces on what must have reached the host and the store.
    struct Case {
        const char* what;
        bool notes;
        bool override_face;
        std::string select;  // empty: no face selected
        int size;            // moved to on the size tab; 0: left alone
        int height;
        std::vector<std::string> pad_faces;
        std::vector<std::string> notes_faces;
        std::vector<int> lines;
        std::string override_font;
        std::string override_notes_font;
    };
    const Case cases[] = {
        {"pad face", false, false, "Face 0003", 0, 600, {"Face 0003"}, {}, {}, "", ""},
        {"pad face and size", false, false, "Face 0003", 30, 600, {"Face 0003"}, {}, {20}, "", ""},
        {"no selection: only the size", false, false, "", 40, 600, {}, {}, {15}, "", ""},
        {"fewer than 5 lines give 5", false, false, "", 76, 200, {}, {}, {5}, "", ""},
        {"overriding pad face",
         false,
         true,
         "Face 0001",
         0,
         600,
         {"Face 0001"},
         {},
         {},
         "Face 0001",
         ""},
        {"notes face", true, false, "Face 0005", 0, 600, {}, {"Face 0005"}, {}, "", ""},
        {"overriding notes face",
         true,
         true,
         "Face 0005",
         0,
         600,
         {},
         {"Face 0005"},
         {},
         "",
         "Face 0005"},
        {"nothing selected in notes mode", true, false, "", 0, 600, {}, {}, {}, "", ""},
    };
    FontPickerPanel* panel = NewPanel(Names(10));
    for (const Case& c : cases) {
        // Assigning a new value empties the records but keeps the object where it is, so the
        // panel's pointer to the host stays good.
        m_host = FakeHost();
        m_host.height = c.height;
        m_closes.closes = 0;
        g_store->SetPref("override_font", "");
        g_store->SetPref("override_notes_font", "");
        // The face is not in the list, so every case starts without a selection, whatever the case
        // before it left. The pad starts at size 24, and a size moved away from that makes Done
        // send a line count.
        panel->SetUp("Not Listed", c.notes ? -1 : 24, c.notes, c.override_face);
        if (!c.select.empty()) {
            panel->List()->SelectFace(c.select);
        }
        if (c.size > 0) {
            panel->ButtonPressed(FontPickerPanel::kSizeTab);
            // The slider's value is the font size itself. Size 40 in a view of 600 gives 15 lines;
            // size 76 in 200 would give 2, which is raised to 5.
            panel->SizeControl()->SliderMoved(0, c.size);
        }
        panel->ButtonPressed(FontPickerPanel::kDoneButton);
        EXPECT_EQ(m_host.pad_faces, c.pad_faces) << c.what;
        EXPECT_EQ(m_host.notes_faces, c.notes_faces) << c.what;
        EXPECT_EQ(m_host.lines, c.lines) << c.what;
        EXPECT_EQ(g_store->GetPref("override_font"), c.override_font) << c.what;
        EXPECT_EQ(g_store->GetPref("override_notes_font"), c.override_notes_font) << c.what;
        EXPECT_EQ(m_closes.closes, 1) << c.what;
    }
}

TEST_F(FontPickerTest, ADoubleClickedFaceGoesOnAtOnceAndThePickerStays) {
    g_store->SetPref("override_font", "");
    FontPickerPanel* panel = NewPanel(Names(10));
    panel->SetUp("Face 0000", 20, false, true);
    // y 95 is inside row 4, as (95 - 10) / 20 = 4. The panel was set up to override, so the store
    // staying empty below shows that a double click puts the face on without making it the forced
    // one.
    SendMouse(panel->List(), wxEVT_LEFT_DCLICK, 100, 20 * 4 + 15);
    EXPECT_EQ(m_host.pad_faces, std::vector<std::string>{"Face 0004"});
    EXPECT_TRUE(m_host.lines.empty());
    EXPECT_EQ(g_store->GetPref("override_font"), "") << "only Done stores the override";
    EXPECT_EQ(m_closes.closes, 0);
    panel->ButtonPressed(FontPickerPanel::kCloseButton);
    EXPECT_EQ(m_closes.closes, 1);
    EXPECT_EQ(m_host.pad_faces.size(), 1u) << "close puts nothing on";
}

TEST_F(FontPickerTest, ThePanelIsLaidOutAroundTheList) {
    FontPickerPanel* panel = NewPanel(Names(10));
    panel->SetSize(800, 600);
    Yield();
    // L = 280; T = (600 - 70) / 2 - 140 + 30 = 155.
    EXPECT_EQ(panel->UpperRule(), wxRect(150, 155, 500, 2));
    // The list is centred, (800 - 520) / 2 = 140, and starts 5 below the upper rule. The lower
    // rule follows 5 below the list's end at 440, and Done 10 below that rule.
    EXPECT_EQ(panel->List()->GetRect(), wxRect(140, 160, 520, 280));
    EXPECT_EQ(panel->LowerRule(), wxRect(150, 445, 500, 2));
    EXPECT_EQ(panel->Button(FontPickerPanel::kDoneButton)->GetPosition(), wxPoint(365, 455));
    EXPECT_EQ(panel->Button(FontPickerPanel::kFontsTab)->GetPosition(), wxPoint(160, 105));
    EXPECT_EQ(panel->Button(FontPickerPanel::kSizeTab)->GetPosition(), wxPoint(230, 105));
    const ImageButton* close = panel->Button(FontPickerPanel::kCloseButton);
    EXPECT_EQ(close->GetPosition(), wxPoint(800 - close->GetSize().x - 5, 5));
    // A low window shortens the list to leave room for the buttons.
    panel->SetSize(800, 300);
    Yield();
    // 220 is the window's 300 less 80; at a height of 600 the list keeps its full 280.
    EXPECT_EQ(panel->List()->GetSize().y, 220);
}

TEST_F(FontPickerTest, AFloatingPickerHasItsTitleAndSizeAndClosesWithThePanel) {
    wxFrame* frame = NewFrame();
    auto host = std::make_unique<FakeHost>();
    // The picker takes the host over and `host` is null after the move, so the plain pointer is
    // fetched first. It may be used only while the picker lives, which is why the faces are read
    // before Destroy.
    FakeHost* seen = host.get();
    auto* picker = new FloatFontPicker(frame, std::move(host), "Choose Pad Font", Names(5));
    EXPECT_EQ(picker->GetTitle(), "Choose Pad Font");
    EXPECT_EQ(picker->GetClientSize(), wxSize(550, 400));
    EXPECT_EQ(picker->Panel()->GetSize(), wxSize(550, 400));
    picker->Panel()->SetUp("Face 0001", 20, false, false);
    picker->Show();
    Yield();
    picker->Panel()->List()->SelectFace("Face 0002");
    picker->Panel()->ButtonPressed(FontPickerPanel::kDoneButton);
    // Done hides the dialog and does not delete it, so the picker can still be asked and has to be
    // destroyed by the test.
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(seen->pad_faces, std::vector<std::string>{"Face 0002"});
    picker->Destroy();
}

// Pictures of the covering picker with the installed faces, one selected,
// and of its size tab.
TEST_F(FontPickerTest, Screenshots) {
    wxFrame* frame = NewFrame(wxSize(900, 640));
    const std::vector<std::string> faces = platform::InstalledTrueTypeFaces();
    // Without this stop an empty list would make faces[faces.size() / 2] read past the end.
    ASSERT_FALSE(faces.empty());
    auto* picker = new FontPicker(frame, std::make_unique<FakeHost>(),
                                  CoverDialog::ClientAreaOnScreen(frame), faces);
    picker->Panel()->SetUp(faces[faces.size() / 2], 24, false, false);
    picker->Show();
    Yield(10);
    EXPECT_EQ(picker->Panel()->List()->SelectedFace(), faces[faces.size() / 2]);
    wxImage list = CaptureWindow(picker);
    ASSERT_TRUE(list.IsOk());
    EXPECT_TRUE(SaveScreenshot(list, "font_picker_list.png"));
    // The selection bar is drawn behind the selected row: not black there.
    FontBox* box = picker->Panel()->List();
    // 5 pixels in from the list's left edge is before the name box, which starts at about 13, so
    // the sample meets the bar and not lettering. The limit below is on the sum of the three
    // colour channels.
    const wxPoint at = box->GetPosition() + wxPoint(5, box->SelectionBarY(box->SelectedRow()) + 10);
    EXPECT_GT(list.GetRed(at.x, at.y) + list.GetGreen(at.x, at.y) + list.GetBlue(at.x, at.y), 60);

    picker->Panel()->ButtonPressed(FontPickerPanel::kSizeTab);
    Yield(10);
    wxImage size = CaptureWindow(picker);
    ASSERT_TRUE(size.IsOk());
    EXPECT_TRUE(SaveScreenshot(size, "font_picker_size.png"));
    picker->Panel()->ButtonPressed(FontPickerPanel::kCloseButton);
    EXPECT_FALSE(picker->IsShown());
}

}  // namespace
