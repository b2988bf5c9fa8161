// The voice panel: the counter while holding, red for the last five
// seconds, release on the button sends, release off it cancels and deletes,
// a short tap says so, and the recorder's own 60-second stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "99_im/input/OVMessageInputView_Voice.h"
#include "99_im/voice/AudioRecordView.h"
#include "99_im/voice/AudioVolumeView.h"
#include "core/RunLoop.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace fs = std::filesystem;

namespace {

// Builds a fresh panel for each test and collects what its success callback delivers, so a test
// can tell a sent recording from a dropped one by the size of sent.
class VoicePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>();
        window->makeKeyAndVisible();
        panel = New<OVMessageInputView_Voice>(CGRect{0, 451, 375, 216});
        window->addSubview(panel);
        panel->setRecordSuccessfully([this](const std::string& path, double duration) {
            sent.emplace_back(path, duration);
        });
    }
    // Adds the panel's top, 451, because the button's frame is in panel coordinates while the drag
    // uses window points: frame {144.5, 62, 86, 86} gives (187.5, 556).
    CGPoint buttonCentre() const {
        const CGRect f = panel->recordView()->frame();
        return CGPoint{f.midX(), 451 + f.midY()};
    }
    // Going 120 points up from the centre clears the button, whose half height is 43, and at y =
    // 436 also leaves the panel, which begins at 451.
    CGPoint offTheButton() const { return CGPoint{buttonCentre().x, buttonCentre().y - 120}; }
    std::string label() const { return panel->recordTipsLabel()->text(); }
    std::string labelColour() const {
        auto c = panel->recordTipsLabel()->textColor();
        char hex[8];
        // Rounds instead of truncating, since a component such as 47/255 multiplied by 255 may
        // land just under 47. Six hex digits and the terminator fit in the eight bytes.
        std::snprintf(hex, sizeof hex, "%02x%02x%02x", static_cast<int>(std::lround(c->red() * 255)),
                      static_cast<int>(std::lround(c->green() * 255)), static_cast<int>(std::lround(c->blue() * 255)));
        return hex;
    }
    // The tip shows whole: its frame holds what its text needs.
    bool tipFits() const {
        const auto& tip = panel->recordTipsLabel();
        const CGSize needed = tip->sizeThatFits(CGSize{1000, 1000});
        return tip->frame().size.width >= needed.width && tip->frame().size.height >= needed.height;
    }
    // Holds the finger on the given points, one second apart.
    void hold(const std::vector<CGPoint>& points) { driver.drag(points, 1.0); }

    Ref<UIWindow> window;
    Ref<OVMessageInputView_Voice> panel;
    std::vector<std::pair<std::string, double>> sent;
    UITestDriver driver;
};

TEST_F(VoicePanelTest, IdleLayout) {
    EXPECT_EQ(label(), "按住说话");
    EXPECT_TRUE(tipFits()) << panel->recordTipsLabel()->frame().size.width;
    EXPECT_EQ(panel->recordTipsLabel()->center().x, 187.5);
    EXPECT_EQ(panel->recordTipsLabel()->center().y, 20);
    EXPECT_EQ(panel->recordView()->frame(), (CGRect{144.5, 62, 86, 86}));
    EXPECT_TRUE(driver.findByText("向上滑动，取消发送"));
    EXPECT_TRUE(panel->volumeLeftView()->isHidden());
    EXPECT_EQ(panel->volumeLeftView()->frame().size, (CGSize{38, 16}));
    EXPECT_EQ(panel->recordView()->accessibilityIdentifier(), "chatRecordButton");
}

TEST_F(VoicePanelTest, ThreeSecondsReleasedOnTheButtonAreSent) {
    const CGPoint c = buttonCentre();
    // Four points have three one-second gaps between them, which gives the expected duration of
    // 3.0.
    hold({c, c, c, c});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(sent[0].second, 3.0, 0.2);
    EXPECT_TRUE(fs::exists(sent[0].first));
    EXPECT_EQ(label(), "按住说话");
    EXPECT_TRUE(tipFits()) << "back to idle, the tip is whole again: " << panel->recordTipsLabel()->frame().size.width;
    EXPECT_EQ(panel->state(), 0);
    EXPECT_EQ(panel->duration(), 0);
    EXPECT_FALSE(panel->isTimerRunning());
}

TEST_F(VoicePanelTest, ReleasedOffTheButtonIsDeletedAndNotSent) {
    std::string recorded;
    // Replaces the fixture's callback, so sent stays empty here whatever happens and recorded is
    // the one to check.
    panel->setRecordSuccessfully([&](const std::string& path, double) { recorded = path; });
    const CGPoint c = buttonCentre();
    // Lasts three seconds, as long as the recording that is sent in the test above, so the place
    // of release is what makes the difference.
    hold({c, c, offTheButton(), offTheButton()});
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(label(), "按住说话");
    EXPECT_EQ(panel->state(), 0);
}

TEST_F(VoicePanelTest, AHalfSecondTapIsTooShort) {
    driver.longPress(panel->recordView(), 0.5);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(driver.findByText("录音时间过短"));
    EXPECT_EQ(label(), "按住说话");
    EXPECT_EQ(panel->state(), 0);
}

TEST_F(VoicePanelTest, ATooShortRecordingReleasedOffTheButtonSaysNothing) {
    const CGPoint c = buttonCentre();
    // Two gaps of 0.2 seconds make 0.4, shorter than the half second that is already refused, so
    // the finger's position must be what suppresses the notice.
    driver.drag({c, offTheButton(), offTheButton()}, 0.2);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(driver.findByText("录音时间过短"));
    EXPECT_EQ(label(), "按住说话");
    EXPECT_FALSE(panel->isTimerRunning());
}

TEST_F(VoicePanelTest, TheCounterShowsTimeOnTheButtonAndCancelOffIt) {
    // Starts the recorder directly, without a touch, so that the test alone decides when time
    // passes and when the touch state changes.
    panel->recordView()->record();
    RunLoop::main().runDue();  // the recorder reports its start on the next turn
    // The time, with the volume bars beside it.
    EXPECT_EQ(label(), "00:00");
    EXPECT_EQ(labelColour(), "2faeea");
    EXPECT_FALSE(panel->volumeLeftView()->isHidden());
    EXPECT_LT(panel->volumeLeftView()->frame().maxX(), panel->recordTipsLabel()->frame().minX());
    EXPECT_GT(panel->volumeRightView()->frame().minX(), panel->recordTipsLabel()->frame().maxX());
    // Touch state 1 is off the button and 0 is back on it. The clock keeps counting under the
    // cancel text: two seconds before leaving and two while off make 00:04 on return, without
    // waiting for another tick.
    const struct {
        int touch;  // -1: none
        const char* text;
    } steps[] = {{-1, "00:01"}, {-1, "00:02"}, {1, "松开取消"}, {-1, "松开取消"}, {-1, "松开取消"}, {0, "00:04"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        if (step.touch >= 0) {
            panel->recordViewTouchStateChanged(*panel->recordView(), step.touch);
        } else {
            RunLoop::main().advance(1);
        }
        EXPECT_EQ(label(), step.text);
        EXPECT_EQ(panel->volumeLeftView()->isHidden(), std::string(step.text) == "松开取消");
    }
    panel->recordView()->stop();
    EXPECT_EQ(sent.size(), 1u);
}

// Runs the same minute twice on one panel, ending first on the button and then off it. The second
// pass also shows that red does not carry over, as it expects 2faeea again at 54 seconds.
TEST_F(VoicePanelTest, TheFullMinuteTurnsRedAtFiftyFiveAndStopsByItself) {
    const struct {
        bool offAtTheEnd;
        std::size_t sentCount;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offAtTheEnd);
        sent.clear();
        panel->recordView()->record();
        RunLoop::main().runDue();
        std::vector<std::pair<std::string, std::string>> seen;
        for (int second = 1; second <= 59; ++second) {
            RunLoop::main().advance(1);
            if (second >= 54 && second <= 55) seen.emplace_back(label(), labelColour());
        }
        EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"00:54", "2faeea"}, {"00:55", "de4743"}}));
        if (c.offAtTheEnd) panel->recordViewTouchStateChanged(*panel->recordView(), 1);
        // Goes from 59 to 60.5 seconds, past the limit, without calling stop(); a duration within
        // 0.01 of 60 shows that the extra half second is not counted.
        RunLoop::main().advance(1.5);
        EXPECT_EQ(sent.size(), c.sentCount);
        if (c.sentCount) { EXPECT_NEAR(sent[0].second, 60, 0.01); }
        EXPECT_EQ(label(), "按住说话");
        panel->recordView()->stop();
    }
}

}  // namespace
