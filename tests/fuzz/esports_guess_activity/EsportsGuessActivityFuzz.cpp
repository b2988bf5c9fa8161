// Any bytes as the reply of the guess home's first-visit activity, read as
// the page reads it: a status only from data.attendActivity.status.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/guess/OVEsportGuessNewVC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = JsonReader::parse(text);
    if (!reply) return 0;
    std::string message;
    (void)OVEsportGuessNewVC::activityStatus(*reply, &message);
    return 0;
}
