#pragma once
// What the uploader sends in one packet: one event, or stored events.
#include <functional>
#include <memory>
#include <vector>

#include "analytics/PXOQSAEvent.h"
#include "analytics/PXOQSAStoreEvent.h"

struct PXOQSASendBatch {
    std::shared_ptr<PXOQSAEvent> event;
    std::vector<PXOQSAStoreEvent> stored;

    bool empty() const { return !event && stored.empty(); }
};

// delivered; the batch as handed in; whether the attempt counts as a try.
using PXOQSASendCallback = std::function<void(bool delivered, const PXOQSASendBatch& batch, bool countsAsTry)>;
