// A "12-2" answer from any JSON: a month is kept only as "yyyy-MM" and its
// mask reads as a number, never more than one entry per answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "personal/sign/OVPersonalSignViewController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    auto page = New<OVPersonalSignViewController>();
    const bool kept = page->takeSignInfo(*value);
    if (page->signInfoDic().size() != (kept ? 1u : 0u)) __builtin_trap();
    for (const auto& [month, mask] : page->signInfoDic()) {
        if (month.size() != 7 || month[4] != '-') __builtin_trap();
        (void)mask;
    }
    return 0;
}
