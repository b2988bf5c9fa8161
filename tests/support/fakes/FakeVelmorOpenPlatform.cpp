/*
 * Plays the open platform's API on one loopback listener, whose routes the constructor registers.
 * A signed-in account's ticket is exchanged for an access token, and later calls present either
 * the token or the ticket and are checked against the stores of issued values. These stores, the
 * configured replies and the kept reports are guarded by one mutex. The methods that issue values
 * or hand out open ids lock it themselves and must be called with it free, while now and liveOwner
 * rely on the caller holding it. Once install has run, the deployment settings lead the client
 * code here.
 */
#include "support/fakes/FakeVelmorOpenPlatform.h"

#include <filesystem>
#include <stdexcept>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "support/servers/TestCertificates.h"

namespace testsupport {

namespace {

// A PNG or JPEG by its signature.
bool velmorFakeIsPicture(const std::string& bytes) {
    // Searching backwards from position 0 can match only at the start, so a large body is not
    // scanned.
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || bytes.rfind("\xFF\xD8\xFF", 0) == 0;
}

// Refusals use this as well: the HTTP status stays 200 and the "ret" field carries the outcome.
CannedReply velmorFakeJson(const Value& body) { return CannedReply{200, "application/json", body.dump(), false, {}}; }

// Wraps the body as a script call, for example callback( {"openid":"X"} ); so a client has to
// strip the wrapper before parsing.
CannedReply velmorFakeJsonp(const Value& body) {
    return CannedReply{200, "application/javascript", "callback( " + body.dump() + " );", false, {}};
}


// A report as kept: each text cut at kMaxReportText bytes, so that a large
// body leaves no more than a small one.
FakeVelmorOpenPlatform::Report velmorFakeKeptReport(FakeVelmorOpenPlatform::Report report) {
    const std::size_t limit = FakeVelmorOpenPlatform::kMaxReportText;
    auto cut = [limit](std::string text) {
        if (text.size() > limit) text.resize(limit);
        return text;
    };
    report.query = cut(std::move(report.query));
    for (auto* texts : {&report.values, &report.record}) {
        // Map keys cannot be changed in place, so a new map is built. Names that become equal once
        // cut collapse into one entry, and the first in sorted order is kept.
        std::map<std::string, std::string> kept;
        for (auto& [name, value] : *texts) kept.emplace(cut(name), cut(std::move(value)));
        *texts = std::move(kept);
    }
    return report;
}
}  // namespace

// Gathers the query, the body of a POST and the multipart parts into one set. It is static and
// works from the recorded request alone, so lastParams can run it again later on logged requests.
FormParameters FakeVelmorOpenPlatform::paramsOf(const RecordedRequest& request) {
    FormParameters params;
    params.addPairs(request.query);
    if (request.method == "POST") params.addPairs(request.body);
    for (const auto& part : request.parts) {
        if (!params.add(part.name, part.fileName.empty() ? part.content : "<file>")) break;
    }
    return params;
}

// Wraps a handler so that it runs only with parameters inside the bounds; anything larger gets 413
// before the handler sees it.
HttpTestServer::Handler FakeVelmorOpenPlatform::readingParams(ParamsHandler handler) {
    return [handler = std::move(handler)](const RecordedRequest& request) {
        const FormParameters params = paramsOf(request);
        if (!params.withinBounds()) return CannedReply{413, "text/plain", "too many parameters\n", false, {}};
        return handler(request, params);
    };
}

// The password key is random for each instance, so stored digests mean nothing to another one. An
// empty certificate folder selects plain http, any other https.
FakeVelmorOpenPlatform::FakeVelmorOpenPlatform(std::string appId, const std::string& certificateFolder, int port)
    : appId_(std::move(appId)), passwordKey_(asStringView(Crypto::randomBytes(32))) {
    if (certificateFolder.empty()) {
        http_ = std::make_unique<HttpTestServer>(port);
    } else {
        TestCertificates certificates;
        std::filesystem::create_directories(certificateFolder);
        // A failure throws before the listener is created, so no server is left half set up.
        if (!TestCertificates::write(certificateFolder, &certificates)) {
            throw std::runtime_error("FakeVelmorOpenPlatform: cannot make certificates");
        }
        http_ = std::make_unique<HttpTestServer>(port, certificates);
    }
    // Builds the handler for both lookup routes; the flag marks the one that may also return a
    // union id.
    auto lookup = [this](bool unionId) {
        return readingParams([this, unionId](const RecordedRequest&, const FormParameters& params) {
            std::lock_guard lock(mutex_);
            const auto& values = params.values();
            auto token = values.find("access_token");
            const auto openId = token == values.end() ? std::nullopt : liveOwner(tokens_, token->second);
            // The count test precedes at(), which would throw for a missing parameter.
            if (values.count("oauth_consumer_key") == 0 || values.at("oauth_consumer_key") != appId_ || !openId) {
                return velmorFakeJsonp(Value{{"error", 100016}, {"error_description", "access token check failed"}});
            }
            Value body{{"client_id", appId_}, {"openid", *openId}};
            // The union id is derived from the open id: "X" gives "UNION-X". It is added only on
            // the route that supports it and only when asked for with unionid=1.
            if (unionId && params.value("unionid") == "1") body["unionid"] = "UNION-" + *openId;
            return velmorFakeJsonp(body);
        });
    };
    // Comes after the listener is created, because the web pages register on it too.
    installWebPages();
    http_->handle("GET", "/getonline", [this](const RecordedRequest& request) {
        // "Type=1&" and then each number followed by ":".
        const auto amp = request.query.find('&');
        // Without an ampersand substr returns the whole query, so a bare "Type=1" passes the first
        // test and is stopped by the second. The code below can then rely on amp.
        if (request.query.substr(0, amp) != "Type=1" || amp == std::string::npos) {
            return CannedReply{400, "text/plain", "bad query", false, {}};
        }
        std::lock_guard lock(mutex_);
        if (presenceFailing_) return CannedReply{503, "text/plain", "busy", false, {}};
        std::string body;
        // The query "Type=1&111:222:" splits into 111, 222 and an empty last piece, which is
        // skipped. With only 111 online the answer is "online_st=1;online_st=0;". The reply names
        // no numbers, so the client matches them by position, and an unknown number must still
        // produce a 0.
        for (const auto& uin : str::components(request.query.substr(amp + 1), ":")) {
            if (uin.empty()) continue;
            const auto it = online_.find(str::percentDecode(uin).value_or(""));
            body += std::string("online_st=") + (it != online_.end() && it->second ? "1" : "0") + ";";
        }
        return CannedReply{200, "text/plain; charset=utf-8", body, false, {}};
    });
    http_->handle("POST", "/oauth2.0/app_grant", readingParams([this](const RecordedRequest&, const FormParameters& params) {
        auto param = [&](const char* key) { return params.value(key); };
        if (param("client_id") != appId_) {
            return velmorFakeJson(Value{{"ret", 100008}, {"msg", "client request's app is not existed"}});
        }
        // Only the IM app signed in as the account holds a live ticket of it.
        bool signedIn = false;
        {
            // The lock ends with this block, since openIdOf and issueToken below take the mutex
            // themselves.
            std::lock_guard lock(mutex_);
            const auto account = liveOwner(tickets_, param("skey"));
            // The empty test and the comparison together require the ticket to belong to the very
            // account named in the request.
            signedIn = account && !param("uin").empty() && *account == param("uin");
        }
        if (!signedIn) return velmorFakeJson(Value{{"ret", 100014}, {"msg", "account check failed"}});
        const std::string openId = openIdOf(param("uin"));
        const std::string token = issueToken(openId);
        return velmorFakeJson(Value{{"ret", 0},
                                    {"access_token", token},
                                    {"openid", openId},
                                    {"expires_in", static_cast<std::int64_t>(kGrantSeconds)}});
    }));
    http_->handle("GET", "/oauth2.0/m_me", lookup(false));
    http_->handle("GET", "/oauth2.0/me", lookup(true));

    // Each path is registered twice: under "/" it is checked by access token and open id, under
    // "/api/" by account ticket and cookie. The answers behind the checks are shared.
    for (const char* path : {"user/get_simple_userinfo", "photo/list_album", "photo/list_photo", "share/add_share",
                             "photo/upload_pic", "photo/add_album", "blog/add_one_blog", "user/check_page_fans",
                             "quibba/add_topic", "user/get_vip_info", "user/get_vip_rich_info", "user/set_user_face"}) {
        const std::string name = path;
        auto answer = [this, name](bool ticket) {
            return readingParams([this, name, ticket](const RecordedRequest& request, const FormParameters& params) {
                auto param = [&](const char* key) { return params.value(key); };
                // Held until the reply is built, so the checks and the configured values come from
                // one state. Nothing below may call a method that locks.
                std::lock_guard lock(mutex_);
                if (param("oauth_consumer_key") != appId_) {
                    return velmorFakeJson(Value{{"ret", 100008}, {"msg", "client request's app is not existed"}});
                }
                if (ticket) {
                    const auto account = liveOwner(tickets_, param("skey"));
                    // The cookie has to match character for character, order and last semicolon
                    // included. For uin 5 and skey @A it is "_uin=5;_oskey=@A;uin=5;skey=@A;".
                    const std::string cookie = "_uin=" + param("uin") + ";_oskey=" + param("skey") +
                                               ";uin=" + param("uin") + ";skey=" + param("skey") + ";";
                    if (!account || *account != param("uin") || request.header("Cookie") != cookie) {
                        return velmorFakeJson(Value{{"ret", 100014}, {"msg", "ticket check failed"}});
                    }
                } else {
                    const auto openId = liveOwner(tokens_, param("access_token"));
                    // A dead or unknown token and a live token of another open id get different
                    // codes, so a test can tell the two apart.
                    if (!openId) return velmorFakeJson(Value{{"ret", 100016}, {"msg", "access token check failed"}});
                    if (*openId != param("openid")) return velmorFakeJson(Value{{"ret", 100013}, {"msg", "openid mismatch"}});
                }
                // Checked after the credentials, so a denied path still reports a bad token or
                // ticket first. The name has no prefix, so one denial covers both routes.
                if (denied_.count(name)) return velmorFakeJson(Value{{"ret", 100030}, {"msg", "permission denied"}});
                Value body{{"ret", 0}, {"msg", ""}};
                if (name == "user/get_simple_userinfo") {
                    body["nickname"] = nickname_;
                    body["gender"] = "男";
                    // Points at the path setAvatar serves, so the two must stay the same.
                    body["figureurl_zk_2"] = http_->url("/avatar.png");
                } else if (name == "user/set_user_face") {
                    // The picture part must be a picture.
                    const FormPart* picture = nullptr;
                    for (const auto& part : request.parts) {
                        // A plain text field named picture does not count, as a file name is
                        // required; if several parts qualify, the last one is used.
                        if (part.name == "picture" && !part.fileName.empty()) picture = &part;
                    }
                    if (!picture || !velmorFakeIsPicture(picture->content)) {
                        return velmorFakeJson(Value{{"ret", -3}, {"msg", "picture missing"}});
                    }
                    // A null value means nothing was configured, and "ret" stays 0.
                    if (!faceRet_.is_null()) body["ret"] = faceRet_;
                    auto reply = velmorFakeJson(body);
                    // Only an upload that passed the checks above can be held; refused ones have
                    // already been answered.
                    reply.held = faceHeld_;
                    return reply;
                } else if (name == "photo/list_album") {
                    body["albumnum"] = 1;
                    body["album"] = Value::array({Value{{"albumid", "A1"}, {"name", "赛场"}}});
                }
                return velmorFakeJson(body);
            });
        };
        http_->handle("*", "/" + name, answer(false));
        http_->handle("*", "/api/" + name, answer(true));
    }

    // The flag picks both the stored reply and the strictness: the policy route wants appid and
    // client_id to name this app, the share route only appid.
    auto configuration = [this](bool policy) {
        return readingParams([this, policy](const RecordedRequest&, const FormParameters& params) {
            const auto& values = params.values();
            auto it = values.find("appid");
            std::lock_guard lock(mutex_);
            if (it == values.end() || it->second != appId_ ||
                (policy && (!values.count("client_id") || values.at("client_id") != appId_))) {
                return velmorFakeJson(Value{{"ret", 100008}, {"msg", "client request's app is not existed"}});
            }
            return CannedReply{200, "application/json", policy ? policyReply_ : webShareReply_, false, {}};
        });
    };
    http_->handle("GET", "/zkconnectopen/openapi/policy_conf", configuration(true));
    http_->handle("GET", "/cgi-bin/znconn_share/check_app_limit.cgi", configuration(false));

    for (const char* path : {"/report/report", "/cgi-bin/appstage/mstats_report", "/code.cgi"}) {
        const std::string name = path;
        http_->handle("*", name, readingParams([this, name](const RecordedRequest& request, const FormParameters& params) {
            Report report{request.method, name, request.query, params.values(), {}};
            if (name == "/code.cgi") {
                FormParameters record;
                // The "data" parameter is itself an encoded list of pairs, so it is parsed a
                // second time into the record, with the same bounds. Without it the text is empty
                // and the record holds no pairs.
                if (!record.addPairs(report.values["data"])) {
                    return CannedReply{413, "text/plain", "too many parameters\n", false, {}};
                }
                report.record = record.values();
            }
            // The texts are cut before the size is counted, so the sum matches what is really
            // kept.
            report = velmorFakeKeptReport(std::move(report));
            std::lock_guard lock(mutex_);
            reportBytes_ += report.size();
            reports_.push_back(std::move(report));
            // The oldest reports go first, until both the count and the byte total fit. A report
            // does not change once stored, so its size here equals what was added, and the total
            // returns to 0 when the queue is empty.
            while (reports_.size() > kMaxReports || reportBytes_ > kMaxReportBytes) {
                reportBytes_ -= reports_.front().size();
                reports_.pop_front();
            }
            return velmorFakeJson(Value{{"ret", 0}});
        }));
    }
}

// The listener goes first, while the stores and the mutex its handlers use still exist.
FakeVelmorOpenPlatform::~FakeVelmorOpenPlatform() { http_.reset(); }

// The reply is stored as finished text, so later changes to the caller's value have no effect.
void FakeVelmorOpenPlatform::setPolicyReply(const Value& body) {
    std::lock_guard lock(mutex_);
    policyReply_ = body.dump();
}

void FakeVelmorOpenPlatform::setWebShareReply(const Value& body) {
    std::lock_guard lock(mutex_);
    webShareReply_ = body.dump();
}

// Counts the bytes of the texts alone, not the containers around them; the report limit is
// measured in this unit.
std::size_t FakeVelmorOpenPlatform::Report::size() const {
    std::size_t bytes = method.size() + path.size() + query.size();
    for (const auto* texts : {&values, &record}) {
        for (const auto& [name, value] : *texts) bytes += name.size() + value.size();
    }
    return bytes;
}

// Returns copies, oldest first, so the result stays valid while new reports push old ones out. An
// empty path selects them all.
std::vector<FakeVelmorOpenPlatform::Report> FakeVelmorOpenPlatform::reports(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Report> out;
    for (const auto& report : reports_) {
        if (path.empty() || report.path == path) out.push_back(report);
    }
    return out;
}

std::string FakeVelmorOpenPlatform::openIdOf(const std::string& uin) {
    std::lock_guard lock(mutex_);
    // The first request for an account inserts an entry and fills it with a random id; later ones
    // find it and return the same id. Without this, tokens of one account would name different
    // owners.
    auto [it, added] = openIds_.try_emplace(uin);
    if (added) it->second = Crypto::randomHex(16, true);
    return it->second;
}

// The function is called while mutex_ is held, so it must not call back into the locking methods
// of this object. An empty function returns to the run loop's time.
void FakeVelmorOpenPlatform::setClock(std::function<double()> now) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(now);
}

double FakeVelmorOpenPlatform::now() const { return clock_ ? clock_() : RunLoop::main().now(); }

// Copies the owner out, so that no pointer into the store survives the caller's lock. An unknown
// key and an expired one both give an empty result.
std::optional<std::string> FakeVelmorOpenPlatform::liveOwner(const Issued& issued, const std::string& key) const {
    const std::string* owner = issued.find(key, now());
    if (!owner) return std::nullopt;
    return *owner;
}

FakeVelmorOpenPlatform::Kept FakeVelmorOpenPlatform::kept() const {
    std::lock_guard lock(mutex_);
    return Kept{tokens_.size(), tickets_.size(), consents_.size()};
}

// An account that was never set here is reported offline.
void FakeVelmorOpenPlatform::setOnline(const std::string& uin, bool online) {
    std::lock_guard lock(mutex_);
    online_[uin] = online;
}

void FakeVelmorOpenPlatform::setPresenceFailing(bool failing) {
    std::lock_guard lock(mutex_);
    presenceFailing_ = failing;
}

std::string FakeVelmorOpenPlatform::servePicture(const std::string& path, std::string bytes,
                                                 const std::string& contentType) {
    http_->reply("GET", path, CannedReply{200, contentType, std::move(bytes), false, {}});
    return http_->url(path);
}

void FakeVelmorOpenPlatform::setAvatar(std::string png) { servePicture("/avatar.png", std::move(png)); }

std::string FakeVelmorOpenPlatform::rootURL() const { return http_->url("/"); }

// The settings want different forms of one address: rootURL is a full address ending in a slash,
// authority is host and port without a scheme, and the remaining roots take the base address.
void FakeVelmorOpenPlatform::install() const {
    auto& settings = DeploymentSettings::shared();
    settings.setString(-1, "imOpenApiRoot", rootURL());
    for (const char* key : {"imWebSiteHost", "imLumioPageHost", "imShareErrorHost"}) {
        settings.setString(-1, key, authority());
    }
    settings.setString(-1, "imPresenceHost", "127.0.0.1:" + std::to_string(http_->port()));
    // Configuration, share service, reports and monitoring: the same host here.
    const std::string host = http_->baseURL();
    for (const char* key : {"imOpenConfigRoot", "imShareServiceRoot", "imStatReportRoot", "imAppSupportRoot",
                            "imMonitorRoot"}) {
        settings.setString(-1, key, host);
    }
    // The trusted CA is set through a static method, not on one queue object, and is left alone
    // when the server runs without TLS.
    if (!caFile().empty()) HTTPOperationQueue::setTrustedCAFile(caFile());
}

std::string FakeVelmorOpenPlatform::issueToken(const std::string& openId, double lifetime) {
    std::lock_guard lock(mutex_);
    const std::string token = Crypto::randomHex(16, true);
    // The time is read once, so the expiry and the moment of issue come from the same instant. A
    // token issued at 100 with a lifetime of 50 gets the expiry 150.
    const double at = now();
    tokens_.add(token, openId, at + lifetime, at);
    return token;
}

std::string FakeVelmorOpenPlatform::issueTicket(const std::string& uin) {
    std::lock_guard lock(mutex_);
    const std::string skey = "@" + Crypto::randomHex(16, true);
    const double at = now();
    // Tickets go into a store of their own, so a ticket is not accepted where an access token is
    // expected, nor the other way round.
    tickets_.add(skey, uin, at + kTicketSeconds, at);
    return skey;
}

// The path is given as registered, without a leading slash or "api/", for example
// "photo/list_album".
void FakeVelmorOpenPlatform::denyPermission(const std::string& path) {
    std::lock_guard lock(mutex_);
    denied_.insert(path);
}

void FakeVelmorOpenPlatform::setFaceRet(Value ret) {
    std::lock_guard lock(mutex_);
    faceRet_ = std::move(ret);
}

void FakeVelmorOpenPlatform::setFaceHeld(bool held) {
    std::lock_guard lock(mutex_);
    faceHeld_ = held;
}

void FakeVelmorOpenPlatform::setNickname(std::string nickname) {
    std::lock_guard lock(mutex_);
    nickname_ = std::move(nickname);
}

// Walks the whole log and overwrites the result at each match, so the latest call wins; a path
// that was not called gives an empty map. The path has no leading slash, and "api/" must be
// included for the ticket routes.
std::map<std::string, std::string> FakeVelmorOpenPlatform::lastParams(const std::string& path) const {
    std::map<std::string, std::string> params;
    for (const auto& request : http_->requests()) {
        if (request.path == "/" + path) params = paramsOf(request).values();
    }
    return params;
}

// Counts from the listener's request log, whatever the answer was, so calls refused by a handler
// are included.
std::size_t FakeVelmorOpenPlatform::callCount(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : http_->requests()) count += request.path == "/" + path ? 1 : 0;
    return count;
}

}  // namespace testsupport
