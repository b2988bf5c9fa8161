#pragma once
// The registration service of the loopback login server (transfer role
// 95): answers the account check, the phone (both generations), the
// picture code, the upstream-SMS check, a new code, the SMS code and the
// account request with its new account number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"

class LoginFakeRegister {
public:
    static constexpr const char* kTakenAccount = "13800009999";
    static constexpr const char* kSmsCode = "112233";
    static constexpr const char* kPictureCode = "ab12";
    static constexpr const char* kUpSmsNumber = "10690000";
    static constexpr const char* kUpSmsText = "REG 8842";
    static constexpr const char* kWeakPassword = "123";
    static constexpr std::uint64_t kNewUin = 20260001;
    static constexpr std::uint64_t kSmsVerifyMainUin = 0x1122334455667788ULL;
    // Commands remembered: anyone may send packets to the service, signed in
    // or not, so only the newest are kept.
    static constexpr std::size_t kKeptCommands = 1024;
    static Bytes ksid() { return toBytes("fake-new-ksid"); }
    static Bytes msgValidSig() { return toBytes("fake-msg-valid"); }
    static std::string emailUrl() { return "http://mail.example.invalid/activate"; }

    // The answer packet; none for a request that cannot be read.
    std::optional<Bytes> answer(const Bytes& request);

    // The reply code to the phone (0 code sent, 1 picture, 2 upstream SMS, 6 verify first).
    void setPhoneReply(std::uint8_t code) { phoneReply_ = code; }
    // The text of the user's upstream SMS that arrived (none: not yet).
    void setUpSmsReceived(std::optional<std::string> text) { upSmsReceived_ = std::move(text); }
    // The key of an account request without a token.
    void setDefaultKey(Bytes key) { defaultKey_ = std::move(key); }
    // The newest kKeptCommands commands received, in order.
    const std::vector<std::uint16_t>& commands() const { return commands_; }
    // The device password of the last SMS-verified account request.
    const Bytes& lastDevicePassword() const { return lastDevicePassword_; }

private:
    std::optional<Bytes> accountRequest(std::uint16_t ver, const Bytes& body);

    std::uint8_t phoneReply_ = 0;
    std::optional<std::string> upSmsReceived_;
    Bytes defaultKey_;
    std::vector<std::uint16_t> commands_;
    Bytes lastDevicePassword_;
};
