#pragma once
// The news feed's match entrance: a carousel (its pictures given by the
// owner) with two buttons in its top right corner, "赛 况" (the match
// overview) and "赛 程" (the league list). Taps go to the delegate with the
// carousel's current page.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"
#include "news/OVInfoMatchCellDelegate.h"
#include "uikit/CarouselViewDelegate.h"

class CarouselView;
class OVInfoMatchBtn;

class OVInfoMatchCell : public OVBaseCell, public CarouselViewDelegate {
public:
    static constexpr NSInteger kNoCurrentCycle = INT64_MAX;
    static constexpr const char* kMatchCellIdentifier = "OVInfoMatchCell";
    static constexpr const char* kMatchPlaceholderImage = "info_ads_default";

    explicit OVInfoMatchCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                             std::string reuseIdentifier = kMatchCellIdentifier);

    const Ref<CarouselView>& topAdsScrollView() const { return topAdsScrollView_; }
    Ref<OVInfoMatchCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVInfoMatchCellDelegate> delegate) { delegate_ = std::move(delegate); }
    // Made on first access.
    Ref<OVInfoMatchBtn> matchOutsBtn();
    Ref<OVInfoMatchBtn> matchScheBtn();

    void setupLayout() override;
    void initTopicScrollView();
    void matchOutsClick();
    void matchScheClick();
    // The page the carousel shows, from its collection view's offset;
    // kNoCurrentCycle when the carousel has no collection view.
    NSInteger getIndexOfCurrentCycle() const;

    void layoutSubviews() override;
    void cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, NSInteger index) override;

private:
    Ref<CarouselView> topAdsScrollView_;
    Weak<OVInfoMatchCellDelegate> delegate_;
    Ref<OVInfoMatchBtn> matchOutsBtn_;
    Ref<OVInfoMatchBtn> matchScheBtn_;
};
