#include "demo-server/DemoUploadTokens.h"

#include <utility>

#include "foundation/Crypto.h"

namespace demo {

std::string DemoUploadTokens::issueForKey(const std::string& key, double now) {
    return issue(Grant{key, false, {}}, now);
}

std::string DemoUploadTokens::issueForPrefix(const std::string& prefix, double now) {
    return issue(Grant{prefix, true, {}}, now);
}

std::string DemoUploadTokens::issue(Grant grant, double now) {
    const std::string token = Crypto::randomHex(16);
    std::lock_guard lock(mutex_);
    grants_.add(token, std::move(grant), now + kLifetime, now);
    return token;
}

bool DemoUploadTokens::take(const std::string& token, const std::string& key, double now) {
    std::lock_guard lock(mutex_);
    Grant* grant = grants_.find(token, now);
    if (!grant) return false;
    if (!grant->prefix) {
        if (key != grant->place) return false;
        grants_.erase(token);
        return true;
    }
    // Something after the prefix: the prefix alone names no object.
    if (key.size() <= grant->place.size() || key.compare(0, grant->place.size(), grant->place) != 0) return false;
    return grant->stored.insert(key).second;
}

std::size_t DemoUploadTokens::size() const {
    std::lock_guard lock(mutex_);
    return grants_.size();
}

}  // namespace demo
