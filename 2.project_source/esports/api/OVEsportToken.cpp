#include "esports/api/OVEsportToken.h"

#include "6_util/OVDES3Util.h"
#include "foundation/NSDate.h"

std::optional<std::string> OVEsportToken::plainText(std::int64_t uid, std::int64_t seconds) {
    std::string id = std::to_string(uid);
    if (id.size() > 10) return std::nullopt;
    id.resize(10, '_');
    return id + std::to_string(seconds);
}

OVEsportTokenInfo OVEsportToken::make(std::int64_t uid) {
    OVEsportTokenInfo info;
    info.timeInterval = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    if (const auto plain = plainText(uid, info.timeInterval)) info.token = OVDES3Util::encrypt(*plain).value_or("");
    return info;
}
