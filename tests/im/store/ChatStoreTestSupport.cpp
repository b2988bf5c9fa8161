/*
 * Lets tests use the callback-based chat store as if its calls returned their results. Each
 * waiting helper starts an operation, lets testenv::waitFor run until the callback has filled an
 * optional, and returns the value; a callback that stays out is recorded as a test failure. SetUp
 * signs in user 7001 and opens the database before a test body runs, and message() relies on that
 * number to address incoming messages. A reset hook drops the store and the shared login state
 * between uses.
 */
#include "ChatStoreTestSupport.h"

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSNotificationCenter.h"
#include "core/Sandbox.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"

namespace {
// The lambda runs while this constant is initialised, so the hook is registered without a test
// having to ask for it.
const bool chatStoreResetRegistered = [] {
    testenv::addResetHook([] {
        OVChatDatabaseUtil::resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
    });
    return true;
}();

// T has to be named by the caller, as it cannot be deduced from a lambda. The optional separates
// "no answer yet" from an answer of 0, false or null. After a timeout the caller goes on with T{}.
template <typename T>
T awaitChatStore(const std::function<void(std::function<void(T)>)>& start) {
    std::optional<T> result;
    start([&](T value) { result = std::move(value); });
    EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); })) << "the store never called back";
    return result.value_or(T{});
}
}  // namespace

void ChatStoreTest::SetUp() { signIn(7001); }

void ChatStoreTest::signIn(std::int64_t uid) {
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    // openCurrentUserDB takes no uid, so the user has to be set before it is called.
    OVPostApiData::sharedInstance()->setUserInfo(user);
    signedInUid = uid;
    store()->openCurrentUserDB();
}

void ChatStoreTest::signOut() {
    // Cleared before the notification goes out, so that its observers already find no user.
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
}

// Tests open a second connection at this path to plant triggers, so it has to name the very file
// the store uses.
std::string ChatStoreTest::filePath(std::int64_t uid) const {
    return (Sandbox::documents() / "orvyn_chat" / std::to_string(uid) / "orvynchat.sqlite").string();
}

Ref<OVChatMessageEntity> ChatStoreTest::message(const std::string& id, const std::string& session,
                                                const std::string& from, std::uint64_t time, const std::string& text) {
    // A sender equal to the conversation means an incoming message, addressed to 7001. Any other
    // sender makes it an outgoing one: session 8001 from 7001 goes to 8001.
    const std::string to = from == session ? "7001" : session;
    auto entity = New<OVChatMessageEntity>(0, OVChatMessageEntity::kTypeText, time, session, from, text, to);
    entity->localMessageId = id;
    entity->state = OVChatMessageEntity::kStateSent;
    return entity;
}

// False means a refused batch or a timeout. The text is written on a refusal alone, and failure
// may be null.
bool ChatStoreTest::insert(const OVChatDatabaseUtil::Messages& messages, std::string* failure) {
    std::optional<bool> done;
    store()->insertMessages(
        messages, [&] { done = true; },
        [&](const std::string& text) {
            if (failure) *failure = text;
            done = false;
        });
    EXPECT_TRUE(testenv::waitFor([&] { return done.has_value(); }));
    return done.value_or(false);
}

bool ChatStoreTest::insertRecent(const OVChatDatabaseUtil::Messages& messages) {
    std::optional<bool> done;
    store()->insertRecentMessage(messages, [&] { done = true; }, [&](const std::string&) { done = false; });
    EXPECT_TRUE(testenv::waitFor([&] { return done.has_value(); }));
    return done.value_or(false);
}

OVChatDatabaseUtil::Messages ChatStoreTest::page(const std::string& session, int count, std::int64_t index) {
    return awaitChatStore<OVChatDatabaseUtil::Messages>([&](auto done) {
        // done is copied into the inner lambda, because the outer one may have returned by the
        // time the rows arrive.
        store()->loadMessageForSessionID(session, count, index, [done](const auto& rows) { done(rows); });
    });
}

OVChatDatabaseUtil::Messages ChatStoreTest::recents() {
    return awaitChatStore<OVChatDatabaseUtil::Messages>(
        [&](auto done) { store()->getAllRecentMessage([done](const auto& rows) { done(rows); }); });
}

Ref<OVChatMessageEntity> ChatStoreTest::byId(const std::string& id) {
    return awaitChatStore<Ref<OVChatMessageEntity>>(
        [&](auto done) { store()->loadMessageWithLocalMessageId(id, [done](const auto& row) { done(row); }); });
}

// Without a session the total over all conversations is asked for.
int ChatStoreTest::unread(const std::optional<std::string>& session) {
    return awaitChatStore<int>([&](auto done) {
        if (session) {
            store()->getUnReadMessagesCountForSessionID(*session, [done](int n) { done(n); });
        } else {
            store()->getUnReadMessagesCountCompletion([done](int n) { done(n); });
        }
    });
}

// A timeout gives false, the same as a refusal, so an expectation of true catches both.
bool ChatStoreTest::await(const std::function<void(OVChatDatabaseUtil::BoolCompletion)>& start) {
    return awaitChatStore<bool>([&](auto done) { start([done](bool ok) { done(ok); }); });
}
