#pragma once
// The base of every full screen of the app. It lays the view out between
// the bars, gives pushed screens an untitled back button, runs
// viewWillAppearOnce() just before the first appearance, holds a hidden
// centred tip label (showTip/hideTip) and tracks the screen as an analytics
// page from each viewWillAppear to the next viewWillDisappear, under the
// title or, without one, the class name.
//
// The class operations log the app's analytics events, one per feature
// action, with fixed event ids; presentingVC() finds the controller on top
// of the app. Main thread only.
#include <map>
#include <string>

#include "core/ValueFwd.h"
#include "uikit/UIViewController.h"

class UILabel;

class OVBaseViewController : public UIViewController {
public:
    OVBaseViewController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Runs once, inside the first viewWillAppear, with its animated flag.
    virtual void viewWillAppearOnce(bool animated);

    bool hasFirstAppeared() const { return hasFirstAppeared_; }
    // The analytics page name: once asked for, the title (or the class name
    // when the title is empty), and kept from then on.
    const std::string& pageFlowNodeName();
    void setPageFlowNodeName(const std::string& name) { pageFlowNodeName_ = name; }
    // The tip label (made in viewDidLoad; null before).
    const Ref<UILabel>& defaultDescLabel() const { return defaultDescLabel_; }
    void showTip(const std::string& text);
    // Hides the tip; its text stays.
    void hideTip();

    // The registered default user agent of the web views ("UserAgent" and
    // "User-Agent" in the registration domain of the standard user defaults).
    void setGlobalUserAgent();
    void remvoeGlobalUserAgent();
    // Removes one key from the registration domain; a missing key changes nothing.
    void unregisterDefaultForKey(const std::string& key);
    void replaceRegisteredDefaults(const Value& dictionary);

    // The controller to present or push from: the root of the key window (or
    // of the first normal-level window while a window of another level is
    // key), down the presented chain, then a tab bar controller's selected
    // controller, then a navigation controller's top controller.
    static Ref<UIViewController> presentingVC();

    // ---- analytics events ----
    static void event(const std::string& eventId);
    static void event(const std::string& eventId, const std::string& label);
    // {"name": name}; a missing name is sent as "".
    static void eventName(const std::string& eventId, const std::string& name);

    // Game data.
    static void eventHeroDetail(const std::string& heroName);
    static void eventEquipDetail(const std::string& itemName);
    static void eventRaidDetail(const std::string& mapName);
    static void eventGameHeroCarousel();
    static void eventGameRaidCarousel();
    static void eventGameMenuItem(const std::string& code);
    // News and live streams.
    static void eventInfoMenuItem(const std::string& channelCode);
    static void eventLiveMenuItem(const std::string& code);
    static void eventPluLiveDetail(const std::string& roomName);
    static void eventShipin(const std::string& eventId);
    static void eventInfoRecommandCarousel();
    static void eventInfoMatchCarousel();
    static void eventMatchSchedule();
    static void eventMatchOuts();
    static void eventSHareInfo();
    // Forum.
    static void eventPostDetail();
    static void eventPostComment();
    static void eventPostSend();
    static void eventPostFavor();
    static void eventPostStore();
    static void eventPostBlock(const std::string& boardName);
    static void eventPostInteresting();
    // User home and micro-blog.
    static void eventPersonalHome(const std::string& userId);
    static void eventGameGains(const std::string& nickname);
    static void eventMyGains();
    static void eventHostGains();
    static void eventTeamMemberGains();
    static void eventOtherGains();
    static void eventLevelDesc();
    static void eventCreateTweet();
    static void eventMessageCenter();
    static void eventTapToHostLive(const std::string& hostNickname);
    static void eventHostMain(const std::string& hostNickname);
    static void eventInfoSendGift();
    static void eventCharmTotalClick();
    static void eventActivityCenterHome();
    static void eventActivityCenterPop();
    static void eventSign();
    // Sharing of game records and bets.
    static void evnetShareLFGD();
    static void evnetShareCLSZ();
    static void evnetShareRPG();
    static void eventShareZJLB();
    static void eventShareGainsDetail();
    static void eventShareGuess();
    // Esports tab.
    static void eventEsportMenuItem(const std::string& code);
    static void eventEsportGuess();
    static void eventEsportMy();
    static void eventEsportFound();
    static void eventEsportMatch();
    static void eventMatchTeamClick(const std::string& teamName);
    // Match guessing.
    static void eventEsportGuessRank();
    static void eventEsportGuessRecord();
    static void eventEsportGuessRule();
    static void eventEsportGuessStore();
    static void eventEsportGuessTicket();
    static void eventEsportGuessInsist();
    static void eventEsportGuessSubscribe();
    static void eventEsportGuessWatch();
    static void eventEsportGuessListForMatch();
    // Guessing ranks.
    static void eventEsportGuessRankBingoRate();
    static void eventEsportGuessRankBingoTimes();
    static void eventEsportGuessRankEarning();
    static void eventEsportGuessRankRateOfReturn();
    static void eventEsportGuessRankSpending();
    static void eventEsportGuessRankBetTimes();
    static void eventEsportGuessRankShare();
    static void eventEsportGuessRankChoose();
    // Bet detail.
    static void eventEsportGuessDetailOffData();
    static void eventEsportGuessDetailTeamVS();
    static void eventEsportGuessDetailSchedule();
    static void eventEsportGuessDetailOffDataChoose();
    // The player's esports pages.
    static void eventEsportMyMatch();
    static void eventEsportMyTeam();
    static void eventEsportMyhonor();
    static void eventEsportMyInfo();
    // Esports discovery.
    static void eventEsportFoundNearUser();
    static void eventEsportFoundNetBar();
    static void eventEsportFoundSchool();
    static void eventEsportFoundClub();
    static void eventEsportFoundNearUserSearch();
    static void eventEsportFoundSchoolSearch();
    // Leagues and amateur matches.
    static void eventEsportMatchProfessMatch();
    static void eventEsportMatchNorMatch();
    static void eventEsportMatchNorMatchScheduleMore();
    static void eventEsportMatchNorMatchSate();
    static void eventEsportMatchNorMatchType();
    static void eventEsportMatchNorMatchMap();
    // Chat.
    static void eventChatRedbag();

private:
    bool hasFirstAppeared_ = false;
    std::string pageFlowNodeName_;
    Ref<UILabel> defaultDescLabel_;
};
