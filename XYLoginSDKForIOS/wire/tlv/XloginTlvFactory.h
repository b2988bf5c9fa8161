#pragma once
// Turns a login tag into a fresh codec object of its class; a few tags come
// back filled from the device facts. Never null: an unknown tag gives a
// plain XloginTlv, which skips its value when decoding.
#include <cstdint>
#include <string>

#include "tlv/XloginTlv.h"

class XloginTlvFactory {
public:
    static Ref<XloginTlv> initTlvWithTag(std::uint16_t tag);
    // Tag 0x108: the ksid of the account (else the device's) as a raw TLV,
    // or null when none is known. Any other tag: a plain XloginTlv.
    static Ref<XloginTlv> initTlvWithTag(std::uint16_t tag, const std::string& account);
};
