#include "mainwin/main_menus.h"

#include <wx/frame.h>

#include "mainwin/menu_bar_builder.h"
#include "platform/keyboard.h"
#include "store/mood.h"

namespace {

struct Item {
    const char* label;  // null: a separator
    int id;
};

void AddMenu(MenuBarBuilder& builder, const char* title, std::initializer_list<Item> items) {
    const Item* first = items.begin();
    Menu* menu = builder.AddMenu(title, wxString::FromUTF8(first->label), first->id);
    for (const Item* item = first + 1; item != items.end(); ++item) {
        if (item->label) {
            menu->AddItem(wxString::FromUTF8(item->label), item->id);
        } else {
            menu->AddSeparator();
        }
    }
}

const Item kSeparator{nullptr, 0};

}  // namespace

void BuildMainMenus(MenuBarBuilder& builder, const std::vector<const Mood*>& moods,
                    std::map<int, const Mood*>& mood_commands) {
    AddMenu(builder, "&File",
            {{"&New\tCtrl+N", 1},
             {"&Open\tCtrl+O", 2},
             {"&Save\tCtrl+S", 3},
             {"Save &As\tShift+Ctrl+S", 4},
             kSeparator,
             {"Save exported project file...", 6},
             {"Import project file...", 7},
             kSeparator,
             {"Export as &TeXT file\tCtrl+T", 9},
             {"Export as TeXT file with Notes", 10},
             {"Export as &Rich Text File (Word)\tCtrl+R", 11},
             {"Export as Rich Text File (Word) with notes", 12}});
    AddMenu(builder, "&Edit",
            {{"Undo\tCtrl+Z", 16},
             {"Cut\tCtrl+X", 17},
             {"&Copy\tCtrl+C", 18},
             {"Paste\tCtrl+V", 19},
             kSeparator,
             {"Select All\tCtrl+A", 21},
             kSeparator,
             {"Find\tCtrl+F", 20}});
    AddMenu(builder, "&View",
            {{"Full Screen\tShift+Ctrl+0", 14},
             {"Change &Pad Font\tShift+Ctrl+F", 39},
             {"Change Note F&ont\tAlt+F", 40},
             {"&Toggle Drawn Lines\tCtrl+L", 41},
             {"Smaller Text on Page (More Lines)\tCtrl+-", 43},
             {"Bigger Text on Page (Less Lines)\tCtrl+=", 42},
             kSeparator,
             {"Toggle Showing Pad\tCtrl+P", 44},
             {"Toggle Showing Notes\tShift+Ctrl+W", 45},
             kSeparator,
             {"Use Float Menu\tShift+Ctrl+M", 46},
             {"Use Fade Menu\tAlt+M", 47},
             {"Use Left Always On Menu\tCtrl+Alt+M", 48},
             kSeparator,
             {"&Preferences...\tCtrl+,", 5022}});
    AddMenu(builder, "&Projects",
            {{"Toggle Showing Projects Dialog\tShift+Ctrl+P", 24},
             {"Show Twitter\tShift+Ctrl+T", 26},
             {"Show/Hide Freewrite Clock", 27},
             kSeparator,
             {"Clean Up Projects", 28}});
    AddMenu(builder, "&Notes",
            {{"Yellow\tShift+Ctrl+1", 30},
             {"Blue\tShift+Ctrl+2", 31},
             {"Green\tShift+Ctrl+3", 32},
             {"Purple\tShift+Ctrl+4", 33},
             {"Pink\tShift+Ctrl+5", 34},
             {"Orange\tShift+Ctrl+6", 35},
             kSeparator,
             {"Arrange Notes\tCtrl+0", 23},
             kSeparator,
             {"Add Picture", 29}});

    // One item per built-in mood, numbered from 2000 in the store's order.
    mood_commands.clear();
    Menu* mood_menu = nullptr;
    for (const Mood* mood : moods) {
        int id = kCmdFirstMood + static_cast<int>(mood_commands.size());
        if (!mood_menu) {
            mood_menu = builder.AddMenu("&Mood", wxString::FromUTF8(mood->name), id);
        } else {
            mood_menu->AddItem(wxString::FromUTF8(mood->name), id);
        }
        mood_commands[id] = mood;
    }
    if (mood_menu) {
        mood_menu->AddSeparator();
        mood_menu->AddSubmenu(builder.NewMenu(), "User Moods...");
    }

    AddMenu(builder, "P&ad",
            {{"&Change paper", 68},
             kSeparator,
             {"Zoom In\tCtrl+]", 52},
             {"Zoom Out\tCtrl+[", 53},
             {"&200% Zoom", 57},
             {"&175% Zoom", 56},
             {"&150% Zoom", 55},
             {"&125% Zoom", 54},
             {"Standard &Zoom (100%)\tCtrl+\\", 51},
             {"&75% Zoom", 58},
             {"&50% Zoom", 59},
             {"&25% Zoom", 60}});
    AddMenu(builder, "&Print", {{"&Print", 62}, {"Page &Setup", 64}, {"Print Pre&view", 65}});
    AddMenu(builder, "&Desks",
            {{"&Show Desks\tCtrl+D", 69},
             {"Desk 1\tCtrl+1", 70},
             {"Desk 2\tCtrl+2", 71},
             {"Desk 3\tCtrl+3", 72},
             {"Desk 4\tCtrl+4", 73}});
    AddMenu(builder, "&Help",
            {{"Penwick &Manual", 38},
             {"&Check for updates.", 75},
             {"&FAQ.", 76},
             {"&Give us Feedback...", 77},
             {"&About Penwick", 5014}});
}

std::vector<wxAcceleratorEntry> MainAccelerators() {
    const int ctrl = wxACCEL_CTRL;
    const int shift = wxACCEL_CTRL | wxACCEL_SHIFT;
    return {
        {ctrl, 'N', 1},         {ctrl, 'O', 2},
        {shift, 'S', 4},        {ctrl, 'S', 3},
        {ctrl, 'T', 9},         {ctrl, 'R', 11},
        {ctrl, 'Z', 16},        {ctrl, 'X', 17},
        {ctrl, 'C', 18},        {ctrl, 'V', 19},
        {ctrl, 'F', 20},        {ctrl, 'A', 21},
        {shift, '0', 14},       {shift, 'F', 39},
        {wxACCEL_ALT, 'F', 40}, {ctrl, 'L', 41},
        {ctrl, '-', 43},        {ctrl, '=', 42},
        {shift, 'M', 46},       {shift | wxACCEL_ALT, 'M', 48},
        {wxACCEL_ALT, 'M', 47}, {ctrl, ',', 5022},
        {shift, 'P', 24},       {ctrl, 'P', 44},
        {shift, 'W', 45},       {shift, '1', 30},
        {shift, '2', 31},       {shift, '3', 32},
        {shift, '4', 33},       {shift, '5', 34},
        {shift, '6', 35},       {ctrl, ']', 52},
        {ctrl, '[', 53},        {ctrl, '\\', 51},
        {ctrl, 'D', 69},        {ctrl, '1', 70},
        {ctrl, '2', 71},        {ctrl, '3', 72},
        {ctrl, '4', 73},        {shift, 'T', 26},
    };
}

void InstallMainAccelerators(wxFrame* frame) {
    std::vector<wxAcceleratorEntry> entries = MainAccelerators();
    frame->SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    // Ctrl+Shift with a digit reaches GTK as the shifted symbol, which the
    // table cannot match (Ctrl+Shift+0 never fires); the digits are taken
    // here, before the toolkit, by the key itself whatever the layout.
    frame->Bind(wxEVT_CHAR_HOOK, [frame, entries](wxKeyEvent& event) {
        if (event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
            int key = platform::KeyWithoutShift(event);
            for (const wxAcceleratorEntry& entry : entries) {
                if (key >= '0' && key <= '9' && entry.GetKeyCode() == key &&
                    entry.GetFlags() == (wxACCEL_CTRL | wxACCEL_SHIFT)) {
                    wxCommandEvent command(wxEVT_MENU, entry.GetCommand());
                    frame->GetEventHandler()->ProcessEvent(command);
                    return;
                }
            }
        }
        event.Skip();
    });
}
