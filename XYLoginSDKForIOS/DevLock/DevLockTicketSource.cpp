/*
 * Answers the device-lock flow's account questions from the shared platform store: the account
 * kind from the config store, the number behind a name, and the ticket kept for a number. An
 * unknown name yields none and an unknown number a null ticket.
 */
#include "DevLock/DevLockTicketSource.h"

#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"

bool DevLockTicketSource::isNameAccount(const std::string& account) const {
    return XyloginConfigStore::isPlatNameAccount(account);
}

std::optional<std::string> DevLockTicketSource::uinForName(const std::string& name) const {
    auto names = XyloginPlatformData::shared().config().nameDictionary();
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

Ref<MemSig> DevLockTicketSource::sigByAppid(const std::string& uin, std::uint32_t appid, const std::string& name) const {
    auto& tickets = XyloginPlatformData::shared().sigFile().sigDictionary();
    auto it = tickets.find(uin);
    return it == tickets.end() ? nullptr : it->second->sigByAppid(appid, name);
}

// The function-local static is built on the first call, and later callers share that instance.
DevLockTicketSource& DevLockTicketSource::stored() {
    static DevLockTicketSource source;
    return source;
}
