// The simulator against a small test app: each script step as a person
// would do it, failures with their exit codes, shots and the sandbox.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "SimTestApp.h"
#include "SimTestFiles.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/SharedClock.h"
#include "device/location/CLLocationManager.h"
#include "simulator/ScreenShooter.h"
#include "simulator/ScriptRunner.h"
#include "simulator/Simulator.h"
#include "simulator/SimulatorScreen.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

using namespace simulator;
namespace fs = std::filesystem;

namespace {

// Runs the simulator on a script given as text, with its output caught in strings. The record,
// application and screen are shared by the whole process, so a test that runs more than once in
// this process calls SetUp again before a run that needs a clean start. SetUp leaves the other
// options alone: a screen size or --fresh set by a test holds until the test changes it, while the
// next test gets a new fixture with default options.
class SimulatorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears pictureURL as well, so a test sets it after SetUp and before run.
        SimTestRecord::shared() = {};
        // Reset before a run and not after it, so that a test can still look at the finished run's
        // windows.
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        // The dash makes the simulator read the script from the input stream that run passes in;
        // errors then name it <stdin>.
        options_.script = "-";
        options_.virtualTime = true;
        options_.outDir = testenv::sandboxRoot() / "out";
    }
    // A run makes the device the model of its screen; the next test starts with the default one.
    void TearDown() override { UIDevice::resetForTesting(); }

    Simulator::Result run(const std::string& script, const Simulator::AppEntry& entry = simTestAppMain) {
        std::istringstream in(script);
        // Emptied for each run, so that err_ and out_ tell about the latest one alone.
        out_.str("");
        err_.str("");
        return Simulator::run(options_, entry, {&in, &out_, &err_});
    }

    SimTestRecord& record() { return SimTestRecord::shared(); }

    SimulatorOptions options_;
    std::ostringstream out_, err_;
};


TEST_F(SimulatorRunTest, TapsByTextAndIdentifierTypesAndExpectsAcrossWindows) {
    auto result = run(
        "expect \"欢迎\"\n"
        "tap \"进入\"\n"
        "expect \"你好\"\n"
        "tap \"按钮\"\n"
        "tap \"按钮\"\n"
        "expect \"按了2次\"\n"
        "tap #plus\n"
        "tap #field\n"
        "type \"abc中文\"\n");
    EXPECT_EQ(result.exitCode, kExitSuccess) << err_.str();
    EXPECT_EQ(record().launches, 1);
    EXPECT_EQ(record().buttonTaps, 2);
    EXPECT_EQ(record().identifiedTaps, 1);
    // The tap on #field comes before the typing because text goes to whatever has the focus;
    // without one the step fails, as a test below shows.
    EXPECT_EQ(record().fieldText, "abc中文");
    ASSERT_EQ(result.outcomes.size(), 9u);
    for (const auto& outcome : result.outcomes) EXPECT_TRUE(outcome.ok) << outcome.source << ": " << outcome.message;
    // The echo puts the step's number in brackets before its source, counted from 1.
    EXPECT_NE(out_.str().find("[1] expect \"欢迎\""), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("[9] type \"abc中文\""), std::string::npos) << out_.str();
}

TEST_F(SimulatorRunTest, ExpectMatchesPartOfAShownText) {
    // "了0" stands in the middle of the counter's "按了0次".
    EXPECT_EQ(run("tap \"进入\"\nexpect \"了0\"\n").exitCode, kExitSuccess) << err_.str();
}

TEST_F(SimulatorRunTest, FailedExpectEndsTheRunNamingItsLine) {
    auto result = run("tap \"进入\"\n\nexpect \"不存在\"\ntap \"按钮\"\n");
    EXPECT_EQ(result.exitCode, kExitStepFailed);
    // The failing step is the last one recorded; the tap after it gets no outcome at all.
    ASSERT_EQ(result.outcomes.size(), 2u);
    EXPECT_FALSE(result.outcomes.back().ok);
    EXPECT_EQ(result.outcomes.back().line, 3);
    EXPECT_EQ(record().buttonTaps, 0) << "no step runs after a failure";
    EXPECT_NE(err_.str().find("line 3: expect \"不存在\": \"不存在\" is not on screen"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("\"你好\""), std::string::npos) << "lists what is on screen: " << err_.str();
}

TEST_F(SimulatorRunTest, TapsThatReachNothingFail) {
    // Scripts paired with a piece of their message. They cover a missing text, a missing
    // identifier, a button that exists under the welcome window, typing without focus, and a
    // button whose window the first tap has closed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap \"进入\"\ntap \"没有\"\n", "line 2: tap \"没有\": nothing on screen shows \"没有\""},
        {"tap \"进入\"\ntap #nothing\n", "line 2: tap #nothing: no view on screen has the identifier nothing"},
        {"tap \"按钮\"\n", "\"按钮\" is covered by a window above it (UIWindow)"},
        {"type \"x\"\n", "nothing takes typed text"},
        {"tap \"进入\"\ntap \"进入\"\n", "nothing on screen shows \"进入\""},
    };
    for (const auto& [script, message] : cases) {
        // Each script needs a newly started app: a run before it may have closed the welcome
        // window, which the third case needs open.
        SetUp();
        auto result = run(script);
        EXPECT_EQ(result.exitCode, kExitStepFailed) << script;
        EXPECT_NE(err_.str().find(message), std::string::npos) << script << " gave: " << err_.str();
        EXPECT_EQ(record().buttonTaps, 0) << script;
    }
}

// tap-if taps what shows (the welcome window's button the first time) and
// passes over what does not (the same button once its window closed).
TEST_F(SimulatorRunTest, TapIfTapsWhatShowsAndPassesOverWhatDoesNot) {
    auto result = run("tap-if \"进入\"\ntap-if \"进入\"\ntap-if #nothing\ntap \"按钮\"\n");
    ASSERT_EQ(result.exitCode, kExitSuccess) << err_.str();
    ASSERT_EQ(result.outcomes.size(), 4u);
    // An empty message means the tap was made. A step that was passed over also succeeds, but says
    // why nothing was tapped.
    EXPECT_EQ(result.outcomes[0].message, "");
    EXPECT_EQ(result.outcomes[1].message, "nothing on screen shows \"进入\", so nothing was tapped");
    EXPECT_EQ(result.outcomes[2].message, "no view on screen has the identifier nothing, so nothing was tapped");
    EXPECT_EQ(record().buttonTaps, 1) << "the welcome window closed at the first tap";
    // A view that shows but is covered still fails, as a tap does.
    SetUp();
    EXPECT_EQ(run("tap-if \"按钮\"\n").exitCode, kExitStepFailed);
    EXPECT_NE(err_.str().find("\"按钮\" is covered by a window above it"), std::string::npos) << err_.str();
}

// The picture the screen asked for at launch is in a shot taken at once: the
// shot waits for it to arrive from the loopback server (or fail), the clock
// standing still.
TEST_F(SimulatorRunTest, AShotWaitsForThePicturesOnScreen) {
    testsupport::HttpTestServer server;
    // Two by two pixels of four bytes each make the 16 bytes.
    const auto face = UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 0xC0));
    const Bytes png = UIImagePNGRepresentation(face);
    server.reply("GET", "/face.png", {200, "image/png", std::string(png.begin(), png.end())});
    // The app reads the URL while it launches, so it has to be in the record before run.
    record().pictureURL = server.url("/face.png");
    auto result = run("shot picture\n");
    ASSERT_EQ(result.exitCode, kExitSuccess) << err_.str();
    const std::string tree = readTextFile(options_.outDir / "picture.txt");
    // The image and the identifier stand side by side, so it is #picture that had its image when
    // the shot was taken.
    EXPECT_NE(tree.find(" image=(unnamed) id=picture"), std::string::npos) << tree;
    // Exactly one request: waiting for the picture does not fetch it again.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(SimulatorRunTest, WaitMovesTheClockBetweenSteps) {
    // The label changes 2 s after launch, so 1.9 still shows the old text and 0.1 more reaches the
    // change.
    EXPECT_EQ(run("expect \"倒计时\"\nwait 1.9\nexpect \"倒计时\"\nwait 0.1\nexpect \"时间到\"\n").exitCode,
              kExitSuccess)
        << err_.str();
    SetUp();
    // With no wait the virtual clock stays before the change, however long the run really takes.
    EXPECT_EQ(run("expect \"时间到\"\n").exitCode, kExitStepFailed);
}

// wait-gone moves the clock only as far as the text takes to go (the
// countdown's two seconds), says how long it waited, and fails on a text that
// stays once its 30 s have passed, even with nothing more due on the way.
TEST_F(SimulatorRunTest, WaitGoneMovesTheClockUntilTheTextHasGone) {
    auto result = run("wait-gone \"不在屏幕上\"\nwait-gone \"倒计时\"\nexpect \"时间到\"\n");
    ASSERT_EQ(result.exitCode, kExitSuccess) << err_.str();
    ASSERT_EQ(result.outcomes.size(), 3u);
    EXPECT_EQ(result.outcomes[0].message, "") << "nothing showed it: no wait";
    // Nothing before this step moves the clock, so the wait is the timer's full 2 s.
    EXPECT_EQ(result.outcomes[1].message, "\"倒计时\" went after 2.00 s");
    SetUp();
    constexpr double kStart = 1797551940;
    // A known start lets the end of the clock be worked out below. It is set after SetUp, which
    // does not touch it.
    options_.virtualClockStart = kStart;
    result = run("wait-gone \"你好\"\n");
    EXPECT_EQ(result.exitCode, kExitStepFailed);
    EXPECT_NE(err_.str().find("\"你好\" still shows after 30 s"), std::string::npos) << err_.str();
    ASSERT_TRUE(result.clockAtEnd.has_value());
    // The failed wait uses up its whole limit, 30 s, and the clock stops exactly there, not at
    // some later event.
    EXPECT_DOUBLE_EQ(*result.clockAtEnd, kStart + ScriptRunner::kMostGoneSeconds);
}

TEST_F(SimulatorRunTest, ShotComposesTheVisibleWindowsAndWritesTheirTextTrees) {
    auto result = run("shot covered\ntap \"进入\"\nshot main\n");
    ASSERT_EQ(result.exitCode, kExitSuccess) << err_.str();
    EXPECT_EQ(result.shots, (std::vector<std::string>{"covered", "main"}));

    auto covered = UIImage::imageWithContentsOfFile((options_.outDir / "covered.png").string());
    ASSERT_NE(covered, nullptr);
    // Pixels are points times scale: 375 by 667 at 2 gives 750 by 1334.
    EXPECT_EQ(covered->pixelWidth(), 750);
    EXPECT_EQ(covered->pixelHeight(), 1334);
    // The red main window under the half-transparent black welcome window.
    const std::uint32_t dimmed = covered->pixelAt(10, 10);
    // Pixels read as red, green, blue, alpha from the top byte down. Black at half strength over
    // red 255 leaves about 128, and the 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>(dimmed >> 24), 128, 2);
    EXPECT_EQ(dimmed & 0x00FFFFFFu, 0x000000FFu) << "no green or blue, opaque";
    auto main = UIImage::imageWithContentsOfFile((options_.outDir / "main.png").string());
    ASSERT_NE(main, nullptr);
    // Opaque red, undimmed, now that the welcome window has closed.
    EXPECT_EQ(main->pixelAt(10, 10), 0xFF0000FFu);

    const std::string coveredText = readTextFile(options_.outDir / "covered.txt");
    // The line break in the pattern matters: "key" ends this line, while the one for window 1 ends
    // right after its level, so that window is not key. Level 999 is the status bar's 1000 less
    // one.
    EXPECT_NE(coveredText.find("window 0 class=UIWindow level=0 key\n"), std::string::npos) << coveredText;
    EXPECT_NE(coveredText.find("window 1 class=UIWindow level=999\n"), std::string::npos) << coveredText;
    // Compares positions in the file: the main window's button is written before the welcome
    // window's label.
    EXPECT_LT(coveredText.find("text=\"按钮\""), coveredText.find("text=\"欢迎\"")) << "lowest window first";
    const std::string mainText = readTextFile(options_.outDir / "main.txt");
    EXPECT_EQ(mainText.find("欢迎"), std::string::npos) << "the hidden window is not on screen";
    EXPECT_NE(mainText.find("id=plus"), std::string::npos);
    EXPECT_NE(out_.str().find("shots and text trees (2): " + options_.outDir.string()), std::string::npos)
        << out_.str();
}

// A shot (one canvas, kept across shots, written as RGB) has the pixels of
// the screen drawn window by window into pictures and blended.
TEST_F(SimulatorRunTest, AShotHasThePixelsOfTheScreenDrawnWindowByWindow) {
    // Two shots, so that the one compared is drawn on a canvas already used: anything left of the
    // welcome window would show up as a difference.
    auto result = run("shot covered\ntap \"进入\"\nshot main\n");
    ASSERT_EQ(result.exitCode, kExitSuccess) << err_.str();
    auto shot = UIImage::imageWithContentsOfFile((options_.outDir / "main.png").string());
    // Drawn after the run has ended, which works because the windows stay until the next reset.
    // The 2 has to match the scale of the shot, here the default.
    auto drawn = SimulatorScreen::compose(2);
    ASSERT_TRUE(shot && drawn);
    const auto& a = shot->pixels();
    const auto& b = drawn->pixels();
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        // Counts colour bytes, not pixels. A difference of 1 passes, since the two ways of
        // blending may round differently.
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 1) ++differing;
    }
    EXPECT_EQ(differing, 0u);
}

// The device becomes the model of its screen: the app picks its sizes by the model.
TEST_F(SimulatorRunTest, ScreenSizeAndScaleShapeTheAppItsShotsAndTheDeviceModel) {
    struct Case {
        int width, height, scale;
        const char* model;
    };
    // The first four sizes belong to known phones. 400 by 700 fits none of them, and the model is
    // then "x86_64".
    const Case cases[] = {{320, 480, 1, "iPhone2,1"}, {320, 568, 2, "iPhone8,4"}, {375, 667, 2, "iPhone8,1"},
                          {414, 736, 2, "iPhone8,2"}, {400, 700, 2, "x86_64"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Resets the screen singleton, so that each size starts from a clean one; size and scale
        // are then both set, since SetUp keeps the last case's.
        SetUp();
        options_.screen = {static_cast<CGFloat>(c.width), static_cast<CGFloat>(c.height)};
        options_.scale = c.scale;
        ASSERT_EQ(run("shot screen\n").exitCode, kExitSuccess) << err_.str();
        auto image = UIImage::imageWithContentsOfFile((options_.outDir / "screen.png").string());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.width * c.scale);
        EXPECT_EQ(image->pixelHeight(), c.height * c.scale);
        // The window takes its frame from the screen's bounds, so the tree gives points while the
        // picture gives pixels: for 414 by 736 at scale 2 the picture is 828 by 1472.
        const std::string window =
            "UIWindow frame=(0,0," + std::to_string(c.width) + "," + std::to_string(c.height) + ")";
        EXPECT_NE(readTextFile(options_.outDir / "screen.txt").find(window), std::string::npos);
        EXPECT_EQ(UIDevice::currentDevice()->modelIdentifier(), c.model);
    }
}

// A text scrolled away sideways, further down a list, or already shown.
TEST_F(SimulatorRunTest, ScrollToDragsTheScrollViewsUntilTheTextShows) {
    // A tap does not scroll by itself: the label starts at x 1100, far outside the screen.
    EXPECT_EQ(run("tap \"进入\"\ntap \"右端\"\n").exitCode, kExitStepFailed) << "it lies off the screen";
    SetUp();
    // Row 15 has no view until the list has moved past offset 230, so scroll-to cannot look up its
    // place beforehand and has to drag and look again. Going back to #row1 covers the other
    // direction.
    ASSERT_EQ(run("tap \"进入\"\nscroll-to \"右端\"\nexpect \"右端\"\nscroll-to \"第15行\"\nexpect \"第15行\"\n"
                  "scroll-to #row1\nexpect \"第1行\"\n")
                  .exitCode,
              kExitSuccess)
        << err_.str();
    EXPECT_GT(record().stripOffset, 0);
    // Shown already: nothing moves.
    SetUp();
    // Both texts show at launch, so the offsets checked below have to stay at 0.
    ASSERT_EQ(run("tap \"进入\"\nscroll-to \"你好\"\nscroll-to \"第1行\"\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_EQ(record().stripOffset, 0);
    EXPECT_EQ(record().listOffset, 0);
    SetUp();
    // A text that no scroll view holds has to end in a failed step and not in endless dragging.
    auto result = run("tap \"进入\"\nscroll-to \"没有这行\"\n");
    EXPECT_EQ(result.exitCode, kExitStepFailed);
    EXPECT_NE(err_.str().find("nothing shows \"没有这行\""), std::string::npos) << err_.str();
}

TEST_F(SimulatorRunTest, BackgroundAndForegroundReachTheDelegate) {
    ASSERT_EQ(run("background\nforeground\n").exitCode, kExitSuccess) << err_.str();
    // The first "active" comes from the launch. Going to the background gives two calls and coming
    // back two more, in this order.
    EXPECT_EQ(record().lifeCycle,
              (std::vector<std::string>{"active", "resign", "background", "foreground", "active"}));
    // The steps have to alternate: foreground while already in front and a second background both
    // fail.
    for (const char* script : {"foreground\n", "background\nbackground\n"}) {
        SetUp();
        EXPECT_EQ(run(script).exitCode, kExitStepFailed) << script;
    }
}

TEST_F(SimulatorRunTest, OpenURLReachesTheDelegate) {
    // A URL the app declines does not fail the step, so both lines succeed and the echo tells them
    // apart.
    ASSERT_EQ(run("open-url \"simtest://page?id=1\"\nopen-url \"other://x\"\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_EQ(record().openedURLs, (std::vector<std::string>{"simtest://page?id=1", "other://x"}));
    const std::string echo = out_.str();
    EXPECT_LT(echo.find("the app handled the URL"), echo.find("the app did not handle the URL")) << echo;
}

TEST_F(SimulatorRunTest, OpenLinkFillsInTheBackendPortsAndAsksTheApp) {
    std::vector<std::string> links;
    // The opener belongs to ScriptRunner and not to a run, so it lasts through SetUp. It holds
    // links by reference, so it has to be gone before this test returns.
    ScriptRunner::setLinkOpener([&](const std::string& url) {
        links.push_back(url);
        // Refuses addresses containing "none"; a refusal makes the step fail, unlike a declined
        // open-url.
        return url.find("none") == std::string::npos;
    });
    ASSERT_EQ(run("open-link \"http://127.0.0.1:${web}/member\"\n").exitCode, kExitSuccess) << err_.str();
    // The placeholder is replaced by nothing and a notice is printed, yet the link still goes to
    // the opener.
    EXPECT_EQ(links, std::vector<std::string>{"http://127.0.0.1:/member"}) << "no backend: the port stays empty";
    EXPECT_NE(out_.str().find("no value for ${web}"), std::string::npos) << out_.str();
    SetUp();
    EXPECT_EQ(run("open-link \"http://none.test/\"\n").exitCode, kExitStepFailed);
    // Taken out for the last run, which checks that open-link fails when there is nothing to ask,
    // and so that later tests do not find it.
    ScriptRunner::setLinkOpener(nullptr);
    SetUp();
    EXPECT_EQ(run("open-link \"http://h.test/\"\n").exitCode, kExitStepFailed) << "no opener installed";
}

TEST_F(SimulatorRunTest, SwipesMoveAFingerAcrossTheScreen) {
    // The welcome window goes first, as it lies over the swipe area. Right and up are valid steps
    // that the recognizer, set to left, does not count.
    ASSERT_EQ(run("tap \"进入\"\nswipe left\nswipe right\nswipe up\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_EQ(record().swipesLeft, 1);
}

TEST_F(SimulatorRunTest, HoldKeepsTheFingerDownForItsSecondsThenLiftsInside) {
    // The finger goes down, the clock moves 2.5 s and the finger lifts inside the button, so the
    // hold also counts as one tap.
    ASSERT_EQ(run("tap \"进入\"\nhold #plus 2.5\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_EQ(record().identifiedTaps, 1);
    EXPECT_DOUBLE_EQ(record().plusHeldSeconds, 2.5);
    SetUp();
    EXPECT_EQ(run("tap \"进入\"\nhold #nothing 1\n").exitCode, kExitStepFailed);
    EXPECT_NE(err_.str().find("no view on screen has the identifier nothing"), std::string::npos) << err_.str();
    SetUp();
    EXPECT_EQ(run("hold #plus 1\n").exitCode, kExitStepFailed) << "the welcome window covers the button";
    EXPECT_NE(err_.str().find("covered by a window above it"), std::string::npos) << err_.str();
    // The covered button got no touch at all, not even a short one.
    EXPECT_EQ(record().identifiedTaps, 0);
}

TEST_F(SimulatorRunTest, ScriptErrorsExitWithTwoBeforeTheAppStarts) {
    auto result = run("tap \"进入\"\nfly away\n");
    EXPECT_EQ(result.exitCode, kExitUsage);
    EXPECT_NE(err_.str().find("<stdin>:2: unknown command \"fly\""), std::string::npos) << err_.str();
    EXPECT_EQ(record().launches, 0);

    // With a path here the script comes from that file and not from the input stream, so the empty
    // text given to run does not matter.
    options_.script = (testenv::sandboxRoot() / "missing.tour").string();
    EXPECT_EQ(run("").exitCode, kExitUsage);
    EXPECT_NE(err_.str().find("cannot read the script"), std::string::npos) << err_.str();
}

TEST_F(SimulatorRunTest, AnAppThatDoesNotStartIsReported) {
    // This entry returns at once, without ever starting an application.
    auto result = run("wait 1\n", [](int, char**) { return 1; });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(err_.str().find("the app did not start"), std::string::npos) << err_.str();
}

TEST_F(SimulatorRunTest, TheLocationPermissionIsSetBeforeTheAppStarts) {
    const std::vector<std::pair<std::string, CLAuthorizationStatus>> cases = {
        {"not-determined", CLAuthorizationStatus::NotDetermined},
        {"authorized", CLAuthorizationStatus::AuthorizedWhenInUse},
        {"denied", CLAuthorizationStatus::Denied},
        {"restricted", CLAuthorizationStatus::Restricted},
    };
    for (const auto& [state, status] : cases) {
        SCOPED_TRACE(state);
        options_.locationAccess = state;
        // Optional, so that an entry that is never called leaves it empty and fails the
        // comparison, instead of passing for some default status.
        std::optional<CLAuthorizationStatus> seen;
        ASSERT_EQ(run("wait 0\n",
                      [&seen](int argc, char** argv) {
                          // Read before simTestAppMain, so it shows the state the app would find
                          // at its very first line.
                          seen = CLLocationManager::authorizationStatus();
                          return simTestAppMain(argc, argv);
                      })
                      .exitCode,
                  kExitSuccess)
            << err_.str();
        EXPECT_EQ(seen, status);
    }
}

TEST_F(SimulatorRunTest, FreshWipesAnEarlierInstallButNeverOtherFiles) {
    const fs::path sandbox = options_.outDir / "sandbox";
    fs::create_directories(sandbox / "Documents");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run looks at it.
    std::ofstream(sandbox / "Documents" / "old.txt") << "old";
    ASSERT_EQ(run("wait 0\n").exitCode, kExitSuccess);
    EXPECT_TRUE(fs::exists(sandbox / "Documents" / "old.txt")) << "kept without --fresh";

    options_.fresh = true;
    ASSERT_EQ(run("wait 0\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_FALSE(fs::exists(sandbox / "Documents" / "old.txt"));
    // The wipe is followed by setting up the folders again, so the app finds Documents at its
    // launch.
    EXPECT_TRUE(fs::is_directory(sandbox / "Documents")) << "a new install's folders";

    // The photo library beside the app's folders stays, pictures and all.
    fs::create_directories(sandbox / "PhotoLibrary");
    std::ofstream(sandbox / "PhotoLibrary" / "beach.png") << "png";
    std::ofstream(sandbox / "Documents" / "old.txt") << "old";
    // fresh is still set, so this run wipes again: the same old file goes while the picture beside
    // it stays.
    ASSERT_EQ(run("wait 0\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_FALSE(fs::exists(sandbox / "Documents" / "old.txt"));
    EXPECT_TRUE(fs::exists(sandbox / "PhotoLibrary" / "beach.png"));

    const fs::path other = testenv::sandboxRoot() / "notes";
    fs::create_directories(other);
    std::ofstream(other / "notes.txt") << "mine";
    // A folder holding the user's own file is refused as a whole, with the usage exit code, and
    // nothing in it is touched.
    options_.sandbox = other;
    EXPECT_EQ(run("wait 0\n").exitCode, kExitUsage);
    EXPECT_NE(err_.str().find("refusing to wipe"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(other / "notes.txt"));
}

// A run from the command line removes the shots an earlier run wrote into its
// out folder, once its script is read, and nothing else: not a file of the
// caller's, nor a path a broken list names outside the folder.
TEST_F(SimulatorRunTest, ACommandLineRunRemovesOnlyTheEarlierRunsShots) {
    options_.clearEarlierShots = true;
    ASSERT_EQ(run("shot first\nshot second\n").exitCode, kExitSuccess) << err_.str();
    ASSERT_TRUE(fs::exists(options_.outDir / "second.txt"));
    // Looks like a shot but is not on the list of shots, and the list decides what is removed.
    std::ofstream(options_.outDir / "mine.png") << "mine";
    const fs::path outside = testenv::sandboxRoot() / "outside.png";
    std::ofstream(outside) << "outside";
    // Adds broken entries to the earlier run's list. Names stand there without an ending, so
    // "../outside" would lead to outside.png, one folder above the out folder.
    std::ofstream(options_.outDir / ScreenShooter::kShotList, std::ios::app) << "../outside\n.hidden\n";

    // The shot before the bad line is not taken either: the script is refused before any step and
    // before the clearing.
    EXPECT_EQ(run("shot first\nbogus\n").exitCode, kExitUsage);
    EXPECT_TRUE(fs::exists(options_.outDir / "second.png")) << "a script refused removes nothing";

    ASSERT_EQ(run("shot first\n").exitCode, kExitSuccess) << err_.str();
    struct Case {
        const char* file;
        bool kept;
    };
    // The first shot was removed and written again; the second was removed with its text tree, as
    // this run did not take it.
    const Case cases[] = {{"first.png", true}, {"first.txt", true},  {"second.png", false},
                          {"second.txt", false}, {"mine.png", true}};
    for (const auto& c : cases) EXPECT_EQ(fs::exists(options_.outDir / c.file), c.kept) << c.file;
    EXPECT_TRUE(fs::exists(outside));

    // In-process runs (the tour tests) keep what is there.
    options_.clearEarlierShots = false;
    ASSERT_EQ(run("shot second\n").exitCode, kExitSuccess) << err_.str();
    // A run without any shots is the sharper check: with clearing on, it would remove the shot
    // just taken.
    ASSERT_EQ(run("wait 0\n").exitCode, kExitSuccess) << err_.str();
    EXPECT_TRUE(fs::exists(options_.outDir / "second.png"));
}


// The test app's entry, counting its launches in the sandbox (which a
// relaunch keeps) before it starts.
int countingTestAppMain(int argc, char** argv) {
    const fs::path counter = Sandbox::documents() / "launches.txt";
    int launches = 0;
    std::ifstream(counter) >> launches;
    std::ofstream(counter) << launches + 1;
    return simTestAppMain(argc, argv);
}

// Returns text and not a number, so that a missing file gives an empty string and not a count of
// 0.
std::string launchCount(const fs::path& sandbox) {
    std::string text;
    std::ifstream(sandbox / "Documents" / "launches.txt") >> text;
    return text;
}


TEST_F(SimulatorRunTest, RelaunchStartsTheAppAgainInAProcessOfItsOwnOnTheSameSandbox) {
    // Starts from an empty sandbox, so that the count begins with this run.
    options_.fresh = true;
    // Tapping "进入" closed the welcome window in the first launch; that it shows again after the
    // relaunch means the app's memory did not carry over.
    auto result = run("tap \"进入\"\nshot first\nrelaunch\nexpect \"进入\"\nshot second\n", countingTestAppMain);
    ASSERT_EQ(result.exitCode, kExitSuccess) << out_.str() << err_.str();
    // The shots and outcomes of both launches come back in one result, and the line and step
    // numbers run on: step 4 is the first of the second launch.
    EXPECT_EQ(result.shots, (std::vector<std::string>{"first", "second"}));
    std::vector<int> lines;
    for (const auto& outcome : result.outcomes) lines.push_back(outcome.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NE(out_.str().find("[4] expect \"进入\""), std::string::npos) << out_.str();
    EXPECT_EQ(launchCount(options_.outDir / "sandbox"), "2");
    // Both launches ran in child processes: this process never launched the app.
    EXPECT_EQ(record().launches, 0);
    EXPECT_TRUE(fs::exists(options_.outDir / "first.png"));
    EXPECT_TRUE(fs::exists(options_.outDir / "second.png"));
}

// The test app's entry, noting the run loop's clock as each launch starts.
int clockNotingTestAppMain(int argc, char** argv) {
    std::ofstream(Sandbox::documents() / "launch-clocks.txt", std::ios::app) << std::fixed << RunLoop::main().now()
                                                                           << "\n";
    return simTestAppMain(argc, argv);
}

// As a phone's clock, the device's goes on from one launch to the next (a
// day can turn between them), and a shared clock file follows it.
TEST_F(SimulatorRunTest, TheDeviceClockGoesOnFromLaunchToLaunch) {
    options_.fresh = true;
    constexpr double kStart = 1797551940;  // 23:59:00 UTC
    options_.virtualClockStart = kStart;
    options_.sharedClock = testenv::sandboxRoot() / "device-clock";
    // The launches start at 0, 50 and 65 s after kStart. Midnight is 60 s after it, so the third
    // one starts on the next day, at 00:00:05. The last half second belongs to no start and shows
    // in clockAtEnd alone.
    auto result = run("wait 50\nrelaunch\nwait 15\nrelaunch\nwait 0.5\n", clockNotingTestAppMain);
    ASSERT_EQ(result.exitCode, kExitSuccess) << out_.str() << err_.str();
    std::vector<double> starts;
    std::ifstream clocks(options_.outDir / "sandbox" / "Documents" / "launch-clocks.txt");
    for (double start = 0; clocks >> start;) starts.push_back(start);
    EXPECT_EQ(starts, (std::vector<double>{kStart, kStart + 50, kStart + 65}));
    ASSERT_TRUE(result.clockAtEnd.has_value());
    EXPECT_DOUBLE_EQ(*result.clockAtEnd, kStart + 65.5);
    std::string error;
    // Opened anew from its file after the run, as another process would do it, and it has to give
    // the same time as the result.
    const auto shared = SharedClock::open(options_.sharedClock, &error);
    ASSERT_NE(shared, nullptr) << error;
    EXPECT_DOUBLE_EQ(shared->now(), kStart + 65.5);
}

// The test app's entry, adding its process id to the sandbox's list.
int pidNotingTestAppMain(int argc, char** argv) {
    std::ofstream(Sandbox::documents() / "launch-pids.txt", std::ios::app) << ::getpid() << std::endl;
    return simTestAppMain(argc, argv);
}

// Whether process PID runs (a zombie has ended).
bool processRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t state = line.rfind(')') + 2;
    return state < line.size() && line[state] != 'Z';
}

// Killed midway, however hard, the simulator leaves no launch of its own
// following the script alone: here the second launch's hour on the real clock.
TEST_F(SimulatorRunTest, ALaunchEndsWithTheSimulatorThatStartedIt) {
    options_.fresh = true;
    // On the virtual clock the hour would pass at once and the launch would end by itself, which
    // proves nothing.
    options_.virtualTime = false;
    const fs::path pids = options_.outDir / "sandbox" / "Documents" / "launch-pids.txt";
    // The simulator gets a process of its own, so that it can be killed without ending the test.
    const pid_t simulatorPid = ::fork();
    ASSERT_GE(simulatorPid, 0);
    // The child leaves through _exit and so never returns into the test framework, nor runs the
    // exit handlers it inherited from the parent.
    if (simulatorPid == 0) {
        std::istringstream in("wait 0\nrelaunch\nwait 3600\n");
        std::ostringstream out, err;
        ::_exit(Simulator::run(options_, pidNotingTestAppMain, {&in, &out, &err}).exitCode);
    }
    // Reads the file anew at each call; until the first launch has written it, the list is empty.
    auto launchPids = [&] {
        std::vector<pid_t> found;
        std::ifstream list(pids);
        for (pid_t pid = 0; list >> pid;) found.push_back(pid);
        return found;
    };
    // Generous: the suite starts many processes at once.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (launchPids().size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The list is taken while the simulator lives, but its size is checked after the kill and the
    // waitpid, so that a failed check leaves neither a running simulator nor a zombie.
    const std::vector<pid_t> launches = launchPids();
    ::kill(simulatorPid, SIGKILL);
    int status = 0;
    ::waitpid(simulatorPid, &status, 0);
    ASSERT_EQ(launches.size(), 2u) << "the second launch did not start";
    const pid_t second = launches[1];
    // The launch is the simulator's child and not this process's, so waitpid cannot be used on it;
    // its end is looked for in /proc, with time allowed for it to notice.
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (processRuns(second) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(processRuns(second)) << "launch " << second << " outlived the simulator";
    // After a failure the launch would go on for up to an hour, so the test ends it itself.
    if (processRuns(second)) ::kill(second, SIGKILL);
}

TEST_F(SimulatorRunTest, AFailingLaunchEndsTheRunWithoutTheNextLaunch) {
    options_.fresh = true;
    // The first launch fails on its only step, so the relaunch is never reached: no shot is taken,
    // and the sandbox has counted one launch.
    auto result = run("expect \"不在屏幕上\"\nrelaunch\nshot second\n", countingTestAppMain);
    EXPECT_EQ(result.exitCode, kExitStepFailed);
    EXPECT_TRUE(result.shots.empty());
    EXPECT_NE(err_.str().find("line 1:"), std::string::npos) << err_.str();
    EXPECT_EQ(launchCount(options_.outDir / "sandbox"), "1");
}

}  // namespace
