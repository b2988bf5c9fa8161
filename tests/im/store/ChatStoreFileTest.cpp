// The chat store's file: where it lives, its schema and migration, opening
// and closing with the signed-in user, and reads and writes without a file.
#include <cstdio>
#include <filesystem>

#include "ChatStoreTestSupport.h"
#include "core/Value.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"
#include "support/TestEnvironment.h"

namespace {
// Follows the store's file through sign-in, sign-out, migration, damage and removal. The fixture
// starts with user 7001 signed in; signOut closes that user's file and signIn opens the one for
// the given uid. Tests write and read through the store, and turn to a separate SqlDatabase
// connection or plain file calls to inspect or alter the file behind its back. Where a file is
// prepared or damaged while closed, the order is signOut, change, signIn, because the store judges
// the file when it opens it.
std::vector<std::string> chatSchemaNames(const std::string& path, const std::string& type) {
    auto db = New<SqlDatabase>(path);
    // Read-only, so that looking at the schema can neither create a missing file nor change an
    // existing one.
    EXPECT_TRUE(db->open(SqlOpenReadOnly));
    std::vector<std::string> names;
    // The name filter leaves out SQLite's own objects, such as the sqlite_sequence table that
    // AUTOINCREMENT brings along. Sorting by name gives a fixed order to compare with.
    auto rows = db->executeQuery("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name",
                                 {Value(type)});
    while (rows && rows->next()) names.push_back(rows->stringForColumnIndex(0));
    db->close();
    return names;
}

TEST_F(ChatStoreTest, AFirstSignInMakesThePrivateFileWithItsSchema) {
    namespace fs = std::filesystem;
    const std::string path = filePath(7001);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(OVChatDatabaseUtil::dbFilePath(), path);
    EXPECT_EQ(chatSchemaNames(path, "table"), (std::vector<std::string>{"allContacts", "message", "recentMessage"}));
    EXPECT_EQ(chatSchemaNames(path, "index"),
              (std::vector<std::string>{"localMessageId", "sessionId", "unreadMessage"}));
    // The mask keeps just the read, write and execute bits: 0600 for the file, and 0700 for its
    // folder and the folder above.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(fs::path(path).parent_path().parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_TRUE(page("8001", 10, 0).empty());
}

TEST_F(ChatStoreTest, AnOldFileGainsTheRedPacketColumns) {
    signOut();
    const std::string path = filePath(7002);
    // User 7002 has never signed in, so the store has not made a folder for this file yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        auto db = New<SqlDatabase>(path);
        ASSERT_TRUE(db->open());
        // Both tables get the old layout, without md5 and money and without indexes, so the
        // sign-in has to supply the columns and the indexes.
        for (const char* table : {"message", "recentMessage"}) {
            ASSERT_TRUE(db->executeUpdate(std::string("CREATE TABLE ") + table +
                                          " (id integer PRIMARY KEY AUTOINCREMENT, messageID integer, sessionId text, "
                                          "fromUserId text, toUserId text, content text, status integer, msgTime real, "
                                          "sessionType integer, messageType integer, info text, duration integer, "
                                          "played integer, userName text, userAvatar text, local text, "
                                          "localMessageId text, isRead integer, reserve1 integer, reserve2 text)"));
            // The row goes into both tables because they are read apart: page reads the history,
            // recents the latest message per session. Its isRead of 0 makes the unread counts 1.
            ASSERT_TRUE(db->executeUpdate(std::string("INSERT INTO ") + table +
                                          " (sessionId, fromUserId, content, status, msgTime, messageType, info, "
                                          "localMessageId, isRead) VALUES ('8001', '8001', 'old', 2, 50, 0, '', 'OLD-1', 0)"));
        }
        // Closed before the sign-in, so that the migration does not compete with this connection
        // for the file.
        db->close();
    }
    signIn(7002);
    EXPECT_EQ(chatSchemaNames(path, "index"),
              (std::vector<std::string>{"localMessageId", "sessionId", "unreadMessage"}));
    EXPECT_EQ(unread(), 1);
    EXPECT_EQ(unread("8001"), 1);
    auto rows = page("8001", 10, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->msgContent, "old");
    // The old row has no value in the added columns: md5 reads as nil and money as 0.
    EXPECT_FALSE(rows[0]->md5);
    EXPECT_EQ(rows[0]->money, 0);
    ASSERT_TRUE(rows[0]->info);
    EXPECT_TRUE(rows[0]->info->empty());  // the empty text reads as an empty dictionary
    ASSERT_EQ(recents().size(), 1u);
    // The added columns must also take values, which a red packet stored after the migration
    // shows.
    auto red = message("RED-1", "8001", "8001", 60);
    red->msgType = OVChatMessageEntity::kTypeRedPacket;
    red->md5 = "packet-1";
    red->money = 88;
    ASSERT_TRUE(insert({red}));
    auto stored = byId("RED-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->md5, "packet-1");
    EXPECT_EQ(stored->money, 88);
}

TEST_F(ChatStoreTest, RowsMapBackToEntities) {
    // Sent by the signed-in user 7001 in the session with 8001, so that sender, session and
    // receiver can be told apart when read back.
    auto voice = message("V-1", "8001", "7001", 1234, "http://media.test/v.amr");
    voice->msgType = OVChatMessageEntity::kTypeVoice;
    voice->duration = 6;
    voice->played = 1;
    voice->isRead = 1;
    voice->userName = "Oska";
    voice->userAvatar = "http://media.test/a.png";
    voice->local = "v.amr";
    voice->state = OVChatMessageEntity::kStateSending;
    (*voice->info)["duration"] = 6;
    (*voice->info)["local"] = "v.amr";
    auto bare = New<OVChatMessageEntity>();  // no info dictionary at all
    bare->sessionId = "8001";
    bare->localMessageId = "B-1";
    bare->msgTime = 1000;
    ASSERT_TRUE(insert({voice, bare}));
    auto rows = page("8001", 10, 0);
    ASSERT_EQ(rows.size(), 2u);
    // The voice message comes first because pages run from newest to oldest: its time is 1234,
    // that of the bare one 1000.
    const auto& v = rows[0];
    // The row id is given by the database on insert, so only its being positive can be checked.
    EXPECT_GT(v->autoId, 0);
    EXPECT_EQ(v->msgType, OVChatMessageEntity::kTypeVoice);
    EXPECT_EQ(v->msgTime, 1234u);
    EXPECT_EQ(v->sessionId, "8001");
    EXPECT_EQ(v->senderId, "7001");
    EXPECT_EQ(v->toUserID, "8001");
    EXPECT_EQ(v->msgContent, "http://media.test/v.amr");
    EXPECT_EQ(v->state, OVChatMessageEntity::kStateSending);
    EXPECT_EQ(v->duration, 6);
    EXPECT_EQ(v->played, 1);
    EXPECT_EQ(v->isRead, 1);
    EXPECT_EQ(v->userName, "Oska");
    EXPECT_EQ(v->userAvatar, "http://media.test/a.png");
    EXPECT_EQ(v->local, "v.amr");
    ASSERT_TRUE(v->info);
    EXPECT_EQ(*v->info, *voice->info);
    ASSERT_TRUE(rows[1]->info);
    // A missing dictionary comes back as an empty one, unlike the missing sender below, so nil and
    // empty info cannot be told apart after a round trip.
    EXPECT_TRUE(rows[1]->info->empty());
    EXPECT_FALSE(rows[1]->senderId);  // nil stays nil
}

TEST_F(ChatStoreTest, WithoutAFileReadsCompleteEmptyAndWritesFail) {
    // With one unread message stored first, the zeros and empty lists below show that the file is
    // closed and not merely empty.
    ASSERT_TRUE(insert({message("A-1", "8001", "8001", 10)}));
    signOut();
    EXPECT_FALSE(store()->isOpen());
    EXPECT_TRUE(page("8001", 10, 0).empty());
    EXPECT_TRUE(recents().empty());
    EXPECT_FALSE(byId("A-1"));
    EXPECT_EQ(unread(), 0);
    EXPECT_EQ(unread("8001"), 0);
    EXPECT_EQ(store()->getUnReadMessagesCount(), 0);
    std::string failure;
    EXPECT_FALSE(insert({message("A-2", "8001", "8001", 11)}, &failure));
    EXPECT_EQ(failure, "插入数据失败");
    EXPECT_FALSE(await([&](auto done) { store()->updateMessageToHasPlayed("A-1", done); }));
    EXPECT_FALSE(await([&](auto done) { store()->setUnReadMessageAsHasReadForSessionId("8001", done); }));
    // Holds two answers: a value means that the completion ran, and true means that the list was
    // empty. Without a file the call must still complete, or a caller would wait forever.
    std::optional<bool> contactsCalled;
    store()->getAllUsers([&](const auto& users) { contactsCalled = users.empty(); });
    ASSERT_TRUE(testenv::waitFor([&] { return contactsCalled.has_value(); }));
    EXPECT_TRUE(*contactsCalled);

    // Signing in again brings the same history back.
    signIn(7001);
    // Only A-1 is there: the refused A-2 was not kept back and written later.
    EXPECT_EQ(page("8001", 10, 0).size(), 1u);
}

TEST_F(ChatStoreTest, WritesQueuedBeforeAUserSwitchStayInTheirUsersFile) {
    // The writes are queued and the next user signs in before they ran.
    OVChatDatabaseUtil::Messages batch;
    // A large batch makes it likely that writes are still waiting when the user changes.
    for (int i = 0; i < 200; ++i) batch.push_back(message("Q-" + std::to_string(i), "8001", "8001", 100 + i));
    int done = 0;
    // Each round sends the same 200 local message ids again, so the later rounds must not add
    // rows.
    for (int round = 0; round < 5; ++round) {
        store()->insertMessages(batch, [&] { ++done; }, nullptr);
        store()->updateMessageToHasPlayed("Q-1", nullptr);
    }
    signOut();
    signIn(7003);
    // All five completions still arrive after the switch; waiting for them makes sure the writes
    // have run before the new user's history is read.
    ASSERT_TRUE(testenv::waitFor([&] { return done == 5; }));
    // User 7003 sees none of the batch, so a queued write stays with the file of the user who was
    // signed in when it was made.
    EXPECT_TRUE(page("8001", 10, 0).empty());
    EXPECT_EQ(store()->getUnReadMessagesCount(), 0);
    signOut();
    signIn(7001);
    // 200 and not 1000, since the repeated ids were stored once. Marking Q-1 as played did not
    // mark it as read, or the count would be 199.
    EXPECT_EQ(store()->getUnReadMessagesCount(), 200);
}

TEST_F(ChatStoreTest, TheSynchronousTotalIsZeroWithoutAUser) {
    ASSERT_TRUE(insert({message("U-1", "8001", "8001", 10)}));
    // A nonzero total first, so that the zero after the sign-out cannot come from an empty table.
    EXPECT_EQ(store()->getUnReadMessagesCount(), 1);
    signOut();
    EXPECT_EQ(store()->getUnReadMessagesCount(), 0);
}

// Writes `bytes` over the start of the file (or makes it exactly that when `whole`).
void damageChatFile(const std::string& path, const std::string& bytes, bool whole) {
    // "r+b" overwrites in place and keeps the rest of the file, while "wb" cuts it to nothing
    // first.
    std::FILE* file = std::fopen(path.c_str(), whole ? "wb" : "r+b");
    ASSERT_TRUE(file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

TEST_F(ChatStoreTest, ADamagedFileIsSetAsideKeptAndAFreshOneTakesItsPlace) {
    namespace fs = std::filesystem;
    struct Damage {
        const char* name;
        std::string bytes;
        bool whole;
    };
    // The first case spoils only the header and leaves the later pages. The last has the right
    // opening bytes but is 56 bytes long, shorter than SQLite's 100-byte header. Its length of 16
    // is given outright because the text holds a zero byte, at which the string would otherwise
    // end.
    const std::vector<Damage> damages = {
        {"a broken header", std::string(100, '\x5a'), false},
        {"text, no database", "not a database at all\n", true},
        {"a truncated first page", std::string("SQLite format 3\0", 16) + std::string(40, '\x01'), true},
    };
    const std::string path = filePath(7001);
    std::vector<std::string> aside;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(insert({message(std::string("BEFORE-") + damage.name, "8001", "8001", 10)}));
        // Closes the file first, so that the damage is met at the next opening and not under a
        // live connection.
        signOut();
        damageChatFile(path, damage.bytes, damage.whole);
        // Taken after the damage, so that the size check below shows the damaged file itself was
        // moved aside.
        const auto damagedSize = fs::file_size(path);
        signIn(7001);
        ASSERT_TRUE(store()->isOpen());
        ASSERT_TRUE(insert({message(std::string("AFTER-") + damage.name, "8001", "8001", 20)}));
        auto rows = page("8001", 10, 0);
        // Only the AFTER row is there: the fresh file starts empty, and nothing is carried over
        // from the damaged one.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->localMessageId, std::string("AFTER-") + damage.name);
        // Kept beside it, never written over by the next one.
        aside.push_back(aside.empty() ? path + ".damaged" : path + ".damaged-" + std::to_string(aside.size() + 1));
        // The names expected over the three rounds are ".damaged", ".damaged-2" and ".damaged-3".
        ASSERT_TRUE(fs::exists(aside.back()));
        EXPECT_EQ(fs::file_size(aside.back()), damagedSize);
    }
    // Looks at all three once more at the end, since a later round could have replaced an earlier
    // file.
    for (const auto& file : aside) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(ChatStoreTest, AFileDamagedWhileOpenIsSetAsideAndTheWriteLandsInAFreshOne) {
    ASSERT_TRUE(insert({message("D-1", "8001", "8001", 10)}));
    {
        // Another connection breaks the schema; the store's next statement reads it.
        auto db = New<SqlDatabase>(filePath(7001));
        ASSERT_TRUE(db->open());
        auto version = db->executeQuery("PRAGMA schema_version");
        ASSERT_TRUE(version && version->next());
        // SQLite connections compare this number with the one they last saw; raising it makes the
        // store's open connection read the schema again instead of using its remembered copy.
        const auto next = version->longLongIntForColumnIndex(0) + 1;
        version->close();
        // sqlite_master can be written only after writable_schema is turned on. The new text,
        // "CREATE TABLE message(", breaks off and cannot be parsed, so the schema fails to load.
        ASSERT_TRUE(db->executeStatements("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='CREATE TABLE "
                                          "message(' WHERE name='message'; PRAGMA schema_version=" +
                                          std::to_string(next) + ";"));
        db->close();
    }
    // The write that runs into the damage must itself succeed: the store swaps the file and
    // repeats the insert, and the caller sees no failure.
    EXPECT_TRUE(insert({message("D-2", "8001", "8001", 20)}));
    auto rows = page("8001", 10, 0);
    // D-1 went aside with the damaged file; only the write made after the swap is in the fresh
    // one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->localMessageId, "D-2");
    EXPECT_TRUE(std::filesystem::exists(filePath(7001) + ".damaged"));
}

TEST_F(ChatStoreTest, TheChatFolderRemovedWhileOpenIsMadeAgainAndKeepsLaterWrites) {
    ASSERT_TRUE(insert({message("R-1", "8001", "8001", 10)}));
    // On POSIX systems an open file outlives its name, so writes through the old connection could
    // still succeed and yet be lost once it closes.
    std::filesystem::remove_all(std::filesystem::path(filePath(7001)).parent_path());
    ASSERT_TRUE(insert({message("R-2", "8001", "8001", 20)}));
    // A successful insert alone proves little here, so the file must also be back at its path.
    EXPECT_TRUE(std::filesystem::exists(filePath(7001)));
    // What was written after the removal is there at the next sign-in.
    signOut();
    signIn(7001);
    auto rows = page("8001", 10, 0);
    // R-1 went with the folder; R-2 is the only row in the file made anew.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->localMessageId, "R-2");
}

}  // namespace
