#pragma once
// The codec contract of every TLV item and packet head of the login library.
#include <cstdint>

#include "core/Bytes.h"

class XloginProtocolBuff {
public:
    virtual ~XloginProtocolBuff() = default;
    // Reads from the cursor (for a TLV: just behind its tag); `left` is the
    // count of bytes left from the cursor and moves with it. 0 or negative.
    virtual int decode(const std::uint8_t*& cursor, std::int32_t& left) = 0;
    // Appends to the buffer; 0, or negative when the item cannot be framed
    // (nothing is appended then).
    virtual int encode(Bytes& out) const = 0;
};
