#include "esports/guessrecord/OVEsportGuessListHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"

void OVEsportGuessListHeaderView::didInit() {
    OVView::didInit();
    using namespace UILabel_ChainSetters;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    auto self = selfRef<UIView>();
    topTitle_ = titleColor(fontSize(New<UILabel>(), 14), "0x333333");
    topTitle_->setText("我的竞猜总收益:");
    topText_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x36a6fa"), NSTextAlignment::Left);
    topText_->setText("0 魂币");
    bottomTitle_ = titleColor(fontSize(New<UILabel>(), 14), "0x333333");
    bottomTitle_->setText("我的竞猜收益排行:");
    bottomText_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0xff7404"), NSTextAlignment::Left);
    bottomText_->setText("未上榜");
    for (const auto& label : {topTitle_, topText_, bottomTitle_, bottomText_}) addSubview(label);
    makeConstraints(topTitle_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(20);
        make.top().equalTo(self).offset(15);
    });
    makeConstraints(topText_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(topTitle_);
        make.left().equalTo(topTitle_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(self).offset(-20);
    });
    makeConstraints(bottomTitle_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(20);
        make.top().equalTo(topTitle_->layoutBottom()).offset(10);
    });
    makeConstraints(bottomText_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(bottomTitle_);
        make.left().equalTo(bottomTitle_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(self).offset(-20);
    });
}

void OVEsportGuessListHeaderView::setIncome(const std::string& income, const std::optional<std::string>& rank) {
    topText_->setText(income + " 魂币");
    bottomText_->setText(rank ? *rank + " 名" : std::string("暂无排名"));
}
