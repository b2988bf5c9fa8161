#pragma once
// The demo backend: every server the app talks to, each on its own loopback
// port, answering from one DemoContent.
//
//   community  the signed envelope endpoint (FakeCommunityServer: envelope and
//              signature checked, V1.2 and V2 dispatched by method code)
//   news       "/search.jsp" (the launch advertisement and the news lists) and
//              "/article.html" pages
//   gamedata   "/ddd/upgradeGameInfo.php", the game-data update check
//   images     the content's pictures (posters, news pictures, avatars)
//   openid     the login wrapper's open-id service
//   login      the account-login server's binary channel (LoginFakeServer)
//   loginhttp  the same server's HTTP channel
//   web        the maker's web host (FakeMakerWebServer): the member centre and
//              an activity page that uses the page bridge, signatures checked
//   places     the map provider's place web API (FakePlaceProvider: key and
//              "sn" signature checked), with invented places around the demo city
//   storage    object storage: uploads with a token of "10-1" or "10-2" to
//              the key or under the prefix it was handed out for, each key
//              once, within the hour; served back on the image host
//   collector  the analytics collector (FakeAnalyticsCollector), under TLS
//              when a CA file is named; each batch's event kinds are logged
//   imopen     the IM open platform (FakeVelmorOpenPlatform) over HTTPS: the
//              open-id lookups, the open API with the IM user "星河旅人", the
//              IM app's sign-in grant (to the holder of the account's ticket,
//              imAccountTicketFile()), presence and pictures
//   chatopen   the chat platform's web sign-in and QR hosts (FakeChatPlatform)
//              over HTTPS, under the same CA as imopen
//
//     demo::DemoServer server(demo::DemoServer::Config{...});
//     server.ports();   // {"community": 40211, ...}
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>
#include <string>
#include <utility>

#include "core/ValueFwd.h"
#include "demo-server/DemoChatPlayer.h"
#include "demo-server/DemoContent.h"
#include "demo-server/DemoDailyQuota.h"
#include "demo-server/DemoPolls.h"
#include "demo-server/DemoForumReplies.h"
#include "demo-server/DemoGiftLedger.h"
#include "demo-server/DemoOpenIds.h"
#include "demo-server/DemoUploadTokens.h"
#include "demo-server/DemoWorld.h"
#include "support/fakes/FakeLivePlatforms.h"

class LoginFakeServer;
class LoginFakeTcpFront;
class LoginFakeHttpFront;

namespace testsupport {
class FakeCommunityServer;
class CommunitySessions;
class FakeMakerWebServer;
class FakePlaceProvider;
class FakeAnalyticsCollector;
class FakeVelmorOpenPlatform;
class FakeChatPlatform;
struct CommunityRequest;
class HttpTestServer;
class FakeRecordServer;
struct RecordedRequest;
struct CannedReply;
}  // namespace testsupport

namespace demo {

class DemoServer {
public:
    // What one player may make the community keep: texts as long as the
    // app's editors let them be (UTF-16 units, as they count), a thread's
    // body and a forum reply, which no editor counts, as long as the forum
    // takes any (a poll's options: DemoPolls); and so many of each a day on
    // the service's clock.
    static constexpr std::size_t kMaxTitleLength = 70;        // the thread and poll editors' titles
    static constexpr std::size_t kMaxPostLength = 10000;      // thread bodies, poll descriptions, floors, replies
    static constexpr std::size_t kMaxEntryLength = 700;       // the entry editor's counter
    static constexpr std::size_t kMaxCommentLength = 700;     // an entry's comment, no longer than an entry
    static constexpr std::size_t kMaxPlaceLength = 100;       // a place's name
    static constexpr std::size_t kMaxKeyLength = 256;         // an uploaded file's key
    static constexpr std::size_t kMaxAttachments = 11;        // nine pictures, a voice clip and a video
    static constexpr std::size_t kThreadsPerDay = 30;         // threads and poll threads
    static constexpr std::size_t kForumRepliesPerDay = 200;   // floors and replies under them
    static constexpr std::size_t kEntriesPerDay = 30;
    static constexpr std::size_t kCommentsPerDay = 200;
    // Follows a player keeps of uids the community does not know.
    static constexpr std::size_t kMaxFollowsOfOthers = 500;

    // The servers by name, as the deployment's "demo" block names their ports.
    static constexpr const char* kCommunity = "community";
    static constexpr const char* kNews = "news";
    static constexpr const char* kGameData = "gamedata";
    // The game-data version of the demo's one update (the app ships 100).
    static constexpr const char* kGameDataDemoVersion = "101";
    static constexpr const char* kImages = "images";
    static constexpr const char* kOpenId = "openid";
    // Both outside live-stream platforms.
    static constexpr const char* kLive = "live";
    static constexpr const char* kLogin = "login";
    static constexpr const char* kLoginHttp = "loginhttp";
    static constexpr const char* kWeb = "web";
    static constexpr const char* kPlaces = "places";
    static constexpr const char* kStorage = "storage";
    static constexpr const char* kCollector = "collector";
    static constexpr const char* kImOpen = "imopen";
    static constexpr const char* kChatOpen = "chatopen";
    // The game's two record hosts (FakeRecordServer).
    static constexpr const char* kRecordA = "recordA";
    static constexpr const char* kRecordB = "recordB";

    // A player's game roles: {role id, area id}. Player 12345 plays in area 7;
    // everyone else has a role in area 1 and one in area 9, numbered from the uid.
    static std::vector<std::pair<std::int64_t, std::int64_t>> demoRolesOf(std::int64_t uid);
    // The name of a game area as the app's area table writes it ("" for an
    // area without demo roles).
    static std::string demoAreaName(std::int64_t areaId);
    // The head icons of the record profiles' Lookface codes (their id is the
    // code / 10), which the game-data update points at the image host.
    static std::vector<std::int64_t> recordHeadIconIds();
    static std::string headIconPath(std::int64_t id);

    struct Config {
        std::uint32_t seed = 1;
        double now = 0;  // seconds since 1970: the day the content is dated around
        // The community envelope's signing salt (the deployment's "demo" kPostSignSalt).
        std::string signSalt;
        // The position links' signing salt (the deployment's "demo" kPositionSignSalt).
        std::string positionSalt;
        // The app id the open-id service accepts (the deployment's "openAppId").
        std::string openAppId;
        // The live platform's list-signing suffix (the deployment's "douyuListSignSuffix").
        std::string liveSignSuffix;
        // The account-login server's demo accounts (a second one to sign in
        // as someone else) and its key-agreement private key (hex), from the
        // deployment's "demo" block.
        std::uint64_t loginUin = 0;
        std::string loginPassword;
        std::uint64_t secondLoginUin = 0;
        std::string secondLoginPassword;
        std::string loginServerKey;
        // The web signature's key id and secret (the deployment's "demo" kWebAuthKeyId, kWebAuthSecret).
        std::string webAuthKeyId;
        std::string webAuthSecret;
        // The place provider's key (the deployment's "mapWebApiKey").
        std::string placeKey;
        // The analytics collector's RC4 key (the deployment's "analyticsRc4Key")
        // and where its CA certificate is written (empty: plain TCP).
        std::string collectorKey;
        std::filesystem::path collectorCaFile;
        // The IM platform app id the open platform serves (the deployment's
        // "shareImAppId"), and the folder where the CA of both platforms'
        // HTTPS lies ("ca.pem"; empty: a temporary folder of its own).
        std::string imAppId;
        std::filesystem::path platformCertificateFolder;
        // Port per server name; a missing name or 0 takes a free port.
        std::map<std::string, int> ports;
        // The clock community envelopes are checked against (Unix seconds; empty:
        // the system clock), and how far either way their time may lie.
        std::function<double()> clock;
        double envelopeWindow = 300;
        // How far ahead of UTC the service counts its days (the daily
        // sign-in): China Standard Time (UTC+8 all year), as the app does,
        // whatever zone the machine running the demo is in.
        int serviceZoneSeconds = 8 * 3600;
        // The chat broker the scripted player talks to (0: no player) and its
        // certificate authority.
        int chatPort = 0;
        std::string chatCaFile;
        // Where what must outlive a restart is kept (the issued open ids and
        // the login server's proven devices, DemoOpenIds::kFileName); empty:
        // nothing is kept.
        std::filesystem::path stateFolder;
    };

    // Fills the signing salt and the open-id app id from the deployment
    // settings file the app is given too; false with `error` when the file is
    // unreadable or has no "demo" block with a salt.
    static bool readDeployment(const std::filesystem::path& path, Config* config, std::string* error);

    // Starts every server; throws std::runtime_error when a port cannot be
    // bound or the state folder's files cannot be read or written.
    explicit DemoServer(Config config);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // The bound port of each server, by name.
    std::map<std::string, int> ports() const;
    // {"community": PORT, ...}, the port file's contents.
    std::string portsJSON() const;
    testsupport::FakeAnalyticsCollector& collector() { return *collector_; }
    testsupport::FakeVelmorOpenPlatform& imPlatform() { return *imPlatform_; }
    testsupport::FakeChatPlatform& chatPlatform() { return *chatPlatform_; }
    // The CA both platforms' HTTPS is signed by, for the HTTP client to trust.
    std::string platformCaFile() const;
    // Beside it, the ticket the IM platform issued for the IM app's account
    // (FakeVelmorOpenPlatform::kAccountUin), readable by its owner only; the
    // IM app reads it again for each grant.
    static constexpr const char* kImAccountTicketFile = "im-account-ticket";
    const std::filesystem::path& imAccountTicketFile() const { return imAccountTicketFile_; }
    // Writes a fresh ticket there once the one there has lived half its day
    // on the platform's clock (the old one lives on until its end), so that a
    // demo that runs for days keeps its IM app signed in. Called now and then.
    void renewEndingImAccountTicket();
    const DemoContent& content() const { return content_; }
    // The player the demo account signs in as (its open id is stable per account).
    const DemoPlayer& accountPlayer() const;
    // The scripted chat player: a player other than the account, with the
    // greeting picture and the voice clip on the image host.
    DemoChatPlayer::Config chatPlayerConfig() const;

    // Absolute address of a path on the image host / news host.
    std::string imageURL(const std::string& path) const;
    // Only keys the storage could have given out ("upload/…", no way out of it).
    static bool isUploadKey(const std::string& key);
    // Where the image host serves a stored file; empty for anything but a storage key.
    std::string uploadedFileURL(const std::string& key) const;
    std::string newsURL(const std::string& pathAndQuery) const;

    // The answers to outside requests, as the servers send them.
    testsupport::CannedReply searchReply(const testsupport::RecordedRequest& request) const;
    // The league server's team rankings (DemoServerLeagueSchedule.cpp): the
    // teams that played the league a body names ({"id": 3}; none or 0: the
    // league in progress), or, with `year`, every league of the server, with
    // three points a match won ("quarter_score" of the league, "score" of
    // the year), most first. An unknown league has no teams.
    testsupport::CannedReply leagueRankingReply(const std::string& body, bool year) const;
    // The ranked teams' logos on the image host, with their captions.
    static std::vector<std::pair<std::string, std::string>> leagueTeamPictures();
    // The league server's schedule service (DemoServerLeagueSchedule.cpp):
    // the leagues of the esports fake by their league-server ids, the groups
    // of a league's group stage and the matches of one round. A body without
    // a known "game_id" gets code 0 with empty data.
    testsupport::CannedReply leagueListReply() const;
    testsupport::CannedReply leagueGroupsReply(const std::string& body) const;
    testsupport::CannedReply leagueRoundMatchesReply(const std::string& body) const;
    // The open-id service: the account's open id for a ticket that the login
    // server issued for that account and that has not expired; a refusal
    // for anything else.
    testsupport::CannedReply openIdReply(const std::string& body);
    // The account-login server, which signs the tickets the open-id service checks.
    LoginFakeServer& loginServer() { return *login_; }
    // Records an open id as issued, standing for the content's player of that
    // text (DemoContent::playerForAccount): how tests sign in as many players.
    void admitOpenId(const std::string& openId) { openIds_.admit(openId); }
    // A new micro-blog entry ("0-1") from these parameters; accepted entries
    // join the writer's timeline.
    Value tweetCreateReply(const Value& params);
    // The community's sessions: sign-ins open them, every route checks them.
    testsupport::CommunitySessions& sessions();
    // Forgets what players changed in the demo world (entries, comments,
    // praises, pins, follows, notices read, threads, floors, votes and the
    // gifts sent); sessions and upload tokens stay.
    void resetWorld();

private:
    void startCollector();
    // The IM open platform and the chat platform (DemoServerPlatforms.cpp).
    void startPlatforms();
    void routeCommunity();
    void routeForum();
    void routePolls();
    Value createPollThread(const testsupport::CommunityRequest& request);
    // A thread as the session's user sees it: its poll (if any) with their votes.
    Value threadForSession(std::int64_t fid, int index, const std::string& sid) const;
    // What the thread page's more menu sends: every operation succeeds.
    void routeThreadActions();
    // User home pages, follows and unfollows (DemoServerUserHome.cpp).
    void routeUserHome();
    Value userHomeJSON(std::int64_t uid) const;
    // Which set of entry texts a player writes (DemoServerTweets.cpp).
    std::size_t tweetTextSetOf(std::int64_t uid) const;
    // The content's player of that uid, or the one whose face an unknown uid borrows.
    const DemoPlayer& homePlayer(std::int64_t uid) const;
    // Who the community knows by a uid: the content's players, the players
    // the demo's links name beside them (the chat player, 暮雪 of the esports
    // fake), the clubs' members from the esports fake and the team accounts,
    // under their team's name and picture; none for any other uid. Every
    // reply that names a uid asks this.
    std::optional<DemoPlayer> communityUser(std::int64_t uid) const;
    // Players the demo's links and chats name beside the generated content.
    static const std::vector<DemoPlayer>& namedPlayers();
    // A team account ("12-1") under its team's name and picture; none for
    // any other uid.
    static std::optional<DemoPlayer> clanAccount(std::int64_t uid);
    // A club member who is a player of the esports fake (its content/teams.js
    // names them), under the fake's name and a face of its own; none for any
    // other uid.
    static std::optional<DemoPlayer> clanEsportsMember(std::int64_t uid);
    static std::vector<std::int64_t> clanAccountUids();
    // The team accounts' pictures, and those of their members who are players
    // of the esports fake, on the image host with their captions.
    static std::vector<std::pair<std::string, std::string>> clanPictures();
    // Whether the community has a player of that uid: one it knows
    // (communityUser) other than a team account, or a member of a team account.
    bool isCommunityPlayer(std::int64_t uid) const;
    // A player's one profile, what the sign-in, the home page and the profile
    // editor all answer: what was saved here ("1-5", "1-6", "10-1", "20-2")
    // over the seeded one (DemoServerPersonalEditors.cpp).
    Value profileOf(std::int64_t uid) const;
    // Micro-blog timelines and both collection lists (DemoServerTweets.cpp).
    void routeTweets();
    Value tweetJSON(std::int64_t uid, int index) const;
    // The entry with this id, written in the app or on a timeline; null when there is none or it was deleted.
    Value entryJSON(std::int64_t id) const;
    // An entry with what players did to it since: its counts and its pin.
    Value entryAsSeen(Value entry) const;
    // The writer of an existing entry or comment; nullopt when there is none.
    std::optional<std::int64_t> entryOwner(std::int64_t id) const;
    std::optional<std::int64_t> commentOwner(std::int64_t id) const;
    // An entry's comments (written ones first) and praisers, as the lists show them.
    std::vector<Value> commentsOf(std::int64_t id) const;
    std::vector<Value> praisersOf(std::int64_t id) const;
    // An entry's detail, comments, praisers and what its page sends (DemoServerTweetDetail.cpp).
    void routeTweetDetail();
    // An entry written in the app joins its writer's timeline from now on.
    void addPostedTweet(std::int64_t uid, Value tweet);
    std::size_t postedTweetCount(std::int64_t uid) const;
    // New micro-blog entries, "0-1" (DemoServerTweetCreate.cpp).
    void routeTweetCreate();
    // Follow lists, fans and the community notice lists (DemoServerUserLists.cpp).
    void routeUserLists();
    Value userListJSON(bool fans, std::int64_t owner, std::int64_t start, std::int64_t limit,
                       const std::string& keyword) const;
    // Whether `follower` follows `uid`: as they changed it here, else as the content says.
    bool follows(std::int64_t follower, std::int64_t uid) const;
    // Whether the content has every player follow `uid`.
    static bool contentFollows(std::int64_t uid);
    // How the follows changed here move `uid`'s count of fans (or of players followed).
    std::int64_t followChanges(std::int64_t uid, bool ofFans) const;
    // Live hosts' home fields, their activity icon and pages, subscriptions
    // and notice changes (DemoServerLiveHost.cpp).
    void routeLiveHost();
    // Team accounts, their pages and followers; follow types and medals of
    // several players (DemoServerClan.cpp).
    void routeClan();
    Value clanJSON(std::int64_t uid) const;
    static bool isClanAccount(std::int64_t uid);
    // A club's own post `index` of its timeline; null for a uid of no club.
    static const char* clanPost(std::int64_t uid, int index);
    bool isClanMember(std::int64_t uid) const;
    void routeLeagueSchedule();
    // The news and video channels of the league server's leagues (the
    // league page's 赛事新闻 and 赛事视频): their matches and the teams in
    // them as they stand now; nullopt for a code of no league's channel
    // (DemoServerLeagueSchedule.cpp).
    std::optional<std::vector<DemoNewsItem>> leagueNewsOf(const std::string& kdid) const;
    static std::vector<std::string> leagueNewsChannels();
    // Every picture a league's story may show, with its caption.
    static std::vector<std::pair<std::string, std::string>> leagueNewsPictures();
    std::vector<DemoNewsItem> newsOfChannel(const std::string& kdid) const;
    // The record hosts: each role's profile, games, modes, PVE data and what
    // it owns, made from its area and role id (DemoServerRecord.cpp).
    void routeRecords();
    void addLiveHostFields(Value& home, std::int64_t uid) const;
    // The TV tab's host list ("0-12", "0-11") and who subscribes to whom (DemoServerLiveHost.cpp).
    void routeHostList();
    bool isLiveHost(std::int64_t uid) const;
    bool subscribes(std::int64_t viewer, std::int64_t host) const;
    Value hostListEntryJSON(std::int64_t uid, std::int64_t viewer) const;
    // The signed-in player's community notices and their unread counts (DemoServerMessages.cpp).
    void routeMessages();
    // The daily sign-in, the game areas and roles of a player
    // (DemoServerPersonalSettings.cpp).
    void routePersonalSettings();
    void routeGifts();
    // A uid's name and picture address as gift replies show them (communityUser).
    std::pair<std::string, std::string> giftFaceOf(std::int64_t uid) const;
    // All the charm a player or team account received, as its home shows it.
    std::int64_t charmOf(std::int64_t uid) const;
    // Ranking and contributor rows: place, name, picture, charm.
    Value charmRowsJSON(const std::vector<DemoGiftLedger::Standing>& standings) const;
    static std::vector<std::pair<std::string, std::string>> giftPictures();
    // The profile ("1-4", "1-6"), renames ("1-5") and avatar uploads ("10-1")
    // of a player (DemoServerPersonalEditors.cpp).
    void routePersonalEditors();
    // Where "10-1" lets a player's avatar be stored.
    static constexpr const char* kAvatarKeyPrefix = "upload/image/avatar-";
    // The storage took this key: an avatar's waits for its player's profile save.
    void noteStoredAvatar(const std::string& key);
    // The player of the request's session (routes that read notices ask for one).
    DemoPlayer messageReader(const testsupport::CommunityRequest& request) const;
    Value forumMentionsJSON(const DemoPlayer& reader) const;
    Value forumAnswersJSON(const DemoPlayer& reader) const;
    Value tweetNoticesJSON(const DemoPlayer& reader, std::int64_t kind) const;
    // Gifts other players sent ("6-9"), system notices ("6-15") and system
    // notices about gifts ("6-8"); the gift pictures on the image host.
    Value giftNoticesJSON(const DemoPlayer& reader) const;
    Value systemNoticesJSON() const;
    Value giftSystemNoticesJSON(const DemoPlayer& reader) const;
    // The forum's system notices to the reader ("6-5"): about the reader's
    // own threads, and one rule of the first board.
    Value boardSystemNoticesJSON(const DemoPlayer& reader) const;
    Value threadJSON(std::int64_t fid, int index) const;
    Value floorJSON(std::int64_t tid, int floor) const;
    // Replies written under floors and floors written in threads.
    void routeForumReplies();
    Value floorReplyJSON(std::int64_t tid, int floor, int reply) const;
    static int floorReplyCount(int floor);
    const DemoPlayer* playerForSid(const Value& sid) const;
    const DemoPlayer* playerOf(std::int64_t uid) const;
    // A post body as sent ("text", then "key|i", "key|a", "key|v") as the lists show it.
    Value postMessage(const Value& content) const;
    static std::string forumPicturePath(std::int64_t tid, int index);
    void routeNews();
    void routeGameData();
    void routeImages();
    void routeOpenId();
    // Takes the open ids kept in the state folder and keeps the ones issued from now on there.
    void keepOpenIds();
    void routeStorage();
    void fillPlaces();
    // A new thread of "2-1" as the board lists show it.
    Value postedThreadJSON(const testsupport::CommunityRequest& request, std::int64_t tid) const;
    void fillLivePlatforms();
    Value newsItemJSON(const DemoNewsItem& item) const;
    std::string pictureArticleHTML(const DemoNewsItem& item) const;
    Value userJSON(const DemoPlayer& player, const std::string& sid) const;
    // Unix seconds on the servers' clock (Config::clock, else the system's).
    double now() const;
    // Counts one more of `kind` (DemoDailyQuota) to the player today when
    // fewer than `limit` were written; false: refused, nothing counted.
    bool takeDaily(std::int64_t uid, const char* kind, std::size_t limit);
    // Whether a forum thread of this id exists (the content's, or written here).
    bool threadExists(std::int64_t tid) const;
    // Whether a new thread's "forumId" names a board, or is absent (the
    // editor opened without one).
    bool boardNamedOrNone(const Value& fid) const;

    Config config_;
    DemoContent content_;
    DemoPolls polls_;
    DemoForumReplies forumReplies_;
    DemoWorld world_;
    DemoGiftLedger gifts_;
    DemoOpenIds openIds_;
    DemoDailyQuota quota_;
    // Threads written in the app, newest first, and how many upload places
    // were handed out (each player's keys and prefixes are numbered by it).
    mutable std::mutex postedMutex_;
    std::vector<Value> postedThreads_;
    std::int64_t uploadPlaces_ = 0;
    DemoUploadTokens uploadTokens_;
    // Accounts and tickets, asked by the open-id route; its fronts are servers below.
    std::unique_ptr<LoginFakeServer> login_;
    // The servers last, so they stop before what their handlers use is gone.
    std::unique_ptr<testsupport::FakeCommunityServer> community_;
    std::unique_ptr<testsupport::HttpTestServer> news_;
    std::unique_ptr<testsupport::HttpTestServer> gameData_;
    std::unique_ptr<testsupport::HttpTestServer> images_;
    std::unique_ptr<testsupport::HttpTestServer> openId_;
    std::unique_ptr<testsupport::FakeLivePlatforms> live_;
    std::unique_ptr<LoginFakeTcpFront> loginTcp_;
    std::unique_ptr<LoginFakeHttpFront> loginHttp_;
    std::unique_ptr<testsupport::FakeMakerWebServer> web_;
    std::unique_ptr<testsupport::FakePlaceProvider> places_;
    std::unique_ptr<testsupport::HttpTestServer> storage_;
    std::unique_ptr<testsupport::FakeAnalyticsCollector> collector_;
    std::unique_ptr<testsupport::FakeRecordServer> records_;
    std::filesystem::path ownCertificateFolder_;  // removed at the end when it is the server's own
    std::filesystem::path imAccountTicketFile_;
    std::mutex imAccountTicketMutex_;
    double imAccountTicketEndsAt_ = 0;  // on the platform's clock
    // Issues the IM app's ticket and writes it; call with imAccountTicketMutex_ held.
    void writeImAccountTicketLocked();
    std::unique_ptr<testsupport::FakeVelmorOpenPlatform> imPlatform_;
    std::unique_ptr<testsupport::FakeChatPlatform> chatPlatform_;
};

}  // namespace demo
