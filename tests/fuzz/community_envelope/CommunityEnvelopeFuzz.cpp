// The community fake's reading of a request body: the envelope, its
// signature and the time window, for any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/fakes/FakeCommunityServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const testsupport::CommunityRequest request = testsupport::FakeCommunityServer::decode(body, "fuzz-salt");
    if (request.envelopeOk) {
        const std::string time = request.system.value("time", std::string());
        testsupport::FakeCommunityServer::timeWithin(time, 1.8e9, 300);
    }
    // The body as a time text too: every text is read or refused, never past its end.
    testsupport::FakeCommunityServer::timeWithin(body, 1.8e9, 300);
    return 0;
}
