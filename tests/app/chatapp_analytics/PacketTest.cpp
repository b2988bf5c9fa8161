// The collector framing, RC4 and gzip, byte by byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "analytics/PXOQSACompression.h"
#include "analytics/PXOQSAPacket.h"
#include "analytics/PXOQSARc4.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeAnalyticsCollector.h"
#include "support/fakes/LegacyRc4.h"

namespace {
// Checks the binary form of requests and replies: a 16-byte header, then a body that may be
// gzip-compressed and RC4-encrypted. The cipher is tested first against known keystreams and
// OpenSSL, since the packet tests use it to open what frameRequest() built. A request puts the
// length of its JSON before the compressed text and encrypts both as one stream. Replies are
// framed by the fake collector and read back with the flags from their header. Malformed lengths
// and bodies must be refused with an empty result.
constexpr const char* kPacketTestKey = "0123456789abcdef0123456789abcdef";

// Nothing is checked here: from + count must lie within the buffer.
std::string packetTestHex(const Bytes& bytes, std::size_t from, std::size_t count) {
    return hexEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, count));
}

std::string bytesText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
}  // namespace

TEST(AnalyticsRc4, KeystreamMatchesPublishedVectors) {
    struct Vector {
        std::string keyHex;
        std::size_t offset;
        std::string streamHex;
    };
    const Vector vectors[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const auto& v : vectors) {
        const Bytes key = *hexDecode(v.keyHex);
        // RC4 combines its keystream with the data by XOR, so zero bytes come out as the keystream
        // itself. The buffer ends 16 bytes after the offset, just enough for the part compared.
        Bytes data(v.offset + 16, 0);
        // The key is raw bytes given with their length, and a new cipher for each vector starts
        // the stream at its beginning.
        PXOQSARc4(std::string_view(reinterpret_cast<const char*>(key.data()), key.size())).apply(data);
        EXPECT_EQ(packetTestHex(data, v.offset, 16), v.streamHex) << v.keyHex << " @" << v.offset;
    }
}

TEST(AnalyticsRc4, AgreesWithOpenSslLegacyRc4AndContinuesItsStream) {
    // Size 1 splits into 0 and 1 bytes, which also covers an empty first call; 300 and 5000 run
    // past the 256 entries of the RC4 state.
    for (std::size_t size : {1u, 17u, 300u, 5000u}) {
        const Bytes random = Crypto::randomBytes(size);
        const std::string plain(random.begin(), random.end());
        bool ok = false;
        const std::string expected = testsupport::legacyRc4(kPacketTestKey, plain, &ok);
        // The reference must have worked, or the comparison below would mean nothing.
        ASSERT_TRUE(ok);
        Bytes mine(random);
        PXOQSARc4 rc4(kPacketTestKey);
        const std::size_t half = size / 2;
        rc4.apply(mine.data(), half);
        // The same cipher object goes on where the first half stopped. A new one would restart the
        // keystream, and the second half would differ from the reference.
        rc4.apply(mine.data() + half, size - half);
        EXPECT_EQ(bytesText(mine), expected) << size;
    }
}

TEST(AnalyticsPacket, FramesTwoEventsWithTheirJsonLengthAndOneKeystream) {
    const std::string json = R"([{"a":1},{"b":2}])";
    auto packet = PXOQSAPacket::frameRequest(json, kPacketTestKey);
    ASSERT_TRUE(packet);
    const auto compressed = PXOQSACompression::gzip(json);
    ASSERT_TRUE(compressed);
    // The 20 extra bytes are the 16-byte header and the 4-byte length of the JSON.
    ASSERT_EQ(packet->size(), compressed->size() + 20);
    EXPECT_EQ(packetTestHex(*packet, 0, 4), "00009527");
    // Bytes 4 to 7 hold the length of the whole packet, header included.
    EXPECT_EQ(PXOQSAPacket::readBigEndian(packet->data() + 4), packet->size());
    // Byte 13 of the packet holds the flags; 03 marks the body as both compressed and encrypted.
    EXPECT_EQ(packetTestHex(*packet, 8, 8), "0000000101030000");
    Bytes inner(packet->begin() + 16, packet->end());
    // Decryption starts at the length field, because the keystream covers the length and the
    // compressed text without a restart between them.
    PXOQSARc4(kPacketTestKey).apply(inner);
    // This is the length of the plain JSON, 17 characters, not of its compressed form.
    EXPECT_EQ(PXOQSAPacket::readBigEndian(inner.data()), 17u);
    // Holds only if gzip() gives the same bytes for the same text on both calls.
    EXPECT_EQ(Bytes(inner.begin() + 4, inner.end()), *compressed);

    std::string problem;
    // The fake collector also checks the events, so a well-framed packet is refused here for its
    // content.
    auto batch = testsupport::FakeAnalyticsCollector::decodeRequest(bytesText(*packet), kPacketTestKey, &problem);
    EXPECT_FALSE(batch) << "events without the common keys are refused";
    EXPECT_NE(problem.find("lacks"), std::string::npos) << problem;
}

TEST(AnalyticsPacket, TotalLengthIsTheCompressedLengthPlusTwenty) {
    // Incompressible text makes a body of known size.
    for (std::size_t textLength : {40u, 80u, 400u}) {
        const Bytes random = Crypto::randomBytes(textLength);
        // Hex doubles the length: 40 random bytes make 80 characters.
        const std::string json = hexEncode(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
        auto packet = PXOQSAPacket::frameRequest(json, kPacketTestKey);
        ASSERT_TRUE(packet);
        const auto compressed = PXOQSACompression::gzip(json);
        EXPECT_EQ(PXOQSAPacket::readBigEndian(packet->data() + 4), compressed->size() + 20);
        EXPECT_EQ(packet->size(), compressed->size() + 20);
    }
    EXPECT_FALSE(PXOQSAPacket::frameRequest("", kPacketTestKey)) << "empty text";
    EXPECT_FALSE(PXOQSAPacket::frameRequest("[]", "")) << "no key";
}

TEST(AnalyticsPacket, ReplyFlagsSayHowTheBodyIsPacked) {
    const Value reply{{"ret", 0}, {"cfg", Value::object()}};
    // Bit 1 stands for gzip and bit 2 for RC4, so 0 to 3 covers each combination.
    for (std::uint8_t flags = 0; flags <= 3; ++flags) {
        const std::string frame = testsupport::FakeAnalyticsCollector::frameReply(reply, flags, kPacketTestKey);
        ASSERT_GT(frame.size(), 16u);
        // The first 16 bytes are the header; the rest goes to decodeReplyBody, which gets the
        // flags separately.
        const Bytes header(frame.begin(), frame.begin() + 16);
        ASSERT_TRUE(PXOQSAPacket::hasMagic(header));
        ASSERT_EQ(PXOQSAPacket::replyTotalLength(header), frame.size());
        EXPECT_EQ(static_cast<std::uint8_t>(frame[13]), flags);
        std::string problem;
        auto decoded = PXOQSAPacket::decodeReplyBody(Bytes(frame.begin() + 16, frame.end()), flags, kPacketTestKey,
                                                     &problem);
        ASSERT_TRUE(decoded) << int(flags) << ": " << problem;
        EXPECT_EQ(*decoded, reply);
        // Read with the wrong flags, the body is not an object.
        auto misread = PXOQSAPacket::decodeReplyBody(Bytes(frame.begin() + 16, frame.end()),
                                                     static_cast<std::uint8_t>(flags ^ 3), kPacketTestKey);
        // The exclusive or with 3 flips both bits, so a plain body is read as packed, a packed one
        // as plain, and a body with one kind of packing as the other.
        EXPECT_FALSE(misread) << int(flags);
    }
}

TEST(AnalyticsPacket, SuccessIsRetZeroAsNumberOrText) {
    struct Case {
        const char* json;
        bool success;
    };
    // Only the integer 0 and the text "0" count. The fraction 0.0, null and a missing key are
    // failures.
    const Case cases[] = {{R"({"ret":0})", true},   {R"({"ret":"0"})", true}, {R"({"ret":1})", false},
                          {R"({"ret":"1"})", false}, {R"({"ret":0.0})", false}, {R"({})", false},
                          {R"({"ret":null})", false}};
    for (const auto& c : cases) EXPECT_EQ(PXOQSAPacket::isSuccess(Value::parse(c.json)), c.success) << c.json;
}

TEST(AnalyticsPacket, ReplyLengthsOutsideTheBufferAreRefused) {
    auto header = [](std::uint32_t total) {
        Bytes bytes = {0, 0, 0x95, 0x27};
        // Appends the total with its highest byte first: 17 becomes 00 00 00 11.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(total >> shift));
        bytes.resize(16, 0);
        return bytes;
    };
    // A total of 16 is a header with no body, so 17 is the smallest accepted. The largest is
    // 122888, and one more is refused.
    EXPECT_FALSE(PXOQSAPacket::replyTotalLength(header(16)));
    EXPECT_FALSE(PXOQSAPacket::replyTotalLength(header(0)));
    EXPECT_EQ(PXOQSAPacket::replyTotalLength(header(17)), 17u);
    EXPECT_EQ(PXOQSAPacket::replyTotalLength(header(122888)), 122888u);
    EXPECT_FALSE(PXOQSAPacket::replyTotalLength(header(122889)));
    EXPECT_FALSE(PXOQSAPacket::replyTotalLength(header(0xffffffffu)));
    // Four bytes are enough for this check; a single different byte in the mark fails it.
    EXPECT_FALSE(PXOQSAPacket::hasMagic(Bytes{0, 0, 0x95, 0x28}));
}

TEST(AnalyticsPacket, BrokenCompressedRepliesFailWithoutCrashing) {
    const auto good = PXOQSACompression::gzip(R"({"ret":0})");
    ASSERT_TRUE(good);
    // Half of the stream lacks its end and its checksum, so it must not pass as a shorter reply.
    const Bytes truncated(good->begin(), good->begin() + static_cast<std::ptrdiff_t>(good->size() / 2));
    EXPECT_FALSE(PXOQSAPacket::decodeReplyBody(truncated, 1, kPacketTestKey));
    EXPECT_FALSE(PXOQSAPacket::decodeReplyBody(Bytes{1, 2, 3}, 1, kPacketTestKey));
    EXPECT_FALSE(PXOQSAPacket::decodeReplyBody(Bytes{}, 0, kPacketTestKey));
    EXPECT_FALSE(PXOQSAPacket::decodeReplyBody(Bytes{'[', ']'}, 0, kPacketTestKey)) << "not an object";
    EXPECT_FALSE(PXOQSAPacket::decodeReplyBody(Bytes{'{', '}'}, 2, "")) << "no key";
    // A zlib wrapper is recognised as well as gzip.
    EXPECT_TRUE(PXOQSACompression::gunzip(std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)));
}

TEST(AnalyticsPacket, CapturedBodyInflatesWithTheSystemGzip) {
    const std::string json = R"([{"ts":1767225600,"si":7,"et":2,"mid":"none","mc":"","idx":12}])";
    auto packet = PXOQSAPacket::frameRequest(json, kPacketTestKey);
    ASSERT_TRUE(packet);
    Bytes inner(packet->begin() + 16, packet->end());
    PXOQSARc4(kPacketTestKey).apply(inner);
    const auto path = testenv::sandboxRoot() / "captured-body.gz";
    {
        // The file is closed at the end of this block, so its bytes are written out before gzip
        // reads it.
        std::ofstream file(path, std::ios::binary);
        // Skips the 4-byte JSON length; what follows must be a complete gzip file by itself.
        file.write(reinterpret_cast<const char*>(inner.data()) + 4, static_cast<std::streamsize>(inner.size() - 4));
    }
    const std::string command = "gzip -dc '" + path.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // gzip checks the checksum and the length stored at the end of the file, so status 0 confirms
    // those as well. The status is only known once the pipe is closed.
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(output, json);
}
