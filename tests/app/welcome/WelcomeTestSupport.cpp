/*
 * Launches the welcome screen against a loopback search server and clears up the state that such
 * launches leave behind. A reset hook, registered during static initialization, restores the
 * application state and touches the server, which on its first use also writes its address into
 * the deployment settings. A test then routes replies or seeds the cache, launches, and finally
 * drains the network, in that order. Launches and seeding meet only in the shared image cache and
 * user defaults, which is why a launch sees whatever was stored before it.
 */
#include "WelcomeTestSupport.h"

#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/imagecache/ImageCache.h"
#include "network/OVApiClent.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "welcome/OVWelcomeViewController.h"

namespace welcometest {

testsupport::HttpTestServer& newsServer() {
    // Built once and never deleted, so the server is not torn down among the other statics at
    // exit. The address is set in the same initializer, so no caller can get the server before the
    // setting is written.
    static testsupport::HttpTestServer* server = [] {
        auto* s = new testsupport::HttpTestServer();
        DeploymentSettings::shared().setString(-1, "newsSearchBaseUrl", s->baseURL() + "/");
        return s;
    }();
    return *server;
}

namespace {
// The initializer runs for its side effect: it registers the hook before the tests start.
const bool kResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        NSUserDefaults::resetStandardUserDefaults();
        ImageLoader::shared().cancelPrefetching();
        // Before anything asks for the shared HTTP client.
        auto& server = newsServer();
        // The server outlives each test, so a search route set by an earlier one has to be
        // replaced. Clearing the requests lets tests compare requestCount() with exact numbers.
        server.reply("GET", "/search.jsp", {404, "text/plain", "not found"});
        server.clearRequests();
    });
    return true;
}();
}  // namespace

Ref<UIImage> solidImage(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        // Writes the highest byte first, so 0x3366ccff becomes the bytes 33, 66, cc, ff: red,
        // green, blue, alpha.
        for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
    }
    return UIImage::imageWithPixels(width, height, std::move(pixels));
}

Bytes pngData(int width, int height, std::uint32_t rgba) {
    return UIImagePNGRepresentation(solidImage(width, height, rgba));
}

// Items are numbered from 1, so two addresses give the ids "1" and "2" and hits "2". An empty
// address still makes an item, which one of the no-advertisement cases relies on.
Value searchReply(const std::vector<std::string>& pictures) {
    Value items = Value::array();
    int id = 1;
    for (const auto& picture : pictures) {
        items.push_back({{"newsid", std::to_string(id)},
                         {"newstitle", "广告 " + std::to_string(id)},
                         {"newsurl", "http://127.0.0.1:9/ad/" + std::to_string(id) + ".html"},
                         {"newspic", picture}});
        ++id;
    }
    return Value{{"hits", std::to_string(pictures.size())}, {"kdid", "143839"}, {"pn", 1}, {"indexdata", items}};
}

void seedAdvertisement(const std::string& pictureURL, bool cachePicture) {
    OVInfoCacheUtil::sharedInstance()->saveInfoData(searchReply({pictureURL}),
                                                    OVInfoConstant::sharedInstance()->defaultAdCode());
    if (cachePicture) ImageCache_WebImage::storeImage(solidImage(8, 8), pictureURL);
}

void relaunchProcess() {
    ImageCache::shared().clearMemory();
    NSUserDefaults::resetStandardUserDefaults();
}

void settleNetwork() {
    auto queue = OVApiClent::sharedClient()->operationQueue();
    // The queue has to run empty before the settling below; the other way round, a reply still on
    // its way would be missed.
    testenv::waitFor([&] { return queue->operationCount() == 0; }, 10);
    // Replies are turned into models on a worker and handed to the main queue.
    testenv::settle();
}

WelcomeLaunch launchWelcome() {
    WelcomeLaunch launch;
    launch.welcome = New<OVWelcomeViewController>();
    launch.navigation = New<UINavigationController>(launch.welcome);
    launch.window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    launch.window->setWindowLevel(UIWindowLevelStatusBar - 1);
    // The welcome controller keeps the enter block, and the window keeps the controller through
    // the navigation controller. A strong capture would close that circle and the window would
    // never go away.
    Weak<UIWindow> weakWindow = launch.window;
    // The block shares the counter itself, so it goes on counting even when the window is gone,
    // and copies of the launch read the same number.
    auto count = launch.enterCount;
    launch.welcome->setDidSelectedEnter([weakWindow, count] {
        ++*count;
        if (auto window = weakWindow.lock()) window->setHidden(true);
    });
    // Shown first, never key, then given its root: as the start-up does.
    launch.window->setHidden(false);
    launch.window->setRootViewController(launch.navigation);
    launch.welcome->loadViewIfNeeded();
    launch.window->layoutIfNeeded();
    // Runs the work that is already due, so a launch without an advertisement has closed by the
    // time it is returned, while a countdown still stands at 3s.
    RunLoop::main().runDue();
    return launch;
}

}  // namespace welcometest
