/*
 * Counts body bytes in one atomic shared by the process, while held_ remembers what each share
 * must give back.
 */
#include "support/servers/BodyBudget.h"

#include <atomic>

namespace testsupport {
namespace {
std::atomic<std::size_t>& bodyBytesInFlight() {
    static std::atomic<std::size_t> bytes{0};
    return bytes;
}
}  // namespace

bool BodyBudget::take(std::size_t bytes) {
    auto& inFlight = bodyBytesInFlight();
    std::size_t now = inFlight.load();
    do {
        // Tested in this order so the subtraction can't wrap: with limit 10 and 6 in flight, 5 is
        // refused (6 > 5) and 4 fits.
        if (bytes > limit_ || now > limit_ - bytes) return false;
    } while (!inFlight.compare_exchange_weak(now, now + bytes));
    held_ += bytes;
    return true;
}

void BodyBudget::reset() {
    if (held_ == 0) return;
    bodyBytesInFlight() -= held_;
    held_ = 0;
}

std::size_t BodyBudget::inFlight() { return bodyBytesInFlight().load(); }

}  // namespace testsupport
