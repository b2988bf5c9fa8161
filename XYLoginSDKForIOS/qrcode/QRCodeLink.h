#pragma once
// The link a scanning device reads from a QR code: the login server's QR
// page address (setting "xyloginQrPageAddress") with "&"-separated query
// parameters, "k=" the scan key (URL-safe Base64 of the code's signature)
// and "f=" the app id.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"

class QRCodeLink {
public:
    static constexpr std::size_t kScanKeyRoom = 64;

    static std::string pageAddress();
    // The code's signature; none for a link of another page, without a scan
    // key, or with a key that does not decode into 63 bytes.
    static std::optional<Bytes> scanSignature(const std::string& link);
    // The app id of the last "f=" parameter; 0 without one.
    static std::uint32_t appidOf(const std::string& link);

private:
    static std::optional<std::string> lastParameter(const std::string& link, const std::string& prefix);
};
