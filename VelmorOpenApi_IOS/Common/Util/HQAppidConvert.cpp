/*
 * Turns an app id text into a decimal and a hexadecimal form and keeps both in one process-wide
 * record. InitWithAppId has to succeed before the two getters return anything. All three take the
 * same mutex, so a reader never meets a half-filled record.
 */
#include "Common/Util/HQAppidConvert.h"

#include <cstdio>
#include <limits>
#include <mutex>

namespace {

struct HQAppidRecord {
    std::optional<std::string> connectionAppId;
    std::optional<std::string> mzkAppId;
};

std::mutex& hqAppidMutex() {
    static std::mutex mutex;
    return mutex;
}

HQAppidRecord& hqAppidRecord() {
    static HQAppidRecord record;
    return record;
}

// 0 to 10 decimal digits within 32 bits; "" reads as 0.
std::optional<std::uint32_t> hqParseAppId(const std::string& text) {
    // Ten digits reach at most 9999999999, so the 64-bit sum below cannot overflow before the
    // range check.
    if (text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const unsigned char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // A wider number would wrap into another app's id.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

const std::vector<std::pair<std::uint32_t, std::uint32_t>>& HQAppidConvert::appIdTable() {
    // The platform's own apps whose IM-side id differs from their app id.
    static const std::vector<std::pair<std::uint32_t, std::uint32_t>> table = {
        {0x5A3C0101u, 200001001u},
        {0x5A3C0102u, 200001002u},
        {0x5A3C0103u, 200001003u},
        {0x5A3C0201u, 200002001u},
        {0x5A3C0202u, 200002002u},
    };
    return table;
}

bool HQAppidConvert::InitWithAppId(const std::optional<std::string>& appId) {
    std::lock_guard lock(hqAppidMutex());
    auto& record = hqAppidRecord();
    // Emptied before any check, so a failed conversion does not leave the previous app's ids in
    // place.
    record = HQAppidRecord{};
    if (!appId) return false;
    const auto number = hqParseAppId(*appId);
    if (!number) return false;
    // An id not in the table stands for itself: "0100" gives "100" and "ZK00000064", while
    // "200001001" gives "200001001" and "ZK5A3C0101".
    std::uint32_t imSide = *number;
    for (const auto& [mzk, app] : appIdTable()) {
        if (app == 0) break;
        if (app == *number) {
            imSide = mzk;
            break;
        }
    }
    // Both forms need at most 11 bytes with the terminator: ten digits, or "ZK" and eight
    // hexadecimal digits.
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(*number));
    record.connectionAppId = text;
    std::snprintf(text, sizeof text, "ZK%08X", static_cast<unsigned>(imSide));
    record.mzkAppId = text;
    return true;
}

std::optional<std::string> HQAppidConvert::GetConnectionAppId() {
    std::lock_guard lock(hqAppidMutex());
    return hqAppidRecord().connectionAppId;
}

std::optional<std::string> HQAppidConvert::GetMZKAppId() {
    std::lock_guard lock(hqAppidMutex());
    return hqAppidRecord().mzkAppId;
}
