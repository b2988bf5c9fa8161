/*
 * Writes the id and whichever values are present; a zero duration is left out.
 */
#include "analytics/PXOQSACustomEvent.h"

#include "core/Value.h"

void PXOQSACustomEvent::encode(Value& object) const {
    object["ei"] = eventID;
    if (args) object["ar"] = *args;
    if (kvs) object["kv"] = *kvs;
    if (duration != 0) object["du"] = duration;
}
