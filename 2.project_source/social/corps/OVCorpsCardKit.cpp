/*
 * Builds and measures the card shared by several kinds of cell. A cell first calls buildCard, then
 * adds its own content and passes the lowest view to placeAnswerButtons. That second call closes
 * the chain of constraints from the card's top to its bottom, from which fittingHeight derives the
 * row height. The cell keeps the returned Card to fill in names, times and avatars.
 */
#include "social/corps/OVCorpsCardKit.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

Ref<UIButton> ovCorpsAnswerButton(const std::string& title, const char* titleHex, const char* background) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    button->setTitleColor(UIColor_HexString::colorWithHexString(titleHex), UIControlStateNormal);
    button->setBackgroundImage(UIImage_Orvyn::ovImageNamed(background), UIControlStateNormal);
    return button;
}

Ref<UILabel> ovCorpsCardLabel(CGFloat size, const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

}  // namespace

OVCorpsCardKit::Card OVCorpsCardKit::buildCard(UITableViewCell& cell, std::function<void()> avatarTapped) {
    Card card;
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    // Both backgrounds are clear so that the gaps around the white card show what lies behind the
    // cell.
    cell.setBackgroundColor(UIColor::clearColor());
    cell.contentView()->setBackgroundColor(UIColor::clearColor());
    const auto& content = cell.contentView();

    card.backView = New<UIView>();
    card.backView->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(card.backView);
    makeConstraints(card.backView, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(6);
        make.right().equalTo(content).offset(-6);
        // Offsets are signed, so a negative one moves this edge inward: in a 320 point cell the
        // card runs from 6 to 314 and is 308 wide.
        make.top().equalTo(content).offset(5);
        make.bottom().equalTo(content);
    });

    card.avatarView = New<UIImageView>();
    // Half of the 44 point side set below, which makes the avatar a circle; change the two
    // together. The image is clipped to it by masksToBounds.
    card.avatarView->layer()->setCornerRadius(22);
    card.avatarView->layer()->setMasksToBounds(true);
    // Image views ignore touches by default, so the tap recognizer would not fire without this.
    card.avatarView->setUserInteractionEnabled(true);
    card.avatarView->setAccessibilityLabel("头像");
    card.avatarView->addGestureRecognizer(
        New<UITapGestureRecognizer>([avatarTapped = std::move(avatarTapped)](UIGestureRecognizer&) {
            // Calling an empty std::function throws, so a card built without a handler ignores the
            // tap.
            if (avatarTapped) avatarTapped();
        }));
    card.backView->addSubview(card.avatarView);
    makeConstraints(card.avatarView, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(card.backView).offset(15);
        make.leading().equalTo(card.backView).offset(12);
    });

    card.nameLabel = ovCorpsCardLabel(16, "000000");
    card.backView->addSubview(card.nameLabel);
    makeConstraints(card.nameLabel, [&](ConstraintMaker& make) {
        make.top().equalTo(card.backView).offset(15);
        // The name starts 12 + 44 + 15 = 71 points from the card's leading edge, and the time line
        // below aligns with it.
        make.leading().equalTo(card.avatarView->layoutTrailing()).offset(15);
    });

    card.timeLabel = ovCorpsCardLabel(11, "666666");
    card.backView->addSubview(card.timeLabel);
    makeConstraints(card.timeLabel, [&](ConstraintMaker& make) {
        make.leading().equalTo(card.nameLabel->layoutLeading());
        make.top().equalTo(card.nameLabel->layoutBottom()).offset(6);
    });

    card.refuseBtn = ovCorpsAnswerButton("拒绝", "0xffffff", "esport_reject_btn_back");
    card.agreeBtn = ovCorpsAnswerButton("同意", "663300", "esport_guess_do_moew_icon");
    card.backView->addSubview(card.refuseBtn);
    card.backView->addSubview(card.agreeBtn);
    return card;
}

// Meant to run once per card, as each call adds further tap targets and constraints. Both blocks
// are called without a test, so neither may be empty.
void OVCorpsCardKit::placeAnswerButtons(const Card& card, const Ref<UIView>& above, const Weak<NSObject>& owner,
                                        std::function<void()> refuse, std::function<void()> agree) {
    card.refuseBtn->addTarget(
        owner, [refuse = std::move(refuse)](UIControl&, UIEvent*) { refuse(); }, UIControlEventTouchUpInside);
    card.agreeBtn->addTarget(
        owner, [agree = std::move(agree)](UIControl&, UIEvent*) { agree(); }, UIControlEventTouchUpInside);
    makeConstraints(card.refuseBtn, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{80, 27});
        make.top().equalTo(above->layoutBottom()).offset(10);
        // On a card 308 wide the centre is 154, so this button spans 34 to 114 and the other 194
        // to 274.
        make.right().equalTo(card.backView->layoutCenterX()).offset(-40);
        // This ties the card's bottom to its content; without it the fitted height would not take
        // in the buttons. The agree button needs no such line, having the same top and height.
        make.bottom().equalTo(card.backView).offset(-15);
    });
    makeConstraints(card.agreeBtn, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{80, 27});
        make.top().equalTo(card.refuseBtn->layoutTop());
        make.left().equalTo(card.backView->layoutCenterX()).offset(40);
    });
}

// Expects seconds since 1970. Both years come from the user's current calendar, and the calendar
// year counts, not the age: a record from 23:50 on 31 December, read ten minutes later, already
// shows its year.
std::string OVCorpsCardKit::timeText(std::int64_t timeStamp) {
    if (timeStamp <= 0) return {};
    const NSDate moment = NSDate::dateWithTimeIntervalSince1970(static_cast<double>(timeStamp));
    const NSCalendar calendar = NSCalendar::currentCalendar();
    const bool thisYear = calendar.components(moment).year == calendar.components(NSDate::now()).year;
    NSDateFormatter formatter(thisYear ? "MM月dd日 HH:mm" : "yyyy年MM月dd日 HH:mm");
    return formatter.stringFromDate(moment);
}

void OVCorpsCardKit::showAvatar(const Ref<UIImageView>& avatarView, const std::string& avatar) {
    // The default picture serves as placeholder until the avatar has loaded.
    UIImageView_WebCache::setImageWithURL(avatarView, avatar, UIImage_Orvyn::ovImageNamed("personal_default_profile"));
}

// The 200 is a provisional height. The width is required while the height aims at 0 with low
// priority, so the constraints decide: content ending 90 points into the card gives 5 + 90 + 10 +
// 27 + 15 = 147. The cell's frame is overwritten, so pass a template cell, not one on screen.
CGFloat OVCorpsCardKit::fittingHeight(UITableViewCell& cell, CGFloat width) {
    cell.setFrame(CGRect{0, 0, width, 200});
    cell.contentView()->setFrame(CGRect{0, 0, width, 200});
    return cell.contentView()
        ->systemLayoutSizeFittingSize(CGSize{width, 0}, UILayoutPriorityRequired, UILayoutPriorityFittingSizeLevel)
        .height;
}
