#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "6_util/NSString+Common.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "99_im/voice/AudioAmrConverter.h"
#include "99_im/voice/AudioManager.h"
#include "99_im/voice/AudioPlayView.h"
#include "99_im/voice/AudioRecordView.h"
#include "99_im/voice/AudioRecordViewDelegate.h"
#include "99_im/voice/AudioVolumeView.h"
#include "99_im/voice/BubblePlayView.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace fs = std::filesystem;

namespace {
std::string amrClipBody(double seconds) {
    Bytes samples;
    for (int i = 0; i < static_cast<int>(seconds * 8000); ++i) {
        const auto s = static_cast<std::int16_t>(5000 * std::sin(i * 0.2));
        samples.push_back(static_cast<std::uint8_t>(s & 0xff));
        samples.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(s) >> 8) & 0xff));
    }
    return toString(*AudioAmrConverter::pcmToAmr(samples));
}

struct RecordViewEvents : AudioRecordViewDelegate {
    std::vector<std::string> events;
    double duration = 0;
    void recordViewRecordStarted(AudioRecordView&) override { events.push_back("started"); }
    void recordViewTouchStateChanged(AudioRecordView&, int state) override {
        events.push_back("touch " + std::to_string(state));
    }
    void recordViewRecordFinished(AudioRecordView&, const std::string&, double d) override {
        events.push_back("finished");
        duration = d;
    }
    void recordViewRecordErr(AudioRecordView&, const Ref<NSError>&) override { events.push_back("error"); }
};
}  // namespace

TEST(VoiceBubble, WidthGrowsWithTheDurationOnA375PointScreen) {
    const std::vector<std::pair<double, double>> cases = {{-5, 86.25},   {0, 86.25}, {10, 131.25},
                                                          {35, 178.125}, {60, 225},  {90, 225}};
    for (const auto& [seconds, width] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_NEAR(BubblePlayView::widthForDuration(seconds), width, 1e-9);
    }
}

TEST(VoiceBubble, ShowsWholeSecondsAndNeverANegativeDuration) {
    auto bubble = New<BubblePlayView>(CGRect{0, 0, 100, 40});
    bubble->setDuration(59.99);
    EXPECT_EQ(bubble->durationLbl()->text(), "59\"");
    EXPECT_NEAR(bubble->frame().size.width, BubblePlayView::widthForDuration(59.99), 1e-9);
    bubble->setDuration(-3);
    EXPECT_EQ(bubble->duration(), 0);
    EXPECT_EQ(bubble->durationLbl()->text(), "0\"");
    bubble->setType(1);
    EXPECT_EQ(bubble->playImageView()->frame().origin.x, 16);
    EXPECT_EQ(bubble->durationLbl()->frame().origin.x, 43);
    bubble->setIsUnread(true);
    EXPECT_FALSE(bubble->unreadView()->isHidden());
    EXPECT_EQ(bubble->unreadView()->center().x, -10);
}

TEST(VoiceLevelRow, NewLevelsComeInOnTheRecordControlsSide) {
    auto row = New<AudioVolumeView>(CGRect{0, 0, 40, 20});
    row->clearVolume();
    for (double level : {0.5, 1.0, 0.0}) row->addVolume(level);
    std::vector<double> heights;
    for (const auto& bar : row->volumeViews()) heights.push_back(bar->frame().size.height);
    EXPECT_EQ(heights, (std::vector<double>{3, 3, 3, 3, 3, 3, 3, 9.5, 16, 3}));
    row->setType(1);
    row->addVolume(1.0);
    EXPECT_EQ(row->volumeViews()[0]->frame().size.height, 16);
}

TEST(VoicePlayView, DownloadNames) {
    const std::string amr = "http://voice.example/clips/a.amr";
    const std::string mp3 = "http://voice.example/clips/b.mp3";
    EXPECT_EQ(fs::path(AudioPlayView::downloadFile(amr)).filename(), NSString_Common::md5Str(amr) + ".amr");
    EXPECT_EQ(fs::path(AudioPlayView::downloadFile(mp3)).filename(), NSString_Common::md5Str(mp3) + ".mp3.amr");
}

TEST(VoicePlayView, ARedirectedDownloadIsKeptUnderTheRequestedName) {
    testsupport::HttpTestServer server;
    server.reply("GET", "/short", {302, "", "", false, {{"Location", "/clips/real.amr"}}});
    server.reply("GET", "/clips/real.amr", {200, "audio/amr", amrClipBody(1.0)});
    auto bubble = New<BubblePlayView>(CGRect{0, 0, 100, 40});
    int started = 0;
    bubble->playStartedBlock = [&](AudioPlayView&) { ++started; };
    bubble->setUrl(server.url("/short"));
    bubble->onClicked();
    EXPECT_EQ(bubble->playState(), AudioPlayView::kDownloading);
    testenv::settle();
    EXPECT_TRUE(fs::exists(AudioPlayView::downloadFile(server.url("/short"))));
    EXPECT_EQ(bubble->playState(), AudioPlayView::kPlaying);
    EXPECT_EQ(started, 1);
    RunLoop::main().advance(1.5);
    EXPECT_EQ(bubble->playState(), AudioPlayView::kIdle);
    // The next play finds the file: no second download.
    const auto before = server.requestCount();
    bubble->onClicked();
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(started, 2);
}

TEST(VoicePlayView, AnUndecodableClipGoesBackToIdleWithoutMarkingItPlayed) {
    testsupport::HttpTestServer server;
    server.reply("GET", "/clips/empty.amr", {200, "audio/amr", "#!AMR\n"});
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    auto bubble = New<BubblePlayView>(CGRect{0, 0, 100, 40});
    window->addSubview(bubble);
    int started = 0;
    bubble->playStartedBlock = [&](AudioPlayView&) { ++started; };
    bubble->setUrl(server.url("/clips/empty.amr"));
    bubble->onClicked();
    testenv::settle();
    EXPECT_EQ(bubble->playState(), AudioPlayView::kIdle);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(UITestDriver(window).findByText("AudioPlayerErrorDomain"));
}

TEST(VoicePlayView, ASecondBubbleTakesOverWhileTheFirstDownloads) {
    testsupport::HttpTestServer server;
    server.reply("GET", "/clips/one.amr", {200, "audio/amr", amrClipBody(1.0), true});
    server.reply("GET", "/clips/two.amr", {200, "audio/amr", amrClipBody(1.0)});
    auto first = New<BubblePlayView>(CGRect{0, 0, 100, 40});
    auto second = New<BubblePlayView>(CGRect{0, 0, 100, 40});
    first->setUrl(server.url("/clips/one.amr"));
    second->setUrl(server.url("/clips/two.amr"));
    first->onClicked();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.heldCount() == 1; }, 10));
    second->onClicked();
    EXPECT_EQ(first->playState(), AudioPlayView::kIdle);
    testenv::settle();
    EXPECT_EQ(second->playState(), AudioPlayView::kPlaying);
    server.release();
    testenv::settle();
    EXPECT_EQ(first->playState(), AudioPlayView::kIdle);
    EXPECT_EQ(AudioManager::shared()->validator(), server.url("/clips/two.amr"));

    // A reused bubble given the playing clip's URL shows it playing.
    auto reused = New<BubblePlayView>(CGRect{0, 0, 100, 40});
    reused->setUrl(server.url("/clips/two.amr"));
    EXPECT_EQ(reused->playState(), AudioPlayView::kPlaying);
}

TEST(VoiceRecordControl, PressRecordsReleaseDeliversAndTheEdgeIsReported) {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    auto control = New<AudioRecordView>(CGRect{100, 300, 80, 80});
    window->addSubview(control);
    auto events = std::make_shared<RecordViewEvents>();
    control->setDelegate(events);
    UITestDriver driver(window);
    driver.drag({CGPoint{140, 340}, CGPoint{140, 200}, CGPoint{140, 340}}, 1.5);
    EXPECT_EQ(events->events, (std::vector<std::string>{"started", "touch 1", "touch 0", "finished"}));
    EXPECT_NEAR(events->duration, 3.0, 0.2);
    EXPECT_FALSE(control->isRecording());
    EXPECT_TRUE(control->recordBgView()->isHidden());

    events->events.clear();
    driver.longPress(control, 0.5);
    EXPECT_EQ(events->events, (std::vector<std::string>{"started", "error"}));
}

TEST(VoicePlayView, AFileURLPlaysOnlyFromTheChatsOwnFolders) {
    const std::string amr = amrClipBody(1.0);
    const std::string own = OVChat_PathUtil::chatResourcePath() + "/own.amr";
    const std::string elsewhere = (Sandbox::documents() / "elsewhere.amr").string();
    for (const auto& path : {own, elsewhere}) std::ofstream(path, std::ios::binary) << amr;
    const std::vector<std::pair<std::string, int>> cases = {
        {"file://" + own, AudioPlayView::kPlaying},
        {own, AudioPlayView::kPlaying},
        {"file://" + elsewhere, AudioPlayView::kIdle},
        {"file://" + OVChat_PathUtil::chatResourcePath() + "/../elsewhere.amr", AudioPlayView::kIdle},
    };
    for (const auto& [url, state] : cases) {
        SCOPED_TRACE(url);
        auto bubble = New<BubblePlayView>(CGRect{0, 0, 100, 40});
        bubble->setUrl(url);
        bubble->onClicked();
        EXPECT_EQ(bubble->playState(), state);
        AudioManager::shared()->stopPlay();
    }
}
