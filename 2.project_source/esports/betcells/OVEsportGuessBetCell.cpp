/*
 * Draws one bet as a white card and gives derived cards the means to fit a header above it.
 * setupLayout builds the fixed views; setBet then fills them from a model, rebuilds the option
 * tiles and keeps both model and tiles in the cell. Painting backed options, attaching taps and
 * filling in participation work on what the last setBet left behind, so they come after it. The
 * static height and width helpers repeat numbers of the layout, so a change on one side needs the
 * matching change on the other.
 */
#include "esports/betcells/OVEsportGuessBetCell.h"

#include <cmath>

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/betcells/OVEsportBetBaseView.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/StringFormat.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportGuessBetCell);

OVEsportGuessBetCell::OVEsportGuessBetCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// A status outside the table, 1 among them, keeps the struct's defaults: known stays false and the
// strings stay empty, which setBet turns into no badge and no caption. Status 4 is known but has
// an empty caption, so it shows a badge without an action. It shares its badge picture with status
// 3 and differs in the text.
OVEsportGuessBetCell::StatusLook OVEsportGuessBetCell::statusLook(std::int64_t status) {
    StatusLook look;
    switch (status) {
        case -1:
            look = {true, "竞猜中", "esport_bet_staring", "参与竞猜", "0x683601", "esport_join_guess_back_a", false, false};
            break;
        case 0:
            look = {true, "未开始", "esport_bet_notstart", "参与竞猜", "0x8c6629", "esport_join_guess_back_b", true, false};
            break;
        case 2:
            look = {true, "结算中", "esport_bet_ending", "竞猜结算", "0x683601", "esport_join_guess_back_a", false, true};
            break;
        case 3:
            look = {true, "已结束", "esport_bet_end", "查看结果", "0x683601", "esport_join_guess_back_a", false, true};
            break;
        case 4:
            look = {true, "已取消", "esport_bet_end", "", "", "", false, false};
            break;
        default:
            break;
    }
    return look;
}

// Adding 2 before the integer division rounds up: 3 options give 5 / 3 = 1 row, 4 give 6 / 3 = 2.
// A null bet or an empty list gives 2 / 3 = 0, which max lifts to 1.
std::size_t OVEsportGuessBetCell::optionRows(const Ref<OVEsportBetModel>& bet) {
    const std::size_t count = bet ? bet->betOptions.size() : 0;
    return std::max<std::size_t>(1, (count + 2) / 3);
}

// The 15 points between 68 and 83 are the room of the time line, the same 15 that separate the
// tile offsets 38 and 53 in setBet. An open bet with four options needs 2 × 42 + 83 = 167: its
// second row starts at 12 + 53 + 42 = 107 and ends at 137, leaving 30 below the tiles. A null bet
// counts as open with one row, 125.
float OVEsportGuessBetCell::getHeight(const Ref<OVEsportBetModel>& bet) {
    const bool closed = bet && (bet->status == 2 || bet->status == 3);
    return static_cast<float>(optionRows(bet)) * 42 + (closed ? 68 : 83);
}

std::string OVEsportGuessBetCell::timeText(const std::string& unixSeconds) {
    // Text without a usable number becomes 0 and takes the same exit as a missing time, so the
    // caller gets an empty string, not a date in 1970.
    const std::int64_t seconds = OVEsportMatchModel::unixSeconds(unixSeconds).value_or(0);
    if (seconds < 1) return {};
    return NSDateFormatter("MM月dd日 HH:mm").stringFromDate(NSDate::dateWithTimeIntervalSince1970(static_cast<double>(seconds)));
}

// Takes off the card's two side insets of 5, the 10 points of padding at each side inside the card
// and the two gaps of 12 between three tiles. A 375-point screen gives (375 - 54) / 3 = 107, which
// puts the tiles at 10, 129 and 248 in a card 365 wide.
CGFloat OVEsportGuessBetCell::tileWidth(CGFloat screenWidth) { return (screenWidth - 10 - 20 - 24) / 3; }

// Makes the views that stay for the life of the cell and reads no bet. A derived card calls this
// before its own layout, because its header goes into backView_, which is created here. The option
// tiles are left to setBet, as their number depends on the bet.
void OVEsportGuessBetCell::setupLayout() {
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    status_ = New<UIImageView>();
    statusLabel_ = New<UILabel>();
    statusLabel_->setTextColor(UIColor::whiteColor());
    statusLabel_->setFont(UIFont::systemFontOfSize(10));
    statusLabel_->setTextAlignment(NSTextAlignment::Center);
    betNameLabel_ = New<UILabel>();
    betNameLabel_->setFont(UIFont::systemFontOfSize(13));
    betNameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    betNameLabel_->setTextAlignment(NSTextAlignment::Center);
    indicator_ = New<UIButton>();
    indicator_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    // A tap on the caption reaches the row.
    indicator_->setUserInteractionEnabled(false);
    bottomLine_ = New<UIView>();
    bottomLine_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    timeLabel_ = New<UILabel>();
    timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    timeLabel_->setFont(UIFont::systemFontOfSize(11));
    timeLabel_->setTextAlignment(NSTextAlignment::Center);
    timeImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("icon_search_clock"));

    auto content = contentView();
    content->addSubview(backView_);
    auto card = backView_;
    // The parts join the card before the constraints are made, since these refer to one another
    // across the list: the indicator's top hangs on the name label, which is constrained later.
    for (const Ref<UIView>& part : std::vector<Ref<UIView>>{status_, betNameLabel_, timeLabel_, timeImg_, indicator_, bottomLine_}) {
        card->addSubview(part);
    }
    // The text is a child of the badge picture, so a derived card that moves status_ carries it
    // along.
    status_->addSubview(statusLabel_);
    makeConstraints(card, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.left().equalTo(content->layoutLeft()).offset(5);
        make.right().equalTo(content->layoutRight()).offset(-5);
    });
    makeConstraints(status_, [&](ConstraintMaker& make) {
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.top().equalTo(card->layoutTop()).offset(-2);
        make.size().equalTo(CGSize{38, 31});
    });
    makeConstraints(statusLabel_, [&](ConstraintMaker& make) { make.edges().equalTo(status_); });
    // Its top follows the name, which lets placeBetBelowHeader move the name down without touching
    // the caption.
    makeConstraints(indicator_, [&](ConstraintMaker& make) {
        make.right().equalTo(card->layoutRight()).offset(-10);
        make.top().equalTo(betNameLabel_->layoutTop());
        make.size().equalTo(CGSize{63, 22});
    });
    // Centred on the card, but held between badge and caption so that a long name does not run
    // under either.
    makeConstraints(betNameLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(card->layoutTop()).offset(12);
        make.left().greaterThanOrEqualTo(status_->layoutRight());
        make.right().lessThanOrEqualTo(indicator_->layoutLeft());
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(betNameLabel_->layoutBottom()).offset(6);
    });
    // The time label has a centre but no set width, so the clock hangs on its left edge and shifts
    // with the length of the text.
    makeConstraints(timeImg_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{15, 15});
        make.centerY().equalTo(timeLabel_->layoutCenterY());
        make.right().equalTo(timeLabel_->layoutLeft()).offset(-3);
    });
    makeConstraints(bottomLine_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(card);
        make.height().equalTo(0.5);
    });
}

// Runs again on a reused cell, so what an earlier bet showed must be overwritten, cleared or
// hidden here. Derived cards call it first and then adjust the result.
void OVEsportGuessBetCell::setBet(const Ref<OVEsportBetModel>& bet) {
    bet_ = bet;
    betNameLabel_->setText(bet ? bet->shortName.value_or("") : "");
    // A null bet takes status 1, which statusLook has no row for, so badge and caption disappear
    // as for an unknown status.
    const std::int64_t state = bet ? bet->status : 1;
    const StatusLook look = statusLook(state);
    if (look.known) {
        statusLabel_->setText(look.badgeText);
        status_->setImage(UIImage_Orvyn::ovImageNamed(look.badgeImage));
    } else {
        // A reused card never keeps the badge of an earlier bet.
        statusLabel_->setText("");
        status_->setImage(nullptr);
    }
    if (!look.caption.empty()) {
        indicator_->setTitle(look.caption, UIControlStateNormal);
        indicator_->setTitleColor(UIColor_HexString::colorWithHexString(look.captionColor), UIControlStateNormal);
        indicator_->setBackgroundImage(UIImage_Orvyn::ovImageNamed(look.captionBack), UIControlStateNormal);
    }
    // With an empty caption the button keeps the title and picture of an earlier bet, so hiding it
    // is what removes them from view. This also shows the button again on each bet with a caption,
    // and a derived card that wants it gone has to hide it after this call.
    indicator_->setHidden(look.caption.empty());

    // Status 0 reads the start time and the other statuses read the end time. An unusable time
    // leaves just the prefix in the label.
    const std::string when = bet ? timeText(state == 0 ? bet->startTime : bet->endTime) : std::string();
    timeLabel_->setText(::format(state == 0 ? "开始时间: %s" : "结束时间: %s", when.c_str()));
    const bool closed = state == 2 || state == 3;
    timeLabel_->setHidden(closed);
    timeImg_->setHidden(closed);

    // Tiles are thrown away and not reused, so their pictures, win marks and tap recognizers go
    // with them. This happens before the null check, so a null bet leaves no tiles of the previous
    // one.
    for (const auto& tile : tipLabels_) tile->removeFromSuperview();
    tipLabels_.clear();
    if (!bet) return;
    const CGFloat width = tileWidth(UIScreen::mainScreen()->bounds().size.width);
    // Measured from the top of the name; a settling or ended bet has no time line, so its tiles
    // move up by 15.
    const CGFloat base = closed ? 38 : 53;
    auto card = backView_;
    auto name = betNameLabel_;
    for (std::size_t i = 0; i < bet->betOptions.size(); ++i) {
        // A null option still gets a tile, with no title and odds of 0.00. That keeps tile i
        // matched to option i, which setAlreadyDoBetOrder and the tap index depend on.
        const auto& option = bet->betOptions[i];
        auto tile = New<OVEsportBetBaseView>();
        tipLabels_.push_back(tile);
        card->addSubview(tile);
        tile->nameLabel()->setText(option ? option->title : "");
        tile->scoreLabe()->setText(::format("%.2f", option ? static_cast<double>(option->odds) : 0.0));
        tile->layer()->setCornerRadius(3);
        tile->layer()->setBorderWidth(0.5);
        tile->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x666666"));
        tile->setTag(static_cast<NSInteger>(i));
        tile->setAccessibilityLabel(option ? option->title : "");
        // Tiles fill row by row: index 4 lands in column 1, row 1. On a 375-point screen that is
        // 10 + 119 = 129 from the left and, for an open bet, 53 + 42 = 95 below the top of the
        // name.
        const auto column = static_cast<CGFloat>(i % 3);
        const auto row = static_cast<CGFloat>(i / 3);
        makeConstraints(tile, [&](ConstraintMaker& make) {
            make.left().equalTo(card->layoutLeft()).offset(10 + column * (width + 12));
            // Hangs on the name and not on the card, so the tiles follow when a derived card moves
            // the name below its header.
            make.top().equalTo(name->layoutTop()).offset(base + row * kTileRowStep);
            make.size().equalTo(CGSize{width, kTileHeight});
        });
        // isCorrect counts only for status 2 or 3; a cancelled bet shows no win mark even if the
        // flag is set.
        if (closed && option && option->isCorrect) {
            auto win = New<UIImageView>(UIImage_Orvyn::ovImageNamed("esport_bet_win_icon"));
            tile->addSubview(win);
            makeConstraints(win, [&](ConstraintMaker& make) {
                make.left().top().equalTo(tile);
                make.size().equalTo(CGSize{12, 12});
            });
        }
    }
}

// Matches orders to tiles by option id. Call it after setBet, which makes new tiles, and after
// paintTilesNotDone, which would paint over the marks. Several orders on one option just set the
// same picture again.
void OVEsportGuessBetCell::setAlreadyDoBetOrder(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    if (!bet_) return;
    for (const auto& order : orders) {
        if (!order || !order->option) continue;
        // The tiles date from the last setBet while the option list belongs to the model, so the
        // index is checked against both sizes.
        for (std::size_t j = 0; j < bet_->betOptions.size() && j < tipLabels_.size(); ++j) {
            const auto& option = bet_->betOptions[j];
            // An empty id matches nothing; otherwise an order without an id would mark each option
            // without one.
            if (!option || option->betOptionId.empty() || option->betOptionId != order->option->betOptionId) continue;
            tipLabels_[j]->setImage(UIImage_Orvyn::ovImageNamed("esport_guess_has_done"));
        }
    }
}

// Adds a new recognizer to each current tile, so it belongs after setBet and once per call of it:
// a second run on the same tiles would report a tap twice.
void OVEsportGuessBetCell::attachOptionTaps() {
    const Weak<OVEsportGuessBetCell> weak = weakSelf<OVEsportGuessBetCell>();
    for (const auto& tile : tipLabels_) {
        const NSInteger tileIndex = tile->tag();
        // The cell owns the tile, the tile its recognizer and the recognizer this closure, so a
        // strong reference to the cell would keep all of them alive in a cycle.
        tile->addGestureRecognizer(New<UITapGestureRecognizer>([weak, tileIndex](UIGestureRecognizer&) {
            if (auto cell = weak.lock()) cell->betOptionTapAction(tileIndex);
        }));
    }
}

// A null bet gives 0 and a null option adds 0, so supporters of 5, null and 7 sum to 12.
std::int64_t OVEsportGuessBetCell::peopleOf(const Ref<OVEsportBetModel>& bet) {
    std::int64_t people = 0;
    if (bet) {
        for (const auto& option : bet->betOptions) people += option ? option->people : 0;
    }
    return people;
}

// Reads the stored bet, so setBet has to run first; without a bet both numbers are 0. The texts,
// fonts and colours are parallel lists: the number leads in the first label and ends the second,
// hence the swapped colours.
void OVEsportGuessBetCell::fillParticipation(const Ref<UILabel>& joinLabel, const Ref<UILabel>& amountLabel) const {
    const auto font = UIFont::systemFontOfSize(12);
    const auto gold = UIColor_HexString::colorWithHexString("0xcea56f");
    const auto dark = UIColor_HexString::colorWithHexString("0x333333");
    joinLabel->setAttributedText(
        OVStrUtil::genAttributeStringWithStrs({std::to_string(peopleOf(bet_)), "人参与"}, {font, font}, {gold, dark}));
    amountLabel->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        {"总支持数额", std::to_string(bet_ ? bet_->totalIn : 0)}, {font, font}, {dark, gold}));
}

void OVEsportGuessBetCell::paintTilesNotDone() {
    for (const auto& tile : tipLabels_) tile->setImage(UIImage_Orvyn::ovImageNamed("esport_guess_not_done"));
}

// Replaces the constraints from setupLayout, so it runs after that. Because the three views hang
// on the line and not on the card, moving the line later moves the whole bet.
void OVEsportGuessBetCell::anchorBetBelow(const Ref<UIView>& line, CGFloat badgeLeft, CGFloat captionTop) {
    auto card = backView_;
    remakeConstraints(status_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{38, 31});
        make.left().equalTo(card->layoutLeft()).offset(badgeLeft);
        make.top().equalTo(line->layoutBottom()).offset(-2);
    });
    remakeConstraints(indicator_, [&](ConstraintMaker& make) {
        make.right().equalTo(card->layoutRight()).offset(-20);
        make.top().equalTo(line->layoutBottom()).offset(captionTop);
        make.size().equalTo(CGSize{6, 11});
    });
    // The caption bounds the name even while hidden. At 6 wide and 20 from the edge it lets the
    // name reach 26 points from the card's right, where the full-size caption stops it at 73.
    remakeConstraints(betNameLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(line->layoutBottom()).offset(12);
        make.left().greaterThanOrEqualTo(status_->layoutRight());
        make.right().lessThanOrEqualTo(indicator_->layoutLeft());
    });
}

// For a header with a fixed height. With 75 the badge starts at 73 and the name at 87, and the
// tiles and time line follow the name.
void OVEsportGuessBetCell::placeBetBelowHeader(CGFloat headerHeight) {
    auto card = backView_;
    remakeConstraints(status_, [&](ConstraintMaker& make) {
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.top().equalTo(card->layoutTop()).offset(headerHeight - 2);
        make.size().equalTo(CGSize{38, 31});
    });
    remakeConstraints(betNameLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(card->layoutTop()).offset(headerHeight + 12);
        make.left().greaterThanOrEqualTo(status_->layoutRight());
        make.right().lessThanOrEqualTo(indicator_->layoutLeft());
    });
}

// The gap takes 10 points from the row while the card's bottom stays put, so a card using this
// must add 10 to its getHeight.
void OVEsportGuessBetCell::insetCardFromTop() {
    auto content = contentView();
    remakeConstraints(backView_, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop()).offset(10);
        make.left().equalTo(content->layoutLeft()).offset(5);
        make.right().equalTo(content->layoutRight()).offset(-5);
        make.bottom().equalTo(content);
    });
}

// Adds constraints without dropping earlier ones, so pass labels that have none yet and are
// already in the card.
void OVEsportGuessBetCell::stackHeadLabels(const Ref<UILabel>& title, const Ref<UILabel>& detail) {
    auto card = backView_;
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.top().equalTo(card->layoutTop()).offset(12);
    });
    makeConstraints(detail, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.top().equalTo(title->layoutBottom()).offset(3);
    });
}

// The stage hangs on the left logo's top and the time on the stage, so both move with that logo.
// The side limits keep long text off the logos, which need their own constraints from the caller.
void OVEsportGuessBetCell::stackBetweenLogos(const Ref<UILabel>& stage, const Ref<UILabel>& time,
                                             const Ref<UIView>& leftLogo, const Ref<UIView>& rightLogo,
                                             const Ref<UIView>& card, CGFloat stageOffset) {
    makeConstraints(stage, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(leftLogo->layoutTop()).offset(stageOffset);
        make.left().greaterThanOrEqualTo(leftLogo->layoutRight());
        make.right().lessThanOrEqualTo(rightLogo->layoutLeft());
    });
    makeConstraints(time, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(stage->layoutBottom()).offset(2);
        make.left().greaterThanOrEqualTo(leftLogo->layoutRight());
        make.right().lessThanOrEqualTo(rightLogo->layoutLeft());
    });
}
