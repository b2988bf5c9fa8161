#pragma once
// The app's two named object caches (category OVAdd on the object cache).
// Each keeps its values in memory and on disk, so that what one launch
// stores the next one finds; the two names are distinct caches.
class ObjectCache;

namespace ObjectCache_OVAdd {

inline constexpr const char* kTemporaryCacheName = "local.cache.temporary";
inline constexpr const char* kPermanentCacheName = "local.cache.permanentCache";

ObjectCache& TemporaryCache();
ObjectCache& PermanentCache();

}  // namespace ObjectCache_OVAdd
