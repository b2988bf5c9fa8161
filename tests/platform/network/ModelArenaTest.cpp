// Models of one mapping share blocks of memory that live as long as any of
// them: models kept alone, copies of their references, weak references,
// failed mappings, nested mappings and replies released on other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "network/mapping/ModelArena.h"
#include "network/mapping/ModelClass.h"
#include "network/mapping/ModelMapper.h"

namespace {

// The arena open while a field was set, to see where a model was mapped.
thread_local ModelArena* tArenaTestSeen = nullptr;

class ArenaTestUser : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    // Stays null when the JSON has no nickname, since only that setter records it. It does not
    // hold the arena, so follow it only while some model of the same mapping is alive.
    ModelArena* arena = nullptr;
    bool initialised = false;

    const std::string& getNickname() const { return nickname; }
    // Runs in the middle of the mapping, when current() is the arena the models are being made in.
    // Called after the mapping it would record null.
    void setNickname(std::string value) {
        nickname = std::move(value);
        arena = ModelArena::current();
    }
    static const ModelMapping<ArenaTestUser>& mapping();

protected:
    // Proves that models placed in an arena still go through the usual initialisation.
    void didInit() override {
        NSObject::didInit();
        initialised = true;
    }
};

const ModelMapping<ArenaTestUser>& ArenaTestUser::mapping() {
    using M = ArenaTestUser;
    // A function-local static, built once at first use even when two threads map at the same time.
    // The nickname is a property and not a plain field so that the mapper goes through the setter
    // that notes the arena.
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid)
                                  .property("nickname", &M::getNickname, &M::setNickname)
                                  .field("avatar", &M::avatar);
    return table;
}

class ArenaTestReply : public NSObject {
public:
    std::int64_t code = 0;
    std::vector<Ref<ArenaTestUser>> users;
    Ref<ArenaTestUser> owner;
    // Mapped by a converter that maps a reply of its own inside this one.
    std::int64_t innerUid = 0;
    static const ModelMapping<ArenaTestReply>& mapping();
};

const ModelMapping<ArenaTestReply>& ArenaTestReply::mapping() {
    using M = ArenaTestReply;
    static const auto table = ModelMapping<M>()
                                  .field("code", &M::code)
                                  .field("users", &M::users)
                                  .field("owner", &M::owner)
                                  .transform("inner", &M::innerUid, [](const Value& v) -> std::optional<std::int64_t> {
                                      // A value that is no text gives 0 instead of failing; a text
                                      // that does not map to a user refuses the value.
                                      if (!v.is_string()) return std::int64_t{0};
                                      auto inner = ModelMapper::modelOfJSONText<ArenaTestUser>(v.get<std::string>());
                                      if (!inner) return std::nullopt;
                                      // Taken before inner goes out of scope. The address is kept
                                      // for comparing, not for use.
                                      tArenaTestSeen = inner->arena;
                                      return inner->uid;
                                  });
    return table;
}

// Users numbered from `from` to from + count - 1, so arenaTestUsers(2) holds uids 0 and 1. Each
// one has a nickname, which is what makes its arena known.
std::string arenaTestUsers(int count, int from = 0) {
    std::string text = "[";
    for (int i = from; i < from + count; ++i) {
        // Compared with `from` and not with 0, because the first user takes no comma whatever its
        // number.
        if (i > from) text += ',';
        text += R"({"uid": )" + std::to_string(i) + R"(, "nickname": "玩家)" + std::to_string(i) +
                R"(", "avatar": "http://127.0.0.1:18089/avatar/)" + std::to_string(i) + R"(.jpg"})";
    }
    return text + "]";
}

// The users come last, so the text ends in "]}"; the test of failed mappings inserts an element
// just before those two characters. The owner's uid of -1 differs from that of every user in the
// list.
std::string arenaTestReply(int users) {
    return R"({"code": 7, "owner": {"uid": -1, "nickname": "owner"}, "users": )" + arenaTestUsers(users) + "}";
}

// All three fields carry the number, so memory reused by another model shows up as a wrong text or
// uid.
void expectArenaTestUser(const ArenaTestUser& user, int i) {
    EXPECT_EQ(user.uid, i);
    EXPECT_EQ(user.nickname, "玩家" + std::to_string(i));
    EXPECT_EQ(user.avatar, "http://127.0.0.1:18089/avatar/" + std::to_string(i) + ".jpg");
    EXPECT_TRUE(user.initialised);
}

TEST(ModelArenaTest, ModelsOfOneReplyShareAnArenaThatOutlivesTheOthers) {
    // Counts are compared with this start and not with zero, so arenas already alive elsewhere do
    // not matter.
    const std::size_t before = ModelArena::aliveCount();
    Ref<ArenaTestUser> kept;
    Weak<ArenaTestUser> watched;
    {
        // Enough users for several blocks.
        auto reply = ModelMapper::modelOfJSONText<ArenaTestReply>(arenaTestReply(3000));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->users.size(), 3000u);
        ModelArena* arena = reply->owner->arena;
        ASSERT_NE(arena, nullptr);
        // Makes sure the 3000 users really spread over several blocks; with a single block the
        // test would not show that a kept user holds all of them.
        EXPECT_GT(arena->blockCount(), 3u);
        for (const auto& user : reply->users) ASSERT_EQ(user->arena, arena);
        EXPECT_EQ(ModelArena::current(), nullptr) << "closed once the mapping is over";
        // One arena for the reply, its owner and 3000 users together.
        EXPECT_EQ(ModelArena::aliveCount(), before + 1);
        kept = reply->users[1234];
        watched = reply->users[2999];
    }
    // The reply, its other models and the document are gone; the arena is not.
    EXPECT_EQ(ModelArena::aliveCount(), before + 1);
    // The reply's list had the only strong reference to user 2999, so that model is gone though
    // its memory is not.
    EXPECT_TRUE(watched.expired());
    // Other replies mapped meanwhile take other memory.
    for (int round = 0; round < 3; ++round) ASSERT_TRUE(ModelMapper::modelOfJSONText<ArenaTestReply>(arenaTestReply(500)));
    expectArenaTestUser(*kept, 1234);
    // The model can still give out a strong reference to itself when it is the last one left of
    // its reply.
    EXPECT_EQ(kept->selfRef<ArenaTestUser>(), kept);

    // Copies of the reference hold it too; the last one frees the arena.
    Ref<ArenaTestUser> copy = kept;
    // With `kept` and `copy` there are seven references; after those two are cleared the five in
    // the list carry the model.
    std::vector<Ref<ArenaTestUser>> copies(5, kept);
    kept = nullptr;
    copy = nullptr;
    expectArenaTestUser(*copies.back(), 1234);
    EXPECT_EQ(ModelArena::aliveCount(), before + 1);
    copies.clear();
    // A weak reference to a model that is gone still holds the arena.
    EXPECT_EQ(ModelArena::aliveCount(), before + 1);
    watched.reset();
    EXPECT_EQ(ModelArena::aliveCount(), before);
}

TEST(ModelArenaTest, AWeakReferenceKeepsTheArenaUntilItGoes) {
    const std::size_t before = ModelArena::aliveCount();
    Weak<ArenaTestUser> weak;
    {
        auto reply = ModelMapper::modelOfJSONText<ArenaTestReply>(arenaTestReply(10));
        ASSERT_TRUE(reply);
        weak = reply->users[3];
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock());
    // The weak reference's count lives in the arena.
    EXPECT_EQ(ModelArena::aliveCount(), before + 1);
    weak.reset();
    EXPECT_EQ(ModelArena::aliveCount(), before);
}

TEST(ModelArenaTest, FailedMappingsAndEveryEntryPointFreeTheirArenas) {
    const std::size_t before = ModelArena::aliveCount();
    // The last user does not map: the models made until then are freed.
    std::string text = arenaTestReply(200);
    // Two characters before the end is just inside the list's closing bracket, so the bad user
    // comes after 200 good ones. A list cannot go into the integer uid, which gives the wrong-kind
    // error.
    text.insert(text.size() - 2, R"(, {"uid": [1]})");
    Ref<NSError> error;
    EXPECT_FALSE(ModelMapper::modelOfJSONText<ArenaTestReply>(text, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ModelMappingErrorWrongKind);
    EXPECT_EQ(ModelArena::aliveCount(), before);

    // Parsed once and handed to three entry points, so any difference between them comes from the
    // mapper.
    const Value users = *JsonReader::parse(arenaTestUsers(50));
    {
        auto fromValue = ModelMapper::modelOfClass<ArenaTestReply>(Value{{"users", users}});
        auto list = ModelMapper::modelsOfClass<ArenaTestUser>(users);
        auto models = ModelClass::of<ArenaTestUser>().modelsFromJSONArray(users);
        ASSERT_TRUE(fromValue && list && models);
        ASSERT_EQ(list->size(), 50u);
        ASSERT_EQ(models->items.size(), 50u);
        // One arena per call, shared by the elements of a list.
        EXPECT_NE(fromValue->users[0]->arena, nullptr);
        // First and last element are compared, since a list that opened an arena per element would
        // differ there.
        EXPECT_EQ((*list)[0]->arena, (*list)[49]->arena);
        auto first = as<ArenaTestUser>(models->items[0]);
        auto last = as<ArenaTestUser>(models->items[49]);
        EXPECT_EQ(first->arena, last->arena);
        EXPECT_NE(first->arena, (*list)[0]->arena);
        expectArenaTestUser(*last, 49);
        // Three calls, three arenas. They are counted while all the results are still in scope.
        EXPECT_EQ(ModelArena::aliveCount(), before + 3);
    }
    EXPECT_EQ(ModelArena::aliveCount(), before);
}

TEST(ModelArenaTest, AMappingInsideAMappingSharesItsArena) {
    const std::size_t before = ModelArena::aliveCount();
    // The variable is per thread and outlives a test, so an earlier mapping's address has to be
    // cleared.
    tArenaTestSeen = nullptr;
    auto reply = ModelMapper::modelOfJSONText<ArenaTestReply>(
        R"({"owner": {"nickname": "o"}, "inner": "{\"uid\": 42, \"nickname\": \"i\"}"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->innerUid, 42);
    // The owner's nickname is there so that its setter records the outer arena; the inner user
    // recorded its own through the converter.
    EXPECT_EQ(tArenaTestSeen, reply->owner->arena);
    EXPECT_EQ(ModelArena::aliveCount(), before + 1);
    reply = nullptr;
    EXPECT_EQ(ModelArena::aliveCount(), before);
}

TEST(ModelArenaTest, RepliesMappedOnTwoThreadsAreReleasedOnTheOther) {
    const std::size_t before = ModelArena::aliveCount();
    constexpr int kRounds = 20;
    // One list per thread, so the mappers need no lock. The counter is shared by both and is
    // therefore atomic.
    std::vector<Ref<ArenaTestReply>> mapped[2];
    std::atomic<int> good{0};
    {
        std::vector<std::thread> mappers;
        for (int t = 0; t < 2; ++t) {
            mappers.emplace_back([&, t] {
                // 300 users on one thread and 301 on the other, so a reply that landed with the
                // wrong thread has the wrong size.
                const std::string text = arenaTestReply(300 + t);
                for (int round = 0; round < kRounds; ++round) {
                    auto reply = ModelMapper::modelOfJSONText<ArenaTestReply>(text);
                    // Has to come before the push, which moves the reply away.
                    if (reply && reply->users.size() == static_cast<std::size_t>(300 + t)) ++good;
                    mapped[t].push_back(std::move(reply));
                }
            });
        }
        for (auto& mapper : mappers) mapper.join();
    }
    EXPECT_EQ(good.load(), 2 * kRounds);
    EXPECT_EQ(ModelArena::aliveCount(), before + 2 * kRounds);
    // Each thread drops the other's replies, keeping one user of each.
    std::vector<Ref<ArenaTestUser>> kept[2];
    {
        std::vector<std::thread> releasers;
        for (int t = 0; t < 2; ++t) {
            releasers.emplace_back([&, t] {
                // Thread 0 takes the replies thread 1 mapped and the reverse, so memory is
                // released on a thread that did not allocate it.
                for (auto& reply : mapped[1 - t]) {
                    // The user is copied before its reply is dropped; index 299 exists in both
                    // sizes. From here on that user alone holds the arena.
                    kept[t].push_back(reply->users[299]);
                    reply = nullptr;
                }
            });
        }
        for (auto& releaser : releasers) releaser.join();
    }
    for (const auto& users : kept) {
        for (const auto& user : users) expectArenaTestUser(*user, 299);
    }
    // Still 40 more than at the start: one kept user is enough for each of the 2 * 20 arenas.
    EXPECT_EQ(ModelArena::aliveCount(), before + 2 * kRounds);
    // The last references go on the main thread, which neither mapped nor released the replies.
    kept[0].clear();
    kept[1].clear();
    EXPECT_EQ(ModelArena::aliveCount(), before);
}

}  // namespace
