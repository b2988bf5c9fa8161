// Requests as the collector fake reads them: framing, RC4, inflation, the
// JSON length and each event's keys. An odd first byte frames the rest as
// the uploader would, so that the fuzzer reaches the event checks too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/PXOQSAPacket.h"
#include "support/fakes/FakeAnalyticsCollector.h"

namespace {
constexpr const char* kCollectorRequestFuzzKey = "5f0c3a9e7b21d4468e93c0a1b7f25d6e";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        auto packet = PXOQSAPacket::frameRequest(input, kCollectorRequestFuzzKey);
        if (!packet) return 0;
        input.assign(packet->begin(), packet->end());
    }
    std::string problem;
    (void)testsupport::FakeAnalyticsCollector::decodeRequest(input, kCollectorRequestFuzzKey, &problem);
    return 0;
}
