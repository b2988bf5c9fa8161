// The movie player stand-in: its states, its finish reasons as notifications,
// and the page that dismisses itself when its player finishes.
#include <gtest/gtest.h>

#include <vector>

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"
#include "device/movieplayer/UIViewController+MoviePlayer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Drives a movie player and the page around it, then checks the playback state, the finish reasons
// and what stays presented. The fixture puts a plain root controller into a key window so that
// pages can be presented on it, and it collects finish reasons in a vector. A finish travels from
// finishPlayback through the default notification centre to the observers of that player: the
// recorder here, or the page that dismisses itself. A test therefore has to call recordFinishes
// before the finish it wants to see, and it waits after presenting or dismissing before it looks
// at the root.
class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        root = New<UIViewController>();
        window = New<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // The reasons of the finish notifications the player posts.
    void recordFinishes(const Ref<MPMoviePlayerController>& player) {
        // The player is passed as the sender, so finishes of other players are not recorded.
        NSNotificationCenter::defaultCenter().addObserver(
            this, MPMoviePlayerPlaybackDidFinishNotification, player.get(), [this](const NSNotification& note) {
                // The fallback of -1 makes a notification without a reason show up as a wrong
                // entry instead of passing for reason 0.
                reasons.push_back(note.userInfo().value(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, -1));
            });
    }
    // The callback captures the fixture, so it must be gone before the fixture is destroyed. This
    // also runs for tests that never recorded.
    void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(this); }

    Ref<UIViewController> root;
    Ref<UIWindow> window;
    std::vector<int> reasons;
    UITestDriver driver;
};

TEST_F(MoviePlayerTest, PreparingPlaysOnlyWhenAutoplayIsOn) {
    auto autoplay = New<MPMoviePlayerController>("http://127.0.0.1/live.m3u8");
    EXPECT_EQ(autoplay->playbackState(), MPMoviePlaybackState::Stopped);
    autoplay->prepareToPlay();
    EXPECT_TRUE(autoplay->isPreparedToPlay());
    EXPECT_EQ(autoplay->playbackState(), MPMoviePlaybackState::Playing);

    auto manual = New<MPMoviePlayerController>("http://127.0.0.1/clip.mp4");
    manual->setShouldAutoplay(false);
    manual->prepareToPlay();
    EXPECT_EQ(manual->playbackState(), MPMoviePlaybackState::Stopped);
    manual->pause();
    EXPECT_EQ(manual->playbackState(), MPMoviePlaybackState::Stopped) << "pausing a stopped player changes nothing";
    // The player has to be playing first, because pausing it while stopped leaves it stopped.
    manual->play();
    manual->pause();
    EXPECT_EQ(manual->playbackState(), MPMoviePlaybackState::Paused);
    manual->stop();
    EXPECT_EQ(manual->playbackState(), MPMoviePlaybackState::Stopped);
}

TEST_F(MoviePlayerTest, StoppingPostsNothingButEachFinishPostsItsReason) {
    auto player = New<MPMoviePlayerController>("http://127.0.0.1/live.m3u8");
    recordFinishes(player);
    player->play();
    player->stop();
    EXPECT_TRUE(reasons.empty());
    for (auto reason : {MPMovieFinishReason::PlaybackEnded, MPMovieFinishReason::PlaybackError,
                        MPMovieFinishReason::UserExited}) {
        // Each finish leaves the player stopped, so it is started again before the next reason.
        player->play();
        player->finishPlayback(reason);
        EXPECT_EQ(player->playbackState(), MPMoviePlaybackState::Stopped);
    }
    // Reasons arrive as the integer values of the enumerators, in loop order: ended 0, error 1,
    // user exit 2.
    EXPECT_EQ(reasons, (std::vector<int>{0, 1, 2}));
}

TEST_F(MoviePlayerTest, RepeatingPlayerStartsOverAtTheEndButNotOnAnError) {
    auto player = New<MPMoviePlayerController>("http://127.0.0.1/loop.mp4");
    player->setRepeatMode(MPMovieRepeatMode::One);
    recordFinishes(player);
    player->play();
    // With repeat mode One, reaching the end restarts playback and posts no notification, so the
    // vector stays empty.
    player->finishPlayback(MPMovieFinishReason::PlaybackEnded);
    EXPECT_EQ(player->playbackState(), MPMoviePlaybackState::Playing);
    EXPECT_TRUE(reasons.empty());
    player->finishPlayback(MPMovieFinishReason::PlaybackError);
    EXPECT_EQ(reasons, (std::vector<int>{1}));
}

TEST_F(MoviePlayerTest, PageDismissesItselfWhenItsPlayerFinishes) {
    auto page = New<MPMoviePlayerViewController>("http://127.0.0.1/live.m3u8");
    UIViewController_MoviePlayer::presentMoviePlayerViewControllerAnimated(root, page);
    driver.wait(1);
    ASSERT_EQ(root->presentedViewController(), page);
    EXPECT_EQ(page->moviePlayer()->view()->superview(), page->view());
    // Nothing in this test dismisses the page; its own observer reacts to the finish.
    page->moviePlayer()->finishPlayback(MPMovieFinishReason::PlaybackEnded);
    driver.wait(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(MoviePlayerTest, DoneButtonIsTheUsersExit) {
    auto page = New<MPMoviePlayerViewController>("http://127.0.0.1/live.m3u8");
    // The opener handles the finish itself, as the live room lists do.
    NSNotificationCenter::defaultCenter().removeObserver(page.get(), MPMoviePlayerPlaybackDidFinishNotification,
                                                         page->moviePlayer().get());
    recordFinishes(page->moviePlayer());
    UIViewController_MoviePlayer::presentMoviePlayerViewControllerAnimated(root, page);
    driver.wait(1);
    ASSERT_TRUE(driver.tap(page->doneButton()));
    // Checked before any wait: the tap itself must already have posted the user exit, reason 2.
    EXPECT_EQ(reasons, (std::vector<int>{2}));
    driver.wait(1);
    EXPECT_EQ(root->presentedViewController(), page) << "the page's own handling was removed";
    UIViewController_MoviePlayer::dismissMoviePlayerViewControllerAnimated(root);
    driver.wait(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(MoviePlayerTest, DismissLeavesOtherPresentedPagesAlone) {
    auto other = New<UIViewController>();
    root->presentViewController(other, false);
    driver.wait(1);
    // The helper is given only the presenting controller, so it has to look at what is presented
    // and leave a page that is no movie page.
    UIViewController_MoviePlayer::dismissMoviePlayerViewControllerAnimated(root);
    driver.wait(1);
    EXPECT_EQ(root->presentedViewController(), other);
}

}  // namespace
