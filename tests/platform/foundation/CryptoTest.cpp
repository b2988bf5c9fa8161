/*
 * Checks hashes, keyed hashes, random data and the two text encodings. Digests are compared with
 * published vectors in hex, so the hex encoder takes part in many of the hash checks. Random
 * output has no expected value, so those tests look at size, spread, shape and uniqueness instead.
 * The decoders are tested in both directions: what an encoder produces must come back unchanged,
 * and malformed text must give an empty result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/NSRegularExpression.h"

namespace {

TEST(Crypto, Md5MatchesRfc1321Vectors) {
    // The two longest inputs cross a block boundary. Padding adds at least 9 bytes to a 64-byte
    // block, so 62 bytes already need a second block, and 80 bytes fill one block and leave 16 for
    // the next.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : cases) {
        EXPECT_EQ(Crypto::md5Hex(input), hex) << input;
        // Encoding the raw digest must give the same text as md5Hex, which ties the two entry
        // points together.
        EXPECT_EQ(hexEncode(asStringView(Crypto::md5(input))), hex);
    }
}

TEST(Crypto, ShaDigestsMatchFipsVectors) {
    EXPECT_EQ(Crypto::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Crypto::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // This input is 56 bytes long: with 9 bytes of padding it comes to 65, one more than a block
    // holds, so the length field lands in a second block.
    EXPECT_EQ(Crypto::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Crypto::sha256("abc").size(), 32u);
}

TEST(Crypto, HmacSha256MatchesRfc4231Vectors) {
    // The 131-byte key is longer than the 64-byte SHA-256 block, so HMAC must hash it first; the
    // shorter keys are padded with zeros instead.
    struct Case {
        std::string key, data, hex;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(hexEncode(asStringView(Crypto::hmacSha256(c.key, c.data))), c.hex);
}

TEST(Crypto, RandomBytesAndUuids) {
    EXPECT_EQ(Crypto::randomBytes(0).size(), 0u);
    EXPECT_EQ(Crypto::randomBytes(33).size(), 33u);
    // Two independent 16-byte draws are equal with a chance of 1 in 2^128, so equality means that
    // the output repeats.
    EXPECT_NE(Crypto::randomBytes(16), Crypto::randomBytes(16));
    // A request larger than one read of the generator is filled to its end.
    const Bytes large = Crypto::randomBytes(std::size_t{1} << 20);
    ASSERT_EQ(large.size(), std::size_t{1} << 20);
    // In 4096 random bytes each of the 256 values is expected about 16 times, so nearly all of
    // them turn up. A tail left at zero would give a single value.
    std::set<std::uint8_t> tailValues(large.end() - 4096, large.end());
    EXPECT_GT(tailValues.size(), 200u);

    // The fixed 4 is the UUID version for random ones, and the 8, 9, A or B carries the variant
    // bits. Lowercase hex digits do not match.
    const auto shape = NSRegularExpression::regularExpressionWithPattern(
        "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    ASSERT_TRUE(shape);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string uuid = Crypto::uuidString();
        EXPECT_TRUE(shape->matchesWhole(uuid)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
    // The last row passes its length because a plain literal would stop at the zero byte. Its bits
    // 000000 001111 111111 111110 give A, P, / and +, which covers both symbols outside letters
    // and digits.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [raw, encoded] : cases) {
        EXPECT_EQ(base64Encode(raw), encoded);
        const auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(toString(*decoded), raw);
    }
}

TEST(Base64, RejectsWhatAnEncoderCannotHaveMade) {
    // "Zh==" has valid characters and padding, but h is 100001 and its last four bits belong to no
    // byte. An encoder leaves them zero, which gives "Zg==", so a strict decoder refuses the other
    // spelling.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Zm9v\n", "Zm9v YmFy", "Z===", "=Zm9", "Zm=v", "Zh==", "Zm9vY*Fy",
                            "Zm9vYmFy===="}) {
        EXPECT_FALSE(base64Decode(bad)) << bad;
    }
}

TEST(Hex, EncodesBothCasesAndDecodesStrictly) {
    const std::string raw("\x00\x1f\xab\xff", 4);
    EXPECT_EQ(hexEncode(raw), "001fabff");
    EXPECT_EQ(hexEncode(raw, true), "001FABFF");
    EXPECT_EQ(hexEncode(""), "");
    EXPECT_EQ(toString(*hexDecode("001FabFF")), raw);
    // Empty text decodes to an empty byte list, which is a success and differs from the empty
    // optional that malformed text gives.
    EXPECT_TRUE(hexDecode("")->empty());
    for (const char* bad : {"0", "abc", "0g", "zz", " 00"}) EXPECT_FALSE(hexDecode(bad)) << bad;
}

}  // namespace
