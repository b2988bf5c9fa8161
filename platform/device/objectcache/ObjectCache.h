#pragma once
// The object cache of the device layer: memory and disk caches of values
// keyed by strings, one per name, kept in the sandbox's Caches folder. The
// platform's network layer already holds it (it caches server replies too);
// this header is where device-level code finds it.
#include "network/cache/ObjectCache.h"
