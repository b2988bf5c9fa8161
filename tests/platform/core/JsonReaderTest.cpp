/*
 * Pins down what JsonReader::parse accepts, how it types numbers and orders members, and which
 * reason it gives when it refuses a text. A refused text gives an empty result and, if the caller
 * passed a string, a problem whose wording is matched by a fragment only. Most tests run tables of
 * cases through parse and name the failing case in the message. Depth is tested through parse and
 * also directly through depthWithin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/JsonReader.h"
#include "core/Value.h"

namespace {

// Gives balanced arrays: a depth of 3 makes "[[[]]]".
std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The text is a std::string so that it can hold NUL bytes, and problemPart is a fragment that the
// reported problem must contain.
struct BadJsonCase {
    const char* name;
    std::string text;
    const char* problemPart;
};

}  // namespace

TEST(JsonReaderTest, ReadsValuesOfEveryKind) {
    auto value = JsonReader::parse(R"({"a": [1, 2.5, "t", true, null], "b": {"c": -3}})");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["a"][1], 2.5);
    EXPECT_EQ((*value)["b"]["c"], -3);
    // Bare values are JSON too; callers decide what they accept.
    EXPECT_EQ(JsonReader::parse("42"), Value(42));
    EXPECT_EQ(JsonReader::parse(R"("text")"), Value("text"));
    // The largest doubles still read.
    EXPECT_EQ(JsonReader::parse("[1.7e308]").value()[0], 1.7e308);
}

TEST(JsonReaderTest, BadTextIsAFailureWithAReason) {
    // Some rows have two faults and settle which reason is given: 100,000 unclosed brackets are
    // "deeper", not "malformed". The NUL row passes its length of 11, since a string built from
    // the bare literal would end at the NUL.
    const std::vector<BadJsonCase> cases = {
        {"number above the double range", R"({"code":1e400})", "out of range"},
        {"number below the double range", R"({"code":-1e400})", "out of range"},
        {"range error in a nested array", R"({"data":[1,2,{"x":[9e999]}]})", "out of range"},
        {"empty text", "", "malformed"},
        {"truncated object", R"({"code":0,"msg":"o)", "malformed"},
        {"trailing garbage", R"({"code":0} x)", "malformed"},
        {"single quotes", "{'code':0}", "malformed"},
        {"bare word", "undefined", "malformed"},
        {"NUL inside a text", std::string("{\"a\":\"x\0y\"}", 11), "malformed"},
        {"invalid UTF-8 inside a text", "{\"a\":\"\xff\xfe\"}", "malformed"},
        {"overlong UTF-8", "[\"\xc0\xaf\"]", "malformed"},
        {"lone UTF-8 continuation byte", "[\"\x80\"]", "malformed"},
        {"truncated UTF-8", "[\"\xe6\x97\"]", "malformed"},
        {"UTF-8 of a surrogate", "[\"\xed\xa0\x80\"]", "malformed"},
        {"UTF-8 beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", "malformed"},
        {"UTF-8 outside texts", "[1,\xe6\x97\xa5]", "malformed"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "malformed"},
        {"lone surrogate escape", R"({"a":"\ud800"})", "malformed"},
        {"deeper than the limit", nestedArrays(JsonReader::kMaxDepth + 1), "deeper"},
        {"10,000 levels of objects", std::string(10000, '{') + std::string(10000, '}'), "deeper"},
        {"deep and unclosed", std::string(100000, '['), "deeper"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(JsonReader::parse(c.text, &problem)) << c.name;
        EXPECT_NE(problem.find(c.problemPart), std::string::npos) << c.name << ": " << problem;
        // The problem argument may be left out, and the text must be refused all the same.
        EXPECT_FALSE(JsonReader::parse(c.text)) << c.name << " (no problem wanted)";
    }
}

TEST(JsonReaderTest, DepthLimitCountsOnlyContainersOutsideTexts) {
    // Exactly kMaxDepth levels are read; the table above holds the case one level deeper, which is
    // refused.
    EXPECT_TRUE(JsonReader::parse(nestedArrays(JsonReader::kMaxDepth)));
    // Brackets inside texts, also after escaped quotes, are not nesting.
    const std::string brackets = std::string(2000, '[');
    EXPECT_TRUE(JsonReader::parse("{\"a\":\"" + brackets + "\"}"));
    // The text starts with an escaped quote. A depth count that took it for the closing quote
    // would see the 2000 brackets after it as nesting.
    EXPECT_TRUE(JsonReader::parse("[\"\\\"" + brackets + "\"]"));
    // Depth is the deepest nesting, not the number of containers: four arrays here, but never more
    // than two open at once. The input need not be a single JSON value.
    EXPECT_TRUE(JsonReader::depthWithin("[[]][[]]", 2));
    EXPECT_FALSE(JsonReader::depthWithin("[[[]]]", 2));
    // Objects and arrays count alike: two objects and one array make three levels.
    EXPECT_FALSE(JsonReader::depthWithin(R"({"a":{"b":[1]}})", 2));
}

TEST(JsonReaderTest, NothingButWhiteSpaceMayFollowTheValue) {
    // The lengths are given so that the NUL bytes are part of the text; where a length is one more
    // than the characters written, the literal's closing NUL is included too. In "1\0 1e400" the
    // stray NUL decides the reason, so it is "malformed" and not "out of range".
    const std::vector<BadJsonCase> refused = {
        {"NUL after a number", std::string("123\0", 4), "malformed"},
        {"NUL and text after a number", std::string("123\0{\"x\":1}", 12), "malformed"},
        {"NUL after an object", std::string("{\"code\":0}\0", 11), "malformed"},
        {"NUL after a list and white space", std::string("[1] \0", 6), "malformed"},
        {"NUL after a text", std::string("\"a\"\0", 4), "malformed"},
        {"NUL after a literal", std::string("true\0", 5), "malformed"},
        {"NUL and a huge number", std::string("1\0 1e400", 9), "malformed"},
        {"second value", "1 2", "malformed"},
        {"comma after the value", "{},", "malformed"},
    };
    for (const auto& c : refused) {
        std::string problem;
        EXPECT_FALSE(JsonReader::parse(c.text, &problem)) << c.name;
        EXPECT_NE(problem.find(c.problemPart), std::string::npos) << c.name << ": " << problem;
    }
    // Space, tab, line feed and carriage return are white space, before and after.
    EXPECT_EQ(JsonReader::parse(" \t\r\n123 \t\r\n"), Value(123));
    // An escaped NUL is an ordinary character of a text or key.
    const auto withNul = JsonReader::parse(R"({"a\u0000b":"x\u0000y"})");
    ASSERT_TRUE(withNul);
    // Compared with strings of explicit length 3, because a bare literal would end at the NUL and
    // equal only "a" or "x".
    EXPECT_EQ(withNul->begin().key(), std::string("a\0b", 3));
    EXPECT_EQ(withNul->begin().value(), std::string("x\0y", 3));
}

TEST(JsonReaderTest, NumbersAreTypedSignedUnsignedOrDouble) {
    // An integer without a minus sign is Unsigned, one with it is Signed, even "-0"; a fraction,
    // an exponent or a value beyond 64 bits makes it Double.
    enum Kind { Unsigned, Signed, Double };
    struct NumberCase {
        const char* text;
        Kind kind;
        double value;
    };
    // The rows sit on both sides of each limit: 18446744073709551615 is the last Unsigned and one
    // more is a Double, -9223372036854775808 is the last Signed and one less is a Double. Too
    // small a number, such as 1e-400, reads as 0 and is not refused.
    const std::vector<NumberCase> cases = {
        {"0", Unsigned, 0},
        {"-0", Signed, 0},
        {"[-0]", Signed, 0},
        {"{\"a\":-0, \"b\":0}", Signed, 0},
        {"7", Unsigned, 7},
        {"-7", Signed, -7},
        {"9223372036854775807", Unsigned, 9223372036854775807.0},
        {"9223372036854775808", Unsigned, 9223372036854775808.0},
        {"18446744073709551615", Unsigned, 18446744073709551615.0},
        {"18446744073709551616", Double, 18446744073709551616.0},
        {"[100000000000000000000]", Double, 1e20},
        {"-9223372036854775808", Signed, -9223372036854775808.0},
        {"-9223372036854775809", Double, -9223372036854775809.0},
        {"[-123123123123123123123123123123]", Double, -1.2312312312312312e29},
        {"1.0", Double, 1},
        {"1e2", Double, 100},
        {"-0.0", Double, -0.0},
        {"1e-400", Double, 0},
        {"1.7976931348623157e308", Double, 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        const auto parsed = JsonReader::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // Steps down through first elements to the number itself: "[-0]" leads to -0, and {"a":-0,
        // "b":0} to the value of "a".
        const Value* number = &*parsed;
        while (number->is_structured()) number = &*number->begin();
        EXPECT_EQ(number->is_number_unsigned(), c.kind == Unsigned) << c.text;
        // is_number_integer is true for unsigned values as well, so Signed has to rule them out.
        EXPECT_EQ(number->is_number_integer() && !number->is_number_unsigned(), c.kind == Signed) << c.text;
        EXPECT_EQ(number->is_number_float(), c.kind == Double) << c.text;
        EXPECT_EQ(number->get<double>(), c.value) << c.text;
    }
    // The table cannot show this, because -0.0 and 0.0 compare equal; only the sign bit tells them
    // apart.
    EXPECT_TRUE(std::signbit(JsonReader::parse("-0.0")->get<double>()));
    // "-0" inside a text is no number: it leaves the integers as they are.
    const auto dated = JsonReader::parse(R"({"day":"2024-0","n":0,"m":-0})");
    ASSERT_TRUE(dated);
    // Both kinds occur in one document: the real -0 in "m" comes out signed without changing the
    // plain 0 in "n".
    EXPECT_TRUE((*dated)["n"].is_number_unsigned());
    EXPECT_FALSE((*dated)["m"].is_number_unsigned());
}

TEST(JsonReaderTest, DictionariesKeepTheirOrderAndTheLastOfARepeatedKey) {
    // The first place of a key, with the value it was given last.
    EXPECT_EQ(JsonReader::parse(R"({"a":1,"b":2,"a":3})")->dump(), R"({"a":3,"b":2})");
    // The last "z" replaces the whole earlier object, its own repeated "k" included, yet stays
    // ahead of "y".
    EXPECT_EQ(JsonReader::parse(R"({"z":{"k":[1],"k":{"x":null}},"y":0,"z":"again"})")->dump(),
              R"({"z":"again","y":0})");
    // Keys that only look alike stay apart.
    EXPECT_EQ(JsonReader::parse(R"({"ab":1,"ba":2,"a":3,"":4,"b":5,"":6})")->dump(),
              R"({"ab":1,"ba":2,"a":3,"":6,"b":5})");
    // Large dictionaries too, in the order written.
    std::string text = "{";
    std::string expected = "{";
    // Counts down so that the written order differs from a sorted one. Each member in text ends in
    // a comma because the second "k42" follows; in expected, k0 closes the object and k42 already
    // has its final value, 4242, in its first place.
    for (int i = 99; i >= 0; --i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        expected += "\"k" + std::to_string(i) + "\":" + std::to_string(i == 42 ? 4242 : i) + (i ? "," : "}");
    }
    text += "\"k42\":4242}";
    EXPECT_EQ(JsonReader::parse(text)->dump(), expected);
}

TEST(JsonReaderTest, ReadsAByteOrderMarkAndTextsOfAnySize) {
    EXPECT_EQ(JsonReader::parse("\xEF\xBB\xBF{\"a\":1}"), Value({{"a", 1}}));
    // One reader after another on the same thread, small and large (beyond
    // what a thread keeps buffers for) in turn, gives each its own value.
    std::string big = "[";
    for (int i = 0; i < 300000; ++i) big += "\"item number " + std::to_string(i) + "\",";
    // Takes up the comma left by the loop, so the list holds 300,000 texts and one number.
    big += "0]";
    ASSERT_GT(big.size(), 4u << 20);
    // The second round starts with a small text straight after a large one and a refused one, so
    // anything left over from them would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(JsonReader::parse("[1,2]"), Value({1, 2}));
        const auto large = JsonReader::parse(big);
        ASSERT_TRUE(large);
        EXPECT_EQ(large->size(), 300001u);
        EXPECT_EQ((*large)[299999], "item number 299999");
        EXPECT_EQ(JsonReader::parse("{}"), Value::object());
        // Only the closing bracket is cut off, so the reader gets through the whole large text
        // before it can refuse it.
        EXPECT_FALSE(JsonReader::parse(big.substr(0, big.size() - 1)));
    }
}
