/*
 * Turns SNTP messages into their 48 wire bytes and back, converts between Unix seconds and NTP
 * timestamps, and judges replies. A client encodes request() with its own transmit stamp, decodes
 * the answer, and passes the same stamp to refusalAsReplyTo() before using the times in offset().
 * decode() checks only the length, so a decoded packet is not yet an acceptable reply.
 */
#include "network/SntpPacket.h"

#include <cmath>

namespace {
// Network byte order, highest byte first, whatever the host's own order: 0x01020304 is written as
// 01 02 03 04.
void putSntpWord(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}
void putSntpStamp(std::uint8_t* out, std::uint64_t value) {
    putSntpWord(out, static_cast<std::uint32_t>(value >> 32));
    putSntpWord(out + 4, static_cast<std::uint32_t>(value));
}
std::uint32_t sntpWordAt(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) << 24 | static_cast<std::uint32_t>(in[1]) << 16 |
           static_cast<std::uint32_t>(in[2]) << 8 | in[3];
}
std::uint64_t sntpStampAt(const std::uint8_t* in) {
    return static_cast<std::uint64_t>(sntpWordAt(in)) << 32 | sntpWordAt(in + 4);
}
}  // namespace

SntpPacket SntpPacket::request(std::uint64_t transmit) {
    SntpPacket packet;
    packet.transmit = transmit;
    return packet;
}

std::array<std::uint8_t, SntpPacket::kSize> SntpPacket::encode() const {
    std::array<std::uint8_t, kSize> bytes{};
    // Leap takes the top two bits, version the next three, mode the low three. A default request
    // (leap 0, version 4, mode 3) gives 0 + 32 + 3 = 0x23.
    bytes[0] = static_cast<std::uint8_t>((leap & 3) << 6 | (version & 7) << 3 | (mode & 7));
    bytes[1] = stratum;
    bytes[2] = static_cast<std::uint8_t>(poll);
    bytes[3] = static_cast<std::uint8_t>(precision);
    putSntpWord(&bytes[4], rootDelay);
    putSntpWord(&bytes[8], rootDispersion);
    putSntpWord(&bytes[12], referenceId);
    putSntpStamp(&bytes[16], reference);
    putSntpStamp(&bytes[24], originate);
    putSntpStamp(&bytes[32], receive);
    putSntpStamp(&bytes[40], transmit);
    return bytes;
}

std::optional<SntpPacket> SntpPacket::decode(std::span<const std::uint8_t> bytes, std::string* problem) {
    // This check must come before the reads below, which use fixed positions up to byte 47.
    if (bytes.size() < kSize) {
        if (problem) *problem = "SNTP message of " + std::to_string(bytes.size()) + " bytes (48 needed)";
        return std::nullopt;
    }
    SntpPacket packet;
    packet.leap = bytes[0] >> 6;
    packet.version = (bytes[0] >> 3) & 7;
    packet.mode = bytes[0] & 7;
    packet.stratum = bytes[1];
    packet.poll = static_cast<std::int8_t>(bytes[2]);
    packet.precision = static_cast<std::int8_t>(bytes[3]);
    packet.rootDelay = sntpWordAt(&bytes[4]);
    packet.rootDispersion = sntpWordAt(&bytes[8]);
    packet.referenceId = sntpWordAt(&bytes[12]);
    packet.reference = sntpStampAt(&bytes[16]);
    packet.originate = sntpStampAt(&bytes[24]);
    packet.receive = sntpStampAt(&bytes[32]);
    packet.transmit = sntpStampAt(&bytes[40]);
    return packet;
}

std::uint64_t SntpPacket::timestampFromUnix(double unixSeconds) {
    const double ntp = unixSeconds + kNtpToUnix;
    // Written as a negation so that NaN is turned away too. Times before 1900, or from Unix second
    // 2085978496 on, do not fit the 32-bit seconds and give 0, which NTP reads as "no timestamp".
    if (!(ntp >= 0) || ntp >= 4294967296.0) return 0;
    const double whole = std::floor(ntp);
    // The fraction counts units of 1/2^32 second: Unix time 0.5 gives 2208988800 in the high word
    // and 2147483648 in the low one.
    const auto fraction = static_cast<std::uint64_t>((ntp - whole) * 4294967296.0);
    return static_cast<std::uint64_t>(whole) << 32 | (fraction & 0xffffffffu);
}

// A double near these values resolves about half a microsecond, so the lowest fraction bits are
// lost. Compare raw 64-bit stamps, not converted ones, when equality matters.
double SntpPacket::unixFromTimestamp(std::uint64_t timestamp) {
    return static_cast<double>(timestamp >> 32) + static_cast<double>(timestamp & 0xffffffffu) / 4294967296.0 -
           kNtpToUnix;
}

std::optional<std::string> SntpPacket::refusalAsReplyTo(std::uint64_t sentTransmit) const {
    if (mode != kModeServer) return "not a server's reply (mode " + std::to_string(mode) + ")";
    if (version < 1 || version > 4) return "unknown version " + std::to_string(version);
    // All 64 bits must match, so the caller has to keep the exact stamp it sent.
    if (originate != sentTransmit) return "its origin timestamp is not our request's";
    if (leap == kLeapUnsynchronised) return "the server is not synchronised";
    if (stratum < 1 || stratum > 15) return "stratum " + std::to_string(stratum) + " outside 1..15";
    if (transmit == 0) return "no transmit timestamp";
    return std::nullopt;
}

// Equal travel times cancel out. With t1 = 100, t2 = 105.1, t3 = 105.2 and t4 = 100.3 the result
// is (5.1 + 4.9) / 2 = 5; unequal paths shift it by half their difference.
double SntpPacket::offset(double t1, double t2, double t3, double t4) { return ((t2 - t1) + (t3 - t4)) / 2; }
