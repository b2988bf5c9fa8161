#include "simulator/host/HostEntry.h"

#include "simulator/ScriptRunner.h"

#if __has_include("app/HostMain.h")
#include "app/HostMain.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"
#else
#endif

namespace simulator {

#if __has_include("app/HostMain.h")
namespace {

// The navigation controller on screen: the selected tab's, or the root's.
Ref<UINavigationController> hostVisibleNavigation() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return nullptr;
    Ref<UIViewController> root = window->rootViewController();
    if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(root)) root = tabs->selectedViewController();
    return std::dynamic_pointer_cast<UINavigationController>(root);
}

// As a link label of the app does: the router first, else the page in the
// signed web view.
bool hostOpenLink(const std::string& url) {
    auto navigation = hostVisibleNavigation();
    if (!navigation) return false;
    if (OVAppInnerJumpHelper::jumpUrlString(url, navigation)) return true;
    auto screen = OVAppInnerJumpHelper::screenFor({"OVPersonalCenterViewController", {{"htmlStr", url}}, {}, {}});
    if (!screen) return false;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
    return true;
}

}  // namespace
#endif

int runHostApp(int argc, char** argv) {
#if __has_include("app/HostMain.h")
    ScriptRunner::setLinkOpener(hostOpenLink);
    return hostMain(argc, argv);
#else
    // Until the host's entry exists: what it does, with the delegate's name.
    return UIApplicationMain(argc, argv, "", "AppDelegate");
#endif
}

}  // namespace simulator
