#pragma once
// A media message flattened to one level for the message format: the message's own
// fields and the media object's content under generic names, with its kind code.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class PXMediaInternalMessage : public NSObject {
public:
    static Ref<PXMediaInternalMessage> message() { return New<PXMediaInternalMessage>(); }
    std::optional<std::string> title{};
    std::optional<std::string> description{};
    std::optional<Bytes> thumbData{};
    std::optional<std::string> mediaTagName{};
    std::optional<std::string> messageExt{};
    std::optional<std::string> messageAction{};
    std::uint64_t objectType = 0;
    std::optional<std::string> mediaUrl{};
    std::optional<std::string> mediaLowBandUrl{};
    std::optional<std::string> mediaDataUrl{};
    std::optional<std::string> mediaLowBandDataUrl{};
    std::optional<std::string> extInfo{};
    std::optional<std::string> fileExt{};
    std::optional<Bytes> fileData{};
};
