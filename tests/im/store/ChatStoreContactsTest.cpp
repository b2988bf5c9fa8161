// Chat contacts: the peers' profiles by uid.
#include "ChatStoreTestSupport.h"
#include "core/Value.h"
#include "sqlite/SqlDatabase.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace {
// Exercises the store's contact table through its asynchronous calls. The fixture's write, find
// and all each start one call and wait for its completion, so a test reads as a plain sequence of
// writes and checks. A write yields its error, and null means success, which is why successful
// writes appear as EXPECT_FALSE. One test also opens the store's file on a second connection, to
// plant text that the store itself would not write.
Ref<OVChatUserInfoEntity> chatContact(std::int64_t uid, const std::string& name, std::vector<std::int64_t> medals = {}) {
    return New<OVChatUserInfoEntity>(uid, "http://media.test/" + name + ".png", 1, name, "sign of " + name,
                                     std::move(medals));
}

class ChatContactsTest : public ChatStoreTest {
protected:
    // The optional tells "not answered yet" from "answered with a null error". If the wait runs
    // out, the null returned looks like success, but the expectation inside has already failed the
    // test.
    Ref<NSError> write(const std::function<void(OVChatDatabaseUtil::ErrorCompletion)>& start) {
        std::optional<Ref<NSError>> result;
        start([&](const Ref<NSError>& error) { result = error; });
        EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }
    // A null contact is a valid answer, meaning that no row has this uid; the optional only
    // records that the answer came.
    Ref<OVChatUserInfoEntity> find(std::int64_t uid) {
        std::optional<Ref<OVChatUserInfoEntity>> result;
        store()->getUserFromID(uid, [&](const auto& contact) { result = contact; });
        EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }
    OVChatDatabaseUtil::Contacts all() {
        std::optional<OVChatDatabaseUtil::Contacts> result;
        store()->loadContactsCompletion([&](const auto& contacts) { result = contacts; });
        EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
        return result.value_or(OVChatDatabaseUtil::Contacts{});
    }
    // Keeps the order in which the store returns the contacts; the tests compare whole lists, so
    // that order counts.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& c : all()) out.push_back(c->nickname.value_or(""));
        return out;
    }
};

TEST_F(ChatContactsTest, ContactsAreKeptByUid) {
    EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(8001, "Bram", {7, 9})}, done); }));
    // The second insert meets uid 8001 again and replaces the whole row: one Bramwell remains, and
    // the medals 7 and 9 are gone because the new contact has none.
    EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(8001, "Bramwell"), chatContact(8002, "Cai")}, done); }));
    EXPECT_EQ(names(), (std::vector<std::string>{"Bramwell", "Cai"}));
    auto bram = find(8001);
    ASSERT_TRUE(bram);
    EXPECT_EQ(bram->nickname, "Bramwell");
    EXPECT_EQ(bram->avatar, "http://media.test/Bramwell.png");
    EXPECT_EQ(bram->sign, "sign of Bramwell");
    EXPECT_EQ(bram->followtype, 1);
    EXPECT_TRUE(bram->medals.empty());
    EXPECT_FALSE(find(9999));
}

TEST_F(ChatContactsTest, MedalsRoundTrip) {
    struct Case {
        std::vector<std::int64_t> medals;
    };
    const Case cases[] = {{{}}, {{7, 9}}, {{3, 12, 40}}};
    // Each case gets its own uid, 8100 to 8102, so medals left by an earlier case cannot be
    // mistaken for its own.
    std::int64_t uid = 8100;
    for (const Case& c : cases) {
        EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(uid, "M", c.medals)}, done); }));
        auto found = find(uid);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->medals, c.medals);
        ++uid;
    }
}

// What an earlier run stored is outside text: a row whose uid is not a whole
// number is skipped, a medal id that is not one is left out.
TEST_F(ChatContactsTest, StoredUidsAndMedalIdsAreReadWhole) {
    struct Case {
        std::string uid;
        std::string medals;
        bool kept;
        std::vector<std::int64_t> medalIds;
    };
    // Medal text is split at commas and each piece must be a whole number by itself. In "7,9abc,,
    // 3,12" the pieces "9abc", the empty one and " 3" with its space drop out, leaving 7 and 12.
    // The twenty-digit numbers do not fit in 64 bits and drop out too, while -4 is kept.
    const Case cases[] = {
        {"8200", "7,9", true, {7, 9}},
        {"8200abc", "7", false, {}},
        {"", "7", false, {}},
        {" 8200", "7", false, {}},
        {"1e3", "7", false, {}},
        {"-99999999999999999999", "7", false, {}},
        {"99999999999999999999", "7", false, {}},
        {"8200", "7,9abc,, 3,12", true, {7, 12}},
        {"8200", "1e3,-99999999999999999999,99999999999999999999,-4", true, {-4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("uid \"" + c.uid + "\", medals \"" + c.medals + "\"");
        // insertAllUser replaces the table's content, so each case starts from one sound row with
        // uid 8200, even after a case that left a row with an unreadable uid.
        EXPECT_FALSE(write([&](auto done) { store()->insertAllUser({chatContact(8200, "Gil")}, done); }));
        {
            // Stored as bytes, so that the column's own conversion leaves the text as it is.
            auto db = New<SqlDatabase>(filePath(signedInUid));
            ASSERT_TRUE(db->open());
            ASSERT_TRUE(db->executeUpdate("UPDATE allContacts SET uid = CAST(? AS BLOB), medals = ? WHERE uid = 8200",
                                          {Value(c.uid), Value(c.medals)}));
            db->close();
        }
        // Reads the whole list instead of asking for 8200, since the question is whether a row
        // with a strange uid is skipped without spoiling the read.
        const auto contacts = all();
        ASSERT_EQ(contacts.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(contacts[0]->uid, 8200);
            EXPECT_EQ(contacts[0]->medals, c.medalIds);
        }
    }
}

TEST_F(ChatContactsTest, UpdatesAndReplacements) {
    EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(8001, "Bram")}, done); }));
    auto changed = chatContact(8001, "Bran", {5});
    // An update rewrites the medals along with the name, as the next two reads show.
    EXPECT_FALSE(write([&](auto done) { store()->updateContact(changed, done); }));
    EXPECT_EQ(find(8001)->nickname, "Bran");
    EXPECT_EQ(find(8001)->medals, (std::vector<std::int64_t>{5}));
    // Updating an unknown uid inserts nothing.
    EXPECT_FALSE(write([&](auto done) { store()->updateContact(chatContact(8009, "Nobody"), done); }));
    EXPECT_FALSE(find(8009));

    // insertAllUser means "these are all the contacts": Bran, stored above, is gone afterwards.
    EXPECT_FALSE(write([&](auto done) { store()->insertAllUser({chatContact(8003, "Dov"), chatContact(8004, "Eda")}, done); }));
    EXPECT_EQ(names(), (std::vector<std::string>{"Dov", "Eda"}));
    // Despite its name, updateContacts replaces the list as well and does not merge: Dov and Eda
    // vanish, and Fen is added although the uid was unknown.
    EXPECT_FALSE(write([&](auto done) { store()->updateContacts({chatContact(8005, "Fen")}, done); }));
    EXPECT_EQ(names(), (std::vector<std::string>{"Fen"}));
    // An empty list is a valid replacement and clears the table without an error.
    EXPECT_FALSE(write([&](auto done) { store()->insertAllUser({}, done); }));
    EXPECT_TRUE(names().empty());
}

TEST_F(ChatContactsTest, FailuresCarryTheirDomain) {
    // Signed out, the store has no file to write to, so each write below fails and reports the
    // domain of its own operation.
    signOut();
    auto error = write([&](auto done) { store()->insertUsers({chatContact(8001, "Bram")}, done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "插入最近联系人用户失败");
    EXPECT_EQ(error->code(), 0);
    error = write([&](auto done) { store()->updateContact(chatContact(8001, "Bram"), done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "更新数据失败");
    error = write([&](auto done) { store()->updateContacts({chatContact(8001, "Bram")}, done); });
    ASSERT_TRUE(error);
    // The domain is the one for clearing, since updateContacts empties the table before it inserts
    // and already fails at that step.
    EXPECT_EQ(error->domain(), "清除数据失败");
    error = write([&](auto done) { store()->insertAllUser({chatContact(8001, "Bram")}, done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "批量插入全部用户信息失败");
}

}  // namespace
