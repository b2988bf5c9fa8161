#pragma once
// The library's screens under test: a clean application and screen before
// every test, an app window standing for the host, photos of any size, and
// a signed-in session against the platform fake whose delegate also hears
// the avatar's outcome and close.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/KWUiKit/KWUiKit.h"
#include "Common/KWUiKit/SetHeadImageViewController.h"
#include "Common/KWUiKit/UINotifyView.h"
#include "OpenApi/KWSetUserHeadpic.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "uikit/UIImage.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "velmor/openapi/OpenApiTestSupport.h"
#include "../../platform/uikit/ControllerTestSupport.h"

namespace velmorkittest {

// The library's drawn pictures for every test.
inline const bool kVelmorKitResetRegistered = [] {
    testenv::addResetHook([] { GeneratedResources::setPath(buildpaths::generatedResourcesDir()); });
    return true;
}();

// A photo of that many pixels, left half red and right half blue, so a crop
// shows where it was taken.
inline Ref<UIImage> photo(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            const bool left = x < width / 2;
            rgba[at] = left ? 220 : 30;
            rgba[at + 1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            rgba[at + 2] = left ? 40 : 200;
            rgba[at + 3] = 255;
        }
    }
    return UIImage::imageWithPixels(width, height, std::move(rgba));
}

// Hears the session's outcome including the avatar's.
struct KitHeard : velmoropenapitest::Heard {
    Ref<UIViewController> closedController;
    int closes = 0;
    void setUserHeadpicResponse(const Ref<APIResponse>& r) override { note("head pic", r); }
    void velmorOAuthDoCloseViewController(VelmorOAuth&, const Ref<UIViewController>& controller) override {
        ++closes;
        closedController = controller;
        note("close");
    }
};

// The host app's own full-screen window.
inline Ref<UIWindow> hostWindow() {
    auto window = New<UIWindow>();
    auto root = New<UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}

class KitSessionTest : public velmoropenapitest::OpenApiTest {
protected:
    void SetUp() override {
        OpenApiTest::SetUp();
        kitHeard = New<KitHeard>();
        heard = kitHeard;
        session = VelmorOAuth::initWithAppId(velmoropenapitest::kAppId, Weak<VelmorSessionDelegate>(kitHeard));
        app = hostWindow();
    }
    Ref<KWSetUserHeadpic> record(const Ref<UIImage>& image, std::optional<std::string> fileName = std::nullopt) {
        auto params = KWSetUserHeadpic::dictionary();
        params->setParamImage(image);
        if (fileName) params->setParamFileName(*fileName);
        return params;
    }
    // The screen in the kit's window.
    Ref<SetHeadImageViewController> windowScreen() {
        const auto& kit = session->kwUiKit();
        if (!kit || !kit->window()) return nullptr;
        return as<SetHeadImageViewController>(kit->window()->rootViewController());
    }

    Ref<KitHeard> kitHeard;
    Ref<UIWindow> app;
};

}  // namespace velmorkittest
