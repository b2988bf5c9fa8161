// The in-app jump router: every link form and app path, the refusals, the
// origin rule for web pages, the league query and the scan result handler.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "6_util/NSBundle+Orvyn.h"
#include "99_im/chat/OVChatMainVC.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/item/OVItemModel.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVJumpScreenRequest.h"
#include "personal/qrcode/OVScanViewController.h"
#include "router/OVMakerWebHosts.h"
#include "router/OVUnservedLinkViewController.h"
#include "storage/NSBundle.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "uikit/UIViewController.h"
#include "support/TestEnvironment.h"

namespace {

using H = OVAppInnerJumpHelper;

// Gives links to the router together with a navigation controller that holds just a root, then
// reads the answer and what was pushed. A screen without an installed builder opens as
// OVUnservedLinkViewController, which keeps the screen's name and the request, so the router's
// choice can be checked without the real screen. Settings and builders are shared by the whole
// process, which is why SetUp() fixes the hosts and TearDown() restores the settings. The league
// and scan fixtures below build on this one.
class JumpRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings come from the app's own bundle; the game database from the build's.
        savedBundlePath = NSBundle::mainBundle()->bundlePath();
        // Has to come before the bundle path changes, and before the hosts below are set, because
        // a reload would discard them.
        DeploymentSettings::shared().reload();
        NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
        NSBundle_Orvyn::setGeneratedResourcesRoot("");
        // Dropped after the path change, so the next use opens the generated database.
        OVDbManager::resetSharedInstance();
        auto& settings = DeploymentSettings::shared();
        // Written for all four environments, so the tests do not depend on which one is active.
        for (int env = 0; env <= 3; ++env) {
            settings.setString(env, "kEsportWebHost", "m.esports.test");
            settings.setString(env, "kOfficialDomain", "maker.test");
            settings.setString(env, "kCookieDomain", "maker.test");
            settings.setString(env, "kMemberWebUrl", "https://maker.test/member");
        }
        settings.setString(-1, "publisherWebHost", "pub.test");
        // The port is part of this host, so a link to bbs.test without it does not match.
        settings.setString(-1, "communityWebHost", "bbs.test:8080");
        nav = New<UINavigationController>(New<UIViewController>());
        // The router's choices are read off stand-ins; the screens that the
        // linked libraries install are tested with their own features.
        for (const char* screen : {"OVPersonalCenterViewController", "OVHostHtmlVC", "OVFillJSHtmlVC",
                                   "OVGameHeroDetailViewController", "OVGameEquitDetailViewController",
                                   "OVFreeHeroViewController"}) {
            // An empty builder takes out the installed one, and the screen falls back to its plain
            // form.
            OVAppInnerJumpHelper::setScreenBuilder(screen, {});
        }
    }
    void TearDown() override {
        // A test below installs a builder that refers to one of its own local variables. Removing
        // it here keeps it from being called after that test, even when the test stops early.
        OVAppInnerJumpHelper::setScreenBuilder("OVPostDetailViewController", {});
        OVDbManager::resetSharedInstance();
        NSBundle::setMainBundlePath(savedBundlePath);
        // Comes after the path is restored, so the test hosts are replaced by the values in the
        // app's own bundle.
        DeploymentSettings::shared().reload();
    }

    // The root is not counted. It stays on the stack, so the subtraction cannot go below zero.
    std::size_t pushed() const { return nav->viewControllers().size() - 1; }
    // Null when the top screen is the root or one made by a real builder; callers use this to tell
    // the two forms apart.
    Ref<OVUnservedLinkViewController> topUnservedLink() const {
        return std::dynamic_pointer_cast<OVUnservedLinkViewController>(nav->topViewController());
    }

    Ref<UINavigationController> nav;
    std::string savedBundlePath;
};

// One link with the expected answer and screen. The key names a request parameter to compare with
// the value; an empty key means that no parameter is checked.
struct LinkCase {
    std::string link;
    bool answer;
    std::string screen;  // stand-in screen pushed, or "" for none
    std::string key = {};
    std::string value = {};
};

// Ids of threads, heroes, homes and chats must be whole positive numbers that fit 64 bits:
// 9223372036854775807 passes, while 0, "12abc", "1e3" and a longer number open nothing. Game,
// match and bet ids are free text and are percent-decoded, so "b%2042" becomes "b 42", but they
// may not be empty or badly encoded.
TEST_F(JumpRouterTest, LinkTable) {
    // Parameter names match in either case but only as whole names, so "xuid" is not "uid". Web
    // links count by host with port and by path: thread links work over http and https, the
    // personal page of pub.test over http alone.
    const LinkCase cases[] = {
        // app scheme paths
        {"app://com.wq.orvyn/tiezi?id=12", true, "OVPostDetailViewController", "tid", "12"},
        {"app://com.wq.orvyn/tiezi?id=0", false, ""},
        {"app://com.wq.orvyn/tiezi?id=abc", false, ""},
        // an id is its whole text: none of these is a thread, a hero or a home
        {"app://com.wq.orvyn/tiezi?id=12abc", false, ""},
        {"app://com.wq.orvyn/tiezi?id=%2012", false, ""},
        {"app://com.wq.orvyn/tiezi?id=", false, ""},
        {"app://com.wq.orvyn/tiezi?id=1e3", false, ""},
        {"app://com.wq.orvyn/tiezi?id=99999999999999999999", false, ""},
        {"app://com.wq.orvyn/tiezi?id=-99999999999999999999", false, ""},
        {"app://com.wq.orvyn/tiezi?id=9223372036854775807", true, "OVPostDetailViewController", "tid",
         "9223372036854775807"},
        {"app://com.wq.orvyn/hero?id=101abc", false, ""},
        {"app://com.wq.orvyn/personal?uid=7x", false, ""},
        {"http://pub.test/home/15abc.html", false, ""},
        {"http://pub.test/mobile/index.shtml?module=personal&uid=21abc", false, ""},
        {"http://bbs.test:8080/agorix.php/thread?id=5abc", false, ""},
        {"app://com.wq.orvyn/chat?id=99999999999999999999", false, ""},
        {"app://com.wq.orvyn/tiezi", false, ""},
        {"app://com.wq.orvyn/tiezi?ID=7#comments", true, "OVPostDetailViewController", "tid", "7"},
        {"app://com.wq.orvyn/freeweek", true, "OVFreeHeroViewController", "informationCode", "007"},
        {"app://com.wq.orvyn/game?id=b%2042", true, "OVEsportBetDetailNewVC", "betId", "b 42"},
        {"app://com.wq.orvyn/game?id=", false, ""},
        {"app://com.wq.orvyn/game?id=%ZZ", false, ""},
        {"app://com.wq.orvyn/match?id=m-9#top", true, "OVEsportSchollMatchDetailVC", "id_", "m-9"},
        {"app://com.wq.orvyn/games", true, "OVESportMatchVC", "title", "职业赛事"},
        {"app://com.wq.orvyn/bets", true, "OVEsportGuessNewVC"},
        {"app://com.wq.orvyn/chat?id=88", true, "OVChatMainVC", "uid", "88"},
        {"app://com.wq.orvyn/chat?id=abc", false, ""},
        {"app://com.wq.orvyn/chat?id=12x", false, ""},
        {"app://com.wq.orvyn/chat?id=0", false, ""},
        {"app://com.wq.orvyn/claninvite", true, "OVCropsInviteMeVC"},
        {"app://com.wq.orvyn/scan", true, "OVScanViewController"},
        {"app://com.wq.orvyn/personal?uid=7&from=feed", true, "OVTweetHomeVC", "uid", "7"},
        {"app://com.wq.orvyn/personal?UID=7", true, "OVTweetHomeVC", "uid", "7"},
        {"app://com.wq.orvyn/personal?xuid=7", false, ""},
        {"app://com.wq.orvyn/personal?id=7", false, ""},
        {"app://com.wq.orvyn/unknown?id=1", false, ""},
        {"app://com.wq.orvyn", false, ""},
        {"app://com.wq.orvyn/tiezi?id=1 2", false, ""},  // no URL: nothing opens
        // web page prefixes
        {"http://pub.test/home/15.html", true, "OVTweetHomeVC", "uid", "15"},
        {"https://pub.test/home/15", true, "OVTweetHomeVC", "uid", "15"},
        {"http://pub.test/home/abc.html", false, ""},
        {"http://bbs.test:8080/home/33.shtml?x=1", true, "OVTweetHomeVC", "uid", "33"},
        {"https://m.esports.test/bet/b77.html", true, "OVEsportBetDetailNewVC", "betId", "b77"},
        {"http://m.esports.test/bet/", false, ""},
        {"http://pub.test/mobile/index.shtml?module=personal&uid=21", true, "OVTweetHomeVC", "uid", "21"},
        {"http://pub.test/mobile/index.shtml?module=news&uid=21", false, ""},
        {"https://pub.test/mobile/index.shtml?module=personal&uid=21", false, ""},
        {"http://bbs.test:8080/agorix.php/thread?id=5", true, "OVPostDetailViewController", "tid", "5"},
        {"https://bbs.test:8080/agorix.php/thread?id=5", true, "OVPostDetailViewController", "tid", "5"},
        {"https://bbs.test:8080/agorix.php/forum?id=5", false, ""},
        {"http://bbs.test:8080/agorix.php/forum?id=5", false, ""},
        {"http://elsewhere.test/agorix.php/thread?id=5", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // Goes back to the root, so pushed() counts this link's screens alone.
        nav->popToRootViewControllerAnimated(false);
        EXPECT_EQ(H::jumpUrlString(c.link, nav), c.answer) << c.link;
        if (c.screen.empty()) {
            // A refused link must leave the stack as it was, besides answering NO.
            EXPECT_EQ(pushed(), 0u) << c.link;
            continue;
        }
        // Stops the test here, since without a pushed screen the checks below would look at the
        // root.
        ASSERT_EQ(pushed(), 1u) << c.link;
        EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed()) << c.link;
        // Screens that are built (linked here through the chat library)
        // open themselves: the conversation with its uid, the thread page.
        if (auto chat = std::dynamic_pointer_cast<OVChatMainVC>(nav->topViewController())) {
            EXPECT_EQ(c.screen, "OVChatMainVC") << c.link;
            // The chat screen keeps its uid as a number, so it is turned back into text for the
            // comparison.
            EXPECT_EQ(std::to_string(chat->uid()), c.value) << c.link;
            continue;
        }
        // Other screens with a real builder are known by their class name alone; their parameter
        // is not checked.
        if (!topUnservedLink()) {
            EXPECT_EQ(nav->topViewController()->className(), c.screen) << c.link;
            continue;
        }
        const auto unserved = topUnservedLink();
        ASSERT_TRUE(unserved) << c.link;
        EXPECT_EQ(unserved->screen(), c.screen) << c.link;
        if (!c.key.empty()) {
            EXPECT_EQ(unserved->request().text(c.key), c.value) << c.link;
        }
    }
}

// The ids and kinds a screen is opened with are read whole; any other text
// is 0, the "none given" every screen already takes for a missing one.
TEST(JumpScreenRequestTest, IdsAreReadWhole) {
    // The whole text must be a number. A minus sign is allowed but a plus sign or a space is not,
    // and a number outside the 64-bit range gives 0 instead of the nearest limit.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"12", 12},
        {"-3", -3},
        {"9223372036854775807", 9223372036854775807},
        {"12abc", 0},
        {"", 0},
        {" 12", 0},
        {"+12", 0},
        {"1.5", 0},
        {"99999999999999999999", 0},
        {"-99999999999999999999", 0},
    };
    for (const auto& [text, id] : cases) {
        // Only the text parameters are filled in, as they are all that integer() is asked about.
        const OVJumpScreenRequest request{"OVChatMainVC", {{"uid", text}}, {}, {}, {}};
        EXPECT_EQ(request.integer("uid"), id) << '"' << text << '"';
        EXPECT_EQ(request.integer("tid"), 0) << "missing";
    }
}

// For heroes and items a well-formed number is not enough: the router looks the code up and sends
// the model it found along with the request.
TEST_F(JumpRouterTest, HeroAndItemCodesMustBeInTheDatabase) {
    EXPECT_TRUE(H::jumpUrlString("app://com.wq.orvyn/hero?id=101", nav));
    ASSERT_TRUE(topUnservedLink());
    EXPECT_EQ(topUnservedLink()->screen(), "OVGameHeroDetailViewController");
    const auto hero = std::dynamic_pointer_cast<OVHeroModel>(topUnservedLink()->request().model);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->code, 101);

    // Pushed on top of the hero page without going back first, so topUnservedLink() now gives the
    // item's page.
    EXPECT_TRUE(H::jumpUrlString("app://com.wq.orvyn/item?id=10003", nav));
    const auto item = std::dynamic_pointer_cast<OVItemModel>(topUnservedLink()->request().model);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, "白坠之魂");

    // Unknown codes answer NO so that the page loads instead.
    nav->popToRootViewControllerAnimated(false);
    // 999 and 3 are valid numbers, so these refusals come from the database and not from reading
    // the id.
    EXPECT_FALSE(H::jumpUrlString("app://com.wq.orvyn/hero?id=999", nav));
    EXPECT_FALSE(H::jumpUrlString("app://com.wq.orvyn/item?id=3", nav));
    EXPECT_EQ(pushed(), 0u);
}

// The links are well formed, so the missing controller is the only reason for NO. The league link
// is included because it otherwise answers YES before its query has a reply, and with nowhere to
// push it must refuse at once.
TEST_F(JumpRouterTest, NoNavigationControllerAnswersNo) {
    for (const char* link : {"app://com.wq.orvyn/tiezi?id=12", "app://com.wq.orvyn/bets",
                             "app://com.wq.orvyn/professionalMatch?id=3", "http://pub.test/home/15"}) {
        EXPECT_FALSE(H::jumpUrlString(link, nullptr)) << link;
    }
}

TEST_F(JumpRouterTest, OnlyTheMakersPagesOpenNativeScreens) {
    // The page's host decides: it must be a known host or a subdomain of the maker's domain.
    // "maker.test" in the query, in the path or at the front of a longer host does not count, and
    // neither does a file page. An empty page is refused too, which is not the same as passing no
    // page, as the other tests do.
    const std::pair<const char*, bool> pages[] = {
        {"https://maker.test/member/index.html", true},
        {"http://news.maker.test/a", true},
        {"https://m.esports.test/x", true},
        {"http://bbs.test:8080/agorix.php/thread?id=1", true},
        {"http://bbs.test/agorix.php", false},  // wrong port
        {"https://evil.test/?maker.test", false},
        {"https://evil.test/maker.test/", false},
        {"https://maker.test.evil.test/", false},
        {"file:///maker.test/a.html", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto& [page, maker] : pages) {
        nav->popToRootViewControllerAnimated(false);
        EXPECT_EQ(OVMakerWebHosts::isMakerPage(std::string_view(page)), maker) << page;
        // The link is the same each time and would open without a page, so the answer depends on
        // the page alone.
        EXPECT_EQ(H::jumpUrlString("app://com.wq.orvyn/bets", nav, page), maker) << page;
        EXPECT_EQ(pushed(), maker ? 1u : 0u) << page;
    }
}

TEST_F(JumpRouterTest, ParamValueOfUrl) {
    // "uid" ends in "id" but is a different name, so the search must pass over it and go on to the
    // next parameter.
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?uid=7&id=3", "id"), "3");
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?uid=7", "id"), std::nullopt);
    // Further "=" signs right after the name are skipped and do not become part of the value.
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?id==5", "id"), "5");
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?Id=5#frag", "id"), "5");
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?name=%E4%B8%AD%20a", "name"), "中 a");
    // A lone 0xE4 is an unfinished UTF-8 character, so there is no value at all, not a damaged
    // one.
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?name=%E4", "name"), std::nullopt);
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?a.b=1&axb=2", "a.b"), "1");
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?axb=2", "a.b"), std::nullopt);  // the name is literal text
    // A bracket that would be a broken pattern is simply a name that does not occur.
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?id=1", "("), std::nullopt);
    EXPECT_EQ(H::paramValueOfUrl("x://h/p?id=1", ""), std::nullopt);
}

TEST_F(JumpRouterTest, ParamValueOfUrlFindsTheFirstNameAfterAnySeparator) {
    // A name counts at the start of the text or right after "?" or "&", and needs a "=" behind it.
    // In "a=1?id=2&id=3" the first such place for id is after the second "?", so the answer is 2.
    // An empty value comes back as "", which callers can tell from nullopt for a missing or
    // undecodable one.
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {"x://h/p?a=1?id=2&id=3", "id", "2"},      // a "?" inside a value starts a name as well
        {"x://h/p?a=1&&?id=4", "id", "4"},
        {"id=5&x=1", "id", "5"},                   // at the very start
        {"x://h/p?ID=6&id=7", "id", "6"},          // the first match wins, whatever its case
        {"x://h/p?id=&id=8", "id", ""},            // an empty value is a value
        {"x://h/p?id", "id", std::nullopt},        // a name without "=" is no parameter
        {"x://h/p?idx=1&id=9", "id", "9"},
        {"x://h/p?a=b=c&b=10", "b", "10"},         // "=" inside a value starts nothing
        {"x://h/p?id=1?2#x&id=3", "id", "1?2"},    // the value runs to "&"; the fragment is cut first
        {"x://h/p#?id=1", "id", std::nullopt},
        {"x://h/p?a&b=11", "a&b", "11"},           // names are literal text, even odd ones
        {"x://h/p?id=%41%zz", "id", std::nullopt},
    };
    for (const auto& [link, name, expected] : cases) {
        EXPECT_EQ(H::paramValueOfUrl(link, name), expected) << link << " " << name;
    }
}

TEST_F(JumpRouterTest, ParamValueOfUrlReadsHostileLinksWhole) {
    // Links from posts can be as long as their authors like.
    const std::string separators(1u << 20, '&');
    const std::pair<std::string, std::optional<std::string>> links[] = {
        {"app://com.wq.orvyn/tiezi?" + separators + "id=12", "12"},
        {"app://com.wq.orvyn/tiezi?" + std::string(1u << 20, '?') + "id=13", "13"},
        {"app://com.wq.orvyn/tiezi?id=" + std::string(1u << 20, '7'), std::string(1u << 20, '7')},
        {"app://com.wq.orvyn/tiezi?" + separators, std::nullopt},
        {"app://com.wq.orvyn/tiezi?" + std::string(1u << 20, '=') + "&id=14", "14"},
    };
    for (const auto& [link, expected] : links) {
        // Failure messages show the start and the length, not a megabyte of text.
        EXPECT_EQ(H::paramValueOfUrl(link, "id"), expected) << link.substr(0, 40) << "… of " << link.size();
    }
    // The full route has to cope with such a link as well, not just the parameter search.
    EXPECT_TRUE(H::jumpUrlString("app://com.wq.orvyn/tiezi?" + separators + "id=12", nav));
}

TEST_F(JumpRouterTest, InstalledBuildersReplaceTheLeastForm) {
    std::string seenTid;
    // The builder replaces the plain form and gets the complete request, so it can read the thread
    // id itself.
    H::setScreenBuilder("OVPostDetailViewController", [&](const OVJumpScreenRequest& request) {
        seenTid = request.text("tid");
        return New<UIViewController>();
    });
    EXPECT_TRUE(H::jumpUrlString("app://com.wq.orvyn/tiezi?id=12", nav));
    EXPECT_EQ(seenTid, "12");
    // The top screen is now the builder's own controller, so the plain form is not found.
    EXPECT_FALSE(topUnservedLink());
    // A builder that makes nothing opens nothing.
    H::setScreenBuilder("OVPostDetailViewController",
                        [](const OVJumpScreenRequest&) { return Ref<UIViewController>(); });
    // With no screen to push the answer is NO, just as for a link the router does not know.
    EXPECT_FALSE(H::jumpUrlString("app://com.wq.orvyn/tiezi?id=13", nav));
    // Removing the builder brings the plain form back, so the next link opens again.
    H::setScreenBuilder("OVPostDetailViewController", {});
    EXPECT_TRUE(H::jumpUrlString("app://com.wq.orvyn/tiezi?id=14", nav));
    EXPECT_TRUE(topUnservedLink());
}

TEST_F(JumpRouterTest, LinkedBuildersMakeTheirScreens) {
    // The chat screen's builder is linked in with its library; SetUp removed
    // others, which then open their least form.
    EXPECT_TRUE(std::dynamic_pointer_cast<OVChatMainVC>(H::screenFor({"OVChatMainVC", {{"uid", "7"}}, {}, {}})));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVUnservedLinkViewController>(
        H::screenFor({"OVFreeHeroViewController", {{"title", "本周免费"}}, {}, {}})));
}

// Adds a local HTTP server for the one link that has to ask before it can open. The router answers
// YES as soon as the query is sent and pushes the page when a suitable reply arrives.
class JumpRouterLeagueTest : public JumpRouterTest {
protected:
    void SetUp() override {
        // The base must run first: it reloads the settings, which would wipe the address set
        // below.
        JumpRouterTest::SetUp();
        for (int env = 0; env <= 3; ++env) {
            DeploymentSettings::shared().setString(env, "kEsportApiUrl", server.url("/api/graphql"));
        }
    }
    // Sends the league link, waits for the request and its reply, then checks the stack. The count
    // is taken from the root, so a caller that runs it more than once has to pop back in between.
    void expectPushAfterReply(const std::string& body, bool expectPush, int status = 200) {
        server.reply("POST", "/api/graphql", {status, "application/json", body});
        // Read before the jump, so that the wait below ends on this request and not on one from an
        // earlier round.
        const auto before = server.requestCount();
        // YES comes before any reply, whatever the reply turns out to hold.
        EXPECT_TRUE(H::jumpUrlString("app://com.wq.orvyn/professionalMatch?id=L%201", nav));
        ASSERT_TRUE(testenv::waitFor([&] { return server.requestCount() > before; }));
        // The wait above shows only that the request arrived. The reply must be handled too, or a
        // check for no push would pass merely because it came too early.
        testenv::settle();
        ASSERT_EQ(pushed(), expectPush ? 1u : 0u) << body;
        const auto request = server.lastRequest();
        ASSERT_TRUE(request);
        // The id "L%201" must reach the server decoded, as "L 1".
        EXPECT_NE(request->body.find("L 1"), std::string::npos);
    }
    testsupport::HttpTestServer server;
};

TEST_F(JumpRouterLeagueTest, LeagueReplyOpensTheLeaguePage) {
    expectPushAfterReply(R"({"data":{"game":{"id":"L 1","name":"春季联赛"}}})", true);
    ASSERT_TRUE(topUnservedLink());
    EXPECT_EQ(topUnservedLink()->screen(), "OVESportMatchContainerVC");
    // The game object of the reply goes to the page whole, as the request's model.
    const auto league = std::dynamic_pointer_cast<ValueObject>(topUnservedLink()->request().model);
    ASSERT_TRUE(league);
    EXPECT_EQ(league->value["name"], "春季联赛");
}

TEST_F(JumpRouterLeagueTest, OtherRepliesOpenNothingButTheAnswerIsYes) {
    // The game must be an object inside objects: null, a list, a bare list as the reply and a text
    // in place of data are all turned down.
    for (const char* body : {R"({"data":{"game":null}})", R"({"data":{"game":[1]}})", R"([1,2])", R"({"data":"x"})"}) {
        nav->popToRootViewControllerAnimated(false);
        expectPushAfterReply(body, false);
    }
    nav->popToRootViewControllerAnimated(false);
    // The body would be good enough, so here the status 500 alone keeps the page shut.
    expectPushAfterReply(R"({"data":{"game":{"id":"L 1"}}})", false, 500);
}

class JumpRouterScanTest : public JumpRouterTest {
protected:
    // What the opened scanner calls with a code's text.
    std::function<void(const std::string&)> scannerCallback() {
        // A built scanner has the callback as its own member, while the plain form has it in its
        // request. If neither is on top the result is an empty function, which the callers assert
        // against.
        if (auto real = std::dynamic_pointer_cast<OVScanViewController>(nav->topViewController())) {
            return real->callBack;
        }
        return topUnservedLink() ? topUnservedLink()->request().scanCallback : nullptr;
    }
    // Leaves the scanner on the stack, so afterwards one pushed screen means that the result
    // opened nothing and two mean that it opened a screen.
    void scan(const std::string& text) {
        nav->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(H::jumpToScanNavigationController(nav));
        const auto callback = scannerCallback();
        // The callback is held as a copy, so it remains valid whatever the result does to the
        // scanner's screen.
        ASSERT_TRUE(callback);
        callback(text);
    }
};

TEST_F(JumpRouterScanTest, ScanResults) {
    // The key names the request parameter that must hold the scanned text unchanged. An app link
    // goes through the router and web addresses are sorted by their real host, so a known name in
    // the query changes nothing. Text that is not a web address is passed on as page content under
    // "htmlStr".
    struct ScanCase {
        std::string text;
        std::string screen;  // "" when nothing more is pushed
        std::string key = {};
    } cases[] = {
        {"app://com.wq.orvyn/bets", "OVEsportGuessNewVC"},
        {"https://maker.test/member/card", "OVPersonalCenterViewController", "htmlStr"},
        {"https://maker.test/p?position=#position#", ""},
        {"https://elsewhere.test/?maker.test", "OVHostHtmlVC", "urlStr"},
        {"http://m.esports.test/schedule", "OVFillJSHtmlVC", "urlStr"},
        {"https://elsewhere.test/?m.esports.test", "OVHostHtmlVC", "urlStr"},  // named, not hosted there
        {"https://elsewhere.test/page", "OVHostHtmlVC", "urlStr"},
        {"<script>alert(1)</script>", "OVHostHtmlVC", "htmlStr"},
        {"plain words", "OVHostHtmlVC", "htmlStr"},
    };
    for (const auto& c : cases) {
        scan(c.text);
        if (c.screen.empty()) {
            EXPECT_EQ(pushed(), 1u) << c.text;
            continue;
        }
        ASSERT_EQ(pushed(), 2u) << c.text;
        ASSERT_TRUE(topUnservedLink()) << c.text;
        EXPECT_EQ(topUnservedLink()->screen(), c.screen) << c.text;
        if (!c.key.empty()) {
            EXPECT_EQ(topUnservedLink()->request().text(c.key), c.text) << c.text;
        }
    }
}

TEST_F(JumpRouterScanTest, EmptyScanShowsAnAlertAndPushesNothing) {
    // The window is made key before the scan, so the alert has somewhere to appear.
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();
    scan("");
    // The scanner itself is still open behind the alert.
    EXPECT_EQ(pushed(), 1u);
    const auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->message(), "扫描无结果");
}

TEST_F(JumpRouterScanTest, ScannerHoldsTheNavigationControllerWeakly) {
    ASSERT_TRUE(H::jumpToScanNavigationController(nav));
    auto callback = scannerCallback();
    ASSERT_TRUE(callback);
    // The controller owns the scanner on its stack and the scanner owns its handler, so a strong
    // reference from the handler back to the controller would keep all three alive. The test still
    // holds a copy of the handler here, and that copy must not keep the controller either.
    const Weak<UINavigationController> weakNav = nav;
    nav.reset();
    EXPECT_TRUE(weakNav.expired());  // the scanner's handler does not keep it
    // A result may arrive after the controller has gone, and the handler has to do nothing then.
    callback("app://com.wq.orvyn/bets");  // nothing to push on
}

}  // namespace
