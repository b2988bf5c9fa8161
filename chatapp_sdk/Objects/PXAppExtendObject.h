/*
 * Carries a url, extra text and bytes whose kind() number is written as objectType, so
 * mediaMessage() rebuilds this class from a record with 7.
 */
#pragma once
// Content this app itself opens again (kind 7).
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/PXMediaObject.h"
#include "core/Bytes.h"

class PXAppExtendObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 7;
    static Ref<PXAppExtendObject> object() { return New<PXAppExtendObject>(); }
    std::uint64_t kind() const override { return kKind; }
    std::optional<std::string> url{};
    std::optional<std::string> extInfo{};
    std::optional<Bytes> fileData{};
};
