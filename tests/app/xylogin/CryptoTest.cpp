// The body cipher, digests, random data and the Base64 codecs.
#include <gtest/gtest.h>

#include <cstring>

#include "XloginTestSupport.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "crypto/XyBase64.h"
#include "util/XYLocalTime.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
const Bytes kKey = hex("000102030405060708090a0b0c0d0e0f");

// Head, fill and salt bytes A0, A1, A2, ... so that the cipher is fixed.
std::function<std::uint8_t()> countingFill() {
    // The counter lives on the heap so that copies of the returned function continue one sequence.
    // A counter held in the lambda itself would start again in each copy.
    auto next = std::make_shared<std::uint8_t>(0xA0);
    return [next] { return (*next)++; };
}

Bytes encryptWithCountingFill(const Bytes& plain, const Bytes& key) {
    // The buffer is sized for the largest overhead and cut down to the length that the cipher
    // reports.
    Bytes out(plain.size() + kXloginTeaOverhead);
    std::int32_t length = 0;
    teaEncryptWithFill(plain.data(), static_cast<std::int32_t>(plain.size()), key.data(), out.data(), &length,
                       countingFill());
    out.resize(static_cast<std::size_t>(length));
    return out;
}
}  // namespace

// Known answers worked out from the 16-round block transform and the chained
// mode as described (big-endian words, delta 0x9E3779B9).
TEST(XloginTeaTest, BlockKnownAnswers) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "0001020304050607", "6328a50896bde3c8"},
        {"00000000000000000000000000000000", "0000000000000000", "a889f798182d8083"},
    };
    for (const auto& c : cases) {
        // The block is decrypted from the computed cipher and not from the table, so the second
        // check covers the inverse on its own.
        Bytes key = hex(c.key), plain = hex(c.plain), out(8), back(8);
        teaEncryptBlock(plain.data(), key.data(), out.data());
        EXPECT_EQ(hexOf(out), c.cipher);
        teaDecryptBlock(out.data(), key.data(), back.data());
        EXPECT_EQ(back, plain);
    }
}

TEST(XloginTeaTest, ChainedModeKnownAnswers) {
    // Three bytes of text and ten fixed bytes need 3 of fill to reach 16. An empty text is valid
    // input as well and takes 6 of fill.
    EXPECT_EQ(hexOf(encryptWithCountingFill(toBytes("abc"), kKey)), "c14af454236b9565f6cef799df654e70");
    EXPECT_EQ(hexOf(encryptWithCountingFill({}, kKey)), "fe6a9dc23c89fa674a7ec02c6bd62261");
    Bytes plain;
    ASSERT_TRUE(teaDecryptBytes(hex("c14af454236b9565f6cef799df654e70"), kKey, plain));
    EXPECT_EQ(toString(plain), "abc");
}

// The cipher length is text + 10 + pad, with the pad chosen from 0 to 7 to reach a multiple of 8.
// Six bytes give 16 with no pad, while seven give 17 and need 7 more to reach 24.
TEST(XloginTeaTest, CipherLengthFollowsThePadCount) {
    struct Case {
        std::size_t plain;
        std::size_t cipher;
        int pad;
    } cases[] = {{0, 16, 6}, {1, 16, 5}, {6, 16, 0}, {7, 24, 7}, {14, 24, 0}, {100, 112, 2}};
    for (const auto& c : cases) {
        Bytes cipher = encryptWithCountingFill(Bytes(c.plain, 0x5A), kKey);
        EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
        Bytes first(8);
        // The first block can be decrypted without undoing the chain. The low three bits of its
        // first byte hold the pad count, and the other bits come from the fill, hence the mask.
        teaDecryptBlock(cipher.data(), kKey.data(), first.data());
        EXPECT_EQ(first[0] & 7, c.pad) << c.plain;
    }
}

TEST(XloginTeaTest, RoundTripsEveryLengthAndRefusesAnotherKey) {
    // The other key differs in one bit, the smallest change that still has to be refused.
    Bytes otherKey = kKey;
    otherKey[15] ^= 1;
    // Lengths 0 to 39 run through the eight pad counts five times and cross several block borders.
    for (std::size_t n = 0; n < 40; ++n) {
        Bytes plainIn(n);
        for (std::size_t i = 0; i < n; ++i) plainIn[i] = static_cast<std::uint8_t>(i * 7 + 1);
        Bytes cipher = teaEncryptBytes(plainIn, kKey);
        Bytes plainOut;
        ASSERT_TRUE(teaDecryptBytes(cipher, kKey, plainOut)) << n;
        EXPECT_EQ(plainOut, plainIn);
        EXPECT_FALSE(teaDecryptBytes(cipher, otherKey, plainOut)) << n;
    }
}

TEST(XloginTeaTest, RefusesMalformedCipherTexts) {
    Bytes cipher = teaEncryptBytes(toBytes("a reply body of some length"), kKey);
    Bytes plain;
    // Lengths that are not whole blocks of at least two.
    EXPECT_FALSE(teaDecryptBytes(Bytes(8, 1), kKey, plain));
    // Eight bytes are whole but a single block, and 17 are no multiple of 8. In the third case the
    // 27 characters make a 40-byte cipher; without its last block, text stands where the zero tail
    // is expected.
    EXPECT_FALSE(teaDecryptBytes(Bytes(17, 1), kKey, plain));
    EXPECT_FALSE(teaDecryptBytes(Bytes(cipher.begin(), cipher.end() - 8), kKey, plain));
    // Every bit of the last block guards the zero tail.
    for (int bit = 0; bit < 64; ++bit) {
        Bytes flipped = cipher;
        // bit / 8 picks one of the last eight bytes and bit % 8 the bit within it, so the loop
        // changes one bit at a time across the whole block.
        flipped[flipped.size() - 8 + bit / 8] ^= static_cast<std::uint8_t>(1 << (bit % 8));
        EXPECT_FALSE(teaDecryptBytes(flipped, kKey, plain)) << bit;
    }
}

TEST(XloginTeaTest, RoomOneByteShortFails) {
    Bytes data = toBytes("twelve bytes");
    Bytes cipher = teaEncryptBytes(data, kKey);
    Bytes out(64);
    // The room goes in as the capacity of the output and comes back as the length of the text.
    // Eleven is one short of the 12 characters. It is set again before the second call because the
    // first may have changed it.
    std::int32_t room = static_cast<std::int32_t>(data.size()) - 1;
    EXPECT_FALSE(teaDecrypt(cipher.data(), static_cast<std::int32_t>(cipher.size()), kKey.data(), out.data(), &room));
    room = static_cast<std::int32_t>(data.size());
    EXPECT_TRUE(teaDecrypt(cipher.data(), static_cast<std::int32_t>(cipher.size()), kKey.data(), out.data(), &room));
    EXPECT_EQ(room, 12);
}

TEST(XloginCodecTest, Md5KnownAnswers) {
    struct Case {
        const char* input;
        const char* digest;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"}, {"abc", "900150983cd24fb0d6963f7d28e17f72"}};
    for (const auto& c : cases) {
        Bytes out(16);
        md5Digest(out.data(), reinterpret_cast<const std::uint8_t*>(c.input), std::strlen(c.input));
        EXPECT_EQ(hexOf(out), c.digest);
    }
}

namespace {
// These sources stand in for the system's random data. One reports failure and the other two
// deliver a constant, so that the results at the edges of the alphabets can be predicted.
bool failingRandomSource(std::uint8_t*, std::size_t) { return false; }
bool zeroRandomSource(std::uint8_t* buffer, std::size_t count) {
    std::memset(buffer, 0, count);
    return true;
}
bool lastPositionRandomSource(std::uint8_t* buffer, std::size_t count) {
    std::memset(buffer, 62, count);  // maps to the alphabet's end
    return true;
}
// Taking an unsigned byte keeps the value in the range that std::isalnum accepts; a negative char
// would be undefined there.
bool isAlnum(std::uint8_t c) { return std::isalnum(c) != 0; }

// Puts the default source back when the test's scope ends, also when a failed ASSERT returns
// early. Otherwise the constant sources would carry over into later tests.
struct RandomSourceGuard {
    ~RandomSourceGuard() { setXloginSecureRandomSource(nullptr); }
};
}  // namespace

TEST(XloginCodecTest, RandomTextsStayInTheirAlphabets) {
    RandomSourceGuard guard;
    std::uint8_t buffer[200];
    // A null source selects the default one. With the failing source the texts must still be
    // filled from their alphabets, so a failure doesn't show to the caller.
    for (auto source : {XloginSecureRandomSource{nullptr}, &failingRandomSource, &zeroRandomSource,
                        &lastPositionRandomSource}) {
        setXloginSecureRandomSource(source);
        randomAlnumString(buffer, sizeof buffer);
        for (std::uint8_t c : buffer) ASSERT_TRUE(isAlnum(c)) << int(c);
        randomDigitString(buffer, sizeof buffer);
        for (std::uint8_t c : buffer) ASSERT_TRUE(c >= '0' && c <= '9');
    }
    setXloginSecureRandomSource(&lastPositionRandomSource);
    randomAlnumString(buffer, 4);
    EXPECT_EQ(std::string(buffer, buffer + 4), "1111");
    setXloginSecureRandomSource(&failingRandomSource);
    // When the source fails, randomBytes falls back to letters and digits. Its output is then
    // narrower than the full byte range.
    randomBytes(buffer, sizeof buffer);
    for (std::uint8_t c : buffer) ASSERT_TRUE(isAlnum(c));
}

TEST(XloginCodecTest, RandomBytesDiffer) {
    std::uint8_t a[16], b[16];
    randomBytes(a, 16);
    randomBytes(b, 16);
    EXPECT_NE(std::memcmp(a, b, 16), 0);
}

TEST(XloginCodecTest, Base64EncoderWritesIntoTheCallersRoom) {
    struct Case {
        const char* input;
        const char* text;
    } cases[] = {{"abc", "YWJj"}, {"a", "YQ=="}, {"ab", "YWI="}, {"", ""}};
    for (const auto& c : cases) {
        char out[16];
        // The room is the buffer size on the way in and the text length without the terminator on
        // the way out.
        std::size_t room = sizeof out;
        base64EncodeBytes(reinterpret_cast<const std::uint8_t*>(c.input), std::strlen(c.input), out, &room);
        EXPECT_EQ(room, std::strlen(c.text));
        EXPECT_STREQ(out, c.text);
    }
    // The buffer could hold the four characters and the terminator, but the stated room of 4
    // can't. The encoder goes by the stated room and reports 0.
    char small[5];
    std::size_t room = 4;  // needs 4 + 1
    base64EncodeBytes(reinterpret_cast<const std::uint8_t*>("abc"), 3, small, &room);
    EXPECT_EQ(room, 0u);
}

TEST(XloginCodecTest, UrlSafeBase64Decoder) {
    // Here '-' counts as 63 and '_' marks the end. "YQ_" ends after two characters, enough for one
    // byte. "Y_" has six bits and no whole byte, and "YWJj_" puts the mark after a complete group;
    // both fail. Four times 62 is 111110 repeated, which reads as fb ef be.
    struct Case {
        const char* text;
        int result;
        const char* bytes;
    } cases[] = {
        {"YWJj", 0, "616263"},
        {"YW.J%j", 0, "616263"},  // characters outside the alphabet are skipped
        {"YQ_", 0, "61"},
        {"Y_", -1, ""},
        {"YWJj_", -1, ""},
        {"----", 0, "ffffff"},
        {"    ", 0, "fbefbe"},  // a blank counts as 62
        {"****", 0, "fbefbe"},
    };
    for (const auto& c : cases) {
        std::uint8_t out[32];
        std::size_t room = sizeof out;
        int result = base64UrlDecodeBytes(c.text, std::strlen(c.text), out, &room);
        EXPECT_EQ(result, c.result) << c.text;
        if (result == 0) {
            EXPECT_EQ(hexOf(Bytes(out, out + room)), c.bytes) << c.text;
            // A zero follows the decoded bytes, which is why the decoder wants one byte more than
            // the data.
            EXPECT_EQ(out[room], 0);
        }
    }
    // Three bytes and the zero would fit into four, but the room is measured against the length of
    // the text, 4 + 1 = 5.
    std::uint8_t out[4];
    std::size_t room = 4;  // needs length + 1
    EXPECT_EQ(base64UrlDecodeBytes("YWJj", 4, out, &room), -1);
}

TEST(XyBase64Test, DecoderSkipsWhatIsOutsideTheAlphabet) {
    EXPECT_EQ(XyBase64::dataWithBase64EncodedString("YW Jj\r\n"), toBytes("abc"));
    EXPECT_EQ(XyBase64::dataWithBase64EncodedString("YQ=="), toBytes("a"));
    EXPECT_EQ(XyBase64::dataWithBase64EncodedString("YQ"), toBytes("a"));
    EXPECT_EQ(XyBase64::dataWithBase64EncodedString("YWI"), toBytes("ab"));
    // A single character carries six bits, too few for a byte. Bytes outside ASCII make the
    // decoder give up, whereas the blank and line break above are skipped.
    EXPECT_FALSE(XyBase64::dataWithBase64EncodedString("Y"));
    EXPECT_FALSE(XyBase64::dataWithBase64EncodedString("YWJj\xc3\xa9"));
    EXPECT_EQ(XyBase64::stringWithBase64EncodedString("5Lit5paH"), "中文");
    // The text decodes to the byte FF, which is not valid UTF-8, so no string can be made from it.
    EXPECT_FALSE(XyBase64::stringWithBase64EncodedString("/w=="));
}

TEST(XyBase64Test, EncoderWrapsFullGroups) {
    // A break follows each full line, the last one included. Width 0 turns wrapping off, and width
    // 3 is too narrow for a group of four and has the same effect.
    EXPECT_EQ(XyBase64::base64EncodedDataWithWrapWidth(toBytes("abc"), 4), "YWJj\r\n");
    EXPECT_EQ(XyBase64::base64EncodedDataWithWrapWidth(toBytes("abc"), 0), "YWJj");
    EXPECT_EQ(XyBase64::base64EncodedDataWithWrapWidth(toBytes("abc"), 3), "YWJj");
    EXPECT_EQ(XyBase64::base64EncodedDataToString(toBytes("ab")), "YWI=");
    EXPECT_EQ(XyBase64::base64EncodedDataToString(toBytes("a")), "YQ==");
    EXPECT_FALSE(XyBase64::base64EncodedDataToString({}));
    EXPECT_EQ(XyBase64::base64EncodedString("中文"), "5Lit5paH");
}

TEST(XYLocalTimeTest, CalendarFields) {
    // Years count from 1900, months and days of the year from 0, and weekdays from Sunday as 0.
    // The offset is added before the split: 57600 + 28800 = 86400 is midnight of 2 January. The
    // second row needs division that rounds down for negative times, and the third is 29 February
    // 2000, day 31 + 28 = 59.
    struct Case {
        std::int64_t seconds;
        long offset;
        int year, month, day, hour, minute, second, weekday, yearDay;
    } cases[] = {
        {0, 0, 70, 0, 1, 0, 0, 0, 4, 0},
        {-1, 0, 69, 11, 31, 23, 59, 59, 3, 364},
        {951782400, 0, 100, 1, 29, 0, 0, 0, 2, 59},
        {57600, 28800, 70, 0, 2, 0, 0, 0, 5, 1},
    };
    for (const auto& c : cases) {
        XloginCalendarTime t;
        XYLocalTime::localTimeWithOffset(c.seconds, c.offset, &t);
        EXPECT_EQ(t.tm_year, c.year) << c.seconds;
        EXPECT_EQ(t.tm_mon, c.month) << c.seconds;
        EXPECT_EQ(t.tm_mday, c.day) << c.seconds;
        EXPECT_EQ(t.tm_hour, c.hour) << c.seconds;
        EXPECT_EQ(t.tm_min, c.minute) << c.seconds;
        EXPECT_EQ(t.tm_sec, c.second) << c.seconds;
        EXPECT_EQ(t.tm_wday, c.weekday) << c.seconds;
        EXPECT_EQ(t.tm_yday, c.yearDay) << c.seconds;
        EXPECT_EQ(t.tm_gmtoff, c.offset);
    }
}
