#pragma once
// "职业俱乐部": the strip of registered clubs ("12-1") above one timeline of
// their posts ("12-10", ten a page). A club, or a post author's avatar,
// opens that club's home page. Every accepted club list also becomes the
// app's list of club accounts; while none is stored, init asks for it at
// once.
#include <cstdint>
#include <vector>

#include "userhome/tweet/OVTweetBaseVC.h"

class OVBattleModel;
class OVInfoClanHeaderView;

class OVESportClubVC : public OVTweetBaseVC {
public:
    static constexpr std::int64_t kClanListLimit = 100;

    const Ref<OVInfoClanHeaderView>& clanHeaderView() const { return clanHeaderView_; }
    const std::vector<Ref<OVBattleModel>>& arrayClan() const { return arrayClan_; }

    void viewDidLoad() override;
    void setupLayout();
    void initClanView();
    void loadClan();
    void loadTweet(bool firstPage) override;
    void jumpToUserHomePage(std::int64_t uid) override;
    // Pushes the club's home page, bottom bar hidden.
    void pushClanHome(const Ref<OVBattleModel>& club);

protected:
    void didInit() override;
    bool firstRowWithoutHeaderSpace() const override { return true; }

private:
    Ref<OVInfoClanHeaderView> clanHeaderView_;
    std::vector<Ref<OVBattleModel>> arrayClan_;
};
