#include "support/fakes/FakeVelmorWebConsents.h"

#include <utility>

#include "foundation/Crypto.h"

namespace testsupport {

std::string FakeVelmorWebConsents::issue(Page page, double now) {
    // Pages that were shown and never confirmed leave with their time.
    std::erase_if(consents_, [now](const auto& entry) { return entry.second.endsAt <= now; });
    const std::string value = Crypto::randomHex(16);
    consents_[value] = Consent{std::move(page), now + kLifetime};
    return value;
}

bool FakeVelmorWebConsents::spend(const std::string& value, const Page& page, double now) {
    const auto it = consents_.find(value);
    if (it == consents_.end()) return false;
    const bool valid = now < it->second.endsAt && !page.skey.empty() && it->second.page == page;
    consents_.erase(it);
    return valid;
}

}  // namespace testsupport
