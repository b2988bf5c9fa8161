#pragma once
// The news channel codes the app asks the news-search service for.
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVInfoConstant : public NSObject {
public:
    static Ref<OVInfoConstant> sharedInstance();

    // The launch advertisement of the welcome screen.
    std::string defaultAdCode() const { return "143839"; }
    // The weekly free-hero list.
    std::string freeCode() const { return "007"; }
    // The advertising strip of the game-data pages.
    std::string gameCode() const { return "139338"; }

    // The game-data menu in menu order: codes, page class names, titles.
    std::vector<std::string> gameCodes() const;
    std::vector<std::string> gameCodesClassNames() const;
    std::vector<std::string> gameTitles() const;
    // The title of one game-data code; none for other codes.
    std::optional<std::string> gameTitleWithCode(const std::string& code) const;
};
