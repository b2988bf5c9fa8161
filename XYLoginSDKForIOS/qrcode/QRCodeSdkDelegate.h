#pragma once
// What the QR-code login tells its owner, on the main queue. Every callback
// has a default, so a delegate implements only those of its role.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"

class QRCodeSdkDelegate {
public:
    virtual ~QRCodeSdkDelegate() = default;
    // ---- the showing device ----
    virtual void showQrPic_succ(const Bytes& /*picture*/, std::uint32_t /*expireTime*/, std::uint16_t /*queryTime*/) {}
    // A code that may also be confirmed by a push; without an override, as showQrPic_succ.
    virtual void showQrPic_succWithPush(const Bytes& picture, std::uint32_t expireTime, std::uint16_t queryTime) {
        showQrPic_succ(picture, expireTime, queryTime);
    }
    virtual void showQrPic_failed(std::uint8_t /*result*/, const std::optional<std::string>& /*msg*/) {}
    virtual void auth_succ(std::uint64_t /*uin*/) {}
    virtual void auth_failed(std::uint8_t /*result*/, const std::optional<std::string>& /*msg*/) {}
    // ---- the scanning device ----
    // The code is genuine; when `needsPasswordTicket` the confirm would hand
    // this account's password ticket to the showing device, and the screen
    // must say so before the user confirms.
    virtual void qrCodeVerify_succ(std::uint32_t /*stTime*/, const std::optional<std::string>& /*appName*/,
                                   bool /*needsPasswordTicket*/) {}
    virtual void qrCodeVerify_failed(std::int32_t /*code*/, const std::optional<std::string>& /*msg*/) {}
    virtual void qrCodeConfirm_succ(std::uint32_t /*stTime*/, const std::optional<std::string>& /*appName*/) {}
    virtual void qrCodeConfirm_failed(std::int32_t /*code*/, const std::optional<std::string>& /*msg*/) {}
    // ---- either role: an unreadable reply (17), a failed transfer (1 or
    // 16), or a request that could not be sent (its result code) ----
    virtual void qrCodeFailed(std::int32_t /*code*/, const std::optional<std::string>& /*msg*/) {}
};
