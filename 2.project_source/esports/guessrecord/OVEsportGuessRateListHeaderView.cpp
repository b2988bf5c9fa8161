/*
 * Stacks two title-and-value lines over a wrapping explanation and fills them from the ranking
 * kind and the player's figures. didInit creates the labels, so the setters depend on it having
 * run. The static height functions measure the explanation alone; whoever creates the view adds
 * room for the two lines and sizes the frame, as OVEsportGuessTotalListNewVC does. Rates pass
 * through rateText, which the rate-of-return rows use too.
 */
#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"

#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "esports/guessrecord/OVEsportGuessRankKind.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

constexpr const char* kRateHeaderDefaultDesc =
    "说明:竞猜收益率为竞猜总收益与竞猜总投入的比值;竞猜次数为用户累积的竞猜次数总和,单个选项多次支持只计算为1次;"
    "竞猜胜率为竞猜胜利次数与竞猜次数的比值。";

// The 12-point font has to stay the same as descText_'s, or the measured height no longer belongs
// to the text shown.
float rateHeaderDescHeight(const std::string& text) {
    if (text.empty()) return 0;
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 30;
    return static_cast<float>(TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(12), width).height);
}

}  // namespace

void OVEsportGuessRateListHeaderView::didInit() {
    OVView::didInit();
    using namespace UILabel_ChainSetters;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    auto self = selfRef<UIView>();
    topTitle_ = titleColor(fontSize(New<UILabel>(), 14), "0x333333");
    topTitle_->setText("我的竞猜收益率:");
    topText_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x36a6fa"), NSTextAlignment::Left);
    bottomTitle_ = titleColor(fontSize(New<UILabel>(), 14), "0x333333");
    bottomTitle_->setText("我的竞猜收益排行:");
    bottomText_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0xff7404"), NSTextAlignment::Left);
    bottomText_->setText("未上榜");
    descText_ = textAlign(titleColor(fontSize(New<UILabel>(), 12), "0xcea56f"), NSTextAlignment::Left);
    // Zero lines means no limit, so the explanation wraps as far as it needs.
    descText_->setNumberOfLines(0);
    descText_->setText(kRateHeaderDefaultDesc);
    for (const auto& label : {topTitle_, topText_, bottomTitle_, bottomText_, descText_}) addSubview(label);
    makeConstraints(topTitle_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(20);
        make.top().equalTo(self).offset(15);
    });
    // Hangs on the title's right edge, so a longer title from setRankType pushes the value along,
    // while the right limit keeps it inside the header.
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
    makeConstraints(descText_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(20);
        make.right().equalTo(self).offset(-20);
        make.top().equalTo(bottomTitle_->layoutBottom()).offset(10);
    });
}

// Leaves the frame as it is: the owner has to size the header with getHeightWithType for the same
// type.
void OVEsportGuessRateListHeaderView::setRankType(int type) {
    if (const auto* kind = OVEsportGuessRankKind::of(type)) {
        topTitle_->setText(kind->ownValueTitle);
        bottomTitle_->setText(kind->ownPlaceTitle);
    }
    descText_->setText(getDescForType(type));
}

// Tests whether a place is present, not what it holds: "3" reads "3 名", and an empty but present
// text would still get the suffix.
void OVEsportGuessRateListHeaderView::setRankInfo(const std::string& value, const std::optional<std::string>& rank) {
    topText_->setText(value);
    bottomText_->setText(rank ? *rank + " 名" : std::string("暂无排名"));
}

void OVEsportGuessRateListHeaderView::setRateIncome(float rate, const std::optional<std::string>& rank) {
    setRankInfo(rateText(rate), rank);
}

// 0.256 reads "25.6%". The largest float times 100 has 41 digits; with sign, point, decimal and
// percent sign that is 45 characters, which fits the 48-byte buffer with its terminator.
std::string OVEsportGuessRateListHeaderView::rateText(float rate) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(rate) * 100);
    return buffer;
}

std::string OVEsportGuessRateListHeaderView::getDescForType(int type) {
    const auto* kind = OVEsportGuessRankKind::of(type);
    return kind ? kind->explanation : std::string();
}

float OVEsportGuessRateListHeaderView::getHeightWithType(int type) { return rateHeaderDescHeight(getDescForType(type)); }

// Measures the text set in didInit, so it applies until setRankType replaces that text.
float OVEsportGuessRateListHeaderView::getHeight() { return rateHeaderDescHeight(kRateHeaderDefaultDesc); }
