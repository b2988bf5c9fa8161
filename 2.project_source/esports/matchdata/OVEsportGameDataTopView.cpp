/*
 * Draws the header of a finished match: two teams with logos and names, the kills on both sides of
 * the VS picture, the duration and a winner's mark. didInit() creates the parts through their lazy
 * accessors, adds them and then calls layoutParts(). From there on layoutParts() and setLeftData()
 * use the fields directly, so a new part must be created in didInit() before either reads it. Taps
 * on the logos go out through leftTeamIconTap and rightTeamIconTap.
 */
#include "esports/matchdata/OVEsportGameDataTopView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
Ref<UILabel> topViewLabel(CGFloat size, const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

// Puts one zero in front when told to and does not look at the value itself; the caller decides
// whether it has a single digit.
std::string topViewTwoDigits(std::int64_t value, bool padded) {
    return (padded ? "0" : "") + std::to_string(value);
}

// A missing team gives an empty address, and the default picture is passed as the placeholder in
// both cases.
void topViewLoadLogo(const Ref<UIImageView>& imageView, const Ref<OVEsportTeamModel>& team) {
    UIImageView_WebCache::setImageWithURL(imageView, team ? team->logo : std::string(),
                                          UIImage_Orvyn::ovImageNamed("default_info_img"));
}
}  // namespace

OVEsportGameDataTopView::OVEsportGameDataTopView(const CGRect& frame) : OVView(frame) {}

void OVEsportGameDataTopView::didInit() {
    OVView::didInit();
    back_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_off_data_back"));
    // Added before the other parts, so the background picture lies behind them.
    addSubview(back_);
    // Calling each accessor here is what creates the part. The order is also the drawing order:
    // the two winner's marks come last because they overlap the logos.
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             vsIcon(), leftTeamIcon(), leftTeamName(), leftTeamScore(), rightTeamScore(), rightTeamIcon(),
             rightTeamName(), leftScore(), rightScore(), matchTime(), leftWinIcon(), rightWinIcon()}) {
        addSubview(view);
    }
    layoutParts();
}

void OVEsportGameDataTopView::layoutParts() {
    makeConstraints(back_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
    makeConstraints(vsIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{43, 22});
        make.centerX().equalTo(selfRef<UIView>());
        make.top().equalTo(selfRef<UIView>()).offset(30);
    });
    makeConstraints(leftTeamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.left().equalTo(selfRef<UIView>()).offset(30);
        make.top().equalTo(selfRef<UIView>()).offset(30);
    });
    makeConstraints(rightTeamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.right().equalTo(selfRef<UIView>()).offset(-30);
        make.top().equalTo(selfRef<UIView>()).offset(30);
    });
    struct Column {
        Ref<UIImageView> icon;
        Ref<UILabel> name, score;
    };
    // Both sides share one set of rules for name and score, so a change of spacing stays
    // symmetrical. The logos end at 66 (30 + 36), so the names start at 81, and each score follows
    // 8 points below its name.
    const Column columns[] = {{leftTeamIcon_, leftTeamName_, leftTeamScore_},
                              {rightTeamIcon_, rightTeamName_, rightTeamScore_}};
    for (const Column& column : columns) {
        makeConstraints(column.name, [&](ConstraintMaker& make) {
            make.centerX().equalTo(column.icon);
            make.top().equalTo(column.icon->layoutBottom()).offset(15);
        });
        makeConstraints(column.score, [&](ConstraintMaker& make) {
            make.centerX().equalTo(column.icon);
            make.top().equalTo(column.name->layoutBottom()).offset(8);
        });
    }
    // The two inner scores grow outwards from the VS picture: this one is fixed on its right side
    // and rightScore_ on its left, so longer numbers do not move the gap of 5 points.
    makeConstraints(leftScore_, [&](ConstraintMaker& make) {
        make.height().equalTo(25);
        make.centerY().equalTo(vsIcon_);
        make.right().equalTo(vsIcon_->layoutLeft()).offset(-5);
    });
    makeConstraints(rightScore_, [&](ConstraintMaker& make) {
        make.height().equalTo(25);
        make.centerY().equalTo(vsIcon_);
        make.left().equalTo(vsIcon_->layoutRight()).offset(5);
    });
    makeConstraints(matchTime_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(vsIcon_);
        make.top().equalTo(vsIcon_->layoutBottom()).offset(5);
    });
    // The marks sit over the logos' inner upper corners.
    makeConstraints(leftWinIcon_, [&](ConstraintMaker& make) {
        // With the left logo spanning x 30 to 95 and starting at y 30, the 32-point mark starts at
        // x 80 and y 15, so 15 points of its width lie over the logo. The right mark mirrors this.
        make.size().equalTo(CGSize{32, 32});
        make.top().equalTo(leftTeamIcon_).offset(-15);
        make.leading().equalTo(leftTeamIcon_->layoutTrailing()).offset(-15);
    });
    makeConstraints(rightWinIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{32, 32});
        make.top().equalTo(rightTeamIcon_).offset(-15);
        make.trailing().equalTo(rightTeamIcon_->layoutLeading()).offset(15);
    });
}

const Ref<UIImageView>& OVEsportGameDataTopView::vsIcon() {
    if (!vsIcon_) vsIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_vs_1"));
    return vsIcon_;
}

const Ref<UIImageView>& OVEsportGameDataTopView::leftTeamIcon() {
    if (!leftTeamIcon_) leftTeamIcon_ = teamIconView(true);
    return leftTeamIcon_;
}

const Ref<UIImageView>& OVEsportGameDataTopView::rightTeamIcon() {
    if (!rightTeamIcon_) rightTeamIcon_ = teamIconView(false);
    return rightTeamIcon_;
}

// Makes the logo view for either side; left selects both the spoken label and the handler for the
// tap. The label names only the side until setLeftData() has a team name to put there.
Ref<UIImageView> OVEsportGameDataTopView::teamIconView(bool left) {
    auto icon = New<UIImageView>();
    // Image views ignore touches by default, so without this the tap recognizer would never fire.
    icon->setUserInteractionEnabled(true);
    icon->setAccessibilityLabel(left ? "红方战队" : "蓝方战队");
    // The view owns the icon and the icon owns the recognizer, so the closure keeps a weak
    // reference to avoid a cycle.
    Weak<OVEsportGameDataTopView> weak = selfRef<OVEsportGameDataTopView>();
    icon->addGestureRecognizer(New<UITapGestureRecognizer>([weak, left](UIGestureRecognizer&) {
        auto self = weak.lock();
        if (!self) return;
        if (left) {
            self->leftTeamIconTap();
        } else {
            self->rightTeamIconTap();
        }
    }));
    return icon;
}

const Ref<UILabel>& OVEsportGameDataTopView::leftTeamName() {
    if (!leftTeamName_) leftTeamName_ = topViewLabel(14, "0xbdc6ce");
    return leftTeamName_;
}

const Ref<UILabel>& OVEsportGameDataTopView::rightTeamName() {
    if (!rightTeamName_) rightTeamName_ = topViewLabel(14, "0xbdc6ce");
    return rightTeamName_;
}

// Red marks the left side and blue the right, here and in leftScore() and rightScore(), matching
// the sides' spoken labels 红方 and 蓝方.
const Ref<UILabel>& OVEsportGameDataTopView::leftTeamScore() {
    if (!leftTeamScore_) leftTeamScore_ = topViewLabel(13, "0xd82a0f");
    return leftTeamScore_;
}

const Ref<UILabel>& OVEsportGameDataTopView::rightTeamScore() {
    if (!rightTeamScore_) rightTeamScore_ = topViewLabel(13, "0x36a6fa");
    return rightTeamScore_;
}

const Ref<UILabel>& OVEsportGameDataTopView::leftScore() {
    if (!leftScore_) leftScore_ = topViewLabel(14, "0xd82a0f");
    return leftScore_;
}

const Ref<UILabel>& OVEsportGameDataTopView::rightScore() {
    if (!rightScore_) rightScore_ = topViewLabel(14, "0x36a6fa");
    return rightScore_;
}

const Ref<UILabel>& OVEsportGameDataTopView::matchTime() {
    if (!matchTime_) matchTime_ = topViewLabel(14, "0xbdc6ce");
    return matchTime_;
}

const Ref<UIImageView>& OVEsportGameDataTopView::leftWinIcon() {
    if (!leftWinIcon_) leftWinIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));
    return leftWinIcon_;
}

const Ref<UIImageView>& OVEsportGameDataTopView::rightWinIcon() {
    if (!rightWinIcon_) rightWinIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));
    return rightWinIcon_;
}

// Splits the seconds into hours, minutes and seconds, each with at least two digits. 3725 gives 1
// hour, 125 seconds left within the hour, so 2 minutes, and 5 seconds: "TIME: 01:02:05". The
// padding tests compare seconds: below 36000 means fewer than 10 hours, and below 600 within the
// hour means fewer than 10 minutes. Hours are not wrapped at 24, so 90000 reads "TIME: 25:00:00".
std::string OVEsportGameDataTopView::durationText(std::int64_t seconds) {
    const std::int64_t d = seconds;
    const std::int64_t withinHour = d % 3600;
    return "TIME: " + topViewTwoDigits(d / 3600, d < 36000) + ":" +
           topViewTwoDigits(withinHour / 60, withinHour < 600) + ":" + topViewTwoDigits(d % 60, d % 60 < 10);
}

// Fills the header from the two teams' records of the same match. Either record may lack its team,
// in which case the name is blank and the logo falls back to the default picture.
void OVEsportGameDataTopView::setLeftData(const OVEsportTeamMatchOffDataModel& left,
                                          const OVEsportTeamMatchOffDataModel& right) {
    topViewLoadLogo(leftTeamIcon_, left.team);
    topViewLoadLogo(rightTeamIcon_, right.team);
    leftTeamName_->setText(left.team ? left.team->name : std::string());
    rightTeamName_->setText(right.team ? right.team->name : std::string());
    // An empty name does not replace the label, so the logo is never left without a spoken text.
    if (left.team && !left.team->name.empty()) leftTeamIcon_->setAccessibilityLabel(left.team->name);
    if (right.team && !right.team->name.empty()) rightTeamIcon_->setAccessibilityLabel(right.team->name);
    leftWinIcon_->setHidden(!left.isWin);
    // At most one mark shows. If both records claim the win the left one keeps it, and if neither
    // does both marks are hidden.
    rightWinIcon_->setHidden(left.isWin || !right.isWin);
    // The duration is read from the left record alone; the right record's value is not consulted.
    matchTime_->setText(durationText(left.duration));
    leftScore_->setText(std::to_string(left.killAmount));
    rightScore_->setText(std::to_string(right.killAmount));
    // The kills appear beside the VS picture, so the score labels under the team names are blanked
    // here.
    leftTeamScore_->setText("");
    rightTeamScore_->setText("");
}
