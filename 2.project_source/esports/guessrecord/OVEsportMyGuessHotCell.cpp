/*
 * Builds a card for a bet that has no match to show, then fills it from a bet model. setupLayout
 * creates every view once; setBetModel writes the name, fold state and badge, and shows the end
 * time only while the bet is open. Since rows are reused, visibility is set for each bet in both
 * directions.
 */
#include "esports/guessrecord/OVEsportMyGuessHotCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/guessrecord/OVEsportBetStatusBadge.h"
#include "esports/model/OVEsportBetModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/WholeNumber.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMyGuessHotCell);

OVEsportMyGuessHotCell::OVEsportMyGuessHotCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportMyGuessHotCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(backView_);
    // The top inset of 10 leaves a gap above the card, so a row of height 85 holds a card of 75.
    makeConstraints(backView_, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{10, 5, 0, 5}); });
    titleLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0xff5b0a"), NSTextAlignment::Center);
    backView_->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(backView_);
        make.top().equalTo(backView_).offset(12);
    });
    timeLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 11), "0x999999"), NSTextAlignment::Center);
    backView_->addSubview(timeLabel_);
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(backView_);
        make.top().equalTo(titleLabel_->layoutBottom()).offset(6);
    });
    timeImg_ = New<UIImageView>();
    timeImg_->setImage(UIImage_Orvyn::ovImageNamed("icon_search_clock"));
    backView_->addSubview(timeImg_);
    // The clock hangs on the left edge of the centred time label, so it moves along as the text
    // gets longer or shorter.
    makeConstraints(timeImg_, [&](ConstraintMaker& make) {
        make.right().equalTo(timeLabel_->layoutLeft());
        make.centerY().equalTo(timeLabel_);
        make.size().equalTo(CGSize{15, 15});
    });
    indicatorUp_ = New<UIButton>();
    // The arrow only shows the fold state; without interaction, a tap on it goes through to the
    // row.
    indicatorUp_->setUserInteractionEnabled(false);
    indicatorUp_->setImage(UIImage_Orvyn::ovImageNamed("match_guess_pull_up"), UIControlStateNormal);
    backView_->addSubview(indicatorUp_);
    makeConstraints(indicatorUp_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(backView_);
        make.bottom().equalTo(backView_).offset(-12);
        make.size().equalTo(CGSize{16, 9});
    });
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    backView_->addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(backView_);
        make.height().equalTo(0.5);
    });
    // Creates the badge views that setBetModel writes to, so the layout must be set up before the
    // first bet is shown.
    OVEsportBetStatusBadge::build(backView_, status_, statusLabel_);
}

// Stores the bet and updates the views; a null bet stops after being stored. The end time is
// handled last because it concerns open bets only.
void OVEsportMyGuessHotCell::setBetModel(const Ref<OVEsportBetModel>& bet) {
    betModel_ = bet;
    if (!bet) return;
    titleLabel_->setText(bet->name);
    OVEsportBetStatusBadge::showFold(indicatorUp_, bet->isShow);
    OVEsportBetStatusBadge::show(status_, statusLabel_, bet->status);
    const bool open = bet->status == OVEsportBetModel::kStatusOpen;
    // Set for every bet and not just for closed ones, so a row reused for an open bet shows its
    // time again.
    timeLabel_->setHidden(!open);
    timeImg_->setHidden(!open);
    if (!open) return;
    std::string end;
    // The end time arrives as text and is read as whole seconds since 1970: "86400" gives "01月02日
    // 00:00" in UTC. Text that is not a whole number leaves the end empty, and only the label's
    // prefix is shown.
    if (const auto seconds = str::wholeNumber<std::int64_t>(bet->endTime)) {
        end = NSDateFormatter("MM月dd日 HH:mm").stringFromDate(
            NSDate::dateWithTimeIntervalSince1970(static_cast<double>(*seconds)));
    }
    timeLabel_->setText("结束时间: " + end);
}
