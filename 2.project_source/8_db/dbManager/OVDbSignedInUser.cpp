/*
 * Holds one process-wide provider function and asks it anew on each call.
 */
#include "8_db/dbManager/OVDbSignedInUser.h"

#include <mutex>

namespace {
std::mutex& providerMutex() {
    static std::mutex m;
    return m;
}
OVDbSignedInUser::Provider& provider() {
    static OVDbSignedInUser::Provider p;
    return p;
}
}  // namespace

std::optional<std::int64_t> OVDbSignedInUser::uid() {
    OVDbSignedInUser::Provider current;
    {
        // Copied under the lock but called after it, so a provider that itself calls setProvider()
        // does not deadlock.
        std::lock_guard<std::mutex> lock(providerMutex());
        current = provider();
    }
    return current ? current() : std::nullopt;
}

void OVDbSignedInUser::setProvider(Provider p) {
    std::lock_guard<std::mutex> lock(providerMutex());
    provider() = std::move(p);
}
