#include "XloginSdk_v2.h"

#include <algorithm>
#include <charconv>

#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"
#include "XloginQuickLoginKey.h"
#include "XloginSdk.h"
#include "XloginSdk_v2Relay.h"
#include "store/MemAppidSig.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginSigQuery.h"
#include "store/XyloginPlatformData.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "util/XloginLog.h"

namespace {
constexpr const char* kXloginSdk_v2LogTag = "Xlogin";
constexpr std::uint32_t kBigSdkVersion = 5;
constexpr std::uint16_t kQuickItemLoginData = 1;
constexpr std::uint16_t kQuickTlvTicket = 0x106;
constexpr std::uint16_t kQuickTlvSessionKey = 0x10c;
constexpr std::uint16_t kQuickTlvNoPicSig = 0x16a;

// Big-endian reads over a byte buffer; every read fails once the data ran out.
class Cursor {
public:
    explicit Cursor(const Bytes& data) : data_(data) {}
    template <class T>
    bool read(T& value) {
        if (data_.size() - pos_ < sizeof(T)) return false;
        value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>((value << 8) | data_[pos_++]);
        return true;
    }
    bool read(Bytes& out, std::size_t length) {
        if (data_.size() - pos_ < length) return false;
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   data_.begin() + static_cast<std::ptrdiff_t>(pos_ + length));
        pos_ += length;
        return true;
    }
    bool skip(std::size_t length) {
        if (data_.size() - pos_ < length) return false;
        pos_ += length;
        return true;
    }

private:
    const Bytes& data_;
    std::size_t pos_ = 0;
};

// The URL's parameter string (after the first ";", up to a query or
// fragment) as key=value pairs, both sides percent-decoded; a value is cut
// at a further "=".
std::map<std::string, std::string> parameterTable(const NSURL& url) {
    std::map<std::string, std::string> table;
    std::string text = url.absoluteString();
    const auto semicolon = text.find(';');
    if (semicolon == std::string::npos) return table;
    text = text.substr(semicolon + 1);
    text = text.substr(0, text.find_first_of("?#"));
    for (const auto& piece : str::components(text, "&")) {
        const auto parts = str::components(piece, "=");
        if (parts.size() < 2) continue;
        auto key = str::percentDecode(parts[0]);
        auto value = str::percentDecode(parts[1]);
        if (key && value) table[*key] = *value;
    }
    return table;
}

int decimal(const std::map<std::string, std::string>& table, const std::string& key, int fallback) {
    auto it = table.find(key);
    if (it == table.end()) return fallback;
    int value = fallback;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    return value;
}
}  // namespace

namespace {
// The core and the run queue are process-wide: every interface object shares them.
struct XloginSdkGlobals {
    std::mutex mutex;
    std::shared_ptr<XloginSdk> core;
    std::shared_ptr<DispatchQueue> runQueue;
};

// Never destroyed: at exit the core would otherwise disconnect through the
// keychain and platform singletons after they are gone.
XloginSdkGlobals& xloginSdkGlobals() {
    static auto* globals = new XloginSdkGlobals;
    return *globals;
}

std::string trimmedLoginAccount(const std::string& account) { return str::trimCharacters(account, " \t"); }

// The stored tickets of the account for the app id; the account record, if any.
Ref<MemUserAppidSig> storedRecord(const std::string& account) {
    auto& platform = XyloginPlatformData::shared();
    auto uin = XloginSigQuery(platform).resolveAccount(trimmedLoginAccount(account));
    if (!uin) return nullptr;
    auto& tickets = platform.sigFile().sigDictionary();
    auto it = tickets.find(*uin);
    return it == tickets.end() ? nullptr : it->second;
}

std::vector<Ref<MemSig>> storedSigs(const Ref<MemUserAppidSig>& record, std::uint32_t appid) {
    std::vector<Ref<MemSig>> list;
    if (!record) return list;
    if (auto entry = record->userSigList().entry(std::to_string(appid))) entry->getAllSig(list);
    return list;
}
}  // namespace

namespace {
// A request carries at most ten further app ids.
std::vector<std::uint32_t> xloginFirstOtherAppids(const std::vector<std::uint32_t>& appids) {
    const std::size_t count = std::min<std::size_t>(10, appids.size());
    return std::vector<std::uint32_t>(appids.begin(), appids.begin() + static_cast<std::ptrdiff_t>(count));
}
}  // namespace

XloginSdk_v2::XloginSdk_v2(std::string version)
    : version_(std::move(version)), relay_(std::make_shared<XloginSdk_v2Relay>()) {
    auto& globals = xloginSdkGlobals();
    {
        std::lock_guard lock(globals.mutex);
        if (!globals.runQueue) globals.runQueue = DispatchQueue::createSerial("com.velmor.xylogin_run_queue");
        queue_ = globals.runQueue;
    }
    onQueue([&] {
        std::lock_guard lock(globals.mutex);
        // A new set-up replaces the core; the old one stops reporting.
        globals.core.reset();
        globals.core = std::make_shared<XloginSdk>(version_, 1, relay_.get());
        globals.core->setSdkDispatchQueue(queue_);
    });
}

XloginSdk_v2::~XloginSdk_v2() {
    Log::warning(kXloginSdk_v2LogTag, "XloginSdk_v2 dealloc");
    onQueue([&] {
        auto& globals = xloginSdkGlobals();
        std::lock_guard lock(globals.mutex);
        if (!globals.core) return;
        globals.core->resetLoginProcess(0);
        // Detached: no callback of the core reaches this object's relay any more.
        globals.core->detachReceiver(relay_.get());
    });
}

std::shared_ptr<XloginSdk> XloginSdk_v2::globalXyloginSdk() {
    auto& globals = xloginSdkGlobals();
    std::lock_guard lock(globals.mutex);
    return globals.core;
}

template <class F>
auto XloginSdk_v2::onQueue(F&& block) -> decltype(block()) {
    using Result = decltype(block());
    if constexpr (std::is_void_v<Result>) {
        queue_->sync([&] { block(); });
    } else {
        std::optional<Result> result;
        queue_->sync([&] { result.emplace(block()); });
        return std::move(*result);
    }
}

void XloginSdk_v2::setLogLevel(std::int32_t level) {
    {
        std::lock_guard lock(mutex_);
        logLevel_ = level;
    }
    XloginLog::setLevel(level);
}

std::int32_t XloginSdk_v2::logLevel() const {
    std::lock_guard lock(mutex_);
    return logLevel_;
}

void XloginSdk_v2::setFaceImgType(std::uint16_t type) {
    {
        std::lock_guard lock(mutex_);
        faceImgType_ = type;
    }
    onQueue([&] {
        if (auto core = globalXyloginSdk()) core->setFaceImgType(type);
    });
}

std::uint16_t XloginSdk_v2::faceImgType() const {
    std::lock_guard lock(mutex_);
    return faceImgType_;
}

// ---- local queries: the stored tickets, read under the tables' lock ----

std::optional<std::string> XloginSdk_v2::lastLoginUser() {
    return XyloginPlatformData::shared().config().lastLoginUserAccount();
}

bool XloginSdk_v2::hasPasswordSig_v2(const std::string& account) {
    return onQueue([&] { return XloginSigQuery(XyloginPlatformData::shared()).hasRememberPwdSig(trimmedLoginAccount(account)); });
}

void XloginSdk_v2::clearPasswordSig_v2(const std::string& account) {
    onQueue([&] { XloginSigQuery(XyloginPlatformData::shared()).clearRememberPwdSig(trimmedLoginAccount(account)); });
}

bool XloginSdk_v2::clearUserLoginData_v2(const std::string& account) {
    return onQueue([&] {
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard tables(platform.tablesMutex());
        if (!storedRecord(account)) return false;
        XloginSigQuery(platform).clearRememberPwdSig(trimmedLoginAccount(account));
        auto core = globalXyloginSdk();
        return core && core->clearUserLoginData(account) == kXloginCoreDone;
    });
}

std::vector<Ref<MemSig>> XloginSdk_v2::getMemUserSig_v2(const std::string& account, std::uint32_t appid,
                                                        std::uint32_t) {
    return onQueue([&] {
        std::lock_guard tables(XyloginPlatformData::shared().tablesMutex());
        return storedSigs(storedRecord(account), appid);
    });
}

bool XloginSdk_v2::isNeedLoginWithPasswd_v2(const std::string& account, std::uint32_t appid) {
    if (trimmedLoginAccount(account).empty()) return true;
    return !checkLocalSigValid_v2(account, appid, 0);
}

bool XloginSdk_v2::checkLocalSigValid_v2(const std::string& account, std::uint32_t appid, std::uint32_t) {
    const double now = RunLoop::main().now();
    return onQueue([&] {
        std::lock_guard tables(XyloginPlatformData::shared().tablesMutex());
        bool hasTgt = false;
        for (const auto& sig : storedSigs(storedRecord(account), appid)) {
            if (sig->expireTime > 0 && sig->expireTime <= now) return false;
            hasTgt = hasTgt || sig->sigName == "TGT";
        }
        return hasTgt;
    });
}

Ref<XloginUserInfo> XloginSdk_v2::getBasicUserInfo_v2(const std::string& account) {
    return onQueue([&]() -> Ref<XloginUserInfo> {
        auto core = globalXyloginSdk();
        return core ? core->getBasicUserInfo(account) : nullptr;
    });
}

// ---- logins ----

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByLogin_v2(const std::string& account, std::uint32_t appid,
                                                            std::uint32_t sigBitmap, const XloginPassword& password,
                                                            std::int32_t loginFlag,
                                                            Weak<XloginCallbackProtocol_v2> delegate) {
    return getUserSigAndBasicInfoByLogin_v2(account, appid, sigBitmap, password, loginFlag, std::move(delegate),
                                            nullptr);
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByLogin_v2(const std::string& rawAccount, std::uint32_t appid,
                                                            std::uint32_t sigBitmap, const XloginPassword& password,
                                                            std::int32_t loginFlag,
                                                            Weak<XloginCallbackProtocol_v2> delegate,
                                                            std::int64_t* tag) {
    const std::string account = trimmedLoginAccount(rawAccount);
    if (account.empty()) {
        Log::error(kXloginSdk_v2LogTag, "Input error, userAccount=nil!");
        return kXloginResultNoAccount;
    }
    // A password sign-in needs the text; the other flags take bytes or none.
    const bool wantsText = loginFlag == kXloginFlagPassword;
    if (wantsText != std::holds_alternative<std::string>(password) &&
        !(!wantsText && std::holds_alternative<std::monostate>(password))) {
        return kXloginResultWrongPasswordKind;
    }
    const std::int32_t coreFlag = loginFlag == kXloginFlagStoredSig ? 16 : loginFlag;
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            if (process.iInProcess == 1) return kXloginResultBusy;
            relay_->setContext(process.dwProcessIndex(), account, delegate);
            return core->loginWithPasswd(account, appid, password, sigBitmap, coreFlag);
        }
        std::int64_t newTag = -1;
        // Replies are handled on this queue, so none arrives before the context is in.
        const std::int32_t result = core->loginWithPasswd(account, appid, password, sigBitmap, coreFlag, &newTag);
        relay_->setContext(static_cast<std::uint32_t>(newTag), account, delegate);
        *tag = newTag;
        return result;
    });
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByExchage_v2(const std::string& account, std::uint32_t appid,
                                                              std::uint32_t sigBitmap,
                                                              Weak<XloginCallbackProtocol_v2> delegate) {
    return getUserSigAndBasicInfoByExchage_v2(account, 0, appid, sigBitmap, {}, std::move(delegate), nullptr);
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByExchage_v2(const std::string& rawAccount, std::uint32_t byAppid,
                                                              std::uint32_t forAppid, std::uint32_t sigBitmap,
                                                              const std::vector<std::uint32_t>& otherAppids,
                                                              Weak<XloginCallbackProtocol_v2> delegate,
                                                              std::int64_t* tag) {
    const std::string account = trimmedLoginAccount(rawAccount);
    if (account.empty()) {
        Log::error(kXloginSdk_v2LogTag, "Input error, userAccount=nil!");
        return kXloginResultNoAccount;
    }
    const auto others = xloginFirstOtherAppids(otherAppids);
    return onQueue([&]() -> std::int32_t {
        Log::info(kXloginSdk_v2LogTag, "getUserSigAndBasicInfoByExchage_v2");
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            if (process.iInProcess == 1) return kXloginResultBusy;
            relay_->setContext(process.dwProcessIndex(), account, delegate);
            return core->loginByExchangeSig(account, byAppid, forAppid, sigBitmap, others);
        }
        std::int64_t newTag = -1;
        // Replies are handled on this queue, so none arrives before the context is in.
        const std::int32_t result = core->loginByExchangeSig(account, byAppid, forAppid, sigBitmap, others, &newTag);
        relay_->setContext(static_cast<std::uint32_t>(newTag), account, delegate);
        *tag = newTag;
        return result;
    });
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByProxy_v2(const Ref<MemSig>& tgt, const Ref<MemSig>& d2,
                                                            const std::string& rawAccount, std::uint32_t appid,
                                                            std::uint32_t sigBitmap,
                                                            const std::vector<std::uint32_t>& otherAppids,
                                                            Weak<XloginCallbackProtocol_v2> delegate,
                                                            std::int64_t* tag) {
    const std::string account = trimmedLoginAccount(rawAccount);
    if (account.empty()) return kXloginResultNoAccount;
    const auto others = xloginFirstOtherAppids(otherAppids);
    return onQueue([&]() -> std::int32_t {
        Log::info(kXloginSdk_v2LogTag, "getUserSigAndBasicInfoByProxy_v2");
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            if (process.iInProcess == 1) return kXloginResultBusy;
            relay_->setContext(process.dwProcessIndex(), account, delegate);
            return core->loginByExchangeSig(tgt, d2, account, appid, sigBitmap, others);
        }
        std::int64_t newTag = -1;
        const std::int32_t result = core->loginByExchangeSig(tgt, d2, account, appid, sigBitmap, others, &newTag);
        relay_->setContext(static_cast<std::uint32_t>(newTag), account, delegate);
        *tag = newTag;
        return result;
    });
}

std::optional<Bytes> XloginSdk_v2::getJumpLoginBuff_v2(const std::string& account, std::uint32_t appid) {
    return onQueue([&]() -> std::optional<Bytes> {
        auto core = globalXyloginSdk();
        return core ? core->userSigBuff(account, appid) : std::nullopt;
    });
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByJump_v2(const Bytes& jumpData, const std::string& rawAccount,
                                                           std::uint32_t appid, std::uint32_t sigBitmap,
                                                           const std::vector<std::uint32_t>& otherAppids,
                                                           Weak<XloginCallbackProtocol_v2> delegate) {
    const std::string account = trimmedLoginAccount(rawAccount);
    const auto others = xloginFirstOtherAppids(otherAppids);
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        auto& process = core->manager().defaultUserLoginProcess();
        if (process.iInProcess == 1) return kXloginResultBusy;
        relay_->setContext(process.dwProcessIndex(), account, delegate);
        return core->loginByExchangeSig(jumpData, account, appid, sigBitmap, others);
    });
}

void XloginSdk_v2::refreshPictureData_v2(Weak<XloginCallbackProtocol_v2> delegate) {
    refreshPictureData_v2(std::move(delegate), 0);
}

void XloginSdk_v2::checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate) {
    checkPictureAndLogin_v2(code, std::move(delegate), 0);
}

template <class Answer>
std::int32_t XloginSdk_v2::answerStep(std::int64_t tag, const Weak<XloginCallbackProtocol_v2>& delegate,
                                      Answer answer) {
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        auto* process = core ? core->manager().userLoginProcessByTag(tag) : nullptr;
        if (!process) return kXloginResultBusy;
        const auto index = process->dwProcessIndex();
        if (delegate.lock()) relay_->setDelegate(index, delegate);
        return answer(*core, relay_->account(index));
    });
}

std::int32_t XloginSdk_v2::refreshPictureData_v2(Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        return core.refreshPictureData(account, tag);
    });
}

std::int32_t XloginSdk_v2::checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate,
                                                   std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        return core.checkPictureAndLogin(account, code, tag);
    });
}

std::int32_t XloginSdk_v2::refreshSmsCode_v2(std::uint32_t smsAppId, std::uint8_t mobileType,
                                             Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        return core.refreshSmsCode(account, smsAppId, mobileType, tag);
    });
}

std::int32_t XloginSdk_v2::checkSmsCodeAndLogin_v2(const std::string& code, std::uint8_t verifyType,
                                                   Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        return core.checkSmsCodeAndLogin(account, code, verifyType, tag);
    });
}

// ---- the SMS-verified sign-in ----

std::int32_t XloginSdk_v2::checkSmsVerifyLoginAccount_v2(const std::string& phone, std::uint32_t appid,
                                                         Weak<XloginCallbackProtocol_v2> delegate, std::int64_t* tag) {
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            if (process.iInProcess == 1) return kXloginResultBusy;
            relay_->setContext(process.dwProcessIndex(), trimmedLoginAccount(phone), delegate);
            return core->checkSmsVerifyLoginAccount(phone, appid, nullptr);
        }
        const std::int32_t result = core->checkSmsVerifyLoginAccount(phone, appid, tag);
        if (auto* process = core->manager().userLoginProcessByTag(*tag))
            relay_->setContext(process->dwProcessIndex(), trimmedLoginAccount(phone), delegate);
        return result;
    });
}

std::int32_t XloginSdk_v2::refreshSmsVerifyLoginCode_v2(Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        return core.refreshSmsVerifyLoginCode(account, tag);
    });
}

std::int32_t XloginSdk_v2::checkSmsVerifyLoginCode_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate,
                                                      std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        return core.checkSmsVerifyLoginCode(account, code, tag);
    });
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoBySmsVerifyLoginReg_v2(const std::string& rawAccount,
                                                                        std::uint32_t appid, std::uint32_t sigBitmap,
                                                                        Weak<XloginCallbackProtocol_v2> delegate,
                                                                        std::int64_t* tag) {
    const std::string account = trimmedLoginAccount(rawAccount);
    std::optional<Bytes> key = onQueue([&]() -> std::optional<Bytes> {
        auto& stored = XyloginPlatformData::shared().smsVerifyLogin();
        if (stored.cSmsVerifyLoginFlag != 1 || stored.mVerifyLoginPassWordMd5.empty()) {
            // Lengths only: the key is a secret.
            XLOGIN_LOG(Error, "Phone err %s vs %s, flag %u lenth %zu", account.c_str(),
                       stored.SmsVerifyLoginPhone.value_or("").c_str(), stored.cSmsVerifyLoginFlag,
                       stored.mVerifyLoginPassWordMd5.size());
            return std::nullopt;
        }
        if (!tag) XyloginPlatformData::shared().config().clearNameToUin(account);
        XLOGIN_LOG(Info, "login usercount %s ddwMUin %llu.", account.c_str(),
                   static_cast<unsigned long long>(XyloginPlatformInfo::shared().ddwSmsVerifyLoginMUin));
        return stored.mVerifyLoginPassWordMd5;
    });
    if (!key) return kXloginResultBusy;
    return getUserSigAndBasicInfoByLogin_v2(account, appid, sigBitmap, *key, kXloginFlagSmsVerify, std::move(delegate),
                                            tag);
}

bool XloginSdk_v2::resetLoginProcess_v2(std::int64_t tag) {
    return onQueue([&] {
        auto core = globalXyloginSdk();
        return core && core->resetLoginProcess(tag) != 0;
    });
}

// ---- quick login ----

bool XloginSdk_v2::canQuickLogin_v2(const std::string& scheme) {
    auto app = UIApplication::sharedApplication();
    auto own = NSURL::URLWithString(scheme + "://");
    auto im = NSURL::URLWithString(std::string(kXloginQuickLoginScheme) + "://");
    return own && im && app->canOpenURL(*own) && app->canOpenURL(*im);
}

bool XloginSdk_v2::quickLogin_v2(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme) {
    if (appid == 0 || scheme.empty()) {
        Log::error(kXloginSdk_v2LogTag, "param err");
        return false;
    }
    const std::string publicKey = onQueue([&] {
        auto key = XloginQuickLoginKey::generate();
        std::string text = key ? key->publicKeyBase64() : "";
        std::lock_guard lock(mutex_);
        quickKey_ = text.empty() ? nullptr : std::move(key);
        return text;
    });
    if (publicKey.empty()) {
        Log::error(kXloginSdk_v2LogTag, "generateRSAKeyPair failed");
        return false;
    }
    const Value shortVersion = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string text = std::string(kXloginQuickLoginScheme) + "://QLogin/" + scheme +
                             "/path;appid=" + std::to_string(appid) + "&subappid=" + std::to_string(subAppid) +
                             "&scheme=" + scheme + "&key=" + publicKey + "&ssover=" + std::to_string(kBigSdkVersion) +
                             "&appver=" + (shortVersion.is_string() ? shortVersion.get<std::string>() : "");
    auto url = NSURL::URLWithString(text);
    if (!url) {
        Log::error(kXloginSdk_v2LogTag, "quick login request cannot be formed");
        return false;
    }
    UIApplication::sharedApplication()->openURL(*url);
    return true;
}

std::int32_t XloginSdk_v2::quickLoginResult_v2(const NSURL& url, std::int32_t& outAction, std::uint64_t& outUin) {
    outUin = 0;
    const auto table = parameterTable(url);
    outAction = decimal(table, "action", 0);
    if (outAction == 2) return kXloginResultOk;
    return onQueue([&]() -> std::int32_t {
        std::unique_ptr<XloginQuickLoginKey> key;
        {
            std::lock_guard lock(mutex_);
            key = std::move(quickKey_);  // one reply per request
        }
        if (!key) {
            Log::error(kXloginSdk_v2LogTag, "quick login reply without a pending request");
            return kXloginResultBadData;
        }
        const int result = decimal(table, "result", 0);
        if (result != 0) return result;
        if (decimal(table, "quicktype", 1) != 1) return kXloginResultBadData;
        auto it = table.find("data");
        auto cipher = it == table.end() ? std::nullopt : base64Decode(it->second);
        auto text = cipher ? key->decryptText(*cipher) : std::nullopt;
        auto payload = text ? base64Decode(*text) : std::nullopt;
        if (!payload) return kXloginResultBadData;

        Cursor cursor(*payload);
        std::uint16_t count = 0;
        if (!cursor.read(count)) return kXloginResultBadData;
        for (std::uint16_t item = 0; item < count; ++item) {
            std::uint16_t tag = 0, length = 0;
            if (!cursor.read(tag) || !cursor.read(length)) return kXloginResultBadData;
            if (tag != kQuickItemLoginData) {
                if (!cursor.skip(length)) return kXloginResultBadData;
                continue;
            }
            std::uint64_t uin = 0;
            std::uint32_t appid = 0;
            std::uint16_t dataLength = 0, inner = 0;
            if (!cursor.read(uin) || !cursor.read(appid) || !cursor.read(dataLength) || !cursor.read(inner)) {
                return kXloginResultBadData;
            }
            auto ticket = New<MemSig>("TGTGT", appid, Bytes{});
            std::optional<Bytes> noPicSig;
            for (std::uint16_t i = 0; i < inner; ++i) {
                std::uint16_t innerTag = 0, innerLength = 0;
                Bytes value;
                if (!cursor.read(innerTag) || !cursor.read(innerLength) || !cursor.read(value, innerLength)) {
                    return kXloginResultBadData;
                }
                if (innerTag == kQuickTlvTicket) ticket->sig = value;
                if (innerTag == kQuickTlvSessionKey) ticket->sigKey = value;
                if (innerTag == kQuickTlvNoPicSig) noPicSig = value;
            }
            outUin = uin;
            // The granted ticket becomes the remembered password signature.
            storeLoginResult(std::to_string(uin), {}, nullptr, ticket, noPicSig);
        }
        return kXloginResultOk;
    });
}

// ---- ticket store ----

void XloginSdk_v2::storeLoginResult(const std::string& account, const std::vector<Ref<MemSig>>& sigs,
                                    const Ref<XloginUserInfo>& info, const Ref<MemSig>& passwordTicket,
                                    const std::optional<Bytes>& noPicSig) {
    auto store = [&] {
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard tables(platform.tablesMutex());
        auto& slot = platform.sigFile().sigDictionary()[account];
        if (!slot) {
            slot = New<MemUserAppidSig>();
            unsigned long value = 0;
            std::from_chars(account.data(), account.data() + account.size(), value);
            slot->setUserUin(static_cast<std::uint32_t>(value));
        }
        for (const auto& sig : sigs) slot->setSig(sig);
        if (info) slot->setUserInfo(info);
        auto key = platform.ksidStore().tgtgtKeyFromKeyChain();
        Bytes blob;
        if (passwordTicket && key && slot->encodeUserPwdSig(passwordTicket, *key, blob))
            platform.config().setSavePwdSigToConfig(blob, noPicSig, slot->userUin());
        platform.sigFile().writeSigDataTofile();
        platform.config().setLastLoginUserAccount(account);
    };
    if (queue_->isCurrent()) store();
    else onQueue(store);
}

std::string XloginSdk_v2::quickLoginPublicKey() const {
    std::lock_guard lock(mutex_);
    return quickKey_ ? quickKey_->publicKeyBase64() : "";
}
