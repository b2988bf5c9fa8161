/*
 * Checks the device-lock command in both directions: the request packets it builds are read at
 * fixed offsets, and replies built here are fed to its decoder. A reply is decoded in two steps,
 * head first and then the item list, and the items are kept in the command object. Later requests
 * draw on them, so the SMS requests work only after a reply has brought the query signature.
 * Account names are resolved through a ticket source with fixed answers.
 */
#include <gtest/gtest.h>

#include "DevLock/DevLockCmd.h"
#include "FlowsTestSupport.h"
#include "XloginErrInfo.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XyloginPlatformData.h"
#include "tlv/DevLockTlvs.h"

namespace {

using flowstest::bytesOf;
using flowstest::join;
using flowstest::longBytes;
using flowstest::shortBytes;
using flowstest::text16;
using flowstest::tlv;

// A source with one named account and, when asked, its TGT ticket.
class FixedTicketSource : public XloginTicketSource {
public:
    bool withTgt = false;
    std::optional<std::string> uinForName(const std::string& name) const override {
        if (name == "player.one") return std::string("10001");
        return std::nullopt;
    }
    // The ticket is found only under the number, so a command given "player.one" must resolve the
    // name before it asks.
    Ref<MemSig> sigByAppid(const std::string& uin, std::uint32_t appid, const std::string& name) const override {
        if (!withTgt || uin != "10001" || name != "TGT") return nullptr;
        return New<MemSig>("TGT", appid, bytesOf("A2KEY"));
    }
};



// A reply packet: head fields, then count and the given items, then the end byte.
Bytes devLockReply(const std::vector<Bytes>& items, std::uint8_t start = 0x02, int lengthDelta = 0) {
    Bytes body;
    appendU16(body, static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) appendBytes(body, item);
    Bytes packet;
    appendU8(packet, start);
    // 112 is the 111 bytes of head plus the end byte. lengthDelta falsifies only this field and
    // leaves the real size alone.
    appendU16(packet, static_cast<std::uint16_t>(body.size() + 112 + lengthDelta));
    appendU32(packet, 10001);
    appendU16(packet, 0);
    appendU16(packet, 5);
    appendU32(packet, 16);
    packet.insert(packet.end(), 12, 0);
    appendU32(packet, 77);
    packet.insert(packet.end(), 8, 0);
    appendU16(packet, 2052);
    appendU16(packet, 0);
    appendU16(packet, 1);
    appendU8(packet, 0);
    appendU8(packet, 0);
    // This block fills offsets 47 to 110, which puts the item count at 111 and the first item's
    // tag at 113.
    packet.insert(packet.end(), 64, 0);
    appendBytes(packet, body);
    appendU8(packet, 0x03);
    return packet;
}

bool readReply(DevLockCmd& cmd, const Bytes& packet, int* headResult = nullptr) {
    const std::uint8_t* cursor = packet.data();
    std::int32_t left = static_cast<std::int32_t>(packet.size()) - 1;  // the end byte is not read
    // The head check counts the whole packet as received.
    left += 1;
    // Both decoders move the cursor and lower the remaining length, so the list starts where the
    // head stopped. For a reply without items 114 bytes go in and 3 are left, the count and the
    // end byte; taking off the end byte leaves just the count.
    int result = cmd.decodeDevLockHead(cursor, left);
    if (headResult) *headResult = result;
    if (result != 0) return false;
    left -= 1;
    return cmd.decodeDevLockTlvList(cursor, left);
}

class DevLockCmdTest : public ::testing::Test {
protected:
    // Each test leaves a fresh platform object behind.
    void TearDown() override { XyloginPlatformInfo::resetShared(); }
    FixedTicketSource source;
};

TEST_F(DevLockCmdTest, StatusQueryLayout) {
    DevLockCmd cmd(16, 2, 9, source);
    Bytes packet;
    ASSERT_EQ(cmd.encodeQueryDevLockStatus("10001", packet), 0);
    ASSERT_GT(packet.size(), 112u);
    EXPECT_EQ(packet.front(), 0x02);
    EXPECT_EQ(packet.back(), 0x03);
    EXPECT_EQ(readU16At(&packet[1]), packet.size());
    EXPECT_EQ(readU16At(&packet[9]), 5);
    EXPECT_EQ(readU32At(&packet[11]), 16u);
    EXPECT_EQ(readU16At(&packet[43]), 1);
    EXPECT_EQ(readU16At(&packet[111]), 1);  // TLV count
    // An item is a u16 tag, a u16 length and the value, so the value of this first one starts at
    // 117.
    EXPECT_EQ(readU16At(&packet[113]), 2);  // app info
    // Without a TGT the login key is empty: app id, sub app id, then a zero length.
    EXPECT_EQ(readU32At(&packet[117]), 16u);
    EXPECT_EQ(readU32At(&packet[121]), 2u);
    EXPECT_EQ(readU16At(&packet[125]), 0);
}

TEST_F(DevLockCmdTest, StatusQuerySendsTheNamedAccountsTgt) {
    source.withTgt = true;
    DevLockCmd cmd(16, 2, 9, source);
    Bytes packet;
    ASSERT_EQ(cmd.encodeQueryDevLockStatus("player.one", packet), 0);
    // The length at 125 is that of the ticket data, so its five bytes take offsets 127 to 131.
    EXPECT_EQ(readU16At(&packet[125]), 5);
    EXPECT_EQ(Bytes(packet.begin() + 127, packet.begin() + 132), bytesOf("A2KEY"));
    EXPECT_EQ(cmd.getUinAccount("player.one"), "10001");
    // A name the source does not know comes back unchanged, as does a number.
    EXPECT_EQ(cmd.getUinAccount("nobody.known"), "nobody.known");
    EXPECT_EQ(cmd.getUinAccount("10002"), "10002");
}

TEST_F(DevLockCmdTest, SequenceNumbersStepByTwo) {
    DevLockCmd cmd(16, 2, 9, source);
    Bytes first, second, third;
    cmd.encodeQueryDevLockStatus("10001", first);
    cmd.closeDevLockSec("10001", second);
    // The counter is shared between command objects: this second one goes on where the first
    // stopped. A first number n is followed by n + 2 and n + 4, and stepping by two keeps them
    // odd.
    DevLockCmd other(16, 2, 9, source);
    other.encodeQueryDevLockStatus("10001", third);
    EXPECT_EQ(readU32At(&first[27]) % 2, 1u);
    EXPECT_EQ(readU32At(&second[27]), readU32At(&first[27]) + 2);
    EXPECT_EQ(readU32At(&third[27]), readU32At(&second[27]) + 2);
    EXPECT_EQ(readU16At(&second[9]), 12);
}

TEST_F(DevLockCmdTest, SmsRequestsNeedTheQuerySignature) {
    DevLockCmd cmd(16, 2, 9, source);
    Bytes packet;
    // Without the signature both calls give -2 and leave the caller's packet untouched.
    EXPECT_EQ(cmd.encodeAskDevLockSms("10001", packet), -2);
    EXPECT_EQ(cmd.encodeCheckDevLockSms("10001", packet, std::string("123456"), std::nullopt), -2);
    EXPECT_TRUE(packet.empty());
    // The item with tag 8 is the query signature, which the next request sends back to the server.
    ASSERT_TRUE(readReply(cmd, devLockReply({tlv(8, bytesOf("QSIG"))})));
    ASSERT_EQ(cmd.encodeAskDevLockSms("10001", packet), 0);
    EXPECT_EQ(readU16At(&packet[9]), 7);
    EXPECT_EQ(readU16At(&packet[111]), 2);
    EXPECT_EQ(readU16At(&packet[113]), 8);
    EXPECT_EQ(Bytes(packet.begin() + 117, packet.begin() + 121), bytesOf("QSIG"));
    // The four signature bytes end at 120, so the second item, the SMS config with tag 5, begins
    // at 121.
    EXPECT_EQ(readU16At(&packet[121]), 5);
}

TEST_F(DevLockCmdTest, SmsCheckCountsItsOptionalItems) {
    DevLockCmd cmd(16, 2, 9, source);
    ASSERT_TRUE(readReply(cmd, devLockReply({tlv(8, bytesOf("QSIG"))})));
    // Two items are always sent here; the code and the key add one each. An empty code or key
    // counts as missing, so the last row stays at 2.
    struct Case {
        std::optional<std::string> code;
        std::optional<Bytes> key;
        std::uint16_t count;
    } cases[] = {
        {std::string("123456"), std::nullopt, 3},
        {std::string("123456"), bytesOf("SPP"), 4},
        {std::nullopt, std::nullopt, 2},
        {std::string(""), Bytes{}, 2},
    };
    for (const auto& c : cases) {
        Bytes packet;
        ASSERT_EQ(cmd.encodeCheckDevLockSms("10001", packet, c.code, c.key), 0);
        EXPECT_EQ(readU16At(&packet[111]), c.count);
        EXPECT_EQ(readU16At(&packet[1]), packet.size());
    }
}

TEST_F(DevLockCmdTest, ReplyHeadErrors) {
    DevLockCmd cmd(16, 2, 9, source);
    int result = 0;
    EXPECT_FALSE(readReply(cmd, devLockReply({}, 0x05), &result));
    EXPECT_EQ(result, -2);
    // One too few, one too many, and a step of 300, which also changes the high byte: 114 becomes
    // 414, or 0x019E.
    for (int delta : {-1, 1, 300}) {
        EXPECT_FALSE(readReply(cmd, devLockReply({}, 0x02, delta), &result));
        EXPECT_EQ(result, -3) << delta;
    }
    Bytes cut = devLockReply({});
    cut.resize(20);
    const std::uint8_t* cursor = cut.data();
    // Two bytes are fewer than the start byte and length field need. This count, not the size of
    // the buffer, is what the decoder goes by.
    std::int32_t left = 2;
    EXPECT_EQ(cmd.decodeDevLockHead(cursor, left), -1);
    // A head whose reserved block is cut short.
    Bytes shortReserved = devLockReply({});
    shortReserved.resize(80);
    // The length field is set to the shortened size so that it agrees with the bytes received. The
    // failure then has to come from the reserved block, which would run to offset 110.
    shortReserved[1] = 0;
    shortReserved[2] = 80;
    cursor = shortReserved.data();
    left = 80;
    EXPECT_EQ(cmd.decodeDevLockHead(cursor, left), -3);
}

TEST_F(DevLockCmdTest, ReplyItemsAreKeptOnePerTag) {
    DevLockCmd cmd(16, 2, 9, source);
    ASSERT_TRUE(readReply(cmd, devLockReply({})));
    EXPECT_EQ(cmd.devLockTlvList().size(), 1u);  // only the SMS config
    EXPECT_EQ(cmd.dwPkgSeq, 77u);
    // Of two items with the same tag the later one wins. Tag 6 holds two u16 values, so 0, 3, 0,
    // 60 reads as count 3 and limit 60.
    ASSERT_TRUE(readReply(cmd, devLockReply({tlv(8, bytesOf("one")), tlv(8, bytesOf("two")), tlv(6, Bytes{0, 3, 0, 60})})));
    EXPECT_EQ(cmd.getQuerySig(), bytesOf("two"));
    std::uint16_t count = 0, limit = 0;
    EXPECT_TRUE(cmd.getSmsInfo(&count, &limit));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(limit, 60);
    // Both output pointers are required, even when the item is there.
    EXPECT_FALSE(cmd.getSmsInfo(&count, nullptr));
    // The reset drops what replies have brought but keeps the command's own SMS config, which is
    // looked up by its tag as hex text.
    cmd.resetProtocol();
    EXPECT_EQ(cmd.devLockTlvList().size(), 1u);
    EXPECT_TRUE(cmd.item("0x5"));
    EXPECT_FALSE(cmd.getQuerySig());
}

TEST_F(DevLockCmdTest, ServerResultAndSppKey) {
    DevLockCmd cmd(16, 2, 9, source);
    Bytes response;
    // The full value comes back as the result, while the error info keeps only the low 16 bits:
    // 0x10005 becomes 5.
    appendU32(response, 0x10005);
    appendU32(response, 0);
    appendBytes(response, text16("title"));
    appendBytes(response, text16("message"));
    appendU16(response, 2);
    appendBytes(response, text16("https://verify.example"));
    Bytes setup;
    appendU32(setup, 1);
    appendU8(setup, 1);
    for (auto text : {"protect", "warn", "msg"}) appendBytes(setup, text16(text));
    appendU16(setup, 0);
    appendBytes(setup, text16(""));
    std::uint32_t result = 0;
    XloginErrInfo tips;
    // Until a reply has brought the result item there is nothing to report, with or without a
    // place for the tips.
    EXPECT_FALSE(cmd.getServerResult(result, &tips));
    EXPECT_FALSE(cmd.getServerResult(result, nullptr));
    ASSERT_TRUE(readReply(cmd, devLockReply({tlv(1, response), tlv(3, setup), tlv(0xB, bytesOf("SPPKEY"))})));
    ASSERT_TRUE(cmd.getServerResult(result, &tips));
    EXPECT_EQ(result, 0x10005u);
    EXPECT_EQ(tips.wErrorCode, 5);
    EXPECT_EQ(tips.sErrorMsg, "message");
    EXPECT_EQ(tips.wErrorAddType, 2);
    EXPECT_EQ(tips.sErrorAdd, "https://verify.example");
    EXPECT_EQ(cmd.getSppKey(), bytesOf("SPPKEY"));
}

TEST_F(DevLockCmdTest, BrokenBodyKeepsWhatWasRead) {
    DevLockCmd cmd(16, 2, 9, source);
    Bytes packet = devLockReply({tlv(8, bytesOf("sig"))});
    // Claim a second item that is not there.
    packet[111] = 0;
    // Only the count is changed, from 1 to 2. The packet length still agrees, so the head passes
    // and the list fails when it looks for the second item.
    packet[112] = 2;
    EXPECT_FALSE(readReply(cmd, packet));
    // Items read before the failure stay in the object, so a false return does not mean that
    // nothing was stored.
    EXPECT_EQ(cmd.getQuerySig(), bytesOf("sig"));
}

}  // namespace
