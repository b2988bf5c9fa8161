/*
 * Media content that carries a file's raw bytes with its extension beside them; both are
 * optionals, so unset stays distinct from empty.
 */
#pragma once
// A file with its extension (kind 6).
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/PXMediaObject.h"
#include "core/Bytes.h"

class PXFileObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 6;
    static Ref<PXFileObject> object() { return New<PXFileObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<std::string> fileExtension{};
    std::optional<Bytes> fileData{};
};
