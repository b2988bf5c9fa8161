#include "demo-server/DemoServer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/Value.h"
#include "LoginFakeHttpFront.h"
#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "demo-server/DemoGamePictures.h"
#include "demo-server/DemoPicture.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/fakes/FakeMakerWebServer.h"
#include "support/servers/HttpTestServer.h"
#include "support/servers/LoopbackPort.h"

namespace demo {
namespace {

using testsupport::CannedReply;
using testsupport::CommunityRequest;
using testsupport::RecordedRequest;

// The advertisement's query as the welcome screen sends it.
constexpr const char* kDemoAdCode = "143839";
constexpr int kDemoMaxPageSize = 50;

// Texts echoed from a request may be malformed UTF-8: replaced, never thrown on.
CannedReply jsonReply(const Value& body) {
    return CannedReply{200, "application/json", body.dump(-1, ' ', false, Value::error_handler_t::replace), 0, {}};
}

Value okReply(Value data) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }

int positiveOr(const std::string& text, int fallback) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return fallback;
    const int value = std::stoi(text);
    return value > 0 ? value : fallback;
}

std::uint32_t pathSeed(std::uint32_t seed, const std::string& path) {
    std::uint32_t hash = 2166136261u ^ seed;
    for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The first UTF-8 character of a text.
std::string firstCharacter(const std::string& text) {
    if (text.empty()) return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return text.substr(0, length);
}

int portFor(const DemoServer::Config& config, const char* name) {
    const auto it = config.ports.find(name);
    return it == config.ports.end() ? 0 : it->second;
}

}  // namespace

bool DemoServer::readDeployment(const std::filesystem::path& path, Config* config, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const Value root = Value::parse(text.str(), nullptr, false);
    if (!file || !root.is_object()) {
        *error = "cannot read the deployment settings " + path.string();
        return false;
    }
    auto textAt = [&root](const char* block, const char* key) {
        const auto b = root.find(block);
        if (b == root.end() || !b->is_object()) return std::string();
        const auto v = b->find(key);
        return v != b->end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    config->signSalt = textAt("demo", "kPostSignSalt");
    config->openAppId = textAt("common", "openAppId");
    config->loginUin = std::strtoull(textAt("demo", "xyloginDemoUin").c_str(), nullptr, 10);
    config->loginPassword = textAt("demo", "xyloginDemoPassword");
    config->loginServerKey = textAt("demo", "xyloginDemoServerKey");
    config->webAuthKeyId = textAt("demo", "kWebAuthKeyId");
    config->webAuthSecret = textAt("demo", "kWebAuthSecret");
    if (config->signSalt.empty()) {
        *error = path.string() + " has no \"demo\" block with kPostSignSalt";
        return false;
    }
    return true;
}

DemoServer::DemoServer(Config config) : config_(std::move(config)), content_(config_.seed, config_.now) {
    community_ = std::make_unique<testsupport::FakeCommunityServer>(config_.signSalt, "/agorix.php/api",
                                                                    portFor(config_, kCommunity));
    news_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kNews));
    gameData_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kGameData));
    images_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kImages));
    openId_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kOpenId));
    web_ = std::make_unique<testsupport::FakeMakerWebServer>(config_.webAuthKeyId, config_.webAuthSecret,
                                                             portFor(config_, kWeb));
    web_->setRecording(false);
    web_->setBannerPicture(DemoPicture::png(640, 240, pathSeed(config_.seed, "/member/banner.png"), "星尘活动"));
    community_->setRecording(false);
    for (auto* server : {news_.get(), gameData_.get(), images_.get(), openId_.get()}) server->setRecording(false);
    routeCommunity();
    routeNews();
    routeGameData();
    routeImages();
    routeOpenId();
    Bytes key = hexDecode(config_.loginServerKey).value_or(Bytes{});
    login_ = std::make_unique<LoginFakeServer>(config_.loginUin, config_.loginPassword, key);
    loginTcp_ = std::make_unique<LoginFakeTcpFront>(*login_, portFor(config_, kLogin));
    loginHttp_ = std::make_unique<LoginFakeHttpFront>(*login_, portFor(config_, kLoginHttp));
}

DemoServer::~DemoServer() = default;

std::map<std::string, int> DemoServer::ports() const {
    return {{kCommunity, community_->http().port()},
            {kNews, news_->port()},
            {kGameData, gameData_->port()},
            {kImages, images_->port()},
            {kOpenId, openId_->port()},
            {kLogin, loginTcp_->port()},
            {kLoginHttp, loginHttp_->port()},
            {kWeb, web_->http().port()}};
}

std::string DemoServer::portsJSON() const {
    Value out = Value::object();
    for (const auto& [name, port] : ports()) out[name] = port;
    return out.dump();
}

std::string DemoServer::imageURL(const std::string& path) const { return images_->url(path); }

std::string DemoServer::newsURL(const std::string& pathAndQuery) const { return news_->url(pathAndQuery); }

// ---- community ----

Value DemoServer::userJSON(const DemoPlayer& player, const std::string& sid) const {
    return Value{{"sid", sid},
                 {"uid", player.uid},
                 {"userName", player.name},
                 {"photoUrl", imageURL(player.avatarPath)},
                 {"credits", 120 + player.uid % 500},
                 {"groupid", 10},
                 {"groupName", "见习召唤师"},
                 {"rank", 3},
                 {"rankName", "白银"},
                 {"currentExperience", 260},
                 {"nextExp", 500}};
}

void DemoServer::routeCommunity() {
    // Sign-in by open id, and renewal of a session id handed out earlier.
    // The session id is derived from the player, so a renewal finds its player again.
    auto signIn = [this](const CommunityRequest& request) {
        const Value& openId = request.params["zkopenid"];
        if (!openId.is_string() || openId.get<std::string>().empty()) {
            return Value{{"code", 10001}, {"msg", "缺少账号"}, {"data", nullptr}};
        }
        const DemoPlayer& player = content_.playerForOpenId(openId.get<std::string>());
        return okReply(userJSON(player, "demo-sid-" + std::to_string(player.uid)));
    };
    community_->on("V1.2", "17-1", signIn);
    community_->on("V1.2", "17-2", [this](const CommunityRequest& request) {
        const Value& sid = request.params["sid"];
        for (const auto& player : content_.players()) {
            if (sid == "demo-sid-" + std::to_string(player.uid)) return okReply(userJSON(player, sid.get<std::string>()));
        }
        return Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}};
    });
    community_->on("V1.2", "18-1", okReply(Value::array({Value{{"role_id", 3301}, {"area_id", 1}}})));
    community_->on("V1.2", "25-1", [this](const CommunityRequest&) {
        Value medals = Value::array();
        const char* names[] = {"签到达人", "热心答主"};
        for (int i = 0; i < 2; ++i) {
            const std::string path = "/medal/" + std::to_string(i + 1) + ".png";
            medals.push_back(Value{{"id", i + 1}, {"name", names[i]}, {"image", imageURL(path)}, {"url", ""}, {"v", ""}});
        }
        return okReply(medals);
    });
    // The micro-blog's unread messages, and the acknowledgement of a message.
    community_->on("V2", "6-16", okReply(Value::object()));
    community_->on("V2", "60-1", okReply(nullptr));
}

// ---- news ----

Value DemoServer::newsItemJSON(const DemoNewsItem& item) const {
    const std::string url = newsURL("/article.html?id=" + item.id);
    return Value{{"newsid", item.id},     {"newstitle", item.title}, {"newsurl", url},
                 {"newslead", item.lead}, {"newspic", imageURL(item.picturePath)},
                 {"newsdate", item.date}, {"newscontent", item.lead},
                 {"content", item.lead},  {"lastmoddate", item.date},
                 {"addtime", item.date},  {"newsauthor", "编辑部"}};
}

CannedReply DemoServer::searchReply(const RecordedRequest& request) const {
    const std::string kdid = request.queryValue("kdid");
    const std::string channel = request.queryValue("channel");
    const int page = positiveOr(request.queryValue("pn"), 1);
    const int size = std::min(positiveOr(request.queryValue("pc"), 10), kDemoMaxPageSize);
    Value items = Value::array();
    std::size_t hits = 0;
    if (kdid == kDemoAdCode) {
        hits = 1;
        if (page == 1) items.push_back(newsItemJSON(content_.advertisement()));
    } else {
        const auto& news = content_.newsOfChannel(kdid);
        hits = news.size();
        const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(size);
        for (std::size_t i = first; i < news.size() && i < first + static_cast<std::size_t>(size); ++i) {
            items.push_back(newsItemJSON(news[i]));
        }
    }
    return jsonReply(Value{{"type", "news"},
                           {"site", "demo"},
                           {"info", ""},
                           {"order", 0},
                           {"keyword", ""},
                           {"hits", std::to_string(hits)},
                           {"kdid", kdid},
                           {"flag", ""},
                           {"pn", page},
                           {"channel", channel},
                           {"indexdata", items}});
}

void DemoServer::routeNews() {
    news_->handle("GET", "/search.jsp", [this](const RecordedRequest& request) { return searchReply(request); });
    // The maker's news host also publishes the free heroes of the week.
    news_->reply("GET", "/act/hero/script/freehero.js",
                 CannedReply{200, "application/javascript; charset=utf-8",
                             DemoGamePictures::freeHeroScript(DemoGamePictures::shippedDatabasePath(), config_.now),
                             0,
                             {}});
    news_->handle("GET", "/article.html", [this](const RecordedRequest& request) {
        const std::string id = request.queryValue("id");
        auto page = [](const DemoNewsItem& item) {
            return CannedReply{200, "text/html; charset=utf-8",
                               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + item.title +
                                   "</title></head><body><h1>" + item.title + "</h1><p>" + item.date + "</p><p>" +
                                   item.lead + "</p></body></html>",
                               0,
                               {}};
        };
        if (id == content_.advertisement().id) return page(content_.advertisement());
        for (const auto& item : content_.news()) {
            if (item.id == id) return page(item);
        }
        for (const auto& code : content_.newsChannels()) {
            for (const auto& item : content_.newsOfChannel(code)) {
                if (item.id == id) return page(item);
            }
        }
        return CannedReply{404, "text/plain", "not found", 0, {}};
    });
}

// ---- game data ----

void DemoServer::routeGameData() {
    // No newer data than what the app ships: an empty version → script table.
    gameData_->reply("GET", "/ddd/upgradeGameInfo.php", CannedReply{200, "application/json", "{}", 0, {}});
}

// ---- images ----

void DemoServer::routeImages() {
    auto add = [this](const std::string& path, int width, int height, const std::string& caption) {
        images_->reply("GET", path,
                       CannedReply{200, "image/png", DemoPicture::png(width, height, pathSeed(config_.seed, path), caption), 0, {}});
    };
    const auto& ad = content_.advertisement();
    add(ad.picturePath, 750, 1334, ad.title);
    for (const auto& item : content_.news()) add(item.picturePath, 360, 240, item.title.substr(0, item.title.find("：")));
    for (const auto& player : content_.players()) add(player.avatarPath, 160, 160, firstCharacter(player.name));
    for (const auto& code : content_.newsChannels()) {
        for (const auto& item : content_.newsOfChannel(code)) {
            const bool poster = item.picturePath.rfind("/ads/", 0) == 0;
            add(item.picturePath, poster ? 750 : 180, poster ? 422 : 102, poster ? item.title : firstCharacter(item.title));
        }
    }
    // The game database's heroes, skins, skills and items, captioned with
    // their names' first characters.
    for (const auto& picture : DemoGamePictures::read(DemoGamePictures::shippedDatabasePath())) {
        add(picture.path, picture.width, picture.height, firstCharacter(picture.caption));
    }
    add("/medal/1.png", 96, 96, "签");
    add("/medal/2.png", 96, 96, "答");
}

// ---- open id ----

void DemoServer::routeOpenId() {
    openId_->handle("POST", "/wan/box/TrusteeshipWeiDuan/GetOpenId.php",
                    [this](const RecordedRequest& request) { return openIdReply(request.body); });
}

CannedReply DemoServer::openIdReply(const std::string& requestBody) const {
    const Value body = Value::parse(requestBody, nullptr, false);
    auto text = [&body](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                               : std::string();
    };
    // The account's number and its sign-in ticket, for this app only; the open
    // id is stable per account.
    const std::string uin = text("uin");
    if (uin.empty() || text("sig").empty() || text("appId") != config_.openAppId) {
        return jsonReply(Value{{"code", 1}, {"msg", "签名无效"}, {"body", ""}});
    }
    const std::string openId = "demo-" + Crypto::md5Hex("demo-open-id:" + uin).substr(0, 24);
    return jsonReply(Value{{"code", 0}, {"body", Value{{"openId", openId}}.dump()}});
}

}  // namespace demo
