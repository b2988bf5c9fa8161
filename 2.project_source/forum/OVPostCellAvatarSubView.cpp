/*
 * Builds the author strip and sizes it from its own height. didInit creates the subviews once, and
 * the host then fills them through the getters. showVWithMedals turns medal ids into a badge
 * picture and a name colour, on this strip or on views passed in from elsewhere. Layout reads the
 * name's natural width and the medal inset, so the medal row starts where the name ends.
 */
#include "forum/OVPostCellAvatarSubView.h"

#include <algorithm>
#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVUserMedalModel.h"
#include "medal/OVUserMedalCache.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

CGFloat avatarRowFontSize(CGFloat base) {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return base + 1;
    case 7: return base + 2;
    default: return base;
    }
}

// The name is recorded as missing only when no image was found; a found image clears it, so a
// reused view does not keep an earlier failure.
void showAvatarBadge(const Ref<UIImageView>& view, const std::string& name) {
    auto image = UIImage_Orvyn::ovImageNamed(name);
    view->setImage(image);
    view->setMissingImageName(image ? "" : name);
    view->setHidden(false);
}

}  // namespace

void OVPostCellAvatarSubView::didInit() {
    OVView::didInit();
    avatarImageView_ = New<UIImageView>();
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    nameLabel_ = New<UILabel>();
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    nameLabel_->setFont(UIFont::systemFontOfSize(avatarRowFontSize(14)));
    medalsView_ = New<OVUserMedalsView>();
    subInfoLabel_ = New<UILabel>();
    subInfoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    subInfoLabel_->setFont(UIFont::systemFontOfSize(avatarRowFontSize(11)));
    for (const Ref<UIView>& view : {Ref<UIView>(avatarImageView_), Ref<UIView>(vImageView_), Ref<UIView>(nameLabel_),
                                    Ref<UIView>(medalsView_), Ref<UIView>(subInfoLabel_)}) {
        addSubview(view);
    }
    // The recognisers belong to subviews of this strip, so a strong capture would form a cycle and
    // keep the strip alive. avatarClick is read at tap time, so the host may set or replace it
    // later.
    Weak<OVPostCellAvatarSubView> weakSelf = std::static_pointer_cast<OVPostCellAvatarSubView>(selfRef());
    avatarImageView_->setAccessibilityLabel("头像");
    for (const Ref<UIView>& tappable : {Ref<UIView>(avatarImageView_), Ref<UIView>(nameLabel_)}) {
        tappable->setUserInteractionEnabled(true);
        tappable->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            auto self = weakSelf.lock();
            if (self && self->avatarClick) self->avatarClick();
        }));
    }
}

void OVPostCellAvatarSubView::setMedalsRightInset(CGFloat inset) {
    medalsRightInset_ = inset;
    setNeedsLayout();
}

void OVPostCellAvatarSubView::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    showVWithMedals(vImageView_, nameLabel_, medalIds);
}

void OVPostCellAvatarSubView::showVWithMedals(const Ref<UIImageView>& badge, const Ref<UILabel>& name,
                                              const std::vector<std::int64_t>& medalIds, Ref<UIColor> plainNameColour) {
    // Reset first, so that a reused row loses the badge and colour of its previous author even
    // when the id list is empty.
    badge->setHidden(true);
    name->setTextColor(plainNameColour ? plainNameColour : UIColor_HexString::colorWithHexString("0x333333"));
    const auto catalogue = OVUserMedalCache::instance()->medalDic();
    bool badgeSet = false;
    bool colourSet = false;
    for (const auto medalId : medalIds) {
        // Id 1 sets its badge even over one chosen earlier, while other ids set one only if none
        // is there yet. For {5, 1}, a catalogue entry for 5 with a vUrl shows the vy picture, then
        // 1 replaces it with vb, provided 5 gave no colour and so did not end the loop.
        if (medalId == 1) {
            showAvatarBadge(badge, "user_medal_vb.png");
            badgeSet = true;
        } else if (!badgeSet && catalogue) {
            auto found = catalogue->find(std::to_string(medalId));
            if (found != catalogue->end() && found->second && !found->second->vUrl.empty()) {
                showAvatarBadge(badge, "user_medal_vy.png");
                badgeSet = true;
            }
        }
        // The first medal with a colour wins. This does not use the catalogue, so names are
        // coloured even when it is null.
        if (!colourSet) {
            if (auto colour = OVUserMedalCache::getMedalNameColor(medalId)) {
                name->setTextColor(colour);
                colourSet = true;
            }
        }
        if (badgeSet && colourSet) break;
    }
}

void OVPostCellAvatarSubView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat h = bounds().height();
    avatarImageView_->setFrame(CGRect{0, 0, h, h});
    avatarImageView_->layer()->setCornerRadius(h / 2);
    const CGFloat badge = h * 0.4;
    vImageView_->setFrame(CGRect{h - badge, h - badge, badge, badge});
    const CGFloat nameX = h + 5;
    // With h 40, width 300 and inset 5, nameX is 45 and the name may take 250. A 100 wide name
    // puts the medals at 150 with 145 left; a name that fills 250 leaves them 0, held there by the
    // clamp.
    const CGFloat available = std::max<CGFloat>(0, bounds().width() - nameX - medalsRightInset_);
    const CGFloat nameWidth = std::min(nameLabel_->intrinsicContentSize().width, available);
    nameLabel_->setFrame(CGRect{nameX, 0, nameWidth, h * 0.5});
    const CGFloat medalsX = nameX + nameWidth + 5;
    // The 14 high row is centred on a quarter of the height, the middle of the name label: for h
    // 40 it runs from 3 to 17.
    medalsView_->setFrame(CGRect{medalsX, h * 0.25 - 7, std::max<CGFloat>(0, bounds().width() - medalsRightInset_ - medalsX), 14});
    subInfoLabel_->setFrame(CGRect{nameX, h * 0.5, std::max<CGFloat>(0, bounds().width() - nameX), h * 0.5});
}
