/*
 * Shows two balances, an info icon and a carousel of bet banners on a white card. Subviews are
 * made on first access and arranged by setupLayout; later calls only change texts, visibility and
 * the card's bottom edge. The bet list kept by displayWithBetInfo is what turns a carousel page
 * index back into a bet when a banner is tapped. Icon taps clear the one-time dot, whose state is
 * stored outside the cell, before the host's callback runs.
 */
#include "esports/guess/OVEsportGuessInfoCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "community/OVRedPacketTipUtil.h"
#include "esports/model/OVEsportBetModel.h"
#include "foundation/StringFormat.h"
#include "foundation/ValueAccess.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/CALayer.h"
#include "uikit/CarouselView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
Ref<UILabel> infoCellLabel(const char* colour) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    return label;
}
}  // namespace

double OVEsportGuessInfoCell::heightWithHotBets(bool hotBets, double screenWidth) {
    // For a 375-point screen the banner part is 375 * 9 / 16 = 210.9375, so the row is 268.9375
    // high.
    return hotBets ? 58 + screenWidth * 9 / 16 : 58;
}

std::string OVEsportGuessInfoCell::bannerUrlForBet(const OVEsportBetModel& bet) {
    // A banner that is not a JSON object is treated like one with an empty address, and both fall
    // back to the configured default.
    const std::string url = bet.banner.is_object() ? stringForKey(bet.banner, "url") : std::string();
    return url.empty() ? DeploymentSettings::shared().string("guessDefaultBannerUrl") : url;
}

// Calling each getter in the list creates its view, which is why the constraints below can use the
// raw members. The card has to be in the content view before placeCard ties the two together.
void OVEsportGuessInfoCell::setupLayout() {
    contentView()->setBackgroundColor(UIColor::clearColor());
    const auto& content = contentView();
    content->addSubview(bgView());
    for (const auto& view : std::initializer_list<Ref<UIView>>{titleLabel(), countLabel(), supportLabel(),
                                                               supportInfo(), addImg(), tipView(), detailLabel(),
                                                               topAdsScrollView()}) {
        bgView_->addSubview(view);
    }
    placeCard(false);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(20);
        make.top().equalTo(8);
        make.width().equalTo(47);
    });
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(titleLabel_);
        // The icon takes the strip from 30 to 15 points off the card's right edge, so the values
        // stop where it begins.
        make.right().equalTo(bgView_).offset(-30);
    });
    makeConstraints(supportLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_);
        make.top().equalTo(titleLabel_->layoutBottom()).offset(5);
        make.width().equalTo(47);
    });
    makeConstraints(supportInfo_, [&](ConstraintMaker& make) {
        make.left().equalTo(supportLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(supportLabel_);
        make.right().equalTo(bgView_).offset(-30);
    });
    makeConstraints(addImg_, [&](ConstraintMaker& make) {
        make.right().equalTo(bgView_).offset(-15);
        // Ten points below the title's centre puts the icon between the two text rows.
        make.centerY().equalTo(titleLabel_).offset(10);
        make.size().equalTo(CGSize{15, 15});
    });
    makeConstraints(tipView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(addImg_);
        // The dot spans 9 to 15 points right of the icon's centre, and the icon ends at 7.5, so
        // the two do not touch.
        make.centerX().equalTo(addImg_).offset(12);
        make.size().equalTo(CGSize{6, 6});
    });
    makeConstraints(detailLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(addImg_);
        make.right().equalTo(addImg_->layoutLeft()).offset(-8);
    });
    makeConstraints(topAdsScrollView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(bgView_);
        make.top().equalTo(supportLabel_->layoutBottom()).offset(5);
    });
    // The dot is created hidden; only here does the stored flag decide whether it appears.
    tipView_->setHidden(OVRedPacketTipUtil::isTipHasShowForType(kIntroTipType));
}

// Remakes all of the card's constraints, so it can be called again at any time without old ones
// piling up. Without banners the card keeps 6 points free above and below, 46 of a 58-point row;
// with banners it runs down to the cell's bottom edge.
void OVEsportGuessInfoCell::placeCard(bool hotView) {
    remakeConstraints(bgView(), [&](ConstraintMaker& make) {
        make.left().right().equalTo(contentView());
        make.top().equalTo(contentView()).offset(6);
        make.bottom().equalTo(contentView()).offset(hotView ? 0 : -6);
    });
}

// Like the other getters here, builds its view on the first call and returns the same one
// afterwards.
const Ref<UIView>& OVEsportGuessInfoCell::bgView() {
    if (!bgView_) {
        bgView_ = New<UIView>();
        bgView_->setBackgroundColor(UIColor::whiteColor());
    }
    return bgView_;
}

const Ref<UILabel>& OVEsportGuessInfoCell::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = infoCellLabel("0x666666");
        titleLabel_->setText("魂    币:");
    }
    return titleLabel_;
}

const Ref<UILabel>& OVEsportGuessInfoCell::countLabel() {
    if (!countLabel_) {
        countLabel_ = infoCellLabel("0x333333");
        countLabel_->setText("x 0");
    }
    return countLabel_;
}

const Ref<UILabel>& OVEsportGuessInfoCell::supportLabel() {
    if (!supportLabel_) {
        using namespace UILabel_ChainSetters;
        supportLabel_ = titleColor(fontSize(New<UILabel>(), 13), "0x666666");
        supportLabel_->setText("支持券:");
    }
    return supportLabel_;
}

const Ref<UILabel>& OVEsportGuessInfoCell::supportInfo() {
    if (!supportInfo_) {
        using namespace UILabel_ChainSetters;
        supportInfo_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x333333"), NSTextAlignment::Left);
        supportInfo_->setAdjustsFontSizeToFitWidth(true);
        supportInfo_->setText("x 0");
    }
    return supportInfo_;
}

const Ref<UIImageView>& OVEsportGuessInfoCell::addImg() {
    if (!addImg_) {
        addImg_ = New<UIImageView>(UIImage_OVTinted::tintedImageWithColor(
            UIImage_Orvyn::ovImageNamed("match_map_info_detail_icon.png"),
            UIColor_HexString::colorWithHexString("0x666666")));
        addImg_->setUserInteractionEnabled(true);
        addImg_->setAccessibilityLabel("魂币说明");
        // The cell owns the icon and the icon owns its recognizer, so the closure holds the cell
        // weakly to avoid a cycle.
        Weak<OVEsportGuessInfoCell> weak = weakSelf<OVEsportGuessInfoCell>();
        addImg_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->tapAddImgAction();
        }));
    }
    return addImg_;
}

const Ref<UIView>& OVEsportGuessInfoCell::tipView() {
    if (!tipView_) {
        tipView_ = New<UIView>();
        tipView_->setBackgroundColor(UIColor::redColor());
        // Half of the 6-point side set in setupLayout, which makes the dot round.
        tipView_->layer()->setCornerRadius(3);
        tipView_->setClipsToBounds(true);
        tipView_->setHidden(true);
    }
    return tipView_;
}

const Ref<UILabel>& OVEsportGuessInfoCell::detailLabel() {
    if (!detailLabel_) {
        detailLabel_ = infoCellLabel("0x333333");
        detailLabel_->setBackgroundColor(UIColor::clearColor());
        detailLabel_->setText("魂币记录");
        detailLabel_->setHidden(true);
    }
    return detailLabel_;
}

const Ref<CarouselView>& OVEsportGuessInfoCell::topAdsScrollView() {
    if (!topAdsScrollView_) {
        topAdsScrollView_ = New<CarouselView>();
        topAdsScrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
        topAdsScrollView_->setDelegate(Weak<CarouselViewDelegate>(weakSelf<OVEsportGuessInfoCell>()));
        topAdsScrollView_->setPageControlAlignment(CarouselPageControlAlignment::Right);
        topAdsScrollView_->setPageControlRightOffset(10);
        topAdsScrollView_->setPageControlBottomOffset(10);
        topAdsScrollView_->setPageControlStyle(CarouselPageControlStyle::Animated);
        topAdsScrollView_->setPlaceholderImage(UIImage_Orvyn::ovImageNamed("info_ads_default"));
        // Starts still and hidden; displayWithBetInfo turns scrolling on for two or more banners,
        // and isNeedToShowHotView reveals the carousel.
        topAdsScrollView_->setAutoScroll(false);
        topAdsScrollView_->setHidden(true);
    }
    return topAdsScrollView_;
}

// The order matters, as both arguments have the same type: the first goes to the second row, the
// other to the first row. The new text replaces the initial "x 0" whole, without its prefix.
void OVEsportGuessInfoCell::setMyGuessMoney(std::int64_t supportVoucher, std::int64_t soulGold) {
    supportInfo()->setText(format("%zd", supportVoucher));
    countLabel()->setText(format("%zd", soulGold));
}

void OVEsportGuessInfoCell::displayWithBetInfo(const std::vector<Ref<OVEsportBetModel>>& bets) {
    // Stored even when empty, so a tap cannot reach a bet from an earlier list.
    bets_ = bets;
    if (bets.empty()) return;
    std::vector<std::string> urls;
    for (const auto& bet : bets) {
        // A null bet still gets a default banner. Skipping it would shift the later pages, and a
        // tap on them would open the wrong bet.
        urls.push_back(bet ? bannerUrlForBet(*bet) : DeploymentSettings::shared().string("guessDefaultBannerUrl"));
    }
    topAdsScrollView()->setAutoScroll(urls.size() >= 2);
    topAdsScrollView_->setImageURLStrings(std::move(urls));
}

// Changes the inside of the cell only; the host must give the row the height that
// heightWithHotBets returns for the same flag.
void OVEsportGuessInfoCell::isNeedToShowHotView(bool show) {
    topAdsScrollView()->setHidden(!show);
    placeCard(show);
}

void OVEsportGuessInfoCell::setTipHidden(bool hidden) { tipView()->setHidden(hidden); }

void OVEsportGuessInfoCell::showDetail(bool show) { detailLabel()->setHidden(!show); }

void OVEsportGuessInfoCell::tapAddImgAction() {
    // The flag is written on the first tap only, but the host's callback below runs on every tap.
    if (!OVRedPacketTipUtil::isTipHasShowForType(kIntroTipType)) {
        OVRedPacketTipUtil::saveTipHasShowForType(kIntroTipType);
        tipView()->setHidden(true);
    }
    if (jumpToIntroduceGuess) jumpToIntroduceGuess();
}

void OVEsportGuessInfoCell::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    // The bet list can be replaced through setBets without touching the carousel, so a page index
    // may lie outside it. The sign is tested first because the cast would turn a negative index
    // into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= bets_.size()) return;
    if (TapForGuessDetail) TapForGuessDetail(bets_[static_cast<std::size_t>(index)]);
}
