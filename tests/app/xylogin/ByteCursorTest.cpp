// The byte cursor, the hex helpers, the packet head and the packet frame.
#include <gtest/gtest.h>

#include "XloginTestSupport.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "packet/XloginPkgHead.h"

using xlogintest::hex;
using xlogintest::hexOf;

// A refused read must leave cursor and counter as they were. The two-byte read against a counter
// of 1 returns -1, and the same cursor then still yields 0x0102 from the first two bytes. A null
// counter drops the caller's limit but not the check against the real buffer.
TEST(XloginByteCursorTest, ReadersCheckTheCounter) {
    Bytes data = hex("0102030405060708090a");
    XloginReadCursor cursor(data);
    std::int32_t counter = 1;
    std::uint16_t u16 = 0;
    EXPECT_EQ(bufGetU16(cursor, &counter, u16), -1);
    EXPECT_EQ(cursor.pos, data.data());
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(bufGetU16(cursor, nullptr, u16), 0);
    EXPECT_EQ(u16, 0x0102);

    XloginReadCursor cursor64(data);
    // The eight-byte reader reports a short counter as -2 where the two-byte one gives -1. The
    // next call reads from the first byte again, which shows that the refusal moved nothing, and
    // it takes the counter from 8 to 0.
    std::int32_t seven = 7, eight = 8;
    std::uint64_t u64 = 0;
    EXPECT_EQ(bufGetU64(cursor64, &seven, u64), -2);
    EXPECT_EQ(bufGetU64(cursor64, &eight, u64), 0);
    EXPECT_EQ(u64, 0x0102030405060708u);
    EXPECT_EQ(eight, 0);

    std::uint8_t u8 = 0;
    std::int32_t zero = 0;
    EXPECT_EQ(bufGetU8(cursor64, &zero, u8), -1);
    std::uint32_t u32 = 0;
    EXPECT_EQ(bufGetU32(cursor64, nullptr, u32), -1);  // two bytes left in the real buffer
}

TEST(XloginByteCursorTest, LengthPrefixedStrings) {
    // The prefix 000a announces ten characters, so the field is 2 + 10 = 12 bytes long.
    Bytes field = hex("000a");
    for (char c : std::string("0123456789")) field.push_back(static_cast<std::uint8_t>(c));
    XloginReadCursor cursor(field);
    std::int32_t counter = 12;
    char out[8];
    // The target holds eight bytes, so seven characters and the terminator are kept. The cursor
    // still passes the whole field and the counter drops by 12, so the next field would be read
    // from the right place.
    EXPECT_EQ(bufGetLenString(cursor, &counter, out, sizeof out), 0);
    EXPECT_STREQ(out, "0123456");
    EXPECT_EQ(cursor.pos, field.data() + 12);
    EXPECT_EQ(counter, 0);

    XloginReadCursor shortCursor(field);
    // The prefix takes 2 of the 8 and leaves 6, fewer than the ten characters announced. Unlike
    // the plain number readers, this failure keeps the prefix consumed, so a caller can't simply
    // retry from the same cursor.
    std::int32_t shortCounter = 8;
    EXPECT_EQ(bufGetLenString(shortCursor, &shortCounter, out, sizeof out), -2);
    EXPECT_EQ(shortCursor.pos, field.data() + 2);
    EXPECT_EQ(shortCounter, 6);
}

TEST(XloginByteCursorTest, WritersCheckTheRoom) {
    Bytes big(6000, 0x11);
    Bytes area(6000);
    XloginWriteCursor cursor(area.data(), area.size());
    // Without a counter a write of 6000 bytes is refused with -2 although the area could hold it.
    // The same write passes once the counter allows 6000, and it needs the cursor to be still at
    // the start.
    EXPECT_EQ(bufPutBytes(cursor, nullptr, big.data(), big.size()), -2);
    std::int32_t room = 6000;
    EXPECT_EQ(bufPutBytes(cursor, &room, big.data(), big.size()), 0);
    EXPECT_EQ(room, 0);

    // The real end of the buffer holds even without a counter.
    Bytes tiny(3);
    // The refused four-byte write leaves the three bytes free. Two and then one byte fill them
    // exactly, high byte first, and the next byte finds no room.
    XloginWriteCursor tinyCursor(tiny.data(), tiny.size());
    EXPECT_EQ(bufPutU32(tinyCursor, nullptr, 1), -1);
    EXPECT_EQ(bufPutU16(tinyCursor, nullptr, 0xABCD), 0);
    EXPECT_EQ(bufPutU8(tinyCursor, nullptr, 0xEF), 0);
    EXPECT_EQ(bufPutU8(tinyCursor, nullptr, 0x01), -1);
    EXPECT_EQ(hexOf(tiny), "abcdef");
    std::int32_t seven = 7;
    Bytes eight(8);
    XloginWriteCursor cursor8(eight.data(), eight.size());
    EXPECT_EQ(bufPutU64(cursor8, &seven, 1), -2);
    EXPECT_EQ(bufPutU64(cursor8, nullptr, 0x0102030405060708u), 0);
    EXPECT_EQ(hexOf(eight), "0102030405060708");
}

TEST(XloginByteCursorTest, HexHelpers) {
    // The result is the number of bytes written, limited by the room in the last argument. An odd
    // digit at the end becomes a byte of its own: "abc" gives AB and 0C.
    std::uint8_t out[10];
    EXPECT_EQ(hexStringToBytes("0a1B", out, 10), 2u);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0x1B);
    EXPECT_EQ(hexStringToBytes("0a1B", out, 1), 1u);
    EXPECT_EQ(hexStringToBytes("abc", out, 10), 2u);
    EXPECT_EQ(out[1], 0x0C);

    std::uint8_t bytes[] = {0xAB, 0x01};
    EXPECT_EQ(bytesToHexText(bytes, 0, 2), "AB01");
    // Two texts at once stay apart: nothing is shared between calls.
    std::string first = bytesToHexText(bytes, 0, 1);
    std::string second = bytesToHexText(bytes, 1, 1);
    EXPECT_EQ(first, "AB");
    EXPECT_EQ(second, "01");
    // The text is cut after 2047 bytes of input, which makes 4094 digits; the other 953 bytes are
    // dropped without an error.
    Bytes many(3000, 0xFF);
    EXPECT_EQ(bytesToHexText(many).size(), 2047u * 2);

    // Seventeen bytes are one more than a row holds, so the second row starts at offset 0010 with
    // a single byte, and its trailing blank is part of the expected text.
    Bytes line(17);
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(hexDumpString(line.data(), line.size()),
              "0000: 00 01 02 03 - 04 05 06 07 | 08 09 0A 0B - 0C 0D 0E 0F\n0010: 10 ");
    Bytes huge(5000, 0x42);
    EXPECT_LE(hexDumpString(huge.data(), huge.size()).size(), 10239u);
}

TEST(XloginPkgHeadTest, ClientHeadLayout) {
    // The third argument is written before the second, so 55667788 precedes 11223344. The fields
    // add up to 25 bytes, a length the request frame below builds on.
    auto head = XloginPkgHead::initWithVerWithEcdh(0x1F41, 0x11223344, 0x55667788);
    Bytes out;
    EXPECT_EQ(head->encode(out), 0);
    EXPECT_EQ(hexOf(out), "1f41" "0810" "0000" "00000000" "03" "07" "00" "55667788" "11223344" "00000000");
    auto plain = XloginPkgHead::initWithVer(1, 2, 3);
    plain->setPkgUin(12345);
    plain->setPkgCmd(kXloginCmdTransfer);
    Bytes out2;
    plain->encode(out2);
    // Byte 11 tells the two kinds of head apart: 07 for the one made with ECDH, 0 for the plain
    // one. The uin 12345 is 0x3039 and sits in bytes 6 to 9.
    EXPECT_EQ(out2[11], 0);
    EXPECT_EQ(hexOf(Bytes(out2.begin() + 2, out2.begin() + 10)), "0812000000003039");
}

TEST(XloginPkgHeadTest, ServerHeadNeedsThirteenBytes) {
    Bytes head = hex("0001 0810 0000 00003039 0000 00");
    auto pkgHead = XloginPkgHead::initWithVer(1, 0, 0);
    const std::uint8_t* cursor = head.data();
    // Decoding counts left down to 0 and takes its arguments by reference, so both are set afresh
    // before the second try.
    std::int32_t left = 12;
    EXPECT_EQ(pkgHead->decode(cursor, left), -1);
    cursor = head.data();
    left = 13;
    EXPECT_EQ(pkgHead->decode(cursor, left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(pkgHead->serverHead().dwUin, 12345u);
}

TEST(XloginPacketTest, RequestFrameLayout) {
    auto head = XloginPkgHead::initWithVerWithEcdh(1, 2, 3);
    Bytes bodyKey(16, 0x4B);
    Bytes cipher(16, 0xCC);
    auto packet = XloginPacket::frameRequest(*head, kXloginKeyTypeBodyKey, bodyKey, {}, cipher);
    ASSERT_TRUE(packet);
    // The sum is 1 start byte, 2 length bytes, 25 head bytes, 2 single bytes, 16 key bytes, 4
    // bytes, 16 cipher bytes and 1 end byte. Without public key and cipher that leaves the 51 used
    // below.
    ASSERT_EQ(packet->size(), 67u);
    EXPECT_EQ((*packet)[0], 0x02);
    EXPECT_EQ(readU16At(packet->data() + 1), 67);
    EXPECT_EQ((*packet)[28], 1);
    EXPECT_EQ((*packet)[29], 2);
    EXPECT_EQ(Bytes(packet->begin() + 30, packet->begin() + 46), bodyKey);
    EXPECT_EQ(hexOf(Bytes(packet->begin() + 46, packet->begin() + 50)), "01020000");
    EXPECT_EQ(packet->back(), 0x03);

    Bytes publicKey(25, 0x02);
    auto withKey = XloginPacket::frameRequest(*head, kXloginKeyTypeEcdh, bodyKey, publicKey, cipher);
    ASSERT_TRUE(withKey);
    EXPECT_EQ(withKey->size(), 51u + 25 + 16);
    auto parsed = XloginPacket::parseRequest(*withKey);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->keyType, 1);
    EXPECT_EQ(parsed->publicKey, publicKey);
    EXPECT_EQ(parsed->cipher, cipher);
    // A cipher of 65485 bytes would make a frame of 65536, one more than the 16-bit length field
    // can state, so no frame is returned.
    EXPECT_FALSE(XloginPacket::frameRequest(*head, 1, bodyKey, {}, Bytes(65535 - 50, 0)));
}

TEST(XloginPacketTest, ReplyFrameAndTheDualKeyRule) {
    Bytes shareKey(16, 0x51), bodyKey(16, 0xB0), otherKey(16, 0x77);
    // The same reply is encrypted once under each key. decryptReplyBody gets both keys and has to
    // find the right one itself, reporting its choice through the optional last argument.
    for (const Bytes* key : {&shareKey, &bodyKey}) {
        Bytes cipher = teaEncryptBytes(hex("0009 00 0000"), *key);
        XloginServerPkgHead serverHead;
        serverHead.wCommand = kXloginCmdLogin;
        auto reply = XloginPacket::frameReply(serverHead, cipher);
        ASSERT_TRUE(reply);
        auto head = XloginPkgHead::initWithVer(1, 0, 0);
        std::uint16_t total = 0;
        // The first 16 bytes are the start byte, the two length bytes and the 13-byte server head.
        // The total read from them covers the whole frame, these 16 bytes included.
        ASSERT_TRUE(XloginPacket::readReplyHead(Bytes(reply->begin(), reply->begin() + 16), *head, total));
        EXPECT_EQ(total, reply->size());
        Bytes body;
        ASSERT_TRUE(XloginPacket::readReplyRest(Bytes(reply->begin() + 16, reply->end()), body));
        Bytes plain;
        bool usedBodyKey = false;
        ASSERT_TRUE(XloginPacket::decryptReplyBody(body, shareKey, bodyKey, plain, &usedBodyKey));
        EXPECT_EQ(usedBodyKey, key == &bodyKey);
        EXPECT_EQ(hexOf(plain), "0009000000");
        EXPECT_FALSE(XloginPacket::decryptReplyBody(body, otherKey, otherKey, plain));
    }
    auto head = XloginPkgHead::initWithVer(1, 0, 0);
    std::uint16_t total = 0;
    // The first head begins with 03 instead of the start byte 02. The second starts correctly but
    // states a total of 0x10 = 16, which leaves nothing for a body or the end byte.
    EXPECT_FALSE(XloginPacket::readReplyHead(hex("03 0020 0001 0810 0000 00000000 0000 00"), *head, total));
    EXPECT_FALSE(XloginPacket::readReplyHead(hex("02 0010 0001 0810 0000 00000000 0000 00"), *head, total));
    Bytes cipher;
    // The rest of a reply has to end in 03; this one ends in 02.
    EXPECT_FALSE(XloginPacket::readReplyRest(hex("aabb02"), cipher));
}
