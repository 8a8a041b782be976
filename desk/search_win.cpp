/*
 * Builds the floating find window and passes its button presses on to the desk surface. The
 * constructor creates the controls, registers with the store for preference changes and draws the
 * first background. RenderBackground composes the window's face into a bitmap, and painting only
 * copies that bitmap, so a changed mood shows after the next render. The fields are read afresh at
 * each button press, and no result comes back to this window.
 */
#include "desk/search_win.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include "desk/main_back.h"
#include "platform/tile_picture.h"
#include "store/app_store.h"
#include "widgets/label_box.h"

namespace {

const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW |
                    wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR | wxCLIP_CHILDREN;
const wxColour kLabelBlue(56, 117, 215);

struct LabelSpec {
    const char* text;
    wxPoint position;
    wxSize size;
    bool right_aligned;
};
// In the order of m_labels: the constructor indexes this table by that array's size, so both must
// keep the same number of entries.
const LabelSpec kLabels[] = {
    {"Find :", {5, 5}, {115, 20}, true},
    {"Replace With :", {5, 35}, {115, 20}, true},
    {"Ignore Case", {25, 60}, {180, 20}, false},
};

struct ButtonSpec {
    SearchWin::ButtonId id;
    const char* label;  // "&&" shows one "&"
    wxPoint position;
    wxSize size;
};
// The order here is free, because each button is stored by its id and not by its row; the ids must
// stay within 1 to 5 to fit m_buttons.
const ButtonSpec kButtons[] = {
    {SearchWin::kReplaceAll, "Replace All", {5, 95}, {90, 20}},
    {SearchWin::kReplace, "Replace", {100, 95}, {90, 20}},
    {SearchWin::kReplaceAndFind, "Replace && Find", {195, 95}, {150, 20}},
    {SearchWin::kPrevious, "Previous", {290, 65}, {90, 20}},
    {SearchWin::kNext, "Next", {385, 65}, {90, 20}},
};

// The top right of the display the window's parent lies on.
wxPoint StartPosition(wxWindow* parent) {
    // A parent lying on no display gives wxNOT_FOUND, and the first display is used instead.
    const int display = wxDisplay::GetFromWindow(parent);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetGeometry();
    // GetRight is the last column inside the area, hence the 1. On a display of 1920 by 1080 at
    // the origin the window starts at 1420, 50.
    return {area.GetRight() + 1 - 500, area.GetTop() + 50};
}

}  // namespace

SearchWin::SearchWin(wxWindow* parent, MainBack& desk) : m_desk(desk) {
    // The base is default-constructed so that this style is set before Create makes the window;
    // the buffered paint DC in OnPaint relies on it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, "Find...", StartPosition(parent), wxDefaultSize, kStyle, "frame");
    // Sets the inner area, which the control positions are measured in; the title bar and borders
    // come on top.
    SetClientSize(kWidth, kHeight);
    SetBackgroundColour(*wxWHITE);

    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const LabelSpec& spec = kLabels[i];
        auto* label = new LabelBox(this, "Verdana", false);
        label->SetText(spec.text);
        label->SetRightAligned(spec.right_aligned);
        label->SetTextColour(*wxBLACK);
        label->SetLabelBackgroundColour(kLabelBlue);
        label->SetDeskBackground(true);
        label->SetSize(wxRect(spec.position, spec.size));
        m_labels[i] = label;
    }
    // Sharing the id of "Next" does not make typing search: text changes are a different event
    // type from the wxEVT_BUTTON bound below.
    m_find = new wxTextCtrl(this, kNext, wxEmptyString, wxPoint(125, 5), wxSize(350, 20), 0,
                            wxDefaultValidator, "text");
    m_replace = new wxTextCtrl(this, kNext, wxEmptyString, wxPoint(125, 35), wxSize(350, 20), 0,
                               wxDefaultValidator, "text");
    m_ignore_case = new wxCheckBox(this, wxID_ANY, wxEmptyString, wxPoint(7, 67), wxSize(12, 13), 0,
                                   wxDefaultValidator, "check");
    for (const ButtonSpec& spec : kButtons) {
        m_buttons[spec.id - 1] = new wxButton(this, spec.id, spec.label, spec.position, spec.size,
                                              0, wxDefaultValidator, "button");
    }

    // Only the buttons act; what is typed into the fields waits for them.
    Bind(wxEVT_BUTTON, &SearchWin::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &SearchWin::OnClose, this);
    Bind(wxEVT_PAINT, &SearchWin::OnPaint, this);

    // Registration waits until the labels exist, since a preference change calls RenderBackground,
    // which uses each of them.
    g_store->AddPrefsUser(this);
    RenderBackground();
}

SearchWin::~SearchWin() {
    // Without this the store would keep a pointer to a destroyed window.
    g_store->RemovePrefsUser(this);
}

void SearchWin::RenderBackground() {
    wxBitmap picture(kWidth, kHeight, 24);
    {
        // The inner block ends the memory DC, which releases the bitmap before it is stored and
        // drawn elsewhere.
        wxMemoryDC dc(picture);
        const platform::TilePicture* mood = g_store->MoodPicture();
        if (mood && mood->IsOk()) {
            mood->Fill(dc, wxRect(0, 0, kWidth, kHeight));
            dc.SetPen(wxPen(wxColour(255, 255, 255, 100), 1));
            dc.SetBrush(wxBrush(wxColour(255, 255, 255, 100)));
            // A margin of 3 pixels of the mood's picture stays uncovered on every side, the
            // rectangle being 479 by 124.
            dc.DrawRectangle(3, 3, kWidth - 6, kHeight - 6);
        } else {
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
        }
    }
    m_background = picture;
    // No erasing is needed, as OnPaint fills the whole area itself.
    Refresh(false);
    for (LabelBox* label : m_labels) {
        label->Render();
        label->Refresh(false);
    }
}

void SearchWin::OnButton(wxCommandEvent& event) {
    const wxString find = m_find->GetValue();
    const wxString replacement = m_replace->GetValue();
    const bool ignore_case = m_ignore_case->GetValue();
    // What the searches find or not is shown by the pad's selection alone.
    switch (event.GetId()) {
        case kReplace:
            // Acts on the selection whatever the find field holds, even nothing; an empty
            // replacement is passed on like any other. The other four actions do nothing without a
            // text to find.
            m_desk.ReplaceSelection(replacement);
            return;
        case kReplaceAll:
            if (!find.empty()) {
                m_desk.ReplaceAll(find, replacement, ignore_case);
            }
            return;
        case kReplaceAndFind:
            if (!find.empty()) {
                m_desk.ReplaceAndFindNext(find, replacement, ignore_case);
            }
            return;
        case kPrevious:
            if (!find.empty()) {
                m_desk.FindPrevious(find, ignore_case);
            }
            return;
        case kNext:
            if (!find.empty()) {
                m_desk.FindNext(find, ignore_case);
            }
            return;
        default:
            event.Skip();
    }
}

void SearchWin::OnClose(wxCloseEvent& event) {
    // The window lives as long as the main window: its close box only puts
    // it away, with its texts.
    if (event.CanVeto()) {
        event.Veto();
        Hide();
    } else {
        // A close that cannot be refused goes on to the default handling, which destroys the
        // window.
        event.Skip();
    }
}

void SearchWin::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // White shows wherever the bitmap does not reach, or everywhere if there is none.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_background.IsOk()) {
        dc.DrawBitmap(m_background, 0, 0);
    }
}
