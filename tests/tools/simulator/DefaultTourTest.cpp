// The default tour, run headless against the real host app on a fresh
// install, without a backend and against the demo backend's own process:
// every step passes and each shot shows what the tour says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fcntl.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "6_util/UIDevice+Category.h"
#include "SimTestFiles.h"
#include "core/BuildPaths.h"
#include "core/Clock.h"
#include "core/JsonReader.h"
#include "core/SharedClock.h"
#include "core/Value.h"
#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/EsportsFake.h"
#include "support/servers/ServerTokenKey.h"
#include "support/servers/MosquittoBroker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

using namespace simulator;
namespace fs = std::filesystem;

namespace {

bool shows(const std::string& tree, const std::string& text) {
    return tree.find("text=\"" + text + "\"") != std::string::npos;
}

std::size_t indentOf(const std::string& line) { return line.find_first_not_of(' '); }

// The title of the tab bar button marked selected in a text tree, "" when none.
std::string selectedTab(const std::string& tree) {
    std::istringstream lines(tree);
    std::string line;
    std::size_t buttonIndent = std::string::npos;
    while (std::getline(lines, line)) {
        const std::size_t indent = indentOf(line);
        if (buttonIndent != std::string::npos && indent <= buttonIndent) buttonIndent = std::string::npos;
        if (line.compare(indent, 15, "UITabBarButton ") == 0 && line.find(" selected") != std::string::npos) {
            buttonIndent = indent;
            continue;
        }
        auto at = line.find("text=\"");
        if (buttonIndent != std::string::npos && at != std::string::npos) {
            return line.substr(at + 6, line.find('"', at + 6) - at - 6);
        }
    }
    return "";
}

// The tour's player on the esports fake.
constexpr std::int64_t kEsportsDemoPlayer = 10006;

// Whether a shot taken at `shotClock` shows one of the stakes made at
// `stakeTimes` that lies in another year than the device's (whose zone is
// the players', UTC+8): a label of its date, with or without the year.
bool showsAnotherYearsStake(const std::string& tree, const std::vector<std::int64_t>& stakeTimes, double shotClock) {
    using testsupport::EsportsFake;
    const std::string shotYear = EsportsFake::playersDay(static_cast<std::int64_t>(shotClock)).substr(0, 4);
    for (const std::int64_t at : stakeTimes) {
        const std::string day = EsportsFake::playersDay(at);  // "2026-11-20"
        if (day.compare(0, 4, shotYear) == 0) continue;
        const std::string monthDay =
            std::to_string(std::stoi(day.substr(5, 2))) + "月" + std::to_string(std::stoi(day.substr(8, 2))) + "日\"";
        if (tree.find("text=\"" + monthDay) != std::string::npos ||
            tree.find("text=\"" + day.substr(0, 4) + "年" + monthDay) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Lines of a text tree whose image view lacks its picture.
std::vector<std::string> missingPictures(const std::string& tree) {
    std::vector<std::string> found;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        const auto image = line.find(" image=\"");
        if (image != std::string::npos && line.find("\" missing", image) != std::string::npos) found.push_back(line);
    }
    return found;
}

// Lines of a text tree whose view a finger can act on but that has no name
// (no text, no accessibility label) a person or a script could know it by.
std::vector<std::string> unlabelledControls(const std::string& tree) {
    std::vector<std::string> found;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(" unlabelled") != std::string::npos) found.push_back(line);
    }
    return found;
}

// The lines under each line naming `view` (its subtree without it), one text
// per such line.
std::vector<std::string> subtreesUnder(const std::string& tree, const std::string& view) {
    std::vector<std::string> subtrees;
    std::istringstream lines(tree);
    std::string line;
    std::size_t rootIndent = std::string::npos;
    while (std::getline(lines, line)) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (rootIndent != std::string::npos && indent <= rootIndent) rootIndent = std::string::npos;
        if (rootIndent == std::string::npos && line.find(view) != std::string::npos) {
            rootIndent = indent;
            subtrees.emplace_back();
            continue;
        }
        if (rootIndent != std::string::npos) subtrees.back() += line + "\n";
    }
    return subtrees;
}

// The drawn or downloaded pictures (image=(unnamed)) in the subtree of each
// line naming `view`, one count per such line.
std::vector<int> loadedPicturesUnder(const std::string& tree, const std::string& view) {
    std::vector<int> counts;
    for (const auto& subtree : subtreesUnder(tree, view)) {
        int count = 0;
        for (std::size_t at = subtree.find(" image=(unnamed)"); at != std::string::npos;
             at = subtree.find(" image=(unnamed)", at + 1)) {
            ++count;
        }
        counts.push_back(count);
    }
    return counts;
}

bool showsPicture(const std::string& tree, const std::string& name) {
    return tree.find(" image=\"" + name + "\"") != std::string::npos;
}

struct ShotCase {
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
    const char* selected;  // the selected tab, "" for none
};

}  // namespace

const std::vector<std::string> kTourTabs = {"资讯", "直播", "赛事", "社区", "我"};
const std::vector<std::string> kTourSignIn = {"ZK快捷登录", "账号密码登录", "游客进入"};
// The shots of the blocks that run without a server.
const std::vector<std::string> kOfflineTourShots = {"01-launch",     "02-sign-in-home",  "03-advertisement",
                                                    "04-tabs-news",  "05-tab-tv",        "06-tab-esports",
                                                    "07-tab-community", "08-tab-me",     "09-back-to-news",
                                                    "10-news-recommend", "11-news-pulled", "12-news-more",
                                                    "13-news-notice", "14-news-video", "15-tv-hosts",
                                                    "16-tv-plu",      "17-tv-douyu",
                                                    // hero and item browser
                                                    "60-gamedata-heroes", "61-gamedata-hero-search",
                                                    "62-hero-detail-skills", "63-hero-detail-items",
                                                    "64-hero-detail-strategy", "65-hero-detail-story", "65b-hero-skins",
                                                    "66-gamedata-free-heroes", "67-gamedata-items",
                                                    "68-item-detail-formula"};
// Every shot of the tour against the demo backend.
const std::vector<std::string> kTourShots = [] {
    auto shots = kOfflineTourShots;
    for (const char* name : {"18-article", "19-share-panel", "20-shared", "20s1-im-share", "20s2-im-shared",
                              "20s3-chat-share", "20s4-chat-shared", "20s5-im-signin", "20s6-lumio-share",
                              "20s7-lumio-shared", "20b-live-room", "20c-live-room-history",
                              "21-web-member-centre", "22-web-activity", "30-account-form", "32-sign-popup",
                              "33-signed-in-today", "34-first-login", "35-first-login-saved", "31-account-signed-in",
                              "40-community-tab", "41-board", "42-thread-detail", "43-thread-reply-box",
                              "44-thread-replied", "45-floor-detail", "90-news-match-entrance", "91-league-overview",
                              "93-advertisement-page", "80-rich-text-article", "80a-article-font", "95-me-tab", "96-user-home",
                              "97-gift-button-tucked", "98-member-centre", "99-settings", "99a-my-collections",
                              "99b-about", "99c-terms", "99d-cache-cleared", "99e-qr-card", "99f-qr-card-share",
                              "99g-scanner", "99h-scanned-home", "99i-position-checked", "99n-team-home",
                              "99n1-team-red-packet-sent",
                              "99o-team-data", "99p-team-members", "99q-team-honours", "99r-team-schedule",
                              "99s-team-followed", "110-gift-screen", "110a-gift-amount", "110b-gift-sent",
                              "111-charm-page", "111a-charm-ranking", "112-red-packet", "112a-red-packet-sent-chat",
                              "112b-red-packet-detail", "112c-soul-gold-bill", "112d-bill-packet-detail",
                              "111b-own-charm-page", "99j-profile-editor", "99k-profile-saved",
                              "99l-nickname-editor", "99m-default-area", "99m1-me-new-signature", "99n-records", "99o-records-dropdown",
                              "99p-records-area-nine", "99q-records-ability", "99r-records-pve", "99s-records-game",
                              "99t-records-wealth", "99u-records-other", "97-follow-list", "98-fans-list",
                              "99-thread-more-menu", "99a-thread-report", "50-poll-list", "51-poll-voted",
                              "43-place-picker", "44-thread-editor", "44b-at-picker", "44a-voice-panel",
                              "44c-video-capture", "44d-video-playback", "44e-video-slot", "45-board-new-thread",
                              "99-host-home", "99-level-desc", "99b-tv-featured-host", "99c-tv-featured-live-room",
                              "99d-tv-plu-mobile-room", "52-poll-editor", "100-me-timeline",
                              "100-me-timeline-voice-video", "101-user-timeline", "102-message-centre",
                              "103-forum-notices", "103a-forum-system-notices", "104-tweet-notices",
                              "104h-message-centre-counts",
                              "104i-gift-notices", "104j-system-notices", "104k-message-centre-read",
                              "104l-notify-open-system", "105m-me-chat-badge", "105n-message-centre-chat",
                              "105-chat-conversation", "105a-chat-text-sent", "105d-chat-photo-voice-reply",
                              "105e-message-centre-voice", "105b-chat-voice-sent", "105c-chat-settings",
                              "105f-chat-clear-sheet", "105g-chat-cleared", "104a-team-invitations",
                              "104b-team-detail-outsider", "104c-team-honours", "104d-team-menu",
                              "104e-team-applied", "104f-team-invitation-agreed", "104g-claninvite-link",
                              "105-entry-detail", "106-entry-praisers", "107-tweet-editor", "108-visibility",
                              "109-tweet-sent", "120-esports-tab", "121-esports-league",
                              "122-esports-schedule-groups", "123-esports-schedule-knockout",
                              "126-esports-league-info", "126a-esports-against-plan", "128-bet-hot-guess",
                              "128a-bet-stake-chooser", "128b-bet-stake-amount", "128c-bet-stake-confirm",
                              "128d-bet-stake-history", "129-bet-detail", "127-news-league-list",
                              "250a-discovery-guess-guide", "130-guess-home", "131-guess-counting-rows",
                              "132-me-coupon-row", "133-guess-counting-home", "134-guess-rankings",
                              "134a-guess-rankings-share", "135-guess-record", "136-guess-rules", "137-guess-store",
                              "138-bet-rich-list", "138a-bet-discussion", "139-bet-analysis-compare",
                              "139a-bet-analysis-recent", "139b-bet-analysis-head-to-head",
                              "139c-bet-analysis-honours", "139d-bet-recent-records", "133-firstgen-open-bet",
                              "133a-firstgen-all-records", "133b-firstgen-support-comments", "133c-firstgen-experts",
                              "133d-firstgen-stake-chooser", "133e-firstgen-stake-amount",
                              "133f-firstgen-stake-confirm", "134-firstgen-no-match", "135-firstgen-unknown-bet",
                              "136-firstgen-settled-orders", "136a-firstgen-settled-ranking",
                              "136b-firstgen-rich-list", "136c-firstgen-share", "122a-esports-match-members",
                              "122b-esports-match-team", "122c-esports-match-round-two", "250b-discovery-players",
                              "250c-discovery-player-search", "250d-discovery-player-followed",
                              "250e-discovery-net-bars", "250f-discovery-net-bar-info",
                              "250g-discovery-net-bar-matches", "250h-discovery-net-bar-share",
                              "250i-discovery-net-bars-second-page", "250j-discovery-clubs",
                              "250k-discovery-club-home", "260a-school-circle", "260b-school-circle-city",
                              "260c-school-search", "260d-school-members", "260e-school-member-search",
                              "210a-amateur-finder-list", "210b-amateur-finder-colleges",
                              "210c-amateur-finder-sublist", "210d-amateur-finder-map", "210e-amateur-finder-pin",
                              "210f-amateur-mine-matches", "210g-amateur-mine-teams", "210h-amateur-mine-honours",
                              "240a-esports-comment-bar", "240b-esports-comment-list", "240c-esports-comment-sort",
                              "240d-esports-comment-input", "240e-esports-comment-written", "220-amateur-detail",
                              "220a-amateur-detail-unfolded", "220b-amateur-detail-second-date",
                              "220c-amateur-enrolled-teams", "220d-amateur-detail-more", "220d1-amateur-share-picker",
                              "220e-amateur-shared-to-timeline", "220f-amateur-ended-match",
                              "230-amateur-participants", "230a-amateur-team-picker", "230b-amateur-team-form",
                              "230c-amateur-enrolled", "230d-amateur-rounds", "280a-red-packet-chat",
                              "280b-red-packet-card", "280c-red-packet-received", "280d-red-packet-taken-notice",
                              "280e-gift-records", "270-pve-grid", "270a-pve-map-normal", "270b-pve-map-hero",
                              "270c-pve-map-second-boss", "270d-pve-daily-map", "270e-pve-honour-shop",
                              "270f-pve-honour-levels", "270g-pve-mode-page", "271-comic-chapters",
                              "271a-comic-newest-chapter", "271b-comic-page-turn", "271c-comic-next-chapter-message",
                              "271d-comic-continue", "200-sign-out-ask", "201-account-prefilled",
                              "202-signed-in-again", "203-second-account-form", "204-second-account-me"}) {
        shots.push_back(name);
    }
    return shots;
}();
// Blocks whose header names this need the backend's content; the tour without
// a backend stops before the first of them.
const char* const kNeedsDemoMarker = "(needs the demo backend)";
const std::vector<std::string> kTourTvPages = {"主播", "直播一", "直播二"};
const std::vector<std::string> kTourNewsChannels = {"推荐", "游戏数据", "视频", "漫画", "赛事", "公告"};

// The default tour's options; as in the simulator, the pictures the build
// drew are in the bundle.
SimulatorOptions tourOptions() {
    UIApplication::resetForTesting();
    UIScreen::resetForTesting();
    // The run makes the device the model of its screen; the app keeps the
    // class it read first.
    UIDevice::resetForTesting();
    UIDevice_Category::resetForTesting();
    UIImage::clearNamedCache();
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    SimulatorOptions options;
    options.script = Simulator::defaultTourPath().string();
    options.virtualTime = true;
    options.fresh = true;
    options.outDir = testenv::sandboxRoot() / "out";
    // As scripts/run: the share panel offers every target.
    options.installedApps = {"zkapp", "lumioapp", "parlin"};
    return options;
}

// The default tour up to its first block that needs the demo backend, written
// into the test's sandbox.
fs::path offlineTourScript() {
    std::istringstream tour(readTextFile(Simulator::defaultTourPath()));
    const fs::path path = testenv::sandboxRoot() / "offline.tour";
    std::ofstream out(path);
    std::string line;
    while (std::getline(tour, line) && line.find(kNeedsDemoMarker) == std::string::npos) out << line << "\n";
    return path;
}

std::string shotTree(const SimulatorOptions& options, const std::string& name) {
    return readTextFile(options.outDir / (name + ".txt"));
}

// The build's ov-demo-server: this test runs from BUILD/tests/tools/simulator/.
fs::path demoServerExecutable() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path().parent_path().parent_path() / "tools" / "demo-server" / "ov-demo-server";
}

// ov-demo-server as a process of its own on free ports, stopped by its
// process id when the test ends.
class DemoServerProcess {
public:
    // `extraArgs`: more options of ov-demo-server (its clock and zone).
    explicit DemoServerProcess(const fs::path& portFile, const std::vector<std::string>& extraArgs = {})
        : portFile_(portFile) {
        // The chat broker first, as scripts/run starts it; the backend's
        // scripted player greets the account through it with tokens of the
        // servers' key.
        std::string chatWhyNot;
        chatReady_ = chat_.startChat(&chatWhyNot);
        if (!chatReady_) ADD_FAILURE() << "the chat broker did not start: " << chatWhyNot;
        std::vector<std::string> args{demoServerExecutable().string(), "--port-file", portFile.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        if (chatReady_) {
            args.insert(args.end(), {"--chat-port", std::to_string(chat_.port()), "--chat-ca", chat_.caFile(),
                                     "--chat-token-key-file", testsupport::ServerTokenKey::file()});
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string logPath = portFile.string() + ".log";
        posix_spawn_file_actions_t output;
        posix_spawn_file_actions_init(&output);
        posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, argv[0], &output, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&output);
        // Generous: under a full suite the tour parts start their backends side by side.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pid_ > 0 && !fs::exists(portFile) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The esports fake beside it, its ports in the same file; it asks the
        // backend's community server about sign-ins, and its tokens live an
        // hour of its own clock, however far the simulator's runs ahead.
        if (pid_ > 0 && fs::exists(portFile)) {
            const Value ports = JsonReader::parse(readTextFile(portFile)).value_or(Value());
            testsupport::EsportsFake::Options fakeOptions;
            fakeOptions.communityURL = "http://127.0.0.1:" + std::to_string(ports.value("community", 0)) +
                                       testsupport::FakeCommunityServer::kSessionCheckPath;
            fakeOptions.pictureBase = "http://127.0.0.1:" + std::to_string(ports.value("images", 0)) + "/esports/";
            // As scripts/run: the fake tells players of red packets on the broker.
            if (chatReady_) {
                fakeOptions.chatPort = chat_.port();
                fakeOptions.chatCaFile = chat_.caFile();
                fakeOptions.chatUser = testsupport::MosquittoBroker::kServerUser;
                fakeOptions.chatPasswordFile = chat_.serverPasswordFile();
            }
            std::string whyNot;
            esportsReady_ = esports_.start(&whyNot, fakeOptions) && esports_.addPortsTo(portFile.string());
            if (!esportsReady_) ADD_FAILURE() << "the esports fake did not start: " << whyNot;
            // As scripts/run does: the featured bet's first stake meets moved odds.
            if (esportsReady_) esports_.controlGuess(Value{{"bet", "featured"}, {"oddsOnNextStake", "shift"}});
        }
        // The broker's port and authority for the app, once the player left its greeting.
        if (pid_ > 0 && chatReady_ && fs::exists(portFile)) {
            Value ports = JsonReader::parse(readTextFile(portFile)).value_or(Value());
            ports["chat"] = chat_.port();
            std::ofstream(portFile) << ports.dump();
            std::error_code ec;
            fs::copy_file(chat_.caFile(), portFile.string() + ".chat-ca.pem", fs::copy_options::overwrite_existing, ec);
            while (readTextFile(logPath).find("chat player ready") == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            chatReady_ = !ec && readTextFile(logPath).find("chat player ready") != std::string::npos;
            if (!chatReady_) ADD_FAILURE() << "the scripted chat player did not greet: " << readTextFile(logPath);
            // The scripted player's packet joins the account's conversation.
            if (chatReady_ && esportsReady_ && !esports_.announceRedPacket()) {
                ADD_FAILURE() << "the esports fake did not announce the demo's red packet";
            }
        }
    }
    ~DemoServerProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool serving() const { return pid_ > 0 && fs::exists(portFile_) && esportsReady_ && chatReady_; }
    const testsupport::EsportsFake& esports() const { return esports_; }

private:
    fs::path portFile_;
    testsupport::EsportsFake esports_;
    bool esportsReady_ = false;
    testsupport::MosquittoBroker chat_;
    bool chatReady_ = false;
    pid_t pid_ = -1;
};

TEST(DefaultTourTest, AFirstLaunchShowsTheSignInHomeThenTheFiveTabs) {
    SimulatorOptions options = tourOptions();
    options.script = offlineTourScript().string();
    std::ostringstream out, err;
    auto result = Simulator::run(options, runHostApp, {nullptr, &out, &err});

    ASSERT_EQ(result.exitCode, kExitSuccess) << out.str() << err.str();
    for (const auto& outcome : result.outcomes) EXPECT_TRUE(outcome.ok) << outcome.line << ": " << outcome.message;

    const auto& tabs = kTourTabs;
    const auto& signIn = kTourSignIn;
    // Without a backend the advertisement query fails, so the second launch
    // shows the sign-in home at once too.
    const ShotCase cases[] = {
        {"01-launch", signIn, tabs, ""},
        {"02-sign-in-home", signIn, tabs, ""},
        {"03-advertisement", signIn, tabs, ""},
        {"04-tabs-news", tabs, signIn, "资讯"},
        {"05-tab-tv", tabs, signIn, "直播"},
        {"06-tab-esports", tabs, signIn, "赛事"},
        {"07-tab-community", tabs, signIn, "社区"},
        {"08-tab-me", tabs, signIn, "我"},
        {"09-back-to-news", tabs, signIn, "资讯"},
        {"10-news-recommend", kTourNewsChannels, signIn, "资讯"},
        {"11-news-pulled", kTourNewsChannels, signIn, "资讯"},
        {"12-news-more", kTourNewsChannels, signIn, "资讯"},
        {"13-news-notice", kTourNewsChannels, signIn, "资讯"},
        {"14-news-video", kTourNewsChannels, signIn, "资讯"},
        {"15-tv-hosts", kTourTvPages, signIn, "直播"},
        {"16-tv-plu", kTourTvPages, signIn, "直播"},
        {"17-tv-douyu", kTourTvPages, signIn, "直播"},
    };
    EXPECT_EQ(result.shots, kOfflineTourShots);
    const std::vector<std::pair<std::string, std::string>> kTabIcons = {
        {"资讯", "tab_icon_info"}, {"直播", "tab_icon_plu"}, {"赛事", "tab_icon_match"},
        {"社区", "tab_icon_tweet"}, {"我", "tab_icon_me"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tree = readTextFile(options.outDir / (std::string(c.name) + ".txt"));
        ASSERT_FALSE(tree.empty());
        for (const auto& text : c.shown) EXPECT_TRUE(shows(tree, text)) << text;
        for (const auto& text : c.notShown) EXPECT_FALSE(shows(tree, text)) << text;
        EXPECT_EQ(selectedTab(tree), c.selected);
        // Every picture the screen asks for is there, and named in the tree.
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{});
        if (std::string(c.selected).empty()) {
            EXPECT_TRUE(showsPicture(tree, "750.png")) << "the sign-in backdrop";
        } else {
            for (const auto& [title, icon] : kTabIcons) {
                const bool selected = title == c.selected;
                const std::string shown = "OrvynFrameworks.bundle/" + icon + (selected ? "_sel" : "");
                EXPECT_TRUE(showsPicture(tree, shown)) << shown;
            }
        }
        // The welcome window closed at once: nothing cached on a fresh install.
        EXPECT_EQ(tree.find("window 1 "), std::string::npos) << "only the main window is on screen";
        auto image = UIImage::imageWithContentsOfFile((options.outDir / (std::string(c.name) + ".png")).string());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), 750);
        EXPECT_EQ(image->pixelHeight(), 1334);
    }
}

// The demo tour in parts that ctest runs in parallel, each on a fresh install
// against a backend of its own: the guest's launches, then parts that each
// sign the demo account in first (the "Account sign-in" block with its
// community launch) and go on with their own launches. Each part starts at a
// block header of the default tour and ends before the following one starts. The
// servers' start and the sign-in cost a part about 4.4 CPU-s, more than most
// blocks after it (0.4 to 2.4 CPU-s): a part holds as many blocks as it can
// without outlasting the editors' part, the longest.
const char* const kSignInHeader = "# --- Account sign-in";
const std::vector<const char*> kSignedInPartHeaders = {"# --- League pages", "# --- Thread actions",
                                                       "# --- Poll editor", "# --- Esports comments"};

std::vector<std::string> tourLines() {
    std::istringstream tour(readTextFile(Simulator::defaultTourPath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(tour, line);) lines.push_back(line);
    return lines;
}

std::size_t headerLine(const std::vector<std::string>& lines, const std::string& header) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(header, 0) == 0) return i;
    }
    ADD_FAILURE() << "the default tour has no block " << header;
    return lines.size();
}

std::string joinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

// Part 0: the guest's launches; part N: the sign-in, then the blocks from the
// Nth signed-in header to the next.
std::string demoTourPart(std::size_t part) {
    const auto lines = tourLines();
    const std::size_t signIn = headerLine(lines, kSignInHeader);
    if (part == 0) return joinLines(lines, 0, signIn);
    std::vector<std::size_t> starts;
    for (const char* header : kSignedInPartHeaders) starts.push_back(headerLine(lines, header));
    starts.push_back(lines.size());
    return joinLines(lines, signIn, starts[0]) + joinLines(lines, starts[part - 1], starts[part]);
}

// The shot names of a script, in order.
std::vector<std::string> shotsOf(const std::string& script) {
    std::vector<std::string> shots;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("shot ", 0) == 0) shots.push_back(line.substr(5));
    }
    return shots;
}

// Runs a part of the demo tour against a backend of its own; the shots it
// wrote are in the returned options' outDir.
// The part that holds the block starting at this header (a prefix of its line).
std::size_t partOfHeader(const std::string& header) {
    const auto lines = tourLines();
    const std::size_t block = headerLine(lines, header.c_str());
    std::size_t part = 0;
    for (std::size_t i = 0; i < kSignedInPartHeaders.size(); ++i) {
        if (headerLine(lines, kSignedInPartHeaders[i]) <= block) part = i + 1;
    }
    return part;
}

// The frame written on a line of a text tree (in its parent's coordinates).
std::optional<CGRect> frameOnLine(const std::string& line) {
    double x = 0, y = 0, w = 0, h = 0;
    const auto at = line.find(" frame=(");
    if (at == std::string::npos || std::sscanf(line.c_str() + at, " frame=(%lf,%lf,%lf,%lf)", &x, &y, &w, &h) != 4) {
        return std::nullopt;
    }
    return CGRect{x, y, w, h};
}

// The lines of a text tree.
std::vector<std::string> treeLines(const std::string& tree) {
    std::vector<std::string> lines;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The frame on the first line holding `needle` (and on the line `after` lines below it).
std::optional<CGRect> frameOf(const std::vector<std::string>& lines, const std::string& needle, std::size_t after = 0) {
    for (std::size_t i = 0; i + after < lines.size(); ++i) {
        if (lines[i].find(needle) != std::string::npos) return frameOnLine(lines[i + after]);
    }
    return std::nullopt;
}

// What the screen's size decides, in the shots of a run that took them: the
// device model follows the screen (the 5.5-inch sizes are larger by
// 736/568, the others those of the 320-point base, the 4.7-inch by 667/568),
// the item formula row stays on the screen, and the red packet's open button
// keeps below the wish.
void checkScreenSizeLooks(const SimulatorOptions& options, const std::vector<std::string>& shots) {
    const auto ran = [&](const char* name) { return std::find(shots.begin(), shots.end(), name) != shots.end(); };
    const CGFloat width = options.screen.width;
    const CGFloat sizeFactor = width == 414 ? 736.0 / 568 : width == 375 ? 667.0 / 568 : 1.0;
    if (ran("68-item-detail-formula")) {
        SCOPED_TRACE("68-item-detail-formula");
        const auto lines = treeLines(shotTree(options, "68-item-detail-formula"));
        const auto row = frameOf(lines, "OVGameEquitComposeView frame=");
        const auto content = frameOf(lines, "OVGameEquitComposeView frame=", 1);
        const auto result = frameOf(lines, "OVGameEquitComposeView frame=", 2);
        ASSERT_TRUE(row && content && result);
        EXPECT_DOUBLE_EQ(row->width(), width);
        EXPECT_GE(content->minX(), 0) << "the result tile is cut";
        EXPECT_LE(content->maxX(), row->width()) << "the fee tile is cut";
        // Four tiles: 45 points on the base classes, scaled on the larger phones.
        EXPECT_NEAR(result->width(), 45 * sizeFactor, 0.01);
    }
    if (ran("280b-red-packet-card")) {
        SCOPED_TRACE("280b-red-packet-card");
        const auto lines = treeLines(shotTree(options, "280b-red-packet-card"));
        const auto card = frameOf(lines, "OVRedPacketOpenView frame=");
        const auto wish = frameOf(lines, "text=\"开黑快乐，红包拿去买皮肤！\"");
        const auto button = frameOf(lines, "id=redPacketOpen ");
        ASSERT_TRUE(card && wish && button);
        EXPECT_GE(button->minY(), wish->maxY()) << "the button covers the wish";
        EXPECT_LE(card->maxY(), options.screen.height);
        EXPECT_DOUBLE_EQ(card->width(), width - 48);
    }
}

// The daily sign-in comes about 9 s into the sign-in's launch, which lasts
// about 27 s of the device's clock: a run that starts this long before
// midnight signs on the day before and meets the popup again at the next launch.
constexpr double kSecondsBeforeMidnight = 20;

// Makes the run start kSecondsBeforeMidnight before midnight on the device's
// clock: the clock near the real time (the esports fake and the chat broker
// keep real time) in a zone whose midnight is the next whole minute.
void startBeforeMidnight(SimulatorOptions& options) {
    constexpr long kMinutesADay = 24 * 60;
    const double minute = std::floor(RealClock().now() / 60) * 60;
    options.virtualClockStart = minute + 60 - kSecondsBeforeMidnight;
    const long minuteOfDay = static_cast<long>(minute / 60) % kMinutesADay;
    long offset = (kMinutesADay - 1 - minuteOfDay) % kMinutesADay;
    if (offset > kMinutesADay / 2) offset -= kMinutesADay;
    char zone[16];
    std::snprintf(zone, sizeof zone, "GMT%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                  std::labs(offset) % 60);
    options.timeZone = zone;
}

// Runs a script of the demo tour on a screen of that size; `signsIn`: it
// signs the demo account in. `whileServing` sees its esports fake before it
// stops. `outcomes` (when given) gets every step's outcome. `beforeMidnight`:
// the run starts shortly before the device's midnight (startBeforeMidnight),
// and the backend keeps the device's clock and counts its days in the
// device's zone, so that both turn the day together.
SimulatorOptions runDemoTour(const std::string& script, bool signsIn, std::vector<std::string>* shots,
                             const std::function<void(const testsupport::EsportsFake&)>& whileServing,
                             CGSize screen, bool beforeMidnight = false,
                             std::vector<StepOutcome>* outcomes = nullptr) {
    SimulatorOptions options = tourOptions();
    std::filesystem::create_directories(testenv::sandboxRoot());
    std::vector<std::string> serverArgs;
    if (beforeMidnight) {
        startBeforeMidnight(options);
        options.sharedClock = testenv::sandboxRoot() / "device-clock";
        std::string error;
        const auto clock = SharedClock::open(options.sharedClock, &error);
        EXPECT_NE(clock, nullptr) << error;
        if (!clock) return options;
        // Simulator::run sets it again, but the backend starts first and must start on the device's time.
        clock->set(*options.virtualClockStart);
        serverArgs = {"--clock-file", options.sharedClock.string(), "--service-zone", options.timeZone};
    }
    options.screen = screen;
    options.script = (testenv::sandboxRoot() / "part.tour").string();
    std::ofstream(options.script) << script;
    options.demoPorts = testenv::sandboxRoot() / "demo-ports.json";
    DemoServerProcess server(options.demoPorts, serverArgs);
    EXPECT_TRUE(server.serving()) << "ov-demo-server did not start";
    if (!server.serving()) return options;
    std::ostringstream out, err;
    auto result = Simulator::run(options, runHostApp, {nullptr, &out, &err});
    EXPECT_EQ(result.exitCode, kExitSuccess) << out.str() << err.str();
    EXPECT_EQ(result.shots, shotsOf(script));
    *shots = result.shots;
    if (outcomes) *outcomes = result.outcomes;
    if (signsIn) {
        // The account sign-in signed the player in to the esports server too.
        bool signedIn = false;
        for (const auto& event : server.esports().records().value("events", Value::array())) {
            signedIn = signedIn || event.value("kind", std::string()) == "signin";
        }
        EXPECT_TRUE(signedIn) << "no esports sign-in reached the esports fake";
    }
    // Every control the tour shows has a name.
    for (const auto& name : result.shots) {
        EXPECT_EQ(unlabelledControls(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    checkScreenSizeLooks(options, result.shots);
    if (whileServing) whileServing(server.esports());
    return options;
}

SimulatorOptions runDemoTourPart(std::size_t part, std::vector<std::string>* shots,
                                 const std::function<void(const testsupport::EsportsFake&)>& whileServing = {},
                                 bool beforeMidnight = false, std::vector<StepOutcome>* outcomes = nullptr) {
    return runDemoTour(demoTourPart(part), part >= 1, shots, whileServing,
                       {UIScreen::kDefaultWidth, UIScreen::kDefaultHeight}, beforeMidnight, outcomes);
}

TEST(DefaultTourTest, ThePartsOfTheDemoTourTakeEveryShotOfTheTourOnce) {
    const auto lines = tourLines();
    const std::size_t signInShots =
        shotsOf(joinLines(lines, headerLine(lines, kSignInHeader), headerLine(lines, kSignedInPartHeaders[0]))).size();
    std::vector<std::string> shots = shotsOf(demoTourPart(0));
    for (std::size_t part = 1; part <= kSignedInPartHeaders.size(); ++part) {
        const auto partShots = shotsOf(demoTourPart(part));
        // Every signed-in part takes the sign-in's shots first.
        ASSERT_GT(partShots.size(), signInShots);
        shots.insert(shots.end(), partShots.begin() + static_cast<std::ptrdiff_t>(part == 1 ? 0 : signInShots),
                     partShots.end());
    }
    EXPECT_EQ(shots, kTourShots);
    EXPECT_EQ(shotsOf(readTextFile(Simulator::defaultTourPath())), kTourShots);
}

// When the server counts a new day, the daily popup's success message covers
// the screen a while and would swallow the next tap: every launch that may
// sign the popup lets that message go first.
TEST(DefaultTourTest, EverySignOfTheDailyPopupWaitsForItsMessageToGo) {
    const auto lines = tourLines();
    std::size_t signs = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "tap-if \"   今日签到\"") continue;
        ++signs;
        EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1] == "wait-gone \"签到成功\"") << "line " << i + 1;
    }
    EXPECT_GT(signs, 0u);
}

TEST(DefaultTourGuestTest, AgainstTheDemoBackendTheSecondLaunchShowsTheAdvertisement) {
    std::vector<std::string> shots;
    const SimulatorOptions options = runDemoTourPart(0, &shots);
    ASSERT_FALSE(shots.empty());
    // First launch: nothing cached yet, only the main window.
    EXPECT_EQ(shotTree(options, "01-launch").find("window 1 "), std::string::npos);
    // Second launch: the welcome window with the kept advertisement lies above
    // the main window and counts down.
    const std::string ad = shotTree(options, "03-advertisement");
    EXPECT_NE(ad.find("window 1 "), std::string::npos) << ad;
    EXPECT_TRUE(shows(ad, "3s")) << ad;
    EXPECT_EQ(ad.find("missing"), std::string::npos) << "the poster was found in the image cache";
    // After the countdown the tour goes on as a guest.
    const std::string tabs = shotTree(options, "04-tabs-news");
    EXPECT_EQ(tabs.find("window 1 "), std::string::npos) << tabs;
    for (const auto& text : kTourTabs) EXPECT_TRUE(shows(tabs, text)) << text;
    // The news tab shows the backend's items with their pictures, and the
    // list ends after its second page.
    for (const char* name : {"10-news-recommend", "11-news-pulled", "12-news-more", "13-news-notice"}) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(tree.find("missing"), std::string::npos) << name;
        EXPECT_NE(tree.find("OVInfoContentOneImageCell"), std::string::npos) << name;
    }
    EXPECT_NE(shotTree(options, "10-news-recommend").find("CarouselCell"), std::string::npos);
    EXPECT_NE(shotTree(options, "14-news-video").find("OVInfoVideoCell"), std::string::npos);
    // Both platforms' rooms, with their covers.
    for (const char* name : {"16-tv-plu", "17-tv-douyu"}) {
        const std::string tree = shotTree(options, name);
        EXPECT_NE(tree.find("OVPluTvListCell"), std::string::npos) << name;
        EXPECT_EQ(tree.find("missing"), std::string::npos) << name;
    }
    // The member centre of the maker's web host, signed by the web view and
    // checked by the host; the activity page uses the page bridge.
    const std::string member = shotTree(options, "21-web-member-centre");
    EXPECT_TRUE(shows(member, "会员中心")) << member;
    EXPECT_TRUE(shows(member, "签名已验证")) << member;
    EXPECT_TRUE(shows(member, "星尘活动页")) << member;
    EXPECT_EQ(member.find("missing"), std::string::npos) << member;
    EXPECT_NE(member.find("WebImageBlockView"), std::string::npos) << "the banner picture" << member;
    const std::string activity = shotTree(options, "22-web-activity");
    EXPECT_TRUE(shows(activity, "签名已验证")) << activity;
    EXPECT_TRUE(shows(activity, "游客浏览")) << activity;
    EXPECT_TRUE(shows(activity, "任务接口签名可用")) << activity;
    EXPECT_TRUE(shows(activity, "设备已识别")) << activity;
    // Below the carousel, the esports fake's three menu tiles take two rows of 68 points.
    EXPECT_NE(shotTree(options, "12-news-more").find("OVInfoContentOneImageCell frame=(0,2318.58"), std::string::npos)
        << "the 24th item of the recommend channel";
    const std::string recommend = shotTree(options, "10-news-recommend");
    for (const char* tile : {"赛事竞猜", "高校联赛", "网咖赛"}) {
        EXPECT_NE(recommend.find(std::string("label=\"") + tile + "\""), std::string::npos) << tile;
    }
    // An article shares through the link-share panel.
    const std::vector<std::pair<const char*, std::vector<std::string>>> shareShots = {
        {"18-article", {}},
        {"19-share-panel", {"微博", "ZK", "卢米", "帕拉好友", "帕拉朋友圈", "取消"}},
        {"20-shared", {"分享成功"}},
        // the IM app's and the chat app's own screens, then back with the outcome
        {"20s1-im-share", {"发送给好友", "星陨杯报名公告：赤焰赛区名额开放", "林小雨"}},
        {"20s2-im-shared", {"分享成功"}},
        {"20s3-chat-share", {"选择聊天", "星陨杯报名公告：赤焰赛区名额开放", "苍穹战纪交流群"}},
        {"20s4-chat-shared", {"分享成功"}},
        // the social-space post signs in through the IM app first
        {"20s5-im-signin", {"授权登录", "随纪", "授权并登录", "取消"}},
        {"20s6-lumio-share", {"分享到卢米空间", "星河旅人", "星陨杯报名公告：赤焰赛区名额开放", "发表"}},
        {"20s7-lumio-shared", {"分享成功"}},
    };
    for (const auto& [name, texts] : shareShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    EXPECT_TRUE(showsPicture(shotTree(options, "19-share-panel"), "OrvynFrameworks.bundle/share_platform_blog"));
    // The article's share button is its picture, labelled.
    const std::string article = shotTree(options, "18-article");
    EXPECT_TRUE(showsPicture(article, "OrvynFrameworks.bundle/post_more_image.png")) << article;
    EXPECT_NE(article.find("label=\"分享\""), std::string::npos) << article;
    // A live room's page.
    EXPECT_NE(shotTree(options, "20b-live-room").find("UIWebView"), std::string::npos);
    // A link on the live page: the back item walks back, the close item leaves.
    const std::string history = shotTree(options, "20c-live-room-history");
    EXPECT_TRUE(shows(history, "关闭")) << history;
    EXPECT_TRUE(shows(history, "主播简介")) << history;
}

// Checks every signed-in part makes on the shots it took.
void checkSignedInShots(const SimulatorOptions& options, const std::vector<std::string>& shots) {
    const auto ran = [&](const std::string& name) { return std::find(shots.begin(), shots.end(), name) != shots.end(); };
    // The community tab's six boards, each with its icon from the image host.
    if (ran("40-community-tab")) {
        const std::string tree = shotTree(options, "40-community-tab");
        EXPECT_EQ(loadedPicturesUnder(tree, "OVModuleView "), std::vector<int>(6, 1)) << tree;
    }
    // The match channel's entrance leads to the league overview with the
    // demo league's ranking, and its picture to the advertisement's page.
    for (const char* name : {"90-news-match-entrance", "91-league-overview", "93-advertisement-page",
                              // rich-text article
                              "80-rich-text-article",
                              // user home
                              "95-me-tab", "96-user-home",
                              // follows and fans
                              "97-follow-list", "98-fans-list",
                              // live host home
                              "99-host-home", "99-level-desc",
                              // thread and poll editors
                              "44a-voice-panel", "44c-video-capture", "44d-video-playback", "44e-video-slot",
                              "52-poll-editor",
                              // entry detail
                              "105-entry-detail", "106-entry-praisers"}) {
        if (!ran(name)) continue;
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    // The player search's follow goes to the row the search found, whatever
    // the screen's size: that row shows the player followed.
    if (ran("250d-discovery-player-followed")) {
        const std::string tree = shotTree(options, "250d-discovery-player-followed");
        std::vector<std::string> followed;
        for (const auto& row : subtreesUnder(tree, "OVLocalFriendsCell")) {
            if (!shows(row, "星槎·北辰")) continue;
            followed.push_back(showsPicture(row, "OrvynFrameworks.bundle/tweet_has_follow") ||
                                       showsPicture(row, "OrvynFrameworks.bundle/tweet_each_follow")
                                   ? "followed"
                                   : "not followed");
        }
        EXPECT_EQ(followed, std::vector<std::string>{"followed"}) << tree;
    }
}

// This part starts shortly before midnight on the device's clock and in its
// zone, which the backend keeps too: the day turns on both sides after the
// daily sign-in, so the next launch meets the daily popup again, which the
// tour signs (tap-if); the server counts a new day, and the tour waits for
// its success message to go before it taps on.
TEST(DefaultTourAccountTest, TheDemoAccountSignsInAndOpensTheLeagueArticleAndUserPages) {
    std::vector<std::string> shots;
    std::vector<StepOutcome> outcomes;
    const SimulatorOptions options =
        runDemoTourPart(partOfHeader("# --- League pages"), &shots, {}, true, &outcomes);
    ASSERT_FALSE(shots.empty());
    checkSignedInShots(options, shots);
    const auto signedAgain = std::count_if(outcomes.begin(), outcomes.end(), [](const StepOutcome& o) {
        return o.source.rfind("tap-if ", 0) == 0 && o.ok && o.message.empty();
    });
    EXPECT_EQ(signedAgain, 1) << "the device's day turned once during the run (zone " << options.timeZone << ")";
    const auto newDayMessages = std::count_if(outcomes.begin(), outcomes.end(), [](const StepOutcome& o) {
        return o.source == "wait-gone \"签到成功\"" && o.ok && o.message.rfind("\"签到成功\" went after ", 0) == 0;
    });
    EXPECT_EQ(newDayMessages, 1) << "the server counted the second sign-in on a new day";
    // The demo account signs in with its password and lands on the tabs.
    const std::string form = shotTree(options, "30-account-form");
    EXPECT_TRUE(shows(form, "20250001")) << form;
    const std::string signedIn = shotTree(options, "31-account-signed-in");
    EXPECT_EQ(missingPictures(signedIn), std::vector<std::string>{}) << signedIn;
    EXPECT_TRUE(shows(signedIn, "资讯")) << signedIn;
    EXPECT_FALSE(shows(signedIn, "账号密码登录")) << signedIn;
    const std::string entrance = shotTree(options, "90-news-match-entrance");
    EXPECT_NE(entrance.find("OVInfoMatchCell"), std::string::npos) << entrance;
    EXPECT_NE(entrance.find("CarouselCell"), std::string::npos) << entrance;
    EXPECT_NE(entrance.find("OVInfoContentOneImageCell"), std::string::npos) << "the channel's items" << entrance;
    const std::string league = shotTree(options, "91-league-overview");
    EXPECT_NE(league.find("OVInfoMatchTopCell"), std::string::npos) << league;
    EXPECT_NE(league.find("OVInfoMatchRankCell"), std::string::npos) << league;
    EXPECT_TRUE(shows(league, "季后赛(未开始)")) << league;
    EXPECT_NE(shotTree(options, "93-advertisement-page").find("UIWebView"), std::string::npos);
    // The reading font panel over the native article.
    EXPECT_TRUE(shows(shotTree(options, "80a-article-font"), "字体大小"));
    // The About page's terms: the page shipped in the bundle, with its title.
    const std::string terms = shotTree(options, "99c-terms");
    for (const char* text : {"使用条款和隐私政策", "欢迎使用随身苍穹战纪。使用本软件即表示你同意以下条款。"}) {
        EXPECT_TRUE(shows(terms, text)) << text << terms;
    }
}

TEST(DefaultTourThreadsTest, ThreadActionsPollsTheThreadEditorAndTheHostHome) {
    std::vector<std::string> shots;
    const SimulatorOptions options = runDemoTourPart(partOfHeader("# --- Thread actions"), &shots);
    ASSERT_FALSE(shots.empty());
    checkSignedInShots(options, shots);
    // The thread page's more menu and the report screen it leads to.
    const std::string menu = shotTree(options, "99-thread-more-menu");
    EXPECT_EQ(missingPictures(menu), std::vector<std::string>{}) << menu;
    for (const char* entry : {"收藏", "倒序查看", "分享", "举报"}) EXPECT_TRUE(shows(menu, entry)) << entry;
    const std::string report = shotTree(options, "99a-thread-report");
    EXPECT_EQ(missingPictures(report), std::vector<std::string>{}) << report;
    EXPECT_TRUE(shows(report, "重复发帖")) << report;
    // The @-picker shows its alphabet index.
    const std::string picker = shotTree(options, "44b-at-picker");
    EXPECT_NE(picker.find("UITableViewIndex"), std::string::npos) << picker;
    EXPECT_NE(picker.find("label=\"Search\""), std::string::npos) << picker;
    const std::string voicePanel = shotTree(options, "44a-voice-panel");
    EXPECT_NE(voicePanel.find("text=\"00:03\""), std::string::npos) << "a three-second clip: " << voicePanel;
    EXPECT_NE(voicePanel.find("点击播放"), std::string::npos) << voicePanel;
    // The video: three seconds recorded ("确认" shown), the square playback, the frame in the slot.
    const std::string capture = shotTree(options, "44c-video-capture");
    EXPECT_NE(capture.find("确认"), std::string::npos) << capture;
    EXPECT_NE(shotTree(options, "44d-video-playback").find("返回"), std::string::npos);
    EXPECT_NE(shotTree(options, "44e-video-slot").find("播放视频"), std::string::npos);
}

// `leaguePeriods`: the league list's periods of the winter league, as the season stands.
// `recordStakes`: the player's stakes, the times the esports fake keeps;
// `recordClock`: the device's clock when the guess record was shot.
void checkEsportsShots(const SimulatorOptions& options, const std::string& leaguePeriods,
                       const std::vector<std::int64_t>& recordStakes, double recordClock);
void checkDiscoveryShots(const SimulatorOptions& options);
void checkSchoolShots(const SimulatorOptions& options);
void checkAmateurFinderShots(const SimulatorOptions& options);

TEST(DefaultTourEditorsTest, PollEditorTimelinesMessagesEntryDetailAndTheMicroBlogEditor) {
    std::vector<std::string> shots;
    std::vector<StepOutcome> outcomes;
    // The winter league's periods on the league server, as the fake's season stands today.
    std::string periods;
    std::vector<std::int64_t> stakes;
    const SimulatorOptions options =
        runDemoTourPart(partOfHeader("# --- Poll editor"), &shots, [&](const testsupport::EsportsFake& fake) {
            // The winter league's start and ends at the demo moment: 20 November
            // 00:00 UTC and 20, 21 and 30 days on, each read on its moved day.
            constexpr double kWinterLeague = 1795132800;
            const auto monthDay = [&](int days) {
                std::string day = fake.seasonDayOf(kWinterLeague + days * 86400.0);
                return day.size() == 10 ? day.substr(5, 2) + "." + day.substr(8, 2) : std::string("?");
            };
            periods = "常规赛:" + monthDay(0) + "-" + monthDay(20) + "  季后赛:" + monthDay(21) + "-" + monthDay(30);
            const Value player = fake.controlGuess(Value{{"player", kEsportsDemoPlayer}});
            for (const auto& at : player.value("stakeTimes", Value::array())) stakes.push_back(at.get<std::int64_t>());
        }, false, &outcomes);
    ASSERT_FALSE(shots.empty());
    checkSignedInShots(options, shots);
    const std::string pollEditor = shotTree(options, "52-poll-editor");
    EXPECT_NE(pollEditor.find("新投票"), std::string::npos) << pollEditor;
    EXPECT_NE(pollEditor.find("投票有效期"), std::string::npos) << pollEditor;
    // The entry's detail: the entry over its comment rows, and the praisers' tab.
    const std::string entryDetail = shotTree(options, "105-entry-detail");
    EXPECT_NE(entryDetail.find("OVTweetDetailCell"), std::string::npos) << entryDetail;
    EXPECT_NE(entryDetail.find("OVTweetCommentCell"), std::string::npos) << entryDetail;
    EXPECT_TRUE(shows(entryDetail, " 12")) << "the comment count on its tab: " << entryDetail;
    const std::string praisers = shotTree(options, "106-entry-praisers");
    EXPECT_NE(praisers.find("OVTweetPraiseCell"), std::string::npos) << praisers;
    EXPECT_EQ(praisers.find("OVTweetCommentCell"), std::string::npos) << praisers;
    // Further down the timeline, an entry's voice clip and video get their row and tile.
    const std::string media = shotTree(options, "100-me-timeline-voice-video");
    EXPECT_NE(media.find("label=\"播放语音\""), std::string::npos) << media;
    EXPECT_NE(media.find("label=\"播放视频\""), std::string::npos) << media;
    // The home timelines: the player's entries drawn by the entry cell, the
    // first picture of the entry with pictures loaded from the image host.
    // Each player writes its own entries.
    for (const auto& [name, picturesEntry] : std::vector<std::pair<const char*, const char*>>{
             {"100-me-timeline", "今天的峡谷之夜三连胜，截图留念"}, {"101-user-timeline", "赛后合影，全员到齐"}}) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        EXPECT_NE(tree.find("OVTweetBaseCell"), std::string::npos) << name << tree;
        EXPECT_TRUE(shows(tree, picturesEntry)) << name << tree;
        const auto pictures = tree.find("OVPostCellImagesSubView");
        ASSERT_NE(pictures, std::string::npos) << name << tree;
        const auto firstPicture = tree.find('\n', pictures) + 1;
        const std::string line = tree.substr(firstPicture, tree.find('\n', firstPicture) - firstPicture);
        EXPECT_NE(line.find("UIImageView"), std::string::npos) << name << line;
        EXPECT_NE(line.find(" image="), std::string::npos) << name << line;
    }
    // The message centre's five kinds with the player's counts, and the two notice lists it opens.
    for (const char* name : {"102-message-centre", "103-forum-notices", "104-tweet-notices"}) {
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    const std::string centre = shotTree(options, "102-message-centre");
    for (const char* kind : {"社区", "动态", "礼物", "系统通知", "战队邀请"}) EXPECT_TRUE(shows(centre, kind)) << kind;
    EXPECT_NE(centre.find("OVNoReadBadge"), std::string::npos) << centre;
    const std::string mentions = shotTree(options, "103-forum-notices");
    EXPECT_NE(mentions.find("OVMessagePostAtCell"), std::string::npos) << mentions;
    EXPECT_NE(shotTree(options, "104-tweet-notices").find("OVMessageBaseCell"), std::string::npos);
    // Gifts with their pictures, system notices, and the list a notification opened.
    for (const char* name : {"104i-gift-notices", "104j-system-notices", "104l-notify-open-system"}) {
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    const std::string gifts = shotTree(options, "104i-gift-notices");
    EXPECT_NE(gifts.find("OVGiftMessageCell"), std::string::npos) << gifts;
    EXPECT_TRUE(shows(gifts, "皇冠 +2")) << gifts;
    EXPECT_NE(shotTree(options, "104j-system-notices").find("OVUpdateMessageCell"), std::string::npos);
    EXPECT_NE(shotTree(options, "104l-notify-open-system").find("OVUpdateMessageCell"), std::string::npos);
    // The chat with the scripted demo player: its greeting and answers, a
    // photo answered by a voice, the centre leading with it, the voice panel's
    // tip whole again after a recording, and the cleared chat.
    for (const char* name : {"105m-me-chat-badge", "105n-message-centre-chat", "105-chat-conversation",
                             "105a-chat-text-sent", "105d-chat-photo-voice-reply", "105e-message-centre-voice",
                             "105b-chat-voice-sent", "105c-chat-settings", "105g-chat-cleared"}) {
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    EXPECT_TRUE(shows(shotTree(options, "105n-message-centre-chat"), "[图片]"));
    EXPECT_NE(shotTree(options, "105n-message-centre-chat").find("OVChatNoReadBadge"), std::string::npos);
    const std::string greeting = shotTree(options, "105-chat-conversation");
    EXPECT_TRUE(shows(greeting, "你好！我是你的开黑队友，有空一起排位吗？")) << greeting;
    EXPECT_NE(greeting.find("OVChatImageCell"), std::string::npos) << greeting;
    EXPECT_TRUE(shows(shotTree(options, "105a-chat-text-sent"), "收到！今晚八点老地方集合，不见不散。"));
    EXPECT_NE(shotTree(options, "105d-chat-photo-voice-reply").find("OVChatVoiceCell"), std::string::npos);
    EXPECT_TRUE(shows(shotTree(options, "105e-message-centre-voice"), "[语音]"));
    const std::string voiceSent = shotTree(options, "105b-chat-voice-sent");
    EXPECT_TRUE(shows(voiceSent, "听到你的语音了，声音很清楚！")) << voiceSent;
    // The tip's frame "(x,y,width,height)" is wide enough for its four characters at 18 points.
    const auto tip = voiceSent.find("text=\"按住说话\"");
    ASSERT_NE(tip, std::string::npos) << voiceSent;
    const auto tipFrame = voiceSent.rfind("frame=(", tip);
    double tipX = 0, tipY = 0, tipWidth = 0;
    ASSERT_EQ(std::sscanf(voiceSent.c_str() + tipFrame, "frame=(%lf,%lf,%lf", &tipX, &tipY, &tipWidth), 3);
    EXPECT_GE(tipWidth, 4 * 18) << voiceSent.substr(tipFrame, tip - tipFrame);
    EXPECT_TRUE(shows(shotTree(options, "105c-chat-settings"), "清空聊天记录"));
    EXPECT_TRUE(shows(shotTree(options, "105g-chat-cleared"), "清除成功"));
    // The micro-blog editor: the chip and the counter in the strip above the
    // toolbar, the chooser with the public row marked, the friends-only entry sent.
    for (const char* name : {"107-tweet-editor", "108-visibility", "109-tweet-sent"}) {
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    const std::string tweetEditor = shotTree(options, "107-tweet-editor");
    EXPECT_TRUE(shows(tweetEditor, "12/700")) << tweetEditor;
    EXPECT_TRUE(showsPicture(tweetEditor, "OrvynFrameworks.bundle/compose_publicbutton")) << tweetEditor;
    const std::string chooser = shotTree(options, "108-visibility");
    EXPECT_TRUE(showsPicture(chooser, "OrvynFrameworks.bundle/CellRedSelected")) << chooser;
    EXPECT_TRUE(shows(chooser, "仅自己")) << chooser;
    const std::string sent = shotTree(options, "109-tweet-sent");
    EXPECT_TRUE(shows(sent, "发布成功，经验+5")) << sent;
    EXPECT_TRUE(shows(sent, "今晚八点开黑，来两位辅助")) << "the new entry leads the timeline: " << sent;
    // The esports tab, its guessing and bet pages, discovery, the college circles and the amateur finder.
    const auto recordShot = std::find_if(outcomes.begin(), outcomes.end(),
                                         [](const StepOutcome& o) { return o.source == "shot 135-guess-record"; });
    ASSERT_NE(recordShot, outcomes.end());
    checkEsportsShots(options, periods, stakes, recordShot->clock);
    checkDiscoveryShots(options);
    checkSchoolShots(options);
    checkAmateurFinderShots(options);
}

// TheEsportsTabItsLeagueTheGuessingPagesAndTheBetPages
void checkEsportsShots(const SimulatorOptions& options, const std::string& leaguePeriods,
                       const std::vector<std::int64_t>& recordStakes, double recordClock) {
    // The guessing pages after the guess home: counting rows on the tab's own
    // page, rankings and their share, the record, rules and store, a settled
    // bet's rich list and talk, the analysis views and the recent records.
    const std::vector<std::pair<const char*, std::vector<std::string>>> guessShots = {
        {"133-guess-counting-home", {"赤焰", "首条暴君", "全场胜者"}},
        {"134-guess-rankings", {"我的竞猜收益率:", "收益率排行", "江晚吟"}},
        {"134a-guess-rankings-share", {"保存到本地", "取消"}},
        {"135-guess-record", {"已结算", "合计收益:", "支持魂币/支持券"}},
        {"136-guess-rules", {"竞猜规则", "4. 单个选项多次支持只计算为 1 次竞猜。"}},
        {"137-guess-store", {"星辉魂币礼包：600 魂币，兑换 1 张限定头像框", "签名已验证"}},
        {"138-bet-rich-list", {"本场收益", "顾北辰", "许知夏"}},
        {"138a-bet-discussion", {"这把运营太稳了，赔率低也值得"}},
        {"139-bet-analysis-compare", {"数据对比"}},
        {"139a-bet-analysis-recent", {"查看更多"}},
        {"139b-bet-analysis-head-to-head", {"历史交锋", "2 : 1"}},
        {"139c-bet-analysis-honours", {"冠军", "星陨杯"}},
        {"139d-bet-recent-records", {"赤焰的战绩", "赢", "输"}},
    };
    for (const auto& [name, texts] : guessShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    // Stakes of the device's year read as dates without a year, whole in
    // their column; a stake of another year (the first days of a year) carries it.
    EXPECT_FALSE(recordStakes.empty()) << "the esports fake told none of the player's stakes";
    const std::string record = shotTree(options, "135-guess-record");
    EXPECT_EQ(record.find("年") != std::string::npos, showsAnotherYearsStake(record, recordStakes, recordClock))
        << record;
    // The older bet page from push links: the open bet with its records,
    // experts and stake, the bet without a match, an unknown id, the settled
    // bet with the player's orders, the ranking and the rich list, and the
    // post-match data of a settled bet's ended match: game one's members,
    // its teams, then game two.
    const std::vector<std::pair<const char*, std::vector<std::string>>> firstGenShots = {
        {"133-firstgen-open-bet", {"竞猜详情", "霜刃胜", "炎阳胜"}},
        {"133b-firstgen-support-comments", {"主播、达人支持"}},
        {"133c-firstgen-experts", {"达人支持", "退役选手阿澈", "中路是我的家"}},
        {"133d-firstgen-stake-chooser", {"使用魂币支持"}},
        {"133f-firstgen-stake-confirm", {"您支持的魂币数额: ", "预估收益: "}},
        {"134-firstgen-no-match", {"战队概况", "碧落夺冠", "碧落"}},
        {"135-firstgen-unknown-bet", {"暂时没有竞猜记录~"}},
        {"136-firstgen-settled-orders", {"我的本场支持记录", "收益", "霜刃胜 | 1.6", "碧落胜 | 2.4"}},
        {"136a-firstgen-settled-ranking", {"本场收益土豪榜", "温照夜", "唐听潮"}},
        {"136b-firstgen-rich-list", {"本场收益", "江晚舟", "温照夜", "唐听潮", "宋望舒"}},
        {"122a-esports-match-members", {"第一场", "个人数据", "团队数据"}},
        {"122b-esports-match-team", {"第一场", "MVP LIST"}},
        {"122c-esports-match-round-two", {"第二场", "个人数据"}},
    };
    for (const auto& [name, texts] : firstGenShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    // The esports tab: the picked city on its button, the leagues' banners
    // and badges, the league page's segments and comment bar, its
    // information, and the news area's league list.
    for (const char* name : {"120-esports-tab", "121-esports-league", "126-esports-league-info",
                             "126a-esports-against-plan", "127-news-league-list"}) {
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
    const std::string esportsTab = shotTree(options, "120-esports-tab");
    EXPECT_TRUE(shows(esportsTab, " 临江")) << esportsTab;
    EXPECT_TRUE(showsPicture(esportsTab, "OrvynFrameworks.bundle/match_starting.png")) << esportsTab;
    EXPECT_TRUE(shows(shotTree(options, "121-esports-league"), "128")) << "the comment count on the bar's list button";
    const std::string againstPlan = shotTree(options, "126a-esports-against-plan");
    EXPECT_NE(againstPlan.find("UIWindow frame=(0,0,667,375)"), std::string::npos) << "landscape: " << againstPlan;
    EXPECT_TRUE(shows(shotTree(options, "127-news-league-list"), leaguePeriods)) << leaguePeriods;
}

// ThePveGuideAndTheComicReaderShowTheirContent, then the sign-out
void checkPveComicShots(const SimulatorOptions& options) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> pveShots = {
        {"270-pve-grid", {"冒险", "幽影森林"}},
        {"270a-pve-map-normal", {"幽影森林的介绍", "通关奖励", "首领1的第1个技能"}},
        {"270b-pve-map-hero", {"幽影森林的英雄难度", "幽影森林(英雄)首领1"}},
        {"270c-pve-map-second-boss", {"首领2的第1个技能", "幽影森林首领2"}},
        {"270d-pve-daily-map", {"寒霜要塞的介绍", "无进入条件"}},
        {"270e-pve-honour-shop", {"战利品3号", "军衔:中士"}},
        {"270f-pve-honour-levels", {"上校", "周排名前10"}},
        {"270g-pve-mode-page", {"任务说明", "保护机制"}},
        {"271-comic-chapters", {"苍穹战纪", "－ 目录 －", "正序"}},
        {"271a-comic-newest-chapter", {"第 5 章 1/7"}},
        {"271b-comic-page-turn", {"第 5 章 2/7"}},
        {"271c-comic-next-chapter-message", {}},
        {"271d-comic-continue", {" 续看5章"}},
    };
    for (const auto& [name, texts] : pveShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    const std::string message = shotTree(options, "271c-comic-next-chapter-message");
    EXPECT_NE(message.find("作者正在努力创作中……"), std::string::npos) << message;
    const std::string chapters = shotTree(options, "271-comic-chapters");
    EXPECT_TRUE(showsPicture(chapters, "OrvynFrameworks.bundle/cartoon_new_icon.png")) << chapters;
    // Every item of the honour shop shows its picture, "战利品9号" too.
    const std::string shop = shotTree(options, "270e-pve-honour-shop");
    const auto items = loadedPicturesUnder(shop, "OVGameRaindHonorGoodCell");
    EXPECT_FALSE(items.empty()) << shop;
    for (const int pictures : items) EXPECT_GE(pictures, 1) << shop;
    // Signed in again, the first account's "我" shows its pinned entry; the
    // second account's its own player with its own entries.
    const char* const firstPinned = "本周车队招人，晚上九点开黑，会玩辅助的来";
    const std::string first = shotTree(options, "202-signed-in-again");
    EXPECT_TRUE(shows(first, firstPinned)) << first;
    const std::string second = shotTree(options, "204-second-account-me");
    EXPECT_TRUE(shows(second, "林听雨")) << second;
    EXPECT_NE(second.find("OVTweetBaseCell"), std::string::npos) << second;
    EXPECT_FALSE(shows(second, firstPinned)) << second;
}

// TheFinderListsFiltersMapsAndTheMinePagesOfTheDemoCity
void checkAmateurFinderShots(const SimulatorOptions& options) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> finderShots = {
        {"210a-amateur-finder-list", {"赛事类型", "赛事状态", "星火校园杯", "临江线上友谊赛"}},
        {"210b-amateur-finder-colleges", {"高校赛", "星火校园杯"}},
        {"210c-amateur-finder-sublist", {"全国高校电竞挑战赛·临江理工赛区", "全国高校电竞挑战赛·临江师范赛区"}},
        {"210d-amateur-finder-map", {"高校赛"}},
        {"210e-amateur-finder-pin", {"星火校园杯", "详情", "临江市学府路 1 号 临江理工大学体育馆"}},
        {"210f-amateur-mine-matches", {"我的赛事", "我的战队", "我的荣誉", "参赛资料", "城市争霸赛"}},
        {"210g-amateur-mine-teams", {"我的战队", "云岚战队"}},
        {"210h-amateur-mine-honours", {"我的荣誉"}},
    };
    for (const auto& [name, texts] : finderShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    // The map: the user's dot and a pin per match, named with their coordinates.
    const std::string map = shotTree(options, "210d-amateur-finder-map");
    EXPECT_NE(map.find("label=\"我的位置 28.22810,112.94120\""), std::string::npos) << map;
    EXPECT_NE(map.find("label=\"pin 28.22690,112.94050\""), std::string::npos) << map;
    // The school filter leaves the city match that only the finder lists out.
    EXPECT_FALSE(shows(shotTree(options, "210b-amateur-finder-colleges"), "临江线上友谊赛"));
}

// A list's refresh header shows the real time of its last update (not the
// run loop's clock), which moves on between the two runs, past a midnight too.
std::string withoutRefreshTimes(const std::string& tree) {
    static const std::regex kRefreshTime(
        "最后更新：(今天|[0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{2}-[0-9]{2}) [0-9]{2}:[0-9]{2}");
    return std::regex_replace(tree, kRefreshTime, "最后更新：-- --:--");
}

// The first line where two text trees differ, both ways; "" when equal.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "";
        if (!moreLeft || !moreRight || l != r) {
            return "line " + std::to_string(line) + ":\n  " + (moreLeft ? l : "(end)") + "\n  " + (moreRight ? r : "(end)");
        }
    }
}

// A wait that settles on events (the default) and the former rule, 200 ms of
// real time without events, show the same screens: the tour's launches and
// five tabs, both runs on a fresh install, on the same clock and without a
// backend, so that nothing outside the process decides what is shown. (The
// former rule does not see work on the global queue or pictures that a timer
// asked for: on a busy machine, or against a backend, it could take a shot
// before they arrived, so longer tours are not compared.)

// TheSeededPacketOpensFromItsCardAndTheGiftRecordsFollow
void checkRedPacketShots(const SimulatorOptions& options) {
    const std::string chat = shotTree(options, "280a-red-packet-chat");
    EXPECT_TRUE(shows(chat, "开黑快乐，红包拿去买皮肤！")) << chat;
    const std::string card = shotTree(options, "280b-red-packet-card");
    for (const char* text : {"给你发送了一个随纪红包", "开黑快乐，红包拿去买皮肤！", "拆红包", "暮雪"}) {
        EXPECT_TRUE(shows(card, text)) << text << card;
    }
    EXPECT_NE(card.find("OVRedPacketOpenView"), std::string::npos) << card;
    const std::string received = shotTree(options, "280c-red-packet-received");
    EXPECT_TRUE(shows(received, "已领取,跳转查看魂币余额")) << received;
    EXPECT_FALSE(shows(received, "等待对方领取")) << received;
    const std::string notice = shotTree(options, "280d-red-packet-taken-notice");
    EXPECT_NE(notice.find("OVChatReceiveTipCell"), std::string::npos) << notice;
    EXPECT_TRUE(shows(notice, "你领取了暮雪的红包")) << notice;
    const std::string records = shotTree(options, "280e-gift-records");
    EXPECT_NE(records.find("OVGiftSendDetailCell"), std::string::npos) << records;
    EXPECT_TRUE(shows(records, "霜星河 的送礼记录")) << records;
    EXPECT_TRUE(shows(records, "魅力 +1332")) << records;
    for (const char* name : {"280b-red-packet-card", "280c-red-packet-received", "280e-gift-records"}) {
        EXPECT_EQ(missingPictures(shotTree(options, name)), std::vector<std::string>{}) << name;
    }
}

// TheGuideThenPlayersBarsAndClubsOfTheDemoCity
void checkDiscoveryShots(const SimulatorOptions& options) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> discoveryShots = {
        {"250a-discovery-guess-guide", {"我知道了"}},
        {"250b-discovery-players", {"附近玩家", "附近网吧", "高校电竞圈", "职业俱乐部"}},
        {"250c-discovery-player-search", {"星槎·北辰", "取消"}},
        {"250d-discovery-player-followed", {"星槎·北辰"}},
        {"250e-discovery-net-bars", {"星河电竞馆", "12 - 20元/小时", "蓝鲸网咖"}},
        {"250f-discovery-net-bar-info", {"网吧信息", "连锁网咖", "网吧服务:  ", "12-20元/小时"}},
        {"250g-discovery-net-bar-matches", {"云岚网咖城市赛"}},
        {"250h-discovery-net-bar-share", {"取消"}},
        {"250i-discovery-net-bars-second-page", {"临江第12网吧", "临江第13网吧"}},
        {"250j-discovery-clubs", {"霜刃战队", "赤焰俱乐部", "官方", "新锐", "推荐"}},
        {"250k-discovery-club-home", {"霜刃战队"}},
    };
    for (const auto& [name, texts] : discoveryShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    // The net bar's match shows its poster (beside the row's arrow).
    const std::string barMatches = shotTree(options, "250g-discovery-net-bar-matches");
    EXPECT_EQ(loadedPicturesUnder(barMatches, "OVEsportFoundMatchListCell"), std::vector<int>{2}) << barMatches;
    // The guide's own window lies above the alert level.
    EXPECT_NE(shotTree(options, "250a-discovery-guess-guide").find("level=2001"), std::string::npos);
}

// TheLeaguesCommentsALikeAndAWrittenComment
void checkCommentShots(const SimulatorOptions& options) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> commentShots = {
        {"240a-esports-comment-bar", {"星穹职业联赛·冬季赛", "128"}},
        {"240b-esports-comment-list", {"赛事评论", "冬季赛的赛程终于出来了，小组赛就有强强对话", " 42 ", "热度排序"}},
        {"240c-esports-comment-sort", {"热度排序", "时间排序", " 43 "}},
        {"240d-esports-comment-input", {"周末一起看总决赛！", "发表", " 同步动态 "}},
        {"240e-esports-comment-written", {"周末一起看总决赛！", "时间排序"}},
    };
    for (const auto& [name, texts] : commentShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
}

// TheCollegeCircleItsCityModeSearchAndASchoolsMembers
void checkSchoolShots(const SimulatorOptions& options) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> schoolShots = {
        {"260a-school-circle", {"我的高校", "临江理工大学", " 全国 ", " 临江 "}},
        {"260b-school-circle-city", {"临江理工大学", "临江师范学院", "临江医科大学"}},
        {"260c-school-search", {"临江理工大学", "取消"}},
        {"260d-school-members", {"临江理工大学电竞协会", "管理员", "林一舟", "周远山", "江晚舟"}},
        {"260e-school-member-search", {"江晚舟", "取消"}},
    };
    for (const auto& [name, texts] : schoolShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
}

TEST(DefaultTourSettleTest, SettlingOnEventsShowsWhatSettlingOnQuietTimeShowed) {
    const auto lines = tourLines();
    const std::string script = joinLines(lines, 0, headerLine(lines, "# --- News tab"));
    std::filesystem::create_directories(testenv::sandboxRoot());
    const double clockStart = std::floor(RealClock().now());
    std::vector<SimulatorOptions> runs;
    for (const bool quietTime : {true, false}) {
        SimulatorOptions options = tourOptions();
        options.outDir = testenv::sandboxRoot() / (quietTime ? "quiet-time" : "events");
        options.script = (testenv::sandboxRoot() / "settle.tour").string();
        std::ofstream(options.script) << script;
        options.virtualClockStart = clockStart;
        options.settleOnQuietTime = quietTime;
        std::ostringstream out, err;
        auto result = Simulator::run(options, runHostApp, {nullptr, &out, &err});
        ASSERT_EQ(result.exitCode, kExitSuccess) << out.str() << err.str();
        ASSERT_EQ(result.shots, shotsOf(script));
        runs.push_back(options);
    }
    for (const auto& name : shotsOf(script)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(firstDifference(withoutRefreshTimes(shotTree(runs[1], name)), withoutRefreshTimes(shotTree(runs[0], name))),
                  "");
        auto before = UIImage::imageWithContentsOfFile((runs[0].outDir / (name + ".png")).string());
        auto after = UIImage::imageWithContentsOfFile((runs[1].outDir / (name + ".png")).string());
        ASSERT_TRUE(before && after);
        EXPECT_TRUE(before->pixels().rgba == after->pixels().rgba) << "the shots' pixels differ";
    }
}

// Starting the app and entering as a guest breaks no layout constraint.
TEST(DefaultTourStartTest, EnteringAsAGuestLogsNoLayoutConflict) {
    SimulatorOptions options = tourOptions();
    options.script = (testenv::sandboxRoot() / "start.tour").string();
    std::filesystem::create_directories(testenv::sandboxRoot());
    std::ofstream(options.script) << "tap \"游客进入\"\nexpect \"资讯\"\nwait 1\n";
    std::ostringstream out, err;
    ::testing::internal::CaptureStderr();
    auto result = Simulator::run(options, runHostApp, {nullptr, &out, &err});
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(result.exitCode, kExitSuccess) << out.str() << err.str();
    EXPECT_EQ(logged.find("Unable to satisfy"), std::string::npos) << logged;
}

TEST(DefaultTourTest, WithoutTheDrawnPicturesTheTreeNamesTheMissingBackdrop) {
    SimulatorOptions options = tourOptions();
    // The main bundle alone, as every test starts.
    GeneratedResources::setPath("");
    options.script = (testenv::sandboxRoot() / "home.tour").string();
    std::filesystem::create_directories(testenv::sandboxRoot());
    std::ofstream(options.script) << "wait 0.5\nshot home\n";
    std::ostringstream out, err;
    auto result = Simulator::run(options, runHostApp, {nullptr, &out, &err});
    ASSERT_EQ(result.exitCode, kExitSuccess) << out.str() << err.str();
    const std::string tree = shotTree(options, "home");
    EXPECT_EQ(missingPictures(tree).size(), 1u) << tree;
    EXPECT_NE(tree.find(" image=\"750.png\" missing"), std::string::npos) << tree;
}

// TheSchoolMatchItsTeamsTheShareAndTheEndedMatch
void checkAmateurDetailShots(const SimulatorOptions& options) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> amateurShots = {
        {"220-amateur-detail", {"星火校园杯", " 报名中 ", "基本信息", "当日已报名战队", "逐光者", "报名参加"}},
        {"220b-amateur-detail-second-date", {"青柠", "1/8"}},
        {"220c-amateur-enrolled-teams", {"已报名战队", "青柠"}},
        {"220d-amateur-detail-more", {"分享", "订阅"}},
        {"220e-amateur-shared-to-timeline", {"星火校园杯"}},
        {"220f-amateur-ended-match", {"临江冬日网吧赛", "比赛结果", "我的战队排名：", "云岚战队"}},
    };
    for (const auto& [name, texts] : amateurShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
    // Unfolded, the description shows its last sentence.
    const std::string unfolded = shotTree(options, "220a-amateur-detail-unfolded");
    EXPECT_NE(unfolded.find("冠军战队将代表临江参加全国高校电竞挑战赛。"), std::string::npos) << unfolded;
}

// ParticipantsThePickerTheTeamCardTheEnrolmentAndTheRounds; `secondDate`:
// the second play date of 星火校园杯, as the fake's season stands today.
void checkAmateurTeamShots(const SimulatorOptions& options, const std::string& secondDate) {
    ASSERT_FALSE(secondDate.empty());
    const std::vector<std::pair<const char*, std::vector<std::string>>> teamShots = {
        {"230-amateur-participants", {"参与的人", "加入战队", "参赛战队:  逐光者"}},
        {"230a-amateur-team-picker",
         {"您可以选择一支战队报名参赛，还可以重新组建战队参赛.", "云岚战队", "报名参加", "临时组队",
          "小贴士：也可以创建临时战队出战哦～"}},
        {"230b-amateur-team-form", {"创建临时战队", "战队名", "战队LOGO：", "点击放入图片", "提交并创建战队"}},
        {"230c-amateur-enrolled", {"已报名战队", secondDate, "青柠", "云岚战队"}},
        {"230d-amateur-rounds", {"赛程", "第一轮", "轮空战队：", "云岚战队"}},
    };
    for (const auto& [name, texts] : teamShots) {
        const std::string tree = shotTree(options, name);
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{}) << name;
        for (const auto& text : texts) EXPECT_TRUE(shows(tree, text)) << name << ": " << text;
    }
}

// The blocks from the league's comments to the end of the tour, after one
// sign-in against one set of servers.
TEST(DefaultTourLastPartTest, CommentsAmateurMatchesTheRedPacketThePveGuideComicsAndTheSignOut) {
    std::vector<std::string> shots;
    std::string secondDate;
    const SimulatorOptions options =
        runDemoTourPart(partOfHeader("# --- Esports comments"), &shots,
                        [&](const testsupport::EsportsFake& fake) { secondDate = fake.seasonDay("2026-12-27"); });
    ASSERT_FALSE(shots.empty());
    checkSignedInShots(options, shots);
    {
        SCOPED_TRACE("esports comments");
        checkCommentShots(options);
    }
    {
        SCOPED_TRACE("amateur match detail");
        checkAmateurDetailShots(options);
    }
    {
        SCOPED_TRACE("amateur enrolment and rounds");
        checkAmateurTeamShots(options, secondDate);
    }
    {
        SCOPED_TRACE("red packet opening");
        checkRedPacketShots(options);
    }
    {
        SCOPED_TRACE("PVE guide, comics and the sign-out");
        checkPveComicShots(options);
    }
}

// The whole demo tour on the 4-inch and the 5.5-inch phone's screens, the
// device the model of each: every step passes (the steps scroll to what lies
// below the fold there), every shot has the screen's size, and the screens
// follow their size (checkScreenSizeLooks). Each size runs in three parts,
// each a ctest test of its own (ov_test ALONE): the guest's launches, the
// sign-in and the blocks before the editors; then the sign-in and the blocks
// of the editors' part of the 4.7-inch run; then the sign-in and the rest.
// Fewer, longer runs than the 4.7-inch parts: each run starts its own backends
// and signs in, and these tests weigh on the run's CPU; three, not two, so
// that none of them is longer than the longest 4.7-inch part.
struct TourScreen {
    const char* name;
    CGSize size;
};
const TourScreen kTourScreens[] = {{"FourInch", {320, 568}}, {"FivePointFiveInch", {414, 736}}};
// Blocks that start a launch of their own and need nothing an earlier block
// (but the sign-in) did: the 4.7-inch parts start there too.
const std::vector<const char*> kSizePartHeaders = {"# --- Poll editor", "# --- Esports comments"};

// Part 0 from the top of the tour to the first of those headers; part N the
// sign-in, then from the Nth header to the next (or the end).
std::string demoTourSizePart(std::size_t part) {
    const auto lines = tourLines();
    std::vector<std::size_t> starts{0};
    for (const char* header : kSizePartHeaders) starts.push_back(headerLine(lines, header));
    starts.push_back(lines.size());
    if (part == 0) return joinLines(lines, 0, starts[1]);
    return joinLines(lines, headerLine(lines, kSignInHeader), headerLine(lines, kSignedInPartHeaders[0])) +
           joinLines(lines, starts[part], starts[part + 1]);
}

TEST(DefaultTourTest, ThePartsOfEachScreenSizeTakeEveryShotOfTheTourOnce) {
    const auto lines = tourLines();
    const std::size_t signInShots =
        shotsOf(joinLines(lines, headerLine(lines, kSignInHeader), headerLine(lines, kSignedInPartHeaders[0]))).size();
    auto shots = shotsOf(demoTourSizePart(0));
    for (std::size_t part = 1; part <= kSizePartHeaders.size(); ++part) {
        const auto partShots = shotsOf(demoTourSizePart(part));
        ASSERT_GT(partShots.size(), signInShots);
        shots.insert(shots.end(), partShots.begin() + static_cast<std::ptrdiff_t>(signInShots), partShots.end());
    }
    EXPECT_EQ(shots, kTourShots);
}

class DefaultTourScreenTest : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {
protected:
    void TearDown() override {
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
    }
};

TEST_P(DefaultTourScreenTest, EveryStepPassesOnTheScreenWithItsDeviceModel) {
    const auto [screenIndex, part] = GetParam();
    const TourScreen& screen = kTourScreens[screenIndex];
    std::vector<std::string> shots;
    const SimulatorOptions options = runDemoTour(demoTourSizePart(part), true, &shots, {}, screen.size);
    ASSERT_FALSE(shots.empty());
    checkSignedInShots(options, shots);
    auto image = UIImage::imageWithContentsOfFile((options.outDir / (shots.back() + ".png")).string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), screen.size.width * options.scale);
    EXPECT_EQ(image->pixelHeight(), screen.size.height * options.scale);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DefaultTourScreenTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kTourScreens)),
                                            ::testing::Range<std::size_t>(0, kSizePartHeaders.size() + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
                             return std::string(kTourScreens[std::get<0>(info.param)].name) + "Part" +
                                    std::to_string(std::get<1>(info.param));
                         });

