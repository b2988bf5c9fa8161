/*
 * Shows one match as a card with a centred title, start time, pairing and note, from either
 * server's model. Both data setters write the labels, choose how the pairing is filled by
 * roundId_, and leave the match's state to the base class. roundId_ therefore has to be set before
 * the data. layoutSubviews stacks title, time and pairing from the top and hangs the note from the
 * bottom.
 */
#include "esports/schedule/OVMatchSchedule2Cell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "esports/schedule/OVMatchScheduleRules.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVMatchSchedule2Cell);

OVMatchSchedule2Cell::OVMatchSchedule2Cell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVMatchScheduleMatchCell(style, std::move(reuseIdentifier)) {}

// The time label is only added here, not created, so it must exist before this runs.
void OVMatchSchedule2Cell::addOwnViews() {
    groupNameLabel_ = New<UILabel>();
    groupNameLabel_->setFont(UIFont::systemFontOfSize(15));
    groupNameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    noteLabel_ = New<UILabel>();
    noteLabel_->setFont(UIFont::systemFontOfSize(11));
    noteLabel_->setTextColor(UIColor_HexString::colorWithHexString("0xcccccc"));
    contentView()->addSubview(groupNameLabel_);
    contentView()->addSubview(matchtTimeLabel());
    contentView()->addSubview(noteLabel_);
}

void OVMatchSchedule2Cell::setEsportMatchData(const Ref<OVEsportMatchModel>& match) {
    if (!match) return;
    groupNameLabel_->setText(OVMatchScheduleRules::bracketWords(*match));
    matchtTimeLabel()->setText("比赛时间：" + OVMatchScheduleRules::startTimeText(match->startTime, "M月d日 HH:mm"));
    // Hidden is set both ways, so a reused cell shows its note again when the next match has one.
    noteLabel_->setHidden(match->desc.empty());
    if (!match->desc.empty()) noteLabel_->setText("注：" + match->desc);
    // Only 2 selects the half-final fill; any other round id takes the quarter-final one.
    if (roundId_ == 2) {
        pkSubView()->setEsportHalfFinalMatchData(match);
    } else {
        pkSubView()->setEsportQuarzFinalMatchData(match);
    }
    applyEsportState(match);
}

void OVMatchSchedule2Cell::setClanSchduleInfo(const Ref<OVEsportMatchModel>& match) {
    if (!match) return;
    // This writes the bracket words into the title, so the schedule's name has to be set
    // afterwards or it would be lost.
    setEsportMatchData(match);
    groupNameLabel_->setText(match->schedule ? match->schedule->name : "");
}

void OVMatchSchedule2Cell::setMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    if (!match) return;
    groupNameLabel_->setText(match->group + match->round);
    matchtTimeLabel()->setText("比赛时间：" + OVMatchScheduleRules::leagueDateText(match->begin_time, "M月d日 HH:mm"));
    noteLabel_->setText("注：" + match->desc);
    if (roundId_ == 2) {
        pkSubView()->setHalfFinalMatchData(match);
    } else {
        pkSubView()->setQuarzFinalMatchData(match);
    }
    applyLeagueState(match);
}

// A note adds 25 points: where heightFor returns 145, a match with a note takes 170. A null match
// gets the bare 145.
double OVMatchSchedule2Cell::cellHeightWithEsportMatch(const Ref<OVEsportMatchModel>& match) {
    if (!match) return 145;
    return heightFor(*match, 145) + (match->desc.empty() ? 0 : 25);
}

void OVMatchSchedule2Cell::layoutSubviews() {
    OVMatchScheduleMatchCell::layoutSubviews();
    const CGRect card = cardFrame();
    // Returns the frame it sets, so that the next row can start from its lower edge.
    auto centred = [&](const Ref<UILabel>& label, CGFloat top) {
        const CGSize size = label->intrinsicContentSize();
        const CGRect frame{card.minX() + (card.width() - size.width) / 2, top, size.width, size.height};
        label->setFrame(frame);
        return frame;
    };
    const CGRect stage = centred(groupNameLabel_, card.minY() + 10);
    const CGRect time = centred(matchtTimeLabel(), stage.maxY() + 5);
    // The margins are uneven, 30 on the left and 20 on the right: in a card 300 wide the pairing
    // runs from 30 to 280.
    pkSubView()->setFrame(CGRect{card.minX() + 30, time.maxY() + 5, card.width() - 50, 80});
    const CGSize note = noteLabel_->intrinsicContentSize();
    // Measured up from the card's bottom edge, so the note stays 10 points above it whatever the
    // rows above take.
    noteLabel_->setFrame(
        CGRect{card.minX() + (card.width() - note.width) / 2, card.maxY() - 10 - note.height, note.width, note.height});
    layoutAroundPairing(card);
}
