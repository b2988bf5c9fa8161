// The community's reply to a share report: any bytes either grant the
// lottery or not, never a crash, and only a "data.scode" of 1 grants it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "news/OVInfoShareReward.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto parsed = JsonReader::parse(text, &problem);
    if (!parsed) return 0;
    const bool grants = OVInfoShareReward::grantsLottery(*parsed);
    if (grants && integerValue(objectAtKeyPath(*parsed, "data.scode")) != 1) __builtin_trap();
    return 0;
}
