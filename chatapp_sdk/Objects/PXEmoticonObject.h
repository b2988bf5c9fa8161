/*
 * Carries picture bytes that travel as the record's file data with objectType 8, which
 * mediaMessage() turns back into this class.
 */
#pragma once
// An emoticon picture (kind 8).
#include <cstdint>
#include <optional>

#include "Objects/PXMediaObject.h"
#include "core/Bytes.h"

class PXEmoticonObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 8;
    static Ref<PXEmoticonObject> object() { return New<PXEmoticonObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<Bytes> emoticonData{};
};
