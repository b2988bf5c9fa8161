/*
 * Checks how the registration commands build request packets and read reply packets, with no
 * server involved. Replies are put together by frame, resultPart and replyWithResult and go
 * through decodeInto, which hands back the decoder's result. Requests are encoded, then taken
 * apart again by offset or with a record reader, and their enciphered blocks are opened with the
 * digest the command keeps. For command 0x6 the order counts: encode sets the key that its reply
 * is deciphered with, so it must run before decode. A successful 0x6 reply also writes to the
 * shared platform data, which its test resets before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FlowsTestSupport.h"
#include "crypto/XloginTea.h"
#include "foundation/Crypto.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "register/RegisterCmd_0x2.h"
#include "register/RegisterCmd_0x3.h"
#include "register/RegisterCmd_0x4.h"
#include "register/RegisterCmd_0x5.h"
#include "register/RegisterCmd_0x6.h"
#include "register/RegisterCmd_0x7.h"
#include "register/RegisterCmd_0xa.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginPlatformData.h"

namespace {

using flowstest::bytesOf;
using flowstest::join;
using flowstest::longBytes;
using flowstest::shortBytes;
using flowstest::text16;
using flowstest::tlv;

// Wraps a reply body in 13 bytes of head and the end mark 0x03, hence the 14 added to the length.
// lengthDelta falsifies only the announced length; the bytes themselves stay the same.
Bytes frame(std::uint16_t cmd, std::uint8_t replyCode, const Bytes& rest, int lengthDelta = 0) {
    Bytes packet;
    appendU8(packet, 0x02);
    appendU16(packet, static_cast<std::uint16_t>(rest.size() + 14 + lengthDelta));
    appendU16(packet, 2);
    appendU16(packet, cmd);
    appendU8(packet, 4);
    appendU32(packet, 0);
    appendU8(packet, replyCode);
    appendBytes(packet, rest);
    appendU8(packet, 0x03);
    return packet;
}




// In these tests 0 means the packet was read, -1 that it was refused and -2 that its JSON was bad.
int decodeInto(RegisterCmd& cmd, const Bytes& packet) {
    const std::uint8_t* cursor = packet.data();
    std::int32_t left = static_cast<std::int32_t>(packet.size());
    return cmd.decode(cursor, left);
}

// Must stay above kTokenNotice, which is built from it: constants in one file are initialized from
// top to bottom.
const Bytes kToken = bytesOf("TOKEN");
const Bytes kTokenNotice = join({shortBytes(kToken), longBytes(bytesOf("notice"))});

// The result part each reply code carries, when it is not zero-length.
Bytes resultPart(std::uint8_t code) {
    // Codes 4 and 5 carry two 16-bit numbers, so 0, 30, 0, 120 reads as 30 and 120. Codes 44 and 7
    // have no part and fall to the default.
    switch (code) {
    case 0: return join({Bytes{0, 0, 0, 0, 0, 9}, shortBytes(bytesOf("ok"))});
    case 1: return join({longBytes(bytesOf("PNG")), longBytes(bytesOf("SIG"))});
    case 2: return join({shortBytes(bytesOf("10690000")), shortBytes(bytesOf("REG 1234"))});
    case 3:
    case 6: return longBytes(bytesOf("https://verify.example"));
    case 4:
    case 5: return Bytes{0, 30, 0, 120};
    case 255: return Bytes{0, 2, 'x', 'y'};
    default: return {};
    }
}

Bytes replyWithResult(std::uint16_t cmd, std::uint8_t code) {
    Bytes part = resultPart(code);
    // Command 0xa expects a JSON block after the SMS number and text, which the other commands do
    // not have.
    if (cmd == 0xa && code == 2) part = join({part, longBytes(bytesOf("{\"a\":1}"))});
    Bytes rest;
    // The result length. It is 1 in front of parts of quite different sizes and they are still
    // read whole, so what counts is that it is not 0.
    appendU16(rest, 1);
    return frame(cmd, code, join({rest, part, kTokenNotice}));
}

TEST(RegisterCmdTest, ReplyCodesByCommand) {
    struct Maker {
        std::uint16_t cmd;
        std::function<std::shared_ptr<RegisterCmd>()> make;
        std::vector<int> accepted;
    } makers[] = {
        {0x1, [] { return std::make_shared<RegisterCmd_0x1>(); }, {0, 1, 2, 3}},
        {0x2, [] { return std::make_shared<RegisterCmd_0x2>(); }, {0, 1, 2, 3, 255}},
        {0x3, [] { return std::make_shared<RegisterCmd_0x3>(); }, {0, 1, 2, 3, 4, 255}},
        {0x4, [] { return std::make_shared<RegisterCmd_0x4>(); }, {0, 1, 2, 3, 5, 255}},
        {0xa, [] { return std::make_shared<RegisterCmd_0xa>(); }, {0, 1, 2, 3, 6, 44}},
    };
    for (const auto& maker : makers) {
        // Code 7 is in none of the accepted lists, so each command is also tried with a code it
        // must refuse.
        for (int code : {0, 1, 2, 3, 4, 5, 6, 44, 255, 7}) {
            // A new command for each code, so that a token left by an earlier reply can't pass the
            // check below.
            auto cmd = maker.make();
            bool accepted = std::find(maker.accepted.begin(), maker.accepted.end(), code) != maker.accepted.end();
            EXPECT_EQ(decodeInto(*cmd, replyWithResult(maker.cmd, static_cast<std::uint8_t>(code))), accepted ? 0 : -1)
                << "cmd " << maker.cmd << " code " << code;
            if (accepted) {
                // The token stands behind the result part, so reading it correctly shows that the
                // part was stepped over by its exact size.
                EXPECT_EQ(cmd->tokenData, kToken);
            }
        }
    }
}

TEST(RegisterCmdTest, ResultFieldsAreRead) {
    RegisterCmd_0x3 check;
    ASSERT_EQ(decodeInto(check, replyWithResult(0x3, 4)), 0);
    EXPECT_EQ(check.wNextCheckTime, 30);
    EXPECT_EQ(check.wTotalTimeOver, 120);
    RegisterCmd_0xa v2;
    ASSERT_EQ(decodeInto(v2, replyWithResult(0xa, 2)), 0);
    EXPECT_EQ(v2.upSmsNo, "10690000");
    EXPECT_EQ(v2.upSmsMsg, "REG 1234");
    EXPECT_EQ(v2.jsonData, bytesOf("{\"a\":1}"));
    RegisterCmd_0x1 first;
    ASSERT_EQ(decodeInto(first, replyWithResult(0x1, 0)), 0);
    EXPECT_EQ(first.dwVerifyRst, 9u);
    EXPECT_EQ(first.returnInfo, "ok");
    EXPECT_EQ(first.noticeInfo, "notice");
}

TEST(RegisterCmdTest, BadJsonIsReported) {
    // Also bytes after a NUL: the value must end the data.
    for (const std::string& json : {std::string("{not json"), std::string("{\"a\":1}\0garbage", 15),
                                    std::string("{\"a\":1}\0", 8), std::string("[1e400]")}) {
        Bytes rest;
        appendU16(rest, 1);
        // Framed by hand, because replyWithResult has its own valid JSON. The texts with a NUL
        // were given explicit lengths, as a plain literal would end at it, and 1e400 is beyond the
        // range of a double.
        Bytes packet = frame(0xa, 2, join({rest, resultPart(2), longBytes(bytesOf(json)), kTokenNotice}));
        RegisterCmd_0xa cmd;
        EXPECT_EQ(decodeInto(cmd, packet), -2) << json;
    }
}

TEST(RegisterCmdTest, ZeroResultLengthSkipsThePart) {
    RegisterCmd_0x1 cmd;
    // Code 1 would normally bring a picture and a signature. With a length of 0 the token follows
    // at once, and the picture stays empty.
    ASSERT_EQ(decodeInto(cmd, frame(0x1, 1, join({Bytes{0, 0}, kTokenNotice}))), 0);
    EXPECT_TRUE(cmd.picData.empty());
    EXPECT_EQ(cmd.tokenData, kToken);
}

TEST(RegisterCmdTest, HeadLengthMustMatchTheAnswer) {
    // One byte too few and one too many are both refused: the announced length must equal the
    // packet's size.
    for (int delta : {-1, 1}) {
        RegisterCmd_0x1 cmd;
        EXPECT_EQ(decodeInto(cmd, frame(0x1, 0, join({Bytes{0, 0}, kTokenNotice}), delta)), -1) << delta;
    }
    RegisterCmd_0x1 cut;
    Bytes packet = frame(0x1, 0, join({Bytes{0, 0}, kTokenNotice}));
    // Six bytes end in the middle of the command number, which takes up offsets 5 and 6.
    packet.resize(6);
    EXPECT_EQ(decodeInto(cut, packet), -1);
}

TEST(RegisterCmdTest, LongTokenIsReadWhole) {
    // 200 is above 127, so a length byte taken as signed would come out negative.
    Bytes token(200, 0xAB);
    RegisterCmd_0x5 cmd;
    ASSERT_EQ(decodeInto(cmd, frame(0x5, 0, join({shortBytes(token), longBytes(bytesOf("n"))}))), 0);
    EXPECT_EQ(cmd.tokenData, token);
}

TEST(RegisterCmdTest, BoundAccountIsOptional) {
    RegisterCmd_0x7 bare;
    ASSERT_EQ(decodeInto(bare, frame(0x7, 0, longBytes(bytesOf("n")))), 0);
    EXPECT_FALSE(bare.bindingUin);
    RegisterCmd_0x7 shortOne;
    // Announces 9 bytes but holds one. The reply as a whole still counts as read, and the account
    // is simply left unset.
    ASSERT_EQ(decodeInto(shortOne, frame(0x7, 0, join({longBytes(bytesOf("n")), Bytes{0, 9, '1'}}))), 0);
    EXPECT_FALSE(shortOne.bindingUin);
    RegisterCmd_0x7 bound;
    ASSERT_EQ(decodeInto(bound, frame(0x7, 0, join({longBytes(bytesOf("n")), longBytes(bytesOf("10001"))}))), 0);
    EXPECT_EQ(bound.bindingUin, "10001");
}

TEST(RegisterCmdTest, RequestFrames) {
    RegisterCmd_0xa cmd;
    cmd.phoneNo = "13800000000";
    Bytes packet;
    ASSERT_EQ(cmd.encode(packet), 0);
    EXPECT_EQ(packet.front(), 0x02);
    EXPECT_EQ(packet.back(), 0x03);
    // The length covers the whole packet, with the start and end marks.
    EXPECT_EQ(readU16At(&packet[1]), packet.size());
    EXPECT_EQ(readU16At(&packet[5]), 0xa);
    EXPECT_EQ(packet[7], 4);
    // Body: 19 bytes plus the phone number; the item count at its end is 0.
    EXPECT_EQ(packet.size(), 13u + 19u + 11u);
    EXPECT_EQ(packet[packet.size() - 2], 0);
    cmd.setTlv(4, Bytes(16, 1));
    cmd.setTlv(7, std::nullopt);
    Bytes withItem;
    ASSERT_EQ(cmd.encode(withItem), 0);
    // The 16-byte item adds a tag byte and a length byte, 18 in all. Item 7, set to no value, adds
    // nothing.
    EXPECT_EQ(withItem.size(), packet.size() + 18);

    RegisterCmd_0x7 query;
    // One character more than a one-byte length can state. The command refuses it and leaves the
    // output empty.
    query.queryStr = std::string(256, 'q');
    Bytes refused;
    EXPECT_EQ(query.encode(refused), -1);
    EXPECT_TRUE(refused.empty());
}

TEST(RegisterCmdTest, SmsProofIsEncipheredUnderTheCodeDigest) {
    RegisterCmd_0x5 cmd;
    cmd.tokenData = kToken;
    cmd.msgCode = "123456";
    Bytes packet;
    ASSERT_EQ(cmd.encode(packet), 0);
    EXPECT_EQ(cmd.msgCodeMd5, Crypto::md5("123456"));
    // Skips the 12-byte head and leaves out the end mark, hence 13 less than the packet's size.
    XloginRecordReader reader(packet.data() + 12, packet.size() - 13);
    Bytes token, cipher, plain;
    std::uint8_t count = 0;
    ASSERT_TRUE(reader.u8(count) && reader.bytes(count, token));
    ASSERT_TRUE(reader.u8(count) && reader.bytes(count, cipher));
    ASSERT_TRUE(teaDecryptBytes(cipher, cmd.msgCodeMd5, plain));
    // The token goes out twice, once in the open and once enciphered with its length byte under
    // the MD5 of the SMS code.
    EXPECT_EQ(plain, shortBytes(kToken));

    RegisterCmd_0x3 check;
    // With version 2 the digest is made from the text of the SMS to be sent, not from msgCode.
    check.wVer = 2;
    check.upSmsMsg = "REG 1234";
    Bytes checkPacket;
    ASSERT_EQ(check.encode(checkPacket), 0);
    EXPECT_EQ(check.msgCodeMd5, Crypto::md5("REG 1234"));
}

// Reads the plain block of a 0x6 request.
Bytes plainOf0x6(const RegisterCmd_0x6& cmd, const Bytes& packet) {
    // The command must have been encoded before, since that is what sets msgCodeMd5.
    XloginRecordReader reader(packet.data() + 12, packet.size() - 13);
    Bytes token, cipher, plain;
    std::uint8_t count = 0;
    EXPECT_TRUE(reader.u8(count) && reader.bytes(count, token));
    EXPECT_TRUE(reader.u8(count) && reader.bytes(count, cipher));
    EXPECT_TRUE(teaDecryptBytes(cipher, cmd.msgCodeMd5, plain));
    return plain;
}

// Steps over two length-prefixed fields and a flag, then collects tags until the data ends. The
// announced count is handed back apart and doesn't limit the loop, so a test can compare the two.
std::vector<int> itemTags(const Bytes& plain, std::size_t* count) {
    XloginRecordReader reader(plain);
    std::uint8_t length = 0, flag = 0, items = 0;
    Bytes skip;
    reader.u8(length);
    reader.bytes(length, skip);
    reader.u8(length);
    reader.bytes(length, skip);
    reader.u8(flag);
    reader.u8(items);
    *count = items;
    std::vector<int> tags;
    std::uint8_t tag = 0;
    while (reader.u8(tag) && reader.u8(length) && reader.bytes(length, skip)) tags.push_back(tag);
    return tags;
}

TEST(RegisterCmdTest, AccountRequestItemsAndCount) {
    RegisterCmd_0x6 cmd;
    cmd.tokenData = kToken;
    cmd.msgCode = "123456";
    cmd.userPwd = "secret";
    cmd.regAccount = "13800000000";
    cmd.userNick = "Nick";
    cmd.cSmsVerifyLoginFlag = 1;
    cmd.mGuid = Bytes(16, 2);
    Bytes packet;
    ASSERT_EQ(cmd.encode(packet), 0);
    std::size_t count = 0;
    auto tags = itemTags(plainOf0x6(cmd, packet), &count);
    // The order of the items is checked as well as their number.
    EXPECT_EQ(tags, (std::vector<int>{1, 3, 5, 10, 14, 15, 9, 11, 13, 6, 8}));
    EXPECT_EQ(count, 11u);

    RegisterCmd_0x6 withoutFlag;
    withoutFlag.tokenData = kToken;
    withoutFlag.regAccount = "13800000000";
    Bytes second;
    ASSERT_EQ(withoutFlag.encode(second), 0);
    tags = itemTags(plainOf0x6(withoutFlag, second), &count);
    EXPECT_EQ(tags.size(), count);  // the count names every item that follows
    EXPECT_EQ(count, 7u);

    RegisterCmd_0x6 plainOnly;
    plainOnly.tokenData = kToken;
    Bytes third;
    ASSERT_EQ(plainOnly.encode(third), 0);
    tags = itemTags(plainOf0x6(plainOnly, third), &count);
    // With neither an account nor a password set, two items remain.
    EXPECT_EQ(tags, (std::vector<int>{3, 8}));
    EXPECT_EQ(count, 2u);
}

TEST(RegisterCmdTest, NewAccountReplyWithoutTokenUsesTheDefaultKey) {
    XyloginPlatformData::resetShared();
    RegisterCmd_0x6 cmd;
    cmd.regAccount = "13800000000";
    cmd.mPassWord = bytesOf("pw");
    Bytes request;
    ASSERT_EQ(cmd.encode(request), 0);
    // Neither a token nor an SMS code was set, so the command falls back to its default key.
    EXPECT_EQ(cmd.msgCodeMd5, RegisterCmd_0x6::defaultKey());
    ASSERT_EQ(cmd.msgCodeMd5.size(), 16u);

    // The plain block of the reply: token, 64-bit account, a field with a two-byte length, an item
    // count and the items. Item 12 holds the main account in 8 bytes, where 0x2711 is 10001, and
    // item 4 an address of 11 characters.
    Bytes plain = shortBytes(bytesOf("NEWTOKEN"));
    appendU64(plain, 20002);
    appendBytes(plain, longBytes(bytesOf("KSID")));
    appendU8(plain, 2);
    appendBytes(plain, Bytes{12, 8, 0, 0, 0, 0, 0, 0, 0x27, 0x11});
    appendBytes(plain, join({Bytes{4, 11}, bytesOf("https://x.e")}));
    Bytes cipher = teaEncryptBytes(plain, cmd.msgCodeMd5);
    // The size goes into one byte, so the cipher has to stay under 256 bytes.
    Bytes rest{static_cast<std::uint8_t>(cipher.size())};
    appendBytes(rest, cipher);
    appendBytes(rest, kTokenNotice);
    ASSERT_EQ(decodeInto(cmd, frame(0x6, 0, rest)), 0);
    EXPECT_EQ(cmd.llUin, 20002u);
    EXPECT_EQ(cmd.freeSigData, bytesOf("KSID"));
    EXPECT_EQ(cmd.ddwMUin, 10001u);
    EXPECT_EQ(cmd.jumpEmailUrl, "https://x.e");
    EXPECT_EQ(cmd.tokenData, kToken);  // the packet's token replaces the plain one
    // Decoding also leaves what a later SMS sign-in needs in the shared data. The phone number and
    // the password come from the request, the account from the reply.
    auto& state = XyloginPlatformData::shared().smsVerifyLogin();
    EXPECT_EQ(state.cSmsVerifyLoginFlag, 1);
    EXPECT_EQ(state.ddwSmsVerifyLoginUin, 20002u);
    EXPECT_EQ(state.SmsVerifyLoginPhone, "13800000000");
    EXPECT_EQ(state.mVerifyLoginPassWordMd5, Crypto::md5("pw"));
    XyloginPlatformData::resetShared();
    XyloginPlatformInfo::resetShared();
}

TEST(RegisterCmdTest, NewAccountReplyRefusesBadPlainBlocks) {
    // The packet around each block is sound, so the -1 must come from the block itself. The first
    // announces a 9-byte item with nothing behind it, the second gives the main account 2 bytes
    // instead of 8, and the third has 2 of the 8 account bytes.
    struct Case {
        const char* name;
        Bytes plain;
        bool decipherable;
    } cases[] = {
        {"item past the end", join({shortBytes(Bytes{}), Bytes(8, 0), Bytes{0, 0}, Bytes{1, 4, 9}}), true},
        {"short main account", join({shortBytes(Bytes{}), Bytes(8, 0), Bytes{0, 0}, Bytes{1, 12, 2, 0, 1}}), true},
        {"short account", Bytes{0, 1, 2}, true},
        {"wrong key", Bytes{0}, false},
    };
    for (const auto& c : cases) {
        RegisterCmd_0x6 cmd;
        cmd.tokenData = kToken;
        cmd.msgCode = "1";
        Bytes request;
        ASSERT_EQ(cmd.encode(request), 0);
        Bytes cipher = teaEncryptBytes(c.plain, c.decipherable ? cmd.msgCodeMd5 : Crypto::md5("other"));
        Bytes rest{static_cast<std::uint8_t>(cipher.size())};
        appendBytes(rest, cipher);
        appendBytes(rest, kTokenNotice);
        EXPECT_EQ(decodeInto(cmd, frame(0x6, 0, rest)), -1) << c.name;
    }
}

}  // namespace
