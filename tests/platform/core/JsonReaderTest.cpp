#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonReader.h"
#include "core/Value.h"

namespace {

std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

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
        {"lone surrogate escape", R"({"a":"\ud800"})", "malformed"},
        {"deeper than the limit", nestedArrays(JsonReader::kMaxDepth + 1), "deeper"},
        {"10,000 levels of objects", std::string(10000, '{') + std::string(10000, '}'), "deeper"},
        {"deep and unclosed", std::string(100000, '['), "deeper"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(JsonReader::parse(c.text, &problem)) << c.name;
        EXPECT_NE(problem.find(c.problemPart), std::string::npos) << c.name << ": " << problem;
        EXPECT_FALSE(JsonReader::parse(c.text)) << c.name << " (no problem wanted)";
    }
}

TEST(JsonReaderTest, DepthLimitCountsOnlyContainersOutsideTexts) {
    EXPECT_TRUE(JsonReader::parse(nestedArrays(JsonReader::kMaxDepth)));
    // Brackets inside texts, also after escaped quotes, are not nesting.
    const std::string brackets = std::string(2000, '[');
    EXPECT_TRUE(JsonReader::parse("{\"a\":\"" + brackets + "\"}"));
    EXPECT_TRUE(JsonReader::parse("[\"\\\"" + brackets + "\"]"));
    EXPECT_TRUE(JsonReader::depthWithin("[[]][[]]", 2));
    EXPECT_FALSE(JsonReader::depthWithin("[[[]]]", 2));
    EXPECT_FALSE(JsonReader::depthWithin(R"({"a":{"b":[1]}})", 2));
}
