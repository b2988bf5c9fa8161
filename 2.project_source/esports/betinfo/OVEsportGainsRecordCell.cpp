/*
 * Lays out one meeting of two teams as date, league with stage, and score, and fills the labels
 * from a record. Both displayData overloads end in fill and differ just in whether the two scores
 * trade places. The one given a bet compares left-team ids, so that the score reads in the order
 * of the bet's match. setupLayout has to run first, because fill writes to the labels it creates.
 */
#include "esports/betinfo/OVEsportGainsRecordCell.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGainsRecordCell);

OVEsportGainsRecordCell::OVEsportGainsRecordCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGainsRecordCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    dateLabel_ = titleColor(fontSize(New<UILabel>(), 13), "0x999999");
    contentView()->addSubview(dateLabel_);
    makeConstraints(dateLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(contentView()).offset(10);
        make.top().bottom().equalTo(contentView());
        make.width().equalTo(75);
    });
    scoreLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x333333"), NSTextAlignment::Center);
    contentView()->addSubview(scoreLabel_);
    makeConstraints(scoreLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(contentView()).offset(-10);
        make.top().bottom().equalTo(contentView());
        make.width().equalTo(55);
    });
    // Made last because it is pinned to both outer labels. In a 320-point content view it runs
    // from 95 to 245, which leaves 150 points for the text.
    nameLabel_ = titleColor(fontSize(New<UILabel>(), 13), "0x333333");
    nameLabel_->setNumberOfLines(0);
    contentView()->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(dateLabel_->layoutRight()).offset(10);
        make.right().equalTo(scoreLabel_->layoutLeft()).offset(-10);
        // Wrapped text together with these fixed margins can determine the height of a self-sizing
        // row.
        make.top().equalTo(contentView()).offset(10);
        make.bottom().equalTo(contentView()).offset(-10);
        make.centerY().equalTo(contentView());
    });
}

void OVEsportGainsRecordCell::displayData(const Ref<OVEsportTeamVSModel>& record) { fill(record, false); }

void OVEsportGainsRecordCell::displayData(const Ref<OVEsportTeamVSModel>& record, const Ref<OVEsportBetModel>& bet) {
    // The conditional yields a temporary Ref, which the const reference keeps alive until the
    // function ends.
    const auto& match = bet ? bet->match : nullptr;
    const std::string betLeft = match && match->leftTeam ? match->leftTeam->teamId : std::string();
    const std::string recordLeft = record && record->leftTeam ? record->leftTeam->teamId : std::string();
    // Only the left ids are compared, which relies on both sides naming the same two teams: bet
    // left "7" against record left "9" means the teams stood the other way round.
    fill(record, betLeft != recordLeft);
}

void OVEsportGainsRecordCell::fill(const Ref<OVEsportTeamVSModel>& record, bool swapped) {
    // A null record returns before any label is touched, so the row keeps the text it had.
    if (!record) return;
    // createTime is in seconds since 1970. Zero is taken as no date and gives an empty label
    // instead of a day in 1970.
    dateLabel_->setText(record->createTime == 0 ? std::string()
                                                : NSDateFormatter("yyyy-MM-dd").stringFromDate(
                                                      NSDate::dateWithTimeIntervalSince1970(
                                                          static_cast<double>(record->createTime))));
    const auto& match = record->match;
    // A missing match, game or schedule becomes an empty string, so whichever name is known still
    // shows.
    const std::string game = match && match->game ? match->game->name : std::string();
    const std::string stage = match && match->schedule ? match->schedule->name : std::string();
    nameLabel_->setText(game + " " + stage);
    // A record of 2 to 1 reads "2 : 1" as it stands and "1 : 2" when swapped.
    const auto first = swapped ? record->rightTeamScore : record->leftTeamScore;
    const auto second = swapped ? record->leftTeamScore : record->rightTeamScore;
    // The three lists go together by index: text, size and colour of each piece. The colours
    // belong to the position, not the team, so a swap moves the numbers and leaves red first.
    scoreLabel_->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        std::vector<std::string>{std::to_string(first), " : ", std::to_string(second)},
        std::vector<std::string>{"13", "13", "13"}, std::vector<std::string>{"d82a0f", "7f7f7f", "36a6fa"}));
}
