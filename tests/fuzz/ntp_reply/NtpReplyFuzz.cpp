// Any bytes as an SNTP reply: a header or a clear refusal, and the reply
// checks never accept a message that does not echo the request.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/SntpPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto packet = SntpPacket::decode(std::span(data, size), &problem);
    if (!packet) {
        if (problem.empty() || size >= SntpPacket::kSize) __builtin_trap();
        return 0;
    }
    if (size < SntpPacket::kSize) __builtin_trap();
    // Encoding gives back the header it was read from.
    const auto bytes = packet->encode();
    for (std::size_t i = 0; i < SntpPacket::kSize; ++i) {
        if (bytes[i] != data[i]) __builtin_trap();
    }
    const std::uint64_t sent = packet->originate ^ 1;
    if (!packet->refusalAsReplyTo(sent)) __builtin_trap();
    if (!packet->refusalAsReplyTo(packet->originate)) {
        if (packet->mode != SntpPacket::kModeServer || packet->stratum < 1 || packet->stratum > 15) __builtin_trap();
        const double t = SntpPacket::unixFromTimestamp(packet->transmit);
        if (!std::isfinite(t)) __builtin_trap();
    }
    return 0;
}
