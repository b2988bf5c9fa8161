/*
 * Solves a server challenge by trying exponents upwards from s until g^x mod n equals y. With g=3,
 * n=7, y=6 and s=1 the remainders are 3, 2 and 6, so x is 3 after three tries. The answer carries
 * the exponent bytes, the number of tries and the time used.
 */
#include "signin/XloginChallengeSearch.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include <chrono>
#include <memory>
#include <string>

#include "log/XyloginLogLine.h"

namespace {
struct XloginBnFree {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
struct XloginBnCtxFree {
    void operator()(BN_CTX* ctx) const { BN_CTX_free(ctx); }
};
using XloginBigNumber = std::unique_ptr<BIGNUM, XloginBnFree>;

// Reads the bytes as an unsigned big-endian number; empty input gives zero.
XloginBigNumber xloginBigNumberOf(const Bytes& bytes) {
    return XloginBigNumber(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

std::string xloginDecimalText(const BIGNUM* number) {
    char* text = BN_bn2dec(number);
    if (!text) return "?";
    std::string out(text);
    // The text was allocated by OpenSSL, so its own free function must release it.
    OPENSSL_free(text);
    return out;
}
}  // namespace

XloginChallengeAnswer XloginChallengeSearch::search(const Bytes& g, const Bytes& n, const Bytes& y, const Bytes& s) {
    XloginChallengeAnswer answer;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<BN_CTX, XloginBnCtxFree> ctx(BN_CTX_new());
    auto G = xloginBigNumberOf(g), N = xloginBigNumberOf(n), Y = xloginBigNumberOf(y), X = xloginBigNumberOf(s);
    XloginBigNumber R(BN_new());
    if (!ctx || !G || !N || !Y || !X || !R) return answer;
    // Every exponent from S on is at least as long as S: one that cannot
    // fit the answer fails before any work is done.
    if (static_cast<std::size_t>(BN_num_bytes(X.get())) > kAnswerRoom) return answer;

    bool matched = false;
    // Step 0 tests s itself, so up to kMaxSteps + 1 exponents are tried.
    for (std::uint32_t step = 0; step <= kMaxSteps && !matched; ++step) {
        if (step != 0 && !BN_add_word(X.get(), 1)) return answer;
        // A zero modulus (or any other arithmetic failure) ends the search.
        if (!BN_mod_exp(R.get(), G.get(), X.get(), N.get(), ctx.get())) return answer;
        ++answer.tries;
        matched = BN_cmp(R.get(), Y.get()) == 0;
    }
    XYLOGIN_LOG(Trace, "rst_Y = %s", xloginDecimalText(R.get()).c_str());
    XYLOGIN_LOG(Trace, "Y = %s", xloginDecimalText(Y.get()).c_str());
    XYLOGIN_LOG(Trace, "S = %s", xloginDecimalText(X.get()).c_str());

    // Measured again because counting up can add a byte, as from 255 to 256. Without a match, x
    // holds the last exponent tried.
    const int size = BN_num_bytes(X.get());
    if (size < 0 || static_cast<std::size_t>(size) > kAnswerRoom) return answer;
    answer.x.resize(static_cast<std::size_t>(size));
    if (size > 0) BN_bn2bin(X.get(), answer.x.data());
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // Whole milliseconds, rounded down: 1999 microseconds give 1.
    answer.calTimeMs = static_cast<std::uint32_t>(elapsed.count() / 1000);
    answer.outcome = matched ? XloginChallengeAnswer::Outcome::Found : XloginChallengeAnswer::Outcome::NotFound;
    return answer;
}
