// The challenge search on its own: where it stops, what it answers, and
// numbers it cannot work with.
#include <gtest/gtest.h>

#include "signin/XloginChallengeSearch.h"

namespace {
constexpr std::uint64_t kSearchBase = 5;
constexpr std::uint64_t kSearchModulus = 1000003;  // prime; 5 has an order far above the search range
constexpr std::uint64_t kSearchStart = 1000;

// Square and multiply, used to work out Y without the search under test. With the modulus 1000003
// each product stays below 2^40, so 64 bits are enough.
std::uint64_t searchPowMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t modulus) {
    std::uint64_t result = 1 % modulus;
    for (base %= modulus; exponent > 0; exponent >>= 1) {
        if (exponent & 1) result = result * base % modulus;
        base = base * base % modulus;
    }
    return result;
}

// Big-endian without leading zeros: 1000 gives 03 e8, and 0 gives no bytes at all.
Bytes searchBytes(std::uint64_t value) {
    Bytes out;
    for (; value > 0; value >>= 8) out.insert(out.begin(), static_cast<std::uint8_t>(value & 0xFF));
    return out;
}

struct SearchCase {
    const char* name;
    Bytes g, n, y, s;
    XloginChallengeAnswer::Outcome outcome;
    Bytes x;
    std::uint32_t tries;
};
}  // namespace

TEST(ChallengeSearchTest, StopsAtTheFirstMatchingExponentWithinTheBound) {
    const Bytes g = searchBytes(kSearchBase), n = searchBytes(kSearchModulus), s = searchBytes(kSearchStart);
    using Outcome = XloginChallengeAnswer::Outcome;
    // Both ends of the range are tried, so tries is X - S + 1: 1042 - 1000 + 1 = 43, and S + 10000
    // is the 10001st. When nothing matches, X holds the last exponent tried. The modulus 00 0F 42
    // 43 is 1000003 again with a zero in front.
    const SearchCase cases[] = {
        {"answer is S", g, n, searchBytes(searchPowMod(kSearchBase, kSearchStart, kSearchModulus)), s, Outcome::Found,
         s, 1},
        {"answer inside", g, n, searchBytes(searchPowMod(kSearchBase, kSearchStart + 42, kSearchModulus)), s,
         Outcome::Found, searchBytes(kSearchStart + 42), 43},
        {"answer is S+10000", g, n, searchBytes(searchPowMod(kSearchBase, kSearchStart + 10000, kSearchModulus)), s,
         Outcome::Found, searchBytes(kSearchStart + 10000), 10001},
        // 5^x mod a prime is never 0.
        {"no answer", g, n, Bytes{}, s, Outcome::NotFound, searchBytes(kSearchStart + 10000), 10001},
        {"S = 0 and Y = 1: X is empty", g, n, Bytes{1}, Bytes{}, Outcome::Found, Bytes{}, 1},
        {"leading zero bytes do not count", Bytes{0, 0, 5}, Bytes{0, 0x0F, 0x42, 0x43}, Bytes{0, 1}, Bytes{0, 0},
         Outcome::Found, Bytes{}, 1},
        {"zero modulus", g, Bytes{}, Bytes{1}, s, Outcome::Failed, Bytes{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = XloginChallengeSearch::search(c.g, c.n, c.y, c.s);
        EXPECT_EQ(answer.outcome, c.outcome);
        // X is not compared after a failure; only the outcome and the number of tries count there.
        if (c.outcome != Outcome::Failed) { EXPECT_EQ(answer.x, c.x); }
        EXPECT_EQ(answer.tries, c.tries);
    }
}

TEST(ChallengeSearchTest, AnAnswerLargerThanItsRoomFails) {
    // X = S itself already needs more than the answer buffer holds.
    Bytes hugeStart(XloginChallengeSearch::kAnswerRoom + 1, 0xFF);
    // 1 to any power is 1, so the very first exponent matches Y and only the length of the answer
    // can make the search fail.
    const auto answer = XloginChallengeSearch::search(Bytes{1}, Bytes{7}, Bytes{1}, hugeStart);
    EXPECT_EQ(answer.outcome, XloginChallengeAnswer::Outcome::Failed);
}
