// The comic's chapter list from the news web host: any text gives bounded
// chapters, each named, each with web addresses only, or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gamedata/comic/OVCartoonList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto chapters = OVCartoonList::chaptersFromText(text)) {
        if (chapters->size() > OVCartoonList::kMaxChapters) __builtin_trap();
        for (const auto& chapter : *chapters) {
            if (chapter.name.empty() || chapter.pictures.empty()) __builtin_trap();
            if (chapter.pictures.size() > OVCartoonList::kMaxPicturesPerChapter) __builtin_trap();
            for (const auto& picture : chapter.pictures) {
                if (!OVCartoonList::isWebAddress(picture)) __builtin_trap();
            }
        }
    }
    return 0;
}
