/*
 * Checks the 48-byte SNTP message on its own, with no socket or clock. A packet is encoded and
 * decoded, Unix seconds are converted to 64-bit stamps and back, a reply is judged against the
 * stamp its request was sent with, and an offset is computed from four times. The tests share no
 * state. refusalAsReplyTo yields a set result for a refusal, so EXPECT_FALSE on it means the reply
 * is accepted.
 */
#include <gtest/gtest.h>

#include "network/SntpPacket.h"

TEST(SntpPacketTest, EncodesAndDecodesTheHeader) {
    SntpPacket packet;
    packet.leap = 1;
    packet.version = 4;
    packet.mode = SntpPacket::kModeServer;
    packet.stratum = 2;
    // Negative values show that these one-byte fields keep their sign on the way through.
    packet.poll = -6;
    packet.precision = -20;
    packet.rootDelay = 0x01020304;
    packet.rootDispersion = 0x05060708;
    packet.referenceId = 0x4c4f434c;
    packet.reference = 0x1111111122222222ull;
    packet.originate = 0x3333333344444444ull;
    packet.receive = 0x5555555566666666ull;
    packet.transmit = 0x7777777788888888ull;
    const auto bytes = packet.encode();
    // 1 << 6 is 0x40, 4 << 3 is 0x20, and adding mode 4 gives 0x64.
    EXPECT_EQ(bytes[0], 0x64);  // leap 1, version 4, mode 4
    EXPECT_EQ(bytes[1], 2);
    // The transmit stamp fills bytes 40 to 47, highest byte first, hence 0x77 at the start and
    // 0x88 at the end.
    EXPECT_EQ(bytes[40], 0x77);
    EXPECT_EQ(bytes[47], 0x88);
    const auto decoded = SntpPacket::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->leap, 1);
    EXPECT_EQ(decoded->poll, -6);
    EXPECT_EQ(decoded->precision, -20);
    EXPECT_EQ(decoded->rootDelay, packet.rootDelay);
    EXPECT_EQ(decoded->referenceId, packet.referenceId);
    EXPECT_EQ(decoded->originate, packet.originate);
    EXPECT_EQ(decoded->transmit, packet.transmit);
}

TEST(SntpPacketTest, ShortMessagesAreRefusedWithAReason) {
    // 47 is one byte short of a full header.
    for (std::size_t size : {0u, 1u, 47u}) {
        std::vector<std::uint8_t> bytes(size, 0x24);
        std::string problem;
        EXPECT_FALSE(SntpPacket::decode(bytes, &problem));
        EXPECT_FALSE(problem.empty());
    }
    // Twenty bytes beyond the 48-byte header do not make the message unreadable.
    std::vector<std::uint8_t> withAuthenticator(68, 0x24);
    EXPECT_TRUE(SntpPacket::decode(withAuthenticator));
}

TEST(SntpPacketTest, TimestampsConvertBothWays) {
    // 2026-01-01T00:00:00Z and a half second.
    const double unix = 1767225600.5;
    const auto stamp = SntpPacket::timestampFromUnix(unix);
    // The upper half counts seconds from 1900, which is 2208988800 s before the Unix epoch. The
    // lower half is the fraction in units of 2^-32, so 0.5 becomes 0x80000000.
    EXPECT_EQ(stamp >> 32, 1767225600ull + 2208988800ull);
    EXPECT_EQ(stamp & 0xffffffffu, 0x80000000u);
    EXPECT_DOUBLE_EQ(SntpPacket::unixFromTimestamp(stamp), unix);
    // -3e9 + 2208988800 is below zero, a time before 1900 that the stamp cannot hold, so the
    // result is 0.
    EXPECT_EQ(SntpPacket::timestampFromUnix(-3e9), 0u);
}

TEST(SntpPacketTest, RepliesAreCheckedAgainstTheRequest) {
    const std::uint64_t sent = 0xabcdef0012345678ull;
    SntpPacket good;
    good.mode = SntpPacket::kModeServer;
    good.stratum = 1;
    good.originate = sent;
    good.transmit = 5;
    EXPECT_FALSE(good.refusalAsReplyTo(sent));

    struct Case {
        const char* name;
        void (*spoil)(SntpPacket&);
    };
    // Each entry spoils one field of a copy of the accepted reply, so a refusal can be put down to
    // that field.
    const Case cases[] = {
        {"client mode", [](SntpPacket& p) { p.mode = SntpPacket::kModeClient; }},
        {"version 0", [](SntpPacket& p) { p.version = 0; }},
        {"version 5", [](SntpPacket& p) { p.version = 5; }},
        {"other origin", [](SntpPacket& p) { p.originate ^= 1; }},
        {"unsynchronised", [](SntpPacket& p) { p.leap = SntpPacket::kLeapUnsynchronised; }},
        {"stratum 0", [](SntpPacket& p) { p.stratum = 0; }},
        {"stratum 16", [](SntpPacket& p) { p.stratum = 16; }},
        {"no transmit time", [](SntpPacket& p) { p.transmit = 0; }},
    };
    for (const Case& c : cases) {
        SntpPacket reply = good;
        c.spoil(reply);
        EXPECT_TRUE(reply.refusalAsReplyTo(sent)) << c.name;
    }
    // 15 is the highest stratum accepted; 16 is refused above.
    SntpPacket stratum15 = good;
    stratum15.stratum = 15;
    EXPECT_FALSE(stratum15.refusalAsReplyTo(sent));
}

// The offset is the mean of the two differences: ((190 - 100) + (191 - 102)) / 2 = (90 + 89) / 2 =
// 89.5.
TEST(SntpPacketTest, OffsetOfOneExchange) {
    // Sent at 100, received at 190 (server), answered at 191, back at 102:
    // the server is 89.5 s ahead.
    EXPECT_DOUBLE_EQ(SntpPacket::offset(100, 190, 191, 102), 89.5);
    EXPECT_DOUBLE_EQ(SntpPacket::offset(100, 100, 100, 100), 0);
}
