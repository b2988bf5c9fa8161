#include "community/neighbours/OVPersonalInfosCache.h"

Ref<OVPersonalInfosCache> OVPersonalInfosCache::instance() {
    static const Ref<OVPersonalInfosCache> cache = New<OVPersonalInfosCache>();
    return cache;
}
