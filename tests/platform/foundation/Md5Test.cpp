/*
 * Compares the MD5 implementation with OpenSSL on the same generated bytes, from empty input up to
 * one megabyte. The bytes come from a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

#include "foundation/Md5.h"

namespace {

std::array<std::uint8_t, 16> libraryMd5(const std::string& data) {
    std::array<std::uint8_t, 16> out{};
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_md5(), nullptr), 1);
    EXPECT_EQ(length, 16u);
    return out;
}

TEST(Md5, MatchesTheLibraryAtEveryPaddingBoundary) {
    // Every length around the one- and two-block tails, and a long input.
    std::string data;
    std::uint32_t seed = 12345;
    // One byte is appended after each comparison, so the data is exactly as long as the counter
    // says. The range passes 55 to 56 and 119 to 120, where padding spills into another block.
    for (std::size_t length = 0; length <= 300; ++length) {
        EXPECT_EQ(Md5::digest(data), libraryMd5(data)) << "length " << length;
        seed = seed * 1103515245u + 12345u;
        data.push_back(static_cast<char>(seed >> 16));
    }
    std::string big(1 << 20, '\0');
    for (auto& c : big) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    EXPECT_EQ(Md5::digest(big), libraryMd5(big));
}

}  // namespace
