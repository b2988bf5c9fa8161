#pragma once
// The decrypted body of a transfer reply: reply code, sub-command, data
// length, reserved bytes and the reply data (decrypted under the ticket key
// for sub-commands 1 and 2). A key-agreement refusal (0xB4) carries a TLV
// list whose 0x172 is the back signature.
#include <cstdint>
#include <optional>

#include "core/Bytes.h"

struct XloginTransferReply {
    static constexpr std::uint8_t kReplyEcdhDisabled = 0xB4;
    // The back-signature extension's length must fit one byte.
    static constexpr std::size_t kMaxBackSig = 249;

    std::uint8_t cReplyCode = 0;
    std::uint8_t cSubCmd = 0;
    std::uint16_t wDataLen = 0;
    Bytes data;
    std::optional<Bytes> ecdhBackSig;

    // False for a package error: a body too short for its fields, reserved
    // bytes or TLVs past the data, data that the key does not open, or a
    // back signature too long to send back.
    static bool decode(const Bytes& plain, const Bytes& a1Key, XloginTransferReply& out);
};
