#pragma once
// The IM open platform's API host on a free loopback port, over TLS under a
// CA made in the given folder (plain HTTP without one): the open-id
// lookups of the OAuth base (JSONP "oauth2.0/m_me", "oauth2.0/me?unionid=1")
// and the open-API calls under the root (token form) and "api/" (ticket
// form); the library's configuration endpoints, and its usage reports, which
// it records. Only the tokens and tickets it issued count: each call must name
// the app id it serves, a token it issued and that token's own open id (or
// an issued ticket with its account, as parameters and cookie); otherwise
// it answers the platform's refusal ("ret" 100016 bad token, 100013 foreign
// open id, 100008 wrong app, 100014 bad ticket), never the profile.
//
// Tokens and tickets are 16 random bytes as hex, and end: a token after the
// "expires_in" it was announced with, a ticket after kTicketSeconds, both on
// the platform's clock. At most kMaxTokens tokens and kMaxTickets tickets are
// kept (the one that ends first makes room), and the last usage reports: at
// most kMaxReports, kMaxReportBytes in all, each text cut at
// kMaxReportText bytes. An account's open id under the app id is random too,
// made on first use and kept: nothing public computes it. Parameters are
// read up to FormParameters' bounds; a request past them is answered 413.
//
// Beside the API it is the platform's presence service ("/getonline?Type=1&"
// then "uin:" per number; one piece "online_st=0" or "=1" per number, each
// ended by ";"), a picture host (avatar, link previews) and the grant the IM
// app asks for when its user allows a sign-in ("POST /oauth2.0/app_grant" with
// "client_id", the account's "uin" and the "skey" ticket the platform issued
// to the IM app at its own sign-in: a token, its open id and "expires_in";
// without that live ticket "ret" 100014 and no token).
//
//     testsupport::FakeVelmorOpenPlatform platform("1105230467");
//     const std::string token = platform.issueToken("OPENID-A");
//     // point the library at platform.rootURL(), sign in with token and open id
//     const std::string skey = platform.issueTicket(FakeVelmorOpenPlatform::kAccountUin);
//     // the IM app holds skey and asks app_grant with it
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ValueFwd.h"

#include "core/Bytes.h"
#include "core/Value.h"
#include "support/fakes/ExpiringEntries.h"
#include "support/fakes/FakeVelmorWebConsents.h"
#include "support/servers/FormParameters.h"
#include "support/servers/HttpTestServer.h"

namespace testsupport {

class FakeVelmorOpenPlatform {
public:
    static constexpr const char* kNickname = "星河旅人";
    // The IM account that signs in through the IM app.
    static constexpr const char* kAccountUin = "2207361418";
    static constexpr double kGrantSeconds = 7776000;
    // How long a ticket (skey) lives.
    static constexpr double kTicketSeconds = 86400;
    static constexpr std::size_t kMaxTokens = 10000;
    static constexpr std::size_t kMaxTickets = 10000;
    static constexpr std::size_t kMaxReports = 1000;
    static constexpr std::size_t kMaxReportBytes = 1u << 20;
    static constexpr std::size_t kMaxReportText = 4096;

    // Port 0 takes a free port.
    FakeVelmorOpenPlatform(std::string appId, const std::string& certificateFolder, int port = 0);
    // Stops serving first: a late report must not reach state already gone.
    ~FakeVelmorOpenPlatform();

    HttpTestServer& http() { return *http_; }
    // "https://127.0.0.1:PORT/"
    std::string rootURL() const;
    // The authority of its certificate ("" over plain HTTP).
    const std::string& caFile() const { return http_->caFile(); }
    // Points the deployment's open-API root, presence host and the platform's
    // web-site, social-space page and share-error hosts at this server and
    // trusts its CA.
    void install() const;

    // The web pages sign the user in first. The authorize page
    // ("oauth2.0/m_authorize") serves only a browser whose cookies "uin" and
    // "skey" name a live ticket of that account (the IM app's ticket counts
    // as well); any other gets the sign-in form, which posts the account and
    // its password ("oauth2.0/m_login", with the authorize request in
    // "authorize") and answers a right one with those cookies (HttpOnly,
    // Secure over TLS) and the authorize page, a wrong one with the form and
    // "帐号或密码错误". The page's "授权并登录" link carries a one-time value
    // for that sign-in and request ("consent", FakeVelmorWebConsents);
    // the confirm step ("oauth2.0/m_authorize_confirm") without it, with a
    // spent or late one, or with another sign-in's cookies answers
    // "授权失败" and no token.
    //
    // How the confirm step answers a good request: a token it issued for
    // the open id of the account signed in (openIdOf), redirected to the
    // page's "auth://" address (its fragment), or in browser mode to the
    // app's own scheme with the token XOR-coded by the attempt's key.
    struct WebSignIn {
        // None leaves "expires_in" out.
        std::optional<std::string> expiresIn = std::string("7776000");
        bool withOpenId = true;
        // The first page asks for the browser mode ("auth://browser?" + this).
        std::optional<std::string> browserHint;
        // The browser-mode callback's "cb" (a page function), when set.
        std::optional<std::string> callbackScript;
        // Answered instead of a token ("access_denied", …), with an
        // "error_code" when set.
        std::optional<std::string> error;
        std::optional<std::string> errorCode;
    };
    void setWebSignIn(WebSignIn behaviour);
    // The password the sign-in form takes for the account number; none is
    // set at first, so nobody signs in by password until a test or the
    // demo sets one.
    void setWebPassword(const std::string& uin, const std::string& password);
    // A browser-mode token as the platform sends it: hex of the text XOR the attempt's key.
    static std::string xorHex(const std::string& text, const std::string& key);
    // "127.0.0.1:PORT".
    std::string authority() const;

    // A fresh token for the open id, live for `lifetime` seconds; its union
    // id is "UNION-" + open id.
    std::string issueToken(const std::string& openId, double lifetime = kGrantSeconds);
    // A ticket (skey) for the account number, live for kTicketSeconds: what
    // the IM app holds after its user signed in there.
    std::string issueTicket(const std::string& uin);
    // Unix seconds that tokens and tickets end by; the run loop's clock
    // (the tests' virtual one) when none is set.
    void setClock(std::function<double()> now);
    double now() const;
    // Calls of this path ("user/get_vip_info") answer 100030 (permission missing).
    void denyPermission(const std::string& path);
    // The "ret" of later avatar uploads that carry a picture (null: 0).
    void setFaceRet(Value ret);
    // Later avatar uploads' replies wait at the server until http().release().
    void setFaceHeld(bool held);
    // The profile's nickname for every later profile reply.
    void setNickname(std::string nickname);

    // The open id this platform gives the account under its app id (made
    // on first use, the same after).
    std::string openIdOf(const std::string& uin);

    // Presence: numbers not set are offline. A failing service answers 503.
    void setOnline(const std::string& uin, bool online);
    void setPresenceFailing(bool failing);
    // Serves the bytes under the path (PNG unless told); returns its address.
    std::string servePicture(const std::string& path, std::string bytes, const std::string& contentType = "image/png");
    // The profile's picture ("/avatar.png").
    void setAvatar(std::string png);
    // The configuration endpoints: the policy reply (default {"ret": 0}) and
    // the web-share check's reply (default {"ret": 0, "subcode": 0}); both
    // answer only the app id it serves ("ret" 100008 otherwise).
    void setPolicyReply(const Value& body);
    void setWebShareReply(const Value& body);

    // A usage report as it arrived: its path, its query as sent and its
    // values decoded (a check report's "data" record split into its own).
    struct Report {
        std::string method;
        std::string path;
        std::string query;
        std::map<std::string, std::string> values;
        std::map<std::string, std::string> record;

        // The bytes of its texts.
        std::size_t size() const;
    };
    // The last kMaxReports reports, in arrival order; `path` filters
    // ("/report/report", "/cgi-bin/appstage/mstats_report", "/code.cgi").
    std::vector<Report> reports(const std::string& path = "") const;

    // The parameters of the last request to the path (query or body, decoded).
    std::map<std::string, std::string> lastParams(const std::string& path) const;
    std::size_t callCount(const std::string& path) const;

    // How many tokens, tickets and authorize-page values it keeps now,
    // ended ones not yet pruned included.
    struct Kept {
        std::size_t tokens = 0;
        std::size_t tickets = 0;
        std::size_t consents = 0;
    };
    Kept kept() const;

private:
    // The owner of a token (its open id) or of a ticket (its account).
    using Issued = ExpiringEntries<std::string>;
    void installWebPages();
    // Query pairs, or a form body's, decoded; a multipart body's text parts:
    // read up to FormParameters' bounds, no further.
    static FormParameters paramsOf(const RecordedRequest& request);
    // A route's handler given the request's parameters; a request past their
    // bounds is answered 413 and reaches no handler.
    using ParamsHandler = std::function<CannedReply(const RecordedRequest&, const FormParameters&)>;
    static HttpTestServer::Handler readingParams(ParamsHandler handler);
    // The account whose live ticket the request's cookies name (none
    // without). Call with mutex_ held.
    std::optional<std::string> signedInAccount(const RecordedRequest& request) const;
    // The authorize page of that request for a browser signed in with `skey`.
    CannedReply authorizePage(const RecordedRequest& request, const std::string& skey);
    // The sign-in form that goes on to the authorize request.
    CannedReply signInPage(const std::string& authorizeQuery, const std::string& complaint) const;
    // The owner of a live token or ticket; nullopt for any other text. Call with mutex_ held.
    std::optional<std::string> liveOwner(const Issued& issued, const std::string& key) const;

    std::unique_ptr<HttpTestServer> http_;
    std::string appId_;
    mutable std::mutex mutex_;
    std::function<double()> clock_;
    Issued tokens_{kMaxTokens};
    Issued tickets_{kMaxTickets};  // skey -> account
    std::map<std::string, std::string> openIds_;  // account -> open id
    std::set<std::string> denied_;
    std::map<std::string, bool> online_;
    bool presenceFailing_ = false;
    std::string nickname_ = kNickname;
    std::string policyReply_ = R"({"ret":0})";
    std::string webShareReply_ = R"({"ret":0,"subcode":0})";
    std::deque<Report> reports_;
    std::size_t reportBytes_ = 0;
    Value faceRet_;
    bool faceHeld_ = false;
    WebSignIn webSignIn_;
    // HMACs of the sign-in form's passwords under a key of this platform.
    const std::string passwordKey_;
    std::map<std::string, Bytes> webPasswords_;
    FakeVelmorWebConsents consents_;
};

}  // namespace testsupport
