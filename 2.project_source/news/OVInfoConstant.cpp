#include "news/OVInfoConstant.h"

#include "6_util/NSBundle+Orvyn.h"

Ref<OVInfoConstant> OVInfoConstant::sharedInstance() {
    static const Ref<OVInfoConstant> instance = New<OVInfoConstant>();
    return instance;
}

namespace {
struct OVGameMenuEntry {
    const char* code;
    const char* className;
    const char* titleKey;
};
constexpr OVGameMenuEntry kGameMenuEntries[] = {
    {"001", "OVGameHeroViewController", "InfoGameMenu_hero"},
    {"007", "OVFreeHeroViewController", "InfoGameMenu_free"},
    {"002", "OVGameMajorGoodsViewController", "InfoGameMenu_item"},
    {"003", "OVGameRPGViewController", "InfoGameMenu_rpg"},
};
}  // namespace

std::vector<std::string> OVInfoConstant::gameCodes() const {
    std::vector<std::string> codes;
    for (const auto& entry : kGameMenuEntries) codes.emplace_back(entry.code);
    return codes;
}

std::vector<std::string> OVInfoConstant::gameCodesClassNames() const {
    std::vector<std::string> names;
    for (const auto& entry : kGameMenuEntries) names.emplace_back(entry.className);
    return names;
}

std::vector<std::string> OVInfoConstant::gameTitles() const {
    std::vector<std::string> titles;
    for (const auto& entry : kGameMenuEntries) titles.push_back(NSBundle_Orvyn::ovLocalizedString(entry.titleKey));
    return titles;
}

std::optional<std::string> OVInfoConstant::gameTitleWithCode(const std::string& code) const {
    for (const auto& entry : kGameMenuEntries) {
        if (code == entry.code) return NSBundle_Orvyn::ovLocalizedString(entry.titleKey);
    }
    return std::nullopt;
}
