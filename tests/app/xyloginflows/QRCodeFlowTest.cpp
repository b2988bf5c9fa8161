// QR-code login against the loopback login server's transfer side: a
// showing device fetches a code and asks whether it was confirmed; a
// signed-in scanning device verifies the scanned link and confirms it only
// with the user's on-screen confirmation. Every callback must arrive on the
// main queue.
#include <gtest/gtest.h>

#include "FakeLoginServerSupport.h"
#include "LoginFakeQRCode.h"
#include "core/DispatchQueue.h"
#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "qrcode/QRCodeLink.h"
#include "qrcode/QRCodeSdk.h"
#include "qrcode/QRCodeSdkDelegate.h"
#include "store/XloginTicketSource.h"

namespace {
constexpr std::uint64_t kQrUin = 10001;
constexpr std::uint32_t kQrAppid = 16;

struct QrRecorder : QRCodeSdkDelegate {
    std::vector<std::string> events;
    Bytes picture;
    std::uint64_t authUin = 0;
    bool needsPasswordTicket = false;
    std::optional<std::string> appName;
    int offMainQueue = 0;
    void note(std::string event) {
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        events.push_back(std::move(event));
    }
    void showQrPic_succ(const Bytes& data, std::uint32_t expire, std::uint16_t query) override {
        picture = data;
        note("picture " + std::to_string(expire) + " " + std::to_string(query));
    }
    void showQrPic_failed(std::uint8_t result, const std::optional<std::string>&) override {
        note("picture failed " + std::to_string(result));
    }
    void auth_succ(std::uint64_t uin) override {
        authUin = uin;
        note("auth");
    }
    void auth_failed(std::uint8_t result, const std::optional<std::string>&) override {
        note("auth failed " + std::to_string(result));
    }
    void qrCodeVerify_succ(std::uint32_t, const std::optional<std::string>& name, bool needs) override {
        appName = name;
        needsPasswordTicket = needs;
        note("verified");
    }
    void qrCodeVerify_failed(std::int32_t code, const std::optional<std::string>&) override {
        note("verify failed " + std::to_string(code));
    }
    void qrCodeConfirm_succ(std::uint32_t, const std::optional<std::string>&) override { note("confirmed"); }
    void qrCodeConfirm_failed(std::int32_t code, const std::optional<std::string>&) override {
        note("confirm failed " + std::to_string(code));
    }
    void qrCodeFailed(std::int32_t code, const std::optional<std::string>&) override {
        note("failed " + std::to_string(code));
    }
};

// Knows the account's TGT but no ST ticket: the channel refuses every ticketed send.
struct TgtOnlySource : XloginTicketSource {
    Ref<MemSig> sigByAppid(const std::string& uin, std::uint32_t appid, const std::string& name) const override {
        return name == "TGT" ? XloginTicketSource::sigByAppid(uin, appid, name) : nullptr;
    }
};

class QRCodeFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        flowstest::useFakeTransferPort(tcp);
    }
    void TearDown() override { flowstest::resetLoginPlatform(); }
    static bool await(QrRecorder& recorder, std::size_t count) {
        return RunLoop::main().runUntil([&] { return recorder.events.size() >= count; }, 15.0);
    }
    // The link the picture encodes: the page address, the code's signature
    // as URL-safe Base64 and the app id.
    static std::string linkFor(const Bytes& code) {
        std::string key = base64Encode(asStringView(code));
        for (char& c : key) c = c == '+' ? '-' : c == '/' ? '_' : c;
        while (!key.empty() && key.back() == '=') key.pop_back();
        return QRCodeLink::pageAddress() + "?k=" + key + "&f=" + std::to_string(kQrAppid);
    }
    // The showing device fetches a code; its link.
    std::string showCode(QRCodeSdk& show, QrRecorder& recorder) {
        EXPECT_EQ(show.getQRPic(kQrAppid, 1, std::nullopt), 0);
        EXPECT_EQ(show.getQRPic(kQrAppid, 1, std::nullopt), 6);
        EXPECT_TRUE(await(recorder, 1));
        return linkFor(XyloginPlatformData::shared().qrState().qrSig);
    }
    bool signIn() {
        auto sdk = New<XloginSdk_v2>("1.0.0.0");
        return flowstest::signInForTickets(*sdk, "10001", "demo-password", kQrAppid);
    }

    LoginFakeServer server{kQrUin, "demo-password"};
    LoginFakeTcpFront tcp{server};
    LoginFakeQRCode qr{server};
    QrRecorder showing, scanning;
};

TEST_F(QRCodeFlowTest, ScannedCodeConfirmedOnScreenSignsTheShowingDeviceIn) {
    ASSERT_TRUE(signIn());
    QRCodeSdk show(&showing);
    QRCodeSdk scan(&scanning);
    const std::string link = showCode(show, showing);
    EXPECT_EQ(showing.events, (std::vector<std::string>{"picture 120 3"}));
    EXPECT_EQ(showing.picture, LoginFakeQRCode::picture());
    EXPECT_TRUE(QRCodeSdk::isValiedLoginQRCode(link));
    EXPECT_EQ(QRCodeSdk::getAppidByLoginQRCode(link), kQrAppid);

    // Nobody confirmed yet.
    ASSERT_EQ(show.queryQRconfirm(kQrAppid), 0);
    ASSERT_TRUE(await(showing, 2));
    EXPECT_EQ(showing.events.back(), "auth failed 1");

    // The scanning device: confirm before verify is refused.
    EXPECT_EQ(scan.confirmQRCode(link, 0, std::nullopt, true), 6);
    ASSERT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 0);
    EXPECT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 6);
    ASSERT_TRUE(await(scanning, 1));
    EXPECT_EQ(scanning.events, (std::vector<std::string>{"verified"}));
    EXPECT_EQ(scanning.appName, LoginFakeQRCode::appName());
    EXPECT_FALSE(scanning.needsPasswordTicket);
    // Without the user's confirmation nothing goes out.
    EXPECT_EQ(scan.confirmQRCode(link, 0, std::nullopt, false), 16);
    EXPECT_EQ(qr.confirmCount(), 0u);
    ASSERT_EQ(scan.confirmQRCode(link, 0, std::nullopt, true), 0);
    ASSERT_TRUE(await(scanning, 2));
    EXPECT_EQ(scanning.events.back(), "confirmed");
    // No password ticket was asked for, and none went along.
    EXPECT_FALSE(qr.lastConfirmEntries().count(24));

    // The showing device learns who confirmed and keeps that account's TGTGT.
    auto sdk = New<XloginSdk_v2>("1.0.0.0");
    sdk->clearPasswordSig_v2("10001");
    ASSERT_EQ(show.queryQRconfirm(kQrAppid), 0);
    ASSERT_TRUE(await(showing, 3));
    EXPECT_EQ(showing.events.back(), "auth");
    EXPECT_EQ(showing.authUin, kQrUin);
    EXPECT_TRUE(sdk->hasPasswordSig_v2("10001"));
    EXPECT_EQ(sdk->lastLoginUser(), "10001");
    EXPECT_EQ(showing.offMainQueue + scanning.offMainQueue, 0);
}

TEST_F(QRCodeFlowTest, PasswordTicketGoesOnlyWhenAskedForAndTheScreenSaidSo) {
    ASSERT_TRUE(signIn());
    qr.setNeedPasswordTicket(true);
    QRCodeSdk show(&showing);
    QRCodeSdk scan(&scanning);
    const std::string link = showCode(show, showing);
    ASSERT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 0);
    ASSERT_TRUE(await(scanning, 1));
    // The verify tells the screen that the password ticket would go along.
    EXPECT_TRUE(scanning.needsPasswordTicket);
    EXPECT_TRUE(scan.needsPasswordTicket());
    EXPECT_EQ(scan.confirmQRCode(link, 0, std::nullopt, false), 16);
    EXPECT_EQ(qr.confirmCount(), 0u);
    ASSERT_EQ(scan.confirmQRCode(link, 0, std::nullopt, true), 0);
    ASSERT_TRUE(await(scanning, 2));
    EXPECT_EQ(scanning.events.back(), "confirmed");
    const auto entries = qr.lastConfirmEntries();
    ASSERT_TRUE(entries.count(24));
    EXPECT_FALSE(entries.at(24).empty());
    for (std::uint16_t tag : {22, 25, 29}) EXPECT_TRUE(entries.count(tag)) << tag;
}

TEST_F(QRCodeFlowTest, MissingTicketsFreeTheFlowAndTellTheDelegate) {
    QRCodeSdk show(&showing);
    // No picture yet: nothing to ask about.
    EXPECT_EQ(show.queryQRconfirm(kQrAppid), 17);
    EXPECT_EQ(show.state(), kQRCodeIdle);
    // The delegate hears it later, on the main queue.
    EXPECT_TRUE(showing.events.empty());
    ASSERT_TRUE(await(showing, 1));
    EXPECT_EQ(showing.events, (std::vector<std::string>{"failed 17"}));

    // A link of no QR page is no code at all.
    QRCodeSdk scan(&scanning);
    EXPECT_EQ(scan.verifyQRCode("https://elsewhere.example/?k=abc", "10001", kQrAppid), 2);
    // Not signed in: no TGT, and the flow stays free for the next try.
    const std::string link = QRCodeLink::pageAddress() + "?k=YWJj&f=16";
    EXPECT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 17);
    EXPECT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 17);
    EXPECT_EQ(scan.state(), kQRCodeIdle);
    ASSERT_TRUE(await(scanning, 2));
    EXPECT_EQ(scanning.events, (std::vector<std::string>{"failed 17", "failed 17"}));
    EXPECT_EQ(server.transferCount(), 0u);
}

TEST_F(QRCodeFlowTest, RefusedSendFreesTheFlowAndTellsTheDelegate) {
    ASSERT_TRUE(signIn());
    TgtOnlySource source;
    QRCodeSdk scan(&scanning, &source);
    const std::string link = QRCodeLink::pageAddress() + "?k=YWJj&f=16";
    // The channel has no ST ticket for the account: refused with 2.
    EXPECT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 2);
    EXPECT_EQ(scan.state(), kQRCodeIdle);
    ASSERT_TRUE(await(scanning, 1));
    EXPECT_EQ(scanning.events, (std::vector<std::string>{"failed 2"}));
    EXPECT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 2);
}

TEST_F(QRCodeFlowTest, UnknownCodeFailsTheVerifyWithItsText) {
    ASSERT_TRUE(signIn());
    QRCodeSdk scan(&scanning);
    const std::string link = QRCodeLink::pageAddress() + "?k=YWJj&f=16";
    ASSERT_EQ(scan.verifyQRCode(link, "10001", kQrAppid), 0);
    ASSERT_TRUE(await(scanning, 1));
    EXPECT_EQ(scanning.events, (std::vector<std::string>{"verify failed 16"}));
    EXPECT_EQ(scan.state(), kQRCodeIdle);
    EXPECT_EQ(scan.confirmQRCode(link, 0, std::nullopt, true), 6);
}

TEST_F(QRCodeFlowTest, KeyAgreementRefusalResendsThePictureRequestOnce) {
    server.setTransferEcdhRefusals(1);
    QRCodeSdk show(&showing);
    ASSERT_EQ(show.getQRPic(kQrAppid, 1, std::nullopt), 0);
    ASSERT_TRUE(await(showing, 1));
    EXPECT_EQ(showing.events, (std::vector<std::string>{"picture 120 3"}));
    // The re-send went out without key agreement, from within the refusal.
    EXPECT_FALSE(server.lastTransferWasEcdh());
    EXPECT_EQ(server.transferCount(), 2u);
    EXPECT_EQ(show.state(), kQRCodeIdle);
}

TEST_F(QRCodeFlowTest, UnreadableRepliesAndRefusedTransfersEndTheRequest) {
    struct Case {
        const char* name;
        std::optional<Bytes> answer;
        std::string event;
    };
    const std::vector<Case> cases = {
        {"a reply that is no QR packet", toBytes("junk"), "failed 17"},
        {"a refused transfer", std::nullopt, "failed 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QrRecorder recorder;
        server.setTransferRoleHandler(QRCodeSdk::kQRCodeRole,
                                      [answer = c.answer](const Bytes&, std::uint32_t) { return answer; });
        QRCodeSdk show(&recorder);
        ASSERT_EQ(show.getQRPic(kQrAppid, 1, std::nullopt), 0);
        ASSERT_TRUE(await(recorder, 1));
        EXPECT_EQ(recorder.events, (std::vector<std::string>{c.event}));
        EXPECT_EQ(show.state(), kQRCodeIdle);
    }
}

TEST_F(QRCodeFlowTest, RefusalPostedForADestroyedFlowIsDropped) {
    {
        QRCodeSdk show(&showing);
        EXPECT_EQ(show.queryQRconfirm(kQrAppid), 17);
    }
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(showing.events.empty());
}

}  // namespace
