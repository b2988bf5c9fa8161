#pragma once
// The IM open platform's API host on a free loopback port, over TLS under a
// CA made in the given folder (plain HTTP without one): the open-id
// lookups of the OAuth base (JSONP "oauth2.0/m_me", "oauth2.0/me?unionid=1")
// and the open-API calls under the root (token form) and "api/" (ticket
// form). Only the tokens and tickets it issued count: each call must name
// the app id it serves, a token it issued and that token's own open id (or
// an issued ticket with its account, as parameters and cookie); otherwise
// it answers the platform's refusal ("ret" 100016 bad token, 100013 foreign
// open id, 100008 wrong app, 100014 bad ticket), never the profile.
//
//     testsupport::FakeVelmorOpenPlatform platform("1105230467");
//     const std::string token = platform.issueToken("OPENID-A");
//     // point the library at platform.rootURL(), sign in with token and open id
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "core/Value.h"
#include "support/servers/HttpTestServer.h"

namespace testsupport {

class FakeVelmorOpenPlatform {
public:
    static constexpr const char* kNickname = "星河旅人";

    FakeVelmorOpenPlatform(std::string appId, const std::string& certificateFolder);

    HttpTestServer& http() { return *http_; }
    // "https://127.0.0.1:PORT/"
    std::string rootURL() const;
    // The authority of its certificate ("" over plain HTTP).
    const std::string& caFile() const { return http_->caFile(); }
    // Points the deployment's open-API root (and the platform's web-site and
    // social-space page hosts) at this server and trusts its CA.
    void install() const;

    // How the authorize page ("oauth2.0/m_authorize") answers its
    // "授权并登录" link: a token it issued for `openId`, redirected to the
    // page's "auth://" address (its fragment), or in browser mode to the
    // app's own scheme with the token XOR-coded by the attempt's key.
    struct WebSignIn {
        std::string openId = "OPENID-WEB";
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
    // "127.0.0.1:PORT".
    std::string authority() const;

    // A fresh token for the open id; its union id is "UNION-" + open id.
    std::string issueToken(const std::string& openId);
    // A ticket (skey) for the account number.
    std::string issueTicket(const std::string& uin);
    // Calls of this path ("user/get_vip_info") answer 100030 (permission missing).
    void denyPermission(const std::string& path);
    // The "ret" of later avatar uploads that carry a picture (null: 0).
    void setFaceRet(Value ret);
    // The profile's nickname for every later profile reply.
    void setNickname(std::string nickname);

    // The parameters of the last request to the path (query or body, decoded).
    std::map<std::string, std::string> lastParams(const std::string& path) const;
    std::size_t callCount(const std::string& path) const;

private:
    void installWebPages();

    std::unique_ptr<HttpTestServer> http_;
    std::string appId_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> tokens_;   // token -> open id
    std::map<std::string, std::string> tickets_;  // skey -> uin
    std::set<std::string> denied_;
    std::string nickname_ = kNickname;
    Value faceRet_;
    int issued_ = 0;
    WebSignIn webSignIn_;
};

}  // namespace testsupport
