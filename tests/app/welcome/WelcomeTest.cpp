// The welcome screen: launch advertisement, countdown, skip, the page of the
// advertisement, the fetch for the next launch, and the guide that stays off.
#include <gtest/gtest.h>

#include "WelcomeTestSupport.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/imagecache/ImageCache.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "welcome/OVLoadingView.h"
#include "welcome/OVWelcomeViewController.h"

using namespace welcometest;

namespace {

// Seeded launches store their picture in the image cache under this very address, so the welcome
// screen finds it there without a download.
const std::string kPicture = "http://127.0.0.1:9/pic/ad.png";

// Reads the entry through the same cache code that the saving helpers use, so a test sees what the
// next launch would find. Until a reply has been stored the result is not an object, which is what
// the first test polls for.
Value cachedAd() {
    return OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(OVInfoConstant::sharedInstance()->defaultAdCode());
}

class WelcomeTest : public ::testing::Test {
protected:
    // Each launch starts a fetch whose reply writes to the user defaults. Draining it here keeps a
    // late reply from landing in the state of the next test.
    void TearDown() override { settleNetwork(); }
    // A launch with the advertisement and its picture cached before.
    WelcomeLaunch launchWithAd() {
        // Seeding has to come before the launch: launchWelcome loads the view and runs the due
        // work, so with an empty cache the screen would already have closed when it returns.
        seedAdvertisement(kPicture);
        auto launch = launchWelcome();
        EXPECT_EQ(launch.entered(), 0);
        EXPECT_TRUE(launch.welcome->loadingView());
        return launch;
    }
    // Once the loading view is gone this gives "<closed>" instead of following a null reference,
    // so a countdown that ended too early shows up as a readable mismatch.
    std::string countdownText(const WelcomeLaunch& launch) {
        auto loading = launch.welcome->loadingView();
        return loading ? loading->timeLabel()->text() : std::string("<closed>");
    }
};

TEST_F(WelcomeTest, FirstLaunchClosesAtOnceAndFetchesTheAdvertisementForTheNextLaunch) {
    auto& server = newsServer();
    const std::string picture = server.url("/pic/ad1.png");
    auto png = pngData(16, 10);
    // The picture is 16 pixels wide so that the second launch can recognise it; the ones made by
    // seedAdvertisement are 8 by 8. Both routes must stand before the launch, because the search
    // otherwise answers 404.
    server.reply("GET", "/pic/ad1.png", {200, "image/png", std::string(png.begin(), png.end())});
    server.reply("GET", "/search.jsp", {200, "application/json", searchReply({picture}).dump()});

    auto first = launchWelcome();
    EXPECT_EQ(first.entered(), 1) << "nothing cached: the welcome window closes before it is seen";
    EXPECT_FALSE(first.welcome->loadingView());
    EXPECT_TRUE(first.window->isHidden());

    // The stored reply and the downloaded picture arrive one after the other, so each has its own
    // wait. The picture is looked for on disk, since relaunchProcess clears the memory cache
    // before the second launch.
    ASSERT_TRUE(testenv::waitFor([&] { return cachedAd().is_object(); }));
    ASSERT_TRUE(testenv::waitFor([&] { return ImageCache::shared().diskImageExists(picture); }));
    // The search is the first request of all: the picture's address only becomes known from its
    // reply.
    auto query = server.requests().front();
    EXPECT_EQ(query.path, "/search.jsp");
    EXPECT_EQ(query.queryValue("channel"), "20193");
    EXPECT_EQ(query.queryValue("kdid"), "143839");
    EXPECT_EQ(query.queryValue("dataType"), "json");
    EXPECT_EQ(query.queryValue("pc"), "1");
    EXPECT_EQ(query.queryValue("pn"), "1");
    EXPECT_EQ(cachedAd()["indexdata"][0]["newspic"], picture);

    relaunchProcess();
    // Reads the save time straight from the stored dictionary. A missing or unreadable date counts
    // as 0, so the wait further down simply goes on polling instead of failing on it.
    auto savedAt = [] {
        auto entry = NSUserDefaults::standardUserDefaults()->dictionaryForKey(OVInfoCacheUtil::infoDataKeyForCode("143839"));
        return PropertyList::dateSeconds(entry["infoDateKey"]).value_or(0);
    };
    // Must be read before the second launch, whose fetch overwrites the entry. The step of one
    // second then makes the new time strictly greater; with equal times the wait for savedAt() >
    // firstSave would never succeed.
    const double firstSave = savedAt();
    RunLoop::main().advance(1);  // the save time comes from the run loop's clock
    auto second = launchWelcome();
    EXPECT_EQ(second.entered(), 0);
    ASSERT_TRUE(second.welcome->loadingView());
    ASSERT_TRUE(second.welcome->adModel());
    EXPECT_EQ(second.welcome->adModel()->newspic, picture);
    auto shown = second.welcome->loadingView()->loadingImageView()->image();
    ASSERT_TRUE(shown) << "the cached picture is shown";
    EXPECT_EQ(shown->pixelWidth(), 16);
    // This launch's fetch stores the reply again but asks for the cached picture no more.
    ASSERT_TRUE(testenv::waitFor([&] { return savedAt() > firstSave; }));
    // A second download would only start after the reply was stored, so it gets time to reach the
    // server before the requests are counted.
    testenv::settle();
    std::size_t pictureRequests = 0;
    // The comparison adds 1 for the picture's path and 0 for others, so the two searches do not
    // disturb the count.
    for (const auto& r : server.requests()) pictureRequests += r.path == "/pic/ad1.png";
    EXPECT_EQ(pictureRequests, 1u);
}

TEST_F(WelcomeTest, CountdownShowsThreeTwoOneAndClosesAtThreeSeconds) {
    auto launch = launchWithAd();
    // This reference keeps the view alive after the screen has closed, so that its superview and
    // timer can still be examined.
    auto loading = launch.welcome->loadingView();
    EXPECT_EQ(countdownText(launch), "3s");
    // The steps sit on the edge of a tick: at 0.999 s the label still reads 3s, and the missing
    // 0.001 s turns it to 2s. It reads 1s at 2.0 s, and at 3.0 s the screen closes instead of
    // showing a zero.
    RunLoop::main().advance(0.999);
    EXPECT_EQ(countdownText(launch), "3s");
    RunLoop::main().advance(0.001);
    EXPECT_EQ(countdownText(launch), "2s");
    RunLoop::main().advance(1);
    EXPECT_EQ(countdownText(launch), "1s");
    EXPECT_EQ(launch.entered(), 0);
    RunLoop::main().advance(1);
    EXPECT_EQ(launch.entered(), 1);
    EXPECT_FALSE(loading->superview()) << "the advertisement view removes itself";
    EXPECT_FALSE(loading->timer()) << "the countdown stopped";
    // A repeating timer that was still alive would tick five more times here and could call the
    // enter block again.
    RunLoop::main().advance(5);
    EXPECT_EQ(launch.entered(), 1);
}

TEST(LoadingViewTest, AViewTakenOffTheScreenBeforeTheEndGoesAndItsCountdownStops) {
    int ended = 0;
    // The weak references outlive the inner block while the window and the view end with it. If
    // the timer held the view strongly, both would still be there afterwards.
    Weak<OVLoadingView> weak;
    Weak<NSTimer> timer;
    {
        auto window = New<UIWindow>();
        auto loading = New<OVLoadingView>(window->bounds());
        loading->setSkipBlock([&ended] { ++ended; });
        window->addSubview(loading);
        // One second of the three passes first, so the view is taken away in the middle of a
        // running countdown.
        RunLoop::main().advance(1);
        loading->removeFromSuperview();
        weak = loading;
        timer = loading->timer();
    }
    EXPECT_TRUE(weak.expired()) << "the countdown does not keep the view";
    EXPECT_TRUE(timer.expired()) << "the view's end stopped the countdown";
    // This goes well past the two seconds that were left. A count of zero shows that removing the
    // view is treated neither as a skip nor as the end of the countdown.
    RunLoop::main().advance(5);
    EXPECT_EQ(ended, 0);
}

TEST_F(WelcomeTest, SkipBeforeTheFirstTickClosesAtOnce) {
    auto launch = launchWithAd();
    auto loading = launch.welcome->loadingView();
    EXPECT_EQ(loading->skipButton()->currentTitle(), "跳过");
    UITestDriver driver(launch.window);
    // No time has passed since the launch, so the close that follows can only come from the tap
    // and not from a tick.
    ASSERT_TRUE(driver.tap(loading->skipButton()));
    EXPECT_EQ(launch.entered(), 1);
    EXPECT_FALSE(loading->superview());
    RunLoop::main().advance(5);
    EXPECT_EQ(launch.entered(), 1) << "the countdown closes nothing more";
}

TEST_F(WelcomeTest, TapInTheLastSecondOpensThePageAndReturningCloses) {
    auto launch = launchWithAd();
    EXPECT_TRUE(launch.navigation->isNavigationBarHidden()) << "no bar over the advertisement";
    // At 2.5 s two ticks have passed and the third is half a second away. The advance of 1.0 s
    // after the tap therefore crosses the 3.0 s mark, where a countdown left running would close
    // the window under the page.
    RunLoop::main().advance(2.5);
    EXPECT_EQ(countdownText(launch), "1s");
    UITestDriver driver(launch.window);
    ASSERT_TRUE(driver.tap(launch.welcome->loadingView()->loadingImageView()));
    // The flag is up as soon as the tap returns, before the run loop has had time to finish the
    // push.
    EXPECT_TRUE(launch.welcome->appearHide());
    RunLoop::main().advance(1.0);

    auto page = as<OVInfoWebBrowserViewController>(launch.navigation->topViewController());
    ASSERT_TRUE(page) << "the advertisement's page is pushed in the welcome window";
    EXPECT_EQ(page->informationModel(), launch.welcome->adModel());
    EXPECT_FALSE(launch.navigation->isNavigationBarHidden()) << "the page shows its bar";
    RunLoop::main().advance(3);
    EXPECT_EQ(launch.entered(), 0) << "the stopped countdown closes nothing";

    // The pop is animated, so the run loop gets a second to complete it. With the timer long
    // stopped, the count can only rise because the welcome screen appears again.
    launch.navigation->popViewControllerAnimated(true);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(launch.entered(), 1) << "coming back closes the welcome screen";
    EXPECT_TRUE(launch.navigation->isNavigationBarHidden());
}

// The seed is a function and not a ready entry, because the cases are built when the suite is set
// up while the cache must be filled inside the test, after the reset. The name becomes part of the
// test's name, so it has to be unique and free of spaces.
struct NoAdCase {
    const char* name;
    std::function<void()> seed;
};

class WelcomeNoAdTest : public WelcomeTest, public ::testing::WithParamInterface<NoAdCase> {};

TEST_P(WelcomeNoAdTest, ClosesAtOnce) {
    GetParam().seed();
    auto launch = launchWelcome();
    EXPECT_EQ(launch.entered(), 1);
    EXPECT_FALSE(launch.welcome->loadingView());
}

// Stores a reply exactly as given under the default code, so a case can use shapes that
// searchReply never builds, such as a string in place of the item list.
void saveAd(const Value& reply) {
    OVInfoCacheUtil::sharedInstance()->saveInfoData(reply, OVInfoConstant::sharedInstance()->defaultAdCode());
}

// The cases break the way to a visible advertisement at different links: the stored entry, its
// mapping to a model, the item list, the picture's address, and the cached picture with its
// decoding. Whichever link fails, the screen must close at once rather than show an empty view.
INSTANTIATE_TEST_SUITE_P(
    Cases, WelcomeNoAdTest,
    ::testing::Values(
        NoAdCase{"PictureNotCached", [] { seedAdvertisement(kPicture, false); }},
        NoAdCase{"EmptyItemList", [] { saveAd(Value{{"indexdata", Value::array()}}); }},
        NoAdCase{"EmptyPictureAddress", [] { seedAdvertisement("", false); }},
        NoAdCase{"ReplyThatDoesNotMap", [] { saveAd(Value{{"indexdata", "not a list"}}); }},
        NoAdCase{"DamagedPicture",
                 [] {
                     seedAdvertisement(kPicture, false);
                     // The bytes begin with the PNG signature and go on with junk. A check of the
                     // signature alone would accept them; only decoding reveals the damage.
                     auto bytes = toBytes("\x89PNG\r\n\x1a\n broken");
                     ImageCache::shared().storeImageData(std::make_shared<const Bytes>(bytes), kPicture);
                 }},
        NoAdCase{"DamagedCacheEntry",
                 [] {
                     // Writes past the cache helper to get an entry that exists but holds a bare
                     // string and no date. The literal code must equal the one defaultAdCode
                     // gives, otherwise the case would only test an empty cache.
                     NSUserDefaults::standardUserDefaults()->setDictionary(
                         OVInfoCacheUtil::infoDataKeyForCode("143839"), Value{{"infoDataKey", "garbage"}});
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WelcomeTest, FailedQueryKeepsThePreviousAdvertisement) {
    seedAdvertisement(kPicture);
    newsServer().reply("GET", "/search.jsp", {500, "text/plain", "down"});
    auto launch = launchWelcome();
    ASSERT_TRUE(testenv::waitFor([&] { return newsServer().requestCount() == 1; }));
    // The wait above ends when the request reaches the server, which is before the client has
    // dealt with the answer. The extra half second lets the failure be handled before the cache is
    // checked.
    RunLoop::main().advance(0.5);
    EXPECT_EQ(cachedAd()["indexdata"][0]["newspic"], kPicture);
}

TEST_F(WelcomeTest, ReplyWithoutItemsReplacesTheCacheButPrefetchesNothing) {
    seedAdvertisement(kPicture);
    newsServer().reply("GET", "/search.jsp", {200, "application/json", R"({"hits":"0","indexdata":[]})"});
    auto launch = launchWelcome();
    // The seeded entry has one item, so an empty list can only come from the new reply.
    ASSERT_TRUE(testenv::waitFor([&] { return cachedAd()["indexdata"].empty(); }));
    EXPECT_EQ(newsServer().requestCount(), 1u);
}

struct GuideCase {
    double screenHeight;
    std::vector<std::string> names;
};

class WelcomeGuideTest : public WelcomeTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(WelcomeGuideTest, ImageNamesFollowTheScreenHeightAndTheGuideStaysOff) {
    // The height must be set before the launch, which takes the window's size from the screen.
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 320, GetParam().screenHeight});
    // Both a mark of 0, which is also what an unset key reads as, and a mark of 3 must leave the
    // guide off. Each pass has a launch with a counter of its own, so entered() is 1 both times.
    for (int mark : {0, 3}) {
        NSUserDefaults::standardUserDefaults()->setInteger(OVWelcomeViewController::kGuideUserDefaultKey, mark);
        auto launch = launchWelcome();
        EXPECT_EQ(launch.welcome->imageArray(), GetParam().names);
        EXPECT_FALSE(launch.welcome->showGuideView());
        EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(OVWelcomeViewController::kGuideUserDefaultKey),
                  mark)
            << "the mark is left as it was";
        EXPECT_EQ(launch.entered(), 1);
    }
}

// The heights pin the boundary: 481 still takes the short names, 482 is the first to take the long
// ones.
INSTANTIATE_TEST_SUITE_P(Heights, WelcomeGuideTest,
                         ::testing::Values(GuideCase{480, {"guide_image1", "guide_image2"}},
                                           GuideCase{481, {"guide_image1", "guide_image2"}},
                                           GuideCase{482, {"guide_image_l1", "guide_image_l2"}},
                                           GuideCase{667, {"guide_image_l1", "guide_image_l2"}}),
                         [](const auto& info) { return "Height" + std::to_string(int(info.param.screenHeight)); });

TEST_F(WelcomeTest, GuideWhenBuiltHasTwoPagesAndItsLastButtonEnters) {
    auto launch = launchWelcome();
    ASSERT_EQ(launch.entered(), 1);
    // With nothing cached the launch has already closed and hidden its window. It is shown again
    // so that taps can reach the guide, which is built by hand because a launch leaves it off.
    launch.window->setHidden(false);
    launch.welcome->createGuideView();
    UITestDriver driver(launch.window);
    const CGRect bounds = launch.welcome->view()->bounds();
    auto scroll = driver.findKind<UIScrollView>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->contentSize().width, bounds.width() * 2);
    EXPECT_TRUE(scroll->isPagingEnabled());
    // The enter button lies across the bottom of the last page.
    scroll->setContentOffset(CGPoint{bounds.width(), 0});
    // After scrolling by one page width the second page fills the window, so a point in window
    // coordinates, centred and 35 above the bottom, falls on its button.
    ASSERT_TRUE(driver.tapPoint(CGPoint{bounds.width() / 2, bounds.height() - 35}));
    // The first count is the launch closing by itself, the second is the button.
    EXPECT_EQ(launch.entered(), 2);
}

}  // namespace
