/*
 * Prepares the state the message-centre and notification tests run in and fills the player's chat
 * store. A reset hook clears the shared chat, notification and application objects, and the
 * fixture adds the esports fake to the user-list fixture it extends. Signing in the player opens
 * the chat store, so it has to come before any helper that writes or reads chats. The store
 * answers through callbacks, and the helpers wait for them, so a test can go on as if the calls
 * were synchronous.
 */
#include "MsgCentreTestSupport.h"

#include <optional>

#include "99_im/OVChatMessageManager.h"
#include "99_im/OVNotiHandler.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "support/servers/EsportsFake.h"
#include "support/fakes/CommunitySessions.h"

namespace msgcentretest {

namespace {
// The initialiser runs as the program starts, so the hook is in place before a test runs; the bool
// exists only to give it a variable to initialise.
const bool msgCentreResetRegistered = [] {
    testenv::addResetHook([] {
        OVChatDatabaseUtil::resetForTesting();
        OVChatMessageManager::resetForTesting();
        OVNotiHandler::resetForTesting();
        UIApplication::resetForTesting();
        // The pictures the build drew (badges, notice icons).
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    });
    return true;
}();
}  // namespace

void MsgCentreTest::SetUp() {
    userhometest::UserListTest::SetUp();
    std::string whyNot;
    ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&whyNot)) << whyNot;
}

void MsgCentreTest::TearDown() {
    // The window goes first, so the screens it holds are released while the base fixture is still
    // set up.
    window.reset();
    userhometest::UserListTest::TearDown();
}

void MsgCentreTest::signInPlayer() {
    // The session id is opened at the fake itself, so the esports sign-in below presents one that
    // the fake knows.
    signInCommunity(kPlayerUid, testsupport::EsportsFake::communitySessions().open(kPlayerUid));
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    user->userName = "云岚";
    user->photoUrl = "http://127.0.0.1:1/avatars/10006.png";
    bool done = false;
    OVPostApiData::sharedInstance()->esportPossLoginWithBlock(
        [&done](bool, const std::optional<std::string>&) { done = true; });
    testenv::settle();
    // A failed ASSERT leaves only this function, so the store then stays closed while the calling
    // test runs on.
    ASSERT_TRUE(done && OVPostApiData::sharedInstance()->isEsportPossLogin()) << "the esports fake refused the player";
    store()->openCurrentUserDB();
}

Ref<OVChatMessageEntity> MsgCentreTest::chat(const std::string& id, std::int64_t peer, std::uint64_t time,
                                             const std::string& text, bool own, std::uint64_t type) {
    const std::string peerText = std::to_string(peer);
    const std::string me = std::to_string(kPlayerUid);
    // The session is the peer's uid in both directions; only sender and receiver swap. With own
    // set and peer 20002, the message goes from 10006 to 20002 in session "20002".
    auto entity = New<OVChatMessageEntity>(0, type, time, peerText, own ? me : peerText, text, own ? peerText : me);
    entity->localMessageId = id;
    entity->state = OVChatMessageEntity::kStateSent;
    entity->isRead = own ? 1 : 0;
    return entity;
}

void MsgCentreTest::store(const OVChatDatabaseUtil::Messages& messages) {
    // Either callback counts as an answer, so 2 means that both tables have replied, not that both
    // writes succeeded.
    int answers = 0;
    store()->insertMessages(messages, [&] { ++answers; }, [&](const std::string&) { ++answers; });
    store()->insertRecentMessage(messages, [&] { ++answers; }, [&](const std::string&) { ++answers; });
    ASSERT_TRUE(testenv::waitFor([&] { return answers == 2; }));
    testenv::settle();
}

void MsgCentreTest::storeContact(std::int64_t uid, const std::string& nickname, std::vector<std::int64_t> medals) {
    bool done = false;
    store()->insertUsers({New<OVChatUserInfoEntity>(uid, std::string(), 0, nickname, std::string(), std::move(medals))},
                         [&](const Ref<NSError>&) { done = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return done; }));
    testenv::settle();
}

int MsgCentreTest::unread(const std::string& session) {
    std::optional<int> count;
    store()->getUnReadMessagesCountForSessionID(session, [&](int value) { count = value; });
    EXPECT_TRUE(testenv::waitFor([&] { return count.has_value(); }));
    // No real count is -1, so an answer that did not come cannot pass for zero unread messages.
    return count.value_or(-1);
}

}  // namespace msgcentretest
