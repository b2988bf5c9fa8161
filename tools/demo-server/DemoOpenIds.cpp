#include "demo-server/DemoOpenIds.h"

#include "foundation/Base64.h"
#include "foundation/Crypto.h"

namespace demo {

std::string DemoOpenIds::issue(const std::string& account, const std::string& seat) {
    std::lock_guard lock(mutex_);
    if (auto found = openIdOfAccount_.find(account); found != openIdOfAccount_.end()) return found->second;
    const std::string openId = hexEncode(asStringView(Crypto::randomBytes(16)));
    openIdOfAccount_[account] = openId;
    seatOfOpenId_[openId] = seat;
    return openId;
}

std::optional<std::string> DemoOpenIds::seatOf(const std::string& openId) const {
    std::lock_guard lock(mutex_);
    const auto found = seatOfOpenId_.find(openId);
    if (found == seatOfOpenId_.end()) return std::nullopt;
    return found->second;
}

void DemoOpenIds::admit(const std::string& openId) {
    std::lock_guard lock(mutex_);
    seatOfOpenId_[openId] = openId;
}

}  // namespace demo
