/*
 * Gives screens a shared set-up, a hidden centred tip label, a first-appearance hook and page-view
 * logging under a name fixed at first use. The static part serves code without a screen at hand:
 * it registers and removes a user agent in the defaults, finds the controller on top of the
 * window, and sends analytics events. The named event methods end in event() or eventName(), which
 * pass the id to the shared analytics client.
 */
#include "base/OVBaseViewController.h"

#include <utility>

#include "6_util/UIColor+HexString.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "storage/NSUserDefaults.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

namespace {
// Setting and removing both walk this array, so a spelling added here is covered by both.
constexpr const char* kUserAgentKeys[] = {"UserAgent", "User-Agent"};
constexpr const char* kGlobalUserAgent = "orvyn";

// The event id of the first code of the table equal to `code`, or null.
const char* lookUp(std::initializer_list<std::pair<const char*, const char*>> table, const std::string& code) {
    // The comparison is by content, since `code` is a std::string. The ids are string literals, so
    // the returned pointer stays valid after the temporary table is gone.
    for (const auto& [key, eventId] : table)
        if (code == key) return eventId;
    return nullptr;
}

// Skips the event when there is no name, where a direct eventName() call would send an empty one.
void eventIfNamed(const char* eventId, const std::string& name) {
    if (!name.empty()) OVBaseViewController::eventName(eventId, name);
}
}  // namespace

// Subclasses must call this before they use showTip(), because the tip label is made here. Views
// they add afterwards lie above the label.
void OVBaseViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Content starts below the bars instead of running underneath them.
    setEdgesForExtendedLayout(UIRectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(true);
    // This item appears on the screen pushed on top of this one: the blank title leaves only the
    // arrow there. It needs no target or action, as the navigation controller does the going back.
    navigationItem()->setBackBarButtonItem(New<UIBarButtonItem>(" ", UIBarButtonItemStyle::Plain, Weak<NSObject>(), nullptr));

    auto label = New<UILabel>();
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    // Zero means no limit, so a long tip wraps over as many lines as it needs.
    label->setNumberOfLines(0);
    label->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    label->setFont(UIFont::systemFontOfSize(16));
    const auto root = view();
    root->addSubview(label);
    // The two side margins fix the width and the text decides the height; on a root view 320 wide
    // the tip wraps at 280.
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(root->layoutLeft()).offset(20);
        make.right().equalTo(root->layoutRight()).offset(-20);
        make.centerY().equalTo(root->layoutCenterY());
    });
    label->setHidden(true);
    // Until this is set, showTip() and hideTip() do nothing.
    defaultDescLabel_ = label;
}

// The first-time hook runs before the page view is logged, so a title set in it can still become
// the page's name.
void OVBaseViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (!hasFirstAppeared_) {
        // Set before the hook is called, so the hook cannot run a second time even if it leads
        // back here.
        hasFirstAppeared_ = true;
        viewWillAppearOnce(animated);
    }
    AnalyticsClient::shared()->beginLogPageView(pageFlowNodeName());
}

// Ends the page view under the same name that viewWillAppear began it with, even if the title
// changed in between, because the name is cached.
void OVBaseViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    AnalyticsClient::shared()->endLogPageView(pageFlowNodeName());
}

// Empty hook for work that belongs to the first appearance only; returning from a pushed screen
// does not run it again.
void OVBaseViewController::viewWillAppearOnce(bool /*animated*/) {}

const std::string& OVBaseViewController::pageFlowNodeName() {
    // The title wins over the class name, and the choice is made once. Asking for the name before
    // the title is set therefore fixes the class name for the life of the screen.
    if (pageFlowNodeName_.empty()) pageFlowNodeName_ = title().empty() ? className() : title();
    return pageFlowNodeName_;
}

// A call before the view has loaded is dropped, and its text is not kept for later.
void OVBaseViewController::showTip(const std::string& text) {
    if (!defaultDescLabel_) return;
    defaultDescLabel_->setText(text);
    defaultDescLabel_->setHidden(false);
    // Views added after viewDidLoad would otherwise cover the label.
    view()->bringSubviewToFront(defaultDescLabel_);
}

// Sending the label back undoes the reordering of showTip(). The text stays in the label but is
// out of sight.
void OVBaseViewController::hideTip() {
    if (!defaultDescLabel_) return;
    view()->sendSubviewToBack(defaultDescLabel_);
    defaultDescLabel_->setHidden(true);
}

// ---- registered user agent ----

void OVBaseViewController::setGlobalUserAgent() {
    // Registered defaults are fallbacks: a value stored under the same key wins over them. They
    // are also not saved, so this has to be called again after each launch.
    Value defaults = Value::object();
    for (const char* key : kUserAgentKeys) defaults[key] = kGlobalUserAgent;
    NSUserDefaults::standardUserDefaults()->registerDefaults(defaults);
}

// Takes out just the two user agent keys; other registered defaults stay.
void OVBaseViewController::remvoeGlobalUserAgent() {
    for (const char* key : kUserAgentKeys) unregisterDefaultForKey(key);
}

void OVBaseViewController::unregisterDefaultForKey(const std::string& key) {
    // A null value in registerDefaults takes the key out of the registration
    // domain and leaves the rest of it (and the stored values) untouched.
    Value removal = Value::object();
    removal[key] = nullptr;
    NSUserDefaults::standardUserDefaults()->registerDefaults(removal);
}

// Replaces the entire registration domain, so a user agent set by setGlobalUserAgent() goes too,
// unless the dictionary names it.
void OVBaseViewController::replaceRegisteredDefaults(const Value& dictionary) {
    // Dropping the loaded state clears the registration domain; the stored
    // values are on disk after every change and are read again.
    auto defaults = NSUserDefaults::standardUserDefaults();
    NSUserDefaults::resetStandardUserDefaults();
    // Anything that is not an object, null included, counts as an empty dictionary and leaves
    // nothing registered.
    defaults->registerDefaults(dictionary.is_object() ? dictionary : Value::object());
}

// ---- top controller ----

Ref<UIViewController> OVBaseViewController::presentingVC() {
    // Works from the outside in: first the window, then the chain of presented controllers, then
    // the tab bar and navigation containers. For a tab bar whose selected tab is a navigation
    // controller, the result is that stack's top screen. Without a window the result is null.
    auto app = UIApplication::sharedApplication();
    Ref<UIWindow> window = app->keyWindow();
    // The key window can be an alert or overlay on a higher level, whose root is not one of the
    // app's screens.
    if (!window || window->windowLevel() != UIWindowLevelNormal) {
        // The first window on the normal level is taken. If there is none, the key window stays
        // the choice, whatever its level.
        for (const auto& candidate : app->windows()) {
            if (candidate->windowLevel() == UIWindowLevelNormal) {
                window = candidate;
                break;
            }
        }
    }
    if (!window) return nullptr;
    Ref<UIViewController> top = window->rootViewController();
    while (top) {
        auto presented = top->presentedViewController();
        // The second test stops the loop should a controller report itself as presented.
        if (!presented || presented == top) break;
        top = presented;
    }
    // The order matters: tabs are opened before the navigation stack, which fits navigation
    // controllers inside tabs. Each kind is opened once, so deeper nesting is not followed.
    if (auto tabs = as<UITabBarController>(top)) top = tabs->selectedViewController();
    if (auto navigation = as<UINavigationController>(top)) top = navigation->topViewController();
    return top;
}

// ---- analytics events ----

void OVBaseViewController::event(const std::string& eventId) { AnalyticsClient::shared()->event(eventId); }

// Sends the label as plain text beside the id, while eventName() sends a name as an attribute.
void OVBaseViewController::event(const std::string& eventId, const std::string& label) {
    AnalyticsClient::shared()->event(eventId, label);
}

// The map type is spelled out so that the client's overload for attributes is chosen, not the one
// for a label. The attribute key is "name" for whatever is passed, be it a hero, a map or a user
// id.
void OVBaseViewController::eventName(const std::string& eventId, const std::string& name) {
    AnalyticsClient::shared()->event(eventId, std::map<std::string, std::string>{{"name", name}});
}

// These three send the event even when the name is empty.
void OVBaseViewController::eventHeroDetail(const std::string& heroName) { eventName("hero_detail", heroName); }
void OVBaseViewController::eventEquipDetail(const std::string& itemName) { eventName("item_detail", itemName); }
void OVBaseViewController::eventRaidDetail(const std::string& mapName) { eventName("pve_detail", mapName); }
void OVBaseViewController::eventGameHeroCarousel() { event("carousel_game_hero_click"); }
void OVBaseViewController::eventGameRaidCarousel() { event("carousel_game_raid_click"); }

// A code from the table produces two events, first its readable id and then the code itself: "001"
// sends "hero_hero" and "001". An unlisted code sends only itself.
void OVBaseViewController::eventGameMenuItem(const std::string& code) {
    if (const char* id = lookUp({{"001", "hero_hero"}, {"007", "hero_week"}, {"002", "hero_item"}, {"003", "hero_pve"}},
                                code))
        event(id);
    event(code);
}

// Unlike the game menu, the raw code is not sent, so a channel missing from the table leaves no
// trace in the statistics. A new channel needs its own row here.
void OVBaseViewController::eventInfoMenuItem(const std::string& channelCode) {
    if (const char* id = lookUp({{"133600", "news_recommond"},
                                 {"133603", "news_game"},
                                 {"139078", "news_video"},
                                 {"133602", "news_public"},
                                 {"133599", "news_news"}},
                                channelCode))
        event(id);
}

// The codes are local to each menu: "001" means "tv_lz" here but "hero_hero" in
// eventGameMenuItem(), so the tables cannot be merged. Unlisted codes send nothing.
void OVBaseViewController::eventLiveMenuItem(const std::string& code) {
    if (const char* id = lookUp({{"001", "tv_lz"}, {"007", "tv_host"}}, code)) event(id);
}

void OVBaseViewController::eventPluLiveDetail(const std::string& roomName) { eventName("lz_video", roomName); }
// The caller supplies the complete event id, which is passed on unchanged.
void OVBaseViewController::eventShipin(const std::string& eventId) { event(eventId); }
void OVBaseViewController::eventInfoRecommandCarousel() { event("carousel_info_recommand_click"); }
void OVBaseViewController::eventInfoMatchCarousel() { event("carousel_info_match_click"); }
void OVBaseViewController::eventMatchSchedule() { event("match_schedule"); }
void OVBaseViewController::eventMatchOuts() { event("match_outs"); }
void OVBaseViewController::eventSHareInfo() { event("share_news"); }

// The ids do not follow the method names: these send the "tieba_" prefix, while eventPostBlock()
// and eventPostInteresting() use "post_". Search by the id when matching statistics to code.
void OVBaseViewController::eventPostDetail() { event("tieba_detail"); }
void OVBaseViewController::eventPostComment() { event("tieba_comment"); }
void OVBaseViewController::eventPostSend() { event("tieba_post"); }
void OVBaseViewController::eventPostFavor() { event("tieba_zang"); }
void OVBaseViewController::eventPostStore() { event("tieba_store"); }
// Sent only with a board name.
void OVBaseViewController::eventPostBlock(const std::string& boardName) { eventIfNamed("post_block", boardName); }
void OVBaseViewController::eventPostInteresting() { event("post_interesting"); }

// The "name" attribute carries the user id here, not a nickname.
void OVBaseViewController::eventPersonalHome(const std::string& userId) { eventName("my_info", userId); }
void OVBaseViewController::eventGameGains(const std::string& nickname) { eventName("my_gamedetial", nickname); }
void OVBaseViewController::eventMyGains() { event("my_game_gains_click"); }
void OVBaseViewController::eventHostGains() { event("host_game_gains_click"); }
void OVBaseViewController::eventTeamMemberGains() { event("member_game_gains_click"); }
void OVBaseViewController::eventOtherGains() { event("other_game_gains_click"); }
void OVBaseViewController::eventLevelDesc() { event("user_level_desc"); }
void OVBaseViewController::eventCreateTweet() { event("tweet_create"); }
void OVBaseViewController::eventMessageCenter() { event("message_center"); }
// An empty nickname drops this event, as it does in eventHostMain(), so these counts cover only
// hosts whose name was known at the tap.
void OVBaseViewController::eventTapToHostLive(const std::string& hostNickname) {
    eventIfNamed("click_host_live", hostNickname);
}
void OVBaseViewController::eventHostMain(const std::string& hostNickname) {
    eventIfNamed("click_main_host", hostNickname);
}
void OVBaseViewController::eventInfoSendGift() { event("click_send_gift"); }
void OVBaseViewController::eventCharmTotalClick() { event("charm_total_click"); }
// This and the next event tell two ways in apart, the plain id and the one with the "pop_" prefix.
void OVBaseViewController::eventActivityCenterHome() { event("me_vip"); }
void OVBaseViewController::eventActivityCenterPop() { event("pop_me_vip"); }
void OVBaseViewController::eventSign() { event("sign"); }

void OVBaseViewController::evnetShareLFGD() { event("share_lfgd"); }
void OVBaseViewController::evnetShareCLSZ() { event("share_clsz"); }
void OVBaseViewController::evnetShareRPG() { event("share_rpg"); }
void OVBaseViewController::eventShareZJLB() { event("share_zjlb"); }
void OVBaseViewController::eventShareGainsDetail() { event("share_gains_detail"); }
void OVBaseViewController::eventShareGuess() { event("share_guess_detail"); }

void OVBaseViewController::eventEsportMenuItem(const std::string& /*code*/) {}
void OVBaseViewController::eventEsportGuess() { event("event_esport_guess"); }
void OVBaseViewController::eventEsportMy() { event("event_esport_my"); }
void OVBaseViewController::eventEsportFound() { event("event_esport_found"); }
void OVBaseViewController::eventEsportMatch() { event("event_esport_match"); }
// Without a team name nothing is sent.
void OVBaseViewController::eventMatchTeamClick(const std::string& teamName) {
    eventIfNamed("match_team_click", teamName);
}

void OVBaseViewController::eventEsportGuessRank() { event("event_esport_guess_rank"); }
void OVBaseViewController::eventEsportGuessRecord() { event("event_esport_guess_record"); }
void OVBaseViewController::eventEsportGuessRule() { event("event_esport_guess_rule"); }
void OVBaseViewController::eventEsportGuessStore() { event("event_esport_guess_store"); }
void OVBaseViewController::eventEsportGuessTicket() { event("event_esport_guess_ticket"); }
void OVBaseViewController::eventEsportGuessInsist() { event("event_esport_guess_insist"); }
void OVBaseViewController::eventEsportGuessSubscribe() { event("event_esport_guess_subscribe"); }
void OVBaseViewController::eventEsportGuessWatch() { event("event_esport_guess_watch"); }
void OVBaseViewController::eventEsportGuessListForMatch() { event("event_esport_guess_listformatch"); }

// Within this group the ids vary: most start with "event_esport_rank_", but the earning one keeps
// "event_esport_guess_rank_". An id cannot be derived from its method name, so copy it from here.
void OVBaseViewController::eventEsportGuessRankBingoRate() { event("event_esport_rank_bingorate"); }
void OVBaseViewController::eventEsportGuessRankBingoTimes() { event("event_esport_rank_bingotimes"); }
void OVBaseViewController::eventEsportGuessRankEarning() { event("event_esport_guess_rank_earning"); }
void OVBaseViewController::eventEsportGuessRankRateOfReturn() { event("event_esport_rank_rateofreturn"); }
void OVBaseViewController::eventEsportGuessRankSpending() { event("event_esport_rank_spending"); }
void OVBaseViewController::eventEsportGuessRankBetTimes() { event("event_esport_rank_bettimes"); }
void OVBaseViewController::eventEsportGuessRankShare() { event("event_esport_rank_share"); }
void OVBaseViewController::eventEsportGuessRankChoose() { event("event_esport_rank_choose"); }

void OVBaseViewController::eventEsportGuessDetailOffData() { event("event_esport_guess_offdata"); }
void OVBaseViewController::eventEsportGuessDetailTeamVS() { event("event_esport_guess_teamvs"); }
void OVBaseViewController::eventEsportGuessDetailSchedule() { event("event_esport_guess_schedule"); }
void OVBaseViewController::eventEsportGuessDetailOffDataChoose() { event("event_esport_guess_offdata_choose"); }

void OVBaseViewController::eventEsportMyMatch() { event("event_esport_my_match"); }
void OVBaseViewController::eventEsportMyTeam() { event("event_esport_my_team"); }
void OVBaseViewController::eventEsportMyhonor() { event("event_esport_my_honor"); }
void OVBaseViewController::eventEsportMyInfo() { event("event_esport_my_info"); }

void OVBaseViewController::eventEsportFoundNearUser() { event("event_esport_found_nearuser"); }
void OVBaseViewController::eventEsportFoundNetBar() { event("event_esport_found_netbar"); }
void OVBaseViewController::eventEsportFoundSchool() { event("event_esport_found_school"); }
void OVBaseViewController::eventEsportFoundClub() { event("event_esport_found_club"); }
void OVBaseViewController::eventEsportFoundNearUserSearch() { event("event_esport_found_nearuser_search"); }
void OVBaseViewController::eventEsportFoundSchoolSearch() { event("event_esport_found_school_search"); }

void OVBaseViewController::eventEsportMatchProfessMatch() { event("event_esport_match_professmatch"); }
void OVBaseViewController::eventEsportMatchNorMatch() { event("event_esport_match_normatch"); }
void OVBaseViewController::eventEsportMatchNorMatchScheduleMore() { event("event_esport_match_normatch_schedule_more"); }
// This and the next two ids say "whole" where the methods around them send "normatch".
void OVBaseViewController::eventEsportMatchNorMatchSate() { event("event_esport_match_whole_state"); }
void OVBaseViewController::eventEsportMatchNorMatchType() { event("event_esport_match_whole_type"); }
void OVBaseViewController::eventEsportMatchNorMatchMap() { event("event_esport_match_whole_map"); }

void OVBaseViewController::eventChatRedbag() { event("event_chat_redbag"); }
