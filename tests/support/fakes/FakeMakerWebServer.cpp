/*
 * Answers page requests as a web host that verifies an HMAC signature over a canonical text
 * rebuilt from the request. For a member or added page, the handler runs check(), stores the
 * outcome through record(), and lets makerPage() write the verdict into the HTML. A request that
 * fails the check still gets its page, so tests read the verdict from the page or from the stored
 * checks. The position page works apart from this: it verifies a signed blob from the query and
 * stores no check. Pictures, salt, session callback and stored checks are shared between test and
 * server threads under one mutex.
 */
#include "support/fakes/FakeMakerWebServer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"

namespace testsupport {

namespace {

std::string makerLower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string makerUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Writes the high four bits first, so 0xAF becomes "af". The digits must stay lower case because
// check() compares the whole Authorization text exactly.
std::string makerHex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += kDigits[static_cast<unsigned char>(b) >> 4];
        out += kDigits[static_cast<unsigned char>(b) & 0xF];
    }
    return out;
}

// makerPage() replaces %STATE% and %BANNER% for each request; the placeholders have to keep this
// spelling.
const char* kMakerMemberPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>会员中心</title></head>
<body>
<h1>会员中心</h1>
<p id="state">%STATE%</p>
%BANNER%
<p>每日签到可领取星尘与战纪积分，积分可在商城兑换头像框。</p>
<a href="/member/activity">星尘活动页</a>
<a href="/member/rules">积分规则</a>
</body></html>
)HTML";

// The script reports through the page's elements what the bridge offers, so a test can read the
// results as text. Without an Orvyn object it stops after the login line. It shows only whether a
// session id exists, and judges the authorization by its "KELV1 " prefix. shareSuccess is a global
// function, so code outside the script can call it; it overwrites the signature state.
const char* kMakerActivityPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>星尘活动</title></head>
<body>
<h1>星尘活动</h1>
<p id="state">%STATE%</p>
<p id="login">等待页面脚本</p>
<p id="version"></p>
<p id="auth"></p>
<p id="device"></p>
<script>
(function () {
  if (typeof Orvyn === 'undefined') {
    document.getElementById('login').textContent = '本页没有应用桥接';
    return;
  }
  document.getElementById('login').textContent = Orvyn.getSessionId() ? '已登录' : '游客浏览';
  document.getElementById('version').textContent = '应用版本 ' + Orvyn.getVersion();
  var auth = Orvyn.createAuthorization('GET', '/member/api/tasks',
      JSON.stringify({'Host': location.hostname, 'X-KEL-Date': 'Sun, 13 Dec 2026 12:00:00 GMT'}));
  document.getElementById('auth').textContent = auth.indexOf('KELV1 ') === 0 ? '任务接口签名可用' : '任务接口无签名';
  document.getElementById('device').textContent = Orvyn.getUniqueId() ? '设备已识别' : '设备未识别';
})();
function shareSuccess(platform) { document.getElementById('state').textContent = '已分享到 ' + platform; }
</script>
</body></html>
)HTML";

// Holds neither placeholder, so it is served unchanged, though its requests are still checked and
// recorded.
const char* kMakerRulesPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>积分规则说明与常见问题</title></head>
<body><h1>积分规则</h1><p>签到一次得 5 分，连续七天额外得 20 分。</p><a href="/member">返回会员中心</a></body></html>
)HTML";

// Replaces the first occurrence of each placeholder; 8 and 7 are the lengths of "%BANNER%" and
// "%STATE%". A page without them passes through unchanged.
std::string makerPage(const char* page, const MakerWebCheck& check, const std::string& banner) {
    std::string html = page;
    if (auto at = html.find("%BANNER%"); at != std::string::npos) html.replace(at, 8, banner);
    // A good signature with a malformed date counts as invalid, not as verified. The unsigned text
    // appears only when the signature headers are incomplete.
    std::string state = check.signatureOk && check.dateOk ? "签名已验证" : check.hasSignatureHeaders ? "签名无效" : "未签名";
    if (auto at = html.find("%STATE%"); at != std::string::npos) html.replace(at, 7, state);
    return html;
}

}  // namespace

FakeMakerWebServer::FakeMakerWebServer(std::string keyId, std::string secret, int port)
    : keyId_(std::move(keyId)), secret_(std::move(secret)), http_(port) {
    auto route = [this](const std::string& path, const char* page) {
        // Captures the page pointer by value, which stays valid because the pages are string
        // literals. The route helper itself is gone once the constructor returns.
        http_.handle("*", path, [this, page](const RecordedRequest& request) {
            MakerWebCheck result = check(request);
            record(result);
            std::string banner;
            {
                // Locked only after record() has returned: record() takes the same non-recursive
                // mutex, so calling it inside this block would deadlock.
                std::lock_guard lock(mutex_);
                if (!bannerPicture_.empty()) banner = R"(<img src="/member/banner.png" width="320" height="120" alt="星尘">)";
            }
            return CannedReply{200, "text/html; charset=utf-8", makerPage(page, result, banner)};
        });
    };
    route("/member", kMakerMemberPage);
    route("/member/activity", kMakerActivityPage);
    route("/member/rules", kMakerRulesPage);
}

void FakeMakerWebServer::addPage(const std::string& path, std::string html) {
    // The handler owns the HTML, so the caller's string need not live on. The banner is passed
    // empty, which removes a %BANNER% placeholder from the page.
    http_.handle("*", path, [this, html = std::move(html)](const RecordedRequest& request) {
        MakerWebCheck result = check(request);
        record(result);
        return CannedReply{200, "text/html; charset=utf-8", makerPage(html.c_str(), result, std::string())};
    });
}

// The signature is the MD5 of salt, latitude, longitude and sid joined without separators: salt
// "s", "31.2", "121.5" and "abc" give the text "s31.2121.5abc". The output sid is written only on
// success.
bool FakeMakerWebServer::positionBlobSigned(const std::string& blob, const std::string& salt, std::string* sid) {
    const auto bytes = base64URLDecode(blob);
    if (!bytes) return false;
    const auto object = JsonReader::parse(std::string(bytes->begin(), bytes->end()));
    if (!object || !object->is_object()) return false;
    for (const char* key : {"latitude", "longitude", "sid", "sign"}) {
        // The values must be JSON strings, since the hash runs over their exact text: "31.20" and
        // "31.2" sign differently, and a JSON number is rejected.
        if (!object->contains(key) || !(*object)[key].is_string()) return false;
    }
    const auto text = [&](const char* key) { return (*object)[key].get<std::string>(); };
    if (Crypto::md5Hex(salt + text("latitude") + text("longitude") + text("sid")) != text("sign")) return false;
    if (sid) *sid = text("sid");
    return true;
}

void FakeMakerWebServer::setPositionCheck(std::string salt, std::function<bool(const std::string& sid)> knownSession) {
    {
        std::lock_guard lock(mutex_);
        positionSalt_ = std::move(salt);
        positionSession_ = std::move(knownSession);
    }
    // The handler reads salt and callback anew for each request, and copies them so that the
    // callback runs without the lock and may itself call this object.
    http_.handle("GET", "/position", [this](const RecordedRequest& request) {
        std::string salt;
        std::function<bool(const std::string&)> known;
        {
            std::lock_guard lock(mutex_);
            salt = positionSalt_;
            known = positionSession_;
        }
        std::string sid;
        // The callback is asked only after the signature has passed. An empty callback accepts
        // whatever session the blob names.
        const bool ok = positionBlobSigned(request.queryValue("position"), salt, &sid) && (!known || known(sid));
        const std::string verdict = ok ? "位置验证通过" : "位置验证失败";
        return CannedReply{200, "text/html; charset=utf-8",
                           "<html><head><title>位置验证</title></head><body><h1>" + verdict + "</h1></body></html>"};
    });
}

void FakeMakerWebServer::setBannerPicture(std::string png) {
    {
        std::lock_guard lock(mutex_);
        // Must copy here, because the same string is moved into the reply below. An empty picture
        // makes the member pages leave out the image tag.
        bannerPicture_ = png;
    }
    http_.reply("GET", "/member/banner.png", {200, "image/png", std::move(png)});
}

// Switches the stored checks and the server's own recording together. Checks stored earlier are
// kept.
void FakeMakerWebServer::setRecording(bool recording) {
    std::lock_guard lock(mutex_);
    recording_ = recording;
    http_.setRecording(recording);
}

std::vector<MakerWebCheck> FakeMakerWebServer::checks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

std::optional<MakerWebCheck> FakeMakerWebServer::lastCheck() const {
    std::lock_guard lock(mutex_);
    if (checks_.empty()) return std::nullopt;
    return checks_.back();
}

void FakeMakerWebServer::record(const MakerWebCheck& result) {
    std::lock_guard lock(mutex_);
    if (recording_) checks_.push_back(result);
}

std::string FakeMakerWebServer::canonicalText(const RecordedRequest& request) {
    std::string path = request.path;
    // Drops one trailing slash, except for the root path, so "/member/" and "/member" sign alike.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!request.query.empty()) path += "?" + request.query;
    std::string text = request.method + " " + path + "\n";
    // The map sorts by the name as spelled in the request, before upper-casing, and keeps the
    // first value of a repeated name. For GET /member/?a=1 with Host h and X-KEL-Date d, the text
    // is "GET /member?a=1", "HOST:h" and "X-KEL-DATE:d" on three lines, with no newline at the
    // end.
    std::map<std::string, std::string> signedHeaders;
    for (const auto& [name, value] : request.headers) {
        const std::string lower = makerLower(name);
        if (lower == "x-kel-content-base64" || lower == "x-kel-date" || lower == "host" || lower == "x-kel-session" ||
            lower == "x-kel-cookie") {
            signedHeaders.emplace(name, value);
        }
    }
    bool first = true;
    for (const auto& [name, value] : signedHeaders) {
        if (!first) text += "\n";
        text += makerUpper(name) + ":" + value;
        first = false;
    }
    return text;
}

// Tests the form only, over the whole text; the weekday is not compared with the date.
bool FakeMakerWebServer::isRfc1123Date(const std::string& text) {
    static const std::regex pattern(
        R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d{2}:\d{2}:\d{2} GMT)");
    return std::regex_match(text, pattern);
}

MakerWebCheck FakeMakerWebServer::check(const RecordedRequest& request) const {
    MakerWebCheck result;
    result.path = request.path;
    // The server library drops header fields with an empty value, so a guest's
    // empty "X-KEL-Session" arrives missing; it was signed as empty.
    RecordedRequest signedRequest = request;
    // Adds the empty session only when the date and authorization are there, so a plain unsigned
    // request is not taken for a guest's signed one.
    if (!request.hasHeader("X-KEL-Session") && request.hasHeader("X-KEL-Date") && request.hasHeader("Authorization")) {
        signedRequest.headers.emplace_back("X-KEL-Session", "");
    }
    result.hasSignatureHeaders = signedRequest.hasHeader("X-KEL-Session") && signedRequest.hasHeader("X-KEL-Date") &&
                                 signedRequest.hasHeader("Authorization");
    // Read from the request as it arrived, not from the copy with the added header. The Cookie
    // header is recorded but not signed; X-KEL-Cookie is part of the canonical text.
    result.session = request.header("X-KEL-Session");
    result.cookie = request.header("Cookie");
    result.kelCookie = request.header("X-KEL-Cookie");
    result.host = request.header("Host");
    result.dateOk = isRfc1123Date(request.header("X-KEL-Date"));
    result.canonicalText = canonicalText(signedRequest);
    const std::string expected = "KELV1 " + keyId_ + ";" + makerHex(Crypto::hmacSha256(secret_, result.canonicalText));
    result.signatureOk = result.hasSignatureHeaders && request.header("Authorization") == expected;
    return result;
}

}  // namespace testsupport
