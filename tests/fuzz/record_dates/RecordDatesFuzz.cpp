// The date digits of record and league answers: any 64-bit number reads as a
// real date and time or as nothing, and a date read back gives its digits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "gamedata/OVRecordDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::int64_t digits = 0;
    std::memcpy(&digits, data, size < sizeof digits ? size : sizeof digits);
    if (size > sizeof digits) {
        // A decimal text after the first eight bytes, as a reply might carry it.
        const std::string text(reinterpret_cast<const char*>(data) + sizeof digits, size - sizeof digits);
        if (!text.empty() && text.size() < 19 && text.find_first_not_of("0123456789") == std::string::npos) {
            digits = std::stoll(text);
        }
    }
    if (auto minute = OVRecordDate::fromMinuteDigits(digits)) {
        if (std::stoll(minute->format("yyyyMMddHHmm")) != digits) __builtin_trap();
        (void)minute->minutesSinceEpoch();
    }
    if (auto day = OVRecordDate::fromDayDigits(digits)) {
        if (std::stoll(day->format("yyyyMMdd")) != digits) __builtin_trap();
    }
    return 0;
}
