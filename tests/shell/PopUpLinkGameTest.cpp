/*
 * Drives the link pop-up through its two steps, choosing a game by index and then opening its
 * page. The recording opener keeps the addresses instead of launching a browser, so tests can
 * compare what would have been opened, and captured log lines show why nothing was.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "shell/PopUpLinkGame.h"
#include "tests/shell/NetShellRig.h"

namespace narik::test {
namespace {

struct LinkScreen : NetShellRig {
    PopUpLinkGame* popUp = nullptr;
    LinkScreen() {
        GameObject& object = Panel("PopUpLinkGame");
        popUp = &object.AddComponent<PopUpLinkGame>();
        popUp->textTitle = &Label("Judul", object.GetComponent<RectTransform>());
        // The two lists are matched by index, so they must keep the same length and order. Indices
        // 0 to 2 are valid, and the last link has a scheme other than http or https.
        popUp->nameGame = {"Warung Simulator", "Angkot Ngebut", "Game Aneh"};
        popUp->linkGame = {"https://example.com/warung", "http://example.com/angkot?ref=narik",
                           "file:///home/player/.bashrc"};
        Frames(1);
    }
};

TEST(PopUpLinkGame, offers_the_chosen_game_and_opens_its_page) {
    LinkScreen screen;
    screen.popUp->OpenPopUp(1);
    EXPECT_TRUE(screen.popUp->gameObject().activeSelf());
    EXPECT_EQ(screen.popUp->textTitle->text, "Angkot Ngebut");
    screen.popUp->OpenLink();
    screen.Frames(2);
    EXPECT_FALSE(screen.popUp->gameObject().activeSelf());
    EXPECT_EQ(screen.opener->opened(), std::vector<std::string>{"http://example.com/angkot?ref=narik"});
}

TEST(PopUpLinkGame, a_link_that_is_not_http_is_refused_with_a_log_line) {
    LinkScreen screen;
    LogCapture log;
    screen.popUp->OpenPopUp(2);
    // The game is still offered by name; the refusal comes when the link is opened.
    EXPECT_EQ(screen.popUp->textTitle->text, "Game Aneh");
    screen.popUp->OpenLink();
    EXPECT_TRUE(screen.opener->opened().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused to open"));
}

TEST(PopUpLinkGame, an_index_without_a_game_offers_nothing) {
    LinkScreen screen;
    LogCapture log;
    // One below the first index, the first one past the end (3), and one far beyond it.
    for (int index : {-1, 3, 100}) {
        screen.popUp->OpenPopUp(index);
        EXPECT_FALSE(screen.popUp->gameObject().activeSelf()) << index;
    }
    screen.popUp->OpenLink();  // nothing chosen: nothing opened
    EXPECT_TRUE(screen.opener->opened().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No game to offer at index 3"));
}

}  // namespace
}  // namespace narik::test
