/*
 * Maps JSON replies to models and back, and checks the values, the conversions and the errors on
 * the way. Each model class describes itself with a static table from key paths to members; the
 * mapper reads that table in both directions and follows it into nested models, lists and
 * dictionaries. The larger tests share one thread fixture that mixes kinds on purpose, while a
 * table of wrong inputs checks the error code and key path. The last tests reach the same mapping
 * through a class chosen at run time and from several threads at once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/StringUtil.h"
#include "network/mapping/ModelClass.h"
#include "network/mapping/ModelMapper.h"

namespace {

// A small family of models in the shape of the app's replies.
class UserModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    // Optional, so that a null sign stays distinct from an empty one.
    std::optional<std::string> sign;
    std::int32_t rank = 0;
    bool isTeam = false;
    static const ModelMapping<UserModel>& mapping();
};

const ModelMapping<UserModel>& UserModel::mapping() {
    using M = UserModel;
    // The key "lvinfo.rank" reaches into a nested dictionary, so no extra model is needed for
    // lvinfo. Only is_team has a null rule; a null for uid would fail the mapping.
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid)
                                  .field("nickname", &M::nickname)
                                  .field("sign", &M::sign)
                                  .field("lvinfo.rank", &M::rank)
                                  .field("is_team", &M::isTeam, NullMapping::AsZero);
    return table;
}

class ThreadModel : public NSObject {
public:
    std::int64_t tid = 0;
    double dateline = 0;
    float score = 0;
    std::string subject;
    Ref<UserModel> author;
    std::vector<Ref<UserModel>> praisers;
    std::map<std::string, Ref<UserModel>> moderators;
    std::vector<std::string> tags;
    Value medal;
    std::int64_t totalIn = 0;
    std::string url;
    std::vector<std::string> imageUrls;  // derived from url by its setter
    std::int64_t createdMs = 0;

    const std::string& getUrl() const { return url; }
    // Keeps imageUrls in step with url. Empty parts are skipped, so "a,,b" gives two entries and
    // an empty url gives none.
    void setUrl(std::string value) {
        url = std::move(value);
        // Without this, setting url a second time would append to the old list.
        imageUrls.clear();
        for (auto& part : str::components(url, ",")) {
            if (!part.empty()) imageUrls.push_back(std::move(part));
        }
    }
    static const ModelMapping<ThreadModel>& mapping();
};

const ModelMapping<ThreadModel>& ThreadModel::mapping() {
    using M = ThreadModel;
    // The url entry goes through its getter and setter because writing the member directly would
    // leave imageUrls empty. The created entry holds seconds in JSON and milliseconds in the
    // model: 1.25 becomes 1250 and is written back as 1.25.
    static const auto table =
        ModelMapping<M>()
            .field("tid", &M::tid)
            .field("dateline", &M::dateline)
            .field("score", &M::score)
            .field("subject", &M::subject)
            .field("author", &M::author)
            .field("praisers", &M::praisers)
            .field("moderators", &M::moderators)
            .field("tags", &M::tags)
            .field("medal", &M::medal)
            .field("totalIn", &M::totalIn, NullMapping::AsZero)
            .property("url", &M::getUrl, &M::setUrl)
            .transform(
                "created", &M::createdMs,
                [](const Value& v) -> std::optional<std::int64_t> {
                    // Returning nullopt refuses the value and fails the whole mapping with
                    // ModelMappingErrorTransform. Unlike a plain number field, this also refuses
                    // numbers given as text.
                    if (!v.is_number()) return std::nullopt;
                    // Multiplying before the cast keeps the fraction of a second; the cast then
                    // cuts off anything below a millisecond.
                    return static_cast<std::int64_t>(v.get<double>() * 1000);
                },
                [](const std::int64_t& ms) { return Value(static_cast<double>(ms) / 1000); });
    return table;
}

// A reply class inheriting its envelope from a base, as the community replies do.
class BaseReply : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    // Held as raw JSON here, so a derived reply can map the same key to a type of its own.
    Value data;
    static const ModelMapping<BaseReply>& mapping();
};

const ModelMapping<BaseReply>& BaseReply::mapping() {
    static const auto table = ModelMapping<BaseReply>()
                                  .field("code", &BaseReply::code)
                                  .field("msg", &BaseReply::msg)
                                  .field("data", &BaseReply::data);
    return table;
}

class ThreadListReply : public BaseReply {
public:
    std::vector<Ref<ThreadModel>> threads;
    static const ModelMapping<ThreadListReply>& mapping();
};

const ModelMapping<ThreadListReply>& ThreadListReply::mapping() {
    // The base entries come in first, then "data" is mapped again and replaces the inherited
    // entry. BaseReply::data still exists in the object but is no longer filled.
    static const auto table =
        ModelMapping<ThreadListReply>().inherit(BaseReply::mapping()).field("data", &ThreadListReply::threads);
    return table;
}

// Shared input with numbers as text, text as numbers, nulls in several places and one key that no
// table knows. Tests that use it depend on these exact values, so a change here must be followed
// in their expectations.
Value fullThread() {
    return Value::parse(R"({
        "tid": "1024", "dateline": 1700000000.5, "score": "4.5", "subject": 12,
        "author": {"uid": 7, "nickname": "Ann", "sign": null, "lvinfo": {"rank": "3"}, "is_team": null},
        "praisers": [{"uid": 1}, null, {"uid": "2", "nickname": 3.5}],
        "moderators": {"main": {"uid": 9}},
        "tags": ["a", 5, true],
        "medal": [1, "2"],
        "totalIn": null,
        "url": "http://a/1.png,http://a/2.png",
        "created": 1.25,
        "ignored": {"x": 1}
    })");
}

TEST(ModelMapperTest, MapsScalarsNestedModelsListsAndDictionaries) {
    Ref<NSError> error;
    auto thread = ModelMapper::modelOfClass<ThreadModel>(fullThread(), &error);
    // The message is evaluated only when the assertion fails, so a null error does no harm on
    // success.
    ASSERT_TRUE(thread) << error->localizedDescription();
    EXPECT_EQ(thread->tid, 1024);            // number given as text
    EXPECT_DOUBLE_EQ(thread->dateline, 1700000000.5);
    EXPECT_FLOAT_EQ(thread->score, 4.5f);
    EXPECT_EQ(thread->subject, "12");        // text given as number
    ASSERT_TRUE(thread->author);
    EXPECT_EQ(thread->author->nickname, "Ann");
    EXPECT_FALSE(thread->author->sign.has_value());  // null: absent
    EXPECT_EQ(thread->author->rank, 3);             // dotted key path
    EXPECT_FALSE(thread->author->isTeam);           // null as 0
    ASSERT_EQ(thread->praisers.size(), 2u);         // null element dropped
    EXPECT_EQ(thread->praisers[1]->uid, 2);
    EXPECT_EQ(thread->praisers[1]->nickname, "3.5");
    EXPECT_EQ(thread->moderators.at("main")->uid, 9);
    // Each element is turned into text on its own; true becomes "1", not "true".
    EXPECT_EQ(thread->tags, (std::vector<std::string>{"a", "5", "1"}));
    EXPECT_EQ(thread->medal, Value::parse(R"([1,"2"])"));  // raw, as received
    EXPECT_EQ(thread->totalIn, 0);
    EXPECT_EQ(thread->imageUrls, (std::vector<std::string>{"http://a/1.png", "http://a/2.png"}));
    EXPECT_EQ(thread->createdMs, 1250);
}

TEST(ModelMapperTest, MissingKeysLeaveDefaults) {
    // A null on the way to lvinfo.rank counts as a missing key, so rank keeps its default. Text in
    // the same place is an error, as the PathThroughNonDictionary case shows.
    auto user = ModelMapper::modelOfClass<UserModel>(Value::parse(R"({"lvinfo": null})"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->uid, 0);
    EXPECT_EQ(user->nickname, "");
    EXPECT_FALSE(user->sign);
    EXPECT_EQ(user->rank, 0);
}

struct WrongCase {
    const char* name;
    const char* json;
    long code;
    // Dotted path from the root of the reply to the bad value, with list positions counted from 0.
    const char* keyPath;
};

class ModelMapperWrongKindTest : public ::testing::TestWithParam<WrongCase> {};

TEST_P(ModelMapperWrongKindTest, FailsTheWholeMappingAndNamesThePlace) {
    Ref<NSError> error;
    auto reply = ModelMapper::modelOfClass<ThreadListReply>(Value::parse(GetParam().json), &error);
    EXPECT_FALSE(reply);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), ModelMappingErrorDomain);
    EXPECT_EQ(error->code(), GetParam().code);
    EXPECT_EQ(error->userInfo()["keyPath"], GetParam().keyPath);
    // The class named is the one asked for at the top, even when the bad value lies in a nested
    // ThreadModel or UserModel.
    EXPECT_EQ(error->userInfo()["className"], "ThreadListReply");
    EXPECT_NE(error->localizedDescription().find(GetParam().keyPath), std::string::npos);
}

// The last argument names each test after its case, so names must be unique and free of spaces and
// punctuation. In DeepWrongKind the second thread's first praiser has a list as uid, which gives
// data.1.praisers.0.uid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelMapperWrongKindTest,
    ::testing::Values(
        WrongCase{"ObjectIntoNumber", R"({"code": {"x": 1}})", ModelMappingErrorWrongKind, "code"},
        WrongCase{"ListIntoText", R"({"msg": [1]})", ModelMappingErrorWrongKind, "msg"},
        WrongCase{"TextIntoList", R"({"data": "oops"})", ModelMappingErrorWrongKind, "data"},
        WrongCase{"NumberIntoModel", R"({"data": [{"author": 5}]})", ModelMappingErrorWrongKind, "data.0.author"},
        WrongCase{"DeepWrongKind", R"({"data": [{"tid": 1}, {"praisers": [{"uid": [1]}]}]})",
                  ModelMappingErrorWrongKind, "data.1.praisers.0.uid"},
        WrongCase{"PathThroughNonDictionary", R"({"data": [{"author": {"lvinfo": "x"}}]})",
                  ModelMappingErrorWrongKind, "data.0.author.lvinfo.rank"},
        WrongCase{"NullIntoNumber", R"({"code": null})", ModelMappingErrorNullNumber, "code"},
        WrongCase{"TransformerRefuses", R"({"data": [{"created": "soon"}]})", ModelMappingErrorTransform,
                  "data.0.created"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelMapperTest, DerivedTablesInheritAndReplaceKeyPaths) {
    auto reply = ModelMapper::modelOfClass<ThreadListReply>(
        Value::parse(R"({"code": "10029", "msg": "again", "data": [{"tid": 1}, {"tid": 2}]})"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 10029);
    EXPECT_EQ(reply->msg, "again");
    EXPECT_TRUE(reply->data.is_null());  // "data" maps to the derived list instead
    ASSERT_EQ(reply->threads.size(), 2u);
    EXPECT_EQ(reply->threads[1]->tid, 2);
}

TEST(ModelMapperTest, ListsMapElementByElement) {
    Ref<NSError> error;
    // A null element is dropped, so uid 2 moves up to index 1. An element of another kind, like
    // the 3 below, fails the whole list and is reported by its position.
    auto users = ModelMapper::modelsOfClass<UserModel>(Value::parse(R"([{"uid": 1}, null, {"uid": 2}])"), &error);
    ASSERT_TRUE(users);
    ASSERT_EQ(users->size(), 2u);
    EXPECT_EQ((*users)[1]->uid, 2);

    EXPECT_FALSE(ModelMapper::modelsOfClass<UserModel>(Value::parse(R"([{"uid": 1}, 3])"), &error));
    EXPECT_EQ(error->userInfo()["keyPath"], "1");
    // The outer kind must match the call: a dictionary is refused where a list is wanted, and a
    // list where a single model is wanted.
    EXPECT_FALSE(ModelMapper::modelsOfClass<UserModel>(Value::parse(R"({"uid": 1})"), &error));
    EXPECT_FALSE(ModelMapper::modelOfClass<UserModel>(Value::parse("[]"), &error));
    EXPECT_EQ(error->code(), ModelMappingErrorWrongKind);
}

TEST(ModelMapperTest, ModelsWriteBackToDictionariesThatMapToTheSameModel) {
    auto thread = ModelMapper::modelOfClass<ThreadModel>(fullThread());
    ASSERT_TRUE(thread);
    const Value written = ModelMapper::JSONDictionaryFromModel(*thread);
    EXPECT_EQ(written["tid"], 1024);
    EXPECT_EQ(written["subject"], "12");
    EXPECT_EQ(written["author"]["lvinfo"]["rank"], 3);  // dotted path written nested
    EXPECT_TRUE(written["author"]["sign"].is_null());
    EXPECT_EQ(written["created"], 1.25);
    EXPECT_FALSE(written.contains("ignored"));

    auto again = ModelMapper::modelOfClass<ThreadModel>(written);
    ASSERT_TRUE(again);
    // Comparing the written forms covers nested models by value, where comparing the models would
    // need an equality of their own.
    EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*again), written);
    EXPECT_EQ(again->imageUrls, thread->imageUrls);  // the parsing setter ran again
}

TEST(ModelClassTest, MapsThroughAClassChosenAtRunTime) {
    const ModelClass cls = ModelClass::of<UserModel>();
    EXPECT_TRUE(cls);
    // A default-constructed ModelClass names no class and tests false.
    EXPECT_FALSE(ModelClass());
    EXPECT_EQ(cls, ModelClass::of<UserModel>());
    EXPECT_EQ(cls.name(), "UserModel");

    auto model = cls.modelFromJSONDictionary(Value::parse(R"({"uid": 5})"));
    // The result is typed only at run time, so it is cast back to UserModel before its members are
    // read.
    ASSERT_TRUE(as<UserModel>(model));
    EXPECT_EQ(as<UserModel>(model)->uid, 5);

    Ref<NSError> error;
    auto list = cls.modelsFromJSONArray(Value::parse(R"([{"uid": 1}, {"uid": 2}])"), &error);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->itemsAs<UserModel>().size(), 2u);
    // The empty dictionary is no number, so the second element fails and the path joins its index
    // with the key: 1.uid.
    EXPECT_FALSE(cls.modelsFromJSONArray(Value::parse(R"([{"uid": 1}, {"uid": {}}])"), &error));
    EXPECT_EQ(error->userInfo()["keyPath"], "1.uid");

    EXPECT_EQ(cls.JSONDictionaryFromModel(*model).value()["uid"], 5);
    // A ModelClass writes only models of its own class; a BaseReply handed to the UserModel class
    // gives no value and an error.
    EXPECT_FALSE(cls.JSONDictionaryFromModel(BaseReply(), &error));
    EXPECT_EQ(error->code(), ModelMappingErrorWrongClass);
}

// Run by itself, this test also has the workers race to build the static mapping tables, which C++
// initialises exactly once even then.
TEST(ModelMapperTest, MapsConcurrentlyOnBackgroundThreads) {
    // Starts data as an empty list so that threads can be pushed onto it.
    Value reply{{"code", 0}, {"data", Value::array()}};
    for (int i = 0; i < 200; ++i) reply["data"].push_back(fullThread());
    std::vector<std::thread> workers;
    std::atomic<int> mapped{0};
    for (int t = 0; t < 4; ++t) {
        // Captures by reference: the workers only read reply, and mapped is atomic. Both outlive
        // the threads because all are joined before the test ends.
        workers.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                auto model = ModelMapper::modelOfClass<ThreadListReply>(reply);
                // Looks at the last thread's nested rank, so a reply counts only if mapping got
                // through to the end of the list.
                if (model && model->threads.size() == 200 && model->threads[199]->author->rank == 3) ++mapped;
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // Four workers times five rounds; the count is complete only after the joins above.
    EXPECT_EQ(mapped.load(), 20);
}

}  // namespace
