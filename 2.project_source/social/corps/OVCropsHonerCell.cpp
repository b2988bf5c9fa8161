/*
 * Draws a row of three columns, date, match and placing, on a white card, or the headings for such
 * rows. setupLayout creates the labels, and the fillers then write texts and restyle them. The
 * restyling matters because a reused cell keeps its last fonts and colours: a row that served as a
 * heading has grey labels until an honour filler colours them again.
 */
#include "social/corps/OVCropsHonerCell.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

// The match column sits between the other two, so both of those are created first.
void OVCropsHonerCell::setupLayout() {
    hidenBottomLine(true);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    content->setBackgroundColor(UIColor::clearColor());

    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    backView_->layer()->setCornerRadius(3);
    content->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(6);
        make.right().equalTo(content).offset(-6);
        // The card touches the bottom of the cell and leaves 5 points at the top, which makes the
        // gap between neighbouring cards.
        make.top().equalTo(content).offset(5);
        make.bottom().equalTo(content);
    });

    timeLabel_ = New<UILabel>();
    style(timeLabel_, 14, "0x666666");
    backView_->addSubview(timeLabel_);
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(backView_).offset(8);
        make.width().equalTo(75);
        make.centerY().equalTo(backView_);
    });

    honerLabel_ = New<UILabel>();
    style(honerLabel_, 16, "0xff7404");
    honerLabel_->setTextAlignment(NSTextAlignment::Center);
    backView_->addSubview(honerLabel_);
    makeConstraints(honerLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(backView_).offset(-10);
        make.width().equalTo(60);
        make.centerY().equalTo(backView_);
    });

    matchName_ = New<UILabel>();
    style(matchName_, 15, "0x000000");
    matchName_->setNumberOfLines(0);
    backView_->addSubview(matchName_);
    makeConstraints(matchName_, [&](ConstraintMaker& make) {
        // The match column gets what the fixed parts leave: the card's width less 8 + 75 + 20 on
        // the left and 10 + 60 + 10 on the right. A cell 320 wide has a card of 308 and a match
        // column of 125.
        make.left().equalTo(timeLabel_->layoutRight()).offset(20);
        make.right().equalTo(honerLabel_->layoutLeft()).offset(-10);
        // Pinned at top and bottom, the wrapping text stretches the card. A name 18 points high
        // gives a row of 18 + 20 + 5 = 43.
        make.top().equalTo(backView_).offset(10);
        make.bottom().equalTo(backView_).offset(-10);
    });
}

// A null colour changes the font alone, which is how the date keeps the grey from setupLayout.
void OVCropsHonerCell::style(const Ref<UILabel>& label, double size, const char* colour) {
    label->setFont(UIFont::systemFontOfSize(size));
    if (colour) label->setTextColor(UIColor_HexString::colorWithHexString(colour));
}

// Leaves the date label's font alone; the 13-point callers set that themselves.
void OVCropsHonerCell::setHeader(const char* third, double size) {
    timeLabel_->setText("时间");
    matchName_->setText("比赛");
    honerLabel_->setText(third);
    style(honerLabel_, size, "0x666666");
    style(matchName_, size, "0x666666");
}

void OVCropsHonerCell::setNoneInfo() {
    setHeader("比分", 13);
    style(timeLabel_, 13, nullptr);
}

// The match column takes the game's name here, where setHonorModel takes the honour's own title.
// An honour without a game gets an empty name.
void OVCropsHonerCell::setNewInfoWithHonorModel(const Ref<OVEsportTeamHonorModel>& honor) {
    style(timeLabel_, 13, nullptr);
    if (!honor) {
        setHeader("名次", 13);
        return;
    }
    setHonor(honor->dateTime, honor->game ? honor->game->name : std::string(), honor->rank);
    style(honerLabel_, 13, "0xff7404");
    style(matchName_, 13, "0x000000");
}

// Null turns the row into a heading; the styles after setHonor undo that look when the cell is
// reused for an honour.
void OVCropsHonerCell::setHonorModel(const Ref<OVEsportTeamHonorModel>& honor) {
    if (!honor) {
        setHeader("名次", 14);
        return;
    }
    setHonor(honor->dateTime, honor->title, honor->rank);
    style(honerLabel_, 16, "0xff7404");
    style(matchName_, 15, "0x000000");
}

// Writes texts without touching styles, so a caller that may hold a former heading has to style
// the labels as well.
void OVCropsHonerCell::setHonor(double dateTime, const std::string& gameName, const std::string& honor) {
    NSDateFormatter formatter(kDateFormat);
    timeLabel_->setText(formatter.stringFromDate(NSDate(dateTime)));
    matchName_->setText(gameName);
    honerLabel_->setText(honor);
}
