// The reply to an amateur-match enrolment: any bytes give an enrolment or a
// refusal with a text to show, never a crash and never a success that carries
// a refusal's status.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportMatchEnrollReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    const auto result = OVEsportMatchEnrollReply::decode(*parsed);
    if (result.success && (result.status != 0 || !result.message.empty())) __builtin_trap();
    if (!result.success && result.message.empty()) __builtin_trap();
    return 0;
}
