/*
 * Public face of the login SDK: callers start, continue and cancel sign-ins here and query or
 * clear the tickets kept on the device. Work on the core runs synchronously on one serial queue
 * that all interface objects share, and the core itself is shared too. A start call files the
 * account, delegate and usually the requested app id with the relay under a process index, and
 * later steps find them again through the tag. Methods that take a tag pointer can run beside each
 * other, while the tagless starts share one default process. Ticket queries go straight to the
 * platform tables and need no core.
 */
#include "XloginSdk_v2.h"

#include <algorithm>

#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"
#include "XloginQuickLoginReply.h"
#include "XloginSdk.h"
#include "XloginSdk_v2Relay.h"
#include "store/MemAppidSig.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginSigQuery.h"
#include "signin/XloginQuickLoginRequester.h"
#include "store/XyloginPlatformData.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "util/XloginLog.h"
#include "log/XyloginLogLine.h"
#include "crypto/XloginEcdh.h"
#include "device/XyloginDeviceFacts.h"
#include "keychain/XyloginKsidStore.h"
#include "store/XyloginConfigStore.h"
#include "store/XyloginSigFile.h"

namespace {
constexpr const char* kXloginSdk_v2LogTag = "Xlogin";
}  // namespace

namespace {
// The core and the run queue are process-wide: every interface object shares them.
struct XloginSdkGlobals {
    // Guards the two pointers below, not the work done through them; that work is kept in order by
    // the run queue.
    std::mutex mutex;
    // Empty until the first interface object is set up, so users of the core test it before use.
    std::shared_ptr<XloginSdk> core;
    // Made once by the first interface object and then kept, so a later object queues behind the
    // work of an earlier one.
    std::shared_ptr<DispatchQueue> runQueue;
};

// Never destroyed: at exit the core would otherwise disconnect through the
// keychain and platform singletons after they are gone.
XloginSdkGlobals& xloginSdkGlobals() {
    // Initialisation of a function-local static is thread-safe, so two objects set up at the same
    // time still get the same globals.
    static auto* globals = new XloginSdkGlobals;
    return *globals;
}

// Strips spaces and tabs but not line breaks: " 12345\t" becomes "12345". Starts and lookups both
// go through it, so an account typed with stray blanks still meets its stored record.
std::string trimmedLoginAccount(const std::string& account) { return str::trimCharacters(account, " \t"); }

// The stored tickets of the account for the app id; the account record, if any.
Ref<MemUserAppidSig> storedRecord(const std::string& account) {
    // Callers hold the tables' lock, since the ticket dictionary is read here without taking it.
    // The dictionary is keyed by uin, so an account name has to be resolved first; an unresolved
    // name and a uin without a record both give null.
    auto& platform = XyloginPlatformData::shared();
    auto uin = XloginSigQuery(platform).resolveAccount(trimmedLoginAccount(account));
    if (!uin) return nullptr;
    auto& tickets = platform.sigFile().sigDictionary();
    auto it = tickets.find(*uin);
    return it == tickets.end() ? nullptr : it->second;
}

// The list of a record is keyed by the app id in decimal text, so 16 is looked up as "16". A null
// record or an app id without an entry gives an empty list, which lets callers pass the result of
// storedRecord on unchecked.
std::vector<Ref<MemSig>> storedSigs(const Ref<MemUserAppidSig>& record, std::uint32_t appid) {
    std::vector<Ref<MemSig>> list;
    if (!record) return list;
    if (auto entry = record->userSigList().entry(std::to_string(appid))) entry->getAllSig(list);
    return list;
}
}  // namespace

namespace {
// A password sign-in needs the text; the other flags take bytes or none.
bool passwordFitsFlag(const XloginPassword& password, std::int32_t loginFlag) {
    // The match is demanded in both directions: bytes are refused for the password flag, and text
    // is refused for every other flag. Which of the non-text kinds was given is not examined here.
    if (loginFlag == kXloginFlagPassword) return std::holds_alternative<std::string>(password);
    return !std::holds_alternative<std::string>(password);
}

// A request carries at most ten further app ids.
std::vector<std::uint32_t> xloginFirstOtherAppids(const std::vector<std::uint32_t>& appids) {
    // Further ids are dropped without an error: of 12 ids the first 10 are kept in their order. An
    // empty list stays empty.
    const std::size_t count = std::min<std::size_t>(10, appids.size());
    return std::vector<std::uint32_t>(appids.begin(), appids.begin() + static_cast<std::ptrdiff_t>(count));
}
}  // namespace

// Takes the shared queue, creating it if this is the first object, and then installs a fresh core
// that reports to this object's relay. Logins of an earlier object do not carry over, because the
// core they ran in is replaced.
XloginSdk_v2::XloginSdk_v2(std::string version)
    : version_(std::move(version)), relay_(std::make_shared<XloginSdk_v2Relay>()) {
    auto& globals = xloginSdkGlobals();
    {
        // This lock must be released before onQueue below: the block there takes the same mutex
        // while this thread waits for it, and holding it across the wait would deadlock.
        std::lock_guard lock(globals.mutex);
        if (!globals.runQueue) globals.runQueue = DispatchQueue::createSerial("com.velmor.xylogin_run_queue");
        queue_ = globals.runQueue;
    }
    onQueue([&] {
        std::lock_guard lock(globals.mutex);
        // A new set-up replaces the core; the old one stops reporting.
        globals.core.reset();
        // The core receives a bare pointer to the relay and no share in its ownership. The
        // destructor therefore has to detach the relay from the core before letting go of it.
        globals.core = std::make_shared<XloginSdk>(version_, 1, relay_.get());
        globals.core->setSdkDispatchQueue(queue_);
    });
}

// Tear-down runs in two steps: the relay is cut off from its side first, then the core is told on
// the queue to drop its process and its pointer to the relay. The shared core and queue stay alive
// for other objects.
XloginSdk_v2::~XloginSdk_v2() {
    Log::warning(kXloginSdk_v2LogTag, "XloginSdk_v2 dealloc");
    // Callbacks the core produced before now are already on the main queue.
    relay_->detach();
    // Waiting for the queue matters here: relay_ is released once the destructor body ends, and by
    // then the core must no longer hold its bare pointer.
    onQueue([&] {
        auto& globals = xloginSdkGlobals();
        std::lock_guard lock(globals.mutex);
        if (!globals.core) return;
        globals.core->resetLoginProcess(0);
        // Detached: no callback of the core reaches this object's relay any more.
        globals.core->detachReceiver(relay_.get());
    });
}

// Hands out a shared pointer rather than a reference, so a core that is replaced meanwhile lives
// on until its current user is done with it. The result is null before the first set-up.
std::shared_ptr<XloginSdk> XloginSdk_v2::globalXyloginSdk() {
    auto& globals = xloginSdkGlobals();
    std::lock_guard lock(globals.mutex);
    return globals.core;
}

// Runs the block on the run queue and waits for it, which is why callers may capture their locals
// by reference. It must not be entered from a block already on that serial queue, since the wait
// would be for the queue's own current block; code that can be reached from there needs another
// way in.
template <class F>
auto XloginSdk_v2::onQueue(F&& block) -> decltype(block()) {
    using Result = decltype(block());
    if constexpr (std::is_void_v<Result>) {
        queue_->sync([&] { block(); });
    } else {
        // The optional lets the block return types without a default constructor. sync returns
        // after the block has run, so the value is present when it is moved out.
        std::optional<Result> result;
        queue_->sync([&] { result.emplace(block()); });
        return std::move(*result);
    }
}

void XloginSdk_v2::setLogLevel(std::int32_t level) {
    {
        // The lock covers just the copy kept for logLevel() and is released before the logger is
        // called.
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
    // Queued so that the change falls between two pieces of login work and not into the middle of
    // one. Without a core the value is merely kept for the getter.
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

// An account without a stored record gives false and changes nothing. Otherwise the remembered
// password ticket is cleared first, even if there is no core, and the result is true only when the
// core reports that its own clearing is done.
bool XloginSdk_v2::clearUserLoginData_v2(const std::string& account) {
    return onQueue([&] {
        auto& platform = XyloginPlatformData::shared();
        // Held across the check and both clearings, so no other holder of the lock can add or
        // remove the record in between.
        std::lock_guard tables(platform.tablesMutex());
        if (!storedRecord(account)) return false;
        XloginSigQuery(platform).clearRememberPwdSig(trimmedLoginAccount(account));
        auto core = globalXyloginSdk();
        return core && core->clearUserLoginData(account) == kXloginCoreDone;
    });
}

// The unnamed last argument has no effect. An unknown account and an app id without tickets look
// the same to the caller: both give an empty list.
std::vector<Ref<MemSig>> XloginSdk_v2::getMemUserSig_v2(const std::string& account, std::uint32_t appid,
                                                        std::uint32_t) {
    return onQueue([&] {
        std::lock_guard tables(XyloginPlatformData::shared().tablesMutex());
        return storedSigs(storedRecord(account), appid);
    });
}

bool XloginSdk_v2::isNeedLoginWithPasswd_v2(const std::string& account, std::uint32_t appid) {
    // A blank account has no tickets to look for, so the answer is yes without a trip to the
    // queue.
    if (trimmedLoginAccount(account).empty()) return true;
    return !checkLocalSigValid_v2(account, appid, 0);
}

// Local tickets count as valid when a "TGT" is among them and none of the set has expired. The
// unnamed last argument has no effect.
bool XloginSdk_v2::checkLocalSigValid_v2(const std::string& account, std::uint32_t appid, std::uint32_t) {
    const double now = RunLoop::main().now();
    return onQueue([&] {
        std::lock_guard tables(XyloginPlatformData::shared().tablesMutex());
        bool hasTgt = false;
        for (const auto& sig : storedSigs(storedRecord(account), appid)) {
            // One expired ticket spoils the whole set, whichever it is, and an expireTime of 0 or
            // less means that no expiry is checked. At now = 1000, a TGT with 0 beside a ticket
            // with 1500 gives true; with 1000 in place of 1500 the answer is false, as the limit
            // itself counts as expired.
            if (sig->expireTime > 0 && sig->expireTime <= now) return false;
            hasTgt = hasTgt || sig->sigName == "TGT";
        }
        // An empty list ends here with false, so an account without tickets is treated like one
        // whose tickets are out of date.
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
    // The null tag selects the default process, so this form is refused with kXloginResultBusy
    // while another tagless sign-in is running.
    return getUserSigAndBasicInfoByLogin_v2(account, appid, sigBitmap, password, loginFlag, std::move(delegate),
                                            nullptr);
}

// Checks the input on the caller's thread, then starts the sign-in on the queue. The return value
// tells only whether the start worked; the outcome of the sign-in reaches the delegate through the
// relay. Without a tag pointer the one default process is used, with one the core assigns a
// process of its own.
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
    // Tested against the flag as the caller gave it, before the translation below, because
    // passwordFitsFlag compares with the public constants.
    if (!passwordFitsFlag(password, loginFlag)) return kXloginResultWrongPasswordKind;
    // The core knows the stored-ticket sign-in as 16; the other flags mean the same on both sides
    // and pass through.
    const std::int32_t coreFlag = loginFlag == kXloginFlagStoredSig ? 16 : loginFlag;
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            // The default process has a single slot in the relay. Going on while it is busy would
            // put this account and delegate in place of those of the running sign-in.
            if (process.iInProcess == 1) return kXloginResultBusy;
            // The index of the default process is known beforehand, so account and delegate are in
            // the relay before the core starts.
            relay_->setContext(process.dwProcessIndex(), account, delegate);
            // Kept so that loginWithPasswd_v2, which takes no app id or bitmap, can repeat them
            // later. The empty braces stand for no further app ids.
            relay_->setRequest(process.dwProcessIndex(), {appid, sigBitmap, {}});
            return countedStart(core->loginWithPasswd(account, appid, password, sigBitmap, coreFlag));
        }
        // Starting value for a tag the core is to fill in. If the core leaves it alone, the caller
        // sees -1.
        std::int64_t newTag = -1;
        // Replies are handled on this queue, so none arrives before the context is in.
        const std::int32_t result = core->loginWithPasswd(account, appid, password, sigBitmap, coreFlag, &newTag);
        // The relay keys its entries with 32 bits, so the 64-bit tag is narrowed here in the same
        // way as in setLoginDelegate.
        relay_->setContext(static_cast<std::uint32_t>(newTag), account, delegate);
        relay_->setRequest(static_cast<std::uint32_t>(newTag), {appid, sigBitmap, {}});
        *tag = newTag;
        return countedStart(result);
    });
}

std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByExchage_v2(const std::string& account, std::uint32_t appid,
                                                              std::uint32_t sigBitmap,
                                                              Weak<XloginCallbackProtocol_v2> delegate) {
    // Short form with 0 as the app id to exchange from, no further app ids and the default
    // process.
    return getUserSigAndBasicInfoByExchage_v2(account, 0, appid, sigBitmap, {}, std::move(delegate), nullptr);
}

// Asks for tickets of forAppid on the strength of those already held, so no password is passed.
// Checks, default process and tagged process work as in the password sign-in; the request is filed
// under forAppid, not byAppid.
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
    // Cut down once, ahead of the queue, so the core and the request kept in the relay see the
    // same list.
    const auto others = xloginFirstOtherAppids(otherAppids);
    return onQueue([&]() -> std::int32_t {
        Log::info(kXloginSdk_v2LogTag, "getUserSigAndBasicInfoByExchage_v2");
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            if (process.iInProcess == 1) return kXloginResultBusy;
            relay_->setContext(process.dwProcessIndex(), account, delegate);
            relay_->setRequest(process.dwProcessIndex(), {forAppid, sigBitmap, others});
            return countedStart(core->loginByExchangeSig(account, byAppid, forAppid, sigBitmap, others));
        }
        std::int64_t newTag = -1;
        // Replies are handled on this queue, so none arrives before the context is in.
        const std::int32_t result = core->loginByExchangeSig(account, byAppid, forAppid, sigBitmap, others, &newTag);
        relay_->setContext(static_cast<std::uint32_t>(newTag), account, delegate);
        relay_->setRequest(static_cast<std::uint32_t>(newTag), {forAppid, sigBitmap, others});
        *tag = newTag;
        return countedStart(result);
    });
}

// Exchange in which the caller supplies the two tickets instead of naming an app id whose tickets
// are to be used. It files account and delegate with the relay but no request, so it gives
// loginWithPasswd_v2 nothing new to repeat.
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
            // Set before the core is called, so a reply finds the account and delegate of this
            // call.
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

// An empty optional covers both a missing core and a core that has no buffer for this account and
// app id.
std::optional<Bytes> XloginSdk_v2::getJumpLoginBuff_v2(const std::string& account, std::uint32_t appid) {
    return onQueue([&]() -> std::optional<Bytes> {
        auto core = globalXyloginSdk();
        return core ? core->userSigBuff(account, appid) : std::nullopt;
    });
}

// Sign-in from a block of bytes handed over by the caller. Unlike the password and exchange forms,
// it passes an empty account on to the core instead of refusing it.
std::int32_t XloginSdk_v2::getUserSigAndBasicInfoByJump_v2(const Bytes& jumpData, const std::string& rawAccount,
                                                           std::uint32_t appid, std::uint32_t sigBitmap,
                                                           const std::vector<std::uint32_t>& otherAppids,
                                                           Weak<XloginCallbackProtocol_v2> delegate,
                                                           std::int64_t* tag) {
    const std::string account = trimmedLoginAccount(rawAccount);
    const auto others = xloginFirstOtherAppids(otherAppids);
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        if (!tag) {
            auto& process = core->manager().defaultUserLoginProcess();
            if (process.iInProcess == 1) return kXloginResultBusy;
            relay_->setContext(process.dwProcessIndex(), account, delegate);
            relay_->setRequest(process.dwProcessIndex(), {appid, sigBitmap, others});
            return countedStart(core->loginByExchangeSig(jumpData, account, appid, sigBitmap, others));
        }
        std::int64_t newTag = -1;
        const std::int32_t result = core->loginByExchangeSig(jumpData, account, appid, sigBitmap, others, &newTag);
        relay_->setContext(static_cast<std::uint32_t>(newTag), account, delegate);
        relay_->setRequest(static_cast<std::uint32_t>(newTag), {appid, sigBitmap, others});
        *tag = newTag;
        return countedStart(result);
    });
}

// Signs in again on the default process without being told an app id or bitmap: both come from the
// request which the last tagless login, exchange or jump sign-in left in the relay. One of those
// calls must have come first for the values to mean anything.
std::int32_t XloginSdk_v2::loginWithPasswd_v2(const std::string& rawAccount, const XloginPassword& password,
                                              std::int32_t loginFlag, Weak<XloginCallbackProtocol_v2> delegate) {
    if (!passwordFitsFlag(password, loginFlag)) return kXloginResultWrongPasswordKind;
    const std::int32_t coreFlag = loginFlag == kXloginFlagStoredSig ? 16 : loginFlag;
    const std::string account = trimmedLoginAccount(rawAccount);
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultNoConnection;
        // The index links this call to the earlier one: account and delegate are replaced under
        // it, while the request is read back.
        const auto index = core->manager().defaultUserLoginProcess().dwProcessIndex();
        relay_->setContext(index, account, delegate);
        const auto request = relay_->request(index);
        return core->loginWithPasswd(account, request.appid, password, request.bitmap, coreFlag);
    });
}

// Exchange for the open platform's app id on behalf of openAppid. The core's sub app id is swapped
// for the duration of the start and put back afterwards, so later sign-ins do not run under
// openAppid.
std::int32_t XloginSdk_v2::getOpenSig_v2(const std::string& account, std::uint32_t byAppid, std::uint32_t openAppid,
                                         std::uint32_t sigBitmap, Weak<XloginCallbackProtocol_v2> delegate,
                                         std::int64_t* tag) {
    constexpr std::uint32_t kOpenBits = 0x4000 | 0x8000 | 0x800000;
    // All three bits have to be present: the mask is 0x80C000, and a bitmap of 0x4000 leaves
    // 0x4000 after the AND and is reported. A missing bit is merely logged and the request still
    // goes out.
    if ((sigBitmap & kOpenBits) != kOpenBits)
        XYLOGIN_LOG(Error, "tagopen dwBitmap=0x%x must include XLOGIN_GET_OPENKEY | XLOGIN_GET_TOKEN | XLOGIN_GET_PAYTOKEN",
                    sigBitmap);
    XYLOGIN_LOG(Info, "tagopen byAppid: 0x%x openAppid:%u dwBitmap: 0x%x", byAppid, openAppid, sigBitmap);
    // A block of its own, because the exchange below enters the queue itself and cannot be called
    // from inside a queue block.
    onQueue([&] {
        if (auto core = globalXyloginSdk()) {
            core->backupSubAppid();
            core->setLoginSubAppid(openAppid);
        }
    });
    const std::int32_t result = getUserSigAndBasicInfoByExchage_v2(account, byAppid, kXloginOpenPlatformAppid, sigBitmap,
                                                                   {}, std::move(delegate), tag);
    // Runs whatever the exchange returned, so a refused start does not leave openAppid behind
    // either. It does not wait for the server's reply.
    onQueue([&] {
        if (auto core = globalXyloginSdk()) core->restoreSubAppid();
    });
    return result;
}

void XloginSdk_v2::refreshPictureData_v2(Weak<XloginCallbackProtocol_v2> delegate) {
    // Uses tag 0 and drops the result; a caller that has to know whether the step was started
    // needs the form with a tag.
    refreshPictureData_v2(std::move(delegate), 0);
}

void XloginSdk_v2::checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate) {
    checkPictureAndLogin_v2(code, std::move(delegate), 0);
}

// Common path of the steps that continue a running sign-in. It finds the process by its tag, takes
// the account which the start call filed in the relay, and hands both to the given call on the
// core. That is why these steps take no account, and why they depend on an earlier start.
template <class Answer>
std::int32_t XloginSdk_v2::answerStep(std::int64_t tag, const Weak<XloginCallbackProtocol_v2>& delegate,
                                      Answer answer) {
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        auto* process = core ? core->manager().userLoginProcessByTag(tag) : nullptr;
        // A missing core and a tag without a process share this one code, so the caller cannot
        // tell them apart.
        if (!process) return kXloginResultBusy;
        const auto index = process->dwProcessIndex();
        // An empty or expired delegate leaves the one from the start call in place, so a step may
        // be made without naming a delegate again.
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

std::int32_t XloginSdk_v2::checkWebVerifyAndLogin_v2(const std::string& sig, Weak<XloginCallbackProtocol_v2> delegate,
                                                     std::int64_t tag) {
    return answerStep(tag, delegate, [&](XloginSdk& core, const std::string& account) {
        // The core wants bytes, so the text is copied character by character with no decoding.
        return core.checkWebVerifyAndLogin(account, Bytes(sig.begin(), sig.end()), tag);
    });
}

// ---- the SMS-verified sign-in ----

std::int32_t XloginSdk_v2::checkSmsVerifyLoginAccount_v2(const std::string& phone, std::uint32_t appid,
                                                         Weak<XloginCallbackProtocol_v2> delegate, std::int64_t* tag) {
    // First step of the SMS sign-in. It files the trimmed phone number as the account, which
    // refreshSmsVerifyLoginCode_v2 and checkSmsVerifyLoginCode_v2 later read back through
    // answerStep; the core itself gets the number as typed.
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
        // The core has just written the tag, so the process can be looked up only now. If the
        // start created none, nothing is filed in the relay.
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

// Last step of the SMS sign-in: uses the key left by a successful code check as the password of an
// ordinary sign-in. Without such a key the call ends with kXloginResultBusy and starts nothing.
std::int32_t XloginSdk_v2::getUserSigAndBasicInfoBySmsVerifyLoginReg_v2(const std::string& rawAccount,
                                                                        std::uint32_t appid, std::uint32_t sigBitmap,
                                                                        Weak<XloginCallbackProtocol_v2> delegate,
                                                                        std::int64_t* tag) {
    const std::string account = trimmedLoginAccount(rawAccount);
    // The key is copied out of the queue block first, because the sign-in at the end enters the
    // queue itself and must be called from outside it.
    std::optional<Bytes> key = onQueue([&]() -> std::optional<Bytes> {
        auto& stored = XyloginPlatformData::shared().smsVerifyLogin();
        // Both conditions are needed: a flag of 1 with an empty key would otherwise start a
        // sign-in with nothing to prove it.
        if (stored.cSmsVerifyLoginFlag != 1 || stored.mVerifyLoginPassWordMd5.empty()) {
            // Lengths only: the key is a secret.
            XLOGIN_LOG(Error, "Phone err %s vs %s, flag %u lenth %zu", account.c_str(),
                       stored.SmsVerifyLoginPhone.value_or("").c_str(), stored.cSmsVerifyLoginFlag,
                       stored.mVerifyLoginPassWordMd5.size());
            return std::nullopt;
        }
        // Done for the default process alone; a tagged sign-in leaves the stored name-to-uin link
        // as it is.
        if (!tag) XyloginPlatformData::shared().config().clearNameToUin(account);
        XLOGIN_LOG(Info, "login usercount %s ddwMUin %llu.", account.c_str(),
                   static_cast<unsigned long long>(XyloginPlatformInfo::shared().ddwSmsVerifyLoginMUin));
        return stored.mVerifyLoginPassWordMd5;
    });
    if (!key) return kXloginResultBusy;
    // The key goes in as bytes, the kind that passwordFitsFlag accepts for this flag. An empty
    // account is caught there as well, with kXloginResultNoAccount.
    return getUserSigAndBasicInfoByLogin_v2(account, appid, sigBitmap, *key, kXloginFlagSmsVerify, std::move(delegate),
                                            tag);
}

bool XloginSdk_v2::resetLoginProcess_v2(std::int64_t tag) {
    return onQueue([&] {
        auto core = globalXyloginSdk();
        // Any result of the core other than 0 counts as success; a missing core gives false.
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
    return quickLogin_v2(appid, subAppid, scheme, 1);
}

// The URL is built on the queue, where the core may be used, and opened afterwards on the caller's
// thread. True means that the URL was handed to the application object, not that the other app
// opened or agreed.
bool XloginSdk_v2::quickLogin_v2(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme,
                                 std::int32_t useApp) {
    const Value shortVersion = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    // A missing or non-text version entry becomes an empty string, and the request is still made.
    const std::string appVersion = shortVersion.is_string() ? shortVersion.get<std::string>() : "";
    auto url = onQueue([&]() -> std::optional<NSURL> {
        auto core = globalXyloginSdk();
        if (!core) return std::nullopt;
        return core->quickLoginRequester().quickLoginRequest(appid, subAppid, scheme, useApp, appVersion);
    });
    if (!url) return false;
    // Opened from the caller's thread, as every use of the application object.
    UIApplication::sharedApplication()->openURL(*url);
    return true;
}

std::int32_t XloginSdk_v2::quickLoginResult_v2(const NSURL& url, std::int32_t& outAction, std::uint64_t& outUin) {
    // Cleared before anything can fail, so the caller reads 0 and not an old value when there is
    // no core.
    outUin = 0;
    outAction = 0;
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultBadData;
        return core->quickLoginRequester().quickLoginResult(url, outAction, outUin);
    });
}

std::optional<std::vector<Ref<XloginUserInfo>>> XloginSdk_v2::readUserListFromPasteboard_v2() {
    return onQueue([] { return XloginQuickLoginRequester::readUserListFromPasteboard(); });
}

std::int32_t XloginSdk_v2::deleteUserFromPasteboard_v2(const std::string& account) {
    return onQueue([&] { return XloginQuickLoginRequester::deleteUserFromPasteboard(account); });
}

// Answers another app's request for a quick login: checks that the request can be granted, then
// lets the core start a sign-in whose result goes back to that app. The tag pointer is required
// here, as there is no form on the default process.
std::int32_t XloginSdk_v2::quickLoginStart_v2(const NSURL& requestUrl, const std::string& account,
                                              const std::string& sourceApplication,
                                              Weak<XloginCallbackProtocol_v2> delegate, std::int64_t* tag) {
    auto request = XloginQuickLoginRequester::parameterTable(requestUrl.absoluteString());
    // Set in this local table for the check below; the core is given the original URL and does not
    // see the entry.
    request["quicktype"] = "1";
    // A ticket goes only to an installed app's scheme, under the key of its own request.
    if (!tag || !XloginQuickLoginReply::canBeGranted(request)) return kXloginResultWrongPasswordKind;
    const std::string trimmed = trimmedLoginAccount(account);
    return onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultBadData;
        // The core calls this with the process index it has claimed and the request's parameters,
        // which puts both into the relay under the right key. It refers to locals of this
        // function, so it is good only until quickLoginStart returns.
        auto claimed = [&](std::uint32_t index, const std::map<std::string, std::string>& params) {
            relay_->setContext(index, trimmed, delegate);
            relay_->setQuickLoginDict(index, params);
        };
        return core->quickLoginStart(requestUrl, trimmed, sourceApplication, claimed, tag);
    });
}

// Tells the requesting app that the user declined. A process is claimed as for a real quick login,
// so that the relay can close it with the cancel URL under a tag the caller knows.
std::int32_t XloginSdk_v2::quickLoginCancelled_v2(const NSURL& requestUrl, Weak<XloginCallbackProtocol_v2> delegate,
                                                  std::int64_t* tag) {
    const auto request = XloginQuickLoginRequester::parameterTable(requestUrl.absoluteString());
    // Made before any process is claimed, so a request that gives no cancel URL is refused without
    // leaving state behind.
    auto url = XloginQuickLoginReply::cancelUrl(request);
    if (!tag || !url) return kXloginResultWrongPasswordKind;
    const std::int32_t result = onQueue([&]() -> std::int32_t {
        auto core = globalXyloginSdk();
        if (!core) return kXloginResultBadData;
        auto claimed = [&](std::uint32_t index, const std::map<std::string, std::string>& params) {
            // The user chose no account, so the context carries an empty one.
            relay_->setContext(index, "", delegate);
            relay_->setQuickLoginDict(index, params);
        };
        return core->quickLoginCancelled(requestUrl, claimed, tag);
    });
    if (result != kXloginResultOk) return result;
    // Reached only after the core has claimed a process: *tag and the relay entry behind it are
    // set by the block above, and without them there would be nothing to end.
    relay_->quickLoginEnd(static_cast<std::uint32_t>(*tag), *url);
    return kXloginResultOk;
}

// ---- ticket store ----

void XloginSdk_v2::storeLoginResult(const std::string& account, const std::vector<Ref<MemSig>>& sigs,
                                    const Ref<XloginUserInfo>& info, const Ref<MemSig>& passwordTicket,
                                    const std::optional<Bytes>& noPicSig) {
    auto store = [&] {
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard tables(platform.tablesMutex());
        // A reference into the dictionary: an unknown account gets an empty slot, which is filled
        // in place. A known record keeps its object, and the new tickets are added to it.
        auto& slot = platform.sigFile().sigDictionary()[account];
        if (!slot) {
            slot = New<MemUserAppidSig>();
            // Text that is not a whole number, or does not fit 32 bits, gives the record uin 0.
            slot->setUserUin(str::wholeNumber<std::uint32_t>(account).value_or(0));
        }
        for (const auto& sig : sigs) slot->setSig(sig);
        if (info) slot->setUserInfo(info);
        auto key = platform.ksidStore().tgtgtKeyFromKeyChain();
        Bytes blob;
        // Three things must hold before the password ticket is saved: a ticket was given, the
        // keychain yields the key, and encoding works. If one fails this part is skipped quietly,
        // and the other tickets are still stored.
        if (passwordTicket && key && slot->encodeUserPwdSig(passwordTicket, *key, blob))
            platform.config().setSavePwdSigToConfig(blob, noPicSig, slot->userUin());
        // Written after all changes to the record, so that one write covers the tickets and the
        // user info together.
        platform.sigFile().writeSigDataTofile();
        platform.config().setLastLoginUserAccount(account);
    };
    // May be called from work already on the run queue as well as from outside. In the first case
    // the block runs in place, since waiting for the serial queue from within it would not end.
    if (queue_->isCurrent()) store();
    else onQueue(store);
}

std::string XloginSdk_v2::quickLoginPublicKey() const {
    auto core = globalXyloginSdk();
    if (!core) return "";
    std::string key;
    // Goes to the queue directly because onQueue is not a const member. The shared pointer above
    // keeps the core alive while this waits.
    queue_->sync([&] { key = core->quickLoginRequester().pendingPublicKey(); });
    return key;
}

// ---- quick-login partner helpers ----

std::map<std::string, std::string> XloginSdk_v2::getQuickLoginAdUrl(const std::string& account,
                                                                    const std::string& bundleId) {
    std::string path = bundleId;
    std::replace(path.begin(), path.end(), '.', '/');
    const auto& settings = DeploymentSettings::shared();
    const bool test = trimmedLoginAccount(account) == settings.string("xyloginQuickLoginTestAccount");
    const std::string base = settings.string("xyloginQuickLoginImageHost") + "/xylogin/" + (test ? "test" : "app") +
                             "/" + path + "/";
    XLOGIN_LOG(Info, "Account=%s, test=%s", trimmedLoginAccount(account).c_str(), test ? "YES" : "NO");
    // server file names, not bundle pictures
    return {{"IconUrl", base + "icon.png"}, {"AdImgUrl", base + "ad_img.png"}, {"ProfileUrl", base + "profile.js"}};
}

// Reads a base64 block holding a 16-bit item count and then items of 16-bit type, 16-bit length
// and body. The result is 0 on success, -1 for malformed data, or the nonzero code carried by a
// type 1 item. Values are written to info as they are read, so after a failure it may be partly
// filled.
std::int32_t XloginSdk_v2::getQuickLoginBuffInfo_Partner_v2(const std::string& base64, XloginUserInfo& info) {
    static constexpr std::size_t kPartnerBuffRoom = 2024;
    const auto data = base64Decode(base64);
    // The limit applies to the decoded bytes: 2024 are accepted, 2025 are refused.
    if (!data || data->size() > kPartnerBuffRoom) return -1;
    XLOGIN_LOG(Info, "urlbuff len %zu vs %zu", base64.size(), data->size());
    // The cursor points into data, which therefore has to stay alive until the loop ends. Text
    // taken from it is copied into info.
    XloginReadCursor cursor(*data);
    std::uint16_t count = 0;
    if (bufGetU16(cursor, nullptr, count) != 0) return -1;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t type = 0, length = 0;
        // The length is checked against what is left before it is used, so an item that claims
        // more than the block holds ends the parse.
        if (bufGetU16(cursor, nullptr, type) != 0 || bufGetU16(cursor, nullptr, length) != 0 ||
            length > cursor.remaining())
            return -1;
        // The next item starts after this one's body, whatever was read of it.
        XloginReadCursor body(cursor.pos, length);
        // Unknown types fall through both branches below and are skipped by this step, so new item
        // types do not break the reading.
        cursor.pos += length;
        if (type == 2) {
            std::uint64_t uin = 0;
            // The body is 8 bytes of uin, 2 of name length, then the name. For a 5-byte name that
            // makes 15: after the first 10 bytes 5 remain, and the name just fits. A length of 6
            // would be refused, even if the next item had bytes to spare.
            std::uint16_t nameLength = 0;
            if (bufGetU64(body, nullptr, uin) != 0 || bufGetU16(body, nullptr, nameLength) != 0 ||
                nameLength > body.remaining())
                return -1;
            // Keeps the low 32 bits, the width of the field: 0x100000001 is stored as 1.
            info.dwUserUin = static_cast<std::uint32_t>(uin & 0xFFFFFFFFu);
            info.sNickName.assign(reinterpret_cast<const char*>(body.pos), nameLength);
        } else if (type == 1) {
            std::uint32_t code = 0;
            if (bufGetU32(body, nullptr, code) != 0) return -1;
            // A nonzero code ends the reading at once and becomes the return value, so items after
            // it are not looked at.
            if (code != 0) return static_cast<std::int32_t>(code);
            std::uint16_t textLength = 0;
            // The text is checked for size but not handed out; a code of 0 goes on to the next
            // item.
            if (bufGetU16(body, nullptr, textLength) != 0 || textLength > body.remaining()) return -1;
        }
    }
    return 0;
}

// ---- settings and queries of the shared state ----

std::int32_t XloginSdk_v2::countedStart(std::int32_t result) {
    // Counts starts that the core turned down in the login, exchange and jump sign-ins. Refusals
    // made before the core is asked, such as a busy process or an empty account, do not pass
    // through here and are not counted.
    if (result != kXloginResultOk) relay_->countFailure();
    return result;
}

void XloginSdk_v2::setXyloginTimeout(std::uint16_t seconds) {
    onQueue([&] {
        if (auto core = globalXyloginSdk()) core->setXyloginTimeout(seconds);
    });
}

void XloginSdk_v2::setRemortServer(const std::optional<std::string>& host, std::uint16_t port) {
    onQueue([&] {
        if (auto core = globalXyloginSdk()) core->setRemortServer(host, port);
    });
}

void XloginSdk_v2::setLanguage(std::int32_t localeId) {
    onQueue([&] {
        if (auto core = globalXyloginSdk()) core->setLanguage(localeId);
    });
}

// Written straight to the platform info, without the queue and without needing a core.
void XloginSdk_v2::setCanWebVerify(std::uint8_t canWebVerify) { XyloginPlatformInfo::shared().cCanWebVerify = canWebVerify; }

void XloginSdk_v2::setExtensionShareGroupId(const std::string& groupId) {
    std::lock_guard lock(mutex_);
    extensionShareGroupId_ = groupId;
}

std::optional<std::string> XloginSdk_v2::extensionShareGroupId() const {
    std::lock_guard lock(mutex_);
    return extensionShareGroupId_;
}

std::vector<std::string> XloginSdk_v2::loginUserHistory() {
    return onQueue([] { return XyloginPlatformData::shared().config().loginUserList(); });
}

std::optional<Bytes> XloginSdk_v2::ksid() {
    return onQueue([] { return XyloginPlatformData::shared().ksidStore().ksidFromKeyChain(); });
}

std::uint32_t XloginSdk_v2::serverTime() {
    return onQueue([] { return XloginSigQuery::serverTime(); });
}

std::uint8_t XloginSdk_v2::serverReplyErrorCode() {
    return onQueue([]() -> std::uint8_t {
        auto core = globalXyloginSdk();
        // 0 is also the answer when there is no core, so it does not prove that a server replied.
        return core ? core->serverReplyErrorCode() : 0;
    });
}

std::int32_t XloginSdk_v2::serverReplyErrorActionType() {
    return onQueue([]() -> std::int32_t {
        auto core = globalXyloginSdk();
        return core ? core->serverReplyErrorActionType() : 0;
    });
}

bool XloginSdk_v2::isNameAccount(const std::string& account) {
    return onQueue([&] { return XloginSdk::isNameAccount(trimmedLoginAccount(account)); });
}

// Has the core clear the account's login data, like clearUserLoginData_v2, but does not ask for a
// stored record first and does not itself clear the remembered password ticket.
bool XloginSdk_v2::switchUser_v2(const std::string& account) {
    return onQueue([&] {
        auto core = globalXyloginSdk();
        return core && core->clearUserLoginData(trimmedLoginAccount(account)) == kXloginCoreDone;
    });
}

Bytes XloginSdk_v2::guid() const { return XyloginPlatformInfo::shared().guid; }

// At most the first 16 bytes are written, each as two capital hex digits without separators: the
// bytes 0x0A and 0xFF give "0AFF". An empty guid gives an empty string.
std::string XloginSdk_v2::guidString() const {
    const Bytes bytes = guid();
    std::string text;
    // Room for two digits and the closing zero that snprintf writes.
    char pair[3];
    for (std::size_t i = 0; i < bytes.size() && i < 16; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::uint32_t XloginSdk_v2::dwFailedCount() const { return relay_->failedCount(); }

std::int32_t XloginSdk_v2::initECDHShareKey(Bytes* shareKey, Bytes* cliPubKey, std::uint32_t* cliPubKeyLen) {
    XloginEcdhResult agreed;
    // The key agreement comes first, so its error code takes precedence over the -20 for a missing
    // output pointer. The outputs are written together at the end, and stay untouched on either
    // error.
    const int result = XloginEcdh::initShareKey(DeploymentSettings::shared().string("xyloginServerPublicKey"), agreed);
    if (result != 0) return result;
    if (!shareKey || !cliPubKey || !cliPubKeyLen) return -20;
    *shareKey = agreed.shareKey;
    *cliPubKey = agreed.publicKey;
    *cliPubKeyLen = static_cast<std::uint32_t>(agreed.publicKey.size());
    return 0;
}

// ---- delegates ----

void XloginSdk_v2::setLoginDelegate(Weak<XloginCallbackProtocol_v2> delegate) {
    // Passed as a copy, since the delegate is needed again: it becomes the relay's default and
    // then the delegate of tag 0. The move has to stay in the second call.
    relay_->setDefaultDelegate(delegate);
    setLoginDelegate(std::move(delegate), 0);
}

void XloginSdk_v2::setLoginDelegate(Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag) {
    XYLOGIN_LOG(Info, "set delegate tag %ld", static_cast<long>(tag));
    relay_->setLoginDelegate(static_cast<std::uint32_t>(tag), std::move(delegate));
}

// ---- stored-ticket queries ----

std::vector<Ref<MemSig>> XloginSdk_v2::getMemOpenSig_v2(const std::string& account,
                                                        const std::vector<std::uint32_t>& appids) {
    return onQueue([&] {
        std::vector<Ref<MemSig>> list;
        XloginSigQuery(XyloginPlatformData::shared()).userOpenSigArray(list, trimmedLoginAccount(account), appids);
        return list;
    });
}

std::vector<Ref<MemSig>> XloginSdk_v2::getMemSKeySig_v2(const std::string& account,
                                                        const std::vector<std::string>& domains) {
    // Reads without entering the queue. It has to stay that way because addDomain calls it from a
    // block that is already running there.
    std::vector<Ref<MemSig>> list;
    XloginSigQuery(XyloginPlatformData::shared()).userSKeySigArray(list, trimmedLoginAccount(account), domains);
    return list;
}

std::optional<std::vector<Ref<MemSig>>> XloginSdk_v2::getMemPT4Token(const std::string& account,
                                                                     const std::vector<std::string>& domains) {
    std::vector<Ref<MemSig>> list;
    // Keeps two cases apart: an empty optional when the query reports failure, and a list, which
    // may be empty, when it succeeds. Like getMemSKeySig_v2 it stays off the queue for the sake of
    // addDomain.
    if (!XloginSigQuery(XyloginPlatformData::shared()).userPt4TokenArray(list, trimmedLoginAccount(account), domains))
        return std::nullopt;
    return list;
}

// Judges a ticket by its issue time plus the validity configured for type 0x120, not by an expiry
// of its own. Issued at 1000 with a validity of 600, it is valid at 1599 and no longer at 1600.
// addDomain uses this test for both of its ticket kinds.
bool XloginSdk_v2::checkLocalSKeyValid(const MemSig& sig) {
    const auto validity = XyloginPlatformInfo::shared().sigVailidateBySigType(0x120);
    const auto now = static_cast<std::uint32_t>(RunLoop::main().now());
    // The sum is 32 bits wide, as the issue time is.
    const std::uint32_t until = sig.dwSigTime + validity;
    const bool valid = now < until;
    XYLOGIN_LOG(Trace, "sigName=%s sigTime=%u validTime=%u isValid=%d", sig.sigName.c_str(), sig.dwSigTime, validity,
                valid ? 1 : 0);
    return valid;
}

bool XloginSdk_v2::IsUserSetPasswd(const std::string& account) {
    const auto flag = XyloginPlatformData::shared().config().getNoPwdFlagForUser(account);
    XYLOGIN_LOG(Trace, "Account=%s, Flag=%u", account.c_str(), flag);
    // Nonzero means that a password is set, although the config call speaks of no password:
    // SetUserHasPasswd writes 1 to the same entry.
    return flag != 0;
}

void XloginSdk_v2::SetUserHasPasswd(const std::string& account) {
    XYLOGIN_LOG(Trace, "SetUserHasPasswd Account=%s, Flag=1", account.c_str());
    XyloginPlatformData::shared().config().setNoPwdFlagToConfig(1, account);
}

// Writes whatever flag is given; 0 makes IsUserSetPasswd answer false for the account again.
void XloginSdk_v2::SetUserPasswdTest(const std::string& account, std::uint32_t flag) {
    XyloginPlatformData::shared().config().setNoPwdFlagToConfig(flag, account);
}

// Registers domains for which the core should fetch tickets. With checkExpired, a kind that still
// has a valid local ticket for the domain is left out, so only what is missing or out of date is
// requested.
bool XloginSdk_v2::addDomain(const std::string& account, const std::vector<std::string>& domains, bool getPskey,
                             bool getPt4token, bool checkExpired) {
    // With neither kind wanted there is nothing to register, and that is reported as false.
    if (!getPskey && !getPt4token) return false;
    return onQueue([&] {
        XYLOGIN_LOG(Info, "user=%s domain num=%zu bPskey=%d bPt4token=%d checkExpired=%d", account.c_str(),
                    domains.size(), getPskey ? 1 : 0, getPt4token ? 1 : 0, checkExpired ? 1 : 0);
        std::vector<Ref<MemSig>> skeys, tokens;
        // Without the check both lists stay empty and unused, and every wanted kind is registered
        // for each domain.
        if (checkExpired) {
            skeys = getMemSKeySig_v2(account, domains);
            tokens = getMemPT4Token(account, domains).value_or(std::vector<Ref<MemSig>>{});
        }
        auto validFor = [](const std::vector<Ref<MemSig>>& list, const std::string& domain, const char* kind) {
            for (const auto& sig : list) {
                // The domain is stored as the ticket's name. A list may hold several entries for
                // one domain, and a single valid one is enough, so an expired entry does not end
                // the search.
                if (!sig || sig->sigName != domain) continue;
                if (checkLocalSKeyValid(*sig)) return true;
                XYLOGIN_LOG(Info, "%s domain=%s expired sig time=%u", kind, domain.c_str(), sig->dwSigTime);
            }
            return false;
        };
        auto core = globalXyloginSdk();
        for (const auto& domain : domains) {
            // Bit 1 asks for the pskey and bit 2 for the pt4token. With both wanted the flag is 3;
            // a valid pskey in store turns it into 2, and a valid pt4token as well into 0.
            std::uint8_t flag = (getPskey ? 1 : 0) | (getPt4token ? 2 : 0);
            if (checkExpired && (flag & 1) && validFor(skeys, domain, "pskey")) flag &= ~1;
            if (checkExpired && (flag & 2) && validFor(tokens, domain, "pt4token")) flag &= ~2;
            XYLOGIN_LOG(Info, "domain=%s flag=%u", domain.c_str(), flag);
            // A flag of 0 skips the core, so a call whose domains are all covered succeeds even
            // without one. The first domain that cannot be registered ends the loop, and those
            // before it stay registered.
            if (flag != 0 && !(core && core->addDomain(domain, flag))) return false;
        }
        return true;
    });
}

bool XloginSdk_v2::addSKeyDomain(const std::string& domain) {
    return onQueue([&] {
        auto core = globalXyloginSdk();
        // The 1 is the pskey bit of the flag built in addDomain; local tickets are not looked at
        // here.
        return core && core->addDomain(domain, 1);
    });
}

void XloginSdk_v2::clearSKeyDomainList() {
    onQueue([] { XyloginPlatformData::shared().facts().RemovePskeyDomainList(); });
}

void XloginSdk_v2::clearPT4TokenDomainList() {
    onQueue([] { XyloginPlatformData::shared().facts().RemovePt4TokenDomainList(); });
}

// Removes a named ticket from the account's record and saves the tables if something was removed.
// The result is true in every case, also for an unknown account, so the log is where the outcome
// shows.
bool XloginSdk_v2::clearSig(const std::string& rawAccount, std::uint32_t appid, const std::string& name) {
    const std::string account = trimmedLoginAccount(rawAccount);
    onQueue([&] {
        XYLOGIN_LOG(Info, "clear sig=%s userAccount=%s", name.c_str(), account.c_str());
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard tables(platform.tablesMutex());
        auto uin = XloginSigQuery(platform).resolveAccount(account);
        if (!uin) {
            XYLOGIN_LOG(Info, "cannot find name -> uin");
            return;
        }
        // Both names clear the "SKEY" ticket of the given app id from the ticket file; the app id
        // plays no part in the removal by name further down.
        if (name == "PT4TOKEN" || name == "SKEY") {
            const std::uint32_t number = str::wholeNumber<std::uint32_t>(*uin).value_or(0);
            XYLOGIN_LOG(Info, "sigKey=%s uin=%u clear SKEY", name.c_str(), number);
            // A uin that is not a whole number comes out as 0 and skips this step, while the
            // removal by name below still runs.
            if (number != 0) platform.sigFile().removeSig("SKEY", number, appid);
        }
        auto& tickets = platform.sigFile().sigDictionary();
        // Looked up after removeSig, which works on the same ticket file, so the iterator cannot
        // be one left over from before that change.
        auto it = tickets.find(*uin);
        if (it == tickets.end() || !it->second) {
            XYLOGIN_LOG(Info, "userSig is nil for %s", account.c_str());
            return;
        }
        const bool removed = it->second->removeSigByKey(name);
        // The file is rewritten only if the record really lost a ticket under this name.
        if (removed) platform.sigFile().writeSigDataTofile();
        XYLOGIN_LOG(Info, "remove sig ok.ret=%d", removed ? 1 : 0);
    });
    return true;
}

bool XloginSdk_v2::clearPSkeySig(const std::string& account, std::uint32_t appid) {
    return clearSig(account, appid, "SKEY");
}

bool XloginSdk_v2::clearPT4Token(const std::string& account, std::uint32_t appid) {
    return clearSig(account, appid, "PT4TOKEN");
}
