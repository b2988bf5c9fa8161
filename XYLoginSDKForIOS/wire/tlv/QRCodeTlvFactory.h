#pragma once
// Turns a QR-code tag into a fresh TLV of its class (request classes filled
// with their creation values); an unknown tag gives a plain XloginTlv.
#include <cstdint>

#include "tlv/XloginTlv.h"

class QRCodeTlvFactory {
public:
    static Ref<XloginTlv> initTlvWithTag(std::uint16_t tag);
};
