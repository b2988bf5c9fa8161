#pragma once
// The esports token as the app holds it: the text the esports server signed
// and handed out at sign-in (its uid and expiry under a key only the servers
// hold), kept by the community session with the session's other secrets,
// never logged. The app never makes or reads one; it sends the token as it
// was given, and signs in again when a server refuses it.
#include <cstdint>
#include <string>

struct OVEsportTokenInfo {
    std::string token;
    // The seconds the caller builds ids from: the run loop's clock now.
    std::int64_t timeInterval = 0;
};

class OVEsportToken {
public:
    // The stored token when `uid` is the signed-in player's; "" otherwise
    // (signed out, another uid, or no esports sign-in yet).
    static std::string forUid(std::int64_t uid);
    static OVEsportTokenInfo infoForUid(std::int64_t uid);
};
