#include "demo-server/DemoUploadTokens.h"

#include <utility>

#include "foundation/Crypto.h"

namespace demo {

std::string DemoUploadTokens::issueForKey(const std::string& key, double now) {
    return issue(Grant{key, false, now + kLifetime, {}});
}

std::string DemoUploadTokens::issueForPrefix(const std::string& prefix, double now) {
    return issue(Grant{prefix, true, now + kLifetime, {}});
}

std::string DemoUploadTokens::issue(Grant grant) {
    const std::string token = Crypto::randomHex(16);
    std::lock_guard lock(mutex_);
    grants_[token] = std::move(grant);
    return token;
}

bool DemoUploadTokens::take(const std::string& token, const std::string& key, double now) {
    std::lock_guard lock(mutex_);
    const auto it = grants_.find(token);
    if (it == grants_.end()) return false;
    Grant& grant = it->second;
    if (now >= grant.endsAt) {
        grants_.erase(it);
        return false;
    }
    if (!grant.prefix) {
        if (key != grant.place) return false;
        grants_.erase(it);
        return true;
    }
    // Something after the prefix: the prefix alone names no object.
    if (key.size() <= grant.place.size() || key.compare(0, grant.place.size(), grant.place) != 0) return false;
    return grant.stored.insert(key).second;
}

}  // namespace demo
