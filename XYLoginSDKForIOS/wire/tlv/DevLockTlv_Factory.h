#pragma once
// Turns a device-lock tag into a fresh TLV of its class; any other tag gives
// a DevLockTlv_Buf that keeps the value.
#include <cstdint>

#include "tlv/DevLockTlv_base.h"

class DevLockTlv_Factory {
public:
    static Ref<DevLockTlv_base> initTlvWithTag(std::uint16_t tag);
};
