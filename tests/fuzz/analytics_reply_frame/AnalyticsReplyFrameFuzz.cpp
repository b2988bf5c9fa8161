// Collector replies as the uploader reads them: the 16-byte header (magic,
// total length), then the body deciphered and/or inflated as the flag byte
// says, parsed as the reply object and judged by its "ret".
#include <cstddef>
#include <cstdint>

#include "analytics/PXOQSAPacket.h"
#include "core/Value.h"

namespace {
constexpr const char* kReplyFrameFuzzKey = "5f0c3a9e7b21d4468e93c0a1b7f25d6e";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < PXOQSAPacket::kHeaderLength) return 0;
    const Bytes header(data, data + PXOQSAPacket::kHeaderLength);
    if (!PXOQSAPacket::hasMagic(header)) return 0;
    const auto total = PXOQSAPacket::replyTotalLength(header);
    if (!total || *total > size) return 0;
    Bytes body(data + PXOQSAPacket::kHeaderLength, data + *total);
    auto reply = PXOQSAPacket::decodeReplyBody(std::move(body), data[13], kReplyFrameFuzzKey);
    if (reply) (void)PXOQSAPacket::isSuccess(*reply);
    return 0;
}
