/*
 * Judges links by their text alone: mayLoad filters by scheme, needsLogin looks for one query
 * pair, and askToSignIn puts the question to the user. The functions share no state and none calls
 * another, so the caller chains them.
 */
#include "news/OVWebLinkRule.h"

#include <algorithm>
#include <vector>

#include "session/OVSession.h"
#include "uikit/TapBlockDelegate.h"

namespace OVWebLinkRule {

bool mayLoad(const std::string& url) {
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    // A colon after the first slash belongs to a path or query, so "/a?t=1:2" counts as relative.
    const bool hasScheme = colon != std::string::npos && (slash == std::string::npos || colon < slash);
    if (!hasScheme) return true;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "about";
}

bool needsLogin(const std::string& url) {
    const auto mark = url.find('?');
    if (mark == std::string::npos) return false;
    std::string query = url.substr(mark + 1);
    // The fragment is no part of the query: "NeedLogin=1#top" is read as "NeedLogin=1".
    if (const auto hash = query.find('#'); hash != std::string::npos) query.erase(hash);
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string part = query.substr(start, end - start);
        // After the last part start is size + 1, which ends the loop.
        start = end + 1;
        if (part.empty()) continue;
        const auto eq = part.find('=');
        if (eq == std::string::npos || part.find('=', eq + 1) != std::string::npos) continue;
        if (part.substr(0, eq) == "NeedLogin" && part.substr(eq + 1) == "1") return true;
    }
    return false;
}

void askToSignIn() {
    TapBlockDelegate::showAlert("", kNeedLoginMessage, "以后再说", std::vector<std::string>{"现在登录"},
                                [](std::size_t buttonIndex) {
                                    // Index 1 is the "现在登录" button; any other choice leaves the
                                    // session alone.
                                    if (buttonIndex == 1) OVSession::sharedInstance()->logout();
                                });
}

}  // namespace OVWebLinkRule
