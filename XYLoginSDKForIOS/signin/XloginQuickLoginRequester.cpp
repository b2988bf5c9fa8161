/*
 * Asks another app for a quick login, takes in its reply, and keeps the account list on a shared
 * pasteboard. A request makes a key and remembers it together with the caller's scheme; the reply
 * must come by that scheme, uses up the key, and is decrypted, parsed and stored in the account's
 * slot and the configuration. A new request replaces the pending one, so an answer to the earlier
 * request can no longer be read. The pasteboard methods use none of this state: they work with the
 * device GUID and, for changes, the keychain key.
 */
#include "signin/XloginQuickLoginRequester.h"

#include <cctype>

#include "XloginQuickLoginKey.h"
#include "foundation/Base64.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "log/XyloginLogLine.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginConfigStore.h"
#include "store/XloginSigQuery.h"
#include "store/XyloginPlatformData.h"
#include "uikit/UIPasteboard.h"
#include "XloginUserInfo.h"

namespace {
constexpr std::int32_t kQuickRequestBadReply = 17;
constexpr std::uint16_t kQuickPayloadLoginData = 1;
constexpr std::uint16_t kQuickPayloadGuid = 2;

// The fallback covers a missing key as well as text that is no whole int, so "action=abc" reads as
// 0 when the fallback is 0.
int quickParamDecimal(const XloginQuickLoginRequester::Params& table, const std::string& key, int fallback) {
    auto it = table.find(key);
    return it == table.end() ? fallback : str::wholeNumber<int>(it->second).value_or(fallback);
}

// The length comes from the payload, so it is checked before any byte is touched: with 4 bytes
// left and a length of 5 this fails, and the cursor stays put.
bool quickReadRaw(XloginReadCursor& cursor, std::size_t length, Bytes& out) {
    if (cursor.remaining() < length) return false;
    out.assign(cursor.pos, cursor.pos + length);
    cursor.pos += length;
    return true;
}
}  // namespace

XloginQuickLoginRequester::XloginQuickLoginRequester() = default;
XloginQuickLoginRequester::~XloginQuickLoginRequester() = default;

XloginQuickLoginRequester::Params XloginQuickLoginRequester::parameterTable(const std::string& urlText) {
    Params table;
    const auto semicolon = urlText.find(';');
    if (semicolon == std::string::npos) return table;
    std::string text = urlText.substr(semicolon + 1);
    text = text.substr(0, text.find_first_of("?#"));
    for (const auto& piece : str::components(text, "&")) {
        // Split at the first "=" only: Base64 values end in "=" padding.
        const auto equals = piece.find('=');
        if (equals == std::string::npos) continue;
        // Decoding comes after the splitting, so an escaped "&" or "=" inside a value does not cut
        // it.
        auto key = str::percentDecode(piece.substr(0, equals));
        auto value = str::percentDecode(piece.substr(equals + 1));
        if (key && value) table[*key] = *value;
    }
    return table;
}

// Accepts a letter followed by letters, digits, "+", "-" or ".", so "app-1.x" passes while "1app"
// and an empty text fail. quickLoginRequest puts the scheme into its URL unescaped and relies on
// this to keep "&", ";" and "/" out.
bool XloginQuickLoginRequester::schemeIsWellFormed(const std::string& scheme) {
    // The cast is needed because isalpha and isalnum are undefined for negative char values.
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

std::optional<std::string> XloginQuickLoginRequester::grantingScheme(std::int32_t useApp) {
    switch (useApp) {
    case 1: return std::string("xyloginmzk");
    case 2: return std::string("xyloginparlin");
    case 3: return std::string("xyloginlumio");
    default: return std::nullopt;
    }
}

std::optional<NSURL> XloginQuickLoginRequester::quickLoginRequest(std::uint32_t appid, std::uint32_t subAppid,
                                                                  const std::string& scheme, std::int32_t useApp,
                                                                  const std::string& appVersion) {
    if (appid == 0 || !schemeIsWellFormed(scheme)) {
        XYLOGIN_LOG(Error, "param err");
        return std::nullopt;
    }
    auto key = XloginQuickLoginKey::generate();
    // A missing key and a key without public text both end up as an empty string, so one check
    // covers them.
    const std::string publicKey = key ? key->publicKeyBase64() : "";
    if (publicKey.empty()) {
        XYLOGIN_LOG(Error, "generateRSAKeyPair failed");
        return std::nullopt;
    }
    const auto granting = grantingScheme(useApp);
    if (!granting) {
        XYLOGIN_LOG(Error, "Error userApp: %d", useApp);
        return std::nullopt;
    }
    XYLOGIN_LOG(Info, "quickLogin, AppId:%u-%u, shema:%s.", appid, subAppid, scheme.c_str());
    // The key's Base64 is escaped so that its "+", "/" and "=" arrive intact.
    const std::string text = *granting + "://QLogin/" + scheme + "/path;appid=" + std::to_string(appid) +
                             "&subappid=" + std::to_string(subAppid) + "&scheme=" + scheme +
                             "&key=" + str::urlQueryEncode(publicKey) +
                             "&ssover=" + std::to_string(XyloginPlatformInfo::shared().xyloginBigVer) +
                             "&appver=" + str::urlQueryEncode(appVersion);
    auto url = NSURL::URLWithString(text);
    if (!url) return std::nullopt;
    pendingScheme_ = scheme;
    pendingKey_ = std::move(key);
    return url;
}

// Returns 17 for a reply it refuses, the reply's own result if that is not 0, and otherwise 0. A 0
// with outUin still 0 means that nothing was stored: the action was 2, or the payload held no
// login data. outAction is set even for a refused reply.
std::int32_t XloginQuickLoginRequester::quickLoginResult(const NSURL& url, std::int32_t& outAction,
                                                         std::uint64_t& outUin) {
    outUin = 0;
    const Params table = parameterTable(url.absoluteString());
    outAction = quickParamDecimal(table, "action", 0);
    // Only a reply to the request this process made, by the scheme it
    // named, and only once: the key goes with the first reply.
    if (!pendingKey_ || str::lowercase(url.scheme()) != str::lowercase(pendingScheme_)) {
        XYLOGIN_LOG(Error, "quickLoginResult failed: no request waits for a reply by this scheme");
        return kQuickRequestBadReply;
    }
    // Moving the key out uses up the request on each path below, so even an unreadable reply
    // cannot be followed by another. A reply refused above, by a different scheme, leaves the
    // request waiting.
    const std::unique_ptr<XloginQuickLoginKey> key = std::move(pendingKey_);
    pendingScheme_.clear();
    if (outAction == 2) return 0;
    // Comes before the data is looked at, so a reply that reports an error needs no payload.
    if (const int result = quickParamDecimal(table, "result", 0); result != 0) return result;
    // Only the request's own key proves that the reply answers it.
    const int type = quickParamDecimal(table, "quicktype", 1);
    if (type != 1) {
        XYLOGIN_LOG(Error, "Invalid dwType: %d", type);
        return kQuickRequestBadReply;
    }
    // The data is Base64 around a ciphertext whose plain text is Base64 again, around the binary
    // payload. Each step passes a failure on as nullopt, so the single check below covers them
    // all.
    auto it = table.find("data");
    auto cipher = it == table.end() ? std::nullopt : base64Decode(it->second);
    auto text = cipher ? key->decryptText(*cipher) : std::nullopt;
    auto payload = text ? base64Decode(*text) : std::nullopt;
    auto granted = payload ? parsePayload(*payload) : std::nullopt;
    if (!granted) {
        XYLOGIN_LOG(Error, "quickLoginResult: the reply's data cannot be read");
        return kQuickRequestBadReply;
    }
    if (granted->tgtgt) {
        storeGranted(*granted);
        outUin = granted->uin;
    }
    return 0;
}

std::string XloginQuickLoginRequester::pendingPublicKey() const {
    return pendingKey_ ? pendingKey_->publicKeyBase64() : "";
}

// The payload is a 16-bit count, then items of 16-bit tag, 16-bit length and body. A login body
// holds a 64-bit uin, a 32-bit app id, two 16-bit numbers, the second being the count of inner
// items, and then those items in the same tag-length-body form. One unreadable item discards the
// whole payload. A count of 0 is valid and gives a result without a TGTGT.
std::optional<XloginQuickLoginRequester::Granted> XloginQuickLoginRequester::parsePayload(const Bytes& payload) {
    XloginReadCursor cursor(payload);
    std::uint16_t count = 0;
    if (bufGetU16(cursor, nullptr, count) != 0) return std::nullopt;
    Granted granted;
    for (std::uint16_t item = 0; item < count; ++item) {
        std::uint16_t tag = 0, length = 0;
        Bytes body;
        if (bufGetU16(cursor, nullptr, tag) != 0 || bufGetU16(cursor, nullptr, length) != 0 ||
            !quickReadRaw(cursor, length, body)) {
            XYLOGIN_LOG(Error, "DecodePkg(T,i:%d) Error", item);
            return std::nullopt;
        }
        if (tag == kQuickPayloadGuid) {
            // The granting device's GUID is its own: this device keeps its GUID.
            XYLOGIN_LOG(Info, "tagguid from quickLogin ignored (%zu bytes)", body.size());
            continue;
        }
        // Unknown items can be skipped because their body has already been read, which leaves the
        // cursor at the next item.
        if (tag != kQuickPayloadLoginData) continue;
        // One account per reply: a second account's data is refused.
        if (granted.tgtgt) {
            XYLOGIN_LOG(Error, "DecodePkg: a second account in one reply");
            return std::nullopt;
        }
        // A cursor over this body alone, so that inner lengths cannot reach into the next outer
        // item.
        XloginReadCursor inner(body);
        std::uint64_t uin = 0;
        std::uint32_t appid = 0;
        std::uint16_t dataLength = 0, innerCount = 0;
        if (bufGetU64(inner, nullptr, uin) != 0 || bufGetU32(inner, nullptr, appid) != 0 ||
            bufGetU16(inner, nullptr, dataLength) != 0 || bufGetU16(inner, nullptr, innerCount) != 0) {
            XYLOGIN_LOG(Error, "DecodePkg(UIN/Appid/DataLen/169Cnt) Error");
            return std::nullopt;
        }
        // The uin travels in 64 bits but is stored in 32, and storeGranted casts it: 0xFFFFFFFF
        // passes, while 0x100000000 would become 0 and is refused.
        if (uin == 0 || uin > 0xFFFFFFFFull) {
            XYLOGIN_LOG(Error, "DecodePkg(UIN) Error");
            return std::nullopt;
        }
        auto tgtgt = New<MemSig>("TGTGT", appid, Bytes{});
        for (std::uint16_t i = 0; i < innerCount; ++i) {
            std::uint16_t innerTag = 0, innerLength = 0;
            Bytes value;
            if (bufGetU16(inner, nullptr, innerTag) != 0 || bufGetU16(inner, nullptr, innerLength) != 0 ||
                !quickReadRaw(inner, innerLength, value)) {
                XYLOGIN_LOG(Error, "DecodePkg(169_inner) Error");
                return std::nullopt;
            }
            if (innerTag == 0x106) tgtgt->sig = value;
            else if (innerTag == 0x10c) tgtgt->sigKey = value;
            else if (innerTag == 0x16a) granted.noPicSig = value;
        }
        // The grant applies the same minimum to a renewed key: 16 bytes pass, 15 do not.
        if (tgtgt->sig.empty() || tgtgt->sigKey.size() < 16) {
            XYLOGIN_LOG(Error, "DecodePkg: no ticket or key");
            return std::nullopt;
        }
        // Set only after the checks, so a non-null tgtgt means that both ticket and key are there.
        // It also marks the account as taken for the duplicate check above.
        granted.uin = uin;
        granted.tgtgt = tgtgt;
    }
    return granted;
}

// Expects what parsePayload delivers: a tgtgt that is set and a uin that fits 32 bits.
void XloginQuickLoginRequester::storeGranted(const Granted& granted) {
    auto& platform = XyloginPlatformData::shared();
    const std::string account = std::to_string(granted.uin);
    std::lock_guard tables(platform.tablesMutex());
    auto& slot = platform.sigFile().sigDictionary()[account];
    if (!slot) {
        slot = New<MemUserAppidSig>();
        slot->setUserUin(static_cast<std::uint32_t>(granted.uin));
    }
    platform.config().setLastLoginUserAccount(account);
    platform.sigFile().writeSigDataTofile();
    auto key = platform.ksidStore().tgtgtKeyFromKeyChain();
    Bytes blob;
    // Encoded with the same keychain key that __quickLoginStart uses for decoding, so a later
    // grant can read the signature back.
    if (key && slot->encodeUserPwdSig(granted.tgtgt, *key, blob)) {
        XYLOGIN_LOG(Trace, "pwdsig len %zu", blob.size());
        platform.config().setSavePwdSigToConfig(blob, granted.noPicSig, static_cast<std::uint32_t>(granted.uin));
    }
}

// Passes false so that merely reading does not create the pasteboard. nullopt is returned when the
// board or its data is missing.
std::optional<std::vector<Ref<XloginUserInfo>>> XloginQuickLoginRequester::readUserListFromPasteboard() {
    auto board = UIPasteboard::pasteboardWithName(kAccountListPasteboard, false);
    auto data = board ? board->dataForPasteboardType(kAccountListType) : std::nullopt;
    if (!data) return std::nullopt;
    return XloginUserInfo::readUserInfoListFromPasteboard(XyloginPlatformInfo::shared().guid, data);
}

// Reads the current list, merges the user into it and writes the whole list back. Without a board
// or keychain key, or when the merge fails, the pasteboard data is not written.
void XloginQuickLoginRequester::insertUserToPasteboard(const Ref<XloginUserInfo>& user) {
    if (!user) {
        XYLOGIN_LOG(Error, "userInfo is nil");
        return;
    }
    auto board = UIPasteboard::pasteboardWithName(kAccountListPasteboard, true);
    const auto key = XyloginPlatformData::shared().ksidStore().tgtgtKeyFromKeyChain();
    if (!board || !key) return;
    Bytes out;
    const int result = XloginUserInfo::insertUserInfoToPasteboard(
        user, XyloginPlatformInfo::shared().guid, *key, board->dataForPasteboardType(kAccountListType), out);
    if (result < 0) {
        XYLOGIN_LOG(Error, "insert err: %d", result);
        return;
    }
    XYLOGIN_LOG(Trace, "userInfo:outData len %zu", out.size());
    board->setData(out, kAccountListType);
}

// Each refusal has its own code, except that a missing keychain key and a failed removal share
// -4349. Only 0 means that the list was rewritten.
std::int32_t XloginQuickLoginRequester::deleteUserFromPasteboard(const std::string& rawAccount) {
    const std::string account = str::trimCharacters(rawAccount, " \t");
    if (account.empty()) {
        XYLOGIN_LOG(Error, "userAccount param is nil");
        return -4302;
    }
    // The account may be a name; what it resolves to must still be a whole 32-bit number.
    const auto uinText = XloginSigQuery(XyloginPlatformData::shared()).resolveAccount(account);
    const auto number = uinText ? str::wholeNumber<std::uint32_t>(*uinText) : std::nullopt;
    if (!number) {
        XYLOGIN_LOG(Error, "userAccount is nil");
        return -4318;
    }
    const std::uint32_t uin = *number;
    // The lower bound is inclusive: 10000 goes on, 9999 is refused.
    if (uin < 10000) {
        XYLOGIN_LOG(Error, "dwUin < 10000");
        return -4323;
    }
    auto board = UIPasteboard::pasteboardWithName(kAccountListPasteboard, true);
    const auto key = XyloginPlatformData::shared().ksidStore().tgtgtKeyFromKeyChain();
    if (!board) {
        XYLOGIN_LOG(Error, "pasteboardWithName return nil");
        return -4331;
    }
    Bytes out;
    // The key is tested first because the call dereferences it.
    if (!key || XloginUserInfo::deleteUserInfoFromPasteboard(static_cast<std::uint32_t>(uin),
                                                             XyloginPlatformInfo::shared().guid, *key,
                                                             board->dataForPasteboardType(kAccountListType), out) < 0) {
        XYLOGIN_LOG(Error, "delete err");
        return -4349;
    }
    // Reached only after a successful removal, so a failure leaves the old list in place.
    board->setData(out, kAccountListType);
    return 0;
}
