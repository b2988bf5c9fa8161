/*
 * Media content that points to a video by two optional addresses, normal and low-band, and holds
 * none of its bytes.
 */
#pragma once
// A video by its pages (kind 4).
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/PXMediaObject.h"

class PXVideoObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 4;
    static Ref<PXVideoObject> object() { return New<PXVideoObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<std::string> videoUrl{};
    std::optional<std::string> videoLowBandUrl{};
};
