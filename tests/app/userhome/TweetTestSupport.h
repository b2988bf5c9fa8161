#pragma once
// What the timeline tests share: one entry as the community server sends it
// and a timeline paged as the server pages "0-4".
#include <cstdint>

#include "core/Value.h"
#include "support/fakes/FakeCommunityServer.h"

namespace userhometest {

// Entry `id` of user `uid`; entry 1 is pinned.
Value timelineEntry(std::int64_t id, std::int64_t uid = 501);
// The page of a timeline of `total` entries that the request's "start" and
// "limit" ask for.
Value timelinePage(const testsupport::CommunityRequest& request, std::int64_t total, std::int64_t uid = 501);

}  // namespace userhometest
