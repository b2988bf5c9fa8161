#pragma once
// Escaping of URL argument texts for the chat-app URLs (UTF-8 percent escapes).
#include <optional>
#include <string>
#include <string_view>

class PXApiURLArguments {
public:
    // Escapes everything but the unreserved characters, so a value never adds
    // an item, a path step or a fragment.
    static std::string pxApi_stringByEscapingForURLArgument(std::string_view text);
    // Escapes only what a URL cannot hold; ";/?:@=&$-_.+!*'(),%" stay.
    static std::string pxApi_stringByEscapingForURLArgumentOnly(std::string_view text);
    // Escapes what a URL cannot hold and the 30 delimiters and marks, "~" included.
    static std::string pxApi_stringByEncodeUrl(std::string_view text);
    // "+" reads as a space, then percent escapes are decoded; nullopt on a
    // malformed escape.
    static std::optional<std::string> pxApi_stringByUnescapingFromURLArgument(std::string_view text);
    // As the above, after turning "\x" (either case) into "%".
    static std::optional<std::string> pxApi_stringByEncodeByJsonAndUrlEncode(std::string_view text);
    // Percent-escapes only the characters a URL cannot hold (the JSON commands).
    static std::string escapeIllegalURLCharacters(std::string_view text);
};
