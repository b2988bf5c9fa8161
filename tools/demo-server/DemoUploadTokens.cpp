/*
 * Issues random upload tokens and settles each upload against them. Both issuing calls meet in one
 * private step that files the grant under its player with an end time. An upload names only its
 * token, so the players' grants are searched for it, and the bytes are charged to the player it
 * was found under. One mutex guards the grants and the byte totals, so check and charge are a
 * single step.
 */
#include "demo-server/DemoUploadTokens.h"

#include <utility>

#include "foundation/Crypto.h"

namespace demo {

std::string DemoUploadTokens::issueForKey(std::int64_t owner, const std::string& key, double now) {
    return issue(owner, Grant{key, false, {}}, now);
}

std::string DemoUploadTokens::issueForPrefix(std::int64_t owner, const std::string& prefix, double now) {
    return issue(owner, Grant{prefix, true, {}}, now);
}

std::string DemoUploadTokens::issue(std::int64_t owner, Grant grant, double now) {
    const std::string token = Crypto::randomHex(16);
    std::lock_guard lock(mutex_);
    // The player's store is built with its cap on the first token only; later tokens join the same
    // store.
    grants_.try_emplace(owner, kMaxGrantsPerPlayer).first->second.add(token, std::move(grant), now + kLifetime, now);
    return token;
}

bool DemoUploadTokens::take(const std::string& token, const std::string& key, std::size_t bytes, double now) {
    std::lock_guard lock(mutex_);
    for (auto& [owner, grants] : grants_) {
        Grant* grant = grants.find(token, now);
        if (!grant) continue;
        std::size_t& stored = storedBytes_[owner];
        // Subtracting cannot wrap, since the total never passes the limit, whereas adding a huge
        // size to it could. With 60 MiB stored, 4 MiB still fits and one byte more is refused,
        // leaving the token unspent.
        if (bytes > kMaxStoredBytesPerPlayer - stored) return false;
        // In the prefix case the insert is tested last, so a key refused for its name or the count
        // is not recorded.
        if (!grant->prefix) {
            if (key != grant->place) return false;
            grants.erase(token);
        } else {
            // Something after the prefix: the prefix alone names no object.
            if (key.size() <= grant->place.size() || key.compare(0, grant->place.size(), grant->place) != 0 ||
                grant->stored.size() >= kMaxKeysPerPrefix || !grant->stored.insert(key).second) {
                return false;
            }
        }
        stored += bytes;
        return true;
    }
    return false;
}

std::size_t DemoUploadTokens::size() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [owner, grants] : grants_) count += grants.size();
    return count;
}

std::size_t DemoUploadTokens::storedBytes(std::int64_t owner) const {
    std::lock_guard lock(mutex_);
    const auto it = storedBytes_.find(owner);
    return it == storedBytes_.end() ? 0 : it->second;
}

}  // namespace demo
