// The mapper's null rules beyond "null as 0": -1, "(null)" as empty text,
// lists that drop bad elements, a class-wide default, JSON inside a text and
// unsigned 64-bit fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/JsonReader.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "storage/NSError.h"

namespace {

// Element type of both lists in NullRuleModel. Its single number lets a row offer a dictionary
// that is the right kind of element but still fails inside, such as {"n": [2]}.
class NullRuleItem : public NSObject {
public:
    std::int64_t n = 0;
    static const ModelMapping<NullRuleItem>& mapping() {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid.
        static const auto table = ModelMapping<NullRuleItem>().field("n", &NullRuleItem::n);
        return table;
    }
};

// Each field carries one rule under test. The items and strictItems members have the same type and
// differ only in DropBadElements, so the same bad element is dropped from one and fails the whole
// model in the other.
class NullRuleModel : public NSObject {
public:
    std::int64_t minus = 0;
    bool flag = false;
    double ratio = 0;
    std::string text;
    std::string plain;
    std::vector<Ref<NullRuleItem>> items;
    std::vector<Ref<NullRuleItem>> strictItems;
    std::uint64_t big = 0;
    Value json;
    std::vector<std::int64_t> numbers;
    static const ModelMapping<NullRuleModel>& mapping() {
        using M = NullRuleModel;
        // The two jsonString entries expect text that holds JSON and parse it before filling the
        // member. A plain list is accepted as well: the last row of the table gives numbers as
        // [5].
        static const auto table = ModelMapping<M>()
                                      .field("minus", &M::minus, NullMapping::AsMinusOne)
                                      .field("flag", &M::flag, NullMapping::AsMinusOne)
                                      .field("ratio", &M::ratio, NullMapping::AsMinusOne)
                                      .field("text", &M::text, NullMapping::NullTextAsEmpty)
                                      .field("plain", &M::plain)
                                      .field("items", &M::items, NullMapping::DropBadElements)
                                      .field("strictItems", &M::strictItems)
                                      .field("big", &M::big)
                                      .jsonString("json", &M::json)
                                      .jsonString("numbers", &M::numbers);
        return table;
    }
};

class DefaultZeroModel : public NSObject {
public:
    // The starting 7 differs from 0 and from -1, so neither result can be mistaken for a field
    // that was left untouched.
    std::int64_t a = 7;
    std::int64_t b = 7;
    std::int64_t c = 7;
    static const ModelMapping<DefaultZeroModel>& mapping() {
        using M = DefaultZeroModel;
        // Order matters here. The field c is added before defaultNullMapping and so gets no rule,
        // a comes after it and takes AsZero, and b keeps the rule it names itself.
        static const auto table = ModelMapping<M>()
                                      .field("c", &M::c)
                                      .defaultNullMapping(NullMapping::AsZero)
                                      .field("a", &M::a)
                                      .field("b", &M::b, NullMapping::AsMinusOne);
        return table;
    }
};

struct NullRuleRow {
    const char* json;
    // False means that modelOfClass must return null; such rows leave check empty.
    bool maps;
    std::function<void(const NullRuleModel&)> check;
};

TEST(ModelMapperNullRulesTest, RulesTable) {
    // The rows for big sit at the top of the range: 18446744073709551615 is 2^64 - 1, too large
    // for a signed 64-bit number and not exact as a double, so a detour through either would show.
    // A negative number and text with trailing letters must fail.
    const NullRuleRow rows[] = {
        {R"({"minus": null, "flag": null, "ratio": null})", true,
         [](const NullRuleModel& m) {
             EXPECT_EQ(m.minus, -1);
             // A bool given -1 turns true, because it is not zero.
             EXPECT_TRUE(m.flag);
             EXPECT_EQ(m.ratio, -1);
         }},
        {R"j({"text": "(null)", "plain": "(null)"})j", true,
         [](const NullRuleModel& m) {
             // The raw string of this row needs the delimiter j, since the )" inside "(null)"
             // would end a plain R"( literal early.
             EXPECT_EQ(m.text, "");
             EXPECT_EQ(m.plain, "(null)");
         }},
        {R"({"text": null})", true, [](const NullRuleModel& m) { EXPECT_EQ(m.text, ""); }},
        {R"({"items": [{"n": 1}, {"n": [2]}, null, 3, {"n": 4}]})", true,
         [](const NullRuleModel& m) {
             // Of five elements only the first and last survive: {"n": [2]} fails inside, and null
             // and 3 are not dictionaries. The size is asserted first because items[1] is read
             // next.
             ASSERT_EQ(m.items.size(), 2u);
             EXPECT_EQ(m.items[1]->n, 4);
         }},
        {R"({"strictItems": [{"n": 1}, {"n": [2]}]})", false, nullptr},
        {R"({"big": 18446744073709551615})", true,
         [](const NullRuleModel& m) { EXPECT_EQ(m.big, UINT64_MAX); }},
        {R"({"big": "18446744073709551614"})", true,
         [](const NullRuleModel& m) { EXPECT_EQ(m.big, UINT64_MAX - 1); }},
        {R"({"big": -1})", false, nullptr},
        {R"({"big": "12abc"})", false, nullptr},
        {R"({"json": "{\"a\": [1, 2]}", "numbers": "[3, 4]"})", true,
         [](const NullRuleModel& m) {
             EXPECT_EQ(m.json["a"][1], 2);
             EXPECT_EQ(m.numbers, (std::vector<std::int64_t>{3, 4}));
         }},
        {R"({"json": "not json", "numbers": "[\"x\", {}]"})", true,
         [](const NullRuleModel& m) {
             // Text that does not parse leaves a null Value, and a parsed list whose elements are
             // no integers gives an empty list. Neither fails the model.
             EXPECT_TRUE(m.json.is_null());
             EXPECT_TRUE(m.numbers.empty());
         }},
        {R"({"numbers": [5]})", true,
         [](const NullRuleModel& m) { EXPECT_EQ(m.numbers, (std::vector<std::int64_t>{5})); }},
    };
    for (const auto& row : rows) {
        // Adds the row's JSON to each failure message, including those raised inside the check
        // lambdas.
        SCOPED_TRACE(row.json);
        Ref<NSError> error;
        auto model = ModelMapper::modelOfClass<NullRuleModel>(JsonReader::parse(row.json).value(), &error);
        // The error may still be null when this fails, for example if a row maps that should not,
        // hence the guard before reading its description.
        EXPECT_EQ(model != nullptr, row.maps) << (error ? error->localizedDescription() : "");
        // Calling an empty std::function throws, so check is tested along with the model.
        if (model && row.check) row.check(*model);
    }
}

TEST(ModelMapperNullRulesTest, AClassWideDefaultAppliesToLaterFieldsWithoutARule) {
    Ref<NSError> error;
    auto model = ModelMapper::modelOfClass<DefaultZeroModel>(JsonReader::parse(R"({"a": null, "b": null})").value(), &error);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->a, 0);
    EXPECT_EQ(model->b, -1);
    // A null for c fails the mapping, which shows that the default does not reach back to fields
    // added before it.
    EXPECT_FALSE(ModelMapper::modelOfClass<DefaultZeroModel>(JsonReader::parse(R"({"c": null})").value(), &error));
}

TEST(ModelMapperNullRulesTest, JsonInsideATextWritesBackAsText) {
    auto model = ModelMapper::modelOfClass<NullRuleModel>(JsonReader::parse(R"({"numbers": "[1,2]"})").value());
    ASSERT_TRUE(model);
    const Value written = ModelMapper::JSONDictionaryFromModel(*model);
    // The list goes out as text again, not as a JSON list, so the written form has the same shape
    // as the input.
    EXPECT_EQ(written["numbers"], "[1,2]");
    auto again = ModelMapper::modelOfClass<NullRuleModel>(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->numbers, model->numbers);
}

}  // namespace
