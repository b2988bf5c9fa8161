#pragma once
// Raw TLV items and lists of the login command (a u16 count, then per item a
// u16 tag, a u16 length and the value), as the loopback login server and the
// test clients that write requests of their own read and write them.
//
//     const Bytes list = LoginFakeTlv::list({LoginFakeTlv::item(0x104, context)});
//     LoginFakeTlv::value(list, 0x104);   // context
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Bytes.h"

class LoginFakeTlv {
public:
    static Bytes item(std::uint16_t tag, const Bytes& value);
    static Bytes list(const std::vector<Bytes>& items);
    // The value of the first item with the tag; nullopt when there is none,
    // or the list ends short of it.
    static std::optional<Bytes> value(const Bytes& list, std::uint16_t tag);
};
