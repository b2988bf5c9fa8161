#pragma once
// The open-API tests: the IM open platform's fake on loopback (TLS under a
// CA made for the test), a session
// signed in with a token it issued, and a session delegate that writes down
// what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Util/ConfigManager.h"
#include "Common/Util/KWDataReport.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorSessionDelegate.h"
#include "core/Value.h"
#include "foundation/NSDate.h"
#include "network/http/HTTPOperationQueue.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"

namespace velmoropenapitest {

inline constexpr const char* kAppId = "1105230467";
inline constexpr const char* kOpenId = "5C1A9E0B7D3F42A68E1B0C9D7F3A2E41";

// Every callback as a line, and the responses by callback.
struct Heard : NSObject, VelmorSessionDelegate {
    std::vector<std::string> events;
    std::vector<Ref<APIResponse>> responses;
    std::optional<bool> incrAuthAnswer;
    std::vector<std::vector<std::string>> incrAuthAsked;

    void note(const std::string& event, const Ref<APIResponse>& response = nullptr) {
        events.push_back(event);
        if (response) responses.push_back(response);
    }
    void velmorDidLogin() override { note("login"); }
    void velmorDidNotLogin(bool cancelled) override { note(cancelled ? "not login: cancelled" : "not login"); }
    void velmorDidNotNetWork() override { note("no network"); }
    void didGetUnionID() override { note("union id"); }
    void velmorDidLogout() override { note("logout"); }
    void velmorFailedUpdate(std::int32_t reason) override { note("failed update " + std::to_string(reason)); }
    std::optional<bool> velmorNeedPerformIncrAuth(VelmorOAuth&, const std::vector<std::string>& permissions) override {
        incrAuthAsked.push_back(permissions);
        return incrAuthAnswer;
    }
    void getUserInfoResponse(const Ref<APIResponse>& r) override { note("user info", r); }
    void getListAlbumResponse(const Ref<APIResponse>& r) override { note("list album", r); }
    void getListPhotoResponse(const Ref<APIResponse>& r) override { note("list photo", r); }
    void checkPageFansResponse(const Ref<APIResponse>& r) override { note("page fans", r); }
    void addShareResponse(const Ref<APIResponse>& r) override { note("add share", r); }
    void addAlbumResponse(const Ref<APIResponse>& r) override { note("add album", r); }
    void uploadPicResponse(const Ref<APIResponse>& r) override { note("upload pic", r); }
    void addOneBlogResponse(const Ref<APIResponse>& r) override { note("add blog", r); }
    void addTopicResponse(const Ref<APIResponse>& r) override { note("add topic", r); }
    void getVipInfoResponse(const Ref<APIResponse>& r) override { note("vip info", r); }
    void getVipRichInfoResponse(const Ref<APIResponse>& r) override { note("vip rich info", r); }
};

// The platform's fake on loopback over TLS, the library's hosts pointed at
// it, and a fresh configuration in this test's sandbox.
class OpenPlatformTest : public ::testing::Test {
protected:
    OpenPlatformTest() : platform(kAppId, (testenv::sandboxRoot() / "im-open-platform").string()) {}

    void SetUp() override {
        platform.http().waitUntilServing();
        platform.install();
        ConfigManager::resetForTesting();
        KWDataReport::resetForTesting();
    }
    void TearDown() override {
        ConfigManager::resetForTesting();
        KWDataReport::resetForTesting();
        HTTPOperationQueue::setTrustedCAFile("");
    }

    testsupport::FakeVelmorOpenPlatform platform;
};

class OpenApiTest : public OpenPlatformTest {
protected:
    void SetUp() override {
        OpenPlatformTest::SetUp();
        heard = New<Heard>();
        session = VelmorOAuth::initWithAppId(kAppId, Weak<VelmorSessionDelegate>(heard));
        // The session's configuration requests are answered before the test begins.
        ASSERT_TRUE(testenv::settle());
        platform.http().clearRequests();
    }
    // Signed in with a token the platform issued, valid for an hour.
    void signIn(const std::string& openId = kOpenId) {
        session->setAccessToken(platform.issueToken(openId));
        session->setOpenId(openId);
        session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 3600));
    }
    void settle() { ASSERT_TRUE(testenv::settle()); }

    Ref<Heard> heard;
    Ref<VelmorOAuth> session;
};

}  // namespace velmoropenapitest
