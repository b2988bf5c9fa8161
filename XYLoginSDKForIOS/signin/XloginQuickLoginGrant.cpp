/*
 * Runs the exchange that answers another app's quick-login URL. The start resolves the account,
 * takes a process, lets the claim callback note the request, attaches the TLVs about the asking
 * app, and then decodes the stored password signature into the process's tmpTGTGT and sends. The
 * success step later works on the same process, so the app ids set on it at the start must hold
 * until the answer arrives. Success, and any failure after the login state is set, ends with
 * __resetLoginProcess__.
 */
#include "signin/XloginQuickLoginGrant.h"

#include <optional>

#include "XloginSdk.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "log/ErrorLogReport.h"
#include "log/XyloginLogLine.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "signin/XloginCallbackProtocol.h"
#include "signin/XloginQuickLoginRequester.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginConfigStore.h"
#include "store/XyloginPlatformData.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginDeviceTlvs.h"
#include "tlv/XloginTlv_Buff.h"

namespace {
// The IM app signs in with its own app id when it grants.
constexpr std::uint32_t kQuickGrantOwnAppid = 16;
constexpr std::uint32_t kQuickGrantTgtOnly = 0x40;

// A number of the request URL; 0 when absent or not a whole 32-bit number.
std::uint32_t quickGrantNumber(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    if (it == table.end()) return 0;
    return str::wholeNumber<std::uint32_t>(it->second).value_or(0);
}

// The account's uin: itself, or the number a name maps to in the stored
// configuration; none when the name is unknown or its stored text is no
// whole 32-bit number.
struct QuickGrantUin {
    // Two forms of one account: the text is the key into the ticket dictionary, the number goes
    // into the packet head and the lookup of the password signature.
    std::string text;
    std::uint32_t number = 0;
};
std::optional<QuickGrantUin> quickGrantUin(const std::string& account) {
    std::string text = account;
    // Only names go through the stored table. Mapped or not, the text must then pass the same
    // number check.
    if (XloginSdk::isNameAccount(account)) {
        const auto names = XyloginPlatformData::shared().config().nameDictionary();
        auto it = names.find(account);
        if (it == names.end()) return std::nullopt;
        text = it->second;
    }
    const auto number = str::wholeNumber<std::uint32_t>(text);
    if (!number) {
        XYLOGIN_LOG(Error, "quick login: the account's uin is not a whole 32-bit number");
        return std::nullopt;
    }
    return QuickGrantUin{text, *number};
}

// A ticket of the exchange's bag: filed by app id among the tickets, or plain.
Bytes quickGrantBagValue(const XloginProtocol& protocol, std::uint16_t tag) {
    // The single TLVs come first; only without a match is the bag asked, where the first app id in
    // map order wins. A missing tag, a TLV of another class and an empty buffer all give empty
    // bytes, so callers need only test for emptiness.
    Ref<XloginTlv> found = protocol.basicTlvByTag(tag);
    if (!found) {
        if (const auto* byAppid = protocol.sigTlvDictByTag(tag); byAppid && !byAppid->empty())
            found = byAppid->begin()->second;
    }
    auto raw = std::dynamic_pointer_cast<XloginTlv_Buff>(found);
    return raw ? raw->acSigBuff : Bytes{};
}
}  // namespace

// A return before a process is taken leaves *tag as it was. After that the tag is valid even if
// the start fails, so the caller can match the failure callback to this request.
std::int32_t XloginQuickLoginGrant::quickLoginStart(const NSURL& url, const std::string& rawAccount,
                                                    const std::string& sourceApplication,
                                                    const XloginQuickLoginClaim& claimed, std::int64_t* tag) {
    const std::string account = str::trimCharacters(rawAccount, " \t");
    XYLOGIN_LOG(Info, "quickLoginStart, uin=%s, source:%s", account.c_str(), sourceApplication.c_str());
    if (account.empty() || !tag) {
        XYLOGIN_LOG(Error, "quick login param is nil");
        return kXloginCoreNotStartable;
    }
    const auto uin = quickGrantUin(account);
    if (!uin) return kXloginCoreNotStartable;
    auto params = XloginQuickLoginRequester::parameterTable(url.absoluteString());
    // Set here whatever the URL said, so that the claim's context carries it. The requesting side
    // refuses a reply of any other type.
    params["quicktype"] = "1";
    UserLoginProcess& process = core_.manager().emptyUserLoginProcess();
    *tag = process.dwProcessIndex();
    // Has to come before __quickLoginStart, whose failures already reach the delegate under this
    // process index.
    if (claimed) claimed(process.dwProcessIndex(), params);

    auto app = New<XloginTlv_0x148>();
    app->wTlvT = 0x148;
    app->sAppName = sourceApplication;
    app->sAppSig = sourceApplication;
    const std::uint32_t ssover = quickGrantNumber(params, "ssover");
    // A missing or empty ssover falls back to this SDK's own version. Text that is present but no
    // number is sent as 0, which is why the table is checked here and not the number.
    app->dwSSOVer = params.count("ssover") && !params["ssover"].empty() ? ssover
                                                                         : XyloginPlatformInfo::shared().xyloginBigVer;
    app->dwAppId = quickGrantNumber(params, "appid");
    app->dwSubAppId = quickGrantNumber(params, "subappid");
    app->sAppVer = params.count("appver") ? params["appver"] : "";
    auto device = New<XloginTlv_0x153>();
    device->wTlvT = 0x153;
    // The simulated device is never rooted.
    device->wDevFlag = 0;
    // Both TLVs have to be attached before the call below, which sends the request.
    process.protocol().addBasicTlv(app);
    process.protocol().addBasicTlv(device);
    XYLOGIN_LOG(Info, "IsRoot: %d.", device->wDevFlag);
    // The process's own sub app id is passed as bySubAppid, read before the callee overwrites that
    // field with the asking app's. For "appid=5&subappid=1" the process ends up with dwTmpByAppid
    // 16, dwTmpAppid 5 and dwTmpSubAppid 1.
    return __quickLoginStart(process, uin->text, kQuickGrantOwnAppid, process.dwTmpSubAppid, app->dwAppId,
                             app->dwSubAppId, 0);
}

// Nothing is sent and the login state is left alone; the process serves only to give the claim an
// index. Here kXloginCoreSent just means success.
std::int32_t XloginQuickLoginGrant::quickLoginCancelled(const NSURL& url, const XloginQuickLoginClaim& claimed,
                                                        std::int64_t* tag) {
    if (!tag) {
        XYLOGIN_LOG(Error, "quick login param is nil");
        return kXloginCoreNotStartable;
    }
    const auto params = XloginQuickLoginRequester::parameterTable(url.absoluteString());
    UserLoginProcess& process = core_.manager().emptyUserLoginProcess();
    *tag = process.dwProcessIndex();
    if (claimed) claimed(process.dwProcessIndex(), params);
    return kXloginCoreSent;
}

// Takes a name as well as a number, since the account is resolved again. Once the login state is
// set, each failure goes through fail, so the delegate is told and the process reset.
std::int32_t XloginQuickLoginGrant::__quickLoginStart(UserLoginProcess& process, const std::string& rawUin,
                                                      std::uint32_t byAppid, std::uint32_t bySubAppid,
                                                      std::uint32_t forAppid, std::uint32_t forSubAppid,
                                                      std::uint32_t from) {
    const std::string account = str::trimCharacters(rawUin, " \t");
    XYLOGIN_LOG(Info, "quickLoginStart userAccount: %s byAppid: 0x%x bySubAppid: %d forAppid: 0x%x forSubAppid: %d",
                account.c_str(), byAppid, bySubAppid, forAppid, forSubAppid);
    if (from == 0) process.logBook().setProcessBegin("quickLogin");
    // A plain return instead of fail: a reset here would tear down the sign-in that already uses
    // this process.
    if (process.iLoginStateValue() != kXloginStateNone || process.iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Has in Login Process, return error");
        return kXloginCoreBusy;
    }
    process.setILoginState(kXloginStateQuickLogin);
    process.tmpUserAccount = account;
    ErrorLogReport::singleton().setUserAccount(account);
    process.dwTmpByAppid = byAppid;
    process.dwTmpAppid = forAppid;
    process.dwTmpSubAppid = forSubAppid;

    // The reset comes last because the delegate and the log book still need the process. Only the
    // log's copy of the result is narrowed to 16 bits.
    auto fail = [&](std::int32_t result) {
        XYLOGIN_LOG(Error, "ret = 0x%x", result);
        if (process.sdkDelegate) process.sdkDelegate->quickLoginFailed(result, nullptr, process.dwProcessIndex());
        process.logBook().setProcessEnd("quickLogin", static_cast<std::int16_t>(result));
        core_.__resetLoginProcess__(process);
        return result;
    };
    const auto grant = quickGrantUin(account);
    if (!grant) return fail(kXloginCoreNotStartable);
    const std::string& uinText = grant->text;
    const std::uint32_t uin = grant->number;
    auto& platform = XyloginPlatformData::shared();
    std::optional<Bytes> noPicSig;
    {
        // Covers reading and decoding the stored signature; the request is prepared and sent after
        // this block.
        std::lock_guard tables(platform.tablesMutex());
        const auto pwdSig = platform.config().pwdSigUser(uin);
        if (!pwdSig || pwdSig->empty()) {
            XYLOGIN_LOG(Error, "PwdSig = nil");
            return fail(kXloginCoreUndecodable);
        }
        auto& slot = platform.sigFile().sigDictionary()[uinText];
        if (!slot) {
            slot = New<MemUserAppidSig>();
            slot->setUserUin(uin);
        }
        const auto storageKey = platform.ksidStore().tgtgtKeyFromKeyChain();
        auto a1 = New<MemSig>();
        // The key is tested first because the call dereferences it. Decoding goes into a local
        // entry, so tmpTGTGT changes only on success.
        if (!storageKey || slot->decodeUserPwdSigData(*pwdSig, byAppid, *storageKey, *a1) != 0) {
            XYLOGIN_LOG(Error, "decode A1 ERROR");
            return fail(kXloginCoreUndecodable);
        }
        process.tmpTGTGT = a1;
        noPicSig = platform.config().noPicSigUser(slot->userUin());
    }
    auto& protocol = process.protocol();
    protocol.setPkgHeadUin(uin);
    process.logBook().setPkgHeadUin(uin);
    protocol.setSrcAppid(byAppid, bySubAppid, forAppid, forSubAppid);
    process.logBook().setDstAppid(forAppid, forSubAppid);
    if (auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(protocol.basicTlvByTag(0x100)))
        t100->setDwGetSig(kQuickGrantTgtOnly);
    // Compares the asking app's id, which dwTmpAppid holds by now, not the granting app's.
    if (process.dwTmpAppid == kQuickGrantOwnAppid) core_.setFaceImgType(1);
    core_.prepareRequest(process);
    const std::int32_t result = XloginSdk::returnValue(process.quickLogin(*process.tmpTGTGT, noPicSig), process);
    return result == kXloginCoreSent ? result : fail(result);
}

void XloginQuickLoginGrant::quickLoginSucceeded(UserLoginProcess& process) {
    // These two fields are what the busy check in __quickLoginStart tests, so the process no
    // longer counts as busy when the delegate runs.
    process.setILoginState(kXloginStateNone);
    process.iInProcess = 0;
    process.logBook().setProcessEnd("quickLogin", 0);
    auto& protocol = process.protocol();
    const std::uint32_t uin = protocol.pkgHeadUin();
    const std::string uinText = std::to_string(uin);
    auto& platform = XyloginPlatformData::shared();

    // The exchange renews this account's own TGTGT; nothing else of the bag
    // enters the account's record.
    const Bytes ticket = quickGrantBagValue(protocol, 0x106);
    const Bytes sessionKey = quickGrantBagValue(protocol, 0x10c);
    const Bytes picFree = quickGrantBagValue(protocol, 0x16a);
    // Both halves are needed: with a 15-byte key tmpTGTGT stays as the start decoded it. The new
    // one is bound to the granting app's id, not to the asking app's.
    if (!ticket.empty() && sessionKey.size() >= 16) {
        process.tmpTGTGT = New<MemSig>("TGTGT", process.dwTmpByAppid, ticket, sessionKey);
        process.hasNewTGTGT = true;
    }
    {
        std::lock_guard tables(platform.tablesMutex());
        auto& slot = platform.sigFile().sigDictionary()[uinText];
        if (!slot) {
            slot = New<MemUserAppidSig>();
            slot->setUserUin(uin);
        }
        platform.sigFile().writeSigDataTofile();
        XYLOGIN_LOG(Trace, "NoPicSig len: %zu", picFree.size());
        const auto storageKey = platform.ksidStore().tgtgtKeyFromKeyChain();
        Bytes blob;
        // Without a new TGTGT, a keychain key or a successful encoding, the stored password
        // signature stays as it is, and the asking app is answered all the same.
        if (process.hasNewTGTGT && storageKey && slot->encodeUserPwdSig(process.tmpTGTGT, *storageKey, blob))
            platform.config().setSavePwdSigToConfig(blob, picFree.empty() ? std::nullopt : std::optional<Bytes>(picFree),
                                                    uin);
    }
    // Handed over as found, empty if the answer has no 0x169. The delegate call reads the app id
    // and index from the process, so it has to precede the reset.
    const Bytes data = quickGrantBagValue(protocol, 0x169);
    if (process.sdkDelegate) process.sdkDelegate->quickLoginSuccess(uin, process.dwTmpAppid, data, process.dwProcessIndex());
    core_.__resetLoginProcess__(process);
}
