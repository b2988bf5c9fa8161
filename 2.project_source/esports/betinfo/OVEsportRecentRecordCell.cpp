/*
 * Shows one match as three columns: date with league, pairing with score, and result. setupLayout
 * builds the labels once, and displayInfoWithInfo then rewrites texts and colours for each row.
 * Because the same cell may serve as the title row and as a match row in turn, each path sets the
 * colours itself and relies on nothing left from the last use.
 */
#include "esports/betinfo/OVEsportRecentRecordCell.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/WholeNumber.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportRecentRecordCell);

OVEsportRecentRecordCell::OVEsportRecentRecordCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportRecentRecordCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    timeLabel_ = titleColor(fontSize(New<UILabel>(), 12), "0x999999");
    // No line limit, so the text may wrap. Pinned 10 from the top and bottom like the match label,
    // it lets the content decide the row's height when the cell is measured.
    timeLabel_->setNumberOfLines(0);
    contentView()->addSubview(timeLabel_);
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(contentView()).offset(20);
        make.top().equalTo(contentView()).offset(10);
        make.bottom().equalTo(contentView()).offset(-10);
        make.centerY().equalTo(contentView());
        make.width().equalTo(120);
    });
    // Built before the match label, whose right edge is tied to this one. The time column (120)
    // and this one (30) are fixed, and the pairing takes the rest.
    scoreLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x333333"), NSTextAlignment::Center);
    contentView()->addSubview(scoreLabel_);
    makeConstraints(scoreLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(contentView()).offset(-10);
        make.centerY().equalTo(contentView());
        make.width().equalTo(30);
    });
    matchLabel_ = titleColor(fontSize(New<UILabel>(), 13), "0x333333");
    matchLabel_->setNumberOfLines(0);
    contentView()->addSubview(matchLabel_);
    makeConstraints(matchLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(timeLabel_->layoutRight()).offset(10);
        make.right().equalTo(scoreLabel_->layoutLeft()).offset(-10);
        make.top().equalTo(contentView()).offset(10);
        make.bottom().equalTo(contentView()).offset(-10);
        make.centerY().equalTo(contentView());
    });
}

void OVEsportRecentRecordCell::displayInfoWithInfo(const Ref<OVEsportMatchModel>& info, const std::string& teamId) {
    if (!info) {
        const auto grey = UIColor_HexString::colorWithHexString("0x999999");
        timeLabel_->setText("日期赛事");
        matchLabel_->setText("对阵");
        scoreLabel_->setText("输赢");
        for (const auto& label : {timeLabel_, matchLabel_, scoreLabel_}) label->setTextColor(grey);
        return;
    }
    const auto dark = UIColor_HexString::colorWithHexString("0x333333");
    // Resets the grey of a title row and the red of a win before this match's own colours are
    // applied.
    for (const auto& label : {timeLabel_, matchLabel_, scoreLabel_}) label->setTextColor(dark);
    // A start time that is not a whole number counts as 0, and anything below 1 leaves the date
    // blank rather than showing 1970.
    const std::int64_t start = str::wholeNumber<std::int64_t>(info->startTime).value_or(0);
    const std::string date = start < 1 ? std::string()
                                       : NSDateFormatter("yyyy-MM-dd").stringFromDate(
                                             NSDate::dateWithTimeIntervalSince1970(static_cast<double>(start)));
    // The line break stays even when the date or the league is missing, so the league keeps to the
    // second line.
    timeLabel_->setText(date + "\n" + (info->game ? info->game->name : std::string()));
    const std::string leftName = info->leftTeam ? info->leftTeam->name : std::string();
    const std::string rightName = info->rightTeam ? info->rightTeam->name : std::string();
    const std::string score =
        " " + std::to_string(info->leftTeamScore) + " - " + std::to_string(info->rightTeamScore) + " ";
    // The three lists run in parallel: text, size and colour at the same position belong together.
    // Scores of 2 and 1 give " 2 - 1 " in red between the two dark names, the spaces keeping them
    // apart.
    matchLabel_->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        std::vector<std::string>{leftName, score, rightName}, std::vector<std::string>{"13", "13", "13"},
        std::vector<std::string>{"333333", "d82a0f", "333333"}));
    // A match without a winning team, or whose winner has no id, falls into the draw branch. The
    // test for empty comes first, so an empty teamId cannot match an empty winner and pass for a
    // win.
    const std::string winner = info->winnerTeam ? info->winnerTeam->teamId : std::string();
    if (winner.empty()) {
        scoreLabel_->setText("平");
    } else if (winner == teamId) {
        scoreLabel_->setText("赢");
        // Only a win is red; a draw or a loss keeps the dark colour set above.
        scoreLabel_->setTextColor(UIColor_HexString::colorWithHexString("0xd82a0f"));
    } else {
        scoreLabel_->setText("输");
    }
}
