/*
 * Stores a page under a random value, then redeems it by looking the value up and erasing it.
 */
#include "support/fakes/FakeVelmorWebConsents.h"

#include <utility>

#include "foundation/Crypto.h"

namespace testsupport {

std::string FakeVelmorWebConsents::issue(Page page, double now) {
    const std::string value = Crypto::randomHex(16);
    consents_.add(value, std::move(page), now + kLifetime, now);
    return value;
}

bool FakeVelmorWebConsents::spend(const std::string& value, const Page& page, double now) {
    const Page* issued = consents_.find(value, now);
    // Compared before the erase, since issued may point into the entry that goes.
    const bool valid = issued && !page.skey.empty() && *issued == page;
    consents_.erase(value);
    return valid;
}

}  // namespace testsupport
