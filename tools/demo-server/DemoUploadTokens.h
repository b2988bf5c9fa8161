#pragma once
// The object storage's upload tokens: 16 random bytes as hex, each handed to
// one player's session for one place in the storage that is that player's
// alone, either one key (an avatar) or the keys under a prefix of its own (a
// post's pictures, voice or video), and good for kLifetime seconds. Each key
// is stored once: a key's token is spent by its upload, a prefix's token
// stores each of at most kMaxKeysPerPrefix keys once. Anything else (a
// made-up token, another player's key, a key outside the prefix, a second
// upload, a late one) stores nothing. What a player may make it keep is the
// player's own: at most kMaxGrantsPerPlayer unused tokens (the player's one
// that ends first makes room, so one player's requests never push out
// another's), and at most kMaxStoredBytesPerPlayer stored in all. Unused
// tokens leave when they end. Thread-safe: the servers answer on threads of
// their own.
//
//     const std::string token = tokens.issueForKey(10006, "upload/image/avatar-10006-1.jpg", now);
//     tokens.take(token, "upload/image/avatar-10006-1.jpg", bytes.size(), now);  // true, once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "support/fakes/ExpiringEntries.h"

namespace demo {

class DemoUploadTokens {
public:
    static constexpr double kLifetime = 3600;
    static constexpr std::size_t kMaxGrantsPerPlayer = 64;
    static constexpr std::size_t kMaxKeysPerPrefix = 16;
    static constexpr std::size_t kMaxStoredBytesPerPlayer = 64u << 20;

    // A token of the player `owner` for one upload to `key`, from `now` (Unix seconds) on.
    std::string issueForKey(std::int64_t owner, const std::string& key, double now);
    // A token of the player for uploads to keys that begin with `prefix`.
    std::string issueForPrefix(std::int64_t owner, const std::string& prefix, double now);
    // Whether the token lets `key` of `bytes` be stored at `now`; true takes
    // the key (and spends a key's token) and counts the bytes to its player.
    bool take(const std::string& token, const std::string& key, std::size_t bytes, double now);
    // How many tokens are kept now, ended ones not yet pruned included.
    std::size_t size() const;
    // What the player's uploads stored so far.
    std::size_t storedBytes(std::int64_t owner) const;

private:
    struct Grant {
        std::string place;  // the key, or the prefix
        bool prefix = false;
        std::set<std::string> stored;  // a prefix's keys stored so far
    };
    using Grants = testsupport::ExpiringEntries<Grant>;
    std::string issue(std::int64_t owner, Grant grant, double now);

    mutable std::mutex mutex_;
    std::map<std::int64_t, Grants> grants_;  // by player
    std::map<std::int64_t, std::size_t> storedBytes_;
};

}  // namespace demo
