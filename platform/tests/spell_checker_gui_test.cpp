#include "platform/spell_checker.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tests/support/gui_test_support.h"
#include "tests/support/test_dictionary.h"

using penwick::test::Yield;

namespace {

// A shown frame with one multi-line text control, checked in English.
class SpellCheckerTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "spelling", wxPoint(0, 0), wxSize(500, 400));
        m_text =
            new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 0), wxSize(480, 380), wxTE_MULTILINE);
        m_frame->Show();
        Yield();
        ASSERT_TRUE(platform::AttachSpellChecker(m_text, "en_US"));
    }
    void TearDown() override {
        m_frame->Destroy();
        Yield(1);
    }

    // The position of the first `word` in the text.
    long At(const char* word) const { return static_cast<long>(m_text->GetValue().Find(word)); }
    // Lets the idle slices check what is left of a large insertion.
    void FinishChecking() {
        for (int round = 0; round < 2000 && platform::SpellingCheckPending(m_text); ++round) {
            Yield(1);
        }
        ASSERT_FALSE(platform::SpellingCheckPending(m_text));
    }

    // About a megabyte: `first` on the first line, then lines spelt right,
    // then `last` on the last.
    static wxString LargeText(const char* first, const char* last) {
        wxString text = wxString(first) + " start.\n";
        while (text.length() < 1000000) {
            text += "The quick brown fox jumps over the lazy dog, and then it rests.\n";
        }
        return text + "The final " + last + ".";
    }

    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_text = nullptr;
};

GtkWidget* TextViewOf(wxTextCtrl* control) {
    return gtk_bin_get_child(GTK_BIN(static_cast<GtkWidget*>(control->GetHandle())));
}

// Fills the view's right-click menu as a right-click at `position` does,
// and chooses its item labelled `label`; false when there is none.
bool ChooseFromMenu(wxTextCtrl* control, long position, const std::string& label) {
    GtkWidget* view = TextViewOf(control);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(buffer, &at, static_cast<gint>(position));
    gtk_text_buffer_move_mark_by_name(buffer, "gtkspell-click", &at);
    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    g_signal_emit_by_name(view, "populate-popup", menu);
    bool found = false;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* item = items; item && !found; item = item->next) {
        const gchar* text = GTK_IS_MENU_ITEM(item->data)
                                ? gtk_menu_item_get_label(GTK_MENU_ITEM(item->data))
                                : nullptr;
        if (text && label == text) {
            gtk_menu_item_activate(GTK_MENU_ITEM(item->data));
            found = true;
        }
    }
    g_list_free(items);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    return found;
}

}  // namespace

TEST_F(SpellCheckerTest, MisspeltWordsAreUnderlinedAndKnownOnesAreNot) {
    m_text->SetValue("I recieve teh letter, and it's fine 1984 Xqzvb.");
    const struct {
        const char* word;
        bool misspelt;
    } cases[] = {
        {"I ", false},   {"recieve", true}, {"teh", true},   {"letter", false},
        {"it's", false}, {"fine", false},   {"1984", false}, {"Xqzvb", true},
    };
    for (const auto& test : cases) {
        const long start = At(test.word);
        ASSERT_GE(start, 0) << test.word;
        EXPECT_EQ(platform::IsMarkedMisspelt(m_text, start), test.misspelt) << test.word;
        EXPECT_EQ(platform::IsMarkedMisspelt(m_text, start + 1), test.misspelt) << test.word;
    }
    // The blank between two misspelt words is not.
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At(" teh")));
}

TEST_F(SpellCheckerTest, AWordBeingTypedIsUnderlinedOnceTheCaretLeavesIt) {
    m_text->SetFocus();
    // Typed at the caret, as the writer types.
    m_text->WriteText("We recieve");
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("recieve")));
    m_text->WriteText(" it");
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("recieve")));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("it")));
    // Moving the caret away is enough.
    m_text->WriteText(" teh");
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("teh")));
    m_text->SetInsertionPoint(0);
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("teh")));
}

TEST_F(SpellCheckerTest, EditsCheckTheWordsTheyChangeAndTheWordsTheyJoin) {
    const struct {
        const char* text;
        long from, to;  // the range replaced
        const char* by;
        const char* word;  // checked afterwards
        bool misspelt;
    } cases[] = {
        {"teh cat", 0, 3, "the", "the", false},              // corrected
        {"the cat", 4, 7, "cta", "cta", true},               // spoilt
        {"the re ceive", 6, 7, "", "receive", false},        // two words joined
        {"the receive", 4, 6, "", "ceive", true},            // cut short
        {"the receive it", 11, 11, "d", "received", false},  // a letter added at the end
    };
    for (const auto& test : cases) {
        m_text->SetValue(test.text);
        m_text->SetInsertionPoint(0);  // the caret is elsewhere
        m_text->Replace(test.from, test.to, test.by);
        m_text->SetInsertionPoint(0);
        const long at = At(test.word);
        ASSERT_GE(at, 0) << test.word;
        EXPECT_EQ(platform::IsMarkedMisspelt(m_text, at), test.misspelt) << test.text;
        EXPECT_EQ(platform::IsMarkedMisspelt(m_text, at + static_cast<long>(strlen(test.word)) - 1),
                  test.misspelt)
            << test.text;
    }
}

TEST_F(SpellCheckerTest, TheSuggestionsForAMisspeltWordAndWhereItLies) {
    m_text->SetValue("We recieve mail.");
    const platform::SpellingSuggestions found = platform::SuggestionsAt(m_text, At("ieve"));
    EXPECT_EQ(found.from, At("recieve"));
    EXPECT_EQ(found.to, At("recieve") + 7);
    EXPECT_NE(std::find(found.words.begin(), found.words.end(), "receive"), found.words.end());
    // None for a word spelt right, or without a checker.
    EXPECT_TRUE(platform::SuggestionsAt(m_text, At("mail")).words.empty());
    platform::DetachSpellChecker(m_text);
    EXPECT_TRUE(platform::SuggestionsAt(m_text, At("recieve")).words.empty());
}

TEST_F(SpellCheckerTest, DetachingTakesEveryUnderlineOffAndAttachingPutsThemBack) {
    m_text->SetValue("teh cat and teh dog");
    ASSERT_TRUE(platform::IsMarkedMisspelt(m_text, 0));
    platform::DetachSpellChecker(m_text);
    EXPECT_FALSE(platform::HasSpellChecker(m_text));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, 0));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("teh dog")));
    ASSERT_TRUE(platform::AttachSpellChecker(m_text, "en_US"));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, 0));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("teh dog")));
}

TEST_F(SpellCheckerTest, ALargeTextIsCheckedInSlicesAfterItIsSet) {
    // One misspelt word at its start and one at its end.
    m_text->SetValue(LargeText("Teh", "wrod"));
    // Setting the text did not wait for the check of its end.
    EXPECT_TRUE(platform::SpellingCheckPending(m_text));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, m_text->GetLastPosition() - 3));
    FinishChecking();
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, 0));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, m_text->GetLastPosition() - 3));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("quick")));

    // Attached again after detaching, the text is checked in slices too.
    platform::DetachSpellChecker(m_text);
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, m_text->GetLastPosition() - 3));
    ASSERT_TRUE(platform::AttachSpellChecker(m_text, "en_US"));
    EXPECT_TRUE(platform::SpellingCheckPending(m_text));
    FinishChecking();
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, m_text->GetLastPosition() - 3));
}

TEST_F(SpellCheckerTest, TheLanguageDecidesWhichWordsAreMisspelt) {
    penwick::test::MakeTestDictionary();
    const std::vector<std::string> installed = platform::InstalledSpellingLanguages();
    EXPECT_NE(std::find(installed.begin(), installed.end(), "en_US"), installed.end());
    EXPECT_NE(std::find(installed.begin(), installed.end(), "eo"), installed.end());

    m_text->SetValue("saluton hello");
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, 0));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("hello")));
    ASSERT_TRUE(platform::SetSpellingLanguageOfAll("eo"));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, 0));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("hello")));
    // A language without a dictionary changes nothing.
    EXPECT_FALSE(platform::SetSpellingLanguageOfAll("xx_XX"));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("hello")));
    ASSERT_TRUE(platform::SetSpellingLanguageOfAll("en_US"));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, 0));
}

TEST_F(SpellCheckerTest, ALanguageChangeChecksALargeTextAgainInSlicesTheLinesOnShowFirst) {
    penwick::test::MakeTestDictionary();
    m_text->SetValue(LargeText("saluton", "saluton"));
    FinishChecking();
    const long last = m_text->GetLastPosition() - 3;
    ASSERT_TRUE(platform::IsMarkedMisspelt(m_text, 0));
    ASSERT_TRUE(platform::IsMarkedMisspelt(m_text, last));

    ASSERT_TRUE(platform::SetSpellingLanguageOfAll("eo"));
    // The change did not wait for the whole check: the first line is
    // checked, the last not yet.
    EXPECT_TRUE(platform::SpellingCheckPending(m_text));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, 0));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, last));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("start")));  // not Esperanto
    FinishChecking();
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, last));
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, At("quick")));
    ASSERT_TRUE(platform::SetSpellingLanguageOfAll("en_US"));
    FinishChecking();
    EXPECT_TRUE(platform::IsMarkedMisspelt(m_text, last));
    EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, At("quick")));
}

// "Add to Dictionary" and "Ignore All" from the menu of one text: the word
// loses its underline in every text, the lines on show at once and the rest
// of a large one in slices, and stays known to later checks and to text
// drawn without a control. Adding writes it in the personal dictionary of
// the (temporary) home; ignoring writes nothing.
TEST_F(SpellCheckerTest, AddingOrIgnoringAWordTakesItsUnderlineOffInEveryText) {
    const struct {
        const char* word;  // one of each case's own: the dictionary keeps it
        const char* item;
        bool kept;
    } cases[] = {
        {"Zorblat", "Add \"Zorblat\" to Dictionary", true},
        {"Quibnex", "Ignore All", false},
    };
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(config);
    const std::string personal = std::string(config) + "/enchant/en_US.dic";
    const std::string excluded = std::string(config) + "/enchant/en_US.exc";
    ASSERT_EQ(personal.rfind(penwick::test::HomeFolder(), 0), 0u);
    int redrawn = 0;
    platform::SetSpellingWordsChangedHandler([&redrawn] { ++redrawn; });
    for (const auto& test : cases) {
        m_text->SetValue(LargeText(test.word, test.word));
        wxTextCtrl* note = new wxTextCtrl(m_frame, wxID_ANY, wxString("A ") + test.word + " here",
                                          wxPoint(0, 0), wxSize(100, 50), wxTE_MULTILINE);
        ASSERT_TRUE(platform::AttachSpellChecker(note, "en_US"));
        FinishChecking();
        const long last = m_text->GetLastPosition() - 3;
        ASSERT_TRUE(platform::IsMarkedMisspelt(m_text, 0)) << test.word;
        ASSERT_TRUE(platform::IsMarkedMisspelt(m_text, last)) << test.word;
        ASSERT_TRUE(platform::IsMarkedMisspelt(note, 2)) << test.word;
        const int redrawn_before = redrawn;

        ASSERT_TRUE(ChooseFromMenu(m_text, 1, test.item)) << test.item;
        // At once on show and in the note; the rest of the pad in slices.
        EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, 0)) << test.word;
        EXPECT_FALSE(platform::IsMarkedMisspelt(note, 2)) << test.word;
        EXPECT_TRUE(platform::SpellingCheckPending(m_text)) << test.word;
        EXPECT_EQ(redrawn, redrawn_before + 1) << test.word;
        EXPECT_TRUE(platform::MisspeltWordsIn("en_US", test.word).empty()) << test.word;
        FinishChecking();
        EXPECT_FALSE(platform::IsMarkedMisspelt(m_text, last)) << test.word;

        // Typed again afterwards, in the note.
        note->SetFocus();
        note->SetInsertionPointEnd();
        note->WriteText(wxString(" ") + test.word + " again");
        EXPECT_FALSE(platform::IsMarkedMisspelt(note, note->GetLastPosition() - 8)) << test.word;

        EXPECT_EQ(penwick::test::ReadFile(personal).find(test.word) != std::string::npos, test.kept)
            << test.word;
        // Nor is it written among the words taken out of the dictionary.
        EXPECT_EQ(penwick::test::ReadFile(excluded).find(test.word), std::string::npos)
            << test.word;
        note->Destroy();
    }
    platform::SetSpellingWordsChangedHandler(nullptr);
}

TEST_F(SpellCheckerTest, AttachingInALanguageWithoutADictionaryAttachesNothing) {
    wxTextCtrl* other =
        new wxTextCtrl(m_frame, wxID_ANY, "teh", wxPoint(0, 0), wxSize(100, 50), wxTE_MULTILINE);
    EXPECT_FALSE(platform::AttachSpellChecker(other, "xx_XX"));
    EXPECT_FALSE(platform::HasSpellChecker(other));
    EXPECT_FALSE(platform::IsMarkedMisspelt(other, 0));
}

TEST_F(SpellCheckerTest, TheViewsOwnMenuOffersTheSuggestionsAddToDictionaryAndIgnoreAll) {
    m_text->SetValue("teh cat");
    GtkWidget* scrolled = static_cast<GtkWidget*>(m_text->GetHandle());
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(scrolled));
    // The menu as the view fills it on a right-click on the first word.
    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Paste"));
    g_signal_emit_by_name(view, "populate-popup", menu);
    std::vector<std::string> labels;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* item = items; item; item = item->next) {
        const gchar* label = GTK_IS_SEPARATOR_MENU_ITEM(item->data)
                                 ? "-"
                                 : gtk_menu_item_get_label(GTK_MENU_ITEM(item->data));
        labels.emplace_back(label ? label : "");
        // No item changes the language of this view alone (GtkSpell's
        // "Languages" submenu of radio items).
        GtkWidget* submenu = GTK_IS_MENU_ITEM(item->data)
                                 ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(item->data))
                                 : nullptr;
        if (submenu) {
            GList* choices = gtk_container_get_children(GTK_CONTAINER(submenu));
            EXPECT_FALSE(choices && GTK_IS_RADIO_MENU_ITEM(choices->data)) << labels.back();
            g_list_free(choices);
        }
    }
    g_list_free(items);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(labels.front(), "the");
    const std::vector<std::string> last(labels.end() - 4, labels.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"Add \"teh\" to Dictionary", "Ignore All", "-", "Paste"}));
}

TEST(MisspeltWordsIn, FindsTheWordsOfALineTheDictionaryDoesNotKnow) {
    using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
    const struct {
        const char* line;
        Ranges misspelt;
    } cases[] = {
        {"I recieve teh mail", {{2, 9}, {10, 13}}},
        {"don't 1984 'quoted' words", {}},
        {"wrod", {{0, 4}}},
        {"", {}},
        {"\xE2\x80\x94 teh", {{2, 5}}},  // positions are characters, not bytes
    };
    for (const auto& test : cases) {
        EXPECT_EQ(platform::MisspeltWordsIn("en_US", test.line), test.misspelt) << test.line;
    }
    EXPECT_TRUE(platform::MisspeltWordsIn("xx_XX", "teh").empty());
}
