/*
 * Feeds hand-built packets to the QR commands, inspects the requests they encode and reads the
 * links a scan yields. qrReply() wraps a body in its frame, decodeQr() passes it to decode(), and
 * the tests look at the command's fields and at what landed in the shared platform data and the
 * keychain. A decode of 0 means the packet could be read, even if its result byte reports an
 * error, while -1 means it was rejected. Opening a filled confirmation block also needs the scan
 * key in qrState() beforehand.
 */
#include <gtest/gtest.h>

#include "FlowsTestSupport.h"
#include "crypto/XloginTea.h"
#include "network/keychain/KeychainStore.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "qrcode/QRCodeCmd_0x12.h"
#include "qrcode/QRCodeCmd_0x13.h"
#include "qrcode/QRCodeCmd_0x14.h"
#include "qrcode/QRCodeCmd_0x31.h"
#include "qrcode/QRCodeLink.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"
#include "tlv/QRCodeTlvFactory.h"

namespace {

using flowstest::bytesOf;
using flowstest::join;
using flowstest::longBytes;
using flowstest::shortBytes;
using flowstest::text16;
using flowstest::tlv;



// A reply packet for the command: heads, an empty reserved field, the body, ETX.
Bytes qrReply(std::uint16_t cmd, const Bytes& body, int lengthDelta = 0, std::uint64_t headUin = 0) {
    Bytes packet;
    appendU8(packet, 2);
    // The frame takes 46 bytes: 45 ahead of the body and the ETX behind it. The length field
    // covers the whole packet, and lengthDelta falsifies it for the tests of the length check.
    appendU16(packet, static_cast<std::uint16_t>(body.size() + 46 + lengthDelta));
    appendU16(packet, cmd);
    packet.insert(packet.end(), 21, 0);
    appendU8(packet, 3);
    appendU16(packet, 0);
    appendU16(packet, 50);
    appendU32(packet, 0);
    // The account sits at offset 35 as eight bytes, the same place where the scan request test
    // reads it.
    appendU64(packet, headUin);
    appendU16(packet, 0);
    appendBytes(packet, body);
    appendU8(packet, 3);
    return packet;
}

int decodeQr(QRCodeCmd& cmd, const Bytes& packet) {
    // decode() takes its position and remaining length as variables, so copies are passed and the
    // packet itself stays untouched.
    const std::uint8_t* cursor = packet.data();
    std::int32_t left = static_cast<std::int32_t>(packet.size());
    return cmd.decode(cursor, left);
}

// Confirmations and scans write to the shared platform data, so it is reset after each test to
// keep accounts and keys from leaking into the next one.
class QRCodeCmdTest : public ::testing::Test {
protected:
    void TearDown() override {
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
};

TEST_F(QRCodeCmdTest, QueryRequestLayout) {
    QRCodeCmd_0x12 cmd;
    cmd.qrSig = bytesOf("SIG4");
    Bytes packet;
    ASSERT_EQ(cmd.encode(packet), 0);
    EXPECT_EQ(packet.size(), 69u);
    // The length field counts the whole packet, from the first byte through the ETX.
    EXPECT_EQ(readU16At(&packet[1]), 69);
    EXPECT_EQ(readU16At(&packet[3]), 0x12);
    EXPECT_EQ(packet[26], 3);                // cDbID
    EXPECT_EQ(readU16At(&packet[29]), 50);   // wVersion
    EXPECT_EQ(packet.back(), 3);
    // There is room for 64 requested tags. The 65th is refused and leaves the count at 64.
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(cmd.addReqTlv(static_cast<std::uint16_t>(i)));
    EXPECT_FALSE(cmd.addReqTlv(99));
    EXPECT_EQ(cmd.wTlvFieldNum, 64);
}

TEST_F(QRCodeCmdTest, ScanRequestLength) {
    QRCodeCmd_0x13 cmd;
    cmd.ddwUin = 10001;
    cmd.qrCodeSig = bytesOf("abc");
    cmd.guid = Bytes(16, 1);
    cmd.addReqTlv(5);
    cmd.setTlv(9, bytesOf("xy"));
    cmd.setTlv(10, std::nullopt);
    Bytes packet;
    ASSERT_EQ(cmd.encode(packet), 0);
    // 44 and 26 are the fixed parts. Added to them are 3 bytes of signature, 16 of guid, 2 for the
    // one requested tag and 6 for TLV 9 (tag, length, "xy"), 97 in all. TLV 10 has no value and
    // takes no space.
    EXPECT_EQ(packet.size(), 44u + 26 + 3 + 16 + 2 + 6);
    EXPECT_EQ(readU32At(&packet[35]) , 0u);  // high half of the client head's account
    EXPECT_EQ(readU32At(&packet[39]), 10001u);
}

TEST_F(QRCodeCmdTest, FrameChecks) {
    Bytes body = {0, 0, 0, 16, 1};
    appendBytes(body, longBytes(bytesOf("err")));
    QRCodeCmd_0x31 longer;
    // The length field says one byte more than the packet has.
    EXPECT_EQ(decodeQr(longer, qrReply(0x31, body, 1)), -1);
    QRCodeCmd_0x31 wrongCmd;
    // The frame is sound, but it answers command 0x12 and not 0x31.
    EXPECT_EQ(decodeQr(wrongCmd, qrReply(0x12, body)), -1);
    QRCodeCmd_0x31 errorResult;
    // A non-zero result is still a readable reply: decode() returns 0 and the failure shows in
    // cResult and errMsg.
    ASSERT_EQ(decodeQr(errorResult, qrReply(0x31, body)), 0);
    EXPECT_EQ(errorResult.cResult, 1);
    EXPECT_EQ(errorResult.errMsg, "err");
    Bytes cut = qrReply(0x31, body);
    cut.pop_back();
    // Corrects the length after the ETX is removed, so that only the missing ETX can cause the
    // rejection. Byte 2 is the low half of the big-endian length, which is enough for a packet
    // below 256 bytes.
    cut[2] = static_cast<std::uint8_t>(cut.size());
    QRCodeCmd_0x31 noEtx;
    EXPECT_EQ(decodeQr(noEtx, cut), -1);
}

TEST_F(QRCodeCmdTest, PictureReplyWithResultTwoReadsLikeZero) {
    Bytes body = {0, 0, 0, 16, 2};
    appendBytes(body, longBytes(bytesOf("QRSIG")));
    appendU16(body, 3);
    // One TLV fills two fields: 00 00 00 78 is the expire time 120, and 00 03 is the query time 3.
    appendBytes(body, tlv(28, Bytes{0, 0, 0, 120, 0, 3}));
    appendBytes(body, tlv(23, bytesOf("PNGDATA")));
    // An unknown tag is skipped and does not fail the reply.
    appendBytes(body, tlv(99, bytesOf("x")));
    QRCodeCmd_0x31 cmd;
    ASSERT_EQ(decodeQr(cmd, qrReply(0x31, body)), 0);
    EXPECT_EQ(cmd.qrSig, bytesOf("QRSIG"));
    EXPECT_EQ(cmd.dwExpireTime, 120u);
    EXPECT_EQ(cmd.wQueryTime, 3);
    EXPECT_EQ(cmd.qrPicData, bytesOf("PNGDATA"));
}

TEST_F(QRCodeCmdTest, ScanReplyMustBeForTheRequestedAccount) {
    QRCodeCmd_0x13 cmd;
    cmd.ddwUin = 10001;
    Bytes other;
    appendU64(other, 10002);
    appendU8(other, 0);
    appendU32(other, 0);
    appendBytes(other, longBytes(bytesOf("app")));
    appendU16(other, 0);
    // Apart from the account, 10002 instead of 10001, this body is well formed, so the mismatch
    // alone has to reject it.
    EXPECT_EQ(decodeQr(cmd, qrReply(0x13, other)), -1);

    Bytes body;
    appendU64(body, 10001);
    appendU8(body, 0);
    appendU32(body, 77);
    appendBytes(body, longBytes(bytesOf("Game")));
    appendU16(body, 3);
    // The three TLVs end in different places: 26 in the shared QR state, 13 in the keychain and 5
    // in the reply's dictionary. Tag 26 must not show up in the dictionary as well.
    appendBytes(body, tlv(26, Bytes{1}));
    appendBytes(body, tlv(13, Bytes(8, 7)));
    appendBytes(body, tlv(5, bytesOf("five")));
    QRCodeCmd_0x13 same;
    same.ddwUin = 10001;
    ASSERT_EQ(decodeQr(same, qrReply(0x13, body)), 0);
    EXPECT_EQ(same.appName, "Game");
    EXPECT_EQ(same.rspTlvDataDic[5], bytesOf("five"));
    EXPECT_EQ(same.rspTlvDataDic.count(26), 0u);
    auto& platform = XyloginPlatformData::shared();
    EXPECT_EQ(platform.qrState().needWta1, 1);
    // The seed is kept for the account, where the device block reads it.
    EXPECT_EQ(KeychainStore::shared().dataForAccount("xylogin.secguid", "RandSeed.10001"), Bytes(8, 7));
}

TEST_F(QRCodeCmdTest, ConfirmationStoresTheTickets) {
    Bytes body = {0, 0, 0, 16, 0};
    appendU64(body, 10001);
    appendU32(body, 1000);
    // Announces the four TLVs that follow. The appid 16 in the first four bytes of the body is the
    // one the tickets are filed under.
    appendU16(body, 4);
    appendBytes(body, tlv(24, bytesOf("A1A1")));
    appendBytes(body, tlv(30, bytesOf("0123456789abcdef")));
    appendBytes(body, tlv(25, bytesOf("NOPIC")));
    appendBytes(body, tlv(101, bytesOf("QRTICKET")));
    QRCodeCmd_0x12 cmd;
    ASSERT_EQ(decodeQr(cmd, qrReply(0x12, body)), 0);
    EXPECT_EQ(cmd.ddwUin, 10001u);
    auto& platform = XyloginPlatformData::shared();
    auto user = platform.sigFile().sigDictionary()["10001"];
    ASSERT_TRUE(user);
    EXPECT_EQ(user->sigByAppid(16, "TGTQR")->sig, bytesOf("QRTICKET"));
    EXPECT_FALSE(user->sigByAppid(16, "TGTGT"));  // kept only as the password blob
    EXPECT_EQ(platform.config().lastLoginUserAccount(), "10001");
    EXPECT_EQ(platform.config().noPicSigUser(10001), bytesOf("NOPIC"));
    auto blob = platform.config().pwdSigUser(10001);
    ASSERT_TRUE(blob);
    MemSig read;
    // Reads the blob back with the stored key to show that TLV 24 went in as the TGTGT.
    ASSERT_EQ(user->decodeUserPwdSigData(*blob, 16, *platform.ksidStore().tgtgtKeyFromKeyChain(), read), 0);
    EXPECT_EQ(read.sigName, "TGTGT");
    EXPECT_EQ(read.sig, bytesOf("A1A1"));

    // A refusal may stop right after the result byte, without account, tickets or message, and is
    // still readable.
    Bytes refused = {0, 0, 0, 16, 5};
    QRCodeCmd_0x12 error;
    ASSERT_EQ(decodeQr(error, qrReply(0x12, refused)), 0);
    EXPECT_EQ(error.errMsg, "");
}

// Builds a confirmation for the given account with result 0. The block goes in as it is, so the
// caller decides whether it is empty or encrypted, and with which key.
Bytes confirmBody(std::uint64_t uin, const Bytes& block) {
    Bytes body;
    appendU64(body, uin);
    appendU8(body, 0);
    appendU32(body, 5);
    appendBytes(body, longBytes(bytesOf("Game")));
    appendBytes(body, longBytes(block));
    return body;
}

TEST_F(QRCodeCmdTest, ConfirmReplyBlock) {
    auto& platform = XyloginPlatformData::shared();
    // An empty block: success, nothing stored, no ETX read.
    QRCodeCmd_0x14 empty;
    empty.ddwUin = 10001;
    Bytes packet = qrReply(0x14, confirmBody(10001, {}));
    // Taking off the ETX and correcting the length shows that reading stops at the empty block.
    packet.pop_back();
    packet[2] = static_cast<std::uint8_t>(packet.size());
    ASSERT_EQ(decodeQr(empty, packet), 0);
    EXPECT_FALSE(platform.config().lastLoginUserAccount());

    // Without the scan key the block cannot be opened.
    Bytes plain;
    // The plain block is a TLV count followed by the TLVs, here just one.
    appendU16(plain, 1);
    appendBytes(plain, tlv(24, bytesOf("A1")));
    Bytes key = bytesOf("fedcba9876543210");
    QRCodeCmd_0x14 noKey;
    noKey.ddwUin = 10001;
    EXPECT_EQ(decodeQr(noKey, qrReply(0x14, confirmBody(10001, teaEncryptBytes(plain, key)))), -1);

    platform.qrState().scan_A1Key = key;
    QRCodeCmd_0x14 wrongKey;
    wrongKey.ddwUin = 10001;
    // Decrypting with a key other than the sender's must fail as a whole; the next check makes
    // sure no account was remembered from it.
    EXPECT_EQ(decodeQr(wrongKey, qrReply(0x14, confirmBody(10001, teaEncryptBytes(plain, bytesOf("another key 16by"))))), -1);
    EXPECT_FALSE(platform.config().lastLoginUserAccount());

    QRCodeCmd_0x14 ok;
    ok.ddwUin = 10001;
    ok.dwAppid = 16;
    // The same block is accepted once the keys agree, and only then are the account and its
    // password signature stored.
    ASSERT_EQ(decodeQr(ok, qrReply(0x14, confirmBody(10001, teaEncryptBytes(plain, key)))), 0);
    EXPECT_EQ(platform.config().lastLoginUserAccount(), "10001");
    EXPECT_TRUE(platform.config().pwdSigUser(10001));
}

TEST_F(QRCodeCmdTest, ScannedLinks) {
    std::string page = QRCodeLink::pageAddress();
    ASSERT_FALSE(page.empty());
    // "AQID" is the URL-safe Base64 of 01 02 03.
    EXPECT_EQ(QRCodeLink::scanSignature(page + "?f=123&k=AQID"), (Bytes{1, 2, 3}));
    // When k occurs twice the last one counts; the first would have given three zero bytes.
    EXPECT_EQ(QRCodeLink::scanSignature(page + "?k=AAAA&k=AQID"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(QRCodeLink::scanSignature(page + "?f=123"));
    // The signature itself would be readable, but the link does not start with the expected page.
    EXPECT_FALSE(QRCodeLink::scanSignature("http://elsewhere.example/q?k=AQID"));
    // 64 characters decode to 48 bytes, which is too long, while the 60 characters below give 45
    // and are accepted.
    EXPECT_FALSE(QRCodeLink::scanSignature(page + "?k=" + std::string(64, 'A')));
    EXPECT_TRUE(QRCodeLink::scanSignature(page + "?k=" + std::string(60, 'A')));
    // The appid is the decimal value of f, wherever it stands in the query. Without an f, or
    // without a query, the answer is 0.
    EXPECT_EQ(QRCodeLink::appidOf(page + "?k=AQID&f=123"), 123u);
    EXPECT_EQ(QRCodeLink::appidOf(page + "?k=AQID"), 0u);
    EXPECT_EQ(QRCodeLink::appidOf("no query"), 0u);
}

}  // namespace
