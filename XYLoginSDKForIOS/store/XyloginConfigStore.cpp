/*
 * Keeps the sign-in settings in two property-list dictionaries, loaded once on construction and
 * then served from memory. The config dictionary holds one inner dictionary per subject, such as
 * password tickets, names, flags and signature validity, keyed by account, name or type as text.
 * Setters change memory first, and most then rewrite the whole file, which also saves any earlier
 * change still waiting in memory. The login history lives in the second dictionary with its own
 * file. No lock is taken here; XloginSigQuery holds the tables' lock around its calls.
 */
#include "store/XyloginConfigStore.h"

#include <filesystem>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/WholeNumber.h"
#include "log/XyloginLogLine.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"

namespace {
constexpr const char* kXloginCfgPwdSig = "XyloginUserPwdSig";
constexpr const char* kXloginCfgNoPicSig = "XyloginUserNoPicSig";
constexpr const char* kXloginCfgUserKsid = "XyloginUserKsid";
constexpr const char* kXloginCfgUserName = "XyloginUserName";
constexpr const char* kXloginCfgNoPwdFlag = "XyloginNoPwdFlag";
constexpr const char* kXloginCfgSigTime = "XyloginSigTime";
constexpr const char* kXloginCfgLastInfo = "XyloginLastInfo";
constexpr const char* kXloginLastUserKey = "lastUser";

std::string xloginUinKey(std::uint32_t account) { return std::to_string(account); }

// Strips line breaks as well as spaces and tabs, unlike the trimming in XloginSigQuery.
std::string xloginTrimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::uint32_t xloginNowSeconds() { return static_cast<std::uint32_t>(RunLoop::main().now()); }

// Numbers come back from the file as signed integers.
std::uint32_t xloginU32Of(const Value& value) {
    if (!value.is_number_integer()) return 0;
    auto number = value.get<std::int64_t>();
    // Out-of-range numbers become 0 instead of wrapping: both -1 and 4294967296 give 0.
    return number < 0 || number > 0xFFFFFFFFll ? 0 : static_cast<std::uint32_t>(number);
}

// Never returns null: a missing file, an unreadable one or a list whose root is not a dictionary
// gives an empty dictionary. loaded tells the cases apart and may be null.
std::unique_ptr<Value> xloginLoadDictionary(const std::string& path, bool* loaded) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto value = PropertyList::read(path);
        if (value && value->is_object()) {
            if (loaded) *loaded = true;
            return std::make_unique<Value>(std::move(*value));
        }
    }
    if (loaded) *loaded = false;
    return std::make_unique<Value>(Value::object());
}
}  // namespace

XyloginConfigStore::XyloginConfigStore()
    : filePath_(XyloginPlatformInfo::dataSafeFilePathWithName("xylogin_config_file")),
      loginFilePath_(XyloginPlatformInfo::dataSafeFilePathWithName("userLoginInfo")) {
    bool loaded = false;
    xyloginConfigDic_ = xloginLoadDictionary(filePath_, &loaded);
    // 1 when no usable config file was found, so a damaged file counts as new just as a missing
    // one does.
    cIsNew_ = loaded ? 0 : 1;
    userLoginInfo_ = xloginLoadDictionary(loginFilePath_, nullptr);
}

// Defined here, where Value is a complete type, as destroying the owned dictionaries requires.
XyloginConfigStore::~XyloginConfigStore() = default;

bool XyloginConfigStore::writeConfigFile(bool atomically) const {
    return PropertyList::write(filePath_, *xyloginConfigDic_, PropertyList::Format::XML, atomically);
}

// Removes the file only. The dictionary stays in memory, and the next write brings the file back
// with its contents. With the error code, a failed removal does not throw.
void XyloginConfigStore::deleteConfigFile() const {
    std::error_code ec;
    std::filesystem::remove(filePath_, ec);
}

// Works on top-level entries; innerData is the counterpart for entries inside a subject's
// dictionary.
std::optional<Bytes> XyloginConfigStore::configDataForKey(const std::string& key) const {
    auto it = xyloginConfigDic_->find(key);
    if (it == xyloginConfigDic_->end()) return std::nullopt;
    return PropertyList::dataBytes(*it);
}

bool XyloginConfigStore::setConfigData(const std::string& key, const Bytes& value) {
    (*xyloginConfigDic_)[key] = PropertyList::dataValue(value);
    return writeConfigFile();
}

// False also when the key holds something other than a dictionary. The inner accessors ask this
// first, so their indexing below meets an existing dictionary.
bool XyloginConfigStore::hasDictionary(const std::string& dictKey) const {
    auto it = xyloginConfigDic_->find(dictKey);
    return it != xyloginConfigDic_->end() && it->is_object();
}

std::optional<Bytes> XyloginConfigStore::innerData(const std::string& dictKey, const std::string& entryKey) const {
    if (!hasDictionary(dictKey)) return std::nullopt;
    const Value& inner = (*xyloginConfigDic_)[dictKey];
    auto it = inner.find(entryKey);
    if (it == inner.end()) return std::nullopt;
    return PropertyList::dataBytes(*it);
}

// An absent entry and one that is not text both read as empty text.
std::string XyloginConfigStore::innerText(const std::string& dictKey, const std::string& entryKey) const {
    if (!hasDictionary(dictKey)) return {};
    const Value& inner = (*xyloginConfigDic_)[dictKey];
    auto it = inner.find(entryKey);
    return it != inner.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Creates the subject's dictionary when needed, replacing a value of another type. Like
// removeInner it changes memory only, so the caller must write the file; this lets
// setSavePwdSigToConfig make two changes with one write.
void XyloginConfigStore::setInnerData(const std::string& dictKey, const std::string& entryKey, const Bytes& value) {
    if (!hasDictionary(dictKey)) (*xyloginConfigDic_)[dictKey] = Value::object();
    (*xyloginConfigDic_)[dictKey][entryKey] = PropertyList::dataValue(value);
}

void XyloginConfigStore::removeInner(const std::string& dictKey, const std::string& entryKey) {
    if (hasDictionary(dictKey)) (*xyloginConfigDic_)[dictKey].erase(entryKey);
}

bool XyloginConfigStore::setSavePwdSigToConfig(const Bytes& pwdSig, const std::optional<Bytes>& noPicSig,
                                               std::uint32_t account) {
    const std::string key = xloginUinKey(account);
    // Both old values are read before anything is overwritten, since the rollback below depends on
    // them.
    std::optional<Bytes> oldPwdSig = innerData(kXloginCfgPwdSig, key);
    std::optional<Bytes> oldNoPicSig = innerData(kXloginCfgNoPicSig, key);
    if (!oldPwdSig) XYLOGIN_LOG(Info, "tmpA1 NULL. set save pwdSig to config %u", account);
    setInnerData(kXloginCfgPwdSig, key, pwdSig);
    // Without a new no-picture ticket the old one is removed, so it is never left paired with a
    // newer password ticket.
    if (noPicSig) setInnerData(kXloginCfgNoPicSig, key, *noPicSig);
    else removeInner(kXloginCfgNoPicSig, key);
    // The signatures are secrets: only their lengths go to the log.
    XYLOGIN_LOG(Trace, "set save pwdSig to config %u TGTGT siglen=%zu", account, pwdSig.size());
    XYLOGIN_LOG(Trace, "set save noPicSig to config %u.", account);
    // On a failed write memory goes back to the earlier pair, an entry that did not exist being
    // removed again. Memory then does not offer a ticket that was not saved.
    if (!writeConfigFile()) {
        XYLOGIN_LOG(Error, "save pwdSig to config %u  fail, rollback A1.", account);
        if (oldPwdSig) setInnerData(kXloginCfgPwdSig, key, *oldPwdSig);
        else removeInner(kXloginCfgPwdSig, key);
        if (oldNoPicSig) setInnerData(kXloginCfgNoPicSig, key, *oldNoPicSig);
        else removeInner(kXloginCfgNoPicSig, key);
        return false;
    }
    return true;
}

std::optional<Bytes> XyloginConfigStore::pwdSigUser(std::uint32_t account) const {
    return innerData(kXloginCfgPwdSig, xloginUinKey(account));
}

std::optional<Bytes> XyloginConfigStore::noPicSigUser(std::uint32_t account) const {
    return innerData(kXloginCfgNoPicSig, xloginUinKey(account));
}

// The two tickets are stored as a pair and leave as a pair, with one write for both.
void XyloginConfigStore::clearPwdSigUser(std::uint32_t account) {
    removeInner(kXloginCfgPwdSig, xloginUinKey(account));
    removeInner(kXloginCfgNoPicSig, xloginUinKey(account));
    writeConfigFile(false);
}

// Keyed by the account text exactly as given, with no name lookup, so ksidForAccount must be
// called with the same text.
bool XyloginConfigStore::setKsidToConfig(const Bytes& ksid, const std::string& account) {
    setInnerData(kXloginCfgUserKsid, account, ksid);
    writeConfigFile();
    return true;
}

std::optional<Bytes> XyloginConfigStore::ksidForAccount(const std::string& account) const {
    return innerData(kXloginCfgUserKsid, account);
}

// Decides by shape alone, without looking at the stored names. "12345" is a number, while "abc"
// and any text longer than ten characters are names.
bool XyloginConfigStore::isPlatNameAccount(const std::string& account) {
    std::string text = xloginTrimmed(account);
    if (text.size() > 10) return true;
    // Ten-character texts count as numbers only up to a leading 3: "3999999999" is a number,
    // "4000000000" a name, although it would still fit in 32 bits.
    if (text.size() == 10 && text[0] > '3') return true;
    return !str::wholeNumber<std::uint64_t>(text);
}

// Not a pure read: the first call creates the empty name table and writes the file. The result is
// a copy, so changing it does not change the store, and entries that are not text are left out.
std::map<std::string, std::string> XyloginConfigStore::nameDictionary() {
    if (!hasDictionary(kXloginCfgUserName)) {
        (*xyloginConfigDic_)[kXloginCfgUserName] = Value::object();
        writeConfigFile();
    }
    std::map<std::string, std::string> names;
    for (auto it = (*xyloginConfigDic_)[kXloginCfgUserName].begin(); it != (*xyloginConfigDic_)[kXloginCfgUserName].end();
         ++it)
        if (it->is_string()) names[it.key()] = it->get<std::string>();
    return names;
}

// The number is stored as decimal text, 12345 as "12345", because nameDictionary skips values that
// are not text. A name already present gets the new number.
bool XyloginConfigStore::setNameToConfig(const std::string& name, std::uint32_t uin) {
    if (!hasDictionary(kXloginCfgUserName)) (*xyloginConfigDic_)[kXloginCfgUserName] = Value::object();
    (*xyloginConfigDic_)[kXloginCfgUserName][name] = xloginUinKey(uin);
    writeConfigFile();
    return true;
}

void XyloginConfigStore::clearNameToUin(const std::string& name) {
    if (!hasDictionary(kXloginCfgUserName)) return;
    (*xyloginConfigDic_)[kXloginCfgUserName].erase(name);
    writeConfigFile();
}

// A number is returned as given, without trimming. For a name the result is the stored number
// text, or none when the name is unknown.
std::optional<std::string> XyloginConfigStore::resolveAccount(const std::string& account) {
    if (!isPlatNameAccount(account)) return account;
    auto names = nameDictionary();
    auto it = names.find(account);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Filed under the account number, so a flag set by name is also found by number.
bool XyloginConfigStore::setNoPwdFlagToConfig(std::uint32_t flag, const std::string& account) {
    auto uin = resolveAccount(account);
    if (!uin) return true;  // an unknown name stores nothing
    if (!hasDictionary(kXloginCfgNoPwdFlag)) (*xyloginConfigDic_)[kXloginCfgNoPwdFlag] = Value::object();
    (*xyloginConfigDic_)[kXloginCfgNoPwdFlag][*uin] = std::to_string(flag);
    writeConfigFile();
    XYLOGIN_LOG(Trace, "Account=%s, uin=%s, flag=%u", account.c_str(), uin->c_str(), flag);
    return true;
}

// Returns 0 only when the text "0" is stored for the account. No flag table, an unknown name, no
// entry and any other stored value, such as "5", all give 1.
std::uint32_t XyloginConfigStore::getNoPwdFlagForUser(const std::string& account) {
    std::string uin = resolveAccount(account).value_or("");
    if (!hasDictionary(kXloginCfgNoPwdFlag)) {
        XYLOGIN_LOG(Trace, "Account=%s, uin=%s, NoFlag, default return password.", account.c_str(), uin.c_str());
        return 1;
    }
    if (!uin.empty() && innerText(kXloginCfgNoPwdFlag, uin) == "0") {
        XYLOGIN_LOG(Trace, "Account=%s, uin=%s, flag=0", account.c_str(), uin.c_str());
        return 0;
    }
    XYLOGIN_LOG(Trace, "Account=%s, uin=%s, flag=1", account.c_str(), uin.c_str());
    return 1;
}

// Changes memory only, so that several types can be set before one writeSigTimeToFile call saves
// them. The type is keyed in decimal: 0x40 is stored under "64".
bool XyloginConfigStore::setSigVailidateTime(std::uint32_t time, std::uint32_t type) {
    if (!hasDictionary(kXloginCfgSigTime)) (*xyloginConfigDic_)[kXloginCfgSigTime] = Value::object();
    (*xyloginConfigDic_)[kXloginCfgSigTime][std::to_string(type)] = time;
    XYLOGIN_LOG(Info, "set sigType=0x%x(%u) time=%u", type, type, time);
    return true;
}

bool XyloginConfigStore::writeSigTimeToFile() const {
    XYLOGIN_LOG(Info, "write sigtime to file");
    return writeConfigFile();
}

// 0 when the type was never set or its stored value is not a number in the 32-bit range.
std::uint32_t XyloginConfigStore::sigVailidateBySigType(std::uint32_t type) const {
    if (!hasDictionary(kXloginCfgSigTime)) return 0;
    const Value& times = (*xyloginConfigDic_)[kXloginCfgSigTime];
    auto it = times.find(std::to_string(type));
    return it != times.end() ? xloginU32Of(*it) : 0;
}

// Builds a new dictionary and replaces the old one whole, so time and both versions belong to the
// same login.
bool XyloginConfigStore::resetLastLoginInfo(const std::string& sdkVer, const std::string& appVer) {
    Value last = Value::object();
    last["LoginTime"] = xloginNowSeconds();
    last["LoginSdkVer"] = sdkVer;
    last["LoginAppVer"] = appVer;
    (*xyloginConfigDic_)[kXloginCfgLastInfo] = std::move(last);
    writeConfigFile();
    return true;
}

std::uint32_t XyloginConfigStore::lastLoginTime() const {
    if (!hasDictionary(kXloginCfgLastInfo)) return 0;
    const Value& last = (*xyloginConfigDic_)[kXloginCfgLastInfo];
    auto it = last.find("LoginTime");
    return it != last.end() ? xloginU32Of(*it) : 0;
}

std::string XyloginConfigStore::lastLoginSdkVer() const { return innerText(kXloginCfgLastInfo, "LoginSdkVer"); }
std::string XyloginConfigStore::lastLoginAppVer() const { return innerText(kXloginCfgLastInfo, "LoginAppVer"); }

// Records the account twice: as the last user, and as its own entry with the login time. Entries
// of other accounts stay, which is what builds up the list loginUserList returns. Written to the
// login file, not the config file.
void XyloginConfigStore::setLastLoginUserAccount(const std::string& account) {
    (*userLoginInfo_)[kXloginLastUserKey] = account;
    Value entry = Value::object();
    entry["loginTime"] = PropertyList::dateValue(RunLoop::main().now());
    (*userLoginInfo_)[account] = std::move(entry);
    PropertyList::write(loginFilePath_, *userLoginInfo_);
}

std::optional<std::string> XyloginConfigStore::lastLoginUserAccount() const {
    auto it = userLoginInfo_->find(kXloginLastUserKey);
    if (it == userLoginInfo_->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The keys are the accounts, except the last-user key that shares the dictionary and must be left
// out.
std::vector<std::string> XyloginConfigStore::loginUserList() const {
    std::vector<std::string> accounts;
    for (auto it = userLoginInfo_->begin(); it != userLoginInfo_->end(); ++it)
        if (it.key() != kXloginLastUserKey) accounts.push_back(it.key());
    return accounts;
}
