/*
 * Builds images with known pixels, writes them as PNG files and points the main bundle at a folder
 * in the test's sandbox, so image code can be checked against exact values. A test would typically
 * switch the bundle first, then write images into the returned folder and load them by name. The
 * code under test shares process-wide state such as defaults, screen, device and push client, so a
 * reset hook registered at start-up puts it back.
 */
#include "UtilTestSupport.h"

#include <fstream>

#include "6_util/OVLocateTool.h"
#include "6_util/UIDevice+Category.h"
#include "device/location/CLLocationManager.h"
#include "device/push/PushClient.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

namespace utiltest {
namespace {
// The lambda runs while static objects are initialised; the bool only gives it something to
// initialise.
const bool registered = [] {
    testenv::addResetHook([] {
        NSUserDefaults::resetStandardUserDefaults();
        UIScreen::resetForTesting();
        UIApplication::resetForTesting();
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        UIImage::clearNamedCache();
        CLLocationManager::resetForTesting();
        OVLocateTool::resetForTesting();
        PushClient::shared()->resetForTesting();
    });
    return true;
}();
}  // namespace

Ref<UIImage> solidImage(int width, int height, std::uint32_t rgba, double scale) {
    // The width is widened before multiplying, so the byte count is not computed in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Each cast keeps the low eight bits of the shifted value: 0x11223344 gives the bytes 11,
        // 22, 33, 44 in that order.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return UIImage::imageWithPixels(width, height, std::move(pixels), scale);
}

Ref<UIImage> coordinateImage(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows follow each other without padding: in an image 10 wide, pixel (2, 1) starts at
            // byte (1 * 10 + 2) * 4 = 48.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // From 256 on the cast would wrap to 0 and positions would repeat.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 0;
            p[3] = 255;
        }
    }
    return UIImage::imageWithPixels(width, height, std::move(pixels));
}

std::filesystem::path useTemporaryMainBundle(const std::string& name) {
    (void)registered;
    const auto root = testenv::sandboxRoot() / name;
    std::filesystem::create_directories(root);
    NSBundle::setMainBundlePath(root.string());
    // Images cached by name could come from the previous bundle, so they are dropped once the path
    // has changed.
    UIImage::clearNamedCache();
    return root;
}

void writePNG(const Ref<UIImage>& image, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    const Bytes png = UIImagePNGRepresentation(image);
    // Binary mode keeps bytes that look like line ends from being translated.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace utiltest
