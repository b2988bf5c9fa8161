// The platform's pages: the sign-in form, the authorize page with its
// "授权并登录" link, the page that hands the token over by redirecting, and
// the social-space page.
#include "support/fakes/FakeVelmorOpenPlatform.h"

#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

namespace testsupport {

namespace {

// Only the title is escaped here. The body and the script go in as they are, so callers escape
// whatever they put into them. The script sits in the head and runs before the body is parsed.
CannedReply velmorFakePage(const std::string& title, const std::string& body, const std::string& script = "") {
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + str::escapeHTML(title) +
                       "</title>";
    if (!script.empty()) html += "<script>" + script + "</script>";
    html += "</head><body>" + body + "</body></html>";
    return CannedReply{200, "text/html; charset=utf-8", html, false, {}};
}

std::string velmorFakeEscape(const std::string& value) { return str::percentEncode(value); }

// A text as a string literal inside <script>: JSON with every non-ASCII
// character escaped (U+2028/U+2029 would end the line), and what could end
// the script element (a redirect's "</script>") written as escapes too.
std::string velmorFakeScriptString(const std::string& text) {
    std::string out;
    for (const char c : Value(text).dump(-1, ' ', true)) {
        if (c == '<') {
            out += "\\u003c";
        } else if (c == '>') {
            out += "\\u003e";
        } else if (c == '&') {
            out += "\\u0026";
        } else {
            out += c;
        }
    }
    return out;
}

// A cookie's value from the request's Cookie field ("" when absent).
std::string velmorFakeCookie(const RecordedRequest& request, const std::string& name) {
    // The field "uin=5; skey=@A" splits into two pieces, and the trim removes the space before
    // skey. Only the first equals sign divides a pair, so a value may contain more of them, and
    // the first cookie of a name wins.
    for (const auto& piece : str::components(request.header("Cookie"), ";")) {
        const std::string pair = str::trim(piece);
        const auto eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
    }
    return "";
}

}  // namespace

// Each byte is combined with the key, which repeats when it is shorter than the text, and written
// as two lowercase digits. With text "AB" and key "a", 0x41^0x61 is 0x20 and 0x42^0x61 is 0x23,
// giving "2023". The key must not be empty, as its size is the divisor of the index.
std::string FakeVelmorOpenPlatform::xorHex(const std::string& text, const std::string& key) {
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast comes before the shift: a negative char would otherwise give an index outside
        // the digits.
        const auto byte = static_cast<unsigned char>(text[i] ^ key[i % key.size()]);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0f];
    }
    return hex;
}

std::string FakeVelmorOpenPlatform::authority() const { return "127.0.0.1:" + std::to_string(http_->port()); }

void FakeVelmorOpenPlatform::setWebSignIn(WebSignIn behaviour) {
    std::lock_guard lock(mutex_);
    webSignIn_ = std::move(behaviour);
}

// Only a keyed digest is stored. The login handler computes the same digest of the typed password
// with passwordKey_ and compares the two.
void FakeVelmorOpenPlatform::setWebPassword(const std::string& uin, const std::string& password) {
    std::lock_guard lock(mutex_);
    webPasswords_[uin] = Crypto::hmacSha256(passwordKey_, password);
}

// Reads tickets_ without locking, so the caller must hold mutex_. Both cookies have to agree: a
// live skey of one account beside the uin of another counts as not signed in.
std::optional<std::string> FakeVelmorOpenPlatform::signedInAccount(const RecordedRequest& request) const {
    const std::string uin = velmorFakeCookie(request, "uin");
    const auto account = liveOwner(tickets_, velmorFakeCookie(request, "skey"));
    if (!account || uin.empty() || *account != uin) return std::nullopt;
    return account;
}

// The query of the interrupted authorize request travels in the hidden field, so that the login
// post can carry on with it. An empty complaint shows the plain prompt to sign in.
CannedReply FakeVelmorOpenPlatform::signInPage(const std::string& authorizeQuery, const std::string& complaint) const {
    const std::string body = "<h1>登录</h1><p>" + str::escapeHTML(complaint.empty() ? "请先登录帐号" : complaint) +
                             "</p><form id=\"signin\" method=\"post\" action=\"/oauth2.0/m_login\">"
                             "<input name=\"uin\" type=\"text\"><input name=\"password\" type=\"password\">"
                             "<input id=\"authorize\" name=\"authorize\" type=\"hidden\" value=\"" +
                             str::escapeHTML(authorizeQuery) + "\"><button type=\"submit\">登录</button></form><a href=\"" +
                             str::escapeHTML("velmor" + appId_ + "://cancel") + "\">取消</a>";
    return velmorFakePage("登录", body);
}

// The ticket is a parameter of its own because right after a login the browser has not yet sent it
// back as a cookie. This method locks mutex_ itself, so it is called with the mutex free.
CannedReply FakeVelmorOpenPlatform::authorizePage(const RecordedRequest& request, const std::string& skey) {
    std::string consent;
    {
        std::lock_guard lock(mutex_);
        // The consent value is bound to the ticket, the client id and the redirect address; the
        // confirm page must present the same three to spend it.
        consent = consents_.issue({skey, request.queryValue("client_id"), request.queryValue("redirect_uri")}, now());
    }
    std::string scopes;
    for (const auto& scope : str::components(request.queryValue("scope"), ",")) {
        // Empty pieces are dropped, so "a,,b" lists two permissions.
        if (!scope.empty()) scopes += "<p>" + str::escapeHTML(scope) + "</p>";
    }
    // The original query is carried over whole, which lets the confirm page repeat the client and
    // redirect checks and still see browser, serial and token_key.
    const std::string confirm = "/oauth2.0/m_authorize_confirm?" + request.query + "&consent=" + consent;
    const std::string body = "<h1>授权登录</h1><p>该应用将获得以下权限：</p>" + scopes + "<a href=\"" +
                             str::escapeHTML(confirm) + "\">授权并登录</a><a href=\"" +
                             str::escapeHTML("velmor" + appId_ + "://cancel") + "\">取消</a>";
    return velmorFakePage("授权登录", body);
}

void FakeVelmorOpenPlatform::installWebPages() {
    // The platform sends tokens only to the app's own addresses.
    auto redirectAllowed = [this](const RecordedRequest& request) {
        const std::string redirect = request.queryValue("redirect_uri");
        // The "://" belongs to the prefix, so with an app id of 12 a scheme of velmor123 does not
        // match.
        return str::hasPrefix(redirect, "auth://") || str::hasPrefix(redirect, "velmor" + appId_ + "://");
    };
    // The steps go from the parameter check to the browser hint, then to the sign-in form or the
    // authorize page. Each lock covers only the reads, since authorizePage takes the mutex again.
    http_->handle("GET", "/oauth2.0/m_authorize", [this, redirectAllowed](const RecordedRequest& request) {
        if (request.queryValue("client_id") != appId_ || !redirectAllowed(request)) {
            return velmorFakePage("错误", "<p>参数错误</p>");
        }
        std::optional<std::string> hint;
        {
            std::lock_guard lock(mutex_);
            hint = webSignIn_.browserHint;
        }
        // Either flag in the query skips the hint, so a page opened again in the browser, or after
        // the browser failed, goes on to sign-in rather than redirecting once more.
        if (hint && request.queryValue("browser") != "1" && request.queryValue("browser_error") != "1") {
            const std::string target = "auth://browser?" + *hint;
            return velmorFakePage("授权登录", "<p>正在打开</p>", "location.replace(" + velmorFakeScriptString(target) + ");");
        }
        std::optional<std::string> account;
        {
            std::lock_guard lock(mutex_);
            account = signedInAccount(request);
        }
        if (!account) return signInPage(request.query, "");
        return authorizePage(request, velmorFakeCookie(request, "skey"));
    });
    // The sign-in form's post: the account's password, then the cookies of a
    // new ticket and the authorize page it came from.
    http_->handle("POST", "/oauth2.0/m_login", readingParams([this, redirectAllowed](const RecordedRequest&,
                                                                                      const FormParameters& params) {
        auto param = [&](const char* key) { return params.value(key); };
        // Rebuilds the authorize request from the hidden field, so the same checks and the same
        // page serve both ways in. It carries no cookies, hence the explicit skey further down.
        RecordedRequest asked;
        asked.method = "GET";
        asked.path = "/oauth2.0/m_authorize";
        asked.query = param("authorize");
        const std::string uin = param("uin");
        bool right = false;
        {
            std::lock_guard lock(mutex_);
            const auto it = webPasswords_.find(uin);
            // An unknown account and a wrong password end in the same message.
            right = it != webPasswords_.end() && it->second == Crypto::hmacSha256(passwordKey_, param("password"));
        }
        if (!right) return signInPage(asked.query, "帐号或密码错误");
        // The ticket is issued after the lock above is released, because issueTicket locks mutex_
        // itself.
        const std::string skey = issueTicket(uin);
        CannedReply reply = velmorFakePage("已登录", "<p>已登录</p>");
        if (!asked.query.empty()) {
            // The hidden field comes from the client, so the app and redirect checks run again
            // here. Without a query the plain signed-in page remains; the cookies are set in each
            // of these cases.
            reply = asked.queryValue("client_id") == appId_ && redirectAllowed(asked) ? authorizePage(asked, skey)
                                                                                      : velmorFakePage("错误", "<p>参数错误</p>");
        }
        // Secure is added only under TLS, since such a cookie is not meant to travel over plain
        // http.
        const std::string attributes = std::string("; Path=/; HttpOnly") + (http_->isTls() ? "; Secure" : "");
        // Each cookie needs a Set-Cookie field of its own, so both are appended to the header
        // list.
        reply.headers.emplace_back("Set-Cookie", "uin=" + uin + attributes);
        reply.headers.emplace_back("Set-Cookie", "skey=" + skey + attributes);
        return reply;
    }));
    http_->handle("GET", "/oauth2.0/m_authorize_confirm", [this, redirectAllowed](const RecordedRequest& request) {
        if (request.queryValue("client_id") != appId_ || !redirectAllowed(request)) {
            return velmorFakePage("错误", "<p>参数错误</p>");
        }
        WebSignIn behaviour;
        bool consented = false;
        std::optional<std::string> account;
        {
            std::lock_guard lock(mutex_);
            // One copy is used for the whole answer, so a change of the settings halfway cannot
            // mix two behaviours.
            behaviour = webSignIn_;
            account = signedInAccount(request);
            // The value is spent here, whoever brought it.
            const FakeVelmorWebConsents::Page page{account ? velmorFakeCookie(request, "skey") : "",
                                                   request.queryValue("client_id"), request.queryValue("redirect_uri")};
            consented = consents_.spend(request.queryValue("consent"), page, now());
        }
        // A value that was already spent, has run out or belongs to another page ends here, as
        // does a lost sign-in.
        if (!consented || !account) return velmorFakePage("授权失败", "<p>授权已失效，请重新登录</p>");
        // The token is the signed-in account's, under this app's open id of it.
        const std::string openId = openIdOf(*account);
        const bool browser = request.queryValue("browser") == "1";
        std::vector<std::string> pairs;
        // A configured error replaces the token entirely: nothing is issued and only the error
        // fields are sent.
        if (behaviour.error || behaviour.errorCode) {
            if (behaviour.error) pairs.push_back("error=" + velmorFakeEscape(*behaviour.error));
            if (behaviour.errorCode) pairs.push_back("error_code=" + velmorFakeEscape(*behaviour.errorCode));
        } else {
            // The token lives as long as the page announces.
            const auto announced = behaviour.expiresIn ? str::wholeNumber<std::int64_t>(*behaviour.expiresIn, 1)
                                                       : std::nullopt;
            // An announced "3600" gives a token of 3600 seconds; with no announcement, or one that
            // wholeNumber turns down, the lifetime is kGrantSeconds.
            const std::string token =
                issueToken(openId, announced ? static_cast<double>(*announced) : kGrantSeconds);
            const std::string key = request.queryValue("token_key");
            // The key is checked before xorHex, which cannot work with an empty one.
            if (browser && key.empty()) return velmorFakePage("错误", "<p>参数错误</p>");
            // The hex form needs no percent-encoding, unlike the plain token.
            pairs.push_back("access_token=" + (browser ? xorHex(token, key) : velmorFakeEscape(token)));
            if (behaviour.withOpenId) pairs.push_back("openid=" + velmorFakeEscape(openId));
            if (behaviour.expiresIn) pairs.push_back("expires_in=" + velmorFakeEscape(*behaviour.expiresIn));
            if (!browser) {
                pairs.push_back("pay_token=PAY" + velmorFakeEscape(token));
                pairs.push_back("encrytoken=ENC" + velmorFakeEscape(token));
                pairs.push_back("state=test");
                pairs.push_back("page_type=1");
                pairs.push_back("auth_time=1700000000");
                pairs.push_back("via=web");
            }
        }
        // The serial goes back on errors too, so the app can match the callback to the sign-in it
        // started.
        if (browser) {
            pairs.push_back("serial=" + velmorFakeEscape(request.queryValue("serial")));
            if (behaviour.callbackScript) pairs.push_back("cb=" + velmorFakeEscape(*behaviour.callbackScript));
        }
        // The results follow a "#", and a browser does not send that part of an address to a
        // server. Two pairs give "...#access_token=T&openid=O".
        const std::string target = request.queryValue("redirect_uri") + "#" + str::join(pairs, "&");
        // The page function a browser-mode callback may name.
        const std::string done = "function velmorLoginDone(r) { document.title = r.openid ? '已登录' : '未登录'; }";
        // The function is defined ahead of the redirect in the same script, so it exists by the
        // time a callback could call it.
        return velmorFakePage("正在登录", "<p>正在登录</p>", done + "location.replace(" + velmorFakeScriptString(target) + ");");
    });
    // The share-error host's pages: the IM app cannot take a favourites or data-line share.
    http_->handle("GET", "/favorite/favorite_error.html", [](const RecordedRequest&) {
        return velmorFakePage("出错提示", "<p>当前版本的ZK不支持收藏，请升级到最新版本后再试。</p>");
    });
    http_->handle("GET", "/favorite/share_error.html", [](const RecordedRequest&) {
        return velmorFakePage("出错提示", "<p>当前版本的ZK不支持发送到我的设备，请升级到最新版本后再试。</p>");
    });
    // The social-space page the token is written for.
    http_->handle("GET", "/", [](const RecordedRequest&) { return velmorFakePage("卢米空间", "<p>卢米空间</p>"); });
}

}  // namespace testsupport
