// Chat contacts: the peers' profiles by uid.
#include "ChatStoreTestSupport.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace {
Ref<OVChatUserInfoEntity> chatContact(std::int64_t uid, const std::string& name, std::vector<std::int64_t> medals = {}) {
    return New<OVChatUserInfoEntity>(uid, "http://media.test/" + name + ".png", 1, name, "sign of " + name,
                                     std::move(medals));
}

class ChatContactsTest : public ChatStoreTest {
protected:
    Ref<NSError> write(const std::function<void(OVChatDatabaseUtil::ErrorCompletion)>& start) {
        std::optional<Ref<NSError>> result;
        start([&](const Ref<NSError>& error) { result = error; });
        EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }
    Ref<OVChatUserInfoEntity> find(std::int64_t uid) {
        std::optional<Ref<OVChatUserInfoEntity>> result;
        store()->getUserFromID(uid, [&](const auto& contact) { result = contact; });
        EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }
    std::vector<std::string> names() {
        std::optional<OVChatDatabaseUtil::Contacts> result;
        store()->loadContactsCompletion([&](const auto& contacts) { result = contacts; });
        EXPECT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
        std::vector<std::string> out;
        for (const auto& c : result.value_or(OVChatDatabaseUtil::Contacts{})) out.push_back(c->nickname.value_or(""));
        return out;
    }
};

TEST_F(ChatContactsTest, ContactsAreKeptByUid) {
    EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(8001, "Bram", {7, 9})}, done); }));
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
    std::int64_t uid = 8100;
    for (const Case& c : cases) {
        EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(uid, "M", c.medals)}, done); }));
        auto found = find(uid);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->medals, c.medals);
        ++uid;
    }
}

TEST_F(ChatContactsTest, UpdatesAndReplacements) {
    EXPECT_FALSE(write([&](auto done) { store()->insertUsers({chatContact(8001, "Bram")}, done); }));
    auto changed = chatContact(8001, "Bran", {5});
    EXPECT_FALSE(write([&](auto done) { store()->updateContact(changed, done); }));
    EXPECT_EQ(find(8001)->nickname, "Bran");
    EXPECT_EQ(find(8001)->medals, (std::vector<std::int64_t>{5}));
    // Updating an unknown uid inserts nothing.
    EXPECT_FALSE(write([&](auto done) { store()->updateContact(chatContact(8009, "Nobody"), done); }));
    EXPECT_FALSE(find(8009));

    EXPECT_FALSE(write([&](auto done) { store()->insertAllUser({chatContact(8003, "Dov"), chatContact(8004, "Eda")}, done); }));
    EXPECT_EQ(names(), (std::vector<std::string>{"Dov", "Eda"}));
    EXPECT_FALSE(write([&](auto done) { store()->updateContacts({chatContact(8005, "Fen")}, done); }));
    EXPECT_EQ(names(), (std::vector<std::string>{"Fen"}));
    EXPECT_FALSE(write([&](auto done) { store()->insertAllUser({}, done); }));
    EXPECT_TRUE(names().empty());
}

TEST_F(ChatContactsTest, FailuresCarryTheirDomain) {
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
    EXPECT_EQ(error->domain(), "清除数据失败");
    error = write([&](auto done) { store()->insertAllUser({chatContact(8001, "Bram")}, done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "批量插入全部用户信息失败");
}

}  // namespace
