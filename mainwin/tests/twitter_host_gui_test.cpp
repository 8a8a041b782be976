// The main window as the Twitter window's host: the Show Twitter command,
// Tweet this from a note, a dropped tweet becoming a note of the current
// desk, and the Twitter window going with the main window.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/undo_stack.h"
#include "twitter/twitter_pages.h"
#include "twitter/twitter_text.h"
#include "twitter/twitter_update_window.h"
#include "twitter/twitter_window.h"

using penwick::test::CaptureWindow;
using penwick::test::MakeScratchFolder;
using penwick::test::SaveScreenshot;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

class TwitterHostTest : public penwick::test::MainWindowTestBase {};

// The first link of the view whose address starts with `prefix`.
std::optional<wxHtmlLinkInfo> FindLink(wxHtmlWindow* view, const wxString& prefix) {
    std::optional<wxHtmlLinkInfo> found;
    // The walk calls itself for child cells, so it needs a named std::function that it can capture
    // by reference.
    std::function<void(const wxHtmlCell*)> walk = [&](const wxHtmlCell* cell) {
        // Siblings are followed by this loop and children by recursion. Once a link is found the
        // loop ends at every level, so the first match in depth-first order is the one kept.
        for (; cell && !found; cell = cell->GetNext()) {
            if (const wxHtmlLinkInfo* link = cell->GetLink();
                link && link->GetHref().StartsWith(prefix)) {
                // The link is copied, so the result stays valid without pointing into the view's
                // cells.
                found = *link;
            }
            walk(cell->GetFirstChild());
        }
    };
    walk(view->GetInternalRepresentation());
    return found;
}

TEST_F(TwitterHostTest, ShowTwitterMakesTheWindowOnceAndTweetThisFillsItsBox) {
    MainWindow* window = NewWindow();
    EXPECT_EQ(window->TwitterFrame(), nullptr);
    RunCommand(*window, kCmdShowTwitter);
    Yield();
    twitter::TwitterWindow* twitter = window->TwitterFrame();
    ASSERT_NE(twitter, nullptr);
    EXPECT_TRUE(twitter->IsShown());
    // Not signed in in a new data folder.
    EXPECT_TRUE(twitter->SignInPanelShown());

    // The same pointer is used after Close, so closing this window has to hide it and not destroy
    // it.
    twitter->Close();
    Yield();
    EXPECT_FALSE(twitter->IsShown());
    // The text goes in with angle brackets to show that the update box takes it literally and not
    // as markup.
    window->TweetText("Call the printer <today>");
    EXPECT_EQ(window->TwitterFrame(), twitter);
    EXPECT_TRUE(twitter->IsShown());
    EXPECT_EQ(twitter->UpdatePanel()->Text(), "Call the printer <today>");
}

TEST_F(TwitterHostTest, ADroppedTweetBecomesANoteThatUndoTakesOff) {
    MainWindow* window = NewWindow();
    twitter::TwitterWindow& twitter = window->ShowTwitterWindow();
    // A row as the timeline page has it, with a tweet that arrived as
    // "if a &lt; b".
    const std::string page = MakeScratchFolder("page") + "/friends.html";
    WriteFile(page, "<html><body><table><tbody>" +
                        twitter::PageRow("bgcolor=\"#F0F0F0\"", "if a &lt; b then \"c\"",
                                         "to_sticky.png", "none.png", "bea") +
                        "</tbody></table></body></html>");
    twitter.TimelineView()->LoadFile(wxFileName(wxString::FromUTF8(page)));
    const auto arrow = FindLink(twitter.TimelineView(), "sticky://");
    ASSERT_TRUE(arrow.has_value());

    MainBack* desk = window->GetProjectsView()->Desk();
    // Counting first makes the test independent of the notes a new desk already holds.
    const std::size_t before = desk->DeskList(desk->CurrentDesk()).size();
    // The handler is called directly with the link found above, so no mouse position or scrolling
    // is involved.
    twitter.TimelineView()->OnLinkClicked(*arrow);
    Yield();
    const auto& items = desk->DeskList(desk->CurrentDesk());
    ASSERT_EQ(items.size(), before + 1);
    // A new note goes to the end of the desk's list, so the last item is the one to check.
    auto* note = dynamic_cast<NoteWindow*>(items.back().get());
    ASSERT_NE(note, nullptr);
    // The note holds plain text: the entity "&lt;" has become "<", and the double quotes around c
    // have become single ones.
    EXPECT_EQ(note->Text().utf8_string(), "if a < b then 'c'");
    window->Raise();
    SaveScreenshot(CaptureWindow(window), "twitter_dropped_tweet_note.png");

    window->GetUndoStack()->undo();
    EXPECT_EQ(desk->DeskList(desk->CurrentDesk()).size(), before);
}

TEST_F(TwitterHostTest, TheTwitterWindowGoesWithTheMainWindow) {
    MainWindow* window = NewWindow();
    window->ShowTwitterWindow();
    // The forced close cannot be vetoed, and Yield lets the deferred deletion of the windows run
    // before the list is walked.
    window->Close(true);
    Yield();
    // A pointer kept from ShowTwitterWindow could dangle by now, so the toolkit's own list of
    // top-level windows is searched instead.
    for (wxWindow* top : wxTopLevelWindows) {
        EXPECT_EQ(dynamic_cast<twitter::TwitterWindow*>(top), nullptr);
    }
}

}  // namespace
