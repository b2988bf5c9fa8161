// Two players on the real chat broker, each in an app session of its own
// (the second is this test program again, in a child process, with its own
// store, settings and servers): the first writes in the conversation screen,
// the second sees the message in its message centre with an unread badge,
// opens the conversation (the badge goes), reads it and answers; the first
// sees the answers arrive in the open conversation. Text, picture and voice
// go both ways.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManager.h"
#include "99_im/chat/OVChatMainVC.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/input/OVMessageInputView.h"
#include "99_im/msgcenter/OVChatNoReadBadge.h"
#include "99_im/msgcenter/OVChatRecentMsgCell.h"
#include "99_im/msgcenter/OVIMMessageViewController.h"
#include "ChatEngineTestSupport.h"
#include "MsgCentreTestSupport.h"
#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "storage/NSFileManager.h"
#include "support/TestEnvironment.h"
#include "support/servers/ChildProcess.h"
#include "support/servers/ServerTokenKey.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"

namespace {

using msgcentretest::kPlayerUid;
constexpr std::int64_t kSecondPlayerUid = 20417;

// What the first player hands the second through its environment.
constexpr const char* kSecondPortVariable = "OV_TWO_PLAYERS_BROKER_PORT";
constexpr const char* kSecondCaVariable = "OV_TWO_PLAYERS_BROKER_CA";
constexpr const char* kSecondChannelVariable = "OV_TWO_PLAYERS_CHANNEL";
// The token the servers issued the second player (signed with this process's key).
constexpr const char* kSecondTokenVariable = "OV_TWO_PLAYERS_TOKEN";

// Each player writes this, in this order; the other checks it arrived.
const std::vector<std::string> kFirstPlayerTexts = {"晚上一起开黑吗"};
const std::vector<std::string> kSecondPlayerTexts = {"好，八点见"};

// A token the servers accept for `uid` for an hour from the test's clock.
std::string twoPlayersToken(std::int64_t uid) {
    return testsupport::ServerTokenKey::sign(uid, static_cast<std::int64_t>(RunLoop::main().now()) + 3600);
}

class ChatTwoPlayersTest : public msgcentretest::MsgCentreTest {
protected:
    // Signed in to the community, the esports server, the chat store and the
    // broker (the engine connected and subscribed to the own topic).
    void signInAs(std::int64_t uid, const std::string& name, const std::string& peerName, const std::string& token) {
        signInCommunity(uid, "sid-" + std::to_string(uid));
        // The esports token the servers issued: the chat's broker password.
        OVPostApiData::sharedInstance()->setEsportToken(token);
        const auto& user = OVPostApiData::sharedInstance()->userInfo();
        user->userName = name;
        store()->openCurrentUserDB();
        acceptUploads();
        server.on("V2", "0-3",
                  Value{{"code", 0},
                        {"data", {{"nickname", peerName}, {"avatar", ""}, {"followtype", 1}, {"sign", ""}, {"medal", Value::array()}}}});
        server.on("V2", "6-16", Value{{"code", 0}, {"data", Value::object()}});
        OVChatMessageManager::instance()->addDelegate(listener);
        NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
        const std::string own = std::to_string(uid);
        ASSERT_TRUE(testenv::waitFor([&] { return OVChatMessageManager::instance()->manager()->isSubscribed(own); }));
    }

    Ref<OVChatMainVC> openConversation(std::int64_t peer) {
        auto screen = New<OVChatMainVC>();
        screen->setUid(peer);
        nav = show(New<UIViewController>());
        nav->pushViewController(screen, false);
        pump();
        testenv::settle();
        return screen;
    }

    // Text typed into the bar and sent with return, then a picture and a
    // voice as their pickers hand them over; each acknowledged by the broker
    // before the next, as a person waits for the spinner to go.
    void writeAll(const Ref<OVChatMainVC>& screen, const std::vector<std::string>& texts) {
        UITestDriver driver;
        std::size_t written = 0;
        auto acknowledged = [&] {
            ++written;
            ASSERT_TRUE(testenv::waitFor([&] {
                return listener->sent.size() >= written &&
                       screen->dataList().front()->state == OVChatMessageEntity::kStateSent;
            }, 30)) << listener->sent.size() << " of " << written << " acknowledged";
        };
        for (const auto& text : texts) {
            auto field = driver.findByAccessibilityIdentifier(OVMessageInputView::kTextViewId);
            ASSERT_TRUE(field) << driver.dumpTree(true);
            ASSERT_TRUE(driver.tap(field));
            driver.wait(0.5);
            ASSERT_TRUE(driver.typeText(text));
            ASSERT_TRUE(driver.typeText("\n"));
            driver.wait(0.5);
            acknowledged();
        }
        screen->dealSendImage(UIImage::imageWithPixels(40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 120)));
        acknowledged();
        const std::string recording = (testenv::sandboxRoot() / "recording.amr").string();
        ASSERT_TRUE(NSFileManager::defaultManager().writeAtomically(recording, toBytes("#!AMR\n\x3c\x48\xf5\x1f")));
        screen->dealSendVoice(recording, 3.4);
        acknowledged();
    }

    // "type:content" of the peer's messages on show, oldest first (pictures
    // and voices by their type only; their addresses differ per sender).
    static std::vector<std::string> peerRows(const OVChatMainVC& screen, std::int64_t peer) {
        std::vector<std::string> rows;
        const auto& list = screen.dataList();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const auto& message = **it;
            if (OVChatMessageEntity::text(message.senderId) != std::to_string(peer)) continue;
            if (message.msgType == OVChatMessageEntity::kTypeText) {
                rows.push_back("0:" + OVChatMessageEntity::text(message.msgContent));
            } else {
                rows.push_back(std::to_string(message.msgType) + ":" +
                               (OVChatMessageEntity::text(message.msgContent).rfind("http", 0) == 0 ? "url" : "none"));
            }
        }
        return rows;
    }

    static std::vector<std::string> expectedRows(const std::vector<std::string>& texts) {
        std::vector<std::string> rows;
        for (const auto& text : texts) rows.push_back("0:" + text);
        rows.push_back("1:url");
        rows.push_back("4:url");
        return rows;
    }

    // "name|digest|badge" of the centre's first chat row.
    static std::string firstChatRow(OVIMMessageViewController& centre) {
        if (centre.tableView()->numberOfRowsInSection(1) < 1) return "none";
        auto cell = std::dynamic_pointer_cast<OVChatRecentMsgCell>(
            centre.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
        if (!cell) return "no cell";
        const auto& badge = cell->noReadBadge();
        return cell->titleLabel()->text() + "|" + cell->detailMsg()->text() + "|" +
               (badge->isHidden() ? "" : badge->countLabel()->text());
    }

    std::shared_ptr<chattest::RecordingChatListener> listener = std::make_shared<chattest::RecordingChatListener>();
    Ref<UINavigationController> nav;
};

// The first player. The second runs as the disabled case below, started here.
TEST_F(ChatTwoPlayersTest, BothPlayersWriteAndReadThroughTheirScreens) {
    testsupport::MosquittoBroker broker;
    std::string why;
    if (!chattest::startChatBroker(broker, &why)) GTEST_SKIP() << why;

    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    ::fcntl(channel[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(channel[0], F_SETFL, O_NONBLOCK);
    testsupport::ChildProcess second;
    const std::string secondLog = (testenv::sandboxRoot() / "second-player.log").string();
    ASSERT_TRUE(second.start({std::filesystem::read_symlink("/proc/self/exe").string(),
                              "--gtest_also_run_disabled_tests",
                              "--gtest_filter=ChatTwoPlayersTest.DISABLED_SecondPlayer"},
                             secondLog,
                             {std::string(kSecondPortVariable) + "=" + std::to_string(broker.port()),
                              std::string(kSecondCaVariable) + "=" + broker.caFile(),
                              std::string(kSecondChannelVariable) + "=" + std::to_string(channel[1]),
                              std::string(kSecondTokenVariable) + "=" + twoPlayersToken(kSecondPlayerUid)}));
    ::close(channel[1]);
    std::string heard;
    auto hear = [&](const std::string& line) {
        char buffer[256];
        ssize_t got;
        while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) heard.append(buffer, static_cast<std::size_t>(got));
        return heard.find(line + "\n") != std::string::npos;
    };

    signInAs(kPlayerUid, "云岚", "青木", twoPlayersToken(kPlayerUid));
    auto screen = openConversation(kSecondPlayerUid);
    // The second player's session exists at the broker before anything is written to it.
    ASSERT_TRUE(testenv::waitFor([&] { return hear("ready") || hear("failed"); }, 60))
        << heard << testsupport::ChildProcess::readFile(secondLog);
    ASSERT_FALSE(hear("failed")) << testsupport::ChildProcess::readFile(secondLog);

    writeAll(screen, kFirstPlayerTexts);
    EXPECT_EQ(screen->dataList().front()->msgType, OVChatMessageEntity::kTypeVoice);

    // The answers arrive in the open conversation, below what was written.
    ASSERT_TRUE(testenv::waitFor([&] {
        return peerRows(*screen, kSecondPlayerUid).size() >= kSecondPlayerTexts.size() + 2 || hear("failed");
    }, 60)) << heard << testsupport::ChildProcess::readFile(secondLog);
    EXPECT_EQ(peerRows(*screen, kSecondPlayerUid), expectedRows(kSecondPlayerTexts));
    EXPECT_EQ(screen->dataList().size(), kFirstPlayerTexts.size() + kSecondPlayerTexts.size() + 4);
    EXPECT_EQ(OVChatMessageEntity::text(screen->dataList().back()->msgContent), kFirstPlayerTexts.front());
    EXPECT_EQ(unread(std::to_string(kSecondPlayerUid)), static_cast<int>(kSecondPlayerTexts.size() + 2));

    // Leaving reads them.
    nav->pushViewController(New<UIViewController>(), false);
    pump();
    testenv::settle();
    EXPECT_EQ(unread(std::to_string(kSecondPlayerUid)), 0);

    ASSERT_TRUE(testenv::waitFor([&] { return hear("passed") || hear("failed"); }, 60))
        << testsupport::ChildProcess::readFile(secondLog);
    EXPECT_TRUE(hear("passed")) << testsupport::ChildProcess::readFile(secondLog);
    EXPECT_TRUE(testenv::waitFor([&] { return second.exited(); }));
    ::close(channel[0]);
}

// The second player, in its own process; skipped unless the first started it.
TEST_F(ChatTwoPlayersTest, DISABLED_SecondPlayer) {
    const char* port = std::getenv(kSecondPortVariable);
    const char* ca = std::getenv(kSecondCaVariable);
    const char* channelText = std::getenv(kSecondChannelVariable);
    const char* token = std::getenv(kSecondTokenVariable);
    if (!port || !ca || !channelText || !token) GTEST_SKIP() << "started only by the first player";
    const int channel = std::atoi(channelText);
    struct Report {
        int fd;
        void say(const std::string& line) const {
            const std::string text = line + "\n";
            [[maybe_unused]] const auto written = ::write(fd, text.data(), text.size());
        }
        ~Report() { say(::testing::Test::HasFailure() ? "failed" : "passed"); }
    } report{channel};

    chattest::pointSettingsAtBroker(std::atoi(port), ca);
    signInAs(kSecondPlayerUid, "青木", "云岚", token);
    auto centre = New<OVIMMessageViewController>();
    nav = show(centre);
    pump();
    EXPECT_EQ(firstChatRow(*centre), "none");
    report.say("ready");

    // Everything the first player wrote is in, the recent row leads with the
    // last of it, unread.
    const std::string unreadCount = std::to_string(kFirstPlayerTexts.size() + 2);
    ASSERT_TRUE(testenv::waitFor([&] {
        return listener->received.size() >= kFirstPlayerTexts.size() + 2 &&
               firstChatRow(*centre) == "云岚|[语音]|" + unreadCount;
    }, 30)) << firstChatRow(*centre) << " after " << listener->received.size();
    ASSERT_FALSE(listener->totals.empty());
    EXPECT_EQ(listener->totals.back(), static_cast<std::int64_t>(kFirstPlayerTexts.size() + 2));

    // Opening the chat clears its badge and shows what was written.
    ASSERT_TRUE(centre->tableView()->simulateTapRow(NSIndexPath::indexPathForRow(0, 1)));
    pump();
    UITestDriver driver;
    driver.wait(0.5);
    EXPECT_EQ(firstChatRow(*centre), "云岚|[语音]|");
    EXPECT_EQ(unread(std::to_string(kPlayerUid)), 0);
    auto screen = std::dynamic_pointer_cast<OVChatMainVC>(nav->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->uid(), kPlayerUid);
    EXPECT_EQ(peerRows(*screen, kPlayerUid), expectedRows(kFirstPlayerTexts));

    // Reading takes a while: the answers are written after what they answer.
    driver.wait(2);
    writeAll(screen, kSecondPlayerTexts);
    // Back in the centre the chat leads with the own last message, nothing unread.
    ASSERT_TRUE(driver.tapBackButton());
    driver.wait(0.5);
    pump();
    EXPECT_EQ(firstChatRow(*centre), "云岚|[语音]|");
}

}  // namespace
