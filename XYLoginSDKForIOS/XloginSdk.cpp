/*
 * Runs sign-ins, ticket exchanges and prompt answers on process objects taken from a manager, and
 * reports the results to the app's receiver. A start picks a process, stores the request in it,
 * fills its protocol core with tagged items and lets it send. The reply enters through
 * processOutcome, which finishes the process, leaves it waiting for the user or sends the next
 * step by itself. The login state and iInProcess tell whether a start or an answer may go ahead.
 * The ticket table is shared between processes, so the methods here lock tablesMutex around it.
 */
#include "XloginSdk.h"


#include "XloginErrInfo.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginEcdh.h"
#include "error/XloginWording.h"
#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "log/XyloginLogLine.h"
#include "network/settings/DeploymentSettings.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "core/DispatchQueue.h"
#include "signin/XloginCallbackProtocol.h"
#include "signin/XloginChallengeSearch.h"
#include "signin/XloginLoginSuccess.h"
#include "signin/XloginQuickLoginRequester.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginConfigStore.h"
#include "store/XyloginPlatformData.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"
#include "tlv/XloginVerifyTlvs.h"
#include "transport/RemortServerList.h"
#include "uikit/UIAlertView.h"
#include "packet/XloginByteCursor.h"

namespace {
constexpr std::uint16_t kXloginCoreClientVer = 8001;
// These bits are ORed into the caller's bitmap, so 0x20 is requested as 0xE0. The SMS-verified
// sign-in asks for them alone.
constexpr std::uint32_t kXloginBaseSigBits = 0xC0;
constexpr std::int32_t kXloginFlagPlainPassword = 1;

std::string trimmedAccount(const std::string& account) { return str::trimCharacters(account, " \t"); }

// Hands the stored success to the process's result receiver.
class XloginSuccessRelay : public XloginSuccessReceiver {
public:
    explicit XloginSuccessRelay(XloginCallbackProtocol* receiver) : receiver_(receiver) {}
    void loginSuccessSig(const std::vector<Ref<MemSig>>& sigs, const Ref<XloginUserInfo>& info,
                         const std::optional<Bytes>& passwordSig, std::uint32_t tag) override {
        if (receiver_) receiver_->loginSuccessSig(sigs, info, passwordSig, tag);
    }

private:
    XloginCallbackProtocol* receiver_;
};

// A missing item and one of another type both give empty bytes, because the cast then yields null.
// Callers can pass the result of basicTlvByTag unchecked, but cannot tell an empty item from an
// absent one.
Bytes bytesOfTlv(const Ref<XloginTlv>& tlv) {
    auto raw = std::dynamic_pointer_cast<XloginTlv_Buff>(tlv);
    return raw ? raw->acSigBuff : Bytes{};
}
}  // namespace

XloginSdk::XloginSdk(const std::string& appVersion, std::uint32_t clientType, XloginCallbackProtocol* delegate)
{
    // The agreed key is kept in the shared platform info, so a second XloginSdk reuses the first
    // one's pair. After a failure the share key is still empty; construction goes on, and the next
    // XloginSdk tries again.
    auto& info = XyloginPlatformInfo::shared();
    if (info.ecdhShareKey.empty()) {
        // A fresh pair agreed with the login server's point of this deployment.
        XloginEcdhResult agreed;
        if (XloginEcdh::initShareKey(DeploymentSettings::shared().string("xyloginServerPublicKey"), agreed) == 0) {
            info.ecdhShareKey = agreed.shareKey;
            info.ecdhCliPubKey = agreed.publicKey;
        } else {
            XYLOGIN_LOG(Error, "key agreement with the login server failed");
        }
    }
    manager_ = std::make_unique<UserLoginProcessManager>(kXloginCoreClientVer, versionWord(appVersion), clientType,
                                                         this, delegate);
    quickRequester_ = std::make_unique<XloginQuickLoginRequester>();
}

XloginSdk::~XloginSdk() { detach(); }

// Looked up at each use: tests start every case from a fresh set-up.
XyloginPlatformData& XloginSdk::platform() { return XyloginPlatformData::shared(); }

// A challenge answer still waiting in the run queue looks at detached_ before it touches a
// process, so the flag is set before the manager lets go.
void XloginSdk::detach() {
    tmpProcess_ = nullptr;
    detached_ = true;
    if (manager_) manager_->detach();
}

void XloginSdk::setSdkDispatchQueue(std::shared_ptr<DispatchQueue> queue) {
    // Kept here as well as in the manager, because caculateChallenge posts its answer to this
    // queue; without one, a challenge fails at once with 17. The copy has to come before the move.
    runQueue_ = queue;
    manager_->setProcessDispatchQueue(std::move(queue));
}

std::uint32_t XloginSdk::versionWord(const std::string& appVersion) {
    const auto parts = str::components(appVersion, ".");
    if (parts.size() != 4) return 0;
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = str::wholeNumber<unsigned>(parts[i], 0, 0xFF);
        if (!value) return 0;
        word |= static_cast<std::uint32_t>(*value) << (8 * i);
    }
    return word;
}

bool XloginSdk::isNameAccount(const std::string& account) { return XyloginConfigStore::isPlatNameAccount(account); }

// Locale 0 is ignored and leaves the language as it was; prepareRequest reads a stored 0 as no
// language chosen.
void XloginSdk::setLanguage(std::int32_t localeId) {
    if (localeId != 0) XyloginPlatformInfo::shared().lang = static_cast<std::uint32_t>(localeId);
}

void XloginSdk::setFaceImgType(std::uint16_t type) {
    auto tlv = New<XloginTlv_0x166>();
    tlv->wTlvT = 0x166;
    tlv->setCImgType(static_cast<std::uint8_t>(type & 0xFF));
    manager_->setPublicBasicInfoTlv(tlv);
}

void XloginSdk::setClientPicInfo(std::uint16_t picType, std::uint8_t capType, std::uint8_t picRetType) {
    auto tlv = New<XloginTlv_0x107>();
    tlv->wTlvT = 0x107;
    tlv->wPicType = picType;
    tlv->cCapType = capType;
    tlv->cPicRetType = picRetType;
    manager_->setPublicBasicInfoTlv(tlv);
}

// The limit is tested before the store sees the domain, so with 20 entries a domain that is
// already listed is turned down too.
bool XloginSdk::addDomain(const std::optional<std::string>& domain, std::uint8_t flag) {
    if (!domain || domain->empty()) return false;
    auto& facts = platform().facts();
    if (facts.domainDict().size() >= 20) {
        XYLOGIN_LOG(Info, "Add %s failed.Domain list full", domain->c_str());
        return false;
    }
    facts.addDomain(domain, flag);
    return true;
}

void XloginSdk::setRemortServer(const std::optional<std::string>& host, std::uint16_t port) {
    XYLOGIN_LOG(Info, "Set SDK Remote Server ip:%s  port %d", host.value_or("").c_str(), port);
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    if (host) lists.setHostType(RemortServerList::kHostTypeFixed, host, port);
    lists.setWHostType(RemortServerList::kHostTypeFixed);
    // UIKit views belong to the main thread, and this method may run on another one. The caller
    // does not wait for the alert.
    DispatchQueue::main()->async([] {
        auto& words = XloginWording::singleton();
        auto alert = New<UIAlertView>(words.wording("kWordingTipsFromXYLoginSDK"), words.wording("kWordingUsingTestEnv"),
                                      Weak<UIAlertViewDelegate>(), words.wording("kWordingOK"),
                                      std::vector<std::string>{});
        alert->show();
    });
}

void XloginSdk::setXyloginTimeout(std::uint16_t seconds) {
    XyloginPlatformInfo::shared().stServerinfo().setHostTimeout(seconds);
}

// Writes the stored bytes as lower-case hex in groups of four: 01 02 03 04 05 gives "<01020304
// 05>". A missing id counts as no bytes and gives "<>".
std::string XloginSdk::ksidString() {
    const auto ksid = platform().ksidStore().ksidFromKeyChain().value_or(Bytes{});
    std::string text = "<";
    static constexpr char kKsidDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < ksid.size(); ++i) {
        if (i > 0 && i % 4 == 0) text.push_back(' ');
        text.push_back(kKsidDigits[ksid[i] >> 4]);
        text.push_back(kKsidDigits[ksid[i] & 0x0F]);
    }
    return text + ">";
}

void XloginSdk::clearKsid() { platform().ksidStore().resetKeyChain(); }

void XloginSdk::setDelegate(XloginCallbackProtocol* receiver) {
    XYLOGIN_LOG(Info, "setDelegate=%p", static_cast<void*>(receiver));
    manager_->tmpDelegate = receiver;
}

// Answers for the latest reply, whichever process received it. processOutcome copies the value
// before it acts on the outcome, so it can still be read after a failure has reset that process.
std::uint8_t XloginSdk::serverReplyErrorCode() { return lastReplyCode_; }

int XloginSdk::serverReplyErrorActionType() { return lastReplyActionType_; }

// Turns an engine value into the code for the caller. The switch looks at the low byte, so -1 is
// seen as 255 and becomes kXloginCoreNotStartable. Case 0 also marks the process as on the wire;
// waitingProcess and the start checks then refuse it until the mark is cleared.
std::int32_t XloginSdk::returnValue(int value, UserLoginProcess& process) {
    switch (static_cast<std::uint8_t>(value)) {
    case 0: process.iInProcess = 1; return kXloginCoreSent;
    case 1:
    case 2: return value;
    case 5: return kXloginCoreNoConnection;
    default: return kXloginCoreNotStartable;
    }
}

// ---- password sign-in ----

std::int32_t XloginSdk::loginWithPasswd(const std::string& account, std::uint32_t appid,
                                        const XloginPasswordArg& password, std::uint32_t bitmap,
                                        std::int32_t loginFlag, std::int64_t* tag) {
    // With a tag the caller gets an empty process and its index, to be given back with later
    // answers; without one the default process is used. The index is written even when the start
    // is then refused.
    UserLoginProcess& process = tag ? manager_->emptyUserLoginProcess() : manager_->defaultUserLoginProcess();
    if (tag) *tag = process.dwProcessIndex();
    return __loginWithPasswd(process, trimmedAccount(account), appid, password, bitmap, loginFlag, 0);
}

// Called before a send, so that a language changed between two steps still takes effect. An item
// 0x8 already in the core is updated in place, which keeps its other fields.
void XloginSdk::prepareRequest(UserLoginProcess& process) {
    const auto lang = XyloginPlatformInfo::shared().lang;
    if (lang == 0) return;
    auto tlv = std::dynamic_pointer_cast<XloginTlv_0x8>(process.protocol().basicTlvByTag(0x8));
    if (!tlv) {
        tlv = New<XloginTlv_0x8>();
        tlv->wTlvT = 0x8;
    }
    tlv->dwLocaleID = lang;
    process.protocol().addBasicTlv(tlv);
}

// Can run twice for one sign-in by name. The first call, with from 0, opens the log entry; if
// neither a number nor a salt is known for the name, it sends a look-up and ends.
// nameToUinSucceeded then calls again with from 1 and the arguments saved in the process, and the
// password request goes out.
std::int32_t XloginSdk::__loginWithPasswd(UserLoginProcess& process, const std::string& rawAccount,
                                          std::uint32_t appid, const XloginPasswordArg& password,
                                          std::uint32_t bitmap, std::int32_t loginFlag, std::uint32_t from) {
    const std::string account = trimmedAccount(rawAccount);
    auto& config = platform().config();
    config.setLastLoginUserAccount(account);
    XYLOGIN_LOG(Trace, "tag: %u, LoginFlag %d", process.dwProcessIndex(), loginFlag);
    if (from == 0) process.logBook().setProcessBegin("login", loginFlag == 16 ? 2 : 1, account);

    // The flag fixes the type of the password: text for flag 1, bytes for the rest. A mismatch
    // returns without finish, whose reset would end a sign-in that may be running on this process.
    const bool wantsText = loginFlag == kXloginFlagPlainPassword;
    if (wantsText && std::holds_alternative<Bytes>(password)) {
        XYLOGIN_LOG(Error, "Argc andPasswd:(id)userPasswd should be the type of NSString !!!!!");
        return kXloginCoreNotStartable;
    }
    if (!wantsText && std::holds_alternative<std::string>(password)) {
        XYLOGIN_LOG(Error, "Argc andPasswd:(id)userPasswd should be the type of NSData !!!!!");
        return kXloginCoreNotStartable;
    }
    // State 12 may be started from as well as the idle state, but a request on the wire refuses
    // the start in any state. This too returns without finish, so the running sign-in survives.
    if ((process.iLoginStateValue() != kXloginStateNone && process.iLoginStateValue() != 12) ||
        process.iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Has in Login Process, return error %d", process.iLoginStateValue());
        return kXloginCoreBusy;
    }
    // The whole password counts: a longer one is not cut to 16 characters.
    process.tmpUserAccount = account;
    // The arguments are saved because nameToUinSucceeded restarts the sign-in from them once the
    // server has answered the name look-up.
    process.tmpUserPasswd = password;
    process.dwTmpAppid = appid;
    process.dwTmpByAppid = appid;
    process.tmpflag = loginFlag;
    process.dwTmpBitmap = bitmap;
    process.setILoginState(kXloginStateNone);

    auto& protocol = process.protocol();
    // Common exit: a non-zero value resets the process and closes its log entry, so that the next
    // start is not refused as busy. Zero leaves the process alone, as its reply is still to come.
    auto finish = [&](std::int32_t value) {
        if (value != 0) {
            __resetLoginProcess__(process);
            process.logBook().setProcessEnd("login", static_cast<std::int16_t>(value));
        }
        XYLOGIN_LOG(Info, "__loginWithPasswd return %d", value);
        return value;
    };
    auto setSigBits = [&] {
        if (auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(protocol.basicTlvByTag(0x100)))
            t100->setDwGetSig(bitmap | kXloginBaseSigBits);
    };

    Ref<MemUserAppidSig> record;
    std::uint32_t uin = 0;
    std::optional<std::string> name;
    // Starts as the salt of the SMS-verified sign-in. A salt the server sent for this name
    // replaces it below, except with login flag 32, which has to use the same salt as
    // checkSmsVerifyLoginCode.
    std::uint64_t mUin = XyloginPlatformInfo::shared().ddwSmsVerifyLoginMUin;
    {
        std::lock_guard lock(platform().tablesMutex());
        auto& tickets = platform().sigFile().sigDictionary();
        auto recordFor = [&](const std::string& uinText) {
            auto& slot = tickets[uinText];
            if (!slot) {
                XYLOGIN_LOG(Trace, "Alloc new UserSigBuff for %s", uinText.c_str());
                slot = New<MemUserAppidSig>();
                slot->setUserUin(str::wholeNumber<std::uint32_t>(uinText).value_or(0));
            }
            return slot;
        };
        if (!isNameAccount(account)) {
            record = recordFor(account);
        } else {
            XYLOGIN_LOG(Info, "account is a name");
            protocol.addBasicTlv(New<XloginTlv_String>(0x112, account));
            const auto names = config.nameDictionary();
            if (auto it = names.find(account); it != names.end()) {
                XYLOGIN_LOG(Info, "name found uin");
                record = recordFor(it->second);
            } else if (auto salt = protocol.basicTlvByTag(0x183)) {
                // A salt without a number: the look-up has already been answered. No record is
                // taken, so uin stays 0 and the ticket is made for the name.
                name = account;
                if (loginFlag != 32) {
                    const Bytes value = bytesOfTlv(salt);
                    mUin = 0;
                    // Up to eight bytes are read, highest first: 00 00 00 00 00 00 01 02 gives
                    // 258. A shorter value uses the bytes it has, so 01 02 alone gives 258 too.
                    for (std::size_t i = 0; i < 8 && i < value.size(); ++i) mUin = (mUin << 8) | value[i];
                }
            } else {
                XYLOGIN_LOG(Info, "name not found uin, need to get rand salt");
                // The password request cannot be built yet. The look-up goes out with uin 0 in the
                // package head, and this state makes processOutcome pass a success to
                // nameToUinSucceeded.
                process.setILoginState(kXloginStateNameToUin);
                protocol.setPkgHeadUin(0);
                protocol.setSrcAppid(appid, process.dwTmpSubAppid, appid, process.dwTmpSubAppid);
                setSigBits();
                prepareRequest(process);
                return finish(returnValue(process.nameToUin(), process));
            }
        }
        if (record) uin = record->userUin();
    }

    protocol.setPkgHeadUin(uin);
    process.logBook().setPkgHeadUin(uin);
    protocol.setSrcAppid(appid, process.dwTmpSubAppid, appid, process.dwTmpSubAppid);
    process.logBook().setDstAppid(appid, process.dwTmpSubAppid);
    setSigBits();
    XYLOGIN_LOG(Info, "get sig bitmap=0x%x", bitmap | kXloginBaseSigBits);
    if (appid == 16) setFaceImgType(1);
    prepareRequest(process);
    process.setILoginState(kXloginStatePassword);

    Bytes key;
    std::optional<Bytes> noPicSig;
    // Flags 1, 3 and 32 build a new ticket from the password; other flags decode a saved one. Text
    // is hashed with MD5 to 16 bytes, while bytes count as a finished digest, of which at most the
    // first 16 are taken: 20 bytes give 16, 10 stay 10.
    if (loginFlag == 1 || loginFlag == 3 || loginFlag == 32) {
        if (const auto* text = std::get_if<std::string>(&password)) {
            key.resize(16);
            md5Digest(key.data(), reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
        } else if (const auto* bytes = std::get_if<Bytes>(&password)) {
            key.assign(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(16, bytes->size())));
        }
        XYLOGIN_LOG(Info, "Gen SIG Login Remember Pwd ddwTGTGTUin %u", uin);
        // The ticket lands in process.tmpTGTGT, which protocolLoginSuccess later hands on with the
        // reply. Flag 32 turns the argument after it from 1 into 3.
        if (!protocol.genTGTGTbyPasswd(key, uin, 1, *process.tmpTGTGT, loginFlag == 32 ? 3 : 1, mUin, name))
            return finish(kXloginCoreNotStartable);
    } else {
        XYLOGIN_LOG(Info, "Login with pwd SIG");
        // A ticket saved for this uin wins over the caller's bytes, which serve when nothing is
        // saved.
        std::optional<Bytes> data = config.pwdSigUser(uin);
        if (!data || data->empty()) {
            if (const auto* bytes = std::get_if<Bytes>(&password)) data = *bytes;
        }
        // Locked anew, since the block above has let go. Decoding needs a record, ticket data and
        // the key from the key chain; a name with a salt but no number has no record and ends here
        // as undecodable.
        std::lock_guard lock(platform().tablesMutex());
        const auto storageKey = platform().ksidStore().tgtgtKeyFromKeyChain();
        if (!record || !data || !storageKey ||
            record->decodeUserPwdSigData(*data, appid, *storageKey, *process.tmpTGTGT) != 0) {
            XYLOGIN_LOG(Error, "decode ERROR");
            __resetLoginProcess__(process);
            process.logBook().setProcessEnd("login", kXloginCoreUndecodable);
            return kXloginCoreUndecodable;
        }
        noPicSig = config.noPicSigUser(uin);
    }
    // The engine's value is returned as it came and does not pass through returnValue, so the
    // on-the-wire mark is set by hand.
    const int value = process.loginWithPasswd(noPicSig, static_cast<std::uint8_t>(loginFlag & 0xFF));
    XYLOGIN_LOG(Info, "returnValue %d", value);
    // The request is on the wire: a prompt answer now is refused as busy.
    if (value == 0) process.iInProcess = 1;
    return finish(value);
}

// ---- ticket exchange ----

std::int32_t XloginSdk::loginByExchangeSig(const std::string& account, std::uint32_t byAppid, std::uint32_t forAppid,
                                           std::uint32_t bitmap,
                                           const std::optional<std::vector<std::uint32_t>>& otherAppids,
                                           std::int64_t* tag) {
    UserLoginProcess& process = tag ? manager_->emptyUserLoginProcess() : manager_->defaultUserLoginProcess();
    if (tag) *tag = process.dwProcessIndex();
    // Tells the private method whether the log entry is already open: it is opened here when
    // further app ids are given, and there otherwise.
    std::uint32_t from = 0;
    if (otherAppids) {
        process.logBook().setProcessBegin("exchg");
        from = 1;
    }
    return __loginByExchangeSig(process, account, byAppid, forAppid, bitmap, from, otherAppids);
}

// Trades a ticket the account already has for tickets of forAppid. The source is the remembered
// password ticket with its picture-free signature, or else the TGT of byAppid. Both are looked up
// under the lock; the request is built and sent after its release.
std::int32_t XloginSdk::__loginByExchangeSig(UserLoginProcess& process, const std::string& rawAccount,
                                             std::uint32_t byAppid, std::uint32_t forAppid, std::uint32_t bitmap,
                                             std::uint32_t from,
                                             const std::optional<std::vector<std::uint32_t>>& otherAppids) {
    const std::string account = trimmedAccount(rawAccount);
    XYLOGIN_LOG(Info, "tagexchange userAccount: %s byAppid:0x%x forAppid:0x%x sigBitmap: 0x%x", account.c_str(),
                byAppid, forAppid, bitmap);
    if (from == 0) process.logBook().setProcessBegin("exchg");
    // Stricter than the password start: state 12 is refused as well. The list of further app ids
    // is set after this check, so a refused call does not change the running request.
    if (process.iLoginStateValue() != kXloginStateNone || process.iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Has in Login Process, return error");
        return kXloginCoreBusy;
    }
    if (otherAppids) process.protocol().setOtherAppidList(*otherAppids, 1024);
    // Everything below is this request's own: its app ids, never those a
    // previous sign-in left in the process or the core.
    process.tmpflag = 1;
    process.setILoginState(kXloginStateExchange);
    process.tmpUserAccount = account;
    process.dwTmpAppid = forAppid;
    process.dwTmpByAppid = byAppid;
    process.dwTmpBitmap = bitmap;
    auto finish = [&](std::int32_t value) {
        if (value != 0) {
            __resetLoginProcess__(process);
            process.logBook().setProcessEnd("exchg", static_cast<std::int16_t>(value));
        }
        return value;
    };

    Ref<MemSig> tgt;
    auto a1 = New<MemSig>();
    std::optional<Bytes> noPicSig;
    std::uint32_t uin = 0;
    {
        std::lock_guard lock(platform().tablesMutex());
        auto& config = platform().config();
        // A name without a stored number leaves this text empty and is stopped by the number
        // check. That check stands before the table access because operator[] would otherwise add
        // an entry under a key that is no number.
        std::string uinText = account;
        if (isNameAccount(account)) {
            const auto names = config.nameDictionary();
            auto it = names.find(account);
            uinText = it == names.end() ? std::string() : it->second;
        }
        const auto number = str::wholeNumber<unsigned long>(uinText);
        if (!number) {
            XYLOGIN_LOG(Error, "uinStr NULL, can not proceed.");
            return finish(kXloginCoreNotStartable);
        }
        auto& slot = platform().sigFile().sigDictionary()[uinText];
        if (!slot) {
            XYLOGIN_LOG(Trace, "Alloc new UserSigBuff for %s", uinText.c_str());
            slot = New<MemUserAppidSig>();
            slot->setUserUin(static_cast<std::uint32_t>(*number));
        }
        const Ref<MemUserAppidSig> record = slot;
        uin = record->userUin();
        // byAppid 0 leaves the choice to the record: forAppid's own TGT if there is one, else the
        // top-priority app id. For forAppid 100 without a TGT and a top priority of 200, the
        // exchange runs by 200.
        if (byAppid == 0) byAppid = record->sigByAppid(forAppid, "TGT") ? forAppid : record->topPriorityAppid();

        // The remembered password ticket with its picture-free signature
        // comes first; it needs a ticket that really decodes.
        bool decoded = false;
        if (auto data = config.pwdSigUser(uin); data && !data->empty()) {
            const auto storageKey = platform().ksidStore().tgtgtKeyFromKeyChain();
            decoded = storageKey && record->decodeUserPwdSigData(*data, byAppid, *storageKey, *a1) == 0;
            if (!decoded) XYLOGIN_LOG(Error, "decode ERROR");
        }
        // Both halves are needed, a ticket that decoded and a signature that is not empty; with
        // one missing the TGT is used. The decoded ticket brings its own app id, which replaces
        // byAppid for this request.
        if (auto picFree = config.noPicSigUser(uin); decoded && picFree && !picFree->empty()) {
            XYLOGIN_LOG(Info, "find TGTGT and NoPicSig and use them for exchange, appid = %d", a1->dwAppid);
            process.dwTmpByAppid = a1->dwAppid;
            noPicSig = picFree;
        } else {
            process.dwTmpByAppid = byAppid;
            tgt = record->sigByAppid(byAppid, "TGT");
            if (!tgt) return finish(kXloginCoreNotStartable);
            XYLOGIN_LOG(Trace, "find TGT and use it for exchange");
        }
    }

    auto& protocol = process.protocol();
    protocol.setPkgHeadUin(uin);
    process.logBook().setPkgHeadUin(uin);
    // The source app id is read from the process and not from the parameter, because the block
    // above may have taken it from the decoded ticket.
    protocol.setSrcAppid(process.dwTmpByAppid, 1, process.dwTmpAppid, process.dwTmpSubAppid);
    process.logBook().setDstAppid(process.dwTmpAppid, process.dwTmpSubAppid);
    if (auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(protocol.basicTlvByTag(0x100)))
        t100->setDwGetSig(bitmap | kXloginBaseSigBits);
    if (process.dwTmpAppid == 16) setFaceImgType(1);
    prepareRequest(process);
    XYLOGIN_LOG(Info, "tagexchange from userLoginProcess. userAccount: %s byAppid:0x%x forAppid:0x%x sigBitmap: 0x%x",
                process.tmpUserAccount.c_str(), process.dwTmpByAppid, process.dwTmpAppid, process.dwTmpBitmap);
    // noPicSig tells which source was chosen: when it is set a1 has been decoded, and when it is
    // not tgt was checked for null, so the dereference below holds either way. tmpTGTGT keeps a1
    // for protocolLoginSuccess.
    if (noPicSig) process.tmpTGTGT = a1;
    const int value = noPicSig ? process.exchangeSigWithNoPicSig(*a1, noPicSig) : process.exchangeSig(*tgt);
    return finish(returnValue(value, process));
}

// Exchange with tickets handed in by the caller instead of read from the table. The busy check is
// made here too, before the log entry and the app id list, so that a running request keeps its
// own.
std::int32_t XloginSdk::loginByExchangeSig(const Ref<MemSig>& tgt, const Ref<MemSig>& d2, const std::string& account,
                                           std::uint32_t appid, std::uint32_t bitmap,
                                           const std::vector<std::uint32_t>& otherAppids, std::int64_t* tag) {
    UserLoginProcess& process = tag ? manager_->emptyUserLoginProcess() : manager_->defaultUserLoginProcess();
    if (tag) *tag = process.dwProcessIndex();
    if (process.iLoginStateValue() != kXloginStateNone || process.iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Has in Login Process, return error");
        return kXloginCoreBusy;
    }
    process.logBook().setProcessBegin("exchgD2");
    process.protocol().setOtherAppidList(otherAppids, 1024);
    return __loginByExchangeSig(process, tgt, d2, account, appid, bitmap, 1);
}

std::int32_t XloginSdk::__loginByExchangeSig(UserLoginProcess& process, const Ref<MemSig>& tgt, const Ref<MemSig>& d2,
                                             const std::string& rawAccount, std::uint32_t appid, std::uint32_t bitmap,
                                             std::uint32_t from) {
    const std::string account = trimmedAccount(rawAccount);
    if (from == 0) process.logBook().setProcessBegin("exchgD2");
    if (process.iLoginStateValue() != kXloginStateNone || process.iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Has in Login Process, return error");
        return kXloginCoreBusy;
    }
    process.tmpflag = 1;
    process.setILoginState(kXloginStateExchangeByD2);
    process.tmpUserAccount = account;
    process.dwTmpAppid = appid;
    // The handed-over tickets belong to this request's app id, not to
    // whatever an earlier sign-in left in the process.
    process.dwTmpByAppid = appid;
    process.dwTmpBitmap = bitmap;
    auto finish = [&](std::int32_t value) {
        if (value != 0) {
            __resetLoginProcess__(process);
            process.logBook().setProcessEnd("exchgD2", static_cast<std::int16_t>(value));
        }
        return value;
    };
    // The number is bounded because it is narrowed to 32 bits below; 4294967296 is refused instead
    // of turning into 0. A name is refused because no table is consulted here. The state has
    // already changed, so a refusal goes through finish to put the process back.
    const auto number = str::wholeNumber<unsigned long>(account, 0, 0xFFFFFFFFul);
    if (!tgt || !d2 || isNameAccount(account) || !number) return finish(kXloginCoreNotStartable);

    auto& protocol = process.protocol();
    const auto uin = static_cast<std::uint32_t>(*number);
    protocol.setPkgHeadUin(uin);
    process.logBook().setPkgHeadUin(uin);
    protocol.setSrcAppid(process.dwTmpByAppid, 1, appid, process.dwTmpSubAppid);
    process.logBook().setDstAppid(appid, process.dwTmpSubAppid);
    if (auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(protocol.basicTlvByTag(0x100)))
        t100->setDwGetSig(bitmap | kXloginBaseSigBits);
    if (appid == 16) setFaceImgType(1);
    prepareRequest(process);
    return finish(returnValue(process.exchangeSigByD2(*tgt, *d2), process));
}

// Writes an account's tickets into a buffer for the loginByExchangeSig overload that takes
// jumpBuff; both sides use the GUID of the platform info. The table is searched with find, so
// asking for an unknown account adds no record. An unknown name, a missing record and a failed
// encoding give none.
std::optional<Bytes> XloginSdk::userSigBuff(const std::string& rawAccount, std::uint32_t appid) {
    const std::string account = trimmedAccount(rawAccount);
    std::lock_guard lock(platform().tablesMutex());
    std::string uinText = account;
    if (isNameAccount(account)) {
        const auto names = platform().config().nameDictionary();
        auto it = names.find(account);
        if (it == names.end()) {
            XYLOGIN_LOG(Info, "cannot find name -> uin");
            return std::nullopt;
        }
        uinText = it->second;
    }
    auto& tickets = platform().sigFile().sigDictionary();
    auto it = tickets.find(uinText);
    if (it == tickets.end() || !it->second) {
        XYLOGIN_LOG(Info, "userSig is nil");
        return std::nullopt;
    }
    Bytes out;
    out.reserve(100);
    if (!it->second->encodeUserJumpLoginBuff(appid, XyloginPlatformInfo::shared().guid, out)) {
        XYLOGIN_LOG(Info, "encodeUserJumpLoginBuff error");
        return std::nullopt;
    }
    return out;
}

// Decodes into new objects before a process is picked, so a bad buffer changes neither a process
// nor the tables. A negative decode result or a uin of 0 counts as undecodable.
std::int32_t XloginSdk::loginByExchangeSig(const Bytes& jumpBuff, const std::string& rawAccount, std::uint32_t appid,
                                           std::uint32_t bitmap, const std::vector<std::uint32_t>& otherAppids,
                                           std::int64_t* tag) {
    const std::string account = trimmedAccount(rawAccount);
    auto record = New<MemUserAppidSig>();
    auto ticket = New<MemSig>();
    if (record->decodeUserJumpLoginBuff(jumpBuff, XyloginPlatformInfo::shared().guid, *ticket) < 0 ||
        record->userUin() == 0) {
        XYLOGIN_LOG(Error, "decode JumpLoginBuff error");
        return kXloginCoreUndecodable;
    }
    XYLOGIN_LOG(Trace, "loginByExchangeSig decode Succ");
    UserLoginProcess& process = tag ? manager_->emptyUserLoginProcess() : manager_->defaultUserLoginProcess();
    if (tag) *tag = process.dwProcessIndex();
    // A running sign-in keeps the records it works with.
    if (process.iLoginStateValue() != kXloginStateNone || process.iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Has in Login Process, return error");
        return kXloginCoreBusy;
    }
    {
        // The exchange below looks the account up again, so the record, its ticket and, for a
        // name, the number have to be stored before it starts. The block ends first because that
        // call locks tablesMutex itself. An earlier record under the same number is replaced.
        std::lock_guard lock(platform().tablesMutex());
        record->setSig(ticket);
        platform().sigFile().sigDictionary()[std::to_string(record->userUin())] = record;
        if (isNameAccount(account)) platform().config().setNameToConfig(account, record->userUin());
    }
    process.logBook().setProcessBegin("exchg");
    return __loginByExchangeSig(process, account, ticket->dwAppid, appid, bitmap, 1, otherAppids);
}

// ---- computational challenge ----

void XloginSdk::caculateChallenge(UserLoginProcess& process) {
    // Answers the computational task of item 0x122 in three hops: the search on a background
    // queue, the return to the run queue, then challengeSearched, which sends the answer. Without
    // the item or a run queue the sign-in fails with 17.
    auto challenge = std::dynamic_pointer_cast<XloginTlv_0x122>(process.protocol().basicTlvByTag(0x122));
    tmpProcess_ = &process;
    process.disconnect();
    XYLOGIN_LOG(Info, "caculateChallenge enter");
    if (!challenge || !runQueue_) {
        challengeFailed(process, 17);
        return;
    }
    // Marked in process while the search runs, so that no other start or
    // answer slips in; the search itself runs off the run queue so that
    // no caller waits for up to 10001 exponentiations.
    process.iInProcess = 1;
    // The search gets these two values and no reference to the process, which may be reset or used
    // for another sign-in meanwhile. The weak pointer likewise lets the SDK object go away during
    // a long search.
    const auto index = process.dwProcessIndex();
    const auto generation = process.resetGeneration();
    std::weak_ptr<XloginSdk> weakSelf = weak_from_this();
    auto searchQueue = challengeQueue_ ? challengeQueue_ : DispatchQueue::global();
    searchQueue->async([weakSelf, challenge, index, generation, runQueue = runQueue_] {
        const auto answer = XloginChallengeSearch::search(challenge->G, challenge->N, challenge->Y, challenge->S);
        runQueue->async([weakSelf, challenge, index, generation, answer] {
            auto self = weakSelf.lock();
            // The answer counts only if the SDK is alive and attached, the tag still finds the
            // same index, and no reset has happened. If the generation was 3 at the start and is 4
            // now, the answer is dropped without a callback.
            if (!self || self->detached_) return;
            auto* current = self->manager_->userLoginProcessByTag(index);
            if (!current || current->dwProcessIndex() != index || current->resetGeneration() != generation) {
                XYLOGIN_LOG(Info, "challenge answer dropped: the sign-in was reset");
                return;
            }
            self->challengeSearched(*current, challenge, answer);
        });
    });
}

void XloginSdk::challengeSearched(UserLoginProcess& process, const Ref<XloginTlv_0x122>& challenge,
                                  const XloginChallengeAnswer& answer) {
    process.iInProcess = 0;
    if (answer.outcome != XloginChallengeAnswer::Outcome::Found) {
        // No exponent in the range fits: sending the last one tried would
        // only be refused, so the sign-in fails here.
        XYLOGIN_LOG(Warn, "challenge search failed after %u tries", answer.tries);
        challengeFailed(process, 17);
        return;
    }
    // The reply repeats G, N and Y of the task and adds the exponent found and the time spent. It
    // has to be in the core before checkChallenge is called.
    auto reply = New<XloginTlv_0x123>();
    reply->wTlvT = 0x123;
    reply->G = challenge->G;
    reply->N = challenge->N;
    reply->Y = challenge->Y;
    reply->X = answer.x;
    reply->dwCalTime = answer.calTimeMs;
    process.protocol().addBasicTlv(reply);
    XYLOGIN_LOG(Info, "costtime = %u", answer.calTimeMs);
    prepareRequest(process);
    const std::int32_t result = returnValue(process.checkChallenge(answer.calTimeMs), process);
    if (result == 0) {
        process.logBook().setProcessStep(std::nullopt, 0);
        return;
    }
    challengeFailed(process, result);
}

// Ends a sign-in whose task could not be answered. The log gets 17 whatever the code, while the
// receiver gets the code itself. __loginFailed comes before the reset, because it reads the login
// state to choose the callback.
void XloginSdk::challengeFailed(UserLoginProcess& process, std::int32_t code) {
    process.logBook().setProcessEnd(std::nullopt, 17);
    __loginFailed(process, code, loginFailedErrInfo(static_cast<std::uint16_t>(code & 0xFFFF)));
    XYLOGIN_LOG(Warn, "登录失败请稍后重试：0x12");
    // Ended here, so that the next sign-in on this process can start.
    process.disconnect();
    __resetLoginProcess__(process);
}

// ---- picture prompt answers ----

UserLoginProcess* XloginSdk::waitingProcess(std::int64_t tag) {
    // Guard of the answer methods, which return kXloginCoreBusy on null. An idle process and one
    // on the wire are refused alike.
    auto* process = manager_->userLoginProcessByTag(tag);
    // Idle, or a request still on the wire: nothing waits for an answer.
    if (!process || process->iLoginStateValue() == kXloginStateNone || process->iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Not in Login Process, return error");
        return nullptr;
    }
    return process;
}

// Shared last step of the answers. The mapped code is logged as a step and not as an end, and
// nothing is reset, so after a failed send the process still waits and the caller can try again.
std::int32_t XloginSdk::sendAnswer(UserLoginProcess& process, int engineValue) {
    const std::int32_t result = returnValue(engineValue, process);
    process.logBook().setProcessStep(std::nullopt, static_cast<std::int16_t>(result));
    return result;
}

std::int32_t XloginSdk::refreshPictureData(const std::string&, std::int64_t tag) {
    auto* process = waitingProcess(tag);
    if (!process) return kXloginCoreBusy;
    prepareRequest(*process);
    return sendAnswer(*process, process->refreshPic());
}

// The typed code goes out in item 0x2 together with the signature that came with the picture in
// item 0x105. Without that item no signature is set.
std::int32_t XloginSdk::checkPictureAndLogin(const std::string&, const std::string& code, std::int64_t tag) {
    auto* process = waitingProcess(tag);
    if (!process) return kXloginCoreBusy;
    auto answer = New<XloginTlv_0x2>();
    answer->wTlvT = 0x2;
    answer->wPicSigVer = 2;
    answer->sCode = code;
    if (auto picture = std::dynamic_pointer_cast<XloginTlv_0x105>(process->protocol().basicTlvByTag(0x105)))
        answer->acEncryptKey = picture->acSig;
    process->protocol().addBasicTlv(answer);
    prepareRequest(*process);
    return sendAnswer(*process, process->checkPic());
}

std::int32_t XloginSdk::checkWebVerifyAndLogin(const std::string&, const Bytes& sig, std::int64_t tag) {
    auto* process = waitingProcess(tag);
    if (!process) return kXloginCoreBusy;
    return __checkWebVerifyAndLogin(*process, sig);
}

// Uses the same engine call as a typed code. If the factory gives no byte item for 0x193 nothing
// is sent, and the process goes on waiting.
std::int32_t XloginSdk::__checkWebVerifyAndLogin(UserLoginProcess& process, const Bytes& sig) {
    // The page's ticket goes out in the picture check instead of a code.
    auto ticket = std::dynamic_pointer_cast<XloginTlv_Buff>(XloginTlvFactory::initTlvWithTag(0x193));
    if (!ticket) return kXloginCoreNotStartable;
    ticket->acSigBuff = sig;
    process.protocol().addBasicTlv(ticket);
    prepareRequest(process);
    return sendAnswer(process, process.checkPic());
}

std::int32_t XloginSdk::refreshSmsCode(const std::string&, std::uint32_t smsAppId, std::uint8_t mobileType,
                                       std::int64_t tag) {
    auto* process = waitingProcess(tag);
    if (!process) return kXloginCoreBusy;
    auto app = New<XloginTlv_0x17a>();
    app->wTlvT = 0x17a;
    app->dwSmsAppId = smsAppId;
    auto type = New<XloginTlv_0x197>();
    type->wTlvT = 0x197;
    type->ucMobileType = mobileType;
    process->protocol().addBasicTlv(app);
    process->protocol().addBasicTlv(type);
    prepareRequest(*process);
    return sendAnswer(*process, process->refreshSmsCode());
}

// negotiateSecGUID has to run before the send, because it puts item 0x401 into the core and notes
// this process as pending.
std::int32_t XloginSdk::checkSmsCodeAndLogin(const std::string&, const std::string& code, std::uint8_t verifyType,
                                             std::int64_t tag) {
    auto* process = waitingProcess(tag);
    if (!process) return kXloginCoreBusy;
    auto answer = New<XloginTlv_0x17c>();
    answer->wTlvT = 0x17c;
    answer->sSmsCode = code;
    auto type = New<XloginTlv_0x198>();
    type->wTlvT = 0x198;
    type->ucVerifyType = verifyType;
    process->protocol().addBasicTlv(answer);
    process->protocol().addBasicTlv(type);
    prepareRequest(*process);
    // The check goes out whether or not a secure GUID could be prepared.
    XYLOGIN_LOG(Info, "negotiateSecGUID ret:%d", negotiateSecGUID(*process) ? 1 : 0);
    return sendAnswer(*process, process->checkSmsCode());
}

// ---- quick login through the IM app, granting side ----

std::int32_t XloginSdk::quickLoginStart(const NSURL& url, const std::string& account,
                                        const std::string& sourceApplication, const XloginQuickLoginClaim& claimed,
                                        std::int64_t* tag) {
    // The grant object lives for this call. quickLoginSucceeded later runs on a new one, so
    // nothing can be kept in it between the steps.
    return XloginQuickLoginGrant(*this).quickLoginStart(url, account, sourceApplication, claimed, tag);
}

std::int32_t XloginSdk::quickLoginCancelled(const NSURL& url, const XloginQuickLoginClaim& claimed,
                                            std::int64_t* tag) {
    return XloginQuickLoginGrant(*this).quickLoginCancelled(url, claimed, tag);
}

// ---- the SMS-verified sign-in ----

std::int32_t XloginSdk::checkSmsVerifyLoginAccount(const std::string& rawPhone, std::uint32_t appid,
                                                   std::int64_t* tag) {
    // A null tag or -1 selects the default process, another value an empty one. The tag is then
    // overwritten with 0 or the index, so a caller that passed -1 goes on with 0 in the later
    // steps.
    std::int64_t wanted = tag ? *tag : -1;
    UserLoginProcess& process =
        wanted == -1 ? manager_->defaultUserLoginProcess() : manager_->emptyUserLoginProcess();
    // Tag 0 names the default process, whatever index it took.
    if (tag) *tag = wanted == -1 ? 0 : process.dwProcessIndex();
    XYLOGIN_LOG(Info, "dwProcessIndex tag: %lld vs %u", static_cast<long long>(wanted), process.dwProcessIndex());
    process.logBook().setProcessBegin("smsverifylogin");
    const std::string phone = trimmedAccount(rawPhone);
    process.setILoginState(kXloginStateSmsVerifyAccount);
    auto& protocol = process.protocol();
    if (auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(protocol.basicTlvByTag(0x100))) {
        t100->setDwGetSig(kXloginBaseSigBits);
        t100->setDwAppID(appid);
    }
    // The phone takes the place of a name in item 0x112; saveSmsVerifyName reads it back after a
    // success.
    protocol.addBasicTlv(New<XloginTlv_String>(0x112, phone));
    process.tmpUserAccount = phone;
    process.dwTmpAppid = appid;
    process.dwTmpByAppid = appid;
    prepareRequest(process);
    return sendAnswer(process, process.checkSmsVerifyLoginAccount());
}

// Unlike waitingProcess this does not look at the login state, so the next step may start as soon
// as the last reply is in.
UserLoginProcess* XloginSdk::smsVerifyProcess(std::int64_t tag) {
    auto* process = manager_->userLoginProcessByTag(tag);
    // A step of this process is still on the wire: this one may not overtake it.
    if (!process || process->iInProcess == 1) {
        XYLOGIN_LOG(Warn, "Not in Login Process, return error");
        return nullptr;
    }
    return process;
}

// The state is set before the send because processOutcome and smsVerifyStepSucceeded choose by it
// what the reply leads to.
std::int32_t XloginSdk::refreshSmsVerifyLoginCode(const std::string& account, std::int64_t tag) {
    auto* process = smsVerifyProcess(tag);
    if (!process) return kXloginCoreBusy;
    XYLOGIN_LOG(Warn, "__refreshSmsVerifyLoginCode: %s", account.c_str());
    process->setILoginState(kXloginStateSmsVerifyRefresh);
    prepareRequest(*process);
    return sendAnswer(*process, process->refreshSmsVerifyLoginCode());
}

std::int32_t XloginSdk::checkSmsVerifyLoginCode(const std::string& account, const std::string& code,
                                                std::int64_t tag) {
    auto* process = smsVerifyProcess(tag);
    if (!process) return kXloginCoreBusy;
    auto& protocol = process->protocol();
    auto answer = New<XloginTlv_0x127>();
    answer->wTlvT = 0x127;
    process->setILoginState(kXloginStateSmsVerifyCode);
    answer->msgCode = code;
    if (auto server = std::dynamic_pointer_cast<XloginTlv_0x126>(protocol.basicTlvByTag(0x126))) {
        answer->wVer = server->wVer;
        answer->randData = server->randData;
    }
    protocol.addBasicTlv(answer);

    // K is the digest of fresh secure random bytes; the server learns only
    // the digest of K and its salt, which later opens the sign-in's A1.
    Bytes seed(16);
    // A failure of the random source stops here, before the stored key, phone and flag are
    // changed.
    if (!secureRandomBytes(seed.data(), seed.size())) return kXloginCoreNotStartable;
    Bytes key(16);
    md5Digest(key.data(), seed.data(), seed.size());
    const std::uint64_t salt = XyloginPlatformInfo::shared().ddwSmsVerifyLoginMUin;
    // The hashed input is the 16 key bytes followed by the 8 salt bytes, 24 in all. The salt has
    // to be the value that __loginWithPasswd uses with login flag 32.
    Bytes source = key;
    appendU64(source, salt);
    Bytes digest(16);
    md5Digest(digest.data(), source.data(), source.size());
    XYLOGIN_LOG(Info, "MUIN: %llu, tag: %u", static_cast<unsigned long long>(salt), process->dwProcessIndex());
    // The key is kept in the platform data with the phone it belongs to, so it outlives a reset of
    // this process; the request gets the digest.
    auto& stored = platform().smsVerifyLogin();
    stored.cSmsVerifyLoginFlag = 1;
    stored.SmsVerifyLoginPhone = account;
    stored.mVerifyLoginPassWordMd5 = key;

    auto proof = New<XloginTlv_0x184>();
    proof->wTlvT = 0x184;
    proof->sMS2 = digest;
    protocol.addBasicTlv(proof);
    prepareRequest(*process);
    return sendAnswer(*process, process->checkSmsVerifyLoginCode());
}

// Without a phone in item 0x112 nothing is stored; without a number in item 0x113 the phone is
// stored with 0.
void XloginSdk::saveSmsVerifyName(UserLoginProcess& process) {
    auto& protocol = process.protocol();
    auto name = std::dynamic_pointer_cast<XloginTlv_String>(protocol.basicTlvByTag(0x112));
    if (!name || !name->sString) return;
    auto number = std::dynamic_pointer_cast<XloginTlv_0x113>(protocol.basicTlvByTag(0x113));
    platform().config().setNameToConfig(*name->sString, number ? number->dwUin : 0);
}

// The login state tells which step the reply belongs to. After the account check and after a
// refresh the user is asked for the code; the default branch is the code check, which ends the SMS
// part.
void XloginSdk::smsVerifyStepSucceeded(UserLoginProcess& process) {
    switch (process.iLoginStateValue()) {
    case kXloginStateSmsVerifyAccount:
        saveSmsVerifyName(process);
        tmpProcess_ = &process;
        process.resetEcdhBackSig();
        XYLOGIN_LOG(Trace, "CHECK_SMS_VERIFY_LOGIN_ACCOUNT succ next REFRESH_SMS_VERIFY_LOGIN_CODE");
        protocolInputSmsCodeBySmsVerifyLogin(process);
        break;
    case kXloginStateSmsVerifyRefresh: protocolInputSmsCodeBySmsVerifyLogin(process); break;
    default:
        saveSmsVerifyName(process);
        protocolSmsCodeSuccessBySmsVerifyLogin(process);
        break;
    }
}

// Prompts for the code and leaves the process waiting with its state unchanged. Missing limits in
// item 0x182 are reported as 0. The message of item 0x181 is passed as Base64, as its bytes need
// not be text.
void XloginSdk::protocolInputSmsCodeBySmsVerifyLogin(UserLoginProcess& process) {
    tmpProcess_ = &process;
    process.logBook().setProcessStep(std::nullopt, 208);
    auto& protocol = process.protocol();
    std::uint16_t count = 0, timeout = 0;
    if (auto limits = std::dynamic_pointer_cast<XloginTlv_0x182>(protocol.basicTlvByTag(0x182))) {
        count = limits->wMsgCnt;
        timeout = limits->wTimeOut;
    }
    const Bytes message = bytesOfTlv(protocol.basicTlvByTag(0x181));
    const std::string text = base64Encode(std::string_view(reinterpret_cast<const char*>(message.data()), message.size()));
    if (process.sdkDelegate)
        process.sdkDelegate->inputSmsCodeBySmsVerifyLogin(count, timeout, text, process.dwProcessIndex());
    process.disconnect();
    process.iInProcess = 0;
}

// Reports that the code was accepted. The process is not reset here, so its login state and items
// stay.
void XloginSdk::protocolSmsCodeSuccessBySmsVerifyLogin(UserLoginProcess& process) {
    tmpProcess_ = &process;
    process.logBook().setProcessStep(std::nullopt, 208);
    if (process.sdkDelegate) process.sdkDelegate->SmsCodeSuccessBySmsVerifyLogin(process.dwProcessIndex());
    process.disconnect();
    process.iInProcess = 0;
}

// This sign-in has a failure callback of its own, so __loginFailed is not used. The error details
// may be null, which the log line allows for.
void XloginSdk::smsVerifyLoginFailed(UserLoginProcess& process, std::int32_t result,
                                     const Ref<XloginErrInfo>& errInfo) {
    XYLOGIN_LOG(Warn, "短信登录失败, rst=0x%x, code=0x%x, state=%d", result, errInfo ? errInfo->wErrorCode : 0,
                process.iLoginStateValue());
    process.setILoginState(kXloginStateNone);
    process.iInProcess = 0;
    process.logBook().setProcessEnd("smsverifylogin", static_cast<std::int16_t>(result));
    if (process.sdkDelegate) process.sdkDelegate->SmsVerifyLoginFailed(result, errInfo, process.dwProcessIndex());
    process.disconnect();
    __resetLoginProcess__(process);
}

// ---- secure GUID ----

bool XloginSdk::negotiateSecGUID(UserLoginProcess& process) {
    // The pending note is cleared first, so a failure further down leaves none behind. It is
    // filled again at the end with this process's index, once item 0x401 is in the core.
    platform().secGuidPending() = XyloginSecGuidPending{};
    Bytes salt, seed;
    bool hasSalt = false, hasSeed = false;
    // Salt and seed can lie under any app id, so the whole list is walked; of several the last one
    // counts. Presence is noted apart from the bytes, because a present item may be empty.
    for (const auto& [tagText, byAppid] : process.protocol().reslutSigTlvList()) {
        for (const auto& [appid, tlv] : byAppid) {
            if (!tlv) continue;
            if (tlv->wTlvT == 0x402) {
                salt = bytesOfTlv(tlv);
                hasSalt = true;
            } else if (tlv->wTlvT == 0x403) {
                seed = bytesOfTlv(tlv);
                hasSeed = true;
            }
        }
    }
    std::optional<Bytes> secG;
    if (hasSalt && hasSeed) secG = platform().identity().generateSecGUID_SecG(salt, seed);
    if (!secG) {
        XYLOGIN_LOG(Warn, "SecGUID not complete, RandSeed:%zu, Salt:%zu", seed.size(), salt.size());
        return false;
    }
    auto& protocol = process.protocol();
    if (auto existing = std::dynamic_pointer_cast<XloginTlv_Buff>(protocol.basicTlvByTag(0x401)))
        existing->acSigBuff = *secG;
    else
        protocol.addBasicTlv(New<XloginTlv_Buff>(0x401, *secG));
    auto& pending = platform().secGuidPending();
    pending.dwSecGUIDFlag = 1;
    pending.dwSecGUIDTag = process.dwProcessIndex();
    return true;
}

// Sends one more step without asking the user. If the salt or seed is missing or the send fails,
// the sign-in ends here: the receiver is told first, then the process is reset. The engine's own
// value is reported when it refused, else kXloginCoreNotStartable.
void XloginSdk::protocolNegotiateSecGUID(UserLoginProcess& process) {
    XYLOGIN_LOG(Info, "State %d", process.iLoginStateValue());
    tmpProcess_ = &process;
    process.resetEcdhBackSig();
    // The sign-in keeps its state: the negotiation's reply is the sign-in's
    // own, and a failure of it must still reach the caller.
    process.iInProcess = 0;
    std::int32_t code = kXloginCoreNotStartable;
    if (negotiateSecGUID(process)) {
        const int value = process.negotiateSecGUID();
        if (value == 0) {
            process.iInProcess = 1;
            return;
        }
        code = value;
    }
    __loginFailed(process, code, loginFailedErrInfo(static_cast<std::uint16_t>(code & 0xFFFF)));
    XYLOGIN_LOG(Warn, "SecGUID协商失败请稍后重试：0x%x", code);
    process.disconnect();
    __resetLoginProcess__(process);
    process.logBook().setProcessEnd("login", static_cast<std::int16_t>(code));
}

// ---- reset ----

std::int32_t XloginSdk::resetLoginProcess(std::int64_t tag) {
    // An unknown tag gives 0, and an idle process gives kXloginCoreDone without a log entry.
    // Otherwise the log names the caller's reset as the end, and this method makes no callback. A
    // challenge search under way notices the reset by its generation.
    auto* process = manager_->userLoginProcessByTag(tag);
    if (!process) return 0;
    if (process->iLoginStateValue() == kXloginStateNone && process->iInProcess == 0) return kXloginCoreDone;
    XYLOGIN_LOG(Info, "outter resetLoginProcess.tag=%lld", static_cast<long long>(tag));
    process->logBook().setProcessEnd(std::nullopt, kXloginCoreResetByCaller);
    return __resetLoginProcess__(*process);
}

// Shared end of a sign-in, after success as after failure. tmpProcess_ is cleared whichever
// process it points to.
std::int32_t XloginSdk::__resetLoginProcess__(UserLoginProcess& process) {
    tmpProcess_ = nullptr;
    process.resetLoginProcess();
    return kXloginCoreDone;
}

// ---- stored data ----

bool XloginSdk::isNeedLoginWithPasswd(const std::string& rawAccount, std::uint32_t appid) {
    // Makes the same choice as an exchange with byAppid 0: the app id's own TGT, else that of the
    // top-priority app id. With either one no password is needed. An unknown name or a missing
    // record gives true.
    const std::string account = trimmedAccount(rawAccount);
    std::lock_guard lock(platform().tablesMutex());
    std::string uinText = account;
    if (isNameAccount(account)) {
        const auto names = platform().config().nameDictionary();
        auto it = names.find(account);
        if (it == names.end()) return true;
        uinText = it->second;
    }
    auto& tickets = platform().sigFile().sigDictionary();
    auto it = tickets.find(uinText);
    if (it == tickets.end() || !it->second) return true;
    if (it->second->sigByAppid(appid, "TGT")) return false;
    return !it->second->sigByAppid(it->second->topPriorityAppid(), "TGT");
}

Ref<XloginUserInfo> XloginSdk::getBasicUserInfo(const std::string& rawAccount) {
    const std::string account = trimmedAccount(rawAccount);
    std::lock_guard lock(platform().tablesMutex());
    std::string uinText = account;
    if (isNameAccount(account)) {
        const auto names = platform().config().nameDictionary();
        auto it = names.find(account);
        if (it == names.end()) return nullptr;
        uinText = it->second;
    }
    auto& tickets = platform().sigFile().sigDictionary();
    auto it = tickets.find(uinText);
    return it == tickets.end() || !it->second ? nullptr : it->second->userInfo();
}

// Removes the tickets from memory and then writes the file, so that the two agree. For a name the
// number is read before the mapping is deleted, because the tickets are filed under the number.
// The result is kXloginCoreDone even when there was nothing to remove.
std::int32_t XloginSdk::clearUserLoginData(const std::string& rawAccount) {
    const std::string account = trimmedAccount(rawAccount);
    XYLOGIN_LOG(Info, "clearUserLoginData uin:%s.", account.c_str());
    std::lock_guard lock(platform().tablesMutex());
    std::string uinText = account;
    if (isNameAccount(account)) {
        const auto names = platform().config().nameDictionary();
        auto it = names.find(account);
        if (it != names.end()) {
            uinText = it->second;
            platform().config().clearNameToUin(account);
        }
    }
    platform().sigFile().sigDictionary().erase(uinText);
    platform().sigFile().writeSigDataTofile();
    return kXloginCoreDone;
}

// ---- engine results ----

Ref<XloginErrInfo> XloginSdk::errInfoFrom(const XloginReplyOutcome& outcome) {
    // Title and message are looked up in the wording table, while the additional text is passed on
    // as it is. An absent message stays absent rather than becoming an empty one.
    auto& wording = XloginWording::singleton();
    auto info = New<XloginErrInfo>(outcome.wErrorCode, wording.wording(outcome.sErrorTitle),
                                   outcome.sErrorMsg ? std::optional<std::string>(wording.wording(*outcome.sErrorMsg))
                                                     : std::nullopt);
    info->wErrorAddType = outcome.wErrorAddType;
    info->sErrorAdd = outcome.sErrorAdd;
    return info;
}

Ref<XloginErrInfo> XloginSdk::loginFailedErrInfo(std::uint16_t code) {
    auto& wording = XloginWording::singleton();
    return New<XloginErrInfo>(code, wording.wording(kWordingLoginFailed), wording.wording(kWordingLoginFailedAndTry));
}

// Entry point for a reply. The on-the-wire mark is taken off before the dispatch, because some
// branches send a follow-up request and set it again; clearing it afterwards would let a second
// start slip in.
void XloginSdk::processOutcome(UserLoginProcess& process, const XloginReplyOutcome& outcome) {
    // The request is off the wire whatever it led to.
    process.iInProcess = 0;
    // Kept here: the process's engine forgets them when a failure resets it.
    lastReplyCode_ = process.protocol().cReplyCode();
    lastReplyActionType_ = process.protocol().replyCodeActionType();
    using Call = XloginReplyOutcome::Call;
    switch (outcome.call) {
    case Call::Success:
        // What a success means depends on the login state: a name look-up to continue from, a
        // quick login, one step of the SMS-verified sign-in, or else finished tickets.
        if (process.iLoginStateValue() == kXloginStateNameToUin) nameToUinSucceeded(process);
        else if (process.iLoginStateValue() == kXloginStateQuickLogin) XloginQuickLoginGrant(*this).quickLoginSucceeded(process);
        else if (process.iLoginStateValue() >= kXloginStateSmsVerifyAccount &&
                 process.iLoginStateValue() <= kXloginStateSmsVerifyCode)
            smsVerifyStepSucceeded(process);
        else protocolLoginSuccess(process);
        break;
    case Call::Failed: protocolLoginFailed(process, outcome.result, errInfoFrom(outcome)); break;
    case Call::Error: protocolLoginError(process, outcome.result, errInfoFrom(outcome)); break;
    case Call::ShowPicture: protocolShowPicture(process); break;
    case Call::InputSmsCode: protocolInputSmsCode(process, outcome); break;
    case Call::Challenge: caculateChallenge(process); break;
    case Call::InputSmsCodeBySmsVerifyLogin: protocolInputSmsCodeBySmsVerifyLogin(process); break;
    case Call::NegotiateSecGUID: protocolNegotiateSecGUID(process); break;
    }
}

// Gathers the process's results in one reply object for XloginLoginSuccess. The relay is a local
// object and the flag callback refers to the process, so neither may be kept beyond that call. The
// reset comes last, since the values are read from the process.
void XloginSdk::protocolLoginSuccess(UserLoginProcess& process) {
    tmpProcess_ = &process;
    auto& protocol = process.protocol();
    XloginSuccessReply reply;
    reply.iLoginState = static_cast<std::uint32_t>(process.iLoginStateValue());
    reply.pkgHeadUin = protocol.pkgHeadUin();
    for (const auto& [key, tlv] : protocol.basicInfoTlvList())
        if (tlv) reply.basicTlvs[tlv->wTlvT] = tlv;
    reply.sigBag = protocol.reslutSigTlvList();
    reply.tmpTGTGT = process.tmpTGTGT;
    reply.tmpNoPicSig = process.tmpNoPicSig;
    reply.hasNewTGTGT = process.hasNewTGTGT;
    reply.dwTmpByAppid = process.dwTmpByAppid;
    reply.dwTmpAppid = process.dwTmpAppid;
    reply.dwProcessIndex = process.dwProcessIndex();
    reply.setPwdFlag = [&process](std::int8_t flag) { process.protocolSetPwdFlag(flag); };
    XloginSuccessRelay relay(process.sdkDelegate);
    XloginLoginSuccess(platform()).protocolLoginSuccessSig(reply, &relay, &process.logBook());
    process.disconnect();
    __resetLoginProcess__(process);
}

// Goes on with a sign-in after its name look-up. A number is stored, so that the second
// __loginWithPasswd finds it in the name table; a salt stays in the core, where that call looks
// for it. With neither, the sign-in ends.
void XloginSdk::nameToUinSucceeded(UserLoginProcess& process) {
    auto& protocol = process.protocol();
    auto number = std::dynamic_pointer_cast<XloginTlv_0x113>(protocol.basicTlvByTag(0x113));
    if (number) {
        if (auto name = std::dynamic_pointer_cast<XloginTlv_String>(protocol.basicTlvByTag(0x112)); name && name->sString)
            platform().config().setNameToConfig(*name->sString, number->dwUin);
    } else if (!protocol.basicTlvByTag(0x183)) {
        // Neither the number nor a salt: the lookup failed.
        __loginFailed(process, kXloginCoreNotStartable, loginFailedErrInfo(0));
        XYLOGIN_LOG(Warn, "Name2Uin失败请稍后重试：0x%x", kXloginCoreNotStartable);
        __resetLoginProcess__(process);
        process.logBook().setProcessEnd("login", kXloginCoreNotStartable);
        return;
    }
    tmpProcess_ = &process;
    process.resetEcdhBackSig();
    // Both have to be cleared, or __loginWithPasswd would refuse the restart as busy.
    process.setILoginState(kXloginStateNone);
    process.iInProcess = 0;
    // A copy, because the call writes to tmpUserPasswd while its password argument is still in
    // use.
    const auto password = process.tmpUserPasswd;
    const std::int32_t result = __loginWithPasswd(process, process.tmpUserAccount, process.dwTmpAppid, password,
                                                  process.dwTmpBitmap, process.tmpflag, 1);
    if (result != 0) {
        // The restart already reset the process; report its result.
        __loginFailed(process, result, loginFailedErrInfo(static_cast<std::uint16_t>(result)));
        XYLOGIN_LOG(Warn, "Name2Uin失败请稍后重试：0x%x", result);
    }
}

// Informs the receiver and does nothing else; ending the process is up to the caller. A quick
// login has its own callback, chosen by the login state, so the call belongs before the reset.
void XloginSdk::__loginFailed(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo) {
    XYLOGIN_LOG(Warn, "loginFailed result=%d code=%u", result, errInfo ? errInfo->wErrorCode : 0);
    if (!process.sdkDelegate) return;
    if (process.iLoginStateValue() == kXloginStateQuickLogin)
        process.sdkDelegate->quickLoginFailed(result, errInfo, process.dwProcessIndex());
    else
        process.sdkDelegate->loginFailed(result, errInfo, process.dwProcessIndex());
}

void XloginSdk::protocolLoginFailed(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo) {
    // With the process idle there is no sign-in left to fail, so the event is logged and the
    // receiver is not told.
    if (process.iLoginStateValue() == kXloginStateNone) {
        XYLOGIN_LOG(Info, "PROCESS_NONE loginFailed");
        process.iInProcess = 0;
        process.logBook().setProcessEnd(std::nullopt, 1);
        return;
    }
    if (process.iLoginStateValue() >= kXloginStateSmsVerifyAccount &&
        process.iLoginStateValue() <= kXloginStateSmsVerifyCode)
        return smsVerifyLoginFailed(process, result, errInfo);
    tmpProcess_ = &process;
    if (process.protocol().cReplyCode() == 15) {
        // The server no longer accepts the stored tickets of this app id.
        std::lock_guard lock(platform().tablesMutex());
        // The lock ends with this block, before the receiver is told, whose code may call methods
        // here that lock the same mutex.
        auto& tickets = platform().sigFile().sigDictionary();
        if (auto it = tickets.find(std::to_string(process.protocol().pkgHeadUin())); it != tickets.end() && it->second) {
            it->second->removeSigByAppid(process.dwTmpByAppid);
            platform().sigFile().writeSigDataTofile();
        }
    }
    // The first value goes to the log book, the second to the receiver. The defaults hold for
    // results not named below, so 7 is logged as 17 and passed as 1, while 5 gives 19 for both.
    // After 16, 18 or 19 the stored number of a name is dropped too, so it has to be looked up
    // anew.
    std::int16_t logged = 17;
    std::int32_t passed = 1;
    switch (result) {
    case 1: logged = 1; break;
    case 5: logged = 19; passed = 19; break;
    case 16:
    case 18:
    case 19:
        logged = 16;
        passed = 16;
        if (isNameAccount(process.tmpUserAccount)) platform().config().clearNameToUin(process.tmpUserAccount);
        break;
    default: break;
    }
    process.logBook().setProcessEnd(std::nullopt, logged);
    __loginFailed(process, passed, errInfo);
    process.disconnect();
    __resetLoginProcess__(process);
}

// Result 220 ends the sign-in. After 216 and after results not named here the process keeps its
// state, so another code can be sent with the same tag.
void XloginSdk::protocolLoginError(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo) {
    tmpProcess_ = &process;
    process.logBook().setProcessStep(std::nullopt, static_cast<std::int16_t>(result));
    if (result == 220) {
        // The device lock is not answered here: the sign-in ends.
        __loginFailed(process, result, errInfo);
        process.disconnect();
        __resetLoginProcess__(process);
        return;
    }
    if (result == 216) {
        // A wrong code of the SMS-verified sign-in: the user may type it again.
        if (process.sdkDelegate)
            process.sdkDelegate->inputSmsCodeErrorBySmsVerifyLogin(errInfo, process.dwProcessIndex());
        process.iInProcess = 0;
        return;
    }
    if (process.sdkDelegate) process.sdkDelegate->inputSmsCodeError(errInfo, process.dwProcessIndex());
    process.disconnect();
    process.iInProcess = 0;
}

// A web page in item 0x192 takes precedence over a picture in item 0x105. Either way the process
// keeps its state, and the index passed along is the tag with which checkWebVerifyAndLogin or
// checkPictureAndLogin finds it again.
void XloginSdk::protocolShowPicture(UserLoginProcess& process) {
    auto& protocol = process.protocol();
    tmpProcess_ = &process;
    process.logBook().setProcessStep(std::nullopt, 2);
    if (auto web = protocol.basicTlvByTag(0x192)) {
        const Bytes url = bytesOfTlv(web);
        if (process.sdkDelegate)
            process.sdkDelegate->showWebVerify(std::string(url.begin(), url.end()), process.dwProcessIndex());
    } else {
        Bytes picture;
        if (auto t105 = std::dynamic_pointer_cast<XloginTlv_0x105>(protocol.basicTlvByTag(0x105)))
            picture = t105->acPicData;
        std::map<std::string, std::string> wordings;
        if (auto t165 = std::dynamic_pointer_cast<XloginTlv_0x165>(protocol.basicTlvByTag(0x165)))
            wordings = t165->picWordings;
        if (wordings.empty()) wordings["pic_reason"] = XloginWording::singleton().wording(kWordingNeedPic);
        if (process.sdkDelegate) process.sdkDelegate->showPicture(picture, wordings, process.dwProcessIndex());
    }
    process.disconnect();
    process.iInProcess = 0;
}

// The receiver gets a phone object even if the outcome has none; its fields then keep their
// defaults. The process waits for checkSmsCodeAndLogin or refreshSmsCode with the index as tag.
void XloginSdk::protocolInputSmsCode(UserLoginProcess& process, const XloginReplyOutcome& outcome) {
    tmpProcess_ = &process;
    process.logBook().setProcessStep(std::nullopt, 160);
    auto phone = New<XloginMbPhoneInfo>();
    if (outcome.mbPhone) {
        const auto& bound = *outcome.mbPhone;
        phone->sCountryCode = bound.sCountryCode;
        phone->sPhoneNo = bound.sPhoneNo;
        phone->wAvailMsgCnt = bound.wAvailMsgCnt;
        phone->wTimeLimit = bound.wTimeLimit;
        phone->dwMbPhoneStatus = bound.dwMbPhoneStatus;
    }
    if (process.sdkDelegate) process.sdkDelegate->inputSmsCode(phone, process.dwProcessIndex());
    process.disconnect();
    process.iInProcess = 0;
}
