/*
 * Gives ObjectCache::named a fixed name for each cache and passes on the reference it returns.
 */
#include "hud/ObjectCache+OVAdd.h"

#include "network/cache/ObjectCache.h"

namespace ObjectCache_OVAdd {

ObjectCache& TemporaryCache() { return ObjectCache::named(kTemporaryCacheName); }
ObjectCache& PermanentCache() { return ObjectCache::named(kPermanentCacheName); }

}  // namespace ObjectCache_OVAdd
