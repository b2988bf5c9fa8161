#pragma once
// Shared pieces of the welcome, news, widget and image-cache tests: a clean
// application, screen and user defaults before every test, the news-search
// server on loopback (one per test process, since the shared HTTP client
// takes its base address once), pictures as PNG data, and a launch of the
// welcome screen as the start-up makes it.
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "support/servers/HttpTestServer.h"

class OVWelcomeViewController;
class UIImage;
class UINavigationController;
class UIWindow;

namespace welcometest {

// The news-search server; "/search.jsp" answers 404 unless a test routes it.
testsupport::HttpTestServer& newsServer();

// A solid picture encoded as PNG.
Bytes pngData(int width, int height, std::uint32_t rgba = 0x3366ccff);
Ref<UIImage> solidImage(int width, int height, std::uint32_t rgba = 0x3366ccff);

// A news-search reply with one item per picture address.
Value searchReply(const std::vector<std::string>& pictures);
// Stores a reply as the advertisement cache and, when `picture` is set, puts
// a picture for its first item into the image cache.
void seedAdvertisement(const std::string& pictureURL, bool cachePicture = true);
// A new process: the memory caches and user defaults are read again from disk.
void relaunchProcess();

// Waits until the shared client has no query on its way and its replies were
// handed over, so that no transfer outlives the test (and the process).
void settleNetwork();

// The welcome screen in its own window, inside a navigation controller, as
// the start-up shows it; the enter block counts and hides the window.
struct WelcomeLaunch {
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
    Ref<OVWelcomeViewController> welcome;
    std::shared_ptr<int> enterCount = std::make_shared<int>(0);

    int entered() const { return *enterCount; }
};
WelcomeLaunch launchWelcome();

}  // namespace welcometest
