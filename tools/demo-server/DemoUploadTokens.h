#pragma once
// The object storage's upload tokens: 16 random bytes as hex, each handed to
// one player's session for one place in the storage that is that player's
// alone, either one key (an avatar) or the keys under a prefix of its own (a
// post's pictures, voice or video), and good for kLifetime seconds. Each key
// is stored once: a key's token is spent by its upload, a prefix's token
// stores each of its keys once. Anything else (a made-up token, another
// player's key, a key outside the prefix, a second upload, a late one) stores
// nothing. Unused tokens leave when they end; at most kMaxGrants are kept
// (the one that ends first makes room). Thread-safe: the servers answer on
// threads of their own.
//
//     const std::string token = tokens.issueForKey("upload/image/avatar-10006-1.jpg", now);
//     tokens.take(token, "upload/image/avatar-10006-1.jpg", now);  // true, once
#include <cstddef>
#include <mutex>
#include <set>
#include <string>

#include "support/fakes/ExpiringEntries.h"

namespace demo {

class DemoUploadTokens {
public:
    static constexpr double kLifetime = 3600;
    static constexpr std::size_t kMaxGrants = 10000;

    // A token for one upload to `key`, from `now` (Unix seconds) on.
    std::string issueForKey(const std::string& key, double now);
    // A token for uploads to keys that begin with `prefix`.
    std::string issueForPrefix(const std::string& prefix, double now);
    // Whether the token lets `key` be stored at `now`; true takes the key
    // (and spends a key's token).
    bool take(const std::string& token, const std::string& key, double now);
    // How many tokens are kept now, ended ones not yet pruned included.
    std::size_t size() const;

private:
    struct Grant {
        std::string place;  // the key, or the prefix
        bool prefix = false;
        std::set<std::string> stored;  // a prefix's keys stored so far
    };
    std::string issue(Grant grant, double now);

    mutable std::mutex mutex_;
    testsupport::ExpiringEntries<Grant> grants_{kMaxGrants};
};

}  // namespace demo
