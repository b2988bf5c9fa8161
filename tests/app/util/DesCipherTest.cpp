// The esports token cipher: DES-CBC with PKCS#7 padding in lower-case hex.
#include <gtest/gtest.h>

#include <vector>

#include "6_util/OVDES3Util.h"
#include "network/settings/DeploymentSettings.h"

namespace {

// Invented test key and IV, not the deployment's.
constexpr const char* kDesTestKey = "abcdefgh";
// Key and IV are eight bytes each, the only size the cipher accepts for either.
constexpr const char* kDesTestIv = "12345678";

class DesCipherTest : public ::testing::Test {
protected:
    // The settings object is shared by the whole process, so it is read afresh after each test.
    void TearDown() override { DeploymentSettings::shared().reload(); }
};

// The plain text has 20 bytes, which padding brings to 24, so 48 hex digits are expected.
TEST_F(DesCipherTest, KnownVectorMatchesOpenSslCommandLine) {
    // Checked once with:
    //   printf '42________1700000000' | openssl enc -des-cbc -K 6162636465666768
    //       -iv 3132333435363738 -provider legacy -provider default | xxd -p
    EXPECT_EQ(OVDES3Util::encryptUseDES("42________1700000000", kDesTestKey, kDesTestIv),
              "b8b9edf36032c5304888ee13ebd44d993f8db25f77d6b428");
}

// Padding adds between one and eight bytes, so n bytes become (n / 8 + 1) * 8 and twice as many
// hex digits. 7 bytes fill one block, 16 digits; 8 bytes need a second block made of padding
// alone, 32 digits.
TEST_F(DesCipherTest, OutputLengthFollowsPadding) {
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 16}, {7, 16}, {8, 32}, {15, 32}, {1016, 2048}};
    for (const auto& [plainSize, hexSize] : cases) {
        const auto hex = OVDES3Util::encryptUseDES(std::string(plainSize, 'p'), kDesTestKey, kDesTestIv);
        ASSERT_TRUE(hex) << plainSize;
        EXPECT_EQ(hex->size(), hexSize) << plainSize;
        EXPECT_EQ(hex->find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // The longest accepted text is 1023 bytes, which pads to 1024; one byte more would pad to
    // 1032.
    EXPECT_TRUE(OVDES3Util::encryptUseDES(std::string(1023, 'p'), kDesTestKey, kDesTestIv).has_value());
    EXPECT_FALSE(OVDES3Util::encryptUseDES(std::string(1024, 'p'), kDesTestKey, kDesTestIv).has_value());
}

// A wrong size is refused outright; the key or IV is neither cut nor filled up to eight bytes.
TEST_F(DesCipherTest, RefusesKeysAndIvsOfTheWrongSize) {
    EXPECT_FALSE(OVDES3Util::encryptUseDES("x", "short", kDesTestIv));
    EXPECT_FALSE(OVDES3Util::encryptUseDES("x", kDesTestKey, "123456789"));
    EXPECT_FALSE(OVDES3Util::decryptUseDES("d7618412bd608094", "", kDesTestIv));
}

TEST_F(DesCipherTest, DecryptRoundTripsUnderTheGivenPair) {
    // The empty text is a real case: it encrypts to one block of padding and must come back as an
    // empty string, not as an empty optional.
    for (const std::string& plain : std::vector<std::string>{"", "42________1700000000", "中文 token", std::string(1000, 'z')}) {
        const auto cipher = OVDES3Util::encryptUseDES(plain, kDesTestKey, kDesTestIv);
        ASSERT_TRUE(cipher) << plain;
        EXPECT_EQ(OVDES3Util::decryptUseDES(*cipher, kDesTestKey, kDesTestIv), plain);
        // A wrong key may break the padding and give nothing, or by chance leave valid padding
        // around other bytes. Both are accepted, as long as the plain text does not come back.
        EXPECT_NE(OVDES3Util::decryptUseDES(*cipher, "otherkey", kDesTestIv), std::optional<std::string>(plain));
    }
}

TEST_F(DesCipherTest, DecryptRefusesMalformedCipherText) {
    const auto good = *OVDES3Util::encryptUseDES("payload", kDesTestKey, kDesTestIv);
    // In order: no text, an odd number of digits, letters outside hex in a text of the right
    // length, eleven bytes and seven bytes. The last two are not whole eight-byte blocks.
    const char* bad[] = {"", "abc", "zz00112233445566", "0011223344556677889900", "00112233445566"};
    for (const char* text : bad) EXPECT_FALSE(OVDES3Util::decryptUseDES(text, kDesTestKey, kDesTestIv).has_value()) << text;
    // 2064 digits are 1032 bytes, a whole number of blocks, so the block rule alone would not
    // refuse this text.
    EXPECT_FALSE(OVDES3Util::decryptUseDES(std::string(2064, 'a'), kDesTestKey, kDesTestIv).has_value());  // over the limit
    EXPECT_TRUE(OVDES3Util::decryptUseDES(good, kDesTestKey, kDesTestIv).has_value());
}

}  // namespace
