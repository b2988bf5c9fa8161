/*
 * Adds the configured "zk" at encoding time, or nothing when unset.
 */
#include "analytics/PXOQSAAdditionEvent.h"

#include "analytics/PXOQSAConfig.h"
#include "core/Value.h"

void PXOQSAAdditionEvent::encode(Value& object) const {
    if (auto zk = PXOQSAConfig::getInstance().zk()) object["zk"] = *zk;
}
