// Mapping straight from JSON text (the parsed document read in place) gives
// the same model or the same error as reading the text into a Value first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/JsonReader.h"
#include "foundation/StringUtil.h"
#include "network/mapping/ModelMapper.h"

namespace {

class TextMapUser : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    // Tells "no value" from an empty text: a null leaves it unset, and it is written back as null.
    std::optional<std::string> sign;
    std::int32_t rank = 0;
    std::string rankName;
    bool isTeam = false;
    std::uint64_t big = 0;
    static const ModelMapping<TextMapUser>& mapping();
};

const ModelMapping<TextMapUser>& TextMapUser::mapping() {
    using M = TextMapUser;
    // A dotted name walks through nested dictionaries, so "lvinfo.rank" reads rank inside lvinfo.
    // Where a NullMapping is given, a null follows that rule; without one, a null for a plain
    // number fails the mapping.
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid)
                                  .field("nickname", &M::nickname, NullMapping::NullTextAsEmpty)
                                  .field("sign", &M::sign)
                                  .field("lvinfo.rank", &M::rank)
                                  .field("lvinfo.rankname", &M::rankName)
                                  .field("is_team", &M::isTeam, NullMapping::AsZero)
                                  .field("big", &M::big);
    return table;
}

class TextMapBase : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    // Keeps the whole dictionary under "data" as it came, while the derived class also maps single
    // entries below the same key. One part of the text is thus read twice, raw and by path.
    Value data;
    static const ModelMapping<TextMapBase>& mapping();
};

const ModelMapping<TextMapBase>& TextMapBase::mapping() {
    static const auto table = ModelMapping<TextMapBase>()
                                  .field("code", &TextMapBase::code)
                                  .field("msg", &TextMapBase::msg)
                                  .field("data", &TextMapBase::data);
    return table;
}

// Gathers the mapper's features in one class, so a row can exercise any of them: inherited fields,
// paths, lists, maps, nested models, raw values, JSON inside texts, a setter and a converter.
class TextMapReply : public TextMapBase {
public:
    double ratio = 0;
    std::int64_t minus = 0;
    std::vector<Ref<TextMapUser>> users;
    std::vector<Ref<TextMapUser>> looseUsers;
    std::map<std::string, Ref<TextMapUser>> byName;
    Ref<TextMapUser> owner;
    std::vector<std::string> tags;
    std::vector<std::int64_t> numbers;
    Value extra;
    Value inText;
    std::string url;
    std::vector<std::string> parts;  // derived from url by its setter
    std::int64_t createdMs = 0;

    const std::string& getUrl() const { return url; }
    // A url of "a,b" gives two parts. The table has no entry for parts, so the written-back JSON
    // does not show them and the test compares them on their own.
    void setUrl(std::string value) {
        url = std::move(value);
        parts = str::components(url, ",");
    }
    static const ModelMapping<TextMapReply>& mapping();
};

const ModelMapping<TextMapReply>& TextMapReply::mapping() {
    using M = TextMapReply;
    // Takes over the base's entries first, then adds its own. The jsonString entries read JSON
    // packed into a text, such as "[1, 2]", and the rows also send them plain JSON, which maps as
    // well.
    static const auto table =
        ModelMapping<M>()
            .inherit(TextMapBase::mapping())
            .field("data.ratio", &M::ratio)
            .field("data.minus", &M::minus, NullMapping::AsMinusOne)
            .field("data.users", &M::users)
            .field("data.loose", &M::looseUsers, NullMapping::DropBadElements)
            .field("data.byName", &M::byName)
            .field("owner", &M::owner)
            .field("tags", &M::tags)
            .jsonString("numbers", &M::numbers)
            .field("extra", &M::extra)
            .jsonString("inText", &M::inText)
            .property("url", &M::getUrl, &M::setUrl)
            .transform(
                "created", &M::createdMs,
                [](const Value& v) -> std::optional<std::int64_t> {
                    // No value means refusal: the whole mapping fails, as the row with "soon"
                    // expects.
                    if (!v.is_number()) return std::nullopt;
                    // Seconds become whole milliseconds, so 1.25 is stored as 1250; the second
                    // function divides by 1000 and writes 1.25 back.
                    return static_cast<std::int64_t>(v.get<double>() * 1000);
                },
                [](const std::int64_t& ms) { return Value(static_cast<double>(ms) / 1000); });
    return table;
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// The json is a C string and would end at a NUL, which is why that case has a test of its own
// further down.
struct TextMapRow {
    const char* name;
    const char* json;
    bool maps;
};

class ModelMapperFromTextTest : public ::testing::TestWithParam<TextMapRow> {};

// Maps one text by both ways and compares the outcomes. A row states only whether it maps, not to
// what; that the values themselves are right is for the tests below.
TEST_P(ModelMapperFromTextTest, GivesWhatTheValuePathGives) {
    const std::string text = GetParam().json;
    Ref<NSError> fromTextError;
    auto fromText = ModelMapper::modelOfJSONText<TextMapReply>(text, &fromTextError);
    const auto parsed = JsonReader::parse(text);
    // The reference way needs a parsed Value, so a text that is no JSON cannot be a row here.
    ASSERT_TRUE(parsed) << "every row is JSON";
    Ref<NSError> viaValueError;
    auto viaValue = ModelMapper::modelOfClass<TextMapReply>(*parsed, &viaValueError);

    // Both ways are held to the row's own expectation, since two equally wrong outcomes would
    // still agree with each other.
    ASSERT_EQ(bool(fromText), GetParam().maps) << (fromTextError ? fromTextError->localizedDescription() : "");
    ASSERT_EQ(bool(viaValue), GetParam().maps);
    if (fromText) {
        // Writing both models back and comparing the texts covers every mapped field at once,
        // nested models included.
        EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*fromText).dump(),
                  ModelMapper::JSONDictionaryFromModel(*viaValue).dump());
        EXPECT_EQ(fromText->parts, viaValue->parts);  // the setter ran
        EXPECT_FALSE(fromTextError);
        // What follows is for the rows that must fail.
        return;
    }
    ASSERT_TRUE(fromTextError);
    ASSERT_TRUE(viaValueError);
    // Domain, code, wording and details are all compared, so an error must also name the same
    // place in the JSON whichever way it was found.
    EXPECT_EQ(fromTextError->domain(), viaValueError->domain());
    EXPECT_EQ(fromTextError->code(), viaValueError->code());
    EXPECT_EQ(fromTextError->localizedDescription(), viaValueError->localizedDescription());
    EXPECT_EQ(fromTextError->userInfo(), viaValueError->userInfo());
}

// The rows that must map come first, those that must fail after them, from a wrong kind deep in a
// list to a root that is no dictionary. The mapping rows stress what a reader in place can easily
// get wrong: repeated keys, numbers at the edge of 64 bits or beyond, negative zero, a byte order
// mark and JSON inside a text. The function at the end takes the row's name as the test's suffix,
// so a failure names its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModelMapperFromTextTest,
    ::testing::Values(
        TextMapRow{"Everything", R"json({
            "code": "7", "msg": 12.5,
            "data": {"ratio": "0.25", "minus": null,
                     "users": [{"uid": "1", "nickname": "(null)", "sign": null, "lvinfo": {"rank": "3", "rankname": "骑士"}},
                               null, {"uid": 2.9, "nickname": true, "is_team": null, "big": "18446744073709551615"}],
                     "loose": [{"uid": 1}, 5, {"uid": {}}, {"uid": 2}],
                     "byName": {"a": {"uid": 4}, "b": null}},
            "owner": {"uid": 9, "lvinfo": null},
            "tags": ["a", 5, true, null, 1.5],
            "numbers": "[1, \"2\", 3.7]",
            "extra": {"k": [1, {"z": null}], "k2": -0.0},
            "inText": "{\"x\": 1}",
            "url": "http://a/1.png,http://a/2.png",
            "created": 1.25,
            "ignored": {"deep": [[[1]]]}
        })json", true},
        TextMapRow{"DuplicateKeysLastWins", R"({"code": 1, "owner": {"uid": 1}, "code": 2, "owner": {"uid": 3, "uid": 4},
                                               "data": {"users": [{"uid": 1}], "users": [], "ratio": 2}})", true},
        TextMapRow{"DuplicateKeysInsideAPath", R"({"data": {"ratio": 1}, "data": {"minus": 3}})", true},
        TextMapRow{"DuplicateKeysInAMapField", R"({"data": {"byName": {"a": {"uid": 1}, "a": null, "b": {"uid": 2}}}})", true},
        TextMapRow{"NullOnTheWay", R"({"data": null, "owner": null})", true},
        TextMapRow{"EmptyDictionary", "{}", true},
        TextMapRow{"NegativeZeroIsTypedByTheReader", R"({"code": -0, "extra": [-0, 0], "msg": -0})", true},
        TextMapRow{"NumbersAndFlagsOfEveryKind", R"({"code": 18446744073709551615, "msg": -12,
                                     "data": {"ratio": -3, "minus": 9223372036854775807,
                                              "users": [{"uid": -9223372036854775808, "is_team": -2, "lvinfo": {"rank": 1e3}},
                                                        {"uid": 1.5e300, "is_team": 0.5, "big": 18446744073709551615},
                                                        {"uid": -1e300, "is_team": 18446744073709551615, "nickname": 1.25},
                                                        {"uid": " \t 12x", "is_team": "yes", "big": 7, "nickname": false}]},
                                     "tags": [18446744073709551615, -1, 0, 2.5e-7]})", true},
        TextMapRow{"IntegerBeyond64Bits", R"({"code": 123456789012345678901234567890, "extra": 1e30})", true},
        TextMapRow{"ByteOrderMark", "\xEF\xBB\xBF{\"code\": 5}", true},
        TextMapRow{"JsonStringNotJson", R"({"numbers": "[1,", "inText": ""})", true},
        TextMapRow{"JsonStringSentAsJson", R"({"numbers": [4, 5], "inText": {"y": 2}})", true},
        TextMapRow{"WrongKindDeep", R"({"data": {"users": [{"uid": 1}, {"uid": [1]}]}})", false},
        TextMapRow{"PathThroughNonDictionary", R"({"owner": {"lvinfo": "x"}})", false},
        TextMapRow{"PathStartsAtNonDictionary", R"({"data": [1, 2]})", false},
        TextMapRow{"NullIntoNumber", R"({"code": null})", false},
        TextMapRow{"NegativeIntoUnsigned", R"({"owner": {"big": -1}})", false},
        TextMapRow{"TextNotUnsigned", R"({"owner": {"big": "12x"}})", false},
        TextMapRow{"ListIntoText", R"({"msg": [1]})", false},
        TextMapRow{"DictionaryIntoFlag", R"({"owner": {"is_team": {}}})", false},
        TextMapRow{"TextIntoList", R"({"tags": "a"})", false},
        TextMapRow{"NumberIntoModel", R"({"owner": 5})", false},
        TextMapRow{"ListIntoMap", R"({"data": {"byName": [1]}})", false},
        TextMapRow{"TransformerRefuses", R"({"created": "soon"})", false},
        TextMapRow{"NotADictionary", R"([{"code": 1}])", false},
        TextMapRow{"ScalarRoot", "42", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain fields are read by their kind; a derived table that replaces a
// base's plain field (by a converter, a setter or another member) reads the
// replacement, from the text as through a Value.
class TextMapPlainBase : public NSObject {
public:
    std::int64_t id = 0;
    std::int32_t level = 0;
    double score = 0;
    bool on = false;
    std::string name;
    static const ModelMapping<TextMapPlainBase>& mapping();
};

const ModelMapping<TextMapPlainBase>& TextMapPlainBase::mapping() {
    using M = TextMapPlainBase;
    // No null rules, setters or converters here, so each entry can be read by the kind of its
    // member alone.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id)
                                  .field("level", &M::level)
                                  .field("score", &M::score)
                                  .field("on", &M::on)
                                  .field("name", &M::name);
    return table;
}

class TextMapPlainDerived : public TextMapPlainBase {
public:
    std::string label;
    std::int64_t otherId = 0;
    const std::string& getLabel() const { return label; }
    // The brackets show that the value came through the setter.
    void setLabel(std::string value) { label = "<" + value + ">"; }
    static const ModelMapping<TextMapPlainDerived>& mapping();
};

const ModelMapping<TextMapPlainDerived>& TextMapPlainDerived::mapping() {
    using M = TextMapPlainDerived;
    // An entry added for a key the base already has takes that entry's place. So "name" now goes
    // through a converter, "on" fills label and "id" fills otherId, while "level" and "score" stay
    // as inherited.
    static const auto table = ModelMapping<M>()
                                  .inherit(TextMapPlainBase::mapping())
                                  .transform(
                                      "name", &M::name,
                                      [](const Value& v) -> std::optional<std::string> {
                                          if (!v.is_string()) return std::nullopt;
                                          return "converted " + v.get<std::string>();
                                      })
                                  .property("on", &M::getLabel, &M::setLabel)
                                  .field("id", &M::otherId);
    return table;
}

TEST(ModelMapperTextTest, DerivedTablesReplacePlainFieldsOfTheirBase) {
    // Numbers sent as texts are meant: "77" has to become 77 and "2.5" the number 2.5, in replaced
    // and inherited entries alike.
    const std::string text = R"({"id": "77", "level": 3, "score": "2.5", "on": "yes", "name": "x"})";
    const auto parsed = JsonReader::parse(text);
    ASSERT_TRUE(parsed);
    // One model per way, put through the same checks: first from the text, then through the Value.
    for (const auto& model : {ModelMapper::modelOfJSONText<TextMapPlainDerived>(text),
                              ModelMapper::modelOfClass<TextMapPlainDerived>(*parsed)}) {
        ASSERT_TRUE(model);
        EXPECT_EQ(model->otherId, 77);
        EXPECT_EQ(model->id, 0);  // the base's member is no longer mapped
        EXPECT_EQ(model->level, 3);
        EXPECT_EQ(model->score, 2.5);
        // The "yes" went to label, so the base's flag keeps its default.
        EXPECT_FALSE(model->on);
        EXPECT_EQ(model->label, "<yes>");
        EXPECT_EQ(model->name, "converted x");
    }
    // Maps the same text by the base's own table, which must be unchanged by what the derived one
    // replaced: here id is 77 and on is true.
    const auto base = ModelMapper::modelOfJSONText<TextMapPlainBase>(text);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->id, 77);
    EXPECT_TRUE(base->on);
    EXPECT_EQ(base->name, "x");
    // A plain field of the wrong kind fails, naming it, on either path.
    for (const char* bad : {R"({"level": [1]})", R"({"level": null})", R"({"score": {}})", R"({"name": [1]})"}) {
        SCOPED_TRACE(bad);
        // Fresh for each text, so an error left from the round before cannot satisfy the checks.
        Ref<NSError> fromText;
        Ref<NSError> viaValue;
        EXPECT_FALSE(ModelMapper::modelOfJSONText<TextMapPlainBase>(bad, &fromText));
        EXPECT_FALSE(ModelMapper::modelOfClass<TextMapPlainBase>(*JsonReader::parse(bad), &viaValue));
        ASSERT_TRUE(fromText);
        ASSERT_TRUE(viaValue);
        // The wording names the field, so equal texts mean that both ways blame the same one.
        EXPECT_EQ(fromText->localizedDescription(), viaValue->localizedDescription());
        EXPECT_EQ(fromText->code(), viaValue->code());
    }
}

// The rows above only show that both ways agree. This pins down what they agree on, since two
// readers that both took the first member would match too.
TEST(ModelMapperTextTest, DuplicateKeysReadTheLastMember) {
    auto reply = ModelMapper::modelOfJSONText<TextMapReply>(
        R"({"code": 1, "owner": {"uid": 3, "uid": 4}, "code": 2, "data": {"ratio": 1}, "data": {"minus": 3}})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 2);
    EXPECT_EQ(reply->owner->uid, 4);
    EXPECT_EQ(reply->ratio, 0);  // the first "data" is replaced as a whole
    EXPECT_EQ(reply->minus, 3);
}

TEST(ModelMapperTextTest, TextThatIsNotJsonFailsWithTheReadersReason) {
    // Nothing at all, a dictionary left open, a number too large for a double, and the byte C3
    // followed by one that cannot continue a UTF-8 character.
    const char* texts[] = {"", "{\"code\": 1", "{\"code\": 1e400}", "\"\xC3\x28\""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string problem;
        // The reader's own reason is fetched first, then looked for inside the mapper's error, so
        // the test does not depend on the wording.
        ASSERT_FALSE(JsonReader::parse(text, &problem));
        Ref<NSError> error;
        EXPECT_FALSE(ModelMapper::modelOfJSONText<TextMapReply>(text, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), ModelMappingErrorDomain);
        EXPECT_EQ(error->code(), ModelMappingErrorWrongShape);
        EXPECT_NE(error->localizedDescription().find(problem), std::string::npos);
    }
    // A NUL inside the text is an ordinary byte, refused.
    const std::string withNul("{\"code\": 1}\0", 12);
    // The dictionary itself is 11 bytes, and the length of 12 takes in the NUL after it. Without
    // the explicit length the string would end before the NUL and map.
    EXPECT_FALSE(ModelMapper::modelOfJSONText<TextMapReply>(withNul));
}

TEST(ModelMapperTextTest, ModelsAndTheirValuesOutliveTheText) {
    // Declared outside the block, so the model is read after its text has been destroyed.
    Ref<TextMapReply> reply;
    {
        std::string text = R"({"extra": {"note": "a text long enough to live on the heap"}, "owner": {"nickname": "某个很长的昵称在这里"}})";
        reply = ModelMapper::modelOfJSONText<TextMapReply>(text);
        // Overwrites the text with as many blanks, which fit the buffer it already has. A model
        // that pointed into the text would now show blanks.
        text.assign(text.size(), ' ');
        // Another document on the same thread reuses the parser.
        ASSERT_TRUE(ModelMapper::modelOfJSONText<TextMapReply>(R"({"extra": {"note": "other"}})"));
    }
    ASSERT_TRUE(reply);
    // Both texts are checked after the second document, so neither the text's buffer nor the
    // parser's may still be behind them.
    EXPECT_EQ(reply->extra["note"], "a text long enough to live on the heap");
    EXPECT_EQ(reply->owner->nickname, "某个很长的昵称在这里");
}

TEST(ModelMapperTextTest, ReadsTreesAtTheDepthLimit) {
    // "extra" at depth 2 holds lists down to the reader's limit of 512 levels.
    const std::size_t inner = JsonReader::kMaxDepth - 1;
    // With the limit at 512, inner is 511: the outer dictionary is one level and the lists are the
    // rest. "code" stands after the lists, so it is read only if the reader finds its way back out
    // of them.
    const std::string deepest =
        "{\"extra\": " + std::string(inner, '[') + std::string(inner, ']') + ", \"code\": 3}";
    auto reply = ModelMapper::modelOfJSONText<TextMapReply>(deepest);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 3);
    EXPECT_EQ(reply->extra.dump(), std::string(inner, '[') + std::string(inner, ']'));

    // One list more makes 513 levels, the smallest text that is too deep.
    const std::string tooDeep = "{\"extra\": " + std::string(inner + 1, '[') + std::string(inner + 1, ']') + "}";
    Ref<NSError> error;
    EXPECT_FALSE(ModelMapper::modelOfJSONText<TextMapReply>(tooDeep, &error));
    ASSERT_TRUE(error);
    EXPECT_NE(error->localizedDescription().find("nested deeper than 512"), std::string::npos);
}

// The members of one class's dictionaries are looked for where they came in
// the last dictionary: any order, repeated and unknown keys still read as
// through a Value, however the orders follow each other.
TEST(ModelMapperTextTest, MembersReadAlikeInAnyOrderAndAnySequenceOfOrders) {
    // The second order is the first one reversed. The others bring unknown keys in between, keys
    // repeated next to each other or far apart, missing keys and, at the end, no keys at all.
    const char* orders[] = {
        R"({"uid": 1, "nickname": "甲", "sign": "s", "lvinfo": {"rank": 2, "rankname": "r"}, "is_team": true, "big": 7})",
        R"({"big": 8, "is_team": false, "lvinfo": {"rankname": "q", "rank": "3"}, "sign": null, "nickname": "乙", "uid": 2})",
        R"({"x": 0, "uid": 3, "y": [1], "big": 9, "z": {}, "nickname": "丙", "lvinfo": {"other": 1, "rank": 4}})",
        R"({"uid": 4, "uid": 5, "nickname": "a", "nickname": "b", "lvinfo": {"rank": 1}, "lvinfo": {"rankname": "n"}})",
        R"({"nickname": "丁", "uid": 6})",
        R"({"unknown": 1, "other": "x"})",
        R"({"uid": 7, "lvinfo": {"rank": 5, "rankname": "k"}, "uid": 8, "is_team": 1, "uid": 9})",
        R"({})",
    };
    const std::size_t count = std::size(orders);
    // Each order after each other one (and after itself), twice over.
    std::vector<std::size_t> sequence;
    // Eight orders give 64 pairs, so two passes put 256 entries in the sequence. Every order thus
    // follows every other at least twice, and a place remembered from the last dictionary is tried
    // where it is wrong as well as where it is right.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t a = 0; a < count; ++a) {
            for (std::size_t b = 0; b < count; ++b) {
                sequence.push_back(a);
                sequence.push_back(b);
            }
        }
    }
    for (std::size_t i : sequence) {
        SCOPED_TRACE(orders[i]);
        // The order stands twice in the list: the first user follows whatever the mapping before
        // left behind, the second follows one of its own shape.
        const std::string text = std::string(R"({"data": {"users": [)") + orders[i] + "," + orders[i] + "]}}";
        auto fromText = ModelMapper::modelOfJSONText<TextMapReply>(text);
        const auto parsed = JsonReader::parse(text);
        ASSERT_TRUE(parsed);
        auto viaValue = ModelMapper::modelOfClass<TextMapReply>(*parsed);
        ASSERT_TRUE(fromText);
        ASSERT_TRUE(viaValue);
        ASSERT_EQ(fromText->users.size(), 2u);
        // Compared as written-back text, so a member taken from the wrong place shows wherever it
        // ended up.
        EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*fromText).dump(),
                  ModelMapper::JSONDictionaryFromModel(*viaValue).dump());
    }
    // Spot checks of what the rows say.
    auto reordered = ModelMapper::modelOfJSONText<TextMapUser>(orders[1]);
    ASSERT_TRUE(reordered);
    // Checks against fixed values, since the loop only compares the two ways with each other. Here
    // every key comes in reverse and the rank is the text "3".
    EXPECT_EQ(reordered->uid, 2);
    EXPECT_EQ(reordered->rank, 3);
    EXPECT_EQ(reordered->rankName, "q");
    EXPECT_FALSE(reordered->sign);
    auto repeated = ModelMapper::modelOfJSONText<TextMapUser>(orders[6]);
    ASSERT_TRUE(repeated);
    // The uid is given as 7, 8 and 9 with other keys in between; the last one counts.
    EXPECT_EQ(repeated->uid, 9);
    // The flag is sent as the number 1.
    EXPECT_TRUE(repeated->isTeam);
}

// A reply of the shape the app's lists have (numbers sent as texts, lists of
// texts and of models, a nested model, a raw value), written back: the
// mapped result stays exactly this.
TEST(ModelMapperTextTest, AListReplyMapsToTheSameModelsAsBefore) {
    std::string text = R"({"code": 0, "msg": "", "data": {"users": [)";
    for (int i = 0; i < 3; ++i) {
        if (i) text += ',';
        // The keys come in another order than in the table, with uid and rank as texts: the first
        // user is sent as "500000" and "0" and is written back as the numbers 500000 and 0.
        text += R"({"big": )" + std::to_string(10 + i) + R"(, "uid": ")" + std::to_string(500000 + i) +
                R"(", "nickname": "玩家)" + std::to_string(i) + R"(", "lvinfo": {"rankname": "见习骑士", "rank": ")" +
                std::to_string(i % 30) + R"("}, "is_team": )" + (i % 2 ? "true" : "false") + "}";
    }
    text += R"(]}, "owner": {"uid": 9, "nickname": "一个很长的昵称，长到放不进字符串本身"},
               "tags": ["正文第一段|text", "http://127.0.0.1:18089/img/1.jpg|imgUrl"],
               "extra": [1, "2", 3, {"k": [[], {}]}], "url": "a,b"})";
    auto reply = ModelMapper::modelOfJSONText<TextMapReply>(text);
    ASSERT_TRUE(reply);
    // The full text is spelled out, so a change in order, number format or default shows here.
    // Within a user the keys follow the table, not the text, where big came first. Fields the text
    // did not have appear with their defaults, such as minus 0, numbers "[]" and byName {}.
    EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*reply).dump(),
              R"({"code":0,"msg":"","data":{"users":[)"
              R"({"uid":500000,"nickname":"玩家0","sign":null,"lvinfo":{"rank":0,"rankname":"见习骑士"},"is_team":false,"big":10},)"
              R"({"uid":500001,"nickname":"玩家1","sign":null,"lvinfo":{"rank":1,"rankname":"见习骑士"},"is_team":true,"big":11},)"
              R"({"uid":500002,"nickname":"玩家2","sign":null,"lvinfo":{"rank":2,"rankname":"见习骑士"},"is_team":false,"big":12}],)"
              R"("ratio":0.0,"minus":0,"loose":[],"byName":{}},)"
              R"("owner":{"uid":9,"nickname":"一个很长的昵称，长到放不进字符串本身","sign":null,"lvinfo":{"rank":0,"rankname":""},"is_team":false,"big":0},)"
              R"("tags":["正文第一段|text","http://127.0.0.1:18089/img/1.jpg|imgUrl"],"numbers":"[]",)"
              R"("extra":[1,"2",3,{"k":[[],{}]}],"inText":"null","url":"a,b","created":0.0})");
}

// Before a mapped model goes, its raw values (its own and its base's) are
// emptied from the leaves up; nothing else of the model is touched, and a
// value taken out of the model before stays whole.
TEST(ModelMapperTextTest, RawValuesAreEmptiedBeforeTheirModelGoes) {
    std::string deep = "1";
    // Every round wraps the value in a dictionary and a list, so 40 rounds nest 80 levels, with a
    // text and an empty dictionary beside the way down.
    for (int level = 0; level < 40; ++level) deep = R"({"a": [)" + deep + R"(, "x"], "b": {}})";
    auto reply = ModelMapper::modelOfJSONText<TextMapReply>(
        R"({"code": 4, "data": )" + deep + R"(, "extra": [[1, [2]], {"k": "v"}], "inText": "[1, [2]]", "msg": "m"})");
    ASSERT_TRUE(reply);
    // A full copy, independent of the model's value, so emptying the model must not reach it.
    const Value copied = reply->data;
    // Takes the content over and leaves the model's field null.
    Value moved = std::move(reply->extra);
    // Called by hand while the model is still alive, because after its destruction the fields
    // could not be looked at. It is given the derived class, yet has to reach the base's data as
    // well.
    modelmapping::RawValueFields<TextMapReply>::empty(*reply);
    EXPECT_TRUE(reply->data.is_object());
    // Still a dictionary, but without members: the content goes and the kind stays.
    EXPECT_TRUE(reply->data.empty());
    EXPECT_TRUE(reply->extra.is_null());  // moved out before
    EXPECT_EQ(reply->inText.dump(), "[1,[2]]");  // read by jsonString: destroyed as it is
    // Fields that are no raw values keep what they had.
    EXPECT_EQ(reply->code, 4);
    EXPECT_EQ(reply->msg, "m");
    EXPECT_EQ(copied, *JsonReader::parse(deep));
    EXPECT_EQ(moved.dump(), R"([[1,[2]],{"k":"v"}])");
    // Now the model really goes, with fields that have been emptied once already. The copy is
    // compared again to show that this leaves it whole too.
    reply = nullptr;
    EXPECT_EQ(copied, *JsonReader::parse(deep));
}

// A model kept by a static made before its class's table outlives the table
// at exit; its raw values are still emptied safely then.
class TextMapKeptAtExit : public NSObject {
public:
    Value extra;
    static const ModelMapping<TextMapKeptAtExit>& mapping();
};

const ModelMapping<TextMapKeptAtExit>& TextMapKeptAtExit::mapping() {
    // Built when the class is first mapped, which is what the test below relies on. Mapping this
    // class earlier in the process could build the table before that test's static and turn the
    // order of destruction round.
    static const auto table = ModelMapping<TextMapKeptAtExit>().field("extra", &TextMapKeptAtExit::extra);
    return table;
}

TEST(ModelMapperTextDeathTest, AModelKeptByAStaticOutlivesItsTableAtExit) {
    // The block runs in a child process, so its statics are destroyed there. std::exit destroys
    // them in the reverse order of their making: the table first, then the model that was mapped
    // with it. The code is 0 only if the mapping gave both elements of "extra"; a crash while the
    // statics go would not end with 0 either.
    EXPECT_EXIT(
        {
            static Ref<TextMapKeptAtExit> kept;  // made before the table, so destroyed after it
            kept = ModelMapper::modelOfJSONText<TextMapKeptAtExit>(R"({"extra": [[1, {"a": [2]}], "x"]})");
            std::exit(kept && kept->extra.size() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ModelMapperTextTest, MapsConcurrentlyOnBackgroundThreads) {
    // Built before the workers start and only read by them, so one text serves all four without a
    // lock.
    std::string text = R"({"code": 0, "data": {"users": [)";
    for (int i = 0; i < 300; ++i) {
        if (i) text += ',';
        text += R"({"uid": )" + std::to_string(i) + R"(, "lvinfo": {"rank": "3"}})";
    }
    text += "]}}";
    std::vector<std::thread> workers;
    std::atomic<int> mapped{0};
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                auto model = ModelMapper::modelOfJSONText<TextMapReply>(text);
                // The last user is checked as well as the count, so a list that was mixed up on
                // the way shows. The rank comes from the text "3".
                if (model && model->users.size() == 300 && model->users[299]->uid == 299 &&
                    model->users[299]->rank == 3) {
                    ++mapped;
                }
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // 4 threads with 5 rounds each. A mapping that failed or gave wrong users is missing from the
    // count, so the checks need no assertion inside the threads.
    EXPECT_EQ(mapped.load(), 20);
}

}  // namespace
