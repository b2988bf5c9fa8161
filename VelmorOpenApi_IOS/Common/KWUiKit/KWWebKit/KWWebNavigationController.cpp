/*
 * Chooses the background picture of a web page's navigation bar and lets the page on top decide
 * rotation. When its view loads, the controller asks for a picture path, and a missing path, file
 * or readable image leaves the bar as it was. No state is kept; the path is worked out afresh on
 * each call.
 */
#include "Common/KWUiKit/KWWebKit/KWWebNavigationController.h"

#include "Common/Tools/KwApiTool.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"

namespace {

constexpr const char* kWebNavigationDefaultBarImage = "VelmorOpenApi_IOS_Bundle.bundle/velmorSDKNavigationBar.png";

}  // namespace

KWWebNavigationController::KWWebNavigationController(Ref<UIViewController> root)
    : UINavigationController(std::move(root)) {}

// The NavigationBar entry has three outcomes: absent gives the kit's bundled picture, present but
// not text gives none, and text names the app's own file. A name such as "My.bundle/bar.png" is
// joined to the resource folder as it stands, while "bar.png" goes through the bundle's lookup.
std::optional<std::string> KWWebNavigationController::navigationBarImagePath() {
    const auto bundle = NSBundle::mainBundle();
    const Value resources = KwApiTool::getAppDefinePath();
    if (!resources.is_object() || !resources.contains("NavigationBar")) {
        return bundle->resourcePath() + "/" + kWebNavigationDefaultBarImage;
    }
    const Value& entry = resources["NavigationBar"];
    if (!entry.is_string()) return std::nullopt;
    const std::string name = entry.get<std::string>();
    if (str::contains(name, ".bundle")) return bundle->resourcePath() + "/" + name;
    return bundle->pathForResource(name, "");
}

void KWWebNavigationController::viewDidLoad() {
    UINavigationController::viewDidLoad();
    const auto path = navigationBarImagePath();
    if (!path || path->empty() || !NSFileManager::defaultManager().fileExists(*path)) return;
    auto image = UIImage::imageWithContentsOfFile(*path);
    if (!image) return;
    auto bar = navigationBar();
    const CGSize size = bar->bounds().size;
    image = image->stretchableImageWithLeftCapWidth(static_cast<int>(size.width), static_cast<int>(size.height));
    bar->setBackgroundImage(image, UIBarMetrics::Default);
}

UIInterfaceOrientationMask KWWebNavigationController::supportedInterfaceOrientations() const {
    auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : UIInterfaceOrientationMaskAll;
}

bool KWWebNavigationController::shouldAutorotate() const {
    auto top = topViewController();
    return top ? top->shouldAutorotate() : true;
}
