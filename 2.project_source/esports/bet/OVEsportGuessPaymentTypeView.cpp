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
    for (const auto& view : {std::static_pointer_cast<UIView>(labelSoulTitle_), std::static_pointer_cast<UIView>(labelSoul_),
                             std::static_pointer_cast<UIView>(labelMoneyTitle_),
                             std::static_pointer_cast<UIView>(labelMoney_), std::static_pointer_cast<UIView>(soulBtn_),
                             std::static_pointer_cast<UIView>(moneyBtn_)}) {
        content->addSubview(view);
    }
    auto choose = labelChoose();
    auto soulTitle = labelSoulTitle_;
    auto moneyTitle = labelMoneyTitle_;
    auto soulBtn = soulBtn_;
    makeConstraints(soulTitle, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.top().equalTo(choose->layoutBottom()).offset(5);
        make.height().equalTo(30);
    });
    makeConstraints(labelSoul_, [&](ConstraintMaker& make) {
        make.left().equalTo(soulTitle->layoutRight());
        make.centerY().equalTo(soulTitle->layoutCenterY());
        make.right().lessThanOrEqualTo(content->layoutRight()).offset(-20);
    });
    makeConstraints(moneyTitle, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.top().equalTo(soulTitle->layoutBottom()).offset(5);
        make.height().equalTo(30);
    });
    makeConstraints(labelMoney_, [&](ConstraintMaker& make) {
        make.left().equalTo(moneyTitle->layoutRight());
        make.centerY().equalTo(moneyTitle->layoutCenterY());
        make.right().lessThanOrEqualTo(content->layoutRight()).offset(-20);
    });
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
