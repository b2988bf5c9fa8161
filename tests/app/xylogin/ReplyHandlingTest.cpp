// Login replies: the two reads, the dual-key rule and the action of each
// reply code.
#include <gtest/gtest.h>

#include "XloginTestSupport.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"

using xlogintest::hex;
using Call = XloginReplyOutcome::Call;

namespace {
// Gives each test an engine that has already built a password login, because the replies are
// encrypted under the body key drawn for that request. No delegate is set, so the results are read
// from the returned outcome and the engine's own state.
class ReplyHandlingTest : public ::testing::Test {
protected:
    void SetUp() override {
        XyloginPlatformInfo::shared().ecdhShareKey = Bytes(16, 0x5A);
        engine = std::make_unique<XloginProtocol>(1, 2, 3, nullptr);
        MemSig a1("TGTGT", 1, hex("a1"), Bytes(16, 0x0B));
        Bytes packet;
        ASSERT_EQ(engine->buildLoginWithPasswd(a1, std::nullopt, 1, packet), 0);  // draws the body key
    }

    // Builds a full reply: the sub-command 9, the one-byte reply code and the TLV list, encrypted
    // under the given key and put in a frame with a default head.
    Bytes reply(std::uint8_t code, const Bytes& tlvList, const Bytes& key) {
        Bytes body;
        appendU16(body, 9);
        appendU8(body, code);
        appendBytes(body, tlvList);
        return *XloginPacket::frameReply(XloginServerPkgHead{}, teaEncryptBytes(body, key));
    }

    // Feeds the packet in the two steps the transport needs: the first 16 bytes yield the length
    // still to come, and the rest is then handled as a whole. The packet must have at least 16
    // bytes.
    XloginReplyOutcome handle(const Bytes& packet) {
        auto rest = engine->readReplyHead(Bytes(packet.begin(), packet.begin() + 16));
        EXPECT_TRUE(rest);
        EXPECT_EQ(*rest, packet.size() - 16);
        return engine->handleReplyRest(Bytes(packet.begin() + 16, packet.end()));
    }

    std::unique_ptr<XloginProtocol> engine;
};

Bytes errorText146(std::uint16_t code) {
    // 0012 is the value length of 18: 2 for the leading 0001, 2 for the code, 4 for the title, 5
    // for the message, 2 for the additional type and 3 for the additional text.
    Bytes list = hex("0001" "0146" "0012" "0001");
    appendU16(list, code);
    appendBytes(list, hex("0002" "7469" "0003" "6d7367" "0001" "0001" "75"));
    return list;
}

TEST_F(ReplyHandlingTest, EitherKeyOpensTheReply) {
    auto byShareKey = handle(reply(0, hex("0000"), XyloginPlatformInfo::shared().ecdhShareKey));
    EXPECT_EQ(byShareKey.call, Call::Success);
    auto byBodyKey = handle(reply(0, hex("0000"), engine->sKey()));
    EXPECT_EQ(byBodyKey.call, Call::Success);
    // Both keys are tried before the reply counts as broken; then the result is the package error
    // 6.
    auto neither = handle(reply(0, hex("0000"), Bytes(16, 0x77)));
    EXPECT_EQ(neither.call, Call::Failed);
    EXPECT_EQ(neither.result, 6);
    EXPECT_EQ(neither.sErrorMsg, "kWordingReturnPkgErr");
}

TEST_F(ReplyHandlingTest, BrokenFramesArePackageErrors) {
    Bytes good = reply(0, hex("0000"), engine->sKey());
    Bytes wrongStart = good;
    // A wrong start byte is caught in the first read, before a length is trusted.
    wrongStart[0] = 0x05;
    EXPECT_FALSE(engine->readReplyHead(Bytes(wrongStart.begin(), wrongStart.begin() + 16)));
    Bytes noEnd(good.begin() + 16, good.end());
    noEnd.back() = 0x00;
    EXPECT_EQ(engine->handleReplyRest(noEnd).result, 6);
    Bytes badList = reply(0, hex("0001" "0186"), engine->sKey());  // a count past the items
    EXPECT_EQ(handle(badList).result, 6);
    // The build had set this to 1; a broken reply ends the operation.
    EXPECT_EQ(engine->nowFunction, 0);
}

TEST_F(ReplyHandlingTest, ReplyCodesChooseTheCall) {
    // The expected outcome of a reply code without server text. The result and the error code are
    // separate from the reply code: 180 gives 256 for both, while 216 keeps 216 as result but has
    // error code 81.
    struct Case {
        std::uint8_t code;
        Call call;
        int result;
        std::uint16_t errorCode;
        const char* wording;
    } cases[] = {
        {1, Call::Failed, 16, 18, "kWordingAccountOrPasswordError"},
        {5, Call::Failed, 16, 18, "kWordingNeedCurrectAccount"},
        {6, Call::Failed, 19, 18, "kWordingTryLater"},
        {7, Call::Failed, 19, 18, "kWordingLoginFailed"},
        {10, Call::Failed, 1, 18, "kWordingNetTimeOutAndTry"},
        {15, Call::Failed, 16, 18, "kWordingLongTimeNoSee"},
        {160, Call::Failed, 19, 18, "kWordingLoginFailed"},
        {161, Call::Error, 18, 18, "kWordingSmsLimitedAndTry"},
        {163, Call::Error, 163, 163, "kWordingSmsErrAndTry"},
        {180, Call::Failed, 256, 256, "kWordingTryLater"},
        {216, Call::Error, 216, 81, "kWordingSmsErrAndTry"},
    };
    for (const auto& c : cases) {
        auto outcome = handle(reply(c.code, hex("0000"), engine->sKey()));
        EXPECT_EQ(outcome.call, c.call) << int(c.code);
        EXPECT_EQ(outcome.result, c.result) << int(c.code);
        EXPECT_EQ(outcome.wErrorCode, c.errorCode) << int(c.code);
        EXPECT_EQ(outcome.sErrorMsg, c.wording) << int(c.code);
        EXPECT_EQ(outcome.sErrorTitle, "kWordingLoginFailed") << int(c.code);
    }
    // The picture TLV must stay stored after the outcome is returned, as the next line checks.
    EXPECT_EQ(handle(reply(2, hex("0001" "0105" "0004" "0000" "0000"), engine->sKey())).call, Call::ShowPicture);
    EXPECT_TRUE(engine->basicTlvByTag(0x105));
    EXPECT_EQ(handle(reply(3, hex("0000"), engine->sKey())).call, Call::Challenge);
    EXPECT_EQ(handle(reply(204, hex("0000"), engine->sKey())).call, Call::NegotiateSecGUID);
    EXPECT_EQ(handle(reply(208, hex("0000"), engine->sKey())).call, Call::InputSmsCodeBySmsVerifyLogin);
    // Code 160 depends on the list: with an empty one it fails, as in the table, but with 0x174
    // and 0x178 it asks for the SMS code.
    EXPECT_EQ(handle(reply(160, hex("0002" "0174" "0001" "01" "0178" "000c" "0000" "0000" "00000001" "0005" "003c"),
                           engine->sKey())).call, Call::InputSmsCode);
}

TEST_F(ReplyHandlingTest, ServerTextTakesThePlaceOfTheWording) {
    EXPECT_EQ(engine->replyCodeActionType(), 0);
    // The code from 0x146 replaces the usual 18, and its texts replace the wordings. The result
    // stays 16, as for code 1 in the table.
    auto outcome = handle(reply(1, errorText146(0x1234), engine->sKey()));
    EXPECT_EQ(outcome.result, 16);
    EXPECT_EQ(outcome.wErrorCode, 0x1234);
    EXPECT_EQ(outcome.sErrorTitle, "ti");
    EXPECT_EQ(outcome.sErrorMsg, "msg");
    EXPECT_EQ(outcome.wErrorAddType, 1);
    EXPECT_EQ(outcome.sErrorAdd, "u");
    EXPECT_EQ(engine->replyCodeActionType(), 1);
    // The action type belongs to the last reply, so a reset has to clear it.
    engine->resetProtocol();
    EXPECT_EQ(engine->replyCodeActionType(), 0);
}

}  // namespace
