#pragma once
// The one table of the news-search channel codes: the entries of the news,
// game-data and TV tab menus with their titles and page classes, the
// advertising channels and the kind tests of a code. Codes are texts and
// compare as texts ("007" is not "7"). Titles are texts of the string table
// "OVLocalizedString" (a missing key shows as itself).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVInfoConstant : public NSObject {
public:
    using Codes = std::vector<std::string>;
    using Titles = std::map<std::string, std::string>;

    static Ref<OVInfoConstant> sharedInstance();

    // News tab channels, in page order, and their titles.
    const Codes& informationCodes() const;
    const std::vector<std::string>& informationTitles() const;
    const Titles& informationDics() const;
    // Game-data tab menu.
    const Codes& gameCodes() const;
    const std::vector<std::string>& gameTitles() const;
    const Titles& gameDics() const;
    Codes gameCodesClassNames() const;
    // TV tab menu.
    const Codes& tvCodes() const;
    const Titles& tvDics() const;
    Codes tvCodesClassNames() const;

    // Video page menus: four first-level titles; per entry its second-level
    // codes and titles, position by position.
    std::vector<std::string> firstMenu() const;
    std::vector<Titles> secondMenu() const;
    std::vector<Codes> secondMenuKesy() const;
    std::vector<std::vector<std::string>> secondMenuValues() const;

    // The title of a code in one menu; empty when the menu lacks the code.
    std::string informationTitleWithCode(const std::string& code) const;
    std::string gameTitleWithCode(const std::string& code) const;
    std::string tvTitleWithCode(const std::string& code) const;

    static bool isRecommendCode(const std::string& code) { return code == "133600"; }
    static bool isHeroCode(const std::string& code) { return code == "123"; }
    static bool isVideoCode(const std::string& code) { return code == "139078"; }
    static bool isCartoonCode(const std::string& code) { return code == "008"; }
    static bool isMatchCode(const std::string& code) { return code == "133603"; }
    static bool isFreeWeekHeroCode(const std::string& code) { return code == "007"; }
    // Not a tab entry: a list of this code opens items as advertisements.
    static bool isTestCode(const std::string& code) { return code == "123698"; }

    // The weekly free-hero list.
    std::string freeCode() const { return "007"; }
    // The recommend list's carousel and the video page.
    std::string adsCode() const { return "135358"; }
    // The hero list's advertising strip.
    std::string gameCode() const { return "139338"; }
    // The PVE page's advertising strip.
    std::string raidCode() const { return "139978"; }
    // The launch advertisement of the welcome screen.
    std::string defaultAdCode() const { return "143839"; }

private:
    struct Menu {
        Codes codes;
        std::vector<std::string> titles;
        Titles dics;
    };
    const Menu& menu(int which) const;

    mutable std::once_flag menusOnce_;
    mutable Menu menus_[3];
};
