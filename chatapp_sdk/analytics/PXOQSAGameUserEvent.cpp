/*
 * Adds the game user's id, world and level, each only when set.
 */
#include "analytics/PXOQSAGameUserEvent.h"

#include "core/Value.h"

void PXOQSAGameUserEvent::encode(Value& object) const {
    if (uid) object["gid"] = *uid;
    if (world) object["wod"] = *world;
    if (level) object["lev"] = *level;
}
