/*
 * Media content of one optional address; the title, description and thumbnail sit in the
 * PXMediaMessage that holds the object.
 */
#pragma once
// A web page (kind 5).
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/PXMediaObject.h"

class PXWebpageObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 5;
    static Ref<PXWebpageObject> object() { return New<PXWebpageObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<std::string> webpageUrl{};
};
