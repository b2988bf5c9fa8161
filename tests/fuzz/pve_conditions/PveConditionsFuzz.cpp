// The entry conditions of a PVE map as the game database's row holds them:
// any text gives a conditions text or leaves the label as it is, never a
// crash. Without a database the item and map look-ups find nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/browser/pve/OVPveConditionsText.h"
#include "gamedata/browser/pve/OVPvePictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto shown = OVPveConditionsText::textForConditions(text)) {
        if (shown->empty()) __builtin_trap();
    }
    if (OVPvePictures::isPlainFileName(text) &&
        (text.find('/') != std::string::npos || text.find("..") != std::string::npos)) {
        __builtin_trap();
    }
    return 0;
}
