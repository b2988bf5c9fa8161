#pragma once
// The player's two guessing balances (support coupons and soul coins), the
// info icon with its one-time red dot, an optional "魂币记录" label and the
// carousel of hot-bet banners. Hosts keep one cell for the life of their
// screen and refill it; the cell opens nothing itself: the icon and a banner
// reach the host through the two callbacks.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/CarouselViewDelegate.h"

class CarouselView;
class OVEsportBetModel;
class UIImageView;
class UILabel;

class OVEsportGuessInfoCell : public OVBaseCell, public CarouselViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "infoCell";
    // The one-time tip of the info icon.
    static constexpr unsigned kIntroTipType = 2;

    using IntroduceBlock = std::function<void()>;
    using BetBlock = std::function<void(const Ref<OVEsportBetModel>&)>;

    using OVBaseCell::OVBaseCell;

    // The row height a host gives: 58, plus a 16:9 banner area of the screen
    // width when it shows hot bets.
    static double heightWithHotBets(bool hotBets, double screenWidth);

    void setupLayout() override;

    // Support coupons first, soul coins second, as plain decimals.
    void setMyGuessMoney(std::int64_t supportVoucher, std::int64_t soulGold);
    void displayWithBetInfo(const std::vector<Ref<OVEsportBetModel>>& bets);
    void isNeedToShowHotView(bool show);
    void setTipHidden(bool hidden);
    void showDetail(bool show);
    void tapAddImgAction();

    const std::vector<Ref<OVEsportBetModel>>& bets() const { return bets_; }
    void setBets(std::vector<Ref<OVEsportBetModel>> bets) { bets_ = std::move(bets); }
    IntroduceBlock jumpToIntroduceGuess;
    BetBlock TapForGuessDetail;

    const Ref<UIView>& bgView();
    const Ref<UILabel>& titleLabel();
    const Ref<UILabel>& countLabel();
    const Ref<UILabel>& supportLabel();
    const Ref<UILabel>& supportInfo();
    const Ref<UIImageView>& addImg();
    const Ref<UIView>& tipView();
    const Ref<UILabel>& detailLabel();
    const Ref<CarouselView>& topAdsScrollView();

    // The banner address a hot bet shows: its banner's "url", else the default.
    static std::string bannerUrlForBet(const OVEsportBetModel& bet);

    void cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, NSInteger index) override;

private:
    void placeCard(bool hotView);

    std::vector<Ref<OVEsportBetModel>> bets_;
    Ref<UIView> bgView_;
    Ref<UILabel> titleLabel_;
    Ref<UILabel> countLabel_;
    Ref<UILabel> supportLabel_;
    Ref<UILabel> supportInfo_;
    Ref<UIImageView> addImg_;
    Ref<UIView> tipView_;
    Ref<UILabel> detailLabel_;
    Ref<CarouselView> topAdsScrollView_;
};
