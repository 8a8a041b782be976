/*
 * Drives a real main window to check that the Edit menu, the stored spelling preferences and the
 * red underlines stay in step. Where the start itself is being tested, preferences or the
 * dictionary list are put in g_store before NewWindow; other changes go in as command ids through
 * MenuCommand. Text in a live control is asked about by character offset, while a note that is
 * only drawn is judged by searching its picture for red. Both are checked because one command has
 * to reach the pad, the note being written in and the drawn notes.
 */
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/spell_checker.h"
#include "store/app_store.h"
#include "tests/support/test_dictionary.h"
#include "text/base_text_view.h"
#include "text/note_view.h"
#include "text/text_panel.h"

using penwick::test::Yield;

namespace {

class SpellingTest : public penwick::test::MainWindowTestBase {
  protected:
    static text_panel* Pad(MainWindow* window) {
        return window->GetProjectsView()->ActivePad()->control();
    }
    // A note on the shown desk, being written in, holding `text`.
    static text_panel* NoteWith(MainWindow* window, const wxString& text) {
        // The note becomes the desk's text target before its editor is asked for, so the text goes
        // into a live control whose marks can be queried by offset.
        MainBack* desk = window->GetProjectsView()->Desk();
        NoteWindow* note = desk->AddNoteAt(-1.3, 0, "yellow");
        desk->SetTextTarget(note);
        text_panel* control = note->Editor()->control();
        control->set_text(text);
        return control;
    }
    // Whether the drawn form of a note shows the red wave of an underline.
    static bool Underlined(NoteWindow* note) {
        // A pixel counts when red is above 180 and green and blue are both below 90: pure red
        // (255, 0, 0) passes, yellow (255, 255, 0) fails on green. Anything else that red in the
        // picture would count too, so notes tested with this need a paper and ink outside that
        // range.
        const wxImage image = note->TextPicture().ConvertToImage();
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 90 &&
                    image.GetBlue(x, y) < 90) {
                    return true;
                }
            }
        }
        return false;
    }
    // Looks the item up by command id; callers use the result unchecked, so the id has to be in
    // the Edit menu.
    static wxMenuItem* EditItem(MainWindow* window, int id) {
        wxMenuBar* bar = window->GetMenuBar();
        return bar->GetMenu(bar->FindMenu("&Edit"))->FindItem(id);
    }
    // The Edit menu's "Spelling Language" submenu.
    static wxMenu* LanguagesMenu(MainWindow* window) {
        // The submenu is found by its label, and a missing entry gives nullptr, which a test can
        // assert on before using the menu.
        wxMenuBar* bar = window->GetMenuBar();
        wxMenu* edit = bar->GetMenu(bar->FindMenu("&Edit"));
        const int id = edit->FindItem("Spelling Language");
        return id == wxNOT_FOUND ? nullptr : edit->FindItem(id)->GetSubMenu();
    }
    // Returns the label of the first checked item, or an empty string when none is checked, so a
    // comparison with a language name also fails if the radio group has no choice.
    static std::string CheckedLanguage(wxMenu* languages) {
        for (const wxMenuItem* item : languages->GetMenuItems()) {
            if (item->IsChecked()) {
                return item->GetItemLabelText().utf8_string();
            }
        }
        return {};
    }
};

}  // namespace

TEST_F(SpellingTest, TheEditMenuOffersCheckSpellingAndTheInstalledLanguagesAfterFind) {
    MainWindow* window = NewWindow();
    wxMenuBar* bar = window->GetMenuBar();
    wxMenu* edit = bar->GetMenu(bar->FindMenu("&Edit"));
    const wxMenuItemList& items = edit->GetMenuItems();
    size_t find = 0;
    // Without a Find item the loop ends with find equal to items.size(), and the assertion below
    // stops the test before anything is indexed.
    while (find < items.size() && items[find]->GetId() != kCmdFind) {
        ++find;
    }
    ASSERT_LT(find + 3, items.size() + 1);
    EXPECT_TRUE(items[find + 1]->IsSeparator());
    EXPECT_EQ(items[find + 2]->GetId(), kCmdCheckSpelling);
    EXPECT_TRUE(items[find + 2]->IsCheckable());
    EXPECT_TRUE(items[find + 2]->IsChecked());
    EXPECT_TRUE(items[find + 2]->IsEnabled());
    ASSERT_TRUE(items[find + 3]->IsSubMenu());
    EXPECT_EQ(items[find + 3]->GetItemLabelText(), "Spelling Language");
    EXPECT_TRUE(items[find + 3]->IsEnabled());

    // One radio item per installed dictionary, the one in use checked.
    wxMenu* languages = items[find + 3]->GetSubMenu();
    const std::vector<std::string>& installed = g_store->SpellingLanguages();
    // The counts must agree before the loop, which uses one index for both the menu and the
    // store's list.
    ASSERT_EQ(languages->GetMenuItemCount(), installed.size());
    for (size_t i = 0; i < installed.size(); ++i) {
        const wxMenuItem* item = languages->FindItemByPosition(i);
        EXPECT_EQ(item->GetItemLabelText().utf8_string(), installed[i]);
        // Ids run on from kCmdFirstSpellingLanguage in the store's order, so the language at index
        // 2 has the first id plus 2. Reordering one side alone would make a menu choice pick the
        // wrong dictionary.
        EXPECT_EQ(item->GetId(), kCmdFirstSpellingLanguage + static_cast<int>(i));
        EXPECT_EQ(item->GetKind(), wxITEM_RADIO);
    }
    EXPECT_EQ(CheckedLanguage(languages), "en_US");
}

TEST_F(SpellingTest, CheckSpellingOffTakesEveryUnderlineAwayAndOnBringsThemBack) {
    MainWindow* window = NewWindow("I recieve teh mail.");
    text_panel* pad = Pad(window);
    // This note is given its text directly and is never made the text target, so it covers the
    // drawn form; the pad and the next note cover live controls.
    NoteWindow* drawn = window->GetProjectsView()->Desk()->AddNoteAt(-1.3, 1, "yellow");
    drawn->set_text("teh drawn note");
    text_panel* note = NoteWith(window, "teh note");
    EXPECT_TRUE(Underlined(drawn));
    // Offsets count from 0: "I" is at 0, "recieve" starts at 2 and "teh" at 10.
    EXPECT_TRUE(platform::IsMarkedMisspelt(pad, 2));
    EXPECT_TRUE(platform::IsMarkedMisspelt(pad, 10));
    EXPECT_TRUE(platform::IsMarkedMisspelt(note, 0));

    window->MenuCommand(kCmdCheckSpelling);
    EXPECT_EQ(g_store->GetPref("spell_check"), "0");
    EXPECT_FALSE(EditItem(window, kCmdCheckSpelling)->IsChecked());
    EXPECT_FALSE(platform::IsMarkedMisspelt(pad, 2));
    EXPECT_FALSE(platform::IsMarkedMisspelt(pad, 10));
    EXPECT_FALSE(platform::IsMarkedMisspelt(note, 0));
    EXPECT_FALSE(Underlined(drawn));
    // A note made meanwhile is not checked either, until checking is on.
    text_panel* later = NoteWith(window, "anothr note");
    EXPECT_FALSE(platform::IsMarkedMisspelt(later, 0));

    // The same command switches back on, and no text is touched in between, so the marks must come
    // from checking the existing text again, including the note added while checking was off.
    window->MenuCommand(kCmdCheckSpelling);
    EXPECT_EQ(g_store->GetPref("spell_check"), "1");
    EXPECT_TRUE(EditItem(window, kCmdCheckSpelling)->IsChecked());
    EXPECT_TRUE(platform::IsMarkedMisspelt(pad, 2));
    EXPECT_TRUE(platform::IsMarkedMisspelt(pad, 10));
    EXPECT_TRUE(platform::IsMarkedMisspelt(note, 0));
    EXPECT_TRUE(platform::IsMarkedMisspelt(later, 0));
    EXPECT_TRUE(Underlined(drawn));
    EXPECT_FALSE(platform::IsMarkedMisspelt(pad, 0));  // "I"
}

TEST_F(SpellingTest, SpellingStaysOffAtTheNextStartWhenTheWriterTurnedItOff) {
    // Set before the window exists, because the test is about what a start makes of the stored
    // value.
    g_store->SetPref("spell_check", "0");
    MainWindow* window = NewWindow("teh");
    EXPECT_FALSE(EditItem(window, kCmdCheckSpelling)->IsChecked());
    // Off means that no checker is attached to the pad at all, not merely that its marks are
    // hidden.
    EXPECT_FALSE(platform::HasSpellChecker(Pad(window)));
    EXPECT_FALSE(platform::IsMarkedMisspelt(Pad(window), 0));
}

TEST_F(SpellingTest, TheLanguagePreferencePicksTheDictionary) {
    // The dictionary and the preference both have to be there before NewWindow, which builds the
    // language menu and checks the opening text.
    penwick::test::MakeTestDictionary();
    g_store->SetPref("spell_language", penwick::test::kTestLanguage);
    MainWindow* window = NewWindow("saluton hello");
    text_panel* pad = Pad(window);
    EXPECT_EQ(CheckedLanguage(LanguagesMenu(window)), "eo");
    // "saluton" starts at 0 and "hello" at 8. The test dictionary accepts the first and rejects
    // the second; English must later give exactly the opposite answers.
    EXPECT_FALSE(platform::IsMarkedMisspelt(pad, 0));
    EXPECT_TRUE(platform::IsMarkedMisspelt(pad, 8));
    // A note that is not being edited is drawn in the same language.
    NoteWindow* drawn = window->GetProjectsView()->Desk()->AddNoteAt(-1.3, 1, "yellow");
    drawn->set_text("saluton");
    EXPECT_FALSE(Underlined(drawn));

    // Choosing English in the submenu changes the preference, the pad and
    // the drawn note.
    const std::vector<std::string>& installed = g_store->SpellingLanguages();
    const auto english = std::find(installed.begin(), installed.end(), "en_US");
    // Past this point the distance from begin() is a valid index; end() would yield an id one
    // beyond the last language.
    ASSERT_NE(english, installed.end());
    window->MenuCommand(kCmdFirstSpellingLanguage + static_cast<int>(english - installed.begin()));
    EXPECT_EQ(g_store->GetPref("spell_language"), "en_US");
    EXPECT_EQ(CheckedLanguage(LanguagesMenu(window)), "en_US");
    EXPECT_TRUE(platform::IsMarkedMisspelt(pad, 0));
    EXPECT_FALSE(platform::IsMarkedMisspelt(pad, 8));
    EXPECT_TRUE(Underlined(drawn));
}

TEST_F(SpellingTest, ALanguageThatIsNotInstalledGivesWayToEnglish) {
    g_store->SetPref("spell_language", "xx_XX");
    MainWindow* window = NewWindow("teh");
    EXPECT_EQ(CheckedLanguage(LanguagesMenu(window)), "en_US");
    EXPECT_TRUE(platform::IsMarkedMisspelt(Pad(window), 0));
    EXPECT_EQ(g_store->GetPref("spell_language"), "xx_XX");  // kept for when it is installed
}

TEST_F(SpellingTest, WithoutAnyDictionaryCheckSpellingIsDisabledAndSaysWhy) {
    // The store lists no dictionary, as on a machine without any.
    g_store->SetSpellingLanguages({});
    MainWindow* window = NewWindow("teh");
    wxMenuItem* item = EditItem(window, kCmdCheckSpelling);
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_EQ(item->GetHelp(), "No spelling dictionary is installed.");
    // The submenu still exists, empty and disabled, so code that looks it up need not handle a
    // missing entry here.
    ASSERT_NE(LanguagesMenu(window), nullptr);
    EXPECT_EQ(LanguagesMenu(window)->GetMenuItemCount(), 0u);
    wxMenu* edit = window->GetMenuBar()->GetMenu(window->GetMenuBar()->FindMenu("&Edit"));
    EXPECT_FALSE(edit->FindItem(edit->FindItem("Spelling Language"))->IsEnabled());
    EXPECT_FALSE(platform::HasSpellChecker(Pad(window)));
    EXPECT_FALSE(platform::IsMarkedMisspelt(Pad(window), 0));
    // The command does nothing when it reaches the window all the same.
    window->MenuCommand(kCmdCheckSpelling);
    // The preference keeps its value, so checking is still wanted once a dictionary is present.
    EXPECT_EQ(g_store->GetPref("spell_check"), "1");
    text_panel* note = NoteWith(window, "teh");
    EXPECT_FALSE(platform::HasSpellChecker(note));
}
