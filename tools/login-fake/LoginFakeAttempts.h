#pragma once
// Attempts counted per key in a fixed window on the login server's clock:
// a key that made `limit` attempts in its window is refused until the
// window ends. Keys leave in the order their windows end, so nothing scans
// every key; at `maxKeys` the key whose window ends first is dropped to
// make room. Not thread-safe: the server calls it under its lock.
//
//     LoginFakeAttempts wrong(5, 3600, 4096);
//     if (!wrong.allowed("20250001", now)) return frequencyLimit;
//     if (!right) wrong.count("20250001", now);
#include <cstddef>
#include <string>

#include "support/fakes/ExpiringEntries.h"

class LoginFakeAttempts {
public:
    LoginFakeAttempts(int limit, double window, std::size_t maxKeys);

    // Whether the key may make one more attempt at `now`.
    bool allowed(const std::string& key, double now);
    // Counts an attempt; a key whose window has ended starts a new one.
    void count(const std::string& key, double now);
    std::size_t keptKeys() const { return counts_.size(); }

private:
    const int limit_;
    const double window_;
    // Attempts per key, kept until the key's window ends.
    testsupport::ExpiringEntries<int> counts_;
};
