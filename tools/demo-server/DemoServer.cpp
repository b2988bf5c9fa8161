/*
 * Builds the servers of the demo backend and answers them from one generated content plus what
 * players write while it runs. The constructor makes the servers in dependency order, and the
 * route functions register handlers that work on this object. A sign-in crosses three servers: the
 * login server vouches for a ticket, the open-id service issues an id for it, and community method
 * 17-1 turns that id into a session. An upload goes from method 10-2, which gives a token and
 * prefix, through the storage server to the image host. Threads written here and the upload
 * counter share postedMutex_.
 */
#include "demo-server/DemoServer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <sstream>
#include <utility>

#include "core/Clock.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "LoginFakeHttpFront.h"
#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "demo-server/DemoComic.h"
#include "demo-server/DemoGamePictures.h"
#include "demo-server/DemoGuessPages.h"
#include "demo-server/DemoLeagueTable.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoPicture.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "support/fakes/CollectorTlsCertificates.h"
#include "support/fakes/FakeAnalyticsCollector.h"
#include "support/fakes/FakeChatPlatform.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/fakes/FakeMakerWebServer.h"
#include "support/fakes/FakePlaceProvider.h"
#include "support/fakes/FakeRecordServer.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"
#include "support/servers/HttpTestServer.h"
#include "support/servers/LoopbackPort.h"

namespace demo {
namespace {

using testsupport::CannedReply;
using testsupport::CommunityRequest;
using testsupport::RecordedRequest;

// A file of the image host (a picture, the voice clip), made once on its
// first request.
struct DemoLazyFile {
    // The handlers fill bytes through call_once on this flag, so simultaneous first requests make
    // the file once and the others wait for it.
    std::once_flag made;
    std::string bytes;
};

// The advertisement's query as the welcome screen sends it.
constexpr const char* kDemoAdCode = "143839";
// Upper bound for the page size of a search: a request with pc=200 gets at most 50 items.
constexpr int kDemoMaxPageSize = 50;

// Texts echoed from a request may be malformed UTF-8: replaced, never thrown on.
CannedReply jsonReply(const Value& body) {
    // The -1 keeps the JSON on one line, and false leaves Chinese text as UTF-8 instead of
    // escaping it.
    return CannedReply{200, "application/json", body.dump(-1, ' ', false, Value::error_handler_t::replace), 0, {}};
}

// The community's success envelope; a method with nothing to return passes null as data.
Value okReply(Value data) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }

// Takes the text as a number from 1 to 999999 and gives the fallback for anything else, such as an
// absent value, "0" or "12x". The upper bound also keeps the paging products in searchReply small.
int positiveOr(const std::string& text, int fallback) {
    return str::wholeNumber<int>(text, 1, 999999).value_or(fallback);
}

// An FNV-1a hash of the path whose start value is mixed with the run's seed. The same seed and
// path therefore give the same picture colours after a restart, while another seed recolours the
// content. The multiplication is meant to wrap at 32 bits.
std::uint32_t pathSeed(std::uint32_t seed, const std::string& path) {
    std::uint32_t hash = 2166136261u ^ seed;
    for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The first UTF-8 character of a text.
std::string firstCharacter(const std::string& text) {
    // The lead byte tells how many bytes the character has: "星" starts with 0xE6, which is below
    // 0xF0, so three bytes are taken. A text that ends early is simply returned as far as it goes,
    // since substr stops at the end.
    if (text.empty()) return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return text.substr(0, length);
}

// Gives 0 for a server the settings do not name; ports() later reports the port the server really
// has.
int portFor(const DemoServer::Config& config, const char* name) {
    const auto it = config.ports.find(name);
    return it == config.ports.end() ? 0 : it->second;
}

}  // namespace

// Fills the config from the "demo" and "common" blocks of a JSON file. It writes into the config
// while it goes, so after false some fields may already be set and the config should not be used.
// Most texts are optional and stay empty when missing.
bool DemoServer::readDeployment(const std::filesystem::path& path, Config* config, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // A missing file, a text that is no JSON and a root that is no object all end in the one
    // refusal below, because a failed parse becomes a null value.
    const Value root = JsonReader::parse(text.str()).value_or(Value());
    if (!file || !root.is_object()) {
        *error = "cannot read the deployment settings " + path.string();
        return false;
    }
    // Gives an empty text for a missing block, a missing key and a value that is not a string.
    // Account numbers therefore have to be written in quotes: a bare 10001 in the file reads as no
    // account.
    auto textAt = [&root](const char* block, const char* key) {
        const auto b = root.find(block);
        if (b == root.end() || !b->is_object()) return std::string();
        const auto v = b->find(key);
        return v != b->end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    config->signSalt = textAt("demo", "kPostSignSalt");
    config->positionSalt = textAt("demo", "kPositionSignSalt");
    config->openAppId = textAt("common", "openAppId");
    config->liveSignSuffix = textAt("common", "douyuListSignSuffix");
    // An account number is the whole text or the file is refused (none: 0).
    auto uinAt = [&](const char* key, std::uint64_t* uin) {
        const std::string uinText = textAt("demo", key);
        const auto number = str::wholeNumber<std::uint64_t>(uinText);
        if (!uinText.empty() && !number) {
            *error = path.string() + ": \"" + key + "\" is not a whole number: \"" + uinText + "\"";
            return false;
        }
        *uin = number.value_or(0);
        return true;
    };
    if (!uinAt("xyloginDemoUin", &config->loginUin) || !uinAt("xyloginSecondDemoUin", &config->secondLoginUin)) {
        return false;
    }
    config->loginPassword = textAt("demo", "xyloginDemoPassword");
    config->secondLoginPassword = textAt("demo", "xyloginSecondDemoPassword");
    config->loginServerKey = textAt("demo", "xyloginDemoServerKey");
    config->webAuthKeyId = textAt("demo", "kWebAuthKeyId");
    config->webAuthSecret = textAt("demo", "kWebAuthSecret");
    config->collectorKey = textAt("common", "analyticsRc4Key");
    config->imAppId = textAt("common", "shareImAppId");
    config->placeKey = textAt("demo", "mapWebApiKey");
    // The demo block's key wins; the common one steps in when that is missing or empty.
    if (config->placeKey.empty()) config->placeKey = textAt("common", "mapWebApiKey");
    // Of the plain texts, the signing salt alone is required.
    if (config->signSalt.empty()) {
        *error = path.string() + " has no \"demo\" block with kPostSignSalt";
        return false;
    }
    return true;
}

// The order of the steps matters. The state file and the league table come first, so that a broken
// one throws before a server exists. Each server is made before the route function that registers
// on it, and login_ before the two fronts that share it and before the open-id route that asks it.
// Routes that put picture addresses into fixed replies need images_ to have its port. The content
// is built from config_, not from the parameter, which has been moved from by then.
DemoServer::DemoServer(Config config) : config_(std::move(config)), content_(config_.seed, config_.now) {
    // Before any server answers: a broken state file or league table stops the start.
    if (!config_.stateFolder.empty()) keepOpenIds();
    DemoLeagueTable::shipped();
    community_ = std::make_unique<testsupport::FakeCommunityServer>(config_.signSalt, "/agorix.php/api",
                                                                    portFor(config_, kCommunity));
    community_->setClock([this] { return now(); }, config_.envelopeWindow);
    // The session check tells the other servers the name and face the player saved here.
    sessions().setProfileSource([this](std::int64_t uid) {
        // Read when a session check asks, so a name changed during the session is seen. The
        // profile spells its keys in lower case, the session check does not.
        const Value profile = profileOf(uid);
        return Value{{"userName", profile["username"]}, {"photoUrl", profile["photourl"]}};
    });
    news_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kNews));
    gameData_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kGameData));
    images_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kImages));
    openId_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kOpenId));
    live_ = std::make_unique<testsupport::FakeLivePlatforms>(config_.liveSignSuffix, portFor(config_, kLive));
    live_->server().setRecording(false);
    web_ = std::make_unique<testsupport::FakeMakerWebServer>(config_.webAuthKeyId, config_.webAuthSecret,
                                                             portFor(config_, kWeb));
    web_->setRecording(false);
    // Drawn at once, unlike the image host's pictures, because the web server is given finished
    // bytes. The path serves here as text for the colour seed.
    web_->setBannerPicture(DemoPicture::png(640, 240, pathSeed(config_.seed, "/member/banner.png"), "星尘活动"));
    DemoGuessPages::install(*web_);
    // A position request is tied to a live session: the check passes while the sid still leads to
    // a player.
    web_->setPositionCheck(config_.positionSalt,
                           [this](const std::string& sid) { return sessions().uidOf(sid).has_value(); });
    community_->setRecording(false);
    for (auto* server : {news_.get(), gameData_.get(), images_.get(), openId_.get()}) server->setRecording(false);
    // The login server's accounts and tickets before any route that asks it (the open id's).
    Bytes key = hexDecode(config_.loginServerKey).value_or(Bytes{});
    login_ = std::make_unique<LoginFakeServer>(config_.loginUin, config_.loginPassword, key);
    if (config_.clock) login_->setClock(config_.clock);
    if (config_.secondLoginUin != 0) login_->addAccount(config_.secondLoginUin, config_.secondLoginPassword);
    // The owner's proven devices are kept with the open ids.
    login_->keepProvenDevices(openIds_.provenDevices(), [this](std::uint64_t uin, const std::vector<Bytes>& devices) {
        // The open ids and the login server each hold a copy of the lists. The kept lists go in at
        // the start, and later ones come back through this call, so that the file follows the
        // login server.
        openIds_.keepProvenDevices(uin, devices);
    });
    routeCommunity();
    routeNews();
    routeGameData();
    routeImages();
    routeOpenId();
    fillLivePlatforms();
    places_ = std::make_unique<testsupport::FakePlaceProvider>(config_.placeKey, portFor(config_, kPlaces));
    places_->http().setRecording(false);
    fillPlaces();
    storage_ = std::make_unique<testsupport::HttpTestServer>(portFor(config_, kStorage));
    storage_->setRecording(false);
    routeStorage();
    // Both fronts work on the same login_, so accounts and tickets are shared between TCP and
    // HTTP.
    loginTcp_ = std::make_unique<LoginFakeTcpFront>(*login_, portFor(config_, kLogin));
    loginHttp_ = std::make_unique<LoginFakeHttpFront>(*login_, portFor(config_, kLoginHttp));
    startCollector();
    routeRecords();
    startPlatforms();
}

// Whether the collector speaks TLS depends on a CA file being configured. In that case the file is
// written right away for the clients to trust, and a failure to write it throws, which ends the
// start.
void DemoServer::startCollector() {
    const bool tls = !config_.collectorCaFile.empty();
    collector_ = std::make_unique<testsupport::FakeAnalyticsCollector>(config_.collectorKey, tls);
    if (tls && !collector_->certificates()->writeCaFile(config_.collectorCaFile))
        throw std::runtime_error("cannot write the collector's CA file " + config_.collectorCaFile.string());
    collector_->setOnBatch([](const testsupport::FakeAnalyticsCollector::Batch& batch) {
        std::string kinds;
        for (const auto kind : batch.kinds) kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
        // Static, so it is shared by all calls of the callback: batches may arrive on several
        // threads, and their log lines would otherwise run into each other.
        static std::mutex logMutex;
        std::lock_guard<std::mutex> lock(logMutex);
        std::cout << "ov-demo-server: analytics batch of " << batch.kinds.size() << " events, kinds " << kinds
                  << std::endl;
    });
}

DemoServer::~DemoServer() {
    // The servers read their certificates at start; the folder may go first.
    std::error_code ignored;
    // This body runs before the members are destroyed, so the servers are still there when the
    // folder goes. The error code overload is used because a destructor must not throw; an empty
    // path means that no folder was made.
    if (!ownCertificateFolder_.empty()) std::filesystem::remove_all(ownCertificateFolder_, ignored);
}

// Asks the servers themselves, so a port configured as 0 appears with its real number. It follows
// the pointer of each server and therefore needs a fully constructed object.
std::map<std::string, int> DemoServer::ports() const {
    return {{kCommunity, community_->http().port()},
            {kNews, news_->port()},
            {kGameData, gameData_->port()},
            {kImages, images_->port()},
            {kOpenId, openId_->port()},
            {kLogin, loginTcp_->port()},
            {kLoginHttp, loginHttp_->port()},
            {kWeb, web_->http().port()},
            {kLive, live_->server().port()},
            {kPlaces, places_->http().port()},
            {kStorage, storage_->port()},
            {kCollector, collector_->port()},
            {kRecordA, records_->hostA().port()},
            {kRecordB, records_->hostB().port()},
            {kImOpen, imPlatform_->http().port()},
            {kChatOpen, chatPlatform_->port()}};
}

std::string DemoServer::portsJSON() const {
    Value out = Value::object();
    for (const auto& [name, port] : ports()) out[name] = port;
    return out.dump();
}

std::string DemoServer::imageURL(const std::string& path) const { return images_->url(path); }

testsupport::CommunitySessions& DemoServer::sessions() { return community_->sessions(); }

// The one source of time for what happens while the backend runs. Generated content uses
// config_.now instead, which stays fixed, so its dates do not wander between requests.
double DemoServer::now() const { return config_.clock ? config_.clock() : RealClock().now(); }

// Takes one of the player's uses of this kind for the current day and says whether one was left.
// The day is that of the service zone, not UTC. Call it after the other checks, since a request
// refused later would already have cost a use.
bool DemoServer::takeDaily(std::int64_t uid, const char* kind, std::size_t limit) {
    return quota_.take(uid, kind, limit, DemoDailyQuota::dayOf(now(), config_.serviceZoneSeconds));
}

// Puts back what players changed: votes, replies, gifts, quotas and threads. Sessions and issued
// open ids are left alone here, so a signed-in app stays signed in, and the upload counter goes
// on, so that a prefix is not handed out twice. Ids of written threads begin at 90001 again.
void DemoServer::resetWorld() {
    world_.reset();
    polls_.reset();
    forumReplies_.reset();
    gifts_.reset();
    quota_.reset();
    std::lock_guard lock(postedMutex_);
    postedThreads_.clear();
}

std::string DemoServer::newsURL(const std::string& pathAndQuery) const { return news_->url(pathAndQuery); }

// ---- community ----

Value DemoServer::userJSON(const DemoPlayer& player, const std::string& sid) const {
    // The name and face the player last saved, as the home page shows them.
    const Value profile = profileOf(player.uid);
    // Group, rank and experience are the same for each player. Name, face, credits and the number
    // of renames are read afresh, so a sign-in or renewal shows what changed in between.
    return Value{{"sid", sid},
                 {"uid", player.uid},
                 {"userName", profile["username"]},
                 {"photoUrl", profile["photourl"]},
                 {"credits", gifts_.balance(player.uid).points},
                 {"groupid", 10},
                 {"groupName", "见习召唤师"},
                 {"rank", 3},
                 {"rankName", DemoContent::rankTitle(3)},
                 {"currentExperience", 260},
                 {"nextExp", 500},
                 {"nametimes", world_.with([&](const DemoWorld::State& state) {
                      // A player without an entry has not been renamed yet and counts as 0.
                      auto it = state.renames.find(player.uid);
                      return it == state.renames.end() ? std::int64_t{0} : it->second;
                  })}};
}

bool DemoServer::isUploadKey(const std::string& key) {
    // The key becomes the path of a URL and of a route on the image host. A question mark or hash
    // would cut that path short, and ".." would leave the upload folder. "upload/image/5-1/a.jpg"
    // passes, "upload/../a.jpg" does not.
    return key.rfind("upload/", 0) == 0 && key.find("..") == std::string::npos &&
           key.find_first_of("?#\\ ") == std::string::npos;
}

// An empty text means that the key is none of an upload; postMessage leaves such an attachment
// out.
std::string DemoServer::uploadedFileURL(const std::string& key) const {
    return isUploadKey(key) ? imageURL("/" + key) : std::string();
}

void DemoServer::routeCommunity() {
    // Sign-in by an open id that the open-id service issued opens a new
    // random session; any other text names nobody.
    auto signIn = [this](const CommunityRequest& request) {
        // A missing, empty or non-text id gets code 10001, so that it can be told from an id that
        // was not issued, which gets 10042.
        const Value& openId = demoParamOf(request.params, "zkopenid");
        if (!openId.is_string() || openId.get<std::string>().empty()) {
            return Value{{"code", 10001}, {"msg", "缺少账号"}, {"data", nullptr}};
        }
        const auto seat = openIds_.seatOf(openId.get<std::string>());
        if (!seat) return testsupport::FakeCommunityServer::refusal(10042, "登入失败，用户不存在");
        const DemoPlayer& player = content_.playerForAccount(*seat);
        // The session is opened while the reply is built, so the reply carries its new sid.
        // firstSignIn further down marks the account as it answers and must therefore be asked
        // once per sign-in.
        Value user = userJSON(player, sessions().open(player.uid));
        // An account's first sign-in ever is a first-time user: the first-login page shows.
        user["isfirstLogin"] = openIds_.firstSignIn(openId.get<std::string>()) ? 1 : 0;
        return okReply(user);
    };
    community_->on("V1.2", "17-1", signIn);
    // Renewal: a live session gives way to a new one (the old id ends); an
    // ended one is refused, and the app signs in afresh.
    community_->on("V1.2", "17-2", testsupport::CommunityRule{true, {}, nullptr},
                   [this](const CommunityRequest& request) {
                       // Nothing comes back for a session that has already ended, for instance
                       // through an earlier renewal with the same sid.
                       const auto renewed = sessions().renew(demoParamOf(request.params, "sid").get<std::string>());
                       if (!renewed) return testsupport::FakeCommunityServer::refusal(10029, "登入过期");
                       return okReply(userJSON(*playerOf(request.uid), *renewed));
                   });
    community_->on("V1.2", "25-1", [this](const CommunityRequest&) {
        Value medals = Value::array();
        const char* names[] = {"签到达人", "热心答主"};
        // The image paths, /medal/1.png and /medal/2.png, have to match those that routeImages
        // registers.
        for (int i = 0; i < 2; ++i) {
            const std::string path = "/medal/" + std::to_string(i + 1) + ".png";
            medals.push_back(Value{{"id", i + 1}, {"name", names[i]}, {"image", imageURL(path)}, {"url", ""}, {"v", ""}});
        }
        return okReply(medals);
    });
    routeForum();
    routePolls();
    routeForumReplies();
    routeThreadActions();
    routeUserHome();
    routeTweets();
    routeTweetDetail();
    routeTweetCreate();
    routeUserLists();
    routeLiveHost();
    routeClan();
    routeMessages();
    routePersonalSettings();
    routePersonalEditors();
    routeGifts();
    // The acknowledgement of a push message.
    community_->on("V2", "60-1", okReply(nullptr));
}

// ---- forum ----

namespace {
// Invented thread texts of the demo boards; each board lists them in turn.
const std::vector<std::pair<std::string, std::string>> kDemoThreads = {
    {"新赛季打野路线心得", "开局先拿红再绕蓝，六级前至少抓一次下路。[赞]\r\n详细路线见图。"},
    {"求组队：周末冲分", "周六晚上八点开黑，来两位稳定辅助 [微笑]"},
    {"星陨杯决赛观赛贴", "决赛一起来聊！赤焰能否卫冕？"},
    {"手绘 · 苍狼战队全家福", "画了一整周，请多指教 [爱心]"},
    {"新手请教：符文怎么配", "刚入坑，不太懂符文，求推荐。"},
    {"版本更新速览", "本次更新调整了三位英雄，详情见官网 https://example.test/notes"},
};
// Content threads have the id board * 100 + index with an index from 0 to 5, so board 3 owns 300
// to 305. Existence checks, lists and the picture routes count with this number.
constexpr int kDemoThreadsPerBoard = 6;
// Floor 0 is the thread's own post and floors 1 to 4 are answers. Floors written by players follow
// on, so the first of them is shown as number 6.
constexpr int kDemoFloorsPerThread = 5;

// Whose votes a request sees and casts: its session's player; nobody without a session.
std::string demoVoter(const CommunityRequest& request) {
    // Votes are tied to the uid and not to the session, so a player who signs in again still has
    // voted. The empty text is refused by DemoPolls::answer and matches no voter when a poll is
    // shown.
    return request.uid ? std::to_string(request.uid) : std::string();
}

// For methods that need a live session. Handlers under this rule rely on request.uid, and the
// thread writers follow playerOf(request.uid) without a null check, so they must not be registered
// without it.
const testsupport::CommunityRule kDemoSignedIn{true, {}, nullptr};

// The community's refusals, as the tests' fakes answer them.
constexpr auto demoForumRefusal = &testsupport::FakeCommunityServer::refusal;

std::string demoLengthText(std::size_t units) { return "不得超过" + std::to_string(units) + "个字符"; }

// The refusal of a title the editors could not have sent; null when it fits.
Value demoTitleRefusal(const Value& title) {
    // Blanks around the title count neither as content nor towards its length, so a title of
    // spaces is an empty one.
    if (!title.is_string() || str::trim(title.get<std::string>()).empty()) return demoForumRefusal(10002, "发帖标题不能为空");
    if (str::utf16Length(str::trim(title.get<std::string>())) > DemoServer::kMaxTitleLength) {
        return demoForumRefusal(10002, "标题" + demoLengthText(DemoServer::kMaxTitleLength));
    }
    return nullptr;
}

// The refusal of a post body ("text", then attachment keys) longer than the
// forum takes; null when it fits.
Value demoPostBodyRefusal(const Value& content) {
    // The first item is the text and must be there as a string, though it may be empty; the
    // attachments follow it.
    if (!content.is_array() || content.empty() || !content[0].is_string()) {
        return demoForumRefusal(10003, "发帖内容不能为空");
    }
    // Counted in UTF-16 units, in which a character outside the basic plane, such as many emoji,
    // counts as two.
    if (str::utf16Length(content[0].get<std::string>()) > DemoServer::kMaxPostLength) {
        return demoForumRefusal(10003, "内容" + demoLengthText(DemoServer::kMaxPostLength));
    }
    // The 1 stands for the text in front of the attachments.
    if (content.size() > 1 + DemoServer::kMaxAttachments) return demoForumRefusal(10003, "附件过多");
    for (std::size_t i = 1; i < content.size(); ++i) {
        // A key and its two-letter marker ("|i").
        if (!content[i].is_string() || content[i].get<std::string>().size() > DemoServer::kMaxKeyLength + 2) {
            return demoForumRefusal(10003, "附件错误");
        }
    }
    return nullptr;
}

const char* const kDemoThreadQuotaText = "抱歉，您今天的发帖数已达上限，请明天再来";
const char* const kDemoReplyQuotaText = "抱歉，您今天的回帖数已达上限，请明天再来";
}  // namespace

// A missing board is accepted, but one that is given must be a whole number from 1 to the number
// of boards; a text such as "1" is refused.
bool DemoServer::boardNamedOrNone(const Value& fid) const {
    if (fid.is_null()) return true;
    return fid.is_number_integer() && fid.get<std::int64_t>() >= 1 &&
           fid.get<std::int64_t>() <= static_cast<std::int64_t>(content_.boards().size());
}

// Looks through the threads written here, then the poll threads, then the content. The first lock
// ends with its block, before DemoPolls takes its own. The empty voter is enough because only the
// existence matters. With at least two boards, 205 exists in the content and 206 does not.
bool DemoServer::threadExists(std::int64_t tid) const {
    {
        std::lock_guard lock(postedMutex_);
        for (const auto& posted : postedThreads_) {
            if (posted.value("tid", std::int64_t{0}) == tid) return true;
        }
    }
    if (!polls_.createdThread(tid, "").is_null()) return true;
    const std::int64_t fid = tid / 100;
    // Passing this also bounds tid, which lets callers multiply it by 100 or 1000 without
    // overflow.
    return tid > 0 && fid <= static_cast<std::int64_t>(content_.boards().size()) && fid >= 1 &&
           tid % 100 < kDemoThreadsPerBoard;
}

// Used by the thread JSON and by the image routes, so both sides agree on the address of a
// picture.
std::string DemoServer::forumPicturePath(std::int64_t tid, int index) {
    return "/forum/thread/" + std::to_string(tid) + "-" + std::to_string(index) + ".png";
}

// Works a thread out from its board and index alone, so repeated requests agree without anything
// being stored. Board 2 with index 1 gives tid 201, one picture, (201 * 7) % 40 = 7
// recommendations, (201 * 3) % 25 = 3 replies and a date 600 * 2 * 2 = 2400 seconds before the
// start. The poll is left null and is filled in by threadForSession.
Value DemoServer::threadJSON(std::int64_t fid, int index) const {
    const std::int64_t tid = fid * 100 + index;
    const auto& [subject, text] = kDemoThreads[static_cast<std::size_t>(index) % kDemoThreads.size()];
    const auto& players = content_.players();
    const DemoPlayer& author = players[static_cast<std::size_t>(tid) % players.size()];
    Value message = Value::array({text + "|text"});
    // routeImages uses the same index % 3 to register the pictures; if one side changes alone, a
    // thread points at pictures that have no route.
    const int pictures = index % 3;  // 0, 1 or 2 pictures
    for (int p = 0; p < pictures; ++p) message.push_back(imageURL(forumPicturePath(tid, p)) + "|imgUrl");
    return Value{{"tid", tid},
                 {"fid", fid},
                 {"subject", subject},
                 {"author", author.name},
                 {"authorid", author.uid},
                 {"photoUrl", imageURL(author.avatarPath)},
                 {"medal", Value::array()},
                 {"dateline", config_.now - 600.0 * (index + 1) * (index + 1)},
                 {"recommend_add", (tid * 7) % 40},
                 {"replies", (tid * 3) % 25},
                 {"heatThread", index == 2 ? 1 : 0},
                 {"displayorder", 0},
                 {"digest", index % 2 == 0 ? 1 : 0},
                 {"address", index == 1 ? "星港" : ""},
                 {"pollInfo", nullptr},
                 {"message", message}};
}

// Thread lists and single threads draw on three sources, in this order: threads written here, with
// ids from 90001, poll threads, with ids from 10000, and the content, with ids made from board and
// index.
void DemoServer::routeForum() {
    community_->on("V1.2", "21-1", [this](const CommunityRequest&) {
        Value boards = Value::array();
        const auto& names = content_.boards();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto fid = static_cast<std::int64_t>(i + 1);
            boards.push_back(Value{{"fid", fid}, {"name", names[i]}, {"description", names[i]},
                                   {"icon", imageURL("/forum/board/" + std::to_string(fid) + ".png")},
                                   {"isNew", i == 0 ? 1 : 0}, {"showdigest", 1}});
        }
        return okReply(boards);
    });
    community_->on("V1.2", "21-2", [this](const CommunityRequest&) {
        Value recommended = Value::array();
        // Takes index 1 of board 1, index 2 of board 2 and index 3 of board 3, so the recommended
        // threads are 101, 202 and 303.
        for (std::int64_t fid = 1; fid <= 3; ++fid) {
            Value thread = threadJSON(fid, static_cast<int>(fid));
            recommended.push_back(Value{{"tid", thread["tid"]}, {"fid", fid}, {"subject", thread["subject"]}});
        }
        return okReply(recommended);
    });
    // Latest (type 1) and digest (type 2) threads of a board, by offset; the
    // threads written in the app come first in the latest list.
    community_->on("V1.2", "4-1", [this](const CommunityRequest& request) {
        const std::int64_t fid = std::max<std::int64_t>(1, request.params.value("fid", 1));
        const std::int64_t type = request.params.value("type", 1);
        const std::int64_t start = std::max<std::int64_t>(0, request.params.value("start", 0));
        const std::string sid = demoVoter(request);
        Value threads = Value::array();
        if (type == 1) {
            // Polls are read while postedMutex_ is held. DemoPolls takes its own mutex and calls
            // nothing outside itself, so the two locks nest in this one order. Code that takes
            // them the other way round could deadlock.
            std::lock_guard lock(postedMutex_);
            for (const auto& posted : postedThreads_) {
                if (posted.value("fid", std::int64_t{0}) == fid) threads.push_back(posted);
            }
            for (auto& created : polls_.createdThreads(fid, sid)) threads.push_back(std::move(created));
        }
        for (int index = 0; index < kDemoThreadsPerBoard; ++index) {
            // Digest threads are those with an even index, the same ones that threadJSON marks
            // with "digest" 1.
            if (type == 2 && index % 2 != 0) continue;
            threads.push_back(threadForSession(fid, index, sid));
        }
        // The rest of the list from start goes out in one piece; a start at or past the end gives
        // an empty page.
        Value page = Value::array();
        for (std::size_t i = static_cast<std::size_t>(start); i < threads.size(); ++i) page.push_back(threads[i]);
        return okReply(page);
    });
    // Upload credentials of one kind: a prefix of the player's own and the
    // token the storage takes for keys under it.
    community_->on("V1.2", "10-2", kDemoSignedIn, [this](const CommunityRequest& request) {
        const std::string type = request.params.value("type", "");
        if (type != "image" && type != "audio" && type != "video") {
            return Value{{"code", 10002}, {"msg", "类型错误"}, {"data", nullptr}};
        }
        std::int64_t place = 0;
        {
            // Counted under the lock, so that two requests at the same time do not get the same
            // place.
            std::lock_guard lock(postedMutex_);
            place = ++uploadPlaces_;
        }
        // The third place handed out, to player 5 for an image, gives "upload/image/5-3/". The
        // closing slash matters: without it a token for place 1 would also cover the keys of place
        // 10.
        const std::string prefix =
            "upload/" + type + "/" + std::to_string(request.uid) + "-" + std::to_string(place) + "/";
        return okReply(Value{{"token", uploadTokens_.issueForPrefix(request.uid, prefix, now())}, {"prefix", prefix}});
    });
    // A new thread: it leads its board's latest list from now on.
    community_->on("V1.2", "2-1", kDemoSignedIn, [this](const CommunityRequest& request) {
        // Polls leave here, before the body is checked, because a poll may have an empty body.
        if (request.params.value("type", Value(0)) == Value(1)) return createPollThread(request);
        const Value* content = request.params.contains("content") ? &demoParamOf(request.params, "content") : nullptr;
        if (!content || !content->is_array() || content->empty()) {
            return Value{{"code", 10002}, {"msg", "帖子内容不完整"}, {"data", nullptr}};
        }
        if (Value refusal = demoTitleRefusal(demoParamOf(request.params, "articleTitle")); !refusal.is_null()) return refusal;
        if (Value refusal = demoPostBodyRefusal(*content); !refusal.is_null()) return refusal;
        const Value& address = demoParamOf(request.params, "address");
        // No address at all is fine; one that is given must be text within the limit.
        if (!address.is_null() && (!address.is_string() || str::utf16Length(address.get<std::string>()) > kMaxPlaceLength)) {
            return demoForumRefusal(10000, "位置" + demoLengthText(kMaxPlaceLength));
        }
        if (!boardNamedOrNone(demoParamOf(request.params, "forumId"))) return demoForumRefusal(10045, "抱歉，该版块不存在");
        // Taken after the checks, so a refused post does not use up one of the day's threads.
        if (!takeDaily(request.uid, DemoDailyQuota::kThreads, kThreadsPerDay)) return demoForumRefusal(10036, kDemoThreadQuotaText);
        std::lock_guard lock(postedMutex_);
        // The first thread gets 90001. Counting from the size keeps ids distinct as long as
        // threads are added or cleared together, not removed one by one. The lock is held from
        // here through the insertion, so two posts cannot see the same size.
        const std::int64_t tid = 90000 + static_cast<std::int64_t>(postedThreads_.size()) + 1;
        postedThreads_.insert(postedThreads_.begin(), postedThreadJSON(request, tid));
        return okReply(Value{{"tid", tid}, {"fid", request.params.value("forumId", std::int64_t{0})},
                             {"extraMessage", ""}, {"currentExperience", 30}, {"rank", 2}, {"nextExp", 100},
                             {"rankName", "新兵"}});
    });
    // One thread by id (board * 100 + index); an id of no demo thread is gone.
    community_->on("V1.2", "4-4", [this](const CommunityRequest& request) {
        // A missing tid becomes 0, which belongs to no source and ends in the refusal below.
        const std::int64_t tid = request.params.value("tid", 0);
        {
            std::lock_guard lock(postedMutex_);
            for (const auto& posted : postedThreads_) {
                if (posted.value("tid", std::int64_t{0}) == tid) return okReply(Value::array({posted}));
            }
        }
        const std::string sid = demoVoter(request);
        if (Value created = polls_.createdThread(tid, sid); !created.is_null()) return okReply(Value::array({created}));
        const std::int64_t fid = tid / 100;
        const std::int64_t index = tid % 100;
        // A negative tid divides to a board of 0 or less and is refused by the first test, so the
        // index is not negative when the thread is built. 206 means index 6 and is refused as
        // well.
        if (fid < 1 || fid > static_cast<std::int64_t>(content_.boards().size()) || index >= kDemoThreadsPerBoard) {
            return Value{{"code", 10006}, {"msg", "帖子不存在"}, {"data", Value::array()}};
        }
        return okReply(Value::array({threadForSession(fid, static_cast<int>(index), sid)}));
    });
    // The floors of a thread from `start`: the thread's own post, then the answers.
    community_->on("V1.2", "5-1", [this](const CommunityRequest& request) {
        const std::int64_t tid = request.params.value("tid", 0);
        const std::int64_t start = std::max<std::int64_t>(0, request.params.value("start", 0));
        // Between 1 and 50 floors a request, and 20 when the app names no limit.
        const std::int64_t limit = std::clamp<std::int64_t>(request.params.value("limit", 20), 1, 50);
        // The content's floors, then those written since the backend started.
        const auto written = forumReplies_.floors(tid);
        // Written floors are numbered on from the content's. With two of them the total is 7, and
        // floor 6 is written[6 - 5], the second one.
        const std::int64_t total = kDemoFloorsPerThread + static_cast<std::int64_t>(written.size());
        Value floors = Value::array();
        for (std::int64_t floor = start; floor < total && floor < start + limit; ++floor) {
            floors.push_back(floor < kDemoFloorsPerThread ? floorJSON(tid, static_cast<int>(floor))
                                                          : written[static_cast<std::size_t>(floor - kDemoFloorsPerThread)]);
        }
        return okReply(floors);
    });
}

// Turns the items as the editor sends them into the parts a thread shows. The first item is the
// text; the others are upload keys ending in a marker for their kind. "upload/image/5-1/a.jpg|i"
// becomes the picture's address on the image host followed by "|imgUrl". An item with another
// ending, or whose key is no upload key, is left out without an error.
Value DemoServer::postMessage(const Value& content) const {
    Value message = Value::array();
    if (!content.is_array()) return message;
    static const std::vector<std::pair<std::string, std::string>> kDemoAttachmentMarkers = {
        {"|i", "|imgUrl"}, {"|a", "|audioUrl"}, {"|v", "|videoUrl"}};
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (!content[i].is_string()) continue;
        const std::string item = content[i].get<std::string>();
        if (i == 0) {
            message.push_back(item + "|text");
            continue;
        }
        // Stored pictures, voice clips and videos are served back by the image host.
        for (const auto& [sent, shown] : kDemoAttachmentMarkers) {
            // The size is tested first: an item no longer than its marker has no key, and the
            // subtraction after it would wrap around.
            if (item.size() <= sent.size() || item.compare(item.size() - sent.size(), sent.size(), sent) != 0) continue;
            const std::string url = uploadedFileURL(item.substr(0, item.size() - sent.size()));
            if (!url.empty()) message.push_back(url + shown);
        }
    }
    return message;
}

// Has the same fields as threadJSON, so lists can mix both kinds; a field added there is needed
// here too. The author is followed without a check, so call it for a signed-in player. Author,
// picture and date are fixed when the thread is posted.
Value DemoServer::postedThreadJSON(const CommunityRequest& request, std::int64_t tid) const {
    const DemoPlayer* author = playerOf(request.uid);
    const Value message = postMessage(demoParamOf(request.params, "content"));
    return Value{{"tid", tid},
                 {"fid", request.params.value("forumId", std::int64_t{0})},
                 {"subject", request.params.value("articleTitle", "")},
                 {"author", author->name},
                 {"authorid", author->uid},
                 {"photoUrl", imageURL(author->avatarPath)},
                 {"medal", Value::array()},
                 {"dateline", now()},
                 {"recommend_add", 0},
                 {"replies", 0},
                 {"heatThread", 0},
                 {"displayorder", 0},
                 {"digest", 0},
                 {"address", request.params.value("address", "")},
                 {"pollInfo", nullptr},
                 {"message", message}};
}

void DemoServer::routeStorage() {
    // One object a request, stored only with a live token "10-1" or "10-2"
    // handed out for that key or a prefix of it, and only once; pictures,
    // voice clips and videos are then served back.
    storage_->handle("POST", "/", [this](const testsupport::RecordedRequest& request) {
        // The three form fields are looked up first; a missing key becomes an empty text, which
        // isUploadKey refuses.
        const auto* token = request.part("token");
        const auto* key = request.part("key");
        const auto* file = request.part("file");
        const std::string keyText = key ? key->content : "";
        // A refused request spends nothing: the token is taken last.
        if (!token || !file || !isUploadKey(keyText) || !uploadTokens_.take(token->content, keyText, file->content.size(), now())) {
            return CannedReply{401, "application/json", R"({"error":"bad token or key"})", 0, {}};
        }
        if (keyText.rfind("upload/image/", 0) == 0) {
            // The stored file becomes a fixed GET route of the image host under its own key, which
            // is the address uploadedFileURL builds for it.
            images_->reply("GET", "/" + keyText, CannedReply{200, "image/jpeg", file->content, 0, {}});
            noteStoredAvatar(keyText);
        } else if (keyText.rfind("upload/audio/", 0) == 0 || keyText.rfind("upload/video/", 0) == 0) {
            // Voice clips and videos of micro-blog entries play from the same host.
            const bool audio = keyText.rfind("upload/audio/", 0) == 0;
            images_->reply("GET", "/" + keyText, CannedReply{200, audio ? "audio/amr" : "video/mp4", file->content, 0, {}});
        }
        // Repeats the key, which the app then names in its post together with the kind marker.
        return CannedReply{200, "application/json", Value{{"key", keyText}, {"hash", "demo"}}.dump(), 0, {}};
    });
}

void DemoServer::fillPlaces() {
    // Around the demo city (BD-09), a few of each category the picker asks for.
    static const std::vector<std::tuple<const char*, const char*, const char*>> kDemoPlaces = {
        {"星港美食街", "星港大道18号", "美食"},       {"云端网咖", "银河路6号", "休闲娱乐"},
        {"晨曦酒店", "星港大道88号", "宾馆"},         {"苍穹科技园", "创新路1号", "公司企业"},
        {"观星台", "北山路", "旅游景点"},             {"银河路", "银河路", "道路"},
        {"便民服务中心", "花园街3号", "生活服务"},   {"星港医院", "健康路9号", "医疗"},
        {"电竞主题餐厅", "星港大道20号", "美食"},     {"城市图书馆", "文华路2号", "生活服务"},
    };
    // Each place lies a small step north-east of the one before, so they differ in distance. The
    // first is at 39.9219, 116.4097 and the tenth at 39.9282, 116.4142.
    for (std::size_t i = 0; i < kDemoPlaces.size(); ++i) {
        const auto& [name, address, category] = kDemoPlaces[i];
        places_->addPlace({name, address, category, 39.9219 + 0.0007 * static_cast<double>(i),
                           116.4097 + 0.0005 * static_cast<double>(i)});
    }
}

// Adds the poll to the thread as this voter sees it. The sid argument is what demoVoter gives, the
// uid as text. Among the content's threads those with index 0 have a poll; for the others the
// field stays null.
Value DemoServer::threadForSession(std::int64_t fid, int index, const std::string& sid) const {
    Value thread = threadJSON(fid, index);
    thread["pollInfo"] = polls_.pollJSON(thread["tid"].get<std::int64_t>(), sid);
    return thread;
}

// Answers to polls.
void DemoServer::routePolls() {
    community_->on("V1.2", "26-1", kDemoSignedIn, [this](const CommunityRequest& request) {
        const Value& tid = demoParamOf(request.params, "tid");
        const Value& answers = demoParamOf(request.params, "pollanswers");
        // The types are checked here because get would throw on a value of another type.
        if (!tid.is_number_integer() || !answers.is_string()) {
            return Value{{"code", 4}, {"msg", "参数错误"}, {"data", nullptr}};
        }
        return polls_.answer(tid.get<std::int64_t>(), answers.get<std::string>(), demoVoter(request));
    });
}

// A new poll thread (the poll editor's "2-1" with "type" 1).
Value DemoServer::createPollThread(const CommunityRequest& request) {
    const Value& params = request.params;
    // Not null, because the method that leads here is registered for signed-in players.
    const DemoPlayer* author = playerOf(request.uid);
    const Value& title = demoParamOf(params, "articleTitle");
    const Value& content = demoParamOf(params, "content");
    // The poll's description is the body; it may be empty.
    if (Value refusal = demoTitleRefusal(title); !refusal.is_null()) return refusal;
    // A body that is there follows the same rules as that of an ordinary thread.
    if (content.is_array() && !content.empty()) {
        if (Value refusal = demoPostBodyRefusal(content); !refusal.is_null()) return refusal;
    }
    // DemoPolls::create makes the same check again. It is asked here already so that a poll it
    // would refuse does not cost one of the day's threads.
    if (Value refusal = DemoPolls::refusalOf(params); !refusal.is_null()) return refusal;
    if (!boardNamedOrNone(demoParamOf(params, "forumId"))) return demoForumRefusal(10045, "抱歉，该版块不存在");
    if (!takeDaily(request.uid, DemoDailyQuota::kThreads, kThreadsPerDay)) return demoForumRefusal(10036, kDemoThreadQuotaText);
    std::string text = content.is_array() && !content.empty() && content[0].is_string() ? content[0].get<std::string>() : "";
    const std::int64_t fid = params.value("forumId", Value(1)).is_number_integer() ? params["forumId"].get<std::int64_t>() : 1;
    // Has neither a tid nor its poll yet: create() assigns the id, and the poll is joined to the
    // thread when somebody reads it.
    Value thread{{"fid", fid},
                 {"subject", title.is_string() ? title.get<std::string>() : ""},
                 {"author", author->name},
                 {"authorid", author->uid},
                 {"photoUrl", imageURL(author->avatarPath)},
                 {"medal", Value::array()},
                 {"dateline", now()},
                 {"recommend_add", 0},
                 {"replies", 0},
                 {"message", Value::array({text + "|text"})}};
    return polls_.create(params, std::move(thread));
}

// Counts the content's replies of a floor, where floor 1 is the second one. floorJSON previews up
// to four, method 5-4 lists them in full, and method 3-1 uses the count to tell whether a reply id
// belongs to the content.
int DemoServer::floorReplyCount(int floor) {
    // The second floor is lively: six replies, four of them in its preview,
    // so the "more" footer shows and the floor page has more to show.
    return floor == 1 ? 6 : (floor == 2 ? 1 : 0);
}

// Works a reply out from its numbers. Its id holds them all: thread 101, floor 1, reply 3 gives
// 101 * 1000 + 10 + 3 = 101013, which method 3-1 takes apart again. One digit is left for the
// reply, so a floor can have ten at most. The second reply is shown as an answer to the floor's
// author.
Value DemoServer::floorReplyJSON(std::int64_t tid, int floor, int reply) const {
    const auto& players = content_.players();
    const DemoPlayer& author = players[static_cast<std::size_t>(tid + floor) % players.size()];
    const DemoPlayer& replier = players[static_cast<std::size_t>(tid + floor + reply + 1) % players.size()];
    static const std::vector<std::string> kDemoReplyTexts = {"顶一下", "说得对", "我也想去", "求带 [微笑]",
                                                              "同问", "支持一下"};
    return Value{{"pid", tid * 1000 + floor * 10 + reply},
                 {"authorid", replier.uid},
                 {"author", replier.name},
                 {"replyname", reply == 1 ? author.name : ""},
                 {"createTime", config_.now - 300.0 * (reply + 1)},
                 {"replyMessage",
                  Value::array({kDemoReplyTexts[static_cast<std::size_t>(reply) % kDemoReplyTexts.size()] + "|text"})}};
}

void DemoServer::routeThreadActions() {
    // Collecting hands out a collection id from the thread id; the rest only confirm.
    community_->on("V1.2", "7-1", kDemoSignedIn, [](const CommunityRequest& request) {
        // The collection id is the tid moved up by 500000, so collecting thread 101 gives 500101.
        return okReply(Value{{"favid", request.params.value("tid", 0) + 500000}, {"experience", 2}});
    });
    // Makes a handler that gives a fixed reply. The reply is captured by value because the handler
    // is used long after this function has returned.
    auto answer = [](Value reply) { return [reply](const CommunityRequest&) { return reply; }; };
    for (const char* method : {"7-2", "6-1", "6-2", "6-3", "6-5", "9-1", "15-1", "8-4", "2-3"}) {
        community_->on("V1.2", method, kDemoSignedIn, answer(okReply(nullptr)));
    }
    community_->on("V1.2", "8-1", kDemoSignedIn, answer(okReply(Value{{"extraMessage", "点赞成功，经验+1"}})));
}

// Works a content floor out from its numbers. Floor 2 of thread 101 has the pid 101 * 100 + 2 =
// 10102, the number 3 and a time 900 * (5 - 2) = 2700 seconds before the start, so later floors
// are newer. Floor 0 picks the same player as threadJSON does for the thread's author, since both
// take tid modulo the number of players.
Value DemoServer::floorJSON(std::int64_t tid, int floor) const {
    static const std::vector<std::string> kDemoFloorTexts = {
        "同意楼主，打野节奏很关键。", "周末我也在，加我一个 [微笑]", "图画得真好！", "学到了，谢谢分享。",
    };
    const auto& players = content_.players();
    const DemoPlayer& author = players[static_cast<std::size_t>(tid + floor) % players.size()];
    Value replies = Value::array();
    for (int r = 0; r < std::min(floorReplyCount(floor), 4); ++r) replies.push_back(floorReplyJSON(tid, floor, r));
    // The first floor has a text of its own; floors 1 to 4 take the four answers in turn.
    const std::string text = floor == 0 ? "楼主的话" : kDemoFloorTexts[static_cast<std::size_t>(floor - 1) % kDemoFloorTexts.size()];
    return Value{{"pid", tid * 100 + floor},
                 {"floorNum", floor + 1},
                 {"first", floor == 0 ? 1 : 0},
                 {"authorid", author.uid},
                 {"author", author.name},
                 {"photoUrl", imageURL(author.avatarPath)},
                 {"medal", Value::array()},
                 {"createTime", config_.now - 900.0 * (kDemoFloorsPerThread - floor)},
                 {"replyPost", replies},
                 {"message", Value::array({text + "|text"})}};
}

// Gives null for a sid that is no text and for one without a live session, because uid 0 stands
// for nobody.
const DemoPlayer* DemoServer::playerForSid(const Value& sid) const {
    if (!sid.is_string()) return nullptr;
    return playerOf(community_->sessions().uidOf(sid.get<std::string>()).value_or(0));
}

// Searches the content's players and gives null for uid 0 or an unknown one. The result points at
// the content's own entry and is not the caller's to free.
const DemoPlayer* DemoServer::playerOf(std::int64_t uid) const {
    if (uid == 0) return nullptr;
    for (const auto& player : content_.players()) {
        if (player.uid == uid) return &player;
    }
    return nullptr;
}

void DemoServer::routeForumReplies() {
    // A reply to the thread's first floor becomes a new floor; a reply to
    // any other floor joins that floor's replies.
    community_->on("V1.2", "3-1", [this](const CommunityRequest& request) {
        // This method is registered without the signed-in rule, so the session is checked here,
        // and a null player is the expired case.
        const DemoPlayer* player = playerForSid(demoParamOf(request.params, "sid"));
        if (!player) return Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}};
        const std::int64_t tid = request.params.value("tid", std::int64_t{0});
        const std::int64_t fid = request.params.value("fid", std::int64_t{0});
        const std::int64_t floorPid = request.params.value("pid", std::int64_t{0});
        const Value& content = demoParamOf(request.params, "content");
        if (!content.is_array() || content.empty() || !content[0].is_string() || tid <= 0) {
            return Value{{"code", 10002}, {"msg", "回复内容有误"}, {"data", nullptr}};
        }
        // The same limits as for a new thread, and still before the quota is touched.
        if (Value refusal = demoPostBodyRefusal(content); !refusal.is_null()) return refusal;
        // Only under a thread and a floor of it that exist: the content's, or written here.
        if (!threadExists(tid)) return demoForumRefusal(10006, "抱歉，指定的主题不存在或已被删除或正在被审核");
        // Ids come from outside: each is checked before it is computed with.
        const std::int64_t contentFloor = floorPid > 0 ? floorPid - tid * 100 : -1;
        // Three kinds of pid pass: the thread's own post, one of the content's answers, or a floor
        // written under this thread. For thread 101 these are 10100, 10101 to 10104, and whatever
        // hasFloor knows. The tid is known to be small here, since threadExists has accepted it.
        if (floorPid <= 0 || (floorPid != tid * 100 && !(contentFloor > 0 && contentFloor < kDemoFloorsPerThread) &&
                              !forumReplies_.hasFloor(tid, floorPid))) {
            return demoForumRefusal(10047, "抱歉，您tid或pid有误");
        }
        // The last thing that can refuse the reply, so a bad request costs no reply of the day.
        if (!takeDaily(player->uid, DemoDailyQuota::kForumReplies, kForumRepliesPerDay)) {
            return demoForumRefusal(10036, kDemoReplyQuotaText);
        }
        const Value message = postMessage(content);
        // New floors and new replies draw their ids from the same counter.
        const std::int64_t pid = forumReplies_.nextPid();
        const double now = this->now();
        // A reply to the opening post becomes a floor of its own. Its number follows the five
        // content floors and those written before it, so with two written floors the next is
        // number 8.
        if (floorPid == tid * 100) {
            const auto written = forumReplies_.floors(tid);
            forumReplies_.addFloor(tid, Value{{"pid", pid},
                                              {"floorNum", kDemoFloorsPerThread + static_cast<std::int64_t>(written.size()) + 1},
                                              {"first", 0},
                                              {"authorid", player->uid},
                                              {"author", player->name},
                                              {"photoUrl", imageURL(player->avatarPath)},
                                              {"medal", Value::array()},
                                              {"createTime", now},
                                              {"replyPost", Value::array()},
                                              {"message", message}});
        } else {
            // Names the author being answered within the floor, and stays empty when replypostid
            // is missing or matches no known reply.
            std::string answered;
            const std::int64_t replyTo = request.params.value("replypostid", std::int64_t{0});
            // Replies written here are looked up first; if that finds nobody, the id is tried as
            // one of the content's.
            if (replyTo > 0) answered = forumReplies_.replyAuthor(replyTo).value_or("");
            // A reply of the content: its id says its floor and place.
            const std::int64_t place = replyTo > 0 ? replyTo - tid * 1000 : -1;
            // Undoes the id scheme of floorReplyJSON: 101013 in thread 101 leaves place 13, which
            // is floor 1, reply 3. The range tests come before the casts to int, so a huge id is
            // turned away while it is still 64 bits wide.
            if (answered.empty() && place >= 0 && place / 10 < kDemoFloorsPerThread &&
                place % 10 < floorReplyCount(static_cast<int>(place / 10))) {
                answered = floorReplyJSON(tid, static_cast<int>(place / 10), static_cast<int>(place % 10))["author"];
            }
            forumReplies_.addReply(floorPid, Value{{"pid", pid},
                                                   {"authorid", player->uid},
                                                   {"author", player->name},
                                                   {"replyname", answered},
                                                   {"createTime", now},
                                                   {"replyMessage", message}});
        }
        return okReply(Value{{"tid", tid}, {"fid", fid}, {"pid", pid}, {"author", player->name}, {"createTime", now},
                             {"content", message}, {"extraMessage", "回复成功，经验+2"}});
    });
    // The replies of a floor from `start`: the content's, then those written here.
    community_->on("V1.2", "5-4", [this](const CommunityRequest& request) {
        const std::int64_t tid = request.params.value("tid", std::int64_t{0});
        const std::int64_t floorPid = request.params.value("pid", std::int64_t{0});
        const std::int64_t start = std::max<std::int64_t>(0, request.params.value("start", std::int64_t{0}));
        const std::int64_t limit = std::clamp<std::int64_t>(request.params.value("limit", std::int64_t{20}), 1, 50);
        Value all = Value::array();
        // The content's floors of a thread that exists (its ids small enough to compute with).
        const std::int64_t floor = floorPid > 0 && threadExists(tid) ? floorPid - tid * 100 : -1;
        // The -1 of an unknown thread and a pid of another thread both fall outside this range,
        // and the content then adds nothing. Written replies are found below by the pid alone.
        if (floor >= 0 && floor < kDemoFloorsPerThread) {
            for (int r = 0; r < floorReplyCount(static_cast<int>(floor)); ++r) {
                all.push_back(floorReplyJSON(tid, static_cast<int>(floor), r));
            }
        }
        for (auto& reply : forumReplies_.replies(floorPid)) all.push_back(std::move(reply));
        // Cut out after both kinds are joined, so start and limit count across content and written
        // replies alike.
        Value page = Value::array();
        for (std::int64_t i = start; i < static_cast<std::int64_t>(all.size()) && i < start + limit; ++i) {
            page.push_back(all[static_cast<std::size_t>(i)]);
        }
        return okReply(page);
    });
    // One floor by id.
    community_->on("V1.2", "5-5", [this](const CommunityRequest& request) {
        const std::int64_t tid = request.params.value("tid", std::int64_t{0});
        const std::int64_t floorPid = request.params.value("pid", std::int64_t{0});
        const std::int64_t floor = floorPid > 0 && threadExists(tid) ? floorPid - tid * 100 : -1;
        // Floor 0, the thread's own post, can be asked for as well.
        if (floor >= 0 && floor < kDemoFloorsPerThread) {
            return okReply(Value::array({floorJSON(tid, static_cast<int>(floor))}));
        }
        if (auto written = forumReplies_.floor(floorPid)) return okReply(Value::array({*written}));
        // An unknown floor is answered with success and an empty list, not with an error code.
        return okReply(Value::array());
    });
    // Only what was written here can be deleted, and only by its author; the
    // content stays.
    community_->on("V1.2", "3-3", [this](const CommunityRequest& request) {
        const DemoPlayer* player = playerForSid(demoParamOf(request.params, "sid"));
        if (!player) return Value{{"code", 10029}, {"msg", "登入过期"}};
        const std::int64_t pid = request.params.value("pid", std::int64_t{0});
        // What was not written here leaves the switch and gets the refusal for content below.
        switch (forumReplies_.remove(pid, player->uid)) {
            case DemoForumReplies::Removal::Removed:
                return Value{{"code", 0}, {"msg", ""}};
            case DemoForumReplies::Removal::NotTheAuthors:
                return Value{{"code", 10051}, {"msg", "抱歉，您没有删除回帖权限"}};
            case DemoForumReplies::Removal::NotWrittenHere:
                break;
        }
        return Value{{"code", 10013}, {"msg", "演示内容不能删除"}};
    });
}

// ---- news ----

Value DemoServer::newsItemJSON(const DemoNewsItem& item) const {
    const std::string page = newsURL("/article.html?id=" + item.id);
    // An article with body pictures is sent whole as HTML in "content", with an empty "newsurl".
    // Any other item carries its lead there and the address of its page.
    const bool pictureArticle = !item.bodyPicturePaths.empty();
    return Value{{"newsid", item.id},     {"newstitle", item.title}, {"newsurl", pictureArticle ? "" : page},
                 {"newslead", item.lead}, {"newspic", imageURL(item.picturePath)},
                 {"newsdate", item.date}, {"newscontent", item.lead},
                 {"content", pictureArticle ? pictureArticleHTML(item) : item.lead},
                 {"lastmoddate", item.date}, {"addtime", item.date},  {"newsauthor", "编辑部"}};
}

// The body of a picture article: heading, lead, then paragraphs with a picture after each but the last, and a link.
std::string DemoServer::pictureArticleHTML(const DemoNewsItem& item) const {
    std::string html = "<h2>" + item.title + "</h2><p><b>" + item.lead + "</b></p>";
    for (std::size_t i = 0; i < item.bodyParagraphs.size(); ++i) {
        html += "<p>" + item.bodyParagraphs[i] + "</p>";
        if (i < item.bodyPicturePaths.size()) html += "<p><img src=\"" + imageURL(item.bodyPicturePaths[i]) + "\"></p>";
    }
    return html + "<p>赛程与积分见<a href=\"" + newsURL("/article.html?id=" + item.id) + "\">赛事专页</a>。</p>";
}

// Answers one page of a news channel. "hits" counts the whole channel and not the page, and is
// sent as text. With pn=3 and pc=10 the page starts at item 20; a page past the end has no items
// but still tells the count.
CannedReply DemoServer::searchReply(const RecordedRequest& request) const {
    const std::string kdid = request.queryValue("kdid");
    const std::string channel = request.queryValue("channel");
    const int page = positiveOr(request.queryValue("pn"), 1);
    const int size = std::min(positiveOr(request.queryValue("pc"), 10), kDemoMaxPageSize);
    Value items = Value::array();
    std::size_t hits = 0;
    if (kdid == kDemoAdCode) {
        hits = 1;
        // The advertisement is a single hit, so later pages are empty.
        if (page == 1) items.push_back(newsItemJSON(content_.advertisement()));
    } else {
        const auto news = newsOfChannel(kdid);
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
    // The comic's chapter list; its pages come from the image host.
    news_->handle("GET", DemoComic::kListPath, [this](const RecordedRequest&) {
        return CannedReply{200, "application/x-javascript; charset=utf-8",
                           DemoComic::listJSON([this](const std::string& path) { return imageURL(path); }), 0, {}};
    });
    // The league server's team rankings share the news host.
    news_->handle("POST", "/8001/query/queryClansQuarterRank",
                  [this](const RecordedRequest& request) { return leagueRankingReply(request.body, false); });
    news_->handle("GET", "/8001/query/queryClansYearRank",
                  [this](const RecordedRequest& request) { return leagueRankingReply(request.body, true); });
    routeLeagueSchedule();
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
        // The sources are searched in turn, the advertisement, the general news, the content's
        // channels and the league channels, and the first item with the id is shown.
        if (id == content_.advertisement().id) return page(content_.advertisement());
        for (const auto& item : content_.news()) {
            if (item.id == id) return page(item);
        }
        for (const auto& code : content_.newsChannels()) {
            for (const auto& item : content_.newsOfChannel(code)) {
                if (item.id == id) return page(item);
            }
        }
        for (const auto& code : leagueNewsChannels()) {
            // value_or gives a vector of its own, which the loop keeps alive. Looping over the
            // contents of the returned optional directly would leave the loop with a destroyed
            // object.
            for (const auto& item : leagueNewsOf(code).value_or(std::vector<DemoNewsItem>())) {
                if (item.id == id) return page(item);
            }
        }
        // Reached when no source knows the id, which includes a request without one.
        return CannedReply{404, "text/plain", "not found", 0, {}};
    });
}

std::vector<DemoNewsItem> DemoServer::newsOfChannel(const std::string& kdid) const {
    // League channels are asked first; for a code that is none of theirs the optional is empty and
    // the content answers.
    if (auto league = leagueNewsOf(kdid)) return std::move(*league);
    return content_.newsOfChannel(kdid);
}

// ---- game data ----

std::string DemoServer::headIconPath(std::int64_t id) { return "/gamedata/head/" + std::to_string(id) + ".png"; }

void DemoServer::routeGameData() {
    // One update beyond the shipped data (version 100): the head icons of the
    // record profiles on the image host. A copy already at that version gets
    // an empty version → script table.
    std::string script;
    // One statement for each icon, joined into a single script. The addresses contain the image
    // host's port, so images_ has to exist before this runs.
    for (const std::int64_t id : recordHeadIconIds()) {
        script += "UPDATE user_head_icon SET url='" + imageURL(headIconPath(id)) + "' WHERE id=" + std::to_string(id) + ";";
    }
    // Built once at the start and copied into the handler, which outlives this function.
    const std::string update = Value{{kGameDataDemoVersion, script}}.dump();
    gameData_->handle("GET", "/ddd/upgradeGameInfo.php", [update](const testsupport::RecordedRequest& request) {
        // A version that is no whole number is an old one: the update is sent.
        const auto asked = str::wholeNumber<std::int64_t>(request.queryValue("data_version"));
        // A copy at this version or a later one is current. A lower number gets the script, as
        // does a text that is no number.
        const bool current = asked && *asked >= str::integerValue(kGameDataDemoVersion);
        // The update server sends JSON as text/html.
        return CannedReply{200, "text/html", current ? "{}" : update, 0, {}};
    });
}

// ---- live platforms ----

void DemoServer::fillLivePlatforms() {
    // Turns the content's rooms into those of the fake platforms; the picture path becomes a full
    // address on the image host.
    auto rooms = [this](const std::vector<DemoLiveRoom>& from) {
        std::vector<testsupport::FakeLiveRoom> out;
        for (const auto& room : from) {
            out.push_back({room.id, room.title, room.host, imageURL(room.picturePath),
                           static_cast<long long>(room.begin)});
        }
        return out;
    };
    live_->setPluRooms(rooms(content_.pluRooms()));
    live_->setDouyuRooms(rooms(content_.douyuRooms()));
    // Set to the fixed moment the content was built for, not to the running clock, so that it
    // matches the rooms' starting times.
    live_->setClock(static_cast<long long>(config_.now));
}

// ---- images ----

void DemoServer::routeImages() {
    // Each picture is drawn when first asked for, then kept: a run asks for a
    // few dozen of the hundreds, and drawing all of them made every start of
    // the backend take seconds. The same path always gives the same bytes.
    auto add = [this](const std::string& path, int width, int height, const std::string& caption) {
        // Shared, because the handler is stored and may be copied: each copy must see the same
        // flag and the same bytes.
        auto picture = std::make_shared<DemoLazyFile>();
        const std::uint32_t seed = pathSeed(config_.seed, path);
        images_->handle("GET", path, [picture, width, height, seed, caption](const RecordedRequest&) {
            // Once call_once has returned, the bytes are complete and no longer change, so they
            // are read without a lock.
            std::call_once(picture->made, [&] { picture->bytes = DemoPicture::png(width, height, seed, caption); });
            return CannedReply{200, "image/png", picture->bytes, 0, {}};
        });
    };
    const auto& ad = content_.advertisement();
    add(ad.picturePath, 750, 1334, ad.title);
    // The caption is the title up to the full-width colon. Without a colon find gives npos, and
    // substr then takes the whole title.
    for (const auto& item : content_.news()) add(item.picturePath, 360, 240, item.title.substr(0, item.title.find("：")));
    for (const auto& player : content_.players()) add(player.avatarPath, 160, 160, firstCharacter(player.name));
    for (const std::int64_t id : recordHeadIconIds()) add(headIconPath(id), 160, 160, "头像" + std::to_string(id));
    for (const auto* rooms : {&content_.pluRooms(), &content_.douyuRooms()}) {
        for (const auto& room : *rooms) add(room.picturePath, 320, 180, room.host);
    }
    for (const auto& code : content_.newsChannels()) {
        for (const auto& item : content_.newsOfChannel(code)) {
            // Items whose picture lies under /ads/ are posters, drawn 750 x 422 with the full
            // title. The others are thumbnails of 180 x 102, where one character is what fits.
            const bool poster = item.picturePath.rfind("/ads/", 0) == 0;
            add(item.picturePath, poster ? 750 : 180, poster ? 422 : 102, poster ? item.title : firstCharacter(item.title));
            for (std::size_t p = 0; p < item.bodyPicturePaths.size(); ++p)
                add(item.bodyPicturePaths[p], 320, 180, "团战 " + std::to_string(p + 1));
        }
    }
    for (std::size_t i = 0; i < content_.boards().size(); ++i) {
        // The number is the board's fid, which counts from 1, as method 21-1 writes it into the
        // icon's address.
        add("/forum/board/" + std::to_string(i + 1) + ".png", 120, 120, firstCharacter(content_.boards()[i]));
        for (int index = 0; index < kDemoThreadsPerBoard; ++index) {
            const auto tid = static_cast<std::int64_t>(i + 1) * 100 + index;
            // Mirrors the picture count in threadJSON: thread 102 has index 2 and so gets 102-0
            // and 102-1, while index 0 and 3 get none.
            for (int p = 0; p < index % 3; ++p) add(forumPicturePath(tid, p), 400, 400, "图" + std::to_string(p + 1));
        }
    }
    // The game database's heroes, skins, skills and items, captioned with
    // their names' first characters.
    for (const auto& picture : DemoGamePictures::read(DemoGamePictures::shippedDatabasePath())) {
        add(picture.path, picture.width, picture.height, firstCharacter(picture.caption));
    }
    for (const auto& [path, name] : leagueTeamPictures()) add(path, 130, 70, firstCharacter(name));
    for (const auto& [path, caption] : leagueNewsPictures()) add(path, 180, 102, firstCharacter(caption));
    // The comic's numbered pages.
    for (const auto& chapter : DemoComic::chapters()) {
        for (std::size_t p = 0; p < chapter.picturePaths.size(); ++p) {
            add(chapter.picturePaths[p], 360, 540, "第" + chapter.name + "话 " + std::to_string(p + 1));
        }
    }
    // The scripted chat player's greeting picture and voice clip.
    add(DemoChatPlayer::kGreetingPicturePath, 400, 300, "一起开黑");
    auto clip = std::make_shared<DemoLazyFile>();
    // Made on first request in the same way as the pictures, but served as AMR audio.
    images_->handle("GET", DemoChatPlayer::kVoiceClipPath, [clip](const RecordedRequest&) {
        std::call_once(clip->made, [&] { clip->bytes = DemoChatPlayer::voiceClipAmr(); });
        return CannedReply{200, "audio/amr", clip->bytes, 0, {}};
    });
    for (const auto& [path, caption] : giftPictures()) add(path, 120, 120, caption);
    for (const auto& [path, caption] : clanPictures()) add(path, 120, 120, caption);
    // The esports fake's pictures (tools/esports-fake names them under /esports/).
    for (const auto& [path, caption] : std::vector<std::pair<std::string, std::string>>{
             {"/esports/menu/guess.png", "赛事竞猜"}, {"/esports/menu/league.png", "高校联赛"},
             {"/esports/menu/netbar.png", "网咖赛"}}) {
        // These paths repeat by hand what the esports fake's content names. A picture renamed
        // there needs the same change here, or its address leads to no route.
        add(path, 192, 96, caption);
    }
    // The leagues: 16:9 banners, logos and against-plan pictures; their teams' logos.
    for (const auto& [league, caption] : std::vector<std::pair<std::string, std::string>>{
             {"g1", "星穹联赛"}, {"g2", "王座杯"}, {"g3", "云栖高校"}, {"g4", "青锋杯"}}) {
        add("/esports/league/" + league + "-banner.png", 640, 360, caption);
        add("/esports/league/" + league + "-logo.png", 136, 102, firstCharacter(caption));
        add("/esports/league/" + league + "-plan.png", 960, 540, caption + " 对阵图");
    }
    // Twenty teams, pt1 to pt20, captioned with their numbers.
    for (int team = 1; team <= 20; ++team) add("/esports/team/pt" + std::to_string(team) + ".png", 120, 120, "战" + std::to_string(team));
    // The internet bars' logos and thumbnails (content/places.js and places2-netbars.js).
    for (int bar = 1; bar <= 16; ++bar) {
        // Every bar needs both sizes, the logo and the thumbnail, under the same number.
        add("/esports/netbar-" + std::to_string(bar) + ".png", 216, 137, "网吧" + std::to_string(bar));
        add("/esports/netbar-" + std::to_string(bar) + "-thumb.png", 160, 120, "网吧" + std::to_string(bar));
    }
    for (const auto& [bar, caption] : std::vector<std::pair<std::string, std::string>>{
             {"01", "星河"}, {"02", "蓝鲸"}, {"03", "极光"}, {"04", "风暴"}, {"05", "松风"}, {"06", "云端"},
             {"07", "赤霄"}, {"08", "竹影"}, {"09", "晨星"}, {"10", "雷霆"}, {"11", "落霞"}, {"12", "青石"}}) {
        add("/esports/netbar/nb2-" + bar + ".png", 216, 137, caption + "网咖");
        add("/esports/netbar/nb2-" + bar + "-thumb.png", 160, 120, caption);
    }
    // The guess home's hot-bet banners (16:9) and the default banner.
    for (const auto& [bet, caption] : std::vector<std::pair<std::string, std::string>>{
             {"1001", "首局胜者"}, {"1002", "全场胜者"}, {"1006", "全场胜者"}, {"2001", "赤焰 VS 苍狼"}}) {
        add("/esports/bet-banner-" + bet + ".png", 640, 360, caption);
    }
    add("/esports/guess/default_banner.png", 640, 360, "赛事竞猜");
    add("/esports/avatars/91001.png", 160, 160, "青");
    add("/esports/avatars/91002.png", 160, 160, "暮");
    add(DemoChatPlayer::kPlayerAvatarPath, 160, 160, firstCharacter(DemoChatPlayer::kPlayerName));
    add("/medal/1.png", 96, 96, "签");
    add("/medal/2.png", 96, 96, "答");
    // The demo player's team in the esports fake (content/teams.js).
    add("/esports/team-yunlan.png", 130, 72, "云");
    for (const auto& [uid, caption] : std::vector<std::pair<int, std::string>>{
             {70101, "沈"}, {70102, "陆"}, {70103, "顾"}, {70104, "许"}, {70105, "程"}}) {
        add("/esports/avatars/" + std::to_string(uid) + ".png", 160, 160, caption);
    }
    // The amateur matches of the tour (content/league6-amateur-tour.js, the
    // internet bars' in places2-netbars.js): match posters, the featured
    // banner, the bracket plan, team logos, guests and the school teams' players.
    for (const auto& [match, caption] : std::vector<std::pair<std::string, std::string>>{
             {"am1", "全国高校电竞挑战赛"}, {"am1-lj1", "临江理工赛区"}, {"am1-lj2", "临江师范赛区"}, {"xh-cup", "星火校园杯"},
             {"zb-city", "城市争霸赛"}, {"end-cup", "冬日网吧赛"}, {"nopos-cup", "线上友谊赛"},
             {"am2", "云岚城赛区"}, {"am4", "云岚网咖城市赛"}}) {
        add("/esports/amateur/" + match + ".png", 190, 150, caption);
    }
    add("/esports/amateur/am1-banner.png", 640, 240, "全国高校电竞挑战赛");
    add("/esports/amateur/zb-city-plan.png", 960, 540, "城市争霸赛 对阵图");
    for (const auto& [team, caption] : std::vector<std::pair<std::string, std::string>>{
             {"xh-t1", "逐"}, {"xh-t2", "晚"}, {"xh-t3", "晓"}, {"xh-t4", "风"}, {"xh-t5", "柠"}}) {
        add("/esports/team/" + team + ".png", 130, 72, caption);
    }
    add("/esports/guest/xh1.png", 160, 160, "星");
    add("/esports/guest/xh2.png", 160, 160, "潮");
    for (int uid = 70201; uid <= 70225; ++uid) {
        // The caption is the end of the uid without leading zeros: 70201 shows 1 and 70225 shows
        // 25.
        add("/esports/avatars/" + std::to_string(uid) + ".png", 160, 160, std::to_string(uid % 100));
    }
    // The teams inviting the demo player and the players applying to its team
    // (content/teams2-invite.js).
    add("/esports/team-yexiao.png", 130, 72, "夜");
    add("/esports/team-qingfeng.png", 130, 72, "锋");
    for (const auto& [uid, caption] : std::vector<std::pair<int, std::string>>{
             {91101, "墨"}, {91102, "苏"}, {91103, "顾"}, {91111, "叶"}, {91112, "程"},
             {91121, "白"}, {91122, "秦"}, {91123, "许"}}) {
        add("/esports/avatars/" + std::to_string(uid) + ".png", 160, 160, caption);
    }
}

// ---- open id ----

void DemoServer::routeOpenId() {
    openId_->handle("POST", "/wan/box/TrusteeshipWeiDuan/GetOpenId.php",
                    [this](const RecordedRequest& request) { return openIdReply(request.body); });
}

namespace {
// Where an account sits among the content's players: the server's own
// assignment, never shown (the open id it issues is random).
std::string demoSeatOfAccount(const std::string& uin) {
    // Depends on the account number alone, so an account meets the same player after a restart.
    // The file of open ids does not hold the seats; keepIn computes them with this function again.
    // A change to the prefix or the length would therefore move accounts to other players.
    return "demo-" + Crypto::md5Hex("demo-open-id:" + uin).substr(0, 24);
}
}  // namespace

const DemoPlayer& DemoServer::accountPlayer() const {
    // Goes through the same seat as a sign-in with the first login account, so both arrive at the
    // same player.
    return content_.playerForAccount(demoSeatOfAccount(std::to_string(config_.loginUin)));
}

// Collects what the scripted chat player needs. The addresses come from the image host, so call it
// on a constructed server.
DemoChatPlayer::Config DemoServer::chatPlayerConfig() const {
    DemoChatPlayer::Config chat;
    chat.port = config_.chatPort;
    chat.caFile = config_.chatCaFile;
    const DemoPlayer& account = accountPlayer();
    chat.accountUid = account.uid;
    // The player's name and face are those its profile shows, so that the
    // conversation, its title and the recent row agree.
    const DemoPlayer& face = homePlayer(DemoChatPlayer::kPlayerUid);
    chat.playerUid = DemoChatPlayer::kPlayerUid;
    chat.playerName = face.name;
    chat.playerAvatarURL = imageURL(face.avatarPath);
    chat.greetingPictureURL = imageURL(DemoChatPlayer::kGreetingPicturePath);
    chat.voiceClipURL = imageURL(DemoChatPlayer::kVoiceClipPath);
    chat.voiceClipSeconds = DemoChatPlayer::kVoiceClipSeconds;
    chat.clock = config_.clock;
    return chat;
}

void DemoServer::keepOpenIds() {
    // The owner's alone, also when an earlier run or a person made it looser.
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(config_.stateFolder, ec);
    // Replaces the permissions instead of adding to them, so group and others lose what they had.
    // It runs only if the folder is there, and the check below then covers both steps with one
    // error code.
    if (!ec) std::filesystem::permissions(config_.stateFolder, std::filesystem::perms::owner_all, ec);
    if (ec) throw std::runtime_error("cannot make the state folder " + config_.stateFolder.string() + ": " + ec.message());
    std::string error;
    // Has to happen before the first id is issued, so that accounts get their kept ids back. A
    // file that cannot be read ends the start rather than being replaced by a new list.
    if (!openIds_.keepIn(config_.stateFolder / DemoOpenIds::kFileName, demoSeatOfAccount, &error)) {
        throw std::runtime_error(error);
    }
}

CannedReply DemoServer::openIdReply(const std::string& requestBody) {
    // A body that is no JSON becomes null; the helper below then gives empty texts, and the
    // request ends in the ordinary refusal.
    const Value body = JsonReader::parse(requestBody).value_or(Value());
    auto text = [&body](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                               : std::string();
    };
    // The account's number and its sign-in ticket (the TGT as hex), for this
    // app only: the login server that issued the ticket says whether it is
    // that account's and still valid. The open id is stable per account.
    // An account number as the login wrapper writes it: 32 bits, not 0.
    const auto number = str::wholeNumber<std::uint64_t>(text("uin"), 1, 0xFFFFFFFFull);
    // The ticket arrives as hex and is compared as bytes, so a text that is not hex leaves no
    // ticket.
    const auto ticket = hexDecode(text("sig"));
    // The login server is asked last, when number and ticket are known to hold values. All
    // failures share one answer, whose body is an empty text.
    if (!number || !ticket || ticket->empty() || text("appId") != config_.openAppId ||
        !login_->isTgtOf(*ticket, *number)) {
        return jsonReply(Value{{"code", 1}, {"msg", "签名无效"}, {"body", ""}});
    }
    // Keyed by the number, so "010001" and "10001" are one account.
    const std::string account = std::to_string(*number);
    // Gives the id already issued to the account, or a new one on its first request, together with
    // the seat that method 17-1 later looks up.
    const std::string openId = openIds_.issue(account, demoSeatOfAccount(account));
    // The inner object is dumped on its own because "body" is a text that holds JSON; the app
    // parses it a second time.
    return jsonReply(Value{{"code", 0}, {"body", Value{{"openId", openId}}.dump()}});
}

}  // namespace demo
