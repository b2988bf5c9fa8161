/*
 * Decides whether a password or SMS code may be tried, from four windowed counts and a list of
 * proven devices per account. The asking methods record no failure, so the caller asks first and
 * reports a wrong attempt afterwards; sending an SMS code checks and counts in one call. A right
 * password extends the device list, which changes the counts later attempts are held to.
 */
#include "LoginFakeSignInGuard.h"

#include <algorithm>

namespace {
constexpr std::size_t kSignInGuardKeys = 4096;

std::string signInGuardAccountKey(std::uint64_t uin) { return std::to_string(uin); }

// The number is all digits, so the first slash ends it and no two pairs share a key: account 1
// with device "2" gives "1/2", account 12 without a device "12/".
std::string signInGuardPairKey(std::uint64_t uin, const Bytes& device) {
    return std::to_string(uin) + "/" + std::string(device.begin(), device.end());
}
}  // namespace

LoginFakeSignInGuard::LoginFakeSignInGuard()
    : wrongByDevice_(kWrongPerDevice, kWindow, kSignInGuardKeys),
      wrongByAccount_(kWrongPerAccount, kWindow, kSignInGuardKeys),
      smsSends_(kSmsSendsPerAccount, kWindow, kSignInGuardKeys),
      wrongSmsCodes_(kWrongSmsCodesPerAccount, kWindow, kSignInGuardKeys) {}

bool LoginFakeSignInGuard::proven(std::uint64_t uin, const Bytes& device) const {
    if (device.empty()) return false;
    auto it = provenDevices_.find(uin);
    return it != provenDevices_.end() && std::find(it->second.begin(), it->second.end(), device) != it->second.end();
}

bool LoginFakeSignInGuard::passwordMayBeTried(std::uint64_t uin, const Bytes& device, double now) {
    if (!wrongByDevice_.allowed(signInGuardPairKey(uin, device), now)) return false;
    return proven(uin, device) || wrongByAccount_.allowed(signInGuardAccountKey(uin), now);
}

void LoginFakeSignInGuard::wrongPassword(std::uint64_t uin, const Bytes& device, double now) {
    wrongByDevice_.count(signInGuardPairKey(uin, device), now);
    // Mirrors passwordMayBeTried: a proven device's mistakes must not use up the count that holds
    // strangers.
    if (!proven(uin, device)) wrongByAccount_.count(signInGuardAccountKey(uin), now);
}

bool LoginFakeSignInGuard::rightPassword(std::uint64_t uin, const Bytes& device) {
    // A device already listed keeps its place, so the order is by first proof, not last use.
    if (device.empty() || device.size() > kProvenDeviceBytes || proven(uin, device)) return false;
    auto& devices = provenDevices_[uin];
    devices.push_back(device);
    // A 17th device pushes out the oldest, which then falls under the account's count again.
    if (devices.size() > kProvenPerAccount) devices.pop_front();
    return true;
}

std::vector<Bytes> LoginFakeSignInGuard::provenDevices(std::uint64_t uin) const {
    const auto it = provenDevices_.find(uin);
    return it == provenDevices_.end() ? std::vector<Bytes>{} : std::vector<Bytes>(it->second.begin(), it->second.end());
}

void LoginFakeSignInGuard::admitProvenDevices(std::uint64_t uin, const std::vector<Bytes>& devices) {
    // Order matters: of 20 distinct valid devices given to an empty list, the first four drop out.
    for (const Bytes& device : devices) rightPassword(uin, device);
}

bool LoginFakeSignInGuard::sendSmsCode(std::uint64_t uin, double now) {
    const std::string key = signInGuardAccountKey(uin);
    // A refused send is not counted.
    if (!smsSends_.allowed(key, now)) return false;
    smsSends_.count(key, now);
    return true;
}

bool LoginFakeSignInGuard::smsCodeMayBeTried(std::uint64_t uin, double now) {
    return wrongSmsCodes_.allowed(signInGuardAccountKey(uin), now);
}

void LoginFakeSignInGuard::wrongSmsCode(std::uint64_t uin, double now) {
    wrongSmsCodes_.count(signInGuardAccountKey(uin), now);
}

std::size_t LoginFakeSignInGuard::keptCount() const {
    std::size_t proven = 0;
    for (const auto& [uin, devices] : provenDevices_) proven += devices.size();
    return wrongByDevice_.keptKeys() + wrongByAccount_.keptKeys() + smsSends_.keptKeys() + wrongSmsCodes_.keptKeys() +
           proven;
}
