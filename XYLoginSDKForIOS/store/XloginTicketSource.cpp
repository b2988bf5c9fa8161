/*
 * Answers account and ticket lookups from the shared platform data: names from the config store,
 * tickets from the ticket file's dictionary. The lookups are virtual, so a derived source can
 * supply its own.
 */
#include "store/XloginTicketSource.h"


#include "foundation/WholeNumber.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"

bool XloginTicketSource::isNameAccount(const std::string& account) const {
    return XyloginConfigStore::isPlatNameAccount(account);
}

std::optional<std::string> XloginTicketSource::uinForName(const std::string& name) const {
    auto names = XyloginPlatformData::shared().config().nameDictionary();
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Goes through the virtual isNameAccount and uinForName, so an override of either takes effect
// here. Number text that does not parse as a 32-bit value gives none.
std::optional<std::uint32_t> XloginTicketSource::uinForAccount(const std::string& account) const {
    std::optional<std::string> number = isNameAccount(account) ? uinForName(account) : std::optional<std::string>(account);
    if (!number) return std::nullopt;
    return str::wholeNumber<std::uint32_t>(*number);
}

Ref<MemSig> XloginTicketSource::sigByAppid(const std::string& uin, std::uint32_t appid, const std::string& name) const {
    auto& tickets = XyloginPlatformData::shared().sigFile().sigDictionary();
    auto it = tickets.find(uin);
    return it == tickets.end() ? nullptr : it->second->sigByAppid(appid, name);
}

// One shared instance, created on the first call.
XloginTicketSource& XloginTicketSource::stored() {
    static XloginTicketSource source;
    return source;
}
