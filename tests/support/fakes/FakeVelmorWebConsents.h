#pragma once
// The one-time values the IM platform's authorize page puts into its
// "授权并登录" link. A value is random, made for one signed-in page (the
// sign-in ticket its cookies carried) and one request (app id and redirect
// address), and counts once, within kLifetime on the platform's clock: the
// confirm step hands a token over only for such a value, so a bare, replayed
// or borrowed confirm address gives none. At most kMaxValues are kept. Not
// locked: the platform calls it under its own lock.
//
//     FakeVelmorWebConsents consents;
//     const std::string value = consents.issue({skey, appId, redirect}, now);
//     consents.spend(value, {skey, appId, redirect}, now + 1);  // true
//     consents.spend(value, {skey, appId, redirect}, now + 2);  // false: spent
#include <cstddef>
#include <string>

#include "support/fakes/ExpiringEntries.h"

namespace testsupport {

class FakeVelmorWebConsents {
public:
    static constexpr double kLifetime = 300;
    static constexpr std::size_t kMaxValues = 10000;

    // Whose page a value belongs to, and what it asks.
    struct Page {
        std::string skey;
        std::string clientId;
        std::string redirect;
        bool operator==(const Page&) const = default;
    };

    std::string issue(Page page, double now);
    // Whether the value was issued for that page and is still in time; a
    // value is spent by any attempt, right or wrong.
    bool spend(const std::string& value, const Page& page, double now);
    // Kept now, ended ones not yet pruned included.
    std::size_t size() const { return consents_.size(); }

private:
    ExpiringEntries<Page> consents_{kMaxValues};
};

}  // namespace testsupport
