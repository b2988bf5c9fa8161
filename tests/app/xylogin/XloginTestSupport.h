#pragma once
// Helpers of the login-library tests: hex texts to bytes and back, and a
// fresh shared platform object for every test.
#include <string>
#include <string_view>

#include <vector>

#include "core/Bytes.h"
#include "protocol/XloginNetStat.h"
#include "protocol/XloginProtocolDelegate.h"
#include "protocol/XloginReplyOutcome.h"

namespace xlogintest {
// "01 0a ff" (blanks ignored) to bytes.
Bytes hex(std::string_view text);
std::string hexOf(const Bytes& bytes);
// One TLV item: u16 tag, u16 length, the value.
Bytes tlvItem(std::uint16_t tag, const Bytes& value);
// Fixed key-agreement results (share key 0x5A..., public key 0x03...) in the
// shared platform facts.
void useFixedShareKey();
// Agrees keys with a server's public point and keeps the result in the
// shared platform facts; false when the point is not usable.
bool agreeWith(const std::string& serverPublicKeyHex);

// A sign-in process without a back signature that keeps what the engine
// tells it.
struct OutcomeRecorder : XloginProtocolDelegate {
    int isEcdhBack() const override { return 0; }
    Bytes ecdhBackSig() const override { return {}; }
    void setEcdhBackSig(const Bytes&) override {}
    int iLoginState() const override { return 0; }
    void protocolSetPwdFlag(std::int8_t) override {}
    void networkInfo(const XloginNetStat& stat) override { stats.push_back(stat); }
    void protocolReplyOutcome(const XloginReplyOutcome& outcome) override { outcomes.push_back(outcome); }

    std::vector<XloginNetStat> stats;
    std::vector<XloginReplyOutcome> outcomes;
};
}  // namespace xlogintest
