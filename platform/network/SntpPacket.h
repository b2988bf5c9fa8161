#pragma once
// One SNTP message (RFC 4330): the 48-byte header of a request or reply.
// Timestamps are NTP's 64-bit form, seconds since 1900 in 32.32 fixed point.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class SntpPacket {
public:
    static constexpr std::size_t kSize = 48;
    // Seconds from 1900-01-01 (NTP's era 0) to 1970-01-01.
    static constexpr double kNtpToUnix = 2208988800.0;
    static constexpr std::uint8_t kModeClient = 3;
    static constexpr std::uint8_t kModeServer = 4;
    static constexpr std::uint8_t kLeapUnsynchronised = 3;

    std::uint8_t leap = 0;
    std::uint8_t version = 4;
    std::uint8_t mode = kModeClient;
    std::uint8_t stratum = 0;
    std::int8_t poll = 0;
    std::int8_t precision = 0;
    std::uint32_t rootDelay = 0;
    std::uint32_t rootDispersion = 0;
    std::uint32_t referenceId = 0;
    std::uint64_t reference = 0;
    std::uint64_t originate = 0;
    std::uint64_t receive = 0;
    std::uint64_t transmit = 0;

    // A client's request whose transmit timestamp is `transmit`.
    static SntpPacket request(std::uint64_t transmit);
    std::array<std::uint8_t, kSize> encode() const;
    // None, with the reason, for fewer than 48 bytes; bytes after the header
    // (extension fields, an authenticator) are ignored.
    static std::optional<SntpPacket> decode(std::span<const std::uint8_t> bytes, std::string* problem = nullptr);

    static std::uint64_t timestampFromUnix(double unixSeconds);
    static double unixFromTimestamp(std::uint64_t timestamp);

    // Why this reply cannot answer the request whose transmit timestamp was
    // `sentTransmit`; none when it can: a server's reply (mode 4, version
    // 1..4) echoing that timestamp as its origin, from a synchronised server
    // (leap indicator not 3, stratum 1..15), with a transmit time.
    std::optional<std::string> refusalAsReplyTo(std::uint64_t sentTransmit) const;

    // The clock offset (server minus client) of one exchange, in seconds:
    // t1 request sent and t4 reply received by the client's clock, t2 request
    // received and t3 reply sent by the server's.
    static double offset(double t1, double t2, double t3, double t4);
};
