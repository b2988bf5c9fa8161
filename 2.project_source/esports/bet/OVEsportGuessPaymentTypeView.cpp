#include "esports/bet/OVEsportGuessPaymentTypeView.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVEsportGuessPaymentTypeView::OVEsportGuessPaymentTypeView(const CGRect&)
    : OVEsportGuessAlertCard(CGSize{kWidth, kHeight}) {}

void OVEsportGuessPaymentTypeView::didInit() {
    OVEsportGuessAlertCard::didInit();
    buildCard(10, 30, false);
    auto content = contentView();
    labelSoulTitle_ = makeLabel("可用魂币: ", 14, "0x333333");
    labelSoul_ = makeLabel("0", 14, "0xef7000");
    labelMoneyTitle_ = makeLabel("可用支持券: ", 14, "0x333333");
    labelMoney_ = makeLabel("0", 13, "0x36a6fa");
    const Weak<OVEsportGuessPaymentTypeView> weak = weakSelf<OVEsportGuessPaymentTypeView>();
    auto makeButton = [&](const std::string& title, const std::string& image, const std::string& hex) {
        auto button = New<UIButton>();
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed(image), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->setTitleColor(UIColor_HexString::colorWithHexString(hex), UIControlStateNormal);
        button->setTitle(title, UIControlStateNormal);
        return button;
    };
    soulBtn_ = makeButton("使用魂币支持", "match_guess_blue237x60", "0xffffff");
    soulBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->soulAction();
    }, UIControlEventTouchUpInside);
    moneyBtn_ = makeButton("使用支持券支持", "match_guess_yellow_237x60", "663300");
    moneyBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->supportAction();
    }, UIControlEventTouchUpInside);
    content->addSubview(soulBtn_);
    content->addSubview(moneyBtn_);
    auto soulBtn = soulBtn_;
    placeValueLine(labelSoulTitle_, labelSoul_, labelChoose(), 5, 30);
    placeValueLine(labelMoneyTitle_, labelMoney_, labelSoulTitle_, 5, 30);
    auto moneyTitle = labelMoneyTitle_;
    makeConstraints(soulBtn, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{119, 30});
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.top().equalTo(moneyTitle->layoutBottom()).offset(8);
    });
    makeConstraints(moneyBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{119, 30});
        make.left().equalTo(soulBtn->layoutRight()).offset(12);
        make.top().equalTo(soulBtn->layoutTop());
    });
}

void OVEsportGuessPaymentTypeView::setBetOptionModel(const Ref<OVEsportBetOptionModel>& option) {
    betOptionModel_ = option;
    showOption(option.get());
}

void OVEsportGuessPaymentTypeView::setUserInfo(const Ref<OVEsportUserModel>& user) {
    if (!user) return;
    userInfo_ = user;
    labelMoney_->setText(std::to_string(user->account));
    labelSoul_->setText(std::to_string(user->soulGold));
}

void OVEsportGuessPaymentTypeView::soulAction() {
    if (chosen_ || !tapForSoulGoldSupport_) return;
    chosen_ = true;
    tapForSoulGoldSupport_();
}

void OVEsportGuessPaymentTypeView::supportAction() {
    if (chosen_ || !tapForVoucherSupport_) return;
    chosen_ = true;
    tapForVoucherSupport_();
}
