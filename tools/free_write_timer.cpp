/*
 * Counts a chosen time down on a small floating clock. The buttons report to ButtonPressed, which
 * sets the second counts and starts or stops the one timer; each tick comes back through
 * TimerFired, lowers the time left and asks for a repaint, and OnPaint derives the digits from
 * that count alone. Pausing and hiding keep the time left, so a later start goes on from there.
 * Help is put off to the idle handler through a flag.
 */
#include "tools/free_write_timer.h"

#include <wx/dcbuffer.h>

#include "widgets/image_button.h"
#include "widgets/picture_box.h"
#include "widgets/timer.h"
#include "widgets/widget_environment.h"

namespace {

const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN |
                    wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
const wxSize kClientSize(149, 77);
constexpr int kTickMilliseconds = 1000;

struct ClockButton {
    FreeWriteTimer::ButtonId id;
    const char* texture;
    wxPoint position;
    const char* tooltip;
    bool black_background;
};
const ClockButton kButtons[] = {
    {FreeWriteTimer::kFiveMinutes, "mins5", {2, 2}, "5 Minutes", false},
    {FreeWriteTimer::kTenMinutes, "mins10", {49, 2}, "10 Minutes", false},
    {FreeWriteTimer::kFifteenMinutes, "mins15", {98, 2}, "15 Minutes", false},
    {FreeWriteTimer::kRewind, "rewind", {2, 60}, "Rewind Timer", true},
    {FreeWriteTimer::kPlay, "play", {36, 60}, "Start Free Writing", true},
    {FreeWriteTimer::kPause, "pause", {53, 60}, "Pause Timer", true},
    {FreeWriteTimer::kHelp, "info", {132, 60}, "Help", true},
};

// Indexed by digit: the order must stay zero to nine, and the count must match m_digits.
const char* const kDigitTextures[] = {"zero.png", "one.png", "two.png",   "three.png", "four.png",
                                      "five.png", "six.png", "seven.png", "eight.png", "nine.png"};

// Where the four digits and the colon of mm:ss are drawn.
constexpr int kDigitsY = 24;
constexpr int kMinuteTensX = 25;
constexpr int kMinuteUnitsX = 48;
constexpr int kSecondTensX = 79;
constexpr int kSecondUnitsX = 102;
const wxPoint kColonPosition(71, 34);

}  // namespace

FreeWriteTimer::FreeWriteTimer(wxWindow* parent)
    : m_countdown(std::make_unique<Timer>(this, kCountdownTimerId)) {
    // The default frame constructor makes no native window, so the style can be set before Create
    // does. wxAutoBufferedPaintDC requires wxBG_STYLE_PAINT.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, "FreeWrite Timer", wxPoint(140, 100), wxDefaultSize, kStyle);
    SetClientSize(kClientSize);
    for (std::size_t i = 0; i < m_digits.size(); ++i) {
        m_digits[i] = PictureBox::SharedTexture(kDigitTextures[i]);
    }
    m_colon = PictureBox::SharedTexture("dots.png");
    for (const ClockButton& spec : kButtons) {
        auto* button = new ImageButton(this, this, spec.texture, spec.id, wxID_ANY, spec.position);
        button->SetToolTip(spec.tooltip);
        if (spec.black_background) {
            button->SetBackgroundColour(*wxBLACK);
        }
    }
    Bind(wxEVT_PAINT, &FreeWriteTimer::OnPaint, this);
    Bind(wxEVT_CLOSE_WINDOW, &FreeWriteTimer::OnClose, this);
    Bind(wxEVT_IDLE, &FreeWriteTimer::OnIdle, this);
    // The buttons take the mouse while the pointer is over them; losing it
    // changes nothing here.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

FreeWriteTimer::~FreeWriteTimer() {
    // Stopped first, while the object a tick would call is still whole.
    m_countdown->Stop();
}

bool FreeWriteTimer::IsCounting() const {
    return m_countdown->IsRunning();
}

void FreeWriteTimer::HideAndStop() {
    m_countdown->Stop();
    Hide();
}

void FreeWriteTimer::ChooseDuration(int seconds) {
    m_total_seconds = seconds;
    m_remaining_seconds = seconds;
    Refresh(false);
    StartCounting();
}

void FreeWriteTimer::StartCounting() {
    // Start restarts a running timer, so a new duration gets a whole first
    // second.
    m_countdown->Start(kTickMilliseconds);
}

void FreeWriteTimer::ButtonPressed(int button_id) {
    switch (button_id) {
        case kFiveMinutes:
            ChooseDuration(300);
            break;
        case kTenMinutes:
            ChooseDuration(600);
            break;
        case kFifteenMinutes:
            ChooseDuration(900);
            break;
        case kRewind:
            // Rewinding leaves the clock stopped at the full time; Play then counts from there.
            m_remaining_seconds = m_total_seconds;
            m_countdown->Stop();
            Refresh(false);
            break;
        case kPlay:
            // Pressed while counting, this begins the current second again; at 00:00 the next tick
            // just stops the timer.
            StartCounting();
            break;
        case kPause:
            m_countdown->Stop();
            break;
        case kHelp:
            m_help_requested = true;
            break;
        default:
            break;
    }
}

void FreeWriteTimer::TimerFired(int timer_id) {
    if (timer_id != kCountdownTimerId) {
        return;
    }
    // The clock shows 00:00 for one second, then stops there.
    if (m_remaining_seconds > 0) {
        // Testing before the decrement keeps the count from going below zero, which OnPaint relies
        // on for its indexes. From 1, one tick shows 00:00 and the next stops the timer, so 300
        // seconds take 301 ticks.
        --m_remaining_seconds;
    } else {
        m_countdown->Stop();
    }
    Refresh(false);
}

void FreeWriteTimer::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // 899 seconds left give 14 and 59, drawn as 1, 4, 5, 9.
    const int minutes = m_remaining_seconds / 60;
    const int seconds = m_remaining_seconds % 60;
    const auto draw_digit = [&](int digit, int x) {
        const wxBitmap& picture = m_digits[digit % 10];
        // A texture that did not load leaves a gap, since wx cannot draw an invalid bitmap.
        if (picture.IsOk()) {
            dc.DrawBitmap(picture, x, kDigitsY, false);
        }
    };
    draw_digit(minutes / 10, kMinuteTensX);
    draw_digit(minutes % 10, kMinuteUnitsX);
    draw_digit(seconds / 10, kSecondTensX);
    draw_digit(seconds % 10, kSecondUnitsX);
    if (m_colon.IsOk()) {
        dc.DrawBitmap(m_colon, kColonPosition, false);
    }
}

void FreeWriteTimer::OnClose(wxCloseEvent& event) {
    // The clock lives as long as the main window: its close box only puts
    // it away.
    if (event.CanVeto()) {
        event.Veto();
        HideAndStop();
    } else {
        // A close that cannot be refused goes on to the default handling, which destroys the
        // frame.
        event.Skip();
    }
}

void FreeWriteTimer::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (!m_help_requested) {
        return;
    }
    // Cleared before the page is opened, so that idle events arriving meanwhile do not open it
    // again.
    m_help_requested = false;
    if (IWidgetEnvironment* environment = WidgetEnvironment()) {
        environment->OpenWebPage("/docs/freewrite.html", this);
    }
}
