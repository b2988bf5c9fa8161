#pragma once
// The asking side of quick login through the IM app. A request makes a fresh
// key pair and names the scheme by which the reply must come back; a reply
// is read only for that one pending request, once, and only when it comes by
// that scheme. A granted reply carries the account's TGTGT, which is kept as
// the account's remembered password signature. The reply's device GUID is
// never taken over, and one reply stores for one account only. Runs on the
// run queue.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "MemSig.h"

class NSURL;
class XloginQuickLoginKey;
class XloginUserInfo;

class XloginQuickLoginRequester {
public:
    using Params = std::map<std::string, std::string>;

    XloginQuickLoginRequester();
    ~XloginQuickLoginRequester();

    // The parameter string of a quick-login URL (after the first ";", up to
    // a query or fragment) as key=value pairs split at the first "=", both
    // sides percent-decoded; pieces without "=" are skipped.
    static Params parameterTable(const std::string& urlText);
    // "xyloginmzk", "xyloginparlin" or "xyloginlumio" for use-app 1, 2, 3.
    static std::optional<std::string> grantingScheme(std::int32_t useApp);
    // A URL scheme: a letter, then letters, digits, "+", "-" and ".".
    static bool schemeIsWellFormed(const std::string& scheme);

    // The request URL for the granting app; none on a zero app id, an empty
    // or malformed scheme, an unknown use-app or a key failure. Replaces any
    // pending request.
    std::optional<NSURL> quickLoginRequest(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme,
                                           std::int32_t useApp, const std::string& appVersion);
    // 0 (granted and stored, or cancelled: action 2), the granting side's
    // own failure code, or 17 when the reply is not for the pending request
    // or cannot be read.
    std::int32_t quickLoginResult(const NSURL& url, std::int32_t& outAction, std::uint64_t& outUin);
    // The public key of the pending request (Base64 DER); "" when none.
    std::string pendingPublicKey() const;

    // ---- the account list that apps holding a signed-in account share on
    // the named pasteboard "com.velmor.xylogin.acclist" (encrypted under
    // the device GUID, each account number under the storage key) ----
    static constexpr const char* kAccountListPasteboard = "com.velmor.xylogin.acclist";
    static constexpr const char* kAccountListType = "com.velmor.xylogin.acclist.data";
    // The users of the list; none without a list or when it cannot be read.
    static std::optional<std::vector<Ref<XloginUserInfo>>> readUserListFromPasteboard();
    // Adds or replaces the user; the list is left as it was on failure.
    static void insertUserToPasteboard(const Ref<XloginUserInfo>& user);
    // 0, or -4302 no account, -4318 a name without a number, -4323 a number
    // below 10000, -4331 no pasteboard, -4349 the list cannot be rewritten.
    static std::int32_t deleteUserFromPasteboard(const std::string& account);

    // What a granted reply's plain payload hands over (no ticket: nothing).
    struct Granted {
        std::uint64_t uin = 0;
        Ref<MemSig> tgtgt;
        std::optional<Bytes> noPicSig;
    };
    // None when the payload is cut short, a ticket lacks its key, or it
    // names a second account.
    static std::optional<Granted> parsePayload(const Bytes& payload);

private:
    static void storeGranted(const Granted& granted);

    std::string pendingScheme_;
    std::unique_ptr<XloginQuickLoginKey> pendingKey_;
};
