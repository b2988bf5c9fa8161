#pragma once
// One row of the store's events table.
#include <cstdint>
#include <string>

struct PXOQSAStoreEvent {
    std::uint32_t eventId = 0;
    std::string content;  // the event's JSON text
    std::uint32_t status = 0;
    std::uint32_t sendCount = 0;
    std::uint32_t ts = 0;
};
