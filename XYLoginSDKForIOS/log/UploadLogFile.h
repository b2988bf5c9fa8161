#pragma once
// Log packages and their upload. A package is a 33-byte head and a payload
// (a day's log file, or a sign-in report), encrypted under the session key of
// the account's ST ticket (or the deployment's log key without a ticket),
// behind the account, app id and ticket; the whole again encrypted under a
// fresh random key that leads the package. The package is posted to
// "/cgi-bin/xlogin_proxy_log" of the log host (setting "xyloginLogUploadUrl").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MemSig.h"
#include "core/Bytes.h"

class UploadLogFile {
public:
    virtual ~UploadLogFile() = default;
    static constexpr std::size_t kInnerHeadSize = 33;
    static constexpr std::size_t kTicketMax = 1024;
    static constexpr std::uint8_t kTypeLogFile = 1;
    static constexpr std::uint8_t kTypeLoginReport = 0;

    // Empty when no random key or no usable log key could be had.
    static Bytes makeLogPkg(std::uint8_t type, const Bytes& payload, std::uint32_t uin, std::uint32_t appid,
                            const Ref<MemSig>& st, std::int64_t createTime);
    // The ticket travels only over an encrypted connection: true for an https URL.
    static bool mayCarryTicket(const std::string& url);
    static std::string uploadUrl();

    // Posts the package on the upload queue; `done` gets true for a 2xx status.
    virtual void uploadLogPkg(const Bytes& package, std::function<void(bool)> done);
};
