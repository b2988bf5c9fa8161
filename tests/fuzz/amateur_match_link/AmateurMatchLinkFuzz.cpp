// The id of a match link: whatever a link, push or share card carries, only a
// plain id is taken, and a plain id survives the page's own link unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "esports/amateur/OVEsportSchollMatchDetailVC.h"
#include "router/OVAppInnerJumpHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // As a whole link and as the id of one.
    for (const std::string& link : {text, std::string(OVEsportSchollMatchDetailVC::kMatchLinkFormat) + text}) {
        const auto id = OVAppInnerJumpHelper::paramValueOfUrl(link, "id");
        if (!id || !OVEsportSchollMatchDetailVC::isPlainMatchId(*id)) continue;
        for (unsigned char c : *id) {
            const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               c == '-' || c == '_';
            if (!plain) __builtin_trap();
        }
        const auto again = OVAppInnerJumpHelper::paramValueOfUrl(OVEsportSchollMatchDetailVC::matchLink(*id), "id");
        if (!again || *again != *id) __builtin_trap();
    }
    return 0;
}
