// The GraphQL literal writer: any bytes become one literal that reads back
// to the same text (bytes that are not UTF-8 as U+FFFD), and numbers are
// always GraphQL numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/GraphQLText.h"
#include "foundation/StringUtil.h"

namespace {
bool graphQLNumberText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.-+e") == std::string::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string literal = graphql::str(input);
    // One literal: no raw quote, line break or control character inside.
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        const auto c = static_cast<unsigned char>(literal[i]);
        if (c < 0x20 || c == 0x7F) __builtin_trap();
        if (c == '"' && literal[i - 1] != '\\') __builtin_trap();
    }
    const auto back = graphql::readString(literal);
    if (!back) __builtin_trap();
    if (str::isValidUtf8(input) && *back != input) __builtin_trap();
    if (!str::isValidUtf8(*back)) __builtin_trap();
    if (size >= sizeof(double)) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        if (!graphQLNumberText(graphql::fixed6(number)) || !graphQLNumberText(graphql::shortestFloat(number))) {
            __builtin_trap();
        }
    }
    return 0;
}
