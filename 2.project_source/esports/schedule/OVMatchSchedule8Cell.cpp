/*
 * Fills and lays out a knock-out row from either a professional or a league match. Both fill
 * methods take the same path: the time line, then the pairing view, then the state handling of the
 * base class. The layout centres the time on the card and hangs the clock on its left.
 */
#include "esports/schedule/OVMatchSchedule8Cell.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "esports/schedule/OVMatchScheduleRules.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVMatchSchedule8Cell);

OVMatchSchedule8Cell::OVMatchSchedule8Cell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVMatchScheduleMatchCell(style, std::move(reuseIdentifier)) {}

void OVMatchSchedule8Cell::addOwnViews() {
    timeImg_ = New<UIImageView>();
    timeImg_->setImage(UIImage_Orvyn::ovImageNamed("icon_search_clock"));
    contentView()->addSubview(timeImg_);
    contentView()->addSubview(matchtTimeLabel());
}

void OVMatchSchedule8Cell::setEsportMatchData(const Ref<OVEsportMatchModel>& match, bool isFinal) {
    // A null match leaves a reused row with its earlier contents.
    if (!match) return;
    matchtTimeLabel()->setText("比赛时间：" + OVMatchScheduleRules::startTimeText(match->startTime, "M月d日 HH:mm"));
    pkSubView()->setEsportMatchData(match, isFinal);
    applyEsportState(match);
}

void OVMatchSchedule8Cell::setMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    if (!match) return;
    matchtTimeLabel()->setText("比赛时间：" + OVMatchScheduleRules::leagueDateText(match->begin_time, "M月d日"));
    pkSubView()->setMatchData(match);
    applyLeagueState(match);
}

double OVMatchSchedule8Cell::cellHeightWithEsportMatch(const Ref<OVEsportMatchModel>& match) {
    // 135 is the height to which heightFor adds room for the buttons, and also the answer for a
    // null match.
    return match ? heightFor(*match, 135) : 135;
}

void OVMatchSchedule8Cell::layoutSubviews() {
    OVMatchScheduleMatchCell::layoutSubviews();
    const CGRect card = cardFrame();
    const CGSize time = matchtTimeLabel()->intrinsicContentSize();
    const CGRect timeFrame{card.minX() + (card.width() - time.width) / 2, card.minY() + 15, time.width, time.height};
    matchtTimeLabel()->setFrame(timeFrame);
    // The clock is 15 points square and ends 3 points before the text. A time label starting at x
    // 140 puts it at 122.
    timeImg_->setFrame(CGRect{timeFrame.minX() - 3 - 15, timeFrame.minY() + (time.height - 15) / 2, 15, 15});
    // In a 135-point row the card is 125 high, so the pairing, ending at 45 + 80, just meets its
    // lower edge.
    pkSubView()->setFrame(CGRect{card.minX() + 30, card.minY() + 45, card.width() - 50, 80});
    layoutAroundPairing(card);
}
