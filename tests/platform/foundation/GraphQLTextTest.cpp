// The GraphQL literal writer: texts, missing texts, numbers, optional
// arguments, and reading literals back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

#include "foundation/GraphQLText.h"

namespace {

TEST(GraphQLTextTest, StringLiteralsEscapeWhatWouldEndOrBreakThem) {
    const std::pair<std::string, std::string> rows[] = {
        {"云岚城", "\"云岚城\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\r\t", R"("two\nlines\r\t")"},
        {"\"){x}", R"("\"){x}")"},
        {"(null)", "\"(null)\""},
        {std::string("nul\0bell\a", 9), R"("nul\u0000bell\u0007")"},
        {"bad \xff byte", R"("bad \uFFFD byte")"},
        {"", "\"\""},
    };
    for (const auto& [text, literal] : rows) {
        EXPECT_EQ(graphql::str(text), literal) << text;
        // Reading a literal returns the original text except for the invalid byte 0xFF. The writer
        // has already replaced that with U+FFFD, so it comes back as the three bytes EF BF BD.
        EXPECT_EQ(graphql::readString(literal), text.find('\xff') == std::string::npos ? text : "bad \xEF\xBF\xBD byte");
    }
}

TEST(GraphQLTextTest, AMissingTextIsTheEmptyLiteral) {
    EXPECT_EQ(graphql::str(std::optional<std::string>()), "\"\"");
    EXPECT_EQ(graphql::str(std::optional<std::string>("a")), "\"a\"");
    // The cast selects the C string form, where a null pointer counts as missing text.
    EXPECT_EQ(graphql::str(static_cast<const char*>(nullptr)), "\"\"");
}

TEST(GraphQLTextTest, NumbersAreAlwaysGraphQLNumbers) {
    EXPECT_EQ(graphql::integer(-42), "-42");
    EXPECT_EQ(graphql::fixed6(0), "0.000000");
    EXPECT_EQ(graphql::fixed6(36.0612), "36.061200");
    // The largest float is written with all 39 integer digits and no exponent.
    EXPECT_EQ(graphql::fixed6(FLT_MAX), "340282346638528859811704183484516925440.000000");
    // NaN and infinity have no spelling as a GraphQL number, so they are written as zero to keep
    // the query valid.
    EXPECT_EQ(graphql::fixed6(NAN), "0.000000");
    EXPECT_EQ(graphql::fixed6(INFINITY), "0.000000");
    EXPECT_EQ(graphql::shortestFloat(1.15), "1.15");
    EXPECT_EQ(graphql::shortestFloat(2.0), "2");
    EXPECT_EQ(graphql::shortestFloat(1e21), "1e+21");
    EXPECT_EQ(graphql::shortestFloat(-INFINITY), "0");
}

TEST(GraphQLTextTest, OptionalArgumentsAppearOnlyWhenGiven) {
    // The leading space belongs to the argument, so arguments can be joined directly and a missing
    // one leaves no gap.
    EXPECT_EQ(graphql::optionalArg("limit", graphql::integer(20)), " limit:20");
    EXPECT_EQ(graphql::optionalArg("limit", std::nullopt), "");
}

TEST(GraphQLTextTest, ReadingRefusesWhatIsNotOneLiteral) {
    for (const char* text : {"", "\"", "abc", R"("a"b")", R"("a\")", R"("\q")", R"("\u12")", R"("\uD800")",
                             "\"line\nbreak\""}) {
        EXPECT_EQ(graphql::readString(text), std::nullopt) << text;
    }
    EXPECT_EQ(graphql::readString(R"("\u00e9\/")"), "é/");
}

}  // namespace
