/*
 * Converts the table of accounts to a binary property list and back. Writing goes down from
 * dictionary to user, to app-id entry, to ticket, and tags each of these objects except the root
 * with a "$class" name; reading takes the same path and checks the tag before the fields. Reading
 * is all or nothing: a null from one level makes the level above fail, up to unarchiveDictionary.
 * The two directions agree only through their literal key strings, so a key must be changed on
 * both sides, and data saved under the old key then no longer matches.
 */
#include "store/MemSigArchive.h"

#include "MemSig.h"
#include "XloginUserInfo.h"
#include "core/Value.h"
#include "storage/PropertyList.h"
#include "store/MemUserAppidSig.h"

namespace {
// Reads through a signed 64-bit number so that negative and oversized values are caught before the
// narrowing cast. For a 32-bit field 4294967295 passes and 4294967296 fails. An absent key fails
// only when required; otherwise out keeps its value, as it does on failure.
template <class T>
bool memArchiveNumber(const Value& object, const char* key, T& out, bool required) {
    auto it = object.find(key);
    if (it == object.end()) return !required;
    if (!it->is_number_integer()) return false;
    auto number = it->get<std::int64_t>();
    if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(number);
    return true;
}

// An absent key counts as success and leaves out untouched; a value that is present but is not
// data fails.
bool memArchiveBytes(const Value& object, const char* key, Bytes& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    auto bytes = PropertyList::dataBytes(*it);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

// Leaves out unset for an absent key, so the caller can tell missing text from empty text.
bool memArchiveText(const Value& object, const char* key, std::optional<std::string>& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// The object test comes first because the lookup by key makes sense only on an object.
bool memArchiveIs(const Value& value, const char* className) {
    if (!value.is_object()) return false;
    auto it = value.find("$class");
    return it != value.end() && it->is_string() && it->get<std::string>() == className;
}

Value memArchiveEntry(const MemAppidSig& entry) {
    Value sigDict = Value::object();
    // Tickets are filed under their key in the manager's table, which memUnarchiveEntry uses again
    // on reading.
    for (const auto& [name, sig] : entry.memSigManager.sigDict) sigDict[name] = MemSigArchive::archiveSig(*sig);
    Value manager = {{"$class", "MemSigManager"}, {"sigDict", sigDict}};
    return {{"$class", "MemAppidSig"},       {"memSigManager", manager},     {"dwAppid", entry.dwAppid},
            {"dwPriority", entry.dwPriority}, {"dwTime", entry.dwTime},     {"dwExpTime", entry.dwExpTime}};
}

Ref<MemAppidSig> memUnarchiveEntry(const Value& value) {
    if (!memArchiveIs(value, "MemAppidSig")) return nullptr;
    auto entry = New<MemAppidSig>();
    // All four numbers must be present, stricter than for tickets, whose numbers may be missing.
    if (!memArchiveNumber(value, "dwAppid", entry->dwAppid, true) ||
        !memArchiveNumber(value, "dwPriority", entry->dwPriority, true) ||
        !memArchiveNumber(value, "dwTime", entry->dwTime, true) ||
        !memArchiveNumber(value, "dwExpTime", entry->dwExpTime, true))
        return nullptr;
    auto manager = value.find("memSigManager");
    // A missing manager or ticket table gives an entry without tickets, while one of the wrong
    // kind rejects the entry.
    if (manager == value.end()) return entry;
    if (!memArchiveIs(*manager, "MemSigManager")) return nullptr;
    auto sigDict = manager->find("sigDict");
    if (sigDict == manager->end()) return entry;
    if (!sigDict->is_object()) return nullptr;
    for (auto it = sigDict->begin(); it != sigDict->end(); ++it) {
        auto sig = MemSigArchive::unarchiveSig(it.value());
        if (!sig) return nullptr;
        // The table key decides where the ticket is filed; its own sigName is not compared with
        // it.
        entry->memSigManager.sigDict[it.key()] = sig;
    }
    return entry;
}

// Entries read before a failure stay in out, so the caller must discard the target when this
// returns false, as unarchiveUser does with its user.
bool memUnarchiveTable(const Value& table, std::map<std::string, Ref<MemAppidSig>>& out) {
    if (!table.is_object()) return false;
    for (auto it = table.begin(); it != table.end(); ++it) {
        auto entry = memUnarchiveEntry(it.value());
        if (!entry) return false;
        out[it.key()] = entry;
    }
    return true;
}
}  // namespace

Value MemSigArchive::archiveSig(const MemSig& sig) {
    Value value = {{"$class", "MemSig"}, {"dwAppid", sig.dwAppid}, {"dwSigTime", sig.dwSigTime},
                   {"dwValidTime", sig.dwValidTime}};
    value["sig"] = PropertyList::dataValue(sig.sig);
    value["sigKey"] = PropertyList::dataValue(sig.sigKey);
    value["sigName"] = sig.sigName;
    // Written only when set, so that a ticket without a description comes back without one rather
    // than with an empty one.
    if (sig.sigDesc) value["sigDesc"] = *sig.sigDesc;
    return value;
}

Ref<MemSig> MemSigArchive::unarchiveSig(const Value& value) {
    if (!memArchiveIs(value, "MemSig")) return nullptr;
    auto sig = New<MemSig>();
    std::optional<std::string> name;
    if (!memArchiveBytes(value, "sig", sig->sig) || !memArchiveBytes(value, "sigKey", sig->sigKey) ||
        !memArchiveText(value, "sigName", name) || !memArchiveNumber(value, "dwAppid", sig->dwAppid, false) ||
        !memArchiveNumber(value, "dwSigTime", sig->dwSigTime, false) ||
        !memArchiveNumber(value, "dwValidTime", sig->dwValidTime, false) ||
        !memArchiveText(value, "sigDesc", sig->sigDesc))
        return nullptr;
    // A ticket saved without a name is accepted and gets an empty one.
    sig->sigName = name.value_or("");
    return sig;
}

Value MemSigArchive::archiveUserInfo(const XloginUserInfo& info) {
    Value value = {{"$class", "XloginUserInfo"}, {"dwUserUin", info.dwUserUin}, {"wFaceId", info.wFaceId},
                   {"cAge", info.cAge},          {"cGender", info.cGender},     {"sNickName", info.sNickName}};
    if (info.sUserMainAccount) value["sUserMainAccount"] = *info.sUserMainAccount;
    if (info.sFaceUrl) value["sFaceUrl"] = *info.sFaceUrl;
    return value;
}

Ref<XloginUserInfo> MemSigArchive::unarchiveUserInfo(const Value& value) {
    if (!memArchiveIs(value, "XloginUserInfo")) return nullptr;
    auto info = New<XloginUserInfo>();
    std::optional<std::string> nick;
    // The four numbers are required, while the three texts may be absent; a missing nickname
    // becomes empty and the other two stay unset.
    if (!memArchiveNumber(value, "dwUserUin", info->dwUserUin, true) ||
        !memArchiveNumber(value, "wFaceId", info->wFaceId, true) || !memArchiveNumber(value, "cAge", info->cAge, true) ||
        !memArchiveNumber(value, "cGender", info->cGender, true) ||
        !memArchiveText(value, "sUserMainAccount", info->sUserMainAccount) || !memArchiveText(value, "sNickName", nick) ||
        !memArchiveText(value, "sFaceUrl", info->sFaceUrl))
        return nullptr;
    info->sNickName = nick.value_or("");
    return info;
}

Value MemSigArchive::archiveUser(const MemUserAppidSig& user) {
    Value table = Value::object();
    for (const auto& [key, entry] : user.userSigList().appidSigDic) table[key] = memArchiveEntry(*entry);
    // The second table is nested among the entries under "OPEN_V2" as a plain map from target app
    // id to entry, without a "$class" tag. When empty it is left out, which reads back as an empty
    // table.
    if (!user.userSigList().openSigDicV2.empty()) {
        Value open = Value::object();
        for (const auto& [key, entry] : user.userSigList().openSigDicV2) open[key] = memArchiveEntry(*entry);
        table[kMemSigKeyOpenV2] = open;
    }
    Value list = {{"$class", "MemAppidSigManager"}, {"appidSigDic", table}};
    return {{"$class", "MemUserAppidSig"}, {"userInfo", archiveUserInfo(*user.userInfo())}, {"userSigList", list}};
}

Ref<MemUserAppidSig> MemSigArchive::unarchiveUser(const Value& value) {
    if (!memArchiveIs(value, "MemUserAppidSig")) return nullptr;
    auto user = New<MemUserAppidSig>();
    // Without stored info the new user keeps what it was created with, but info that is present
    // and unreadable rejects the user.
    if (auto info = value.find("userInfo"); info != value.end()) {
        auto restored = unarchiveUserInfo(*info);
        if (!restored) return nullptr;
        user->setUserInfo(restored);
    }
    auto list = value.find("userSigList");
    if (list == value.end()) return user;
    if (!memArchiveIs(*list, "MemAppidSigManager")) return nullptr;
    auto table = list->find("appidSigDic");
    if (table == list->end()) return user;
    if (!table->is_object()) return nullptr;
    for (auto it = table->begin(); it != table->end(); ++it) {
        // This test must come before memUnarchiveEntry: the nested table has no "$class" tag, so
        // reading it as an entry would fail and reject the whole user.
        if (it.key() == kMemSigKeyOpenV2) {
            if (!memUnarchiveTable(it.value(), user->userSigList().openSigDicV2)) return nullptr;
            continue;
        }
        auto entry = memUnarchiveEntry(it.value());
        if (!entry) return nullptr;
        user->userSigList().appidSigDic[it.key()] = entry;
    }
    return user;
}

Bytes MemSigArchive::archiveDictionary(const SigDictionary& dictionary) {
    Value root = Value::object();
    // Each user reference must be non-null, as it is dereferenced unchecked.
    for (const auto& [account, user] : dictionary) root[account] = archiveUser(*user);
    return PropertyList::serialize(root, PropertyList::Format::Binary);
}

// None means the bytes could not be read, whereas an archive without accounts gives an empty
// dictionary, so a caller can tell the two apart. One unreadable user discards the accounts
// already read.
std::optional<MemSigArchive::SigDictionary> MemSigArchive::unarchiveDictionary(const Bytes& bytes) {
    auto root = PropertyList::parse(bytes);
    if (!root || !root->is_object()) return std::nullopt;
    SigDictionary dictionary;
    for (auto it = root->begin(); it != root->end(); ++it) {
        auto user = unarchiveUser(it.value());
        if (!user) return std::nullopt;
        dictionary[it.key()] = user;
    }
    return dictionary;
}
