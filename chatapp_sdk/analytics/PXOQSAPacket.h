#pragma once
// The collector's binary framing. A request: magic 00 00 95 27, the total
// length, the version word 00 00 00 01, the configuration word 01 03 00 00,
// then the JSON length and the gzip-compressed JSON, those two enciphered as
// one RC4 stream. A reply: the same 16-byte header, then a body enciphered
// and/or compressed as the second byte of its configuration word says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/ValueFwd.h"

class PXOQSAPacket {
public:
    static constexpr std::uint32_t kMagic = 0x9527;
    static constexpr std::size_t kHeaderLength = 16;
    static constexpr std::size_t kRequestPrefixLength = 20;
    // Room for a reply: a reply whose header and body together would not fit
    // twice in it is refused (more than 122,888 bytes in all).
    static constexpr std::size_t kReadBufferCapacity = 245760;
    static constexpr std::uint8_t kFlagCompressed = 1;
    static constexpr std::uint8_t kFlagEnciphered = 2;

    // nullopt when the text cannot be compressed or there is no key.
    static std::optional<Bytes> frameRequest(std::string_view json, std::string_view key);
    static std::uint32_t readBigEndian(const std::uint8_t* bytes);
    static bool hasMagic(const Bytes& firstFour);
    // The reply's total length from its 16-byte header; nullopt when it is
    // 16 or less (no body) or too long for the read buffer.
    static std::optional<std::uint32_t> replyTotalLength(const Bytes& header);
    // The reply object from the body and the configuration word's flag
    // byte; nullopt, with the reason, when it does not unpack to an object.
    static std::optional<Value> decodeReplyBody(Bytes body, std::uint8_t flags, std::string_view key,
                                                std::string* problem = nullptr);
    // "ret" written as text is "0".
    static bool isSuccess(const Value& reply);
};
