/*
 * Media content that names music by four optional addresses and holds no sound itself: a page and
 * a data address, each with a low-band twin.
 */
#pragma once
// Music by its pages and data addresses (kind 3).
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/PXMediaObject.h"

class PXMusicObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 3;
    static Ref<PXMusicObject> object() { return New<PXMusicObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<std::string> musicUrl{};
    std::optional<std::string> musicLowBandUrl{};
    std::optional<std::string> musicDataUrl{};
    std::optional<std::string> musicLowBandDataUrl{};
};
