/*
 * Gives each test a clean device and a way to see what reaches the application. An opened URL goes
 * from the shared application to the routing delegate, which notes it and offers it to the two
 * interfaces in turn; these call the listener, whose lists the tests read. Nearly all the
 * library's state is in singletons, so the fixture resets them both before and after a test. A
 * derived fixture has to call the base SetUp before its own set-up, or the reset wipes it.
 */
#pragma once
// The IM library's tests: a fresh device (application, other apps,
// pasteboards, the library's stores), an application delegate that hands
// opened URLs to the library, and small picture bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "storage/NSBundle.h"
#include "device/apps/DeviceApps.h"
#include "uikit/UIApplication.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIImage.h"
#include "uikit/UIPasteboard.h"
#include "Common/Tools/KWOError.h"
#include "Common/Util/ConfigManager.h"
#include "VelmorApiInterface.h"
#include "VelmorApiInterfaceDelegate.h"
#include "VelmorApiReplyGate.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Core/ZKApiLog.h"
#include "ZKApi/Core/ZKApiReplyGate.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "ZKApi/ZKApiInterface/ZKApiInterface.h"
#include "ZKApi/ZKApiInterface/ZKApiInterfaceDelegate.h"
#include "ZKApi/ZKApiInterface/ZKBaseReq.h"
#include "ZKApi/ZKApiInterface/ZKBaseResp.h"

namespace velmortest {

inline constexpr const char* kCallbackScheme = "ZK41E07A83";
// Peers open version-1 URLs with this scheme; the digits in it are the app id that the version-1
// requests carry.
inline constexpr const char* kVersion1Scheme = "velmor1105230467.content";

// Hears the share facade and the version-1 interface.
struct Listener : ZKApiInterfaceDelegate, VelmorApiInterfaceDelegate {
    std::vector<Ref<ZKBaseReq>> requests;
    std::vector<Ref<ZKBaseResp>> responses;
    std::vector<Ref<VelmorApiReq>> v1Requests;
    std::vector<Ref<VelmorApiResp>> v1Responses;
    std::optional<bool> v1Answer = true;  // nullopt: does not implement onVelmorReq
    void onReq(const Ref<ZKBaseReq>& request) override { requests.push_back(request); }
    void onResp(const Ref<ZKBaseResp>& response) override { responses.push_back(response); }
    void isOnlineResponse(const std::map<std::string, std::string>&) override {}
    // Recorded before the answer is given, so a test can see that a request arrived whatever
    // v1Answer holds.
    std::optional<bool> onVelmorReq(const Ref<VelmorApiReq>& request) override {
        v1Requests.push_back(request);
        return v1Answer;
    }
    std::optional<bool> onVelmorResp(const Ref<VelmorApiResp>& response) override {
        v1Responses.push_back(response);
        return true;
    }
};

// The app's delegate as the share client would be: every opened URL goes to
// the share facade, then the version-1 interface.
struct RoutingDelegate : UIApplicationDelegate {
    // Not owned: the fixture holds the listener and sets this before launch.
    Listener* listener = nullptr;
    std::vector<std::string> opened;
    bool applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) override {
        // A missing source becomes an empty string, which the interfaces then see as an unnamed
        // sender.
        const std::string source = options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string());
        opened.push_back(url.absoluteString() + " from " + source);
        // The version-1 interface is asked just when the share facade returns false, so a URL
        // taken by the first does not reach the second.
        return ZKApiInterface::handleOpenURL(url, listener, source) ||
               VelmorApiInterface::handleOpenURL(url, listener, source);
    }
};

// Puts the shared singletons back to their first state. One that is left out here carries its data
// into the next test, so new shared state belongs in this list.
inline void resetDevice() {
    ZKApi::resetErrorPageForTesting();
    DeviceApps::resetForTesting();
    UIApplication::resetForTesting();
    UIPasteboard::resetForTesting();
    ZKApiDatastore::resetForTesting();
    ZKApiReplyGate::resetForTesting();
    VelmorApiReplyGate::resetForTesting();
    ZKApiLog::resetForTesting();
    KWOError::resetForTesting();
    ConfigManager::resetForTesting();
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before launch, since it also throws away the shared application that is
        // launched here.
        resetDevice();
        delegate = std::make_shared<RoutingDelegate>();
        delegate->listener = &listener;
        UIApplication::sharedApplication()->launch(delegate, Value::object());
    }
    // Drops the application before the fixture's members go, as the delegate it was launched with
    // points to the listener.
    void TearDown() override { resetDevice(); }

    Listener listener;
    std::shared_ptr<RoutingDelegate> delegate;
};

// Four bytes a pixel, so side 2 fills 16 bytes. The result is a real PNG, for code that refuses
// bytes it cannot decode.
inline Bytes pictureBytes(int side = 2) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4), 0x80);
    return UIImagePNGRepresentation(UIImage::imageWithPixels(side, side, std::move(rgba)));
}

}  // namespace velmortest
