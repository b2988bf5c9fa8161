// A scanned text through the position fill and the router's recognition:
// the fill never leaves a placeholder, its blob decodes (with the same sid
// when the text is UTF-8), and the router answers without a navigation
// controller.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "personal/qrcode/OVPositionLink.h"
#include "router/OVAppInnerJumpHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)OVPositionLink::isMakerLink(text);
    const auto blob = OVPositionLink::blob(39.9, 116.4, text, "salt");
    const auto decoded = OVPositionLink::decode(blob);
    if (!decoded) __builtin_trap();
    if (str::isValidUtf8(text) && (*decoded)["sid"] != text) __builtin_trap();
    if (OVPositionLink::needsPosition(text)) {
        const auto filled = OVPositionLink::fill(text, blob);
        if (filled.find(OVPositionLink::kPlaceholder) != std::string::npos) __builtin_trap();
    }
    (void)OVPositionLink::decode(text);
    (void)OVAppInnerJumpHelper::jumpUrlString(text, nullptr);
    return 0;
}
