#include "esports/api/OVEsportToken.h"

#include "esports/api/OVEsportSessionSource.h"
#include "foundation/NSDate.h"

std::string OVEsportToken::forUid(std::int64_t uid) {
    const auto source = OVEsportSessionSource::current();
    const auto user = source ? source->esportSignedInUser() : std::nullopt;
    // The uid is compared before the token is read, so a caller holding an old uid gets "" and not
    // another player's token.
    if (!user || user->uid != uid) return "";
    return source->esportStoredToken().value_or("");
}

OVEsportTokenInfo OVEsportToken::infoForUid(std::int64_t uid) {
    OVEsportTokenInfo info;
    info.token = forUid(uid);
    // Filled in even when the token is "". The cast drops the fraction, so 12.9 seconds become 12.
    info.timeInterval = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    return info;
}
