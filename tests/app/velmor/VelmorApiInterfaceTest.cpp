// The version-1 interface: install checks, recognising its URLs, requests
// of the social-space app through the general pasteboard and the responses.
#include "VelmorTestSupport.h"

#include "PeerIMApp.h"
#include "PeerLumioApp.h"
#include "storage/NSKeyedArchiver.h"
#include "VelmorApiResp.h"
#include "VelmorImageAndVideoMessageObjV1.h"
#include "VelmorMessagePack.h"
#include "VelmorTextMessageObjV1.h"
#include "VelmorUrlDecoder.h"
#include "ZKApi/Objects/ZKApiAdItem.h"

namespace {

using velmortest::kVersion1Scheme;

// Builds the request the tests send and answer. The sequence number 7 is what they look for later
// to see that a request survived archiving; another platform value makes it a request that did not
// come from the social-space app.
Ref<VelmorApiReq> lumioRequest(std::int64_t platform = VelmorApiReq::kPlatformLumio) {
    auto request = New<VelmorApiReq>();
    request->nPlatform = platform;
    request->nSeq = 7;
    request->sAppID = "1105230467";
    request->arrMessage = {New<VelmorTextMessageObjV1>("来自空间的请求")};
    return request;
}

// Adds an installed social-space app to the fresh device. The app plays the other side: it puts
// archives on the general pasteboard, opens the version-1 URL and collects the responses.
class VelmorApiInterfaceTest : public velmortest::DeviceTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the installed apps; an app installed earlier would
        // be gone again.
        DeviceTest::SetUp();
        lumio = New<PeerLumioApp>(1);
        DeviceApps::shared().install(lumio);
    }
    static Bytes archive(const Ref<NSObject>& object) { return NSKeyedArchiver::archivedDataWithRootObject(object); }
    static std::optional<NSURL> v1URL(const std::string& text) { return NSURL::URLWithString(text); }

    Ref<PeerLumioApp> lumio;
};

TEST_F(VelmorApiInterfaceTest, InstallChecksProbeTheAppsSchemes) {
    EXPECT_FALSE(VelmorApiInterface::isVelmorAppInstall(VelmorApiInterface::kIMApp));
    EXPECT_TRUE(VelmorApiInterface::isVelmorAppInstall(VelmorApiInterface::kSocialSpaceApp));
    EXPECT_TRUE(VelmorApiInterface::isVelmorAppSupportVelmorApi(VelmorApiInterface::kSocialSpaceApp));
    DeviceApps::shared().install(New<PeerIMApp>(5));
    EXPECT_TRUE(VelmorApiInterface::isVelmorAppInstall(VelmorApiInterface::kIMApp));
    // Installed and supporting are two answers: the IM app is found now, yet it does not offer the
    // version-1 interface.
    EXPECT_FALSE(VelmorApiInterface::isVelmorAppSupportVelmorApi(VelmorApiInterface::kIMApp));
    // Numbers that stand for no known app are answered with false by both checks.
    for (int kind : {2, -1}) {
        EXPECT_FALSE(VelmorApiInterface::isVelmorAppInstall(kind)) << kind;
        EXPECT_FALSE(VelmorApiInterface::isVelmorAppSupportVelmorApi(kind)) << kind;
    }
    EXPECT_EQ(VelmorApiInterface::sendRespMessaageToThirdApp(nullptr, "1"), VelmorApiInterface::kLumioUnsupported);
}

TEST_F(VelmorApiInterfaceTest, RecognisesOnlyItsOwnURLs) {
    const std::string base = std::string(kVersion1Scheme) + "://";
    // Scheme, host and path must all match, and case counts. The host kVelmrReqContent and the
    // path kVelmorReqContent differ by one letter; both spellings are part of the protocol, so
    // evening them out would stop the apps from understanding each other. The second row shows
    // that a URL without a pasteboard name is still recognised.
    struct Case {
        std::string url;
        bool recognised;
    } cases[] = {
        {base + "kVelmrReqContent/kVelmorReqContent?kPastboardName=general&kPastboardType=t", true},
        {base + "kVelmrReqContent/kVelmorRespContent?kPastboardType=t", true},
        {base + "kVelmorReqContent/kVelmorReqContent?kPastboardType=t", false},
        {base + "kVelmrReqContent/?kPastboardType=t", false},
        {base + "kVelmrReqContent/kvelmorreqcontent", false},
        {"ZK41E07A83://kVelmrReqContent/kVelmorReqContent", false},
    };
    // Recognition works from the URL alone, which is why a null delegate will do.
    for (const auto& c : cases) EXPECT_EQ(VelmorApiInterface::canOpenURL(v1URL(c.url), nullptr), c.recognised) << c.url;
    // Of a repeated key the last value wins, so a is 2, and b is dropped because it has no "=".
    // The lone "/" comes out as an empty path.
    auto decoder = VelmorUrlDecoder::decoderWithUrl(v1URL("s://h/?a=1&b&a=2"));
    EXPECT_EQ(decoder->path, "");
    EXPECT_EQ(decoder->queryItem, (std::map<std::string, std::string>{{"a", "2"}}));
}

TEST_F(VelmorApiInterfaceTest, ADeclinedRequestIsAnsweredWithAnError) {
    listener.v1Answer = false;
    // Runs the whole way in: the app fills the board and opens the URL, the routing delegate
    // passes it on, and the listener answers false.
    ASSERT_TRUE(lumio->sendVersion1Request(archive(lumioRequest()), kVersion1Scheme));
    ASSERT_EQ(listener.v1Requests.size(), 1u);
    EXPECT_EQ(listener.v1Requests[0]->nSeq, 7);
    ASSERT_EQ(listener.v1Requests[0]->arrMessage.size(), 1u);
    EXPECT_EQ(as<VelmorTextMessageObjV1>(listener.v1Requests[0]->arrMessage[0])->sText, "来自空间的请求");
    EXPECT_FALSE(UIPasteboard::generalPasteboard()->dataForPasteboardType(
        PeerLumioApp::pasteboardTypeOf(PeerLumioApp::kBundleIdentifier)))
        << "the request is read once and cleared";
    // The main loop's due work runs before the responses are read, so an answer queued there is
    // not missed.
    RunLoop::main().runDue();
    ASSERT_EQ(lumio->responses().size(), 1u);
    // The unarchiver accepts just the classes named here, so the nested ones are listed too: the
    // response holds the request, which holds the text message.
    auto response = NSKeyedUnarchiver::unarchivedObjectOfClasses<VelmorApiResp>(
        {"VelmorApiResp", "VelmorApiReq", "VelmorTextMessageObjV1"}, lumio->responses()[0]);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->nRetCode, -1);
    // The answer carries the original request, by which the sender can match it to what it asked.
    EXPECT_EQ(response->objReq->nSeq, 7);
}

TEST_F(VelmorApiInterfaceTest, AnsweredOrUnansweredRequestsSendNothing) {
    // Three ways to stay silent: the delegate accepted, the delegate does not implement the
    // method, or it declined a request of platform 2, which is not the social-space app's.
    struct Case {
        std::optional<bool> answer;
        std::int64_t platform;
    } cases[] = {{true, 1}, {std::nullopt, 1}, {false, 2}};
    for (const auto& c : cases) {
        listener.v1Answer = c.answer;
        // The URL counts as handled in each case, even when the delegate gives no answer.
        EXPECT_TRUE(lumio->sendVersion1Request(archive(lumioRequest(c.platform)), kVersion1Scheme));
        RunLoop::main().runDue();
        EXPECT_TRUE(lumio->responses().empty());
    }
    // The listener heard all three requests, so the silence does not come from requests lost on
    // the way.
    EXPECT_EQ(listener.v1Requests.size(), 3u);
}

TEST_F(VelmorApiInterfaceTest, UnreadableOrForeignArchivesAreRefused) {
    // Three bytes that form no archive: the URL is of the right form, but opening it reports
    // failure.
    EXPECT_FALSE(lumio->sendVersion1Request(Bytes{1, 2, 3}, kVersion1Scheme));
    auto item = New<ZKApiAdItem>();
    EXPECT_FALSE(lumio->sendVersion1Request(archive(item), kVersion1Scheme)) << "a class of no version-1 message";
    EXPECT_FALSE(lumio->sendVersion1Request(archive(New<VelmorTextMessageObjV1>("x")), kVersion1Scheme))
        << "a version-1 class that is not a request";
    // A response arriving where a request is announced is not taken as one.
    EXPECT_FALSE(lumio->sendVersion1Request(archive(VelmorApiResp::respFromReq(lumioRequest())), kVersion1Scheme));
    EXPECT_TRUE(listener.v1Requests.empty());
    // Reading removes the data even when the archive is then refused, so opening the same URL
    // again finds nothing.
    EXPECT_FALSE(lumio->replayLastRequest()) << "the board was cleared by the first read";
}

TEST_F(VelmorApiInterfaceTest, AMessageURLReadsOnlyItsOwnKindOfBoardType) {
    // Answers of the other protocols that wait on the general board.
    for (const std::string waiting : {"com.velmor.velmor1105230467", "com.velmor.mzk.api.apiLargeData"}) {
        SCOPED_TRACE(waiting);
        // The data is a valid request on purpose: the name of the board type is then the one thing
        // left that can cause the refusal.
        const Bytes answer = archive(lumioRequest());
        UIPasteboard::generalPasteboard()->setData(answer, waiting);
        const auto url = *v1URL(std::string(kVersion1Scheme) +
                                "://kVelmrReqContent/kVelmorReqContent?kPastboardName=general&kPastboardType=" + waiting);
        EXPECT_FALSE(UIApplication::sharedApplication()->returnFromOtherApp(url, PeerLumioApp::kBundleIdentifier));
        // The type must be judged before the board is read. A read clears the data, and the
        // protocol that waits for it would lose its answer.
        EXPECT_EQ(UIPasteboard::generalPasteboard()->dataForPasteboardType(waiting), std::optional<Bytes>(answer))
            << "left for the answer's own reader";
        EXPECT_TRUE(listener.v1Requests.empty());
    }
}

TEST_F(VelmorApiInterfaceTest, ResponsesReachTheDelegateOnlyWhileARequestIsPending) {
    auto app = UIApplication::sharedApplication();
    const std::string type = VelmorMessagePack::pasteboardType();
    const auto url = *v1URL(std::string(kVersion1Scheme) +
                            "://kVelmrReqContent/kVelmorRespContent?kPastboardName=general&kPastboardType=" + type);
    // Fills the board anew before each URL, so that a refusal cannot be put down to data taken by
    // an earlier read.
    auto respond = [&](const std::string& source) {
        UIPasteboard::generalPasteboard()->setData(archive(VelmorApiResp::respFromReq(lumioRequest())), type);
        return app->returnFromOtherApp(url, source);
    };
    EXPECT_FALSE(respond(PeerLumioApp::kBundleIdentifier)) << "nothing pending";
    // Packing a request is what makes an answer expected; the same response was refused just
    // before.
    VelmorMessagePack::packVelmorReqMessage(archive(lumioRequest()), "1105230467");
    // A wrong or empty source must not use up the pending request: the right app's answer is still
    // accepted afterwards.
    EXPECT_FALSE(respond("com.example.forger"));
    EXPECT_FALSE(respond("")) << "a source the system does not name answers nothing";
    EXPECT_TRUE(respond(PeerLumioApp::kBundleIdentifier));
    ASSERT_EQ(listener.v1Responses.size(), 1u);
    EXPECT_EQ(listener.v1Responses[0]->objReq->nSeq, 7);
    // The accepted answer ended the wait, so a second one is refused although its data is on the
    // board.
    EXPECT_FALSE(respond(PeerLumioApp::kBundleIdentifier)) << "taken once";
    EXPECT_EQ(listener.v1Responses.size(), 1u);
}

// Walks through the results from the earliest check to the last, changing the message first and
// the installed app afterwards.
TEST_F(VelmorApiInterfaceTest, SendResultsInOrder) {
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(nullptr), VelmorApiInterface::kNoResponse);
    // A response to platform 2 has nobody to go to; that counts as done, not as an error.
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(VelmorApiResp::respFromReq(lumioRequest(2))),
              VelmorApiInterface::kSentOrNotNeeded);
    auto invalid = lumioRequest();
    auto base = New<VelmorBaseMessageObj>();
    // 0x100001 is 1,048,577 characters, one more than 1 MiB, which makes the message itself
    // invalid.
    base->sName = std::string(0x100001, 'n');
    invalid->arrMessage = {base};
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(VelmorApiResp::respFromReq(invalid)),
              VelmorApiInterface::kInvalidMessage);
    auto huge = lumioRequest();
    auto picture = New<VelmorImageMessageObjV1>();
    // 11 << 20 is 11,534,336 bytes. The message passes its own check below, so the refusal must
    // come from the size of the finished archive.
    picture->dataImage = Bytes(11u << 20, 1);
    huge->arrMessage = {picture};
    EXPECT_TRUE(VelmorMessagePack::messageVaild(VelmorApiResp::respFromReq(huge)));
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(VelmorApiResp::respFromReq(huge)),
              VelmorApiInterface::kInvalidMessage)
        << "an archive over 10 MiB";
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(VelmorApiResp::respFromReq(lumioRequest())),
              VelmorApiInterface::kSentOrNotNeeded);
    // The app stays installed but no longer offers the version-1 scheme, which gives a different
    // result from its absence below.
    lumio->setSchemes({"mlumio"});
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(VelmorApiResp::respFromReq(lumioRequest())),
              VelmorApiInterface::kLumioUnsupported);
    DeviceApps::shared().uninstall(PeerLumioApp::kBundleIdentifier);
    EXPECT_EQ(VelmorApiInterface::sendRespMessageToVelmorApp(VelmorApiResp::respFromReq(lumioRequest())),
              VelmorApiInterface::kLumioMissing);
}

// Plain message objects need no device, so this test does without the fixture.
TEST(VelmorMessageObjectsTest, PictureOrVideoTheLastSetWins) {
    const Bytes picture = velmortest::pictureBytes();
    // Given both parts, a readable picture takes the place and the link is dropped.
    auto withPicture = VelmorImageAndVideoMessageObjV1::withMessage(picture, "https://v.example/1");
    EXPECT_EQ(withPicture->objImageMessage()->dataImage, picture);
    EXPECT_EQ(withPicture->objVideoMessage()->sUrl, "");
    // Two bytes that do not decode as a picture are discarded, and the link is kept instead.
    auto withLink = VelmorImageAndVideoMessageObjV1::withMessage(Bytes{1, 2}, "https://v.example/1");
    EXPECT_TRUE(withLink->objImageMessage()->dataImage.empty());
    EXPECT_EQ(withLink->objVideoMessage()->sUrl, "https://v.example/1");
    EXPECT_TRUE(withLink->isVaild());
    // Setting one part clears the other, in both directions; the object holds a picture or a link,
    // not both.
    withLink->setDataImage(picture);
    EXPECT_EQ(withLink->objVideoMessage()->sUrl, "");
    withLink->setVideoUrl("https://v.example/2");
    EXPECT_TRUE(withLink->objImageMessage()->dataImage.empty());
    EXPECT_FALSE(New<VelmorImageAndVideoMessageObjV1>()->isVaild()) << "a missing part";
    auto typed = New<VelmorImageMessageObjV1>();
    typed->nType = 1;
    EXPECT_FALSE(typed->isVaild()) << "type 1 needs an address";
    typed->nType = 2;
    // Having some bytes is not enough for type 2: they must decode as a picture.
    typed->dataImage = Bytes{1};
    EXPECT_FALSE(typed->isVaild()) << "type 2 needs a picture";
    typed->dataImage = picture;
    EXPECT_TRUE(typed->isVaild());
    // Without a request there is nothing to answer, so the result is null.
    EXPECT_FALSE(VelmorApiResp::respFromReq(nullptr));
}

}  // namespace
