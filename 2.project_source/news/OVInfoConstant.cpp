/*
 * Holds the menu tables and turns them into the code, title and class lists that the tabs ask for.
 * The news, game and TV tables share one row type and are expanded together into menus_ on the
 * first request; the getters then hand out references into it. The video page menus are nested and
 * are built anew on each call, as are the class name lists. Title lookups by code go through the
 * map of one menu, so the same code can have another title elsewhere.
 */
#include "news/OVInfoConstant.h"

#include "6_util/NSBundle+Orvyn.h"

namespace {

// These values index menus_, so they must stay within its three slots and match the fill calls in
// menu().
enum { kInfoConstantNewsMenu = 0, kInfoConstantGameMenu = 1, kInfoConstantTvMenu = 2 };

struct InfoConstantEntry {
    const char* code;
    const char* titleKey;
    const char* className;
};

// The row order is the page order. OVInfoCollectionObject also compares saved orders with it:
// adding or dropping a row sends players back to the fixed order, and the first row is the channel
// that cannot move.
const InfoConstantEntry kInfoConstantNewsEntries[] = {
    {"133600", "InfoMenu_recommend", "OVInfoViewController"},  {"123", "InfoMenu_gameinfo", "OVGameModuleVC"},
    {"139078", "InfoMenu_video", "OVInfoVideoViewController"}, {"008", "InfoMenu_katoon", "OVCartoonViewController"},
    {"133603", "InfoMenu_match", "OVInfoViewController"},      {"133602", "InfoMenu_notice", "OVInfoViewController"},
    {"133599", "InfoMenu_news", "OVInfoViewController"},
};
// Codes are unique within a table but not across tables: "007" is the free-hero page here and the
// host list in the TV table, so a code must be looked up in its own menu.
const InfoConstantEntry kInfoConstantGameEntries[] = {
    {"001", "InfoGameMenu_hero", "OVGameHeroViewController"},
    {"007", "InfoGameMenu_free", "OVFreeHeroViewController"},
    {"002", "InfoGameMenu_item", "OVGameMajorGoodsViewController"},
    {"003", "InfoGameMenu_rpg", "OVGameRPGViewController"},
};
const InfoConstantEntry kInfoConstantTvEntries[] = {
    {"007", "TVMenu_host", "OVHostListVC"},
    {"001", "TVMenu_plu", "OVPluTVListViewController"},
    {"042", "TVMenu_douyu", "OVDouYuTVListVC"},
};

// (first-level key, [(code, second-level key)]); "无" is a literal title.
struct InfoConstantVideoMenu {
    const char* titleKey;
    std::vector<std::pair<const char*, const char*>> entries;
};
const std::vector<InfoConstantVideoMenu>& infoConstantVideoMenus() {
    static const std::vector<InfoConstantVideoMenu> menus = {
        {"InfoVideoMenu_suggest", {{"139078", "无"}}},
        {"InfoVideoMenu_match",
         {{"139838", "InfoVideoMenu_match_game"},
          {"147759", "InfoVideoMenu_match_rpl4"},
          {"147758", "InfoVideoMenu_match_rpl3"},
          {"147719", "InfoVideoMenu_match_rpl2"},
          {"147718", "InfoVideoMenu_match_rpl1"}}},
        {"InfoVideoMenu_tutorial",
         {{"139480", "InfoVideoMenu_tutorial_comm"},
          {"139478", "InfoVideoMenu_tutorial_offcial"},
          {"139481", "InfoVideoMenu_tutorial_collect"},
          {"139479", "InfoVideoMenu_tutorial_skin"},
          {"139484", "InfoVideoMenu_tutorial_god"},
          {"139483", "InfoVideoMenu_tutorial_2400"}}},
        {"InfoVideoMenu_funny", {{"139482", "InfoVideoMenu_funny_2min"}, {"139485", "InfoVideoMenu_funny_jok"}}},
    };
    return menus;
}

std::string infoConstantVideoTitle(const char* key) {
    // The comparison is made on std::string, because comparing two const char* would compare
    // addresses. The literal skips the string table and is shown as it stands.
    return std::string(key) == "无" ? std::string(key) : NSBundle_Orvyn::ovLocalizedString(key);
}

// Taking the array by reference lets N follow the table, so a new row needs no change here.
template <std::size_t N>
OVInfoConstant::Codes infoConstantClassNames(const InfoConstantEntry (&entries)[N]) {
    OVInfoConstant::Codes names;
    for (const auto& e : entries) names.emplace_back(e.className);
    return names;
}

}  // namespace

Ref<OVInfoConstant> OVInfoConstant::sharedInstance() {
    static const Ref<OVInfoConstant> instance = New<OVInfoConstant>();
    return instance;
}

const OVInfoConstant::Menu& OVInfoConstant::menu(int which) const {
    // The instance is shared, so call_once makes sure that concurrent first callers see the menus
    // filled once and completely. Titles are looked up at that moment and kept, while the video
    // menu titles are looked up on each call.
    std::call_once(menusOnce_, [this] {
        auto fill = [](Menu& menu, const auto& entries) {
            for (const auto& e : entries) {
                std::string title = NSBundle_Orvyn::ovLocalizedString(e.titleKey);
                menu.codes.emplace_back(e.code);
                menu.titles.push_back(title);
                // The same title goes into the list, which keeps the row order, and into the map,
                // which is sorted by code and serves the lookups.
                menu.dics[e.code] = title;
            }
        };
        fill(menus_[kInfoConstantNewsMenu], kInfoConstantNewsEntries);
        fill(menus_[kInfoConstantGameMenu], kInfoConstantGameEntries);
        fill(menus_[kInfoConstantTvMenu], kInfoConstantTvEntries);
    });
    // The index is not checked, so callers pass one of the three enum values. The reference stays
    // valid because the singleton is kept for the whole run and menus_ is not changed after the
    // fill.
    return menus_[which];
}

const OVInfoConstant::Codes& OVInfoConstant::informationCodes() const { return menu(kInfoConstantNewsMenu).codes; }
const std::vector<std::string>& OVInfoConstant::informationTitles() const { return menu(kInfoConstantNewsMenu).titles; }
const OVInfoConstant::Titles& OVInfoConstant::informationDics() const { return menu(kInfoConstantNewsMenu).dics; }
const OVInfoConstant::Codes& OVInfoConstant::gameCodes() const { return menu(kInfoConstantGameMenu).codes; }
const std::vector<std::string>& OVInfoConstant::gameTitles() const { return menu(kInfoConstantGameMenu).titles; }
const OVInfoConstant::Titles& OVInfoConstant::gameDics() const { return menu(kInfoConstantGameMenu).dics; }
const OVInfoConstant::Codes& OVInfoConstant::tvCodes() const { return menu(kInfoConstantTvMenu).codes; }
const OVInfoConstant::Titles& OVInfoConstant::tvDics() const { return menu(kInfoConstantTvMenu).dics; }

OVInfoConstant::Codes OVInfoConstant::gameCodesClassNames() const { return infoConstantClassNames(kInfoConstantGameEntries); }
OVInfoConstant::Codes OVInfoConstant::tvCodesClassNames() const { return infoConstantClassNames(kInfoConstantTvEntries); }

std::vector<std::string> OVInfoConstant::firstMenu() const {
    std::vector<std::string> titles;
    for (const auto& m : infoConstantVideoMenus()) titles.push_back(NSBundle_Orvyn::ovLocalizedString(m.titleKey));
    return titles;
}

// One map per first-level title, in the order of firstMenu. A map sorts by code, so the match menu
// comes out as 139838, 147718, 147719, 147758, 147759; the display order has to come from
// secondMenuKesy.
std::vector<OVInfoConstant::Titles> OVInfoConstant::secondMenu() const {
    std::vector<Titles> out;
    for (const auto& m : infoConstantVideoMenus()) {
        Titles titles;
        for (const auto& [code, key] : m.entries) titles[code] = infoConstantVideoTitle(key);
        out.push_back(std::move(titles));
    }
    return out;
}

std::vector<OVInfoConstant::Codes> OVInfoConstant::secondMenuKesy() const {
    std::vector<Codes> out;
    for (const auto& m : infoConstantVideoMenus()) {
        Codes codes;
        for (const auto& entry : m.entries) codes.emplace_back(entry.first);
        out.push_back(std::move(codes));
    }
    return out;
}

// Walks the same table as secondMenuKesy, so equal positions belong together: [1][0] is the title
// of "InfoVideoMenu_match_game" here and "139838" there.
std::vector<std::vector<std::string>> OVInfoConstant::secondMenuValues() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& m : infoConstantVideoMenus()) {
        std::vector<std::string> titles;
        for (const auto& entry : m.entries) titles.push_back(infoConstantVideoTitle(entry.second));
        out.push_back(std::move(titles));
    }
    return out;
}

namespace {
std::string infoConstantLookUp(const OVInfoConstant::Titles& titles, const std::string& code) {
    // find leaves the shared map untouched for an unknown code and lets it yield an empty title.
    auto it = titles.find(code);
    return it == titles.end() ? std::string() : it->second;
}
}  // namespace

std::string OVInfoConstant::informationTitleWithCode(const std::string& code) const {
    return infoConstantLookUp(informationDics(), code);
}
std::string OVInfoConstant::gameTitleWithCode(const std::string& code) const { return infoConstantLookUp(gameDics(), code); }
std::string OVInfoConstant::tvTitleWithCode(const std::string& code) const { return infoConstantLookUp(tvDics(), code); }
