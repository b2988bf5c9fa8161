#pragma once
// Text content (kind 1); it only arrives from the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/PXMediaObject.h"

class PXTextObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 1;
    static Ref<PXTextObject> object() { return New<PXTextObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<std::string> contentText{};
};
