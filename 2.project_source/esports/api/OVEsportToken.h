#pragma once
// The esports token: the uid's decimal text filled with "_" to ten
// characters, then the Unix time in whole seconds, under the token cipher
// (DES-CBC, key and IV from the deployment settings) as lower-case hex.
#include <cstdint>
#include <optional>
#include <string>

struct OVEsportTokenInfo {
    std::string token;
    std::int64_t timeInterval = 0;
};

class OVEsportToken {
public:
    // The plain text for `uid` at `seconds`; none when the uid's text is
    // longer than ten characters (cut, it would name another player).
    static std::optional<std::string> plainText(std::int64_t uid, std::int64_t seconds);
    // The token made now (the run loop's clock); empty when the uid is unfit
    // or the cipher fails.
    static OVEsportTokenInfo make(std::int64_t uid);
};
