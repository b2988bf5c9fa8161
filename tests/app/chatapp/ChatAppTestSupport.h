#pragma once
// The chat-app library's tests: a fresh device (application, other apps,
// pasteboards, the library's state) on a chosen system version, an
// application delegate that hands opened URLs with their source to the
// facade, and small pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Auth/WapAuthHandler.h"
#include "Objects/BaseReq.h"
#include "Objects/BaseResp.h"
#include "PXApi.h"
#include "PXApiDelegate.h"
#include "Util/ParlaApiUtil.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/apps/DeviceApps.h"
#include "uikit/UIApplication.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIPasteboard.h"

namespace chatapptest {

inline constexpr const char* kAppId = "ca7c1e52ab90d34f18";

struct Listener : PXApiDelegate {
    std::vector<Ref<BaseReq>> requests;
    std::vector<Ref<BaseResp>> responses;
    void onReq(const Ref<BaseReq>& request) override { requests.push_back(request); }
    void onResp(const Ref<BaseResp>& response) override { responses.push_back(response); }
};

// Every opened URL goes to the facade with the app that opened it.
struct RoutingDelegate : UIApplicationDelegate {
    Listener* listener = nullptr;
    std::vector<std::string> opened;
    std::vector<bool> taken;
    bool applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) override {
        const std::string source = options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string());
        opened.push_back(url.absoluteString() + " from " + source);
        const bool took = PXApi::handleOpenURL(url, listener, source);
        taken.push_back(took);
        return took;
    }
};

inline void resetDevice() {
    DeviceApps::resetForTesting();
    UIApplication::resetForTesting();
    UIPasteboard::resetForTesting();
    PXApi::resetForTesting();
    WapAuthHandler::resetForTesting();
    ParlaApiUtil::resetForTesting();
    UIDevice::currentDevice()->setSystemVersion("9.3");
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDevice();
        delegate = std::make_shared<RoutingDelegate>();
        delegate->listener = &listener;
        UIApplication::sharedApplication()->launch(delegate, Value::object());
    }
    void TearDown() override { resetDevice(); }

    // The device runs an older system: the pasteboard layout of before version 7.
    static void useSystem(const std::string& version) {
        UIDevice::currentDevice()->setSystemVersion(version);
        ParlaApiUtil::resetForTesting();
    }
    // The other app runs, and answers, on the next turns.
    static void switchOver() {
        for (int turn = 0; turn < 4; ++turn) RunLoop::main().runDue();
    }

    Listener listener;
    std::shared_ptr<RoutingDelegate> delegate;
};

inline Bytes pictureBytes(int side = 2) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4), 0x80);
    return UIImagePNGRepresentation(UIImage::imageWithPixels(side, side, std::move(rgba)));
}

}  // namespace chatapptest
