/*
 * Checks the main menu bar and the accelerators on a real frame, with a recorder standing where
 * the main window would receive the commands. The fixture builds the menus, attaches them and
 * gives a text control the focus; the tests then send simulated keys or read the menus back.
 * Labels and ids are checked twice, against a list written out by hand and against the command
 * table, so a wrong row in the table is caught by the first even though the second agrees with it.
 */
#include "mainwin/main_menus.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <set>
#include <tuple>

#include "mainwin/menu_bar_builder.h"
#include "projects/mood.h"
#include "tests/support/gui_test_support.h"
#include "widgets/callback_interfaces.h"

using penwick::test::Yield;

namespace {

// Keeps the ids in the order they arrive, so a test can tell a command that came twice from one
// that came once.
struct Recorder : IMenuUser {
    std::vector<int> commands;
    void MenuCommand(int id) override { commands.push_back(id); }
};

class MenusTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "menus", wxPoint(0, 0), wxSize(600, 400));
        m_builder = std::make_unique<MenuBarBuilder>(&m_recorder);
        // Fills m_moods with the id given to each mood, in the order of this list. The empty menu
        // passed last takes the place of the user moods submenu.
        BuildMainMenus(*m_builder, {m_sky, m_card}, m_moods, new wxMenu);
        m_builder->Attach(m_frame);
        InstallMainAccelerators(m_frame);
        // The pad's text control has the keyboard focus while the writer types.
        m_text =
            new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 0), wxSize(300, 200), wxTE_MULTILINE);
        m_frame->Show();
        // Keys go to the focused control first. With the text control focused, the tests show that
        // shortcuts such as Ctrl+C reach the menu user instead of being used up by the text.
        m_text->SetFocus();
        Yield();
    }
    void TearDown() override {
        // The builder goes before the frame its menus are attached to.
        m_builder.reset();
        m_frame->Destroy();
        // Destroy() only marks a top-level window for deletion; handling events lets it really go
        // before the next test opens its own frame.
        Yield(1);
    }

    std::shared_ptr<const Mood> m_sky =
        std::make_shared<Mood>("Blue Sky Ideas", "bluesky.jpg", true);
    std::shared_ptr<const Mood> m_card =
        std::make_shared<Mood>("Basic Brown Card", "card.jpg", true);
    Recorder m_recorder;
    MoodCommands m_moods;
    std::unique_ptr<MenuBarBuilder> m_builder;
    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_text = nullptr;
};

}  // namespace

TEST_F(MenusTest, EveryAcceleratorFiresItsCommand) {
    std::vector<wxAcceleratorEntry> entries = MainAccelerators();
    // A fixed count, so that a key added or dropped by accident is noticed; the loop below would
    // pass with fewer entries.
    EXPECT_EQ(entries.size(), 41u);
    wxUIActionSimulator sim;
    for (const wxAcceleratorEntry& entry : entries) {
        int modifiers = 0;
        // The simulator takes wxMOD_ flags while the entries carry wxACCEL_ flags, so each one is
        // translated by name.
        if (entry.GetFlags() & wxACCEL_CTRL)
            modifiers |= wxMOD_CONTROL;
        if (entry.GetFlags() & wxACCEL_SHIFT)
            modifiers |= wxMOD_SHIFT;
        if (entry.GetFlags() & wxACCEL_ALT)
            modifiers |= wxMOD_ALT;
        // Cleared for each key, so that a command arriving late or twice is not hidden among
        // earlier ones.
        m_recorder.commands.clear();
        sim.Char(entry.GetKeyCode(), modifiers);
        Yield(2);
        // The whole list is compared: a key that fired both the accelerator and the menu item with
        // the same shortcut would give two entries and fail.
        EXPECT_EQ(m_recorder.commands, std::vector<int>{entry.GetCommand()})
            << "key " << static_cast<char>(entry.GetKeyCode()) << " modifiers " << modifiers;
    }
}

TEST_F(MenusTest, TheLabelsShortcutCtrlAltMSelectsTheLeftMenuToo) {
    wxUIActionSimulator sim;
    sim.Char('M', wxMOD_CONTROL | wxMOD_ALT);
    Yield(2);
    // 48 is the id of "Use Left Always On Menu" in the View menu.
    EXPECT_EQ(m_recorder.commands, std::vector<int>{48});
}

// "Arrange Notes" has no entry in the table; its label's Ctrl+0 reaches it.
TEST_F(MenusTest, CtrlZeroArrangesTheNotes) {
    // The item is reached through its menu label alone, so the menus are brought to their enabled
    // state before the key is sent.
    EnableMainMenus(*m_builder, m_moods);
    wxUIActionSimulator sim;
    sim.Char('0', wxMOD_CONTROL);
    Yield(2);
    EXPECT_EQ(m_recorder.commands, std::vector<int>{kCmdArrangeNotes});
}

TEST_F(MenusTest, MenusHoldEveryLabelAndIdInOrder) {
    struct Expected {
        const char* title;
        std::vector<std::pair<const char*, int>> items;  // label, id; id 0: separator
    };
    // Besides 0 for a separator, an id of -1 marks a submenu, whose own id is not compared.
    const std::vector<Expected> menus = {
        {"&File",
         {{"&New\tCtrl+N", 1},
          {"&Open\tCtrl+O", 2},
          {"&Save\tCtrl+S", 3},
          {"Save &As\tShift+Ctrl+S", 4},
          {"", 0},
          {"Save exported project file...", 6},
          {"Import project file...", 7},
          {"", 0},
          {"Export as &TeXT file\tCtrl+T", 9},
          {"Export as TeXT file with Notes", 10},
          {"Export as &Rich Text File (Word)\tCtrl+R", 11},
          {"Export as Rich Text File (Word) with notes", 12},
          {"", 0},
          {"&Quit\tCtrl+Q", 78}}},
        {"&Edit",
         {{"Undo\tCtrl+Z", 16},
          {"Cut\tCtrl+X", 17},
          {"&Copy\tCtrl+C", 18},
          {"Paste\tCtrl+V", 19},
          {"", 0},
          {"Select All\tCtrl+A", 21},
          {"", 0},
          {"Find\tCtrl+F", 20},
          {"", 0},
          {"Check &Spelling", 79},
          {"", 0},
          {"Writing History...", 80}}},
        {"&View",
         {{"Full Screen\tShift+Ctrl+0", 14},
          {"Change &Pad Font\tShift+Ctrl+F", 39},
          {"Change Note F&ont\tAlt+F", 40},
          {"&Toggle Drawn Lines\tCtrl+L", 41},
          {"Smaller Text on Page (More Lines)\tCtrl+-", 43},
          {"Bigger Text on Page (Less Lines)\tCtrl+=", 42},
          {"", 0},
          {"Toggle Showing Pad\tCtrl+P", 44},
          {"Toggle Showing Notes\tShift+Ctrl+W", 45},
          {"", 0},
          {"Use Float Menu\tShift+Ctrl+M", 46},
          {"Use Fade Menu\tAlt+M", 47},
          {"Use Left Always On Menu\tCtrl+Alt+M", 48},
          {"", 0},
          {"&Preferences...\tCtrl+,", 5022}}},
        {"&Projects",
         {{"Toggle Showing Projects Dialog\tShift+Ctrl+P", 24},
          {"Show Twitter\tShift+Ctrl+T", 26},
          {"Show/Hide Freewrite Clock", 27},
          {"", 0},
          {"Clean Up Projects", 28}}},
        {"&Notes",
         {{"Yellow\tShift+Ctrl+1", 30},
          {"Blue\tShift+Ctrl+2", 31},
          {"Green\tShift+Ctrl+3", 32},
          {"Purple\tShift+Ctrl+4", 33},
          {"Pink\tShift+Ctrl+5", 34},
          {"Orange\tShift+Ctrl+6", 35},
          {"", 0},
          {"Arrange Notes\tCtrl+0", 23},
          {"", 0},
          {"Add Picture", 29}}},
        {"&Mood",
         {{"Blue Sky Ideas", 2000}, {"Basic Brown Card", 2001}, {"", 0}, {"User Moods...", -1}}},
        {"P&ad",
         {{"&Change paper", 68},
          {"", 0},
          {"Zoom In\tCtrl+]", 52},
          {"Zoom Out\tCtrl+[", 53},
          {"&200% Zoom", 57},
          {"&175% Zoom", 56},
          {"&150% Zoom", 55},
          {"&125% Zoom", 54},
          {"Standard &Zoom (100%)\tCtrl+\\", 51},
          {"&75% Zoom", 58},
          {"&50% Zoom", 59},
          {"&25% Zoom", 60}}},
        {"&Print", {{"&Print", 62}, {"Page &Setup", 64}, {"Print Pre&view", 65}}},
        {"&Desks",
         {{"&Show Desks\tCtrl+D", 69},
          {"Desk 1\tCtrl+1", 70},
          {"Desk 2\tCtrl+2", 71},
          {"Desk 3\tCtrl+3", 72},
          {"Desk 4\tCtrl+4", 73}}},
        {"&Help",
         {{"Penwick &Manual", 38},
          {"&Check for updates.", 75},
          {"&FAQ.", 76},
          {"&Give us Feedback...", 77},
          {"&About Penwick", 5014}}},
    };
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        // GetMenuLabel and GetItemLabel keep the "&" marks, and the latter also the shortcut after
        // the tab, so the expected texts are written with both.
        EXPECT_EQ(bar->GetMenuLabel(m), menus[m].title);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // Has to stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(items.size(), menus[m].items.size()) << menus[m].title;
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            // The index moves on before the checks, so the messages count items from 1.
            const auto& [label, id] = menus[m].items[i++];
            if (id == 0) {
                EXPECT_TRUE(item->IsSeparator()) << menus[m].title << " item " << i;
                continue;
            }
            EXPECT_EQ(item->GetItemLabel(), label) << menus[m].title << " item " << i;
            if (id > 0) {
                EXPECT_EQ(item->GetId(), id) << label;
            } else {
                EXPECT_TRUE(item->IsSubMenu()) << label;
            }
        }
    }
    // Moods get consecutive ids from 2000 in the order they were handed to BuildMainMenus.
    EXPECT_EQ(m_moods.at(2000), m_sky);
    EXPECT_EQ(m_moods.at(2001), m_card);
}

// The menu bar and the accelerator table say what the command table says:
// each menu holds its rows in the table's order (separators included) with
// their labels, enabled exactly when the row is, and the accelerators are
// the rows' keys.
TEST_F(MenusTest, TheMenuBarAndTheAcceleratorsAreMadeFromTheCommandTable) {
    EnableMainMenus(*m_builder, m_moods);
    wxMenuBar* bar = m_frame->GetMenuBar();
    // The Mood menu is not in this list, as its items come from the moods and not from rows; it is
    // looked at after the loop.
    for (MainMenu which :
         {MainMenu::kFile, MainMenu::kEdit, MainMenu::kView, MainMenu::kProjects, MainMenu::kNotes,
          MainMenu::kPad, MainMenu::kPrint, MainMenu::kDesks, MainMenu::kHelp}) {
        const int index = bar->FindMenu(MenuTitle(which));
        ASSERT_NE(index, wxNOT_FOUND) << MenuTitle(which);
        EXPECT_EQ(bar->GetMenuLabel(index), MenuTitle(which));
        // The pointers are used after the loop that collects them, so MainCommands() must hand out
        // a lasting table and not a temporary one.
        std::vector<const CommandRow*> rows;
        for (const CommandRow& row : MainCommands()) {
            if (row.menu == which) {
                rows.push_back(&row);
            }
        }
        const wxMenuItemList& items = bar->GetMenu(index)->GetMenuItems();
        ASSERT_EQ(items.size(), rows.size()) << MenuTitle(which);
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const CommandRow& row = *rows[i++];
            // A row without a label is a separator, and has to be recognised before its label is
            // used below.
            if (!row.label) {
                EXPECT_TRUE(item->IsSeparator()) << MenuTitle(which) << " item " << i;
                continue;
            }
            EXPECT_EQ(item->GetId(), row.id) << row.label;
            EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(row.label));
            EXPECT_EQ(IsCommandAvailable(row.id), item->IsEnabled()) << row.label;
            EXPECT_EQ(item->IsCheckable(), row.checked_by != nullptr) << row.label;
            // A command can be enabled exactly when it has something to do;
            // without a store no spelling dictionary is known.
            EXPECT_EQ(row.handler != nullptr, row.enabled != EnabledWhen::kNotYet) << row.label;
            // In this fixture a row that depends on any condition is expected to be disabled; only
            // the unconditional ones are on.
            EXPECT_EQ(item->IsEnabled(), row.enabled == EnabledWhen::kAlways) << row.label;
        }
    }
    // The mood items have no rows and are always enabled.
    EXPECT_TRUE(bar->IsEnabled(kCmdFirstMood));
    EXPECT_TRUE(bar->IsEnabled(kCmdFirstMood + 1));
    // Availability is looked up by row, so a mood id gives false here although its menu item is
    // enabled.
    EXPECT_FALSE(IsCommandAvailable(kCmdFirstMood));

    using Key = std::tuple<int, int, int>;  // flags, key code, command
    std::set<Key> from_rows;
    for (const CommandRow& row : MainCommands()) {
        // A key code of 0 means the row has no accelerator. The digit key in Ctrl+0 is the
        // character '0', code 48, and is not confused with it.
        if (row.key.code != 0) {
            from_rows.insert({row.key.flags, row.key.code, row.id});
        }
    }
    std::set<Key> installed;
    for (const wxAcceleratorEntry& entry : MainAccelerators()) {
        installed.insert({entry.GetFlags(), entry.GetKeyCode(), entry.GetCommand()});
    }
    EXPECT_EQ(installed, from_rows);
    // The sets ignore order but also swallow repeats: an entry listed twice would leave both sets
    // equal, and only this count would differ.
    EXPECT_EQ(MainAccelerators().size(), from_rows.size()) << "one entry per key";
}
