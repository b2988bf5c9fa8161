// Message rows: storing, paging, the send states of own messages, content
// and played marks, deleting, and ids chosen by peers.
#include "ChatStoreTestSupport.h"
#include "core/Value.h"
#include "sqlite/SqlDatabase.h"
#include "support/TestEnvironment.h"

namespace {
// Keeps the order of the rows, so one vector comparison checks which rows came back and in what
// order.
std::vector<std::string> chatIdsOf(const OVChatDatabaseUtil::Messages& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(OVChatMessageEntity::text(row->localMessageId));
    return ids;
}

// Times run from 100 to 124, so P-24 is the newest. The index is a row offset and not a page
// number: count 10 at index 20 skips P-24 down to P-5 and returns the five rows left, while index
// 30 lies past the 25 rows and gives an empty list rather than an error.
TEST_F(ChatStoreTest, PagesRunNewestFirst) {
    OVChatDatabaseUtil::Messages messages;
    for (int i = 0; i < 25; ++i) messages.push_back(message("P-" + std::to_string(i), "8001", "8001", 100 + i));
    // Its time of 500 is later than those of all the P rows, so it would lead the first page if
    // rows of another conversation slipped in.
    messages.push_back(message("OTHER", "8002", "8002", 500));
    ASSERT_TRUE(insert(messages));
    struct Case {
        int count;
        std::int64_t index;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {3, 0, {"P-24", "P-23", "P-22"}},
        {10, 20, {"P-4", "P-3", "P-2", "P-1", "P-0"}},
        {10, 30, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(chatIdsOf(page("8001", c.count, c.index)), c.ids) << c.index;
    EXPECT_EQ(page("8001", 10, 0).size(), 10u);
    // Equal times: the later-inserted row first.
    ASSERT_TRUE(insert({message("T-1", "8003", "8003", 700), message("T-2", "8003", "8003", 700)}));
    EXPECT_EQ(chatIdsOf(page("8003", 10, 0)), (std::vector<std::string>{"T-2", "T-1"}));
    // The outer optional tells whether the callback has run. The Ref inside may itself be null,
    // which is the answer for a conversation without rows, such as 9999 below.
    auto latest = std::optional<Ref<OVChatMessageEntity>>();
    store()->getLastestMessageForSessionID("8003", [&](const auto& row) { latest = row; });
    ASSERT_TRUE(testenv::waitFor([&] { return latest.has_value(); }));
    EXPECT_EQ((*latest)->localMessageId, "T-2");
    // Without this reset the next wait would end at once on the row of 8003.
    latest.reset();
    store()->getLastestMessageForSessionID("9999", [&](const auto& row) { latest = row; });
    ASSERT_TRUE(testenv::waitFor([&] { return latest.has_value(); }));
    EXPECT_FALSE(*latest);
    std::optional<int> count;
    store()->getMessagesCountForSessionID("8001", [&](int n) { count = n; });
    ASSERT_TRUE(testenv::waitFor([&] { return count.has_value(); }));
    EXPECT_EQ(*count, 25);
}

// The refused row is the middle one of three. R-1 goes in before it and must be undone again, and
// R-3 must not be stored after it, so the page stays empty.
TEST_F(ChatStoreTest, AFailingInsertStoresNoneOfItsBatch) {
    // A trigger refuses one row, as a full disk or a broken file would.
    {
        // A second connection to the file the store already has open. The trigger becomes part of
        // the database schema, so it also acts on the store's own inserts after this connection is
        // closed.
        auto db = New<SqlDatabase>(filePath(7001));
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->executeUpdate("CREATE TRIGGER refuse_boom BEFORE INSERT ON message WHEN NEW.content = 'boom' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db->close();
    }
    std::string failure;
    // Kept apart from done, because a failure callback that followed a success callback would
    // overwrite done and hide the first one.
    bool succeeded = false;
    std::optional<bool> done;
    store()->insertMessages({message("R-1", "8001", "8001", 1), message("R-2", "8001", "8001", 2, "boom"),
                             message("R-3", "8001", "8001", 3)},
                            [&] { succeeded = true; done = true; },
                            [&](const std::string& text) { failure = text; done = false; });
    ASSERT_TRUE(testenv::waitFor([&] { return done.has_value(); }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(failure, "插入数据失败");
    EXPECT_TRUE(page("8001", 10, 0).empty());
    // The trigger is still in place but lets the text "hi" through, so this shows that the failed
    // batch left the store able to write.
    EXPECT_TRUE(insert({message("R-4", "8001", "8001", 4)}));
}

// i runs from 0 to 9998. The 4999 odd numbers go to 8001 and the 5000 even ones to 8002, whose
// newest rows are therefore N-9998 and N-9996, as i is also the time.
TEST_F(ChatStoreTest, NineThousandNineHundredNinetyNineRowsInOneBatch) {
    OVChatDatabaseUtil::Messages messages;
    for (int i = 0; i < 9999; ++i) {
        messages.push_back(message("N-" + std::to_string(i), i % 2 ? "8001" : "8002", i % 2 ? "8001" : "8002", i));
    }
    ASSERT_TRUE(insert(messages));
    EXPECT_EQ(unread(), 9999);
    EXPECT_EQ(unread("8001"), 4999);
    // The blocking count has to agree with the one delivered through a callback.
    EXPECT_EQ(store()->getUnReadMessagesCount(), 9999);
    EXPECT_EQ(chatIdsOf(page("8002", 2, 0)), (std::vector<std::string>{"N-9998", "N-9996"}));
}

// In the values used here 0 is sending, 1 is failed and 2 is sent. A failure may replace sending
// but not sent, and a re-send may restart a failed message but not a sent one.
TEST_F(ChatStoreTest, SendStatesMoveOnlyAsExpected) {
    // The sender 7001 differs from the conversation 8001, which makes the message an own one.
    // message() marks everything as sent, so the state is overwritten afterwards.
    auto own = [this](const std::string& id, std::uint64_t state) {
        auto m = message(id, "8001", "7001", 10);
        m->state = state;
        return m;
    };
    ASSERT_TRUE(insert({own("S-sending", 0), own("S-sent", 2), own("S-failed", 1), own("S-keep", 0)}));
    // Expects an id inserted above, as the row is dereferenced directly.
    auto stateOf = [this](const std::string& id) { return byId(id)->state; };
    struct Case {
        const char* name;
        std::function<void(OVChatDatabaseUtil::BoolCompletion)> change;
        std::string id;
        std::uint64_t state;
    };
    auto* s = store().get();
    // The cases run in order on the same rows, so each builds on the state left before it:
    // S-sending goes 0, 1, 2 and S-failed goes 1, 0, 2. Reordering them changes what they test.
    const Case cases[] = {
        {"fail a sent message", [&](auto done) { s->updateMessageToSendFail("S-sent", done); }, "S-sent", 2},
        {"fail a sending message", [&](auto done) { s->updateMessageToSendFail("S-sending", done); }, "S-sending", 1},
        {"re-send a failed message", [&](auto done) { s->updateMessageToSending("S-failed", done); }, "S-failed", 0},
        {"re-send a sent message", [&](auto done) { s->updateMessageToSending("S-sent", done); }, "S-sent", 2},
        {"acknowledged", [&](auto done) { s->updateMessageHasSendWithLocalMessageId("S-failed", done); }, "S-failed", 2},
        {"sent", [&](auto done) { s->updateMessageToSendSuccess("S-sending", done); }, "S-sending", 2},
    };
    for (const Case& c : cases) {
        // A change that does not apply still reports true, as failing S-sent does, so the state
        // has to be read back as well.
        EXPECT_TRUE(await(c.change)) << c.name;
        EXPECT_EQ(stateOf(c.id), c.state) << c.name;
    }
    // By now S-sending, S-sent and S-failed are all at 2. S-keep is the one message still sending,
    // and the sweep turns it to 1.
    EXPECT_TRUE(await([&](auto done) { s->updateSendingMessageToFailCompletion(done); }));
    EXPECT_EQ(stateOf("S-keep"), 1u);
}

TEST_F(ChatStoreTest, PendingReconciliationFailsEveryOwnSendingMessageButTheListed) {
    OVChatDatabaseUtil::Messages messages;
    for (const char* id : {"A", "B", "C", "D"}) {
        // D sits in another conversation, which shows that the sweep is not limited to one.
        auto m = message(id, std::string(id) == "D" ? "8002" : "8001", "7001", 10);
        m->state = 0;
        messages.push_back(m);
    }
    ASSERT_TRUE(insert(messages));
    // Ids are bound: a quote in one changes nothing of the statement.
    EXPECT_TRUE(await([&](auto done) { store()->updateMessageToSendFailWhichNotIn({"A", "B", "x') OR ('1'='1"}, done); }));
    // Pasted into the statement as text, the third id would close the list and add a condition
    // that is true for each row, so A and B would be failed too.
    EXPECT_EQ(byId("A")->state, 0u);
    EXPECT_EQ(byId("B")->state, 0u);
    EXPECT_EQ(byId("C")->state, 1u);
    EXPECT_EQ(byId("D")->state, 1u);
}

TEST_F(ChatStoreTest, APeersChosenIdNeverTouchesOwnRows) {
    // The peer reuses the id of an own message in flight.
    auto mine = message("SAME", "8001", "7001", 10, "mine");
    // Has to be sending, since the failure update further down leaves a sent message at 2.
    mine->state = 0;
    auto theirs = message("SAME", "8001", "8001", 11, "theirs");
    ASSERT_TRUE(insert({mine, theirs}));
    EXPECT_EQ(page("8001", 10, 0).size(), 2u);
    // A redelivery of the peer's message is stored once.
    ASSERT_TRUE(insert({message("SAME", "8001", "8001", 11, "theirs")}));
    EXPECT_EQ(page("8001", 10, 0).size(), 2u);

    auto stored = std::optional<Ref<OVChatMessageEntity>>();
    // Both rows lie in conversation 8001 and share the id, so the sender is what tells them apart:
    // 8001 wrote one and 7001 the other.
    store()->loadMessageWithLocalMessageId("SAME", "8001", [&](const auto& row) { stored = row; });
    ASSERT_TRUE(testenv::waitFor([&] { return stored.has_value(); }));
    ASSERT_TRUE(*stored);
    EXPECT_EQ((*stored)->msgContent, "theirs");

    // Own state and content changes leave the peer's row alone.
    EXPECT_TRUE(await([&](auto done) { store()->updateMessageToSendFail("SAME", done); }));
    EXPECT_TRUE(await([&](auto done) { store()->updateMessageContent("http://media.test/x.png", "SAME", done); }));
    // Newest first: rows[0] is the peer's message with time 11, rows[1] the own one with time 10.
    auto rows = page("8001", 10, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->msgContent, "theirs");
    EXPECT_EQ(rows[0]->state, 2u);
    EXPECT_EQ(rows[1]->msgContent, "http://media.test/x.png");
    EXPECT_EQ(rows[1]->state, 1u);

    // Rewriting the own message keys on its sender too.
    mine->msgContent = "rewritten";
    mine->state = 1;
    EXPECT_TRUE(await([&](auto done) { store()->updateMessageForMessage(mine, done); }));
    rows = page("8001", 10, 0);
    EXPECT_EQ(rows[0]->msgContent, "theirs");
    EXPECT_EQ(rows[1]->msgContent, "rewritten");
    // Updating a message that was not stored reports success and adds no row, so the count stays
    // at 2.
    auto nobody = message("NOBODY", "8001", "7001", 1);
    EXPECT_TRUE(await([&](auto done) { store()->updateMessageForMessage(nobody, done); }));
    EXPECT_EQ(page("8001", 10, 0).size(), 2u);
}

TEST_F(ChatStoreTest, PlayedMarksAndDeletes) {
    ASSERT_TRUE(insert({message("D-1", "8001", "8001", 1), message("D-2", "8001", "8001", 2),
                        message("D-3", "8002", "8002", 3), message("D-4", "8002", "8002", 4)}));
    EXPECT_TRUE(await([&](auto done) { store()->updateMessageToHasPlayed("D-1", done); }));
    EXPECT_EQ(byId("D-1")->played, 1);
    // One message inside its conversation only.
    EXPECT_TRUE(await([&](auto done) { store()->deleteMesageForLocalMessageId("D-3", "8001", done); }));
    // D-3 belongs to 8002, so the delete naming 8001 reports success without removing anything.
    EXPECT_TRUE(byId("D-3"));
    EXPECT_TRUE(await([&](auto done) { store()->deleteMesageForLocalMessageId("D-3", "8002", done); }));
    EXPECT_FALSE(byId("D-3"));
    // This delete keys on the numeric row id, which has to be read from the stored row while it
    // still exists.
    const std::int64_t rowId = byId("D-2")->autoId;
    EXPECT_TRUE(await([&](auto done) { store()->deleteMesageForId(rowId, "", done); }));
    EXPECT_FALSE(byId("D-2"));
    EXPECT_TRUE(await([&](auto done) { store()->deleteMesagesForSession("8002", done); }));
    EXPECT_TRUE(page("8002", 10, 0).empty());
    // D-1 is the one row left: D-2 and D-3 went one by one, D-4 with its conversation.
    EXPECT_EQ(chatIdsOf(page("8001", 10, 0)), (std::vector<std::string>{"D-1"}));
}

}  // namespace
