#pragma once
// The login packet frame: start byte, total length, head, key fields,
// encrypted body, end byte. Requests carry the 25-byte client head and the
// key fields; replies the 13-byte server head. Used by both the client and
// the loopback login server of the tests.
#include <cstdint>
#include <optional>

#include "core/Bytes.h"
#include "packet/XloginPkgHead.h"

inline constexpr std::uint8_t kXloginStx = 0x02;
inline constexpr std::uint8_t kXloginEtx = 0x03;
inline constexpr std::size_t kXloginReplyHeadRead = 16;
inline constexpr std::size_t kXloginRequestOverhead = 51;
inline constexpr std::size_t kXloginMaxPlainBody = 10240;
inline constexpr std::uint16_t kXloginKeyAgreementVersion = 0x102;
inline constexpr std::uint8_t kXloginKeyTypeEcdh = 1;
inline constexpr std::uint8_t kXloginKeyTypeBodyKey = 2;

struct XloginRequestPacket {
    Bytes clientHead;  // 25 bytes
    std::uint8_t keyType = 0;
    Bytes bodyKey;  // 16 bytes
    std::uint16_t keyAgreementVersion = 0;
    Bytes publicKey;
    Bytes cipher;
};

class XloginPacket {
public:
    // The whole request packet (51 + k + e bytes); nullopt when it would not
    // fit the 16-bit length or the body key is not 16 bytes.
    static std::optional<Bytes> frameRequest(const XloginPkgHead& head, std::uint8_t keyType, const Bytes& bodyKey,
                                             const Bytes& publicKey, const Bytes& cipher);
    // Reads a request packet (server side); nullopt for a malformed frame.
    static std::optional<XloginRequestPacket> parseRequest(const Bytes& packet);

    // The first 16 reply bytes: start byte, total length, server head.
    // False for a wrong start byte, an unreadable head or a total length
    // that leaves no room for a body and the end byte.
    static bool readReplyHead(const Bytes& head16, XloginPkgHead& head, std::uint16_t& totalLength);
    // The remaining total - 16 bytes: the cipher text and the end byte.
    static bool readReplyRest(const Bytes& rest, Bytes& cipher);
    // A reply body is decrypted under the key-agreement share key first and
    // under the request's body key second. False when neither opens it or the
    // plain text exceeds 10,240 bytes.
    static bool decryptReplyBody(const Bytes& cipher, const Bytes& shareKey, const Bytes& bodyKey, Bytes& plain,
                                 bool* usedBodyKey = nullptr);
    // A whole reply packet (server side); nullopt when it would not fit.
    static std::optional<Bytes> frameReply(const XloginServerPkgHead& head, const Bytes& cipher);
};
