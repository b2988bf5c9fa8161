#include "support/fakes/CommunitySessions.h"

#include "foundation/Crypto.h"
#include "foundation/Base64.h"

namespace testsupport {

std::string CommunitySessions::open(std::int64_t uid) {
    const std::string sid = hexEncode(asStringView(Crypto::randomBytes(16)));
    std::lock_guard lock(mutex_);
    uids_[sid] = uid;
    return sid;
}

std::optional<std::int64_t> CommunitySessions::uidOf(const std::string& sid) const {
    std::lock_guard lock(mutex_);
    const auto found = uids_.find(sid);
    if (found == uids_.end()) return std::nullopt;
    return found->second;
}

}  // namespace testsupport
