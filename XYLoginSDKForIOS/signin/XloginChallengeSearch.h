#pragma once
// The computation a login server can ask of a sign-in before it answers:
// the first exponent X in S, S+1, ..., S+10000 with G^X mod N = Y. Pure
// arithmetic on the reply's numbers (unsigned big-endian bytes); it keeps
// no state, so it may run on any thread.
#include <cstddef>
#include <cstdint>

#include "core/Bytes.h"

struct XloginChallengeAnswer {
    enum class Outcome { Found, NotFound, Failed };
    Outcome outcome = Outcome::Failed;
    // X, big-endian without leading zero bytes (empty for 0).
    Bytes x;
    // Exponentiations done.
    std::uint32_t tries = 0;
    // Time the search took, in milliseconds.
    std::uint32_t calTimeMs = 0;
};

class XloginChallengeSearch {
public:
    // Exponents tried after S.
    static constexpr std::uint32_t kMaxSteps = 10000;
    // Room for the answer's bytes: a larger X fails the search.
    static constexpr std::size_t kAnswerRoom = 10240;

    static XloginChallengeAnswer search(const Bytes& g, const Bytes& n, const Bytes& y, const Bytes& s);
};
