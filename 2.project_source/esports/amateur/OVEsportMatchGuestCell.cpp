/*
 * Shows a guest as a bordered round avatar beside two captioned lines of text. setupLayout creates
 * the views and fixes the captions, while showGuest fills in only the avatar and the two values.
 * The value views do not exist before setupLayout has run, so it has to come first.
 */
#include "esports/amateur/OVEsportMatchGuestCell.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "foundation/ValueAccess.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchGuestCell);

namespace S = OVEsportAmateurStyle;

void OVEsportMatchGuestCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    avatarImageView_ = S::roundAvatar(50);
    // With interaction off, a touch on the avatar goes to the row beneath it.
    avatarImageView_->setUserInteractionEnabled(false);
    avatarImageView_->layer()->setBorderWidth(1.5);
    avatarImageView_->layer()->setBorderColor(S::color("0xff5c6f"));
    nameCaption_ = S::label("0x333333", 16);
    nameCaption_->setText("国内知名主播：");
    nameLabel_ = S::label("0xff5c6f", 16);
    styleCaption_ = S::label("0x333333", 14);
    styleCaption_->setText("解说风格：");
    styleLabel_ = S::label("0x666666", 14);
    separator_ = S::line("0xe2e2e2");
    // The views join the content view before the constraints below, which relate them to each
    // other and to that parent.
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             avatarImageView_, nameCaption_, nameLabel_, styleCaption_, styleLabel_, separator_}) {
        contentView()->addSubview(view);
    }
    // The 50 point avatar with 10 above and 10 below makes up the 70 points of cellHeight, so a
    // change to one needs the other.
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(10);
        make.size().equalTo(CGSize{50, 50});
    });
    makeConstraints(nameCaption_, [&](ConstraintMaker& make) {
        make.top().equalTo(15);
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
    });
    // The name starts where its caption ends and may grow only up to the right edge, so a long
    // name is cut there instead of running out of the row.
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(15);
        make.left().equalTo(nameCaption_->layoutRight());
        make.right().lessThanOrEqualTo(0);
    });
    makeConstraints(styleCaption_, [&](ConstraintMaker& make) {
        make.top().equalTo(nameCaption_->layoutBottom()).offset(8);
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
    });
    makeConstraints(styleLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(nameCaption_->layoutBottom()).offset(8);
        make.left().equalTo(styleCaption_->layoutRight());
        make.right().lessThanOrEqualTo(0);
    });
    makeConstraints(separator_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.right().bottom().equalTo(contentView());
        make.height().equalTo(0.5);
    });
}

// A guest that is not an object is treated like one with every key missing: the values go empty
// while the captions stay. Each call writes all three parts, so nothing remains from the guest
// shown before.
void OVEsportMatchGuestCell::showGuest(const Value& guest) {
    const bool isDict = guest.is_object();
    S::showAvatar(avatarImageView_, isDict ? stringForKey(guest, "avatar") : std::string());
    nameLabel_->setText(isDict ? stringForKey(guest, "guestName") : std::string());
    styleLabel_->setText(isDict ? stringForKey(guest, "style") : std::string());
}
