#pragma once
// The device-lock service of the loopback login server (transfer role
// 505): answers the status query (bound phone, set-up, guidance, the query
// and SMS signatures), the SMS request, the SMS check by code or by
// signature, and the close.
#include <cstdint>
#include <optional>

#include "core/Bytes.h"

class LoginFakeDevLock {
public:
    static constexpr const char* kSmsCode = "135790";
    static Bytes querySig() { return toBytes("fake-query-sig"); }
    static Bytes smsSig() { return toBytes("fake-spp-sig"); }

    // The answer packet; none for a request that cannot be read.
    std::optional<Bytes> answer(const Bytes& request);

    // A status answer without the guidance item.
    void setStatusWithoutGuide(bool without) { statusWithoutGuide_ = without; }
    // Every answer carries this result instead of the real one (0: off).
    void setForcedResult(std::uint32_t result) { forcedResult_ = result; }
    std::size_t closeCount() const { return closes_; }

private:
    bool statusWithoutGuide_ = false;
    std::uint32_t forcedResult_ = 0;
    std::size_t closes_ = 0;
};
