#include <gtest/gtest.h>

#include <filesystem>

#include "99_im/video/PlayVideoViewController.h"
#include "99_im/video/ShootVideoViewController.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/capture/CaptureDevice.h"
#include "device/capture/CaptureMovieFileOutput.h"
#include "device/capture/MovieExportSession.h"
#include "device/capture/MovieItemPlayer.h"
#include "device/capture/MoviePlayerItem.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "storage/NSFileManager.h"
#include "support/TestEnvironment.h"
#include "uikit/MovieFile.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UITestDriver.h"

namespace fs = std::filesystem;

namespace {
const bool kVideoCaptureResetRegistered = [] {
    testenv::addResetHook([] {
        CaptureDevice::resetForTesting();
        MovieExportSession::setFailsNextExport(false);
    });
    return true;
}();

struct MovieFacts {
    double seconds = -1;
    int width = 0;
    int height = 0;
};

MovieFacts movieAt(const std::string& path) {
    const auto data = NSFileManager::defaultManager().contentsAtPath(path);
    if (!data) return {};
    const auto frame = MovieFile::firstFrameOfData(*data);
    return {MovieFile::durationOfData(*data).value_or(-1), frame ? frame->pixelWidth() : 0,
            frame ? frame->pixelHeight() : 0};
}

class VideoCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        shoot = New<ShootVideoViewController>();
        shoot->shootVideoDoneBlock = [this](const std::string& url) { delivered.push_back(url); };
        presenter = New<UIViewController>();
        window = New<UIWindow>();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        nav = New<UINavigationController>(shoot);
        presenter->presentViewController(nav, false);
        RunLoop::main().advance(1);
    }

    // Holds the record button for that many seconds of the clock.
    void hold(double seconds) {
        UITestDriver driver(window);
        driver.longPress(shoot->shootBt(), seconds);
        testenv::settle();
        RunLoop::main().advance(0.5);
    }
    Ref<PlayVideoViewController> playback() const {
        return std::dynamic_pointer_cast<PlayVideoViewController>(nav->topViewController());
    }
    void waitForExport() {
        testenv::settle();
        RunLoop::main().advance(1);
    }

    Ref<ShootVideoViewController> shoot;
    Ref<UIViewController> presenter;
    Ref<UINavigationController> nav;
    Ref<UIWindow> window;
    std::vector<std::string> delivered;
};

TEST_F(VideoCaptureTest, ThreeSegmentsJoinIntoOneSquareVideoThatConfirmHandsBack) {
    for (double seconds : {3.0, 4.0, 5.0}) hold(seconds);
    ASSERT_EQ(shoot->urlArray().size(), 3u);
    EXPECT_FALSE(shoot->finishBt()->isHidden());
    std::vector<double> lengths;
    for (const auto& segment : shoot->urlArray()) lengths.push_back(movieAt(segment).seconds);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 3, 0.1);
    EXPECT_NEAR(lengths[2], 5, 0.1);
    const auto segments = shoot->urlArray();

    UITestDriver(window).tap(shoot->finishBt());
    waitForExport();
    auto page = playback();
    ASSERT_TRUE(page);
    const auto merged = movieAt(page->videoURL());
    EXPECT_NEAR(merged.seconds, 12, 0.2);
    EXPECT_EQ(merged.width, 480);
    EXPECT_EQ(merged.height, 480);
    EXPECT_TRUE(page->videoURL().ends_with("merge.mp4"));
    // The camera screen left: its segments went, the joined file stays.
    testenv::settle();
    for (const auto& segment : segments) EXPECT_FALSE(fs::exists(segment));
    EXPECT_TRUE(shoot->urlArray().empty());

    UITestDriver(window).tap(page->doneButton());
    RunLoop::main().advance(1);
    EXPECT_EQ(delivered, std::vector<std::string>{page->videoURL()});
    EXPECT_FALSE(presenter->presentedViewController());
}

TEST_F(VideoCaptureTest, ConfirmShowsOnceMoreThanTwoSecondsAreRecordedInAll) {
    EXPECT_TRUE(shoot->finishBt()->isHidden());
    hold(1.5);
    EXPECT_TRUE(shoot->finishBt()->isHidden());
    hold(1.0);
    EXPECT_FALSE(shoot->finishBt()->isHidden());
    EXPECT_EQ(shoot->urlArray().size(), 2u);
}

TEST_F(VideoCaptureTest, HoldingPastTheLimitStopsAtFifteenSecondsAndOpensPlayback) {
    hold(16);
    waitForExport();
    auto page = playback();
    ASSERT_TRUE(page);
    EXPECT_NEAR(movieAt(page->videoURL()).seconds, 15, 0.2);
}

TEST_F(VideoCaptureTest, ATapThatEndsBeforeRecordingStartsLeavesNoSegment) {
    shoot->shootBt()->sendActionsForControlEvents(UIControlEventTouchDown);
    shoot->shootBt()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    testenv::settle();
    RunLoop::main().advance(1);
    EXPECT_TRUE(shoot->urlArray().empty());
    EXPECT_FALSE(shoot->captureMovieFileOutput()->isRecording());
}

TEST_F(VideoCaptureTest, SegmentsOfOneSecondGetTheirOwnFiles) {
    const std::string first = shoot->getVideoSaveFilePathString();
    NSFileManager::defaultManager().createFile(first, Bytes{1});
    const std::string second = shoot->getVideoSaveFilePathString();
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.ends_with(".mov"));
}

TEST_F(VideoCaptureTest, AFailedExportIsReportedAndKeepsTheSegments) {
    hold(3);
    MovieExportSession::setFailsNextExport(true);
    UITestDriver(window).tap(shoot->finishBt());
    waitForExport();
    EXPECT_FALSE(playback());
    EXPECT_TRUE(UITestDriver(window).findByText(ShootVideoViewController::kExportFailedText));
    ASSERT_EQ(shoot->urlArray().size(), 1u);
    EXPECT_TRUE(fs::exists(shoot->urlArray()[0]));
    // Confirming again works.
    RunLoop::main().advance(2);
    UITestDriver(window).tap(shoot->finishBt());
    waitForExport();
    EXPECT_TRUE(playback());
}

TEST_F(VideoCaptureTest, LeavingDuringTheExportCancelsIt) {
    hold(3);
    UITestDriver(window).tap(shoot->finishBt());
    EXPECT_TRUE(shoot->isExporting());
    UITestDriver(window).tap(shoot->closeBt());
    waitForExport();
    EXPECT_FALSE(presenter->presentedViewController());
    EXPECT_FALSE(shoot->isExporting());
    EXPECT_TRUE(shoot->urlArray().empty());
}

TEST_F(VideoCaptureTest, SwitchingCamerasHidesTheTorchAndAFailedLockKeepsIt) {
    UITestDriver(window).tap(shoot->flashBt());
    EXPECT_EQ(shoot->captureDeviceInput()->torchMode(), CaptureDevice::TorchMode::On);
    UITestDriver(window).tap(shoot->cameraBt());
    EXPECT_EQ(shoot->captureDeviceInput()->position(), CaptureDevice::Position::Front);
    EXPECT_TRUE(shoot->flashBt()->isHidden());
    UITestDriver(window).tap(shoot->cameraBt());
    EXPECT_EQ(shoot->captureDeviceInput()->position(), CaptureDevice::Position::Back);
    EXPECT_FALSE(shoot->flashBt()->isHidden());
    EXPECT_FALSE(shoot->flashBt()->isSelected());
    EXPECT_EQ(shoot->captureDeviceInput()->torchMode(), CaptureDevice::TorchMode::Off);

    CaptureDevice::setLockFails(true);
    UITestDriver(window).tap(shoot->flashBt());
    EXPECT_EQ(shoot->captureDeviceInput()->torchMode(), CaptureDevice::TorchMode::Off);
    shoot->tapScreen(CGPoint{100, 50});
    EXPECT_EQ(shoot->captureDeviceInput()->focusMode(), CaptureDevice::FocusMode::ContinuousAutoFocus);
    CaptureDevice::setLockFails(false);
    shoot->tapScreen(CGPoint{100, 50});
    EXPECT_EQ(shoot->captureDeviceInput()->focusMode(), CaptureDevice::FocusMode::AutoFocus);
    EXPECT_EQ(shoot->focusCursor()->alpha(), 1);
}

TEST_F(VideoCaptureTest, PlaybackStopsOnItsFirstFrameAndFollowsOnlyItsOwnItem) {
    hold(4);
    UITestDriver(window).tap(shoot->finishBt());
    waitForExport();
    auto page = playback();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->player()->isPlaying());
    EXPECT_TRUE(page->playerLayer()->image());
    // Another item's end changes nothing here.
    auto other = New<MoviePlayerItem>(page->videoURL());
    NSNotificationCenter::defaultCenter().post(MoviePlayerItem::kDidPlayToEndTimeNotification, other);
    EXPECT_TRUE(page->player()->isPlaying());
    EXPECT_TRUE(page->playImg()->isHidden());

    RunLoop::main().advance(4.5);
    EXPECT_FALSE(page->player()->isPlaying());
    EXPECT_FALSE(page->playImg()->isHidden());
    EXPECT_EQ(page->player()->currentTime(), 0);

    page->playOrPause();
    EXPECT_TRUE(page->player()->isPlaying());
    RunLoop::main().advance(1);
    page->playOrPause();
    EXPECT_NEAR(page->player()->currentTime(), 1, 0.01);

    // "返回": an empty camera screen; the page no longer listens.
    Weak<PlayVideoViewController> weakPage = page;
    UITestDriver(window).tap(page->backButton());
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), shoot);
    EXPECT_EQ(shoot->progressPreView()->frame().size.width, 0);
    page->playOrPause();
    NSNotificationCenter::defaultCenter().post(MoviePlayerItem::kDidPlayToEndTimeNotification, page->playerItem());
    EXPECT_TRUE(page->playImg()->isHidden());
}

}  // namespace
