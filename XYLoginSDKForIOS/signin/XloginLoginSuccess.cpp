/*
 * Turns the reply of a finished sign-in into stored state and one callback.
 * protocolLoginSuccessSig holds the tables mutex while it fills the user info, has storeBag file
 * the ticket bag, saves the password signature and writes the ticket file; the receiver is called
 * after the mutex is released. storeBag is driven by a table: a tag selects a row, and the row's
 * pattern selects how the TLV is filed. It also passes results on through the reply itself, whose
 * temporary TGTGT and tmpNoPicSig are read later in the same call, so the bag has to be stored
 * before the password signature is encoded.
 */
#include "signin/XloginLoginSuccess.h"


#include "core/RunLoop.h"
#include "foundation/WholeNumber.h"
#include "log/ErrorLogReport.h"
#include "log/XloginProcessLogBook.h"
#include "log/XyloginLogLine.h"
#include "signin/XloginQuickLoginRequester.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginSigQuery.h"
#include "store/XyloginPlatformData.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"

namespace {
// How a row's TLV is filed. Ticket, AppTicket and OpenTicket also add to the list the receiver
// gets; the other patterns only store.
enum class XloginStorePattern {
    Ticket,
    SessionKey,
    AppTicket,
    OpenTicket,
    SuperSkey,
    Device,
    WebDomains,
    TmpTgtgt,
    TmpTgtgtKey,
    NoPicSig,
    RandSeed,
};

// One tag's filing rule. A nonzero type yields the entry's name through sigTypeToName; a row with
// type 0 uses its name field, or an empty name when that is null, which suits patterns that take
// names from the TLV or need none.
struct XloginBagRow {
    std::uint16_t tag;
    std::uint32_t type;  // signature-type bit; 0 when the row has none
    XloginStorePattern pattern;
    const char* name;    // for rows without a type bit
};

// Each tag appears once, so the order of the rows does not matter. A ticket and its session key
// share a type bit and therefore a name: 0x10a and 0x10d both carry 0x40, so for the same app id
// they fill the two halves of one entry. Giving them different bits would split them.
const XloginBagRow kXloginBagRows[] = {
    {0x101, 0x1, XloginStorePattern::Ticket, nullptr},
    {0x102, 0x10, XloginStorePattern::Ticket, nullptr},
    {0x103, 0x20, XloginStorePattern::Ticket, nullptr},
    {0x10a, 0x40, XloginStorePattern::Ticket, nullptr},
    {0x10b, 0x2, XloginStorePattern::Ticket, nullptr},
    {0x114, 0x80, XloginStorePattern::Ticket, nullptr},
    {0x115, 0x4, XloginStorePattern::Ticket, nullptr},
    {0x11c, 0x200, XloginStorePattern::Ticket, nullptr},
    {0x120, 0x1000, XloginStorePattern::Ticket, nullptr},
    {0x121, 0x2000, XloginStorePattern::Ticket, nullptr},
    {0x133, 0x10000, XloginStorePattern::Ticket, nullptr},
    {0x136, 0x20000, XloginStorePattern::Ticket, nullptr},
    {0x143, 0x40000, XloginStorePattern::Ticket, nullptr},
    {0x164, 0x80000, XloginStorePattern::Ticket, nullptr},
    {0x171, 0x200000, XloginStorePattern::Ticket, nullptr},
    {0x203, 0x2000000, XloginStorePattern::Ticket, nullptr},
    {0x317, 0x4000000, XloginStorePattern::Ticket, nullptr},
    {0x10d, 0x40, XloginStorePattern::SessionKey, nullptr},
    {0x10e, 0x80, XloginStorePattern::SessionKey, nullptr},
    {0x134, 0x10000, XloginStorePattern::SessionKey, nullptr},
    {0x305, 0x40000, XloginStorePattern::SessionKey, nullptr},
    {0x11d, 0x400, XloginStorePattern::AppTicket, nullptr},
    {0x125, 0x4000, XloginStorePattern::OpenTicket, nullptr},
    {0x132, 0x8000, XloginStorePattern::OpenTicket, nullptr},
    {0x199, 0x800000, XloginStorePattern::OpenTicket, nullptr},
    {0x200, 0x1000000, XloginStorePattern::OpenTicket, nullptr},
    {0x16d, 0, XloginStorePattern::SuperSkey, "SUPER_SKEY"},
    {0x135, 0, XloginStorePattern::Device, "DEV"},
    {0x512, 0, XloginStorePattern::WebDomains, nullptr},
    {0x106, 0, XloginStorePattern::TmpTgtgt, "TGTGT"},
    {0x10c, 0, XloginStorePattern::TmpTgtgtKey, "TGTGT"},
    {0x16a, 0, XloginStorePattern::NoPicSig, nullptr},
    {0x403, 0, XloginStorePattern::RandSeed, nullptr},
};

// Null means that the tag has no filing rule; storeBag then skips all its entries.
const XloginBagRow* xloginBagRow(std::uint16_t tag) {
    for (const auto& row : kXloginBagRows)
        if (row.tag == tag) return &row;
    return nullptr;
}

// Wants a lowercase "0x" with at least one character after it, and a value that fits 16 bits:
// "0x10a" gives 0x10a, while "10a" and "0x" give nullopt.
std::optional<std::uint16_t> xloginBagTag(const std::string& text) {
    if (text.size() < 3 || text.compare(0, 2, "0x") != 0) return std::nullopt;
    return str::wholeHexNumber<std::uint16_t>(std::string_view(text).substr(2));
}

std::optional<std::uint32_t> xloginBagAppid(const std::string& text) {
    return str::wholeNumber<std::uint32_t>(text);
}

// A TLV that is no XloginTlv_Buff gives empty bytes, not an error. Patterns that need a typed TLV
// therefore cast it themselves and do not rely on this result.
Bytes xloginRawBytes(const Ref<XloginTlv>& tlv) {
    auto buffer = as<XloginTlv_Buff>(tlv);
    return buffer ? buffer->acSigBuff : Bytes{};
}

// The caller passes {} for the half it does not have, as the SessionKey pattern does for sig. When
// stamped, the entry also gets its name as description and the time shared by the whole bag.
Ref<MemSig> xloginNewSig(const std::string& name, std::uint32_t appid, Bytes sig, Bytes key, std::uint32_t now,
                         bool stamped) {
    auto record = New<MemSig>(name, appid, std::move(sig), std::move(key));
    if (stamped) {
        record->sigDesc = name;
        record->dwSigTime = now;
    }
    return record;
}
}  // namespace

XloginLoginSuccess::XloginLoginSuccess(XyloginPlatformData& platform) : platform_(platform) {}

// Runs with the tables mutex held by the caller. An unknown tag, an app id that is no number or a
// null TLV costs only its own entry; the rest of the bag is still stored. Both maps are walked in
// text order, not numeric order, which decides whether a ticket or its key comes first and which
// app id reaches the list.
void XloginLoginSuccess::storeBag(XloginSuccessReply& reply, const Ref<MemUserAppidSig>& record,
                                  std::vector<Ref<MemSig>>& list, std::uint32_t now) {
    std::uint32_t returned = 0;  // kinds already in the list
    // Looked up once because it applies to the 0x10a tickets of all app ids; it stays null when
    // the reply has no 0x11f.
    auto tgtExtra = as<XloginTlv_0x11f>(reply.basicTlvs.count(0x11f) ? reply.basicTlvs.at(0x11f) : nullptr);
    for (const auto& [tagText, byAppid] : reply.sigBag) {
        auto tag = xloginBagTag(tagText);
        const XloginBagRow* row = tag ? xloginBagRow(*tag) : nullptr;
        if (!row) continue;
        for (const auto& [appidText, tlv] : byAppid) {
            auto appid = xloginBagAppid(appidText);
            if (!appid || !tlv) continue;
            std::string name = row->type ? XloginSigQuery::sigTypeToName(row->type).value_or("")
                                         : std::string(row->name ? row->name : "");
            Bytes raw = xloginRawBytes(tlv);
            switch (row->pattern) {
            case XloginStorePattern::Ticket: {
                auto sig = record->sigByAppid(*appid, name);
                // Changing the found entry, instead of replacing it, keeps the sigKey that a
                // SessionKey row may already have put there.
                if (sig) {
                    sig->sig = raw;
                    sig->dwSigTime = now;
                } else {
                    sig = xloginNewSig(name, *appid, raw, {}, now, true);
                    record->setSig(sig);
                }
                // The list gets one entry per type bit, although the record gets them all. With
                // app ids "100" and "16" under one tag, "100" sorts first and is listed; "16" is
                // only stored.
                if (!(returned & row->type)) {
                    list.push_back(sig);
                    returned |= row->type;
                }
                if (row->tag == 0x10a && tgtExtra) record->setPriority(tgtExtra->dwPriority, tgtExtra->dwExchangeTime, *appid);
                // This tag is filed twice: by app id above, and here under the domain "SKEY",
                // which is looked up without an app id. A later app id overwrites the bytes of the
                // entry found.
                if (row->tag == 0x120) {
                    if (auto domain = record->skeySigByDomain("SKEY")) {
                        domain->sig = raw;
                        domain->dwSigTime = now;
                    } else {
                        record->setSKeySig(xloginNewSig("SKEY", *appid, raw, {}, now, true));
                    }
                }
                break;
            }
            case XloginStorePattern::SessionKey: {
                if (auto sig = record->sigByAppid(*appid, name)) {
                    sig->sigKey = raw;
                    sig->dwSigTime = now;
                } else {
                    // Reached when the key comes before its ticket: "0x10e" sorts before "0x114",
                    // so the entry starts with an empty sig, and the Ticket pattern fills it in
                    // later under the same name and app id.
                    record->setSig(xloginNewSig(name, *appid, {}, raw, now, true));
                }
                break;
            }
            case XloginStorePattern::AppTicket: {
                // The app id comes from the TLV itself, not from the bag's key, and the name is
                // fixed. The break leaves only the switch, so the walk goes on.
                auto app = as<XloginTlv_0x11d>(tlv);
                if (!app) break;
                auto sig = New<MemSig>("ST", app->dwAppid, app->acSig, app->acSigKey);
                record->setSig(sig);
                list.push_back(sig);
                break;
            }
            case XloginStorePattern::OpenTicket: {
                // Brings four TLV classes to one shape: an id or PF becomes the entry's key, a
                // ticket or token its sig. A TLV of none of these classes is skipped.
                Bytes key, ticket;
                if (auto open = as<XloginTlv_0x125>(tlv)) {
                    key = open->openId;
                    ticket = open->acSigBuff;
                } else if (auto access = as<XloginTlv_0x132>(tlv)) {
                    key = access->openId;
                    ticket = access->accessToken;
                } else if (auto pay = as<XloginTlv_0x199>(tlv)) {
                    key = pay->openId;
                    ticket = pay->payToken;
                } else if (auto pf = as<XloginTlv_0x200>(tlv)) {
                    key = pf->PF;
                    ticket = pf->PFKey;
                } else {
                    break;
                }
                auto sig = New<MemSig>(name, *appid, ticket, key);
                sig->sigDesc = name;
                // Unlike Ticket, this lists the entry of each app id, since the returned bits are
                // not consulted.
                list.push_back(sig);
                record->setOpenSig_v2(sig);
                break;
            }
            case XloginStorePattern::SuperSkey:
                if (auto domain = record->skeySigByDomain(name)) {
                    domain->sig = raw;
                    domain->dwSigTime = now;
                } else {
                    record->setSKeySig(xloginNewSig(name, *appid, raw, {}, now, true));
                }
                break;
            case XloginStorePattern::Device:
                // Belongs to the device rather than the account, so it replaces the platform's
                // single entry; with several app ids the last one walked remains.
                platform_.deviceSig() = New<MemSig>(name, *appid, raw);
                break;
            case XloginStorePattern::WebDomains: {
                auto domains = as<XloginTlv_0x512>(tlv);
                if (!domains) break;
                // Here the domain is the entry's name. A domain present in both dictionaries is
                // filed twice, the two calls differing in the kind passed to setKeySig.
                for (const auto& [domain, ticket] : domains->pskeyDict) {
                    record->setKeySig(xloginNewSig(domain, *appid, ticket, {}, now, true), kMemSigKeySkey);
                    XYLOGIN_LOG(Trace, "pskey domain=%s", domain.c_str());
                }
                for (const auto& [domain, ticket] : domains->pt4tokenDict) {
                    record->setKeySig(xloginNewSig(domain, *appid, ticket, {}, now, true), "PT4TOKEN");
                    XYLOGIN_LOG(Trace, "pt4token domain=%s", domain.c_str());
                }
                break;
            }
            case XloginStorePattern::TmpTgtgt:
                // The TGTGT is put together from two tags: 0x106 brings the ticket, 0x10c the key,
                // in either order. Only the ticket raises hasNewTGTGT, and its app id is the
                // reply's dwTmpByAppid, not the bag's.
                reply.tmpTGTGT->sig = raw;
                reply.tmpTGTGT->dwAppid = reply.dwTmpByAppid;
                reply.tmpTGTGT->sigName = "TGTGT";
                reply.hasNewTGTGT = true;
                break;
            case XloginStorePattern::TmpTgtgtKey: reply.tmpTGTGT->sigKey = raw; break;
            case XloginStorePattern::NoPicSig: reply.tmpNoPicSig = raw; break;
            case XloginStorePattern::RandSeed:
                platform_.identity().setSaveRandSeedToConfig(raw, reply.pkgHeadUin);
                break;
            }
        }
    }
}

// The list, user and password signature are declared outside the locked block because the receiver
// gets them after it. passwordSig stays nullopt unless a new TGTGT arrived and could be encoded.
void XloginLoginSuccess::protocolLoginSuccessSig(XloginSuccessReply& reply, XloginSuccessReceiver* receiver,
                                                 XloginProcessLogBook* logBook) {
    XYLOGIN_LOG(Info, "State %u", reply.iLoginState);
    XYLOGIN_LOG(Info, "userLoginProcess headUin=%u", reply.pkgHeadUin);
    const std::string account = std::to_string(reply.pkgHeadUin);
    auto tlvOf = [&](std::uint16_t tag) -> Ref<XloginTlv> {
        auto it = reply.basicTlvs.find(tag);
        return it == reply.basicTlvs.end() ? nullptr : it->second;
    };
    std::vector<Ref<MemSig>> list;
    list.reserve(10);
    Ref<XloginUserInfo> user;
    std::optional<Bytes> passwordSig;
    {
        std::lock_guard tables(platform_.tablesMutex());
        // The reference points into the dictionary, so assigning to it fills the account's slot.
        // For a new account operator[] has just created that slot with a null pointer.
        auto& record = platform_.sigFile().sigDictionary()[account];
        if (!record) {
            record = New<MemUserAppidSig>();
            record->setUserUin(reply.pkgHeadUin);
        }
        user = record->userInfo();
        auto& config = platform_.config();

        // The name in 0x112 is mapped to the uin of 0x113, not to pkgHeadUin. The error log's
        // account set here is replaced by pkgHeadUin's text once the bag is stored.
        if (auto numbered = as<XloginTlv_0x113>(tlvOf(0x113))) {
            if (auto name = as<XloginTlv_String>(tlvOf(0x112)); name && name->sString)
                config.setNameToConfig(*name->sString, numbered->dwUin);
            ErrorLogReport::singleton().setUserAccount(std::to_string(numbered->dwUin));
        }
        auto main = as<XloginTlv_0x118>(tlvOf(0x118));
        if (main && main->sName && !main->sName->empty()) {
            user->sUserMainAccount = *main->sName;
            config.setNameToConfig(*main->sName, reply.pkgHeadUin);
        } else {
            user->sUserMainAccount = account;
        }
        if (auto info = as<XloginTlv_0x11a>(tlvOf(0x11a))) {
            user->cAge = info->cAge;
            user->wFaceId = info->wFaceId;
            user->sNickName = info->sNickName.value_or("");
            user->cGender = info->cGender;
        }
        // The handler is optional, and calling an empty std::function would throw.
        if (auto flag = as<XloginTlv_0x186>(tlvOf(0x186)); flag && reply.setPwdFlag) reply.setPwdFlag(flag->cFlag);
        if (auto face = as<XloginTlv_0x167>(tlvOf(0x167))) user->sFaceUrl = face->sImgUrl;
        if (auto ksid = tlvOf(0x108)) {
            Bytes bytes = xloginRawBytes(ksid);
            XYLOGIN_LOG(Info, "Add Ksid to keychain,  %zu", bytes.size());
            platform_.ksidStore().setKsidToKeyChain(bytes);
        }
        // Has to precede the pasteboard step, which hands on the whole object, and the saving of
        // the password signature, which is filed under this uin.
        user->dwUserUin = reply.pkgHeadUin;
        // An account signed in for the IM app's own app id is offered to the
        // other apps of the device.
        if (reply.dwTmpAppid == 16) XloginQuickLoginRequester::insertUserToPasteboard(user);

        storeBag(reply, record, list, static_cast<std::uint32_t>(RunLoop::main().now()));
        ErrorLogReport::singleton().setUserAccount(account);

        // State 1 meets this condition and the next. The reset runs first, so whatever it clears,
        // the account is set after it.
        if (reply.iLoginState == 1)
            config.resetLastLoginInfo(XyloginDeviceFacts::kSdkVersion, XyloginDeviceFacts::appBundleShortVersionString());
        if (reply.iLoginState == 1 || reply.iLoginState == 3 || reply.iLoginState == 6) config.setLastLoginUserAccount(account);

        auto& pending = platform_.secGuidPending();
        XYLOGIN_LOG(Info, "SecGuid flag: %u, tag: %u.", pending.dwSecGUIDFlag, pending.dwSecGUIDTag);
        // Only the process whose index was noted may settle the pending GUID: with tag 7, a
        // success of process 8 leaves it pending. Clearing the flag makes the save happen once.
        if (pending.dwSecGUIDFlag == 1 && pending.dwSecGUIDTag == reply.dwProcessIndex) {
            platform_.identity().setSaveSecGUIDInfoToConfig(reply.pkgHeadUin);
            pending.dwSecGUIDFlag = 0;
        }
        XYLOGIN_LOG(Trace, "NoPicSig len:%zu", reply.tmpNoPicSig.size());

        // The flag is dropped before encoding, so the same reply is not encoded twice. Without a
        // keychain key nothing is saved, yet the sign-in still counts as successful and the
        // tickets are still written and delivered.
        if (reply.hasNewTGTGT) {
            reply.hasNewTGTGT = false;
            auto key = platform_.ksidStore().tgtgtKeyFromKeyChain();
            Bytes blob;
            if (key && record->encodeUserPwdSig(reply.tmpTGTGT, *key, blob)) {
                std::optional<Bytes> noPic;
                if (!reply.tmpNoPicSig.empty()) noPic = reply.tmpNoPicSig;
                config.setSavePwdSigToConfig(blob, noPic, user->dwUserUin);
                XYLOGIN_LOG(Info, "Save password to config ok");
                passwordSig = blob;
            } else {
                XYLOGIN_LOG(Error, "Save password error");
            }
        }
        // The tickets reach their file before anybody hears of them.
        platform_.sigFile().writeSigDataTofile();
    }
    if (receiver) receiver->loginSuccessSig(list, user, passwordSig, reply.dwProcessIndex);
    else XYLOGIN_LOG(Error, "sdkDelegate=(null) tag=%u", reply.dwProcessIndex);
    if (logBook) {
        logBook->setProcessEnd(std::nullopt, 0);
        logBook->reportLoginInfo(account, reply.dwTmpAppid);
    }
}
