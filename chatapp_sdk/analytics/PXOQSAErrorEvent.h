/*
 * Carries an error's text with optional process and memory details; an optional left unset leaves
 * its key out of the encoded details.
 */
#pragma once
// An error report (attr 0) or a recorded exception (attr 1).
#include "analytics/PXOQSAEvent.h"

class PXOQSAErrorEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeError; }
    void encode(Value& object) const override;

    std::string error;
    std::uint32_t attr = 0;
    std::optional<std::string> availableMemory;
    std::optional<std::string> freeDiskSpace;
    std::optional<std::string> processName;

    static constexpr std::size_t kMaxErrorLines = 200;
};
