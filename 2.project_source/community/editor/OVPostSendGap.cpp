#include "community/editor/OVPostSendGap.h"

#include <cmath>

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/Value.h"
#include "foundation/IntegerPart.h"
#include "foundation/NSDate.h"
#include "storage/NSUserDefaults.h"

namespace {
std::int64_t sendGapUid() {
    auto user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}
}  // namespace

std::string OVPostSendGap::keyForUid(std::int64_t uid) { return std::to_string(uid) + "-sendpost-gap-time"; }

bool OVPostSendGap::canSendNow() {
    const Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(keyForUid(sendGapUid()));
    if (!stored.is_number()) return true;
    // A stored time no integer holds, or one still to come, is no post sent
    // here: it must not block posting for good.
    const auto last = num::integerPartOf<std::int64_t>(stored.get<double>());
    const auto now = static_cast<std::int64_t>(std::floor(NSDate::now().timeIntervalSince1970()));
    if (!last || *last > now) return true;
    return *last < now - kGapSeconds;
}

void OVPostSendGap::recordSend() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDouble(keyForUid(sendGapUid()), NSDate::now().timeIntervalSince1970());
    defaults->synchronize();
}
