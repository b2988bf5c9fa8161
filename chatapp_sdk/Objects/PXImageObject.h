/*
 * Media content that holds the picture's own bytes; code working with the base type learns the 2
 * through kind().
 */
#pragma once
// A picture (kind 2).
#include <cstdint>
#include <optional>

#include "Objects/PXMediaObject.h"
#include "core/Bytes.h"

class PXImageObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 2;
    static Ref<PXImageObject> object() { return New<PXImageObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<Bytes> imageData{};
};
