/*
 * Draws one match as a table row on a white card and supplies the static helpers that turn model
 * fields into image names, text and a row height. The views are built once, when didInit calls
 * addSubViewWithAutoLayout; after that showMatchInfo refills them for each match without changing
 * a constraint. The height is not read back from the views: cellHeightWithMatch repeats the
 * layout's arithmetic, so a changed offset, font size or badge width must be changed in both
 * places. Values with no picture or text come back as empty strings, which showMatchInfo turns
 * into a cleared image or hidden views.
 */
#include "esports/amateur/OVEsportFoundMatchListCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportFoundMatchListCell);

namespace {
constexpr const char* kClassName = "OVEsportFoundMatchListCell";

double screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

Ref<UILabel> rowLabel(CGFloat size, const char* colour) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    return label;
}

std::string dayText(double unixSeconds) {
    NSDateFormatter formatter("M月d日");
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}
}  // namespace

// The 0 is an integer and does not convert to the style enumeration, so it selects the
// std::int64_t constructor and the delegation cannot call itself.
OVEsportFoundMatchListCell::OVEsportFoundMatchListCell(UITableViewCellStyle, std::string reuseIdentifier)
    : OVEsportFoundMatchListCell(0, std::move(reuseIdentifier)) {}

OVEsportFoundMatchListCell::OVEsportFoundMatchListCell(std::int64_t type, std::string reuseIdentifier)
    : OVBaseCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)), type_(type) {}

std::string OVEsportFoundMatchListCell::cellReuseIdentifier() { return cellReuseIdentifierWithType(0); }

std::string OVEsportFoundMatchListCell::cellReuseIdentifierWithType(std::int64_t type) {
    // The number is appended for style 0 too, giving "OVEsportFoundMatchListCell0". A table that
    // registers or dequeues under the bare class name would not match this identifier.
    return kClassName + std::to_string(type);
}

std::string OVEsportFoundMatchListCell::statusImageName(std::int64_t state, bool isMyMatch) {
    switch (state) {
        case 0: return "match_statu_no_begin";
        // States 1 and 4 are the ones where isMyMatch matters: state 4 gives
        // "match_statu_enroll_end" in a general list but "match_statu_enrolled" in the player's
        // own.
        case 1: return isMyMatch ? "match_statu_enrolled" : "match_statu_enroll_ing";
        case 2: return "match_statu_ing";
        case 3: return "match_statu_end";
        case 4: return isMyMatch ? "match_statu_enrolled" : "match_statu_enroll_end";
        default: return {};
    }
}

std::string OVEsportFoundMatchListCell::kindImageName(std::int64_t type) {
    if (type == 2) return "icon_match_school.png";
    if (type == 3) return "icon_match_city.png";
    return {};
}

std::string OVEsportFoundMatchListCell::placeAddress(const Ref<OVEsportMatchDetailModel>& match) {
    // placeBelong is loosely typed data, so its shape is tested before the lookup and the value's
    // type before it is read. A null match, a missing key or a numeric address all count as no
    // place.
    if (!match || !match->placeBelong.is_object()) return {};
    const auto it = match->placeBelong.find("address");
    if (it == match->placeBelong.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// Neither the order of the days nor their year is looked at: a one-day match shows the same day
// twice, and a range over New Year reads like "12月30日-1月2日".
std::string OVEsportFoundMatchListCell::dateRangeText(double startTime, double endTime) {
    return dayText(startTime) + "-" + dayText(endTime);
}

double OVEsportFoundMatchListCell::cellHeightWithMatch(const Ref<OVEsportMatchDetailModel>& match) {
    return cellHeightWithMatch(match, 0);
}

// The style number is unnamed and ignored, so both overloads give the same height.
double OVEsportFoundMatchListCell::cellHeightWithMatch(const Ref<OVEsportMatchDetailModel>& match, std::int64_t) {
    const double w = screenWidth();
    const double s = w / 375;
    // The poster is 75 * s high with 10 points above and below it, so no row may be lower than
    // this. On a 375-point screen s is 1 and the minimum is 95.
    const double minimum = 75 * s + 20;
    if (!match) return minimum;
    double base = match->moneyAward.empty() ? 47 : 65;
    if (!placeAddress(match).empty()) base += 17;
    // The width must equal the room the constraints leave nameLabel_, or titles would wrap
    // differently here than on screen. The label starts at 105 * s + 10 and may end 5 points
    // inside the 80-point state badge, at w - 75, which leaves w - 85 - 105 * s: 185 points on a
    // 375-point screen. The font size must stay that of nameLabel_ as well.
    const CGRect title = TextMetrics::boundingRectWithSize(match->title, UIFont::systemFontOfSize(16),
                                                           CGSize{w - 85 - 105 * s, 0},
                                                           NSStringDrawingUsesLineFragmentOrigin);
    // With a measured title height of 20, a match with prize and place gives 82 + 20 = 102, while
    // one with neither gives 67 and is raised to 95.
    return std::max(base + title.size.height, minimum);
}

void OVEsportFoundMatchListCell::didInit() {
    OVBaseCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    addSubViewWithAutoLayout();
}

void OVEsportFoundMatchListCell::addSubViewWithAutoLayout() {
    // Only the poster's size and its left margin scale with the screen; the other offsets are
    // fixed points, as cellHeightWithMatch assumes.
    const double s = screenWidth() / 375;
    card_ = New<UIView>();
    card_->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(card_);
    makeConstraints(card_, [&](ConstraintMaker& make) { make.edges().equalTo(contentView()); });

    auto bottomLine = New<UIImageView>();
    bottomLine->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    card_->addSubview(bottomLine);
    makeConstraints(bottomLine, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(card_);
        make.height().equalTo(0.5);
    });

    matchImageView_ = New<UIImageView>();
    matchImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    matchImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill lets a picture of another shape spill over the frame, so it is cut at the edges.
    matchImageView_->setClipsToBounds(true);
    card_->addSubview(matchImageView_);
    makeConstraints(matchImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(card_).offset(10);
        make.left().equalTo(card_).offset(10 * s);
        make.width().equalTo(95 * s);
        make.height().equalTo(75 * s);
    });

    matchIcon_ = New<UIImageView>();
    // The kind badge sticks out 3 points above and to the left of the poster. It is therefore a
    // child of the card, since the poster clips its own children, and it is added after the poster
    // so that it is drawn on top.
    card_->addSubview(matchIcon_);
    makeConstraints(matchIcon_, [&](ConstraintMaker& make) {
        make.top().equalTo(matchImageView_->layoutTop()).offset(-3);
        make.left().equalTo(matchImageView_->layoutLeft()).offset(-3);
    });

    statusImgaeView_ = New<UIImageView>();
    statusImgaeView_->setContentMode(UIViewContentMode::Center);
    card_->addSubview(statusImgaeView_);
    makeConstraints(statusImgaeView_, [&](ConstraintMaker& make) {
        make.top().equalTo(card_).offset(10);
        make.right().equalTo(card_);
        // A fixed width keeps the title's right limit the same whichever badge is shown, even with
        // none. The height calculation relies on these 80 points.
        make.width().equalTo(80);
    });

    arrowImageView_ = New<UIImageView>();
    arrowImageView_->setImage(UIImage_OVTinted::tintedImageWithColor(
        UIImage_Orvyn::ovImageNamed("match_map_info_detail_icon.png"),
        UIColor_HexString::colorWithHexString("0x666666")));
    card_->addSubview(arrowImageView_);
    makeConstraints(arrowImageView_, [&](ConstraintMaker& make) {
        make.right().equalTo(card_).offset(-10);
        make.bottom().equalTo(card_).offset(-10);
        make.width().equalTo(11.5);
        make.height().equalTo(12.5);
    });

    nameLabel_ = rowLabel(16, "0x000000");
    // Zero means no line limit: a long title wraps and pushes the lines below it down, which is
    // why the row height depends on the title.
    nameLabel_->setNumberOfLines(0);
    card_->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(card_).offset(10);
        make.left().equalTo(matchImageView_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(statusImgaeView_->layoutLeft()).offset(5);
    });

    rewardLabel_ = rowLabel(15, "0xda3c3c");
    card_->addSubview(rewardLabel_);
    makeConstraints(rewardLabel_, [&](ConstraintMaker& make) {
        // The prize sits directly under the title. With no prize the empty label takes no height
        // and the dates move up, which matches the smaller base in cellHeightWithMatch.
        make.top().equalTo(nameLabel_->layoutBottom());
        make.left().equalTo(matchImageView_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(statusImgaeView_->layoutLeft()).offset(5);
    });

    timeLabel_ = rowLabel(13, "0x666666");
    card_->addSubview(timeLabel_);
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(rewardLabel_->layoutBottom()).offset(10);
        make.left().equalTo(matchImageView_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(arrowImageView_->layoutLeft());
    });

    localImageView_ = New<UIImageView>();
    localImageView_->setImage(UIImage_Orvyn::ovImageNamed("icon_not_locationed"));
    card_->addSubview(localImageView_);
    // The icon is centred on this label and the label starts at the icon's right edge, so both
    // must be in the card before either is constrained.
    localLabel_ = rowLabel(13, "0x666666");
    card_->addSubview(localLabel_);
    makeConstraints(localImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(matchImageView_->layoutRight()).offset(10);
        make.centerY().equalTo(localLabel_);
    });
    makeConstraints(localLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(localImageView_->layoutRight());
        make.top().equalTo(timeLabel_->layoutBottom());
        make.right().lessThanOrEqualTo(arrowImageView_->layoutLeft());
    });
}

void OVEsportFoundMatchListCell::showMatchInfo(const Ref<OVEsportMatchDetailModel>& match) {
    showMatchInfo(match, false);
}

void OVEsportFoundMatchListCell::showMatchInfo(const Ref<OVEsportMatchDetailModel>& match, bool isMyMatch) {
    // A null match leaves the row as it was, including what a reused row showed before.
    if (!match) return;
    UIImageView_WebCache::setImageWithURL(matchImageView_, match->advertisingImage);
    const std::string kind = kindImageName(match->type);
    // Rows are reused, so a type without a badge has to clear the picture left by the previous
    // match. The state badge below is handled in the same way.
    matchIcon_->setImage(kind.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(kind));
    nameLabel_->setText(match->title);
    rewardLabel_->setText(match->moneyAward);
    timeLabel_->setText(dateRangeText(match->startTime, match->endTime));
    const std::string address = placeAddress(match);
    // Icon and text are hidden together. They are the last line of the column, so nothing below
    // has to move, and the height calculation leaves out their 17 points.
    localImageView_->setHidden(address.empty());
    localLabel_->setHidden(address.empty());
    localLabel_->setText(address);
    const std::string badge = statusImageName(match->state, isMyMatch);
    statusImgaeView_->setImage(badge.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(badge));
    setNeedsLayout();
}
