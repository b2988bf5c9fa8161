// Recent conversations, unread counts and received messages.
#include <optional>
#include <utility>

#include "ChatStoreTestSupport.h"
#include "sqlite/SqlDatabase.h"
#include "support/TestEnvironment.h"

namespace {
// The order of the conversations is the point here, so the rows are reduced to their session ids
// without sorting.
std::vector<std::string> recentSessionsOf(const OVChatDatabaseUtil::Messages& rows) {
    std::vector<std::string> sessions;
    for (const auto& row : rows) sessions.push_back(OVChatMessageEntity::text(row->sessionId));
    return sessions;
}

// 8001 gets two messages but one row, which carries the text of the later one. Its time of 110
// puts it first. 8003 and 8002 tie at 105, and as with message pages the row inserted later comes
// first.
TEST_F(ChatStoreTest, OneRecentRowPerConversationNewestFirst) {
    auto first = message("M-1", "8001", "8001", 100);
    ASSERT_TRUE(insert({first}));
    ASSERT_TRUE(insertRecent({first}));
    auto second = message("M-2", "8001", "8001", 110, "second");
    ASSERT_TRUE(insert({second}));
    ASSERT_TRUE(insertRecent({second}));
    auto other = message("M-3", "8002", "8002", 105);
    auto sameTime = message("M-4", "8003", "8003", 105);
    ASSERT_TRUE(insert({other, sameTime}));
    ASSERT_TRUE(insertRecent({other, sameTime}));
    auto rows = recents();
    EXPECT_EQ(recentSessionsOf(rows), (std::vector<std::string>{"8001", "8003", "8002"}));
    EXPECT_EQ(rows[0]->msgContent, "second");
    // Filled once the callback has run. The Ref inside is checked separately, because a null row
    // would also count as an answer.
    auto row = std::optional<Ref<OVChatMessageEntity>>();
    store()->geRecentMessageForSession("8002", [&](const auto& found) { row = found; });
    ASSERT_TRUE(testenv::waitFor([&] { return row.has_value(); }));
    ASSERT_TRUE(*row);
    EXPECT_EQ((*row)->localMessageId, "M-3");
}

// The older message, time 150, is stored like any other and its recent insert reports success, yet
// the row keeps showing the one with time 200.
TEST_F(ChatStoreTest, ALateRedeliveryNeverHidesTheNewestMessage) {
    auto newer = message("NEW", "8001", "8001", 200, "newer");
    ASSERT_TRUE(insert({newer}));
    ASSERT_TRUE(insertRecent({newer}));
    // An older message arrives late (a redelivery after a reconnect).
    auto older = message("OLD", "8001", "8001", 150, "older");
    ASSERT_TRUE(insert({older}));
    ASSERT_TRUE(insertRecent({older}));
    auto rows = recents();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->msgContent, "newer");

    // Once the newest message is deleted, the conversation's new newest takes the row.
    EXPECT_TRUE(await([&](auto done) { store()->deleteMesageForLocalMessageId("NEW", "8001", done); }));
    // The same call that changed nothing above takes effect now, because the deleted message with
    // time 200 no longer counts against the one with time 150.
    ASSERT_TRUE(insertRecent({older}));
    rows = recents();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->msgContent, "older");
}

// Two different operations: updateRecentMessageForSession turns the row into a "history cleared"
// entry that stays in the list, while deleteRecentMesagesForSession takes the row out.
TEST_F(ChatStoreTest, ClearingKeepsTheRowsPlaceOrRemovesIt) {
    auto a = message("C-1", "8001", "8001", 100);
    auto b = message("C-2", "8002", "8002", 90);
    ASSERT_TRUE(insert({a, b}));
    ASSERT_TRUE(insertRecent({a, b}));
    EXPECT_TRUE(await([&](auto done) { store()->updateRecentMessageForSession("8001", done); }));
    auto rows = recents();
    ASSERT_EQ(recentSessionsOf(rows), (std::vector<std::string>{"8001", "8002"}));
    EXPECT_EQ(rows[0]->msgType, OVChatMessageEntity::kTypeHistoryCleared);
    // The kept time is what holds the place. With a time below 90 the cleared conversation would
    // sink under 8002.
    EXPECT_EQ(rows[0]->msgTime, 100u);
    EXPECT_TRUE(await([&](auto done) { store()->deleteRecentMesagesForSession("8001", done); }));
    EXPECT_EQ(recentSessionsOf(recents()), (std::vector<std::string>{"8002"}));

    // The update rewrites the row of 8002 in place, moving its time from 90 to 300. A second row
    // for the conversation would break the size check below.
    b->msgContent = "changed";
    b->msgTime = 300;
    EXPECT_TRUE(await([&](auto done) { store()->updateRecentMessageForMessage(b, done); }));
    rows = recents();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->msgContent, "changed");
    EXPECT_EQ(rows[0]->msgTime, 300u);
}

TEST_F(ChatStoreTest, UnreadTotalsAndTheReadMark) {
    OVChatDatabaseUtil::Messages messages;
    for (int i = 0; i < 3; ++i) messages.push_back(message("U1-" + std::to_string(i), "8001", "8001", i));
    for (int i = 0; i < 2; ++i) messages.push_back(message("U2-" + std::to_string(i), "8002", "8002", i));
    auto read = message("U2-read", "8002", "8002", 9);
    // Leaves five unread out of six messages, so a count that ignored the flag would give 6 here
    // and 3 for 8002.
    read->isRead = 1;
    messages.push_back(read);
    ASSERT_TRUE(insert(messages));
    EXPECT_EQ(unread(), 5);
    EXPECT_EQ(unread("8001"), 3);
    EXPECT_EQ(unread("8002"), 2);
    EXPECT_TRUE(await([&](auto done) { store()->setUnReadMessageAsHasReadForSessionId("8001", done); }));
    EXPECT_EQ(unread(), 2);
    EXPECT_EQ(unread("8001"), 0);
    EXPECT_EQ(unread("8002"), 2);
    // A total taken right after an insert was submitted counts it.
    store()->insertMessages({message("U3", "8003", "8003", 1)}, nullptr, nullptr);
    // No wait stands between the two calls: the 2 unread left in 8002 plus U3 make 3. The insert
    // was given null for both callbacks.
    EXPECT_EQ(store()->getUnReadMessagesCount(), 3);
}

// A received message needs its message row and its recent row together. The table checks after
// each step that both are there or that neither has changed.
TEST_F(ChatStoreTest, AReceivedMessageIsStoredWithItsRecentRowOrNotAtAll) {
    using Outcome = OVChatDatabaseUtil::ReceivedStore;
    auto receive = [this](const Ref<OVChatMessageEntity>& m) {
        std::optional<std::pair<Outcome, int>> answer;
        store()->insertReceivedMessage(m, [&](Outcome outcome, int total) { answer.emplace(outcome, total); });
        EXPECT_TRUE(testenv::waitFor([&] { return answer.has_value(); }));
        // A callback that does not come gives a total of -1, which no case expects, so a timeout
        // cannot pass for a refused store, which answers 0.
        return answer.value_or(std::make_pair(Outcome::Failed, -1));
    };
    // One unread message elsewhere shows that the total covers all conversations: storing R-2
    // answers 2, not 1.
    ASSERT_TRUE(insert({message("OLD-1", "8002", "8002", 1)}));
    {
        // The recent row is refused, as a full disk would refuse it.
        auto db = New<SqlDatabase>(filePath(7001));
        ASSERT_TRUE(db->open());
        // The trigger sits on the recent table alone, so the message row itself is accepted first
        // or would be. Finding no message row after "boom" shows that both writes stand or fall
        // together.
        ASSERT_TRUE(db->executeUpdate("CREATE TRIGGER refuse_boom BEFORE INSERT ON recentMessage "
                                      "WHEN NEW.content = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db->close();
    }
    struct Case {
        const char* id;
        const char* text;
        Outcome outcome;
        int total;
        std::vector<std::string> stored;  // conversation 8001, newest first
        std::string recent;               // its recent row's message
    };
    // The cases build on one another, so their order matters. A total comes with Stored alone;
    // Failed and AlreadyStored answer 0 even while unread messages exist. After R-3 fails, R-2
    // must still be the recent message.
    const Case cases[] = {
        {"R-1", "boom", Outcome::Failed, 0, {}, ""},
        {"R-2", "hi", Outcome::Stored, 2, {"R-2"}, "R-2"},
        {"R-2", "hi", Outcome::AlreadyStored, 0, {"R-2"}, "R-2"},
        {"R-3", "boom", Outcome::Failed, 0, {"R-2"}, "R-2"},
        {"R-4", "hi", Outcome::Stored, 3, {"R-4", "R-2"}, "R-4"},
    };
    // Raised before each use, so the times are 11 to 15. The repeated R-2 arrives with 13 instead
    // of 12 and must still be recognised, which means that the time plays no part in spotting a
    // duplicate.
    std::uint64_t time = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.text);
        const auto [outcome, total] = receive(message(c.id, "8001", "8001", ++time, c.text));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(total, c.total);
        std::vector<std::string> stored;
        for (const auto& row : page("8001", 10, 0)) stored.push_back(OVChatMessageEntity::text(row->localMessageId));
        EXPECT_EQ(stored, c.stored);
        std::string recent;
        for (const auto& row : recents()) {
            if (OVChatMessageEntity::text(row->sessionId) == "8001") recent = OVChatMessageEntity::text(row->localMessageId);
        }
        EXPECT_EQ(recent, c.recent);
    }
    // OLD-1, R-2 and R-4. The failed and repeated messages have added nothing.
    EXPECT_EQ(unread(), 3);
}

}  // namespace
