#pragma once
// The esports token the servers issue at sign-in and check on every use:
// "UID.EXPIRY.MAC", the uid and the Unix second it expires at as decimal
// text, and MAC the lower-case hex HMAC-SHA-256 of "UID.EXPIRY" under the
// servers' token key. Only the servers hold the key (the esports server's
// configuration and the chat broker's); the app keeps the token as it was
// given and never makes one. The esports fake (tools/esports-fake) writes
// and reads the same form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ServerToken {
public:
    struct Content {
        std::int64_t uid = 0;
        std::int64_t expiry = 0;
    };
    // Uids and expiries of at most this many digits (exact in every peer).
    static constexpr std::size_t kMaxDigits = 15;

    // The token for `uid` expiring at `expiry`; none for an unfit uid,
    // expiry or key.
    static std::optional<std::string> sign(std::int64_t uid, std::int64_t expiry, std::string_view key);
    // What a token names when its MAC holds under `key`; none otherwise. The
    // expiry is not checked here.
    static std::optional<Content> verify(std::string_view token, std::string_view key);
    // A token whose MAC holds, that names `uid` and has not expired at `now`.
    static bool valid(std::string_view token, std::string_view key, std::int64_t uid, std::int64_t now);
    // The key kept in a file: its first line, at least 32 bytes; "" otherwise.
    static std::string readKeyFile(const std::string& path);
};
