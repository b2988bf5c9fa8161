#include "esports/bet/OVEsportGuessNewCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "foundation/StringFormat.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OVEsportGuessNewCell::OVEsportGuessNewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessNewCell::didInit() {
    OVBaseCell::didInit();
    hidenBottomLine(false);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void OVEsportGuessNewCell::setupLayout() {
    auto makeLabel = [] {
        auto label = New<UILabel>();
        label->setTextAlignment(NSTextAlignment::Center);
        return label;
    };
    optionLabel_ = makeLabel();
    rateLabel_ = makeLabel();
    countLabel_ = makeLabel();
    betLabel_ = makeLabel();
    betLabel_->setUserInteractionEnabled(true);
    betLabel_->layer()->setCornerRadius(10);
    betLabel_->setClipsToBounds(true);
    const Weak<OVEsportGuessNewCell> weak = weakSelf<OVEsportGuessNewCell>();
    betLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto cell = weak.lock()) cell->tapForBet();
    }));
    auto content = contentView();
    for (const auto& label : {optionLabel_, rateLabel_, countLabel_, betLabel_}) content->addSubview(label);
    auto option = optionLabel_;
    auto rate = rateLabel_;
    auto bet = betLabel_;
    makeConstraints(option, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft());
        make.centerY().equalTo(content->layoutCenterY());
        make.width().equalTo(content->layoutWidth()).multipliedBy(1.0 / 3);
    });
    makeConstraints(rate, [&](ConstraintMaker& make) {
        make.left().equalTo(option->layoutRight());
        make.centerY().equalTo(content->layoutCenterY());
        make.width().equalTo(content->layoutWidth()).multipliedBy(1.0 / 6);
    });
    makeConstraints(bet, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{50, 20});
        make.centerY().equalTo(content->layoutCenterY());
        make.centerX().equalTo(content->layoutRight()).offset(-40);
    });
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(rate->layoutRight());
        make.right().equalTo(bet->layoutLeft()).offset(-5);
        make.centerY().equalTo(content->layoutCenterY());
    });
}

bool OVEsportGuessNewCell::isOpen() const { return bet_ && bet_->status == OVEsportBetModel::kStatusOpen; }

void OVEsportGuessNewCell::setInfoWithBet(const Ref<OVEsportBetModel>& bet, const Ref<OVEsportBetOptionModel>& option,
                                          bool isInitial) {
    using namespace UILabel_ChainSetters;
    bet_ = bet;
    option_ = isInitial ? nullptr : option;
    if (isInitial) {
        optionLabel_->setText("选项");
        rateLabel_->setText("赔率");
        countLabel_->setText("下注人数");
        betLabel_->setText("下注");
        for (const auto& label : {optionLabel_, rateLabel_, countLabel_, betLabel_}) fontSize(titleColor(label, "0x999999"), 12);
        betLabel_->setBackgroundColor(UIColor::clearColor());
        betLabel_->setUserInteractionEnabled(false);
        return;
    }
    optionLabel_->setText(option ? option->title : "");
    rateLabel_->setText(::format("%.2f", option ? static_cast<double>(option->odds) : 0.0));
    countLabel_->setText(std::to_string(option ? option->people : 0));
    for (const auto& label : {optionLabel_, rateLabel_, countLabel_}) fontSize(titleColor(label, "0x333333"), 14);
    betLabel_->setText("支持");
    fontSize(titleColor(betLabel_, "0xffffff"), 14);
    betLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString(isOpen() ? "0x44831F" : "0x999999"));
    betLabel_->setUserInteractionEnabled(isOpen());
}

void OVEsportGuessNewCell::setAlreadyDoBetOrder(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    if (!option_) return;
    if (!isOpen()) {
        betLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
        betLabel_->setUserInteractionEnabled(false);
        return;
    }
    bool supported = false;
    for (const auto& order : orders) {
        if (order && order->option && order->option->betOptionId == option_->betOptionId) {
            supported = true;
            break;
        }
    }
    betLabel_->setText(supported ? "已支持" : "支持");
    betLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString(supported ? "0xef7000" : "0x44831F"));
    betLabel_->setUserInteractionEnabled(true);
}

void OVEsportGuessNewCell::tapForBet() {
    if (tapForSupport_) tapForSupport_();
}
