/*
 * Answers ticket queries from the in-memory tables. A query takes the tables' lock, resolves the
 * account text to an account number, finds that account's ticket tree and appends the matching
 * tickets to the caller's list. The lists are not cleared first, and they share ticket references
 * with the store instead of copying tickets. Signature types are single bits; one table turns a
 * bit into a ticket name and a reply tag, and a second one fixes the order in which a bitmap is
 * answered.
 */
#include "store/XloginSigQuery.h"

#include "core/RunLoop.h"
#include "foundation/WholeNumber.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"
#include "log/XyloginLogLine.h"

namespace {
struct XloginSigType {
    std::uint32_t bit;
    const char* name;
    std::uint16_t tag;
};

// OPENKEY is stored from tag 0x125, so that is the tag its bit maps to.
const XloginSigType kXloginSigTypes[] = {
    {0x1, "A4", 0x101},           {0x2, "A5", 0x10b},           {0x4, "MINIA2", 0x115},
    {0x10, "A8", 0x102},          {0x20, "ST_WEB", 0x103},      {0x40, "TGT", 0x10a},
    {0x80, "ST", 0x114},          {0x200, "LSKEY", 0x11c},      {0x400, "ST", 0x114},
    {0x1000, "SKEY", 0x120},      {0x2000, "SIG64", 0x121},     {0x4000, "OPENKEY", 0x125},
    {0x8000, "ACCESSTOKEN", 0x132}, {0x10000, "ST_NEW", 0x133}, {0x20000, "VKEY", 0x136},
    {0x40000, "D2", 0x143},       {0x80000, "SID", 0x164},      {0x200000, "AQSIG", 0x171},
    {0x400000, "LHGQ_SIG", 0x195}, {0x800000, "PAYTOKEN", 0x199}, {0x1000000, "PFKEY", 0x200},
    {0x2000000, "DA2", 0x203},    {0x4000000, "QR_PUSH_SIG", 0x317},
};

// The order in which a bitmap's bits are looked up (0x40 last).
const std::uint32_t kXloginSigLookupOrder[] = {0x1,     0x2,      0x4,      0x10,     0x20,      0x80,     0x200,
                                               0x1000,  0x2000,   0x8000,   0x4000,   0x20000,   0x40000,  0x80000,
                                               0x200000, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000, 0x10000,
                                               0x40};

// Strips spaces and tabs at both ends; text made of nothing else becomes empty.
std::string xloginSigTrim(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

XloginSigQuery::XloginSigQuery(XyloginPlatformData& platform) : platform_(platform) {}

// Matches the whole value, not bits within it: 0x40 gives "TGT", while 0xC0 has no row and gives
// none. Bits 0x80 and 0x400 share the name "ST".
std::optional<std::string> XloginSigQuery::sigTypeToName(std::uint32_t type) {
    for (const auto& row : kXloginSigTypes)
        if (row.bit == type) return std::string(row.name);
    return std::nullopt;
}

std::uint16_t XloginSigQuery::sigTypeToTlvT(std::uint32_t type) {
    for (const auto& row : kXloginSigTypes)
        if (row.bit == type) return row.tag;
    return 0;
}

// A number comes back trimmed, so " 12345 " gives "12345", the form that keys the ticket
// dictionary. Takes no lock itself; the queries here call it with the tables' lock held. Looking
// up a name can write the config file, because nameDictionary creates its missing table.
std::optional<std::string> XloginSigQuery::resolveAccount(const std::string& account) {
    std::string text = xloginSigTrim(account);
    if (!XyloginConfigStore::isPlatNameAccount(text)) return text;
    auto names = platform_.config().nameDictionary();
    auto it = names.find(text);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Tickets found before a missing one stay in the list when this returns false, so a caller must
// check the result before using the list.
bool XloginSigQuery::userSigArray(std::vector<Ref<MemSig>>& list, const std::string& account, std::uint32_t appid,
                                  std::uint32_t bitmap, const std::vector<std::uint32_t>& otherAppids,
                                  std::int32_t expireTime) {
    std::lock_guard tables(platform_.tablesMutex());
    auto uin = resolveAccount(account);
    if (!uin) {
        XYLOGIN_LOG(Info, "cannot find name -> uin");
        return false;
    }
    auto& tickets = platform_.sigFile().sigDictionary();
    auto it = tickets.find(*uin);
    if (it == tickets.end()) {
        XYLOGIN_LOG(Info, "userSig is nil");
        return false;
    }
    const auto& user = it->second;
    // -1 turns the expiry check off. Otherwise the app id's entry is judged once as a whole,
    // before a single ticket is looked up.
    if (expireTime != -1 && user->hasExpireByAppid(appid, static_cast<std::uint32_t>(expireTime))) {
        XYLOGIN_LOG(Info, "sig time out...");
        return false;
    }
    // Tickets come out in the table's order, not by bit value: bitmap 0xC0 gives "ST" and then
    // "TGT". Bits absent from the order table, such as 0x400, are passed over without failing the
    // query.
    for (std::uint32_t bit : kXloginSigLookupOrder) {
        if (!(bitmap & bit)) continue;
        // Dereferenced unchecked because every bit of the lookup order has a row in
        // kXloginSigTypes. A bit added to the order needs a row too.
        std::string name = *sigTypeToName(bit);
        auto sig = user->sigByAppid(appid, name);
        if (!sig) {
            XYLOGIN_LOG(Info, "Not Find Sig %s in Mem for user %s Appid 0x%x", name.c_str(), uin->c_str(), appid);
            return false;
        }
        list.push_back(sig);
    }
    // The other app ids matter only when "ST" was asked for. Their tickets follow all those of the
    // main app id, in the order given.
    if (bitmap & 0x80) {
        for (std::uint32_t other : otherAppids) {
            auto sig = user->sigByAppid(other, "ST");
            if (!sig) {
                XYLOGIN_LOG(Info, "Not Find Sig ST in Mem for user %s Appid 0x%x", uin->c_str(), other);
                return false;
            }
            list.push_back(sig);
        }
    }
    return true;
}

// Unlike userSigArray, an app id without open tickets does not fail the query, so true can come
// with nothing added. False means that the name is unknown or the account has no ticket tree.
bool XloginSigQuery::userOpenSigArray(std::vector<Ref<MemSig>>& list, const std::string& account,
                                      const std::vector<std::uint32_t>& appids) {
    std::lock_guard tables(platform_.tablesMutex());
    XYLOGIN_LOG(Info, "UIN:%s, AppIdCnt:%zu .", xloginSigTrim(account).c_str(), appids.size());
    auto uin = resolveAccount(account);
    if (!uin) {
        XYLOGIN_LOG(Info, "cannot find name -> uin");
        return false;
    }
    auto& tickets = platform_.sigFile().sigDictionary();
    auto it = tickets.find(*uin);
    if (it == tickets.end()) {
        XYLOGIN_LOG(Info, "userSig is nil");
        return false;
    }
    for (std::uint32_t appid : appids) {
        auto open = it->second->openSigByAppid_v2(appid);
        XYLOGIN_LOG(Trace, "mem sig for appid=%u count=%zu", appid, open.size());
        list.insert(list.end(), open.begin(), open.end());
    }
    return true;
}

// Shared by the two domain queries; key picks the kind of ticket looked up under each domain. A
// domain without a ticket is skipped, so the list can hold fewer tickets than there are domains,
// and position does not tell which domain a ticket belongs to.
bool XloginSigQuery::domainTickets(std::vector<Ref<MemSig>>& list, const std::string& account,
                                   const std::vector<std::string>& domains, const char* key, bool withSuperSkey) {
    std::lock_guard tables(platform_.tablesMutex());
    auto uin = resolveAccount(account);
    if (!uin) {
        XYLOGIN_LOG(Info, "cannot find name=%s -> uin", account.c_str());
        return false;
    }
    auto& tickets = platform_.sigFile().sigDictionary();
    auto it = tickets.find(*uin);
    if (it == tickets.end()) {
        XYLOGIN_LOG(Info, "userSig is nil.user=%s", account.c_str());
        return false;
    }
    // The super ticket goes ahead of the domain tickets, and its absence is no failure.
    if (withSuperSkey)
        if (auto super = it->second->skeySigByDomain("SUPER_SKEY")) list.push_back(super);
    for (const auto& domain : domains)
        if (auto sig = it->second->sigByDomain(domain, key)) list.push_back(sig);
    return true;
}

bool XloginSigQuery::userSKeySigArray(std::vector<Ref<MemSig>>& list, const std::string& account,
                                      const std::vector<std::string>& domains) {
    return domainTickets(list, account, domains, kMemSigKeySkey, true);
}

bool XloginSigQuery::userPt4TokenArray(std::vector<Ref<MemSig>>& list, const std::string& account,
                                       const std::vector<std::string>& domains) {
    return domainTickets(list, account, domains, "PT4TOKEN", false);
}

// Looks in the config store, not in the ticket tree: the remembered ticket is kept there per
// account number. An empty entry counts as none.
bool XloginSigQuery::hasRememberPwdSig(const std::string& account) {
    std::lock_guard tables(platform_.tablesMutex());
    auto uin = resolveAccount(account);
    const std::uint32_t number = uin ? str::wholeNumber<std::uint32_t>(*uin).value_or(0) : 0;
    auto sig = uin ? platform_.config().pwdSigUser(number) : std::nullopt;
    if (!sig || sig->empty()) {
        XYLOGIN_LOG(Info, "no password sig for %s %u", account.c_str(), number);
        return false;
    }
    return true;
}

// clearPwdSigUser drops the password ticket together with its no-picture companion and rewrites
// the config file. An unknown name changes nothing.
void XloginSigQuery::clearRememberPwdSig(const std::string& account) {
    std::lock_guard tables(platform_.tablesMutex());
    auto uin = resolveAccount(account);
    if (!uin) return;
    const std::uint32_t number = str::wholeNumber<std::uint32_t>(*uin).value_or(0);
    XYLOGIN_LOG(Info, "clearRememberPwdSig for user %s %u", account.c_str(), number);
    platform_.config().clearPwdSigUser(number);
}

std::uint32_t XloginSigQuery::serverTime() {
    // Added in 64 bits and then cut to 32: a clock of 1000 and a difference of 30 give 1030.
    auto now = static_cast<std::int64_t>(RunLoop::main().now());
    return static_cast<std::uint32_t>(now + XyloginPlatformInfo::shared().dwDiffTime);
}
