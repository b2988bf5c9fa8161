#pragma once
// A sign-in request as the IM app reads it: "mzkOpensdkSSoLogin://SSoLogin/
// <app scheme>/<board>?generalpastboard=1|0" and the archived dictionary on
// that board (the general board under the type of that name, or the named
// board under "lqappDataType"). The answer goes back the same way.
#include <optional>
#include <string>

#include "core/Value.h"
#include "foundation/NSURL.h"

struct PeerSignInRequest {
    std::string appScheme;
    std::string board;
    bool generalBoard = false;
    Value dictionary;  // null when the board held none
    std::string sourceBundleIdentifier;

    // Null unless the URL is a sign-in request.
    static std::optional<PeerSignInRequest> read(const NSURL& url, const std::string& source);
    std::string text(const std::string& key) const;
    // Puts the answer on the request's board and gives the reply URL.
    std::string writeAnswer(const Value& answer) const;
    // The reply URL of a board and its kind.
    static std::string replyURL(const std::string& appScheme, const std::string& board, bool generalBoard);
};
