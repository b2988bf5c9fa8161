#pragma once
// Writing values into GraphQL documents. Every text that goes into a document
// goes through str(): quotes, backslashes and control characters are escaped
// and bytes that are not UTF-8 become U+FFFD, so no text can end its literal
// early or change what the document asks. Numbers are written so that GraphQL
// reads them (never "nan" or "inf").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace graphql {

// A quoted string literal: "…".
std::string str(std::string_view text);
inline std::string str(const std::string& text) { return str(std::string_view(text)); }
inline std::string str(const char* text) { return str(std::string_view(text ? text : "")); }
// A missing text is the empty literal "", never "(null)".
std::string str(const std::optional<std::string>& text);
std::string integer(std::int64_t value);
// Six decimals, as "%lf" writes them; a value that is not finite is 0.000000.
std::string fixed6(double value);
// The shortest decimal that reads back as the same double ("1.15", "2",
// "1e+21"); a value that is not finite is 0.
std::string shortestFloat(double value);
// `name:literal` with a leading blank when the literal is given, else nothing:
// for arguments a document may leave out.
std::string optionalArg(std::string_view name, const std::optional<std::string>& literal);

// The text of a string literal as str() writes it (and as GraphQL reads a
// plain, non-block literal); none when `literal` is not exactly one literal.
std::optional<std::string> readString(std::string_view literal);

}  // namespace graphql
