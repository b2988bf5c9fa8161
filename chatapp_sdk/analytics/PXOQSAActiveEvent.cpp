/*
 * Writes the active duration under "du", a zero included.
 */
#include "analytics/PXOQSAActiveEvent.h"

#include "core/Value.h"

void PXOQSAActiveEvent::encode(Value& object) const { object["du"] = duration; }
