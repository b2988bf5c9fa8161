// The QR card read back by the scanner, camera permission states, and
// position links: consent, location off, restricted or failing, the sign-in
// offer without a user, and the blob handed over.
#include "PersonalScreenTest.h"
#include "community/OVPostApiData.h"
#include "6_util/NSBundle+Orvyn.h"
#include "core/RunLoop.h"
#include "device/capture/CameraScene.h"
#include "device/capture/CaptureAuthorization.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "device/qrcode/QRCodeDetector.h"
#include "device/qrcode/QRCodeGenerator.h"
#include "foundation/NSURL.h"
#include "network/settings/DeploymentSettings.h"
#include "personal/qrcode/BgView.h"
#include "personal/qrcode/OVPersonalQRCodeViewController.h"
#include "personal/qrcode/OVPositionLink.h"
#include "personal/qrcode/OVScanViewController.h"
#include "router/OVAppInnerJumpHelper.h"
#include "storage/NSError.h"
#include "session/OVAppConstant.h"
#include "uikit/UIImageView.h"

namespace {

// Drives the scanner page against simulated camera, permission and location services. A text is
// drawn as a QR picture and put before the camera, the run loop is advanced, and what the page
// hands to its callback is collected in the fixture. For the maker's link used in most position
// tests, the text is held back until the user has consented and a location has arrived; refusal
// hands it over unchanged. Time moves only when a test advances the run loop, so each advance
// marks a point where pending work may happen.
constexpr const char* kMakerPositionLink = "http://maker.example.test/check?position=#position#";

// The camera scene, the capture permission and the location manager keep static state, so they are
// reset both before and after each test; otherwise a denied permission or a shown code would leak
// into the next one.
class ScannerTest : public personaltest::PersonalScreenTest {
protected:
    void SetUp() override {
        PersonalScreenTest::SetUp();
        CameraScene::resetForTesting();
        CaptureAuthorization::resetForTesting();
        CLLocationManager::resetForTesting();
        DeploymentSettings::shared().setString(3, "kOfficialDomain", "maker.example.test");
        DeploymentSettings::shared().setString(3, "kCookieDomain", "maker.example.test");
        OVAppConstant::sharedInstance().reset();
    }
    void TearDown() override {
        CameraScene::resetForTesting();
        CaptureAuthorization::resetForTesting();
        CLLocationManager::resetForTesting();
    }
    // The short advance starts the scanner but is not long enough for a permission answer to
    // arrive, and CameraStates relies on that.
    Ref<OVScanViewController> openScanner() {
        auto scanner = New<OVScanViewController>();
        scanner->callBack = [this](const std::string& text) { handed.push_back(text); };
        push(scanner);
        RunLoop::main().advance(0.1);
        return scanner;
    }
    // Draws a real QR picture, so the text passes through the detector instead of being injected
    // past it.
    static void cameraShows(const std::string& text) { CameraScene::show(QRCodeGenerator::imageForText(text, 300)); }
    std::vector<std::string> handed;
};

TEST_F(ScannerTest, CardsCodeOpensThatHome) {
    signInCommunity(123);
    auto card = push(New<OVPersonalQRCodeViewController>());
    ASSERT_TRUE(card->qrcodeImageView()->image());
    // Reads the code back from the card's own picture, which shows that the drawn image is legible
    // and not only that the text behind it is right.
    const auto found = QRCodeDetector::detect(card->qrcodeImageView()->image());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), card->qrText());
    const auto url = NSURL::URLWithString(found.front());
    ASSERT_TRUE(url);
    // A URL without a port is compared as port 80, because the setting is written as host and port
    // together.
    EXPECT_EQ(url->host() + ":" + std::to_string(url->port().value_or(80)),
              DeploymentSettings::shared().string("publisherWebHost"));
    EXPECT_NE(found.front().find("module=personal&uid=123"), std::string::npos);

    // The router's scan handler opens that player's home.
    std::string opened;
    // The builder is registered statically and captures a local by reference, so it has to be
    // removed again before the test returns.
    OVAppInnerJumpHelper::setScreenBuilder("OVTweetHomeVC", [&](const OVJumpScreenRequest& request) {
        opened = request.text("uid");
        return New<UIViewController>();
    });
    OVAppInnerJumpHelper::handleScanResult(found.front(), nav);
    OVAppInnerJumpHelper::setScreenBuilder("OVTweetHomeVC", {});
    EXPECT_EQ(opened, "123");
}

TEST_F(ScannerTest, CameraStates) {
    using Status = CaptureAuthorization::Status;
    using Media = CaptureDevice::MediaType;
    struct Case {
        const char* what;
        Status status;
        bool answer;
        bool reads;
        bool alert;
    };
    // The prepared answer matters only when the status is undetermined: denied and restricted
    // carry a true answer and still read nothing. Refusing when asked gives no alert, unlike a
    // refusal that was already in place.
    const std::vector<Case> cases = {
        {"authorised", Status::Authorized, true, true, false},
        {"asked and allowed later", Status::NotDetermined, true, true, false},
        {"asked and refused", Status::NotDetermined, false, false, false},
        {"denied", Status::Denied, true, false, true},
        {"restricted", Status::Restricted, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handed.clear();
        CaptureAuthorization::resetForTesting();
        CaptureAuthorization::setStatus(Media::Video, c.status);
        CaptureAuthorization::setAnswer(c.answer);
        auto scanner = openScanner();
        if (c.status == Status::NotDetermined) {
            // Until permission is given the output has no code types set, so nothing can be read
            // too early.
            EXPECT_TRUE(scanner->output()->metadataObjectTypes().empty()) << "the answer comes later";
        }
        // This second step lets the answer to the permission request arrive before a code is held
        // up.
        RunLoop::main().advance(0.1);
        cameraShows("hello");
        RunLoop::main().advance(0.5);
        EXPECT_EQ(handed, c.reads ? std::vector<std::string>{"hello"} : std::vector<std::string>{});
        UITestDriver driver(window);
        EXPECT_EQ(driver.findByText(OVScanViewController::kCameraAlertTitle) != nullptr, c.alert);
        if (c.alert) {
            driver.tapText(NSBundle_Orvyn::ovLocalizedString("confirm"));
            RunLoop::main().advance(0.5);
            // Confirming the alert also leaves the scanner page.
            EXPECT_NE(nav->topViewController(), scanner);
        }
        // Drops this round's window and lets a further second pass, so that work still scheduled
        // runs out before the next case.
        window.reset();
        RunLoop::main().advance(1);
    }
}

TEST_F(ScannerTest, FirstCodeOnlyAndLineStops) {
    CaptureAuthorization::setStatus(CaptureDevice::MediaType::Video, CaptureAuthorization::Status::Authorized);
    auto scanner = openScanner();
    EXPECT_TRUE(scanner->frameView()->isLineRunning());
    cameraShows("first");
    // The second code arrives with no advance of the loop after the first, so ignoring it cannot
    // depend on a delay or on the page having closed.
    cameraShows("second");
    RunLoop::main().advance(0.5);
    EXPECT_EQ(handed, std::vector<std::string>{"first"});
    EXPECT_FALSE(scanner->session()->isRunning());
    EXPECT_FALSE(scanner->frameView()->isLineRunning());
    EXPECT_NE(nav->topViewController(), scanner);
}

TEST_F(ScannerTest, PositionLinkAfterConsentAndAFix) {
    signInCommunity(42, "sid-42");
    CaptureAuthorization::setStatus(CaptureDevice::MediaType::Video, CaptureAuthorization::Status::Authorized);
    auto scanner = openScanner();
    cameraShows(kMakerPositionLink);
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(handed.empty()) << "never before a fix";
    UITestDriver driver(window);
    ASSERT_TRUE(driver.findByText(OVScanViewController::kConsentMessage));
    driver.tapText("同意");
    RunLoop::main().advance(0.5);
    // Consent alone hands nothing over; the location is still awaited.
    EXPECT_TRUE(handed.empty());
    CLLocationManager::deliverLocations({New<CLLocation>(39.9087, 116.3975)});
    RunLoop::main().advance(0.5);
    ASSERT_EQ(handed.size(), 1u);
    const std::string& text = handed.front();
    EXPECT_EQ(text.find("#position#"), std::string::npos);
    // Nine is the length of "position=", and it is the link's last parameter, so the rest of the
    // text is the blob.
    const std::string blob = text.substr(text.find("position=") + 9);
    const auto object = OVPositionLink::decode(blob);
    ASSERT_TRUE(object);
    EXPECT_EQ((*object)["sid"], "sid-42");
    // The expected signature is computed from the decoded coordinate texts, so the check holds
    // whatever number format the blob uses; the sid is the one from the sign-in.
    EXPECT_EQ((*object)["sign"], OVPositionLink::sign(kPositionSignSalt(), (*object)["latitude"], (*object)["longitude"],
                                                      "sid-42"));
}

TEST_F(ScannerTest, OtherHostsAndRefusalKeepThePlaceholder) {
    signInCommunity();
    CaptureAuthorization::setStatus(CaptureDevice::MediaType::Video, CaptureAuthorization::Status::Authorized);
    openScanner();
    const std::string lookAlike = "http://maker.example.test.evil.test/c?position=#position#";
    cameraShows(lookAlike);
    RunLoop::main().advance(0.5);
    // The look-alike is handed over as it was scanned, with no question answered first, because
    // its host is not the maker's.
    EXPECT_EQ(handed, std::vector<std::string>{lookAlike});

    handed.clear();
    window.reset();
    openScanner();
    cameraShows(kMakerPositionLink);
    RunLoop::main().advance(0.5);
    UITestDriver driver(window);
    driver.tapText("不同意");
    RunLoop::main().advance(0.5);
    EXPECT_EQ(handed, std::vector<std::string>{kMakerPositionLink});
    // SetUp resets this count, so zero covers both halves: neither the look-alike nor the refused
    // consent asked for location permission.
    EXPECT_EQ(CLLocationManager::authorizationRequestCount(), 0);
}

TEST_F(ScannerTest, LocationOffRestrictedOrFailingShowsTheAlert) {
    enum class Trouble { Off, Denied, Restricted, Error };
    for (const auto trouble : {Trouble::Off, Trouble::Denied, Trouble::Restricted, Trouble::Error}) {
        SCOPED_TRACE(static_cast<int>(trouble));
        handed.clear();
        // Clears the previous round's trouble; location services switched off in the first round
        // would otherwise also decide the second.
        CLLocationManager::resetForTesting();
        signInCommunity();
        CaptureAuthorization::setStatus(CaptureDevice::MediaType::Video, CaptureAuthorization::Status::Authorized);
        if (trouble == Trouble::Off) CLLocationManager::setLocationServicesEnabled(false);
        if (trouble == Trouble::Denied) CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::Denied);
        if (trouble == Trouble::Restricted) CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::Restricted);
        auto scanner = openScanner();
        cameraShows(kMakerPositionLink);
        RunLoop::main().advance(0.5);
        UITestDriver driver(window);
        driver.tapText("同意");
        RunLoop::main().advance(0.5);
        // The first three troubles exist before the scanner opens, but an error can only answer a
        // location request, so it is delivered after consent.
        if (trouble == Trouble::Error) {
            CLLocationManager::deliverError(NSError::make(kCLErrorDomain, kCLErrorLocationUnknown, "unknown"));
            RunLoop::main().advance(0.5);
        }
        ASSERT_TRUE(driver.findByText(OVScanViewController::kLocationAlertTitle));
        driver.tapText(NSBundle_Orvyn::ovLocalizedString("confirm"));
        RunLoop::main().advance(0.5);
        EXPECT_NE(nav->topViewController(), scanner);
        // In all four cases the alert closes the scanner and the link is not handed over, not even
        // with its placeholder.
        EXPECT_TRUE(handed.empty());
        window.reset();
        RunLoop::main().advance(1);
    }
}

TEST_F(ScannerTest, WithoutAUserThereIsNoBlobButTheSignInOffer) {
    CaptureAuthorization::setStatus(CaptureDevice::MediaType::Video, CaptureAuthorization::Status::Authorized);
    openScanner();
    cameraShows(kMakerPositionLink);
    RunLoop::main().advance(0.5);
    UITestDriver driver(window);
    // No test user is signed in here, so the sign-in offer takes the place of the consent
    // question.
    EXPECT_TRUE(driver.findByText("需要登录才能查看，是否现在登录？"));
    EXPECT_FALSE(driver.findByText(OVScanViewController::kConsentMessage));
    EXPECT_TRUE(handed.empty());
}

}  // namespace
