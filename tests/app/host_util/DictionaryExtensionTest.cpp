// Forgiving typed reads from JSON dictionaries.
#include <gtest/gtest.h>

#include "core/Value.h"
#include "util/NSDictionary+VDExtension.h"

namespace {

using namespace NSDictionary_VDExtension;

const Value kReply = Value::parse(R"({
    "text": "  padded  ", "escaped": " \\u4e2d\\u6587 ", "number": 42, "real": 1.5, "yes": "YES", "no": "no",
    "digits": "12abc", "big": "99999999999", "negative": -3, "nothing": null, "list": [1, 2], "dict": {"a": 1},
    "flag": true, "huge": 18446744073709551615, "empty": ""
})");

TEST(DictionaryTextTest, OperationsOnTextsAndNumbers) {
    struct Case {
        const char* key;
        int operation;
        const char* expected;
    };
    // Operation 7 matches none of the named constants used here and still trims. Decoding works on
    // the trimmed text, so the outer spaces of "escaped" are gone too. An empty text that is
    // present comes back as "", not as the fallback.
    for (const auto& [key, operation, expected] :
         {Case{"text", kStringUnchanged, "  padded  "}, Case{"text", kStringTrimmed, "padded"},
          Case{"text", 7, "padded"}, Case{"escaped", kStringTrimmedDecoded, "中文"},
          Case{"escaped", kStringTrimmed, "\\u4e2d\\u6587"}, Case{"number", kStringUnchanged, "42"},
          Case{"number", kStringTrimmedDecoded, "42"}, Case{"real", kStringTrimmed, "1.5"},
          Case{"flag", kStringTrimmed, "1"}, Case{"empty", kStringTrimmed, ""},
          Case{"nothing", kStringTrimmed, "fallback"}, Case{"list", kStringTrimmed, "fallback"},
          Case{"dict", kStringUnchanged, "fallback"}, Case{"absent", kStringTrimmed, "fallback"},
          Case{"", kStringTrimmed, "fallback"}}) {
        EXPECT_EQ(stringValueForKey(kReply, key, "fallback", operation), expected) << key << " " << operation;
    }
    // A receiver that is an array or null holds no keys, so the read gives the fallback instead of
    // failing.
    EXPECT_EQ(stringValueForKey(Value::array({1}), "text", "fallback", 0), "fallback");
    EXPECT_EQ(stringValueForKey(Value(), "text", "fallback", 0), "fallback");
}

TEST(DictionaryNumberTest, NumbersAndTextsConvertOtherTypesGiveTheDefault) {
    struct Case {
        const char* key;
        std::int32_t asInt;
        std::uint64_t asLongLong;
        double asDouble;
        bool asBool;
    };
    // A text is read up to its first non-digit, so "12abc" gives 12 and "YES" gives 0, yet as a
    // bool "YES" is true. -3 wraps to 2^64 - 3 in the unsigned read. The number "huge" keeps its
    // low 32 bits, all ones, hence -1, where the text "big" stops at 2147483647.
    for (const auto& [key, asInt, asLongLong, asDouble, asBool] :
         {Case{"number", 42, 42, 42, true}, Case{"real", 1, 1, 1.5, true}, Case{"digits", 12, 12, 12, true},
          Case{"negative", -3, static_cast<std::uint64_t>(-3), -3, true}, Case{"yes", 0, 0, 0, true},
          Case{"no", 0, 0, 0, false}, Case{"flag", 1, 1, 1, true},
          // A text beyond 32 bits saturates; the 64-bit read keeps it.
          Case{"big", 2147483647, 99999999999ull, 99999999999.0, true},
          Case{"huge", -1, 18446744073709551615ull, 18446744073709551615.0, true},
          // Missing, null and containers: the defaults (-7, 7, 0.5, true).
          Case{"nothing", -7, 7, 0.5, true}, Case{"absent", -7, 7, 0.5, true}, Case{"list", -7, 7, 0.5, true},
          Case{"dict", -7, 7, 0.5, true}}) {
        EXPECT_EQ(intValueForKey(kReply, key, -7), asInt) << key;
        EXPECT_EQ(longLongValueForKey(kReply, key, 7), asLongLong) << key;
        EXPECT_DOUBLE_EQ(doubleValueForKey(kReply, key, 0.5), asDouble) << key;
        EXPECT_EQ(boolValueForKey(kReply, key, true), asBool) << key;
    }
    // The table passes true as the bool default, so this opposite default shows that null really
    // hands back what the caller gave.
    EXPECT_FALSE(boolValueForKey(kReply, "nothing", false));
    // 0.1 has no exact binary form, so the value must pass through float precision to equal 0.1f;
    // a plain double read would differ.
    EXPECT_EQ(floatValueForKey(Value{{"f", 0.1}}, "f", 0), static_cast<double>(0.1f));
    EXPECT_EQ(floatValueForKey(kReply, "list", 2.5), 2.5);
}

TEST(DictionaryContainerTest, DictionariesAndArraysOnlyOfTheirType) {
    const Value fallback{{"default", true}};
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dictionaryValueForKey(kReply, "dict", fallback), (Value{{"a", 1}}));
    EXPECT_EQ(dictionaryValueForKey(kReply, "list", fallback), fallback);
    EXPECT_EQ(dictionaryValueForKey(kReply, "nothing", fallback), fallback);
    EXPECT_EQ(arrayValueForKey(kReply, "list", Value()), Value::array({1, 2}));
    EXPECT_EQ(arrayValueForKey(kReply, "dict", Value()), Value());
    EXPECT_EQ(arrayValueForKey(Value("not a dictionary"), "list", Value()), Value());
}

}  // namespace
