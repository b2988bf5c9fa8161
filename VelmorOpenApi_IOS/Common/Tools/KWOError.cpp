/*
 * Keeps two independent error slots in one process-wide object that is built on first use. Both
 * setters go through one helper that fills the slot, and the getters hand out only the message,
 * not the code.
 */
#include "Common/Tools/KWOError.h"

namespace {
struct KWOErrorSlots {
    std::optional<KWOError> oauth;
    std::optional<KWOError> zkapi;
};

KWOErrorSlots& kwoErrorSlots() {
    static KWOErrorSlots slots;
    return slots;
}

void kwoErrorRecord(std::optional<KWOError>& slot, std::int64_t code, const std::string& msg) {
    if (!slot) slot.emplace();
    slot->code = code;
    slot->msg = msg;
}
}  // namespace

void KWOError::setLastOAuthError(std::int64_t code, const std::string& msg) {
    kwoErrorRecord(kwoErrorSlots().oauth, code, msg);
}

void KWOError::setLastZKApiError(std::int64_t code, const std::string& msg) {
    kwoErrorRecord(kwoErrorSlots().zkapi, code, msg);
}

// None means that nothing was recorded yet; an error recorded with an empty message gives an empty
// string instead.
std::optional<std::string> KWOError::getLastOAuthError() {
    const auto& slot = kwoErrorSlots().oauth;
    return slot ? std::optional<std::string>(slot->msg) : std::nullopt;
}

std::optional<std::string> KWOError::getLastZKApiError() {
    const auto& slot = kwoErrorSlots().zkapi;
    return slot ? std::optional<std::string>(slot->msg) : std::nullopt;
}

void KWOError::resetForTesting() { kwoErrorSlots() = {}; }
