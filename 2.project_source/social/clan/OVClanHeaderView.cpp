/*
 * Builds the top of a team page: avatar, name, medals, two tappable figures, a message button and
 * a horizontal strip of member avatars. The subviews are created once in didInit, and displayData,
 * setFansNum and setMemberArrays then only change their content, so these may be called repeatedly
 * but not before didInit. The member strip reads memberArray_ through the collection view
 * callbacks. Taps are not handled here: each goes through a small tap method to the weakly held
 * delegate, and is dropped when there is none.
 */
#include "social/clan/OVClanHeaderView.h"

#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "community/model/OVBattleMemberModel.h"
#include "community/model/OVBattleModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "medal/OVUserMedalsView.h"
#include "social/clan/OVClanHeaderViewDelegate.h"
#include "social/clan/OVClanMedalMark.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
// Marks the image view inside a member cell, so that a reused cell's avatar is found again instead
// of a second one being added.
constexpr std::int64_t kClanHeaderAvatarTag = 100;
constexpr std::int64_t kClanHeaderTenThousand = 10000;

Ref<UIImage> clanHeaderPlaceholder() {
    return UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0xefefef"));
}

Ref<UILabel> clanHeaderFigureLabel() {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Labels ignore touches by default in UIKit; without this the tap recognisers on the fans and
    // charm figures would not fire.
    label->setUserInteractionEnabled(true);
    return label;
}

std::string clanHeaderFormat(const char* format, double value) {
    // The format must take exactly one double. The buffer is ample for both callers: the largest
    // 64-bit count gives 17 characters for the number, and the UTF-8 text around it adds at most
    // 13 bytes. Longer text would be cut, not overrun.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

std::string OVClanHeaderView::fansText(std::int64_t fans) {
    // The limit itself is still written out: 10000 gives "粉丝:10000 |", while 12345 is divided to
    // 1.2345 and gives "粉丝:1.2万 |". The closing bar separates this figure from the charm label,
    // which starts right at its edge.
    if (fans <= kClanHeaderTenThousand) return "粉丝:" + std::to_string(fans) + " |";
    return clanHeaderFormat("粉丝:%.1f万 |", static_cast<double>(fans) / kClanHeaderTenThousand);
}

std::string OVClanHeaderView::charmText(std::int64_t charm) {
    // Same limit as the fans: 10000 stays in full, and 25600 becomes "魅力值:2.6万". Only the short
    // form has spaces around its number.
    if (charm <= kClanHeaderTenThousand) return " 魅力值: " + std::to_string(charm);
    return clanHeaderFormat("魅力值:%.1f万", static_cast<double>(charm) / kClanHeaderTenThousand);
}

void OVClanHeaderView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVClanHeaderView>();
    // The header owns the controls whose tap blocks are made below, so those blocks hold it
    // weakly; a strong capture would form a cycle and keep the header alive.
    Weak<OVClanHeaderView> weak = self;

    bgImageView_ = New<UIImageView>();
    bgImageView_->setImage(UIImage_Orvyn::ovImageNamed("iclan_header_bg.png"));
    addSubview(bgImageView_);
    makeConstraints(bgImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });

    // The avatar is the anchor of the layout: the mark, name, fans and charm are all placed
    // against it, so it has to be added before them.
    avatarImageView_ = New<UIImageView>();
    avatarImageView_->setImage(clanHeaderPlaceholder());
    addSubview(avatarImageView_);
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(10);
        make.top().equalTo(self).offset(13);
        make.width().height().equalTo(60);
    });

    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    addSubview(vImageView_);
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        // The 25-point mark covers the avatar's lower right corner and must be added after the
        // avatar to be drawn on top. It stays hidden until medals are applied.
        make.right().bottom().equalTo(avatarImageView_);
        make.width().height().equalTo(25);
    });

    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(16));
    nameLabel_->setTextColor(UIColor::whiteColor());
    addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
        // The avatar runs from 13 to 73, so its centre is at 43. The name therefore ends at 41
        // and, being 30 high, begins at 11, leaving the lower half for the figures.
        make.bottom().equalTo(avatarImageView_->layoutCenterY()).offset(-2);
        make.height().equalTo(30);
        make.right().lessThanOrEqualTo(self).offset(-70);
    });

    medalsView_ = New<OVUserMedalsView>();
    addSubview(medalsView_);
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(nameLabel_);
        make.height().equalTo(14);
        // The medals take the width between the name and the right margin. The name has only an
        // upper limit on its right edge, so a short name leaves them more room.
        make.right().equalTo(self).offset(-70);
    });

    fansLabel_ = clanHeaderFigureLabel();
    fansLabel_->setAccessibilityLabel("战队粉丝");
    fansLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto header = weak.lock()) header->tapFans();
    }));
    addSubview(fansLabel_);
    makeConstraints(fansLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
        make.bottom().equalTo(avatarImageView_);
    });

    charmLabel_ = clanHeaderFigureLabel();
    charmLabel_->setAccessibilityLabel("战队魅力");
    charmLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto header = weak.lock()) header->tapCharm();
    }));
    addSubview(charmLabel_);
    makeConstraints(charmLabel_, [&](ConstraintMaker& make) {
        // There is no gap here; the space comes from the texts that fansText and charmText build.
        // Since the charm label hangs on the fans label's right edge, it moves when the fan count
        // gets longer.
        make.left().equalTo(fansLabel_->layoutRight());
        make.bottom().equalTo(avatarImageView_);
        make.right().lessThanOrEqualTo(self);
    });

    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setItemSize(CGSize{35, 35});
    layout->setMinimumLineSpacing(20);
    layout->setMinimumInteritemSpacing(20);
    // The 35-point items with 5 above and below fill exactly the 45-point height set below; change
    // these numbers together, or the row no longer fits the strip.
    layout->setSectionInset(UIEdgeInsets{5, 10, 5, 10});
    memberCollectionView_ = New<UICollectionView>(CGRect(), layout);
    memberCollectionView_->setBackgroundColor(UIColor::colorWithWhite(1, 0.05));
    memberCollectionView_->setShowsHorizontalScrollIndicator(false);
    // The cell class must be registered before the first dequeue under this identifier.
    memberCollectionView_->registerClass<UICollectionViewCell>(kMemberCellIdentifier);
    memberCollectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    memberCollectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    addSubview(memberCollectionView_);
    makeConstraints(memberCollectionView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(45);
    });

    messageBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    messageBtn_->setTitle("消息中心", UIControlStateNormal);
    messageBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    messageBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe5b21c"));
    messageBtn_->layer()->setCornerRadius(3);
    // The button starts hidden, and filling in team data does not reveal it; the badge is its
    // subview and is hidden along with it.
    messageBtn_->setHidden(true);
    messageBtn_->addTarget(
        Weak<NSObject>(), [weak](UIControl&, UIEvent*) { if (auto header = weak.lock()) header->tapMessage(); },
        UIControlEventTouchUpInside);
    addSubview(messageBtn_);
    makeConstraints(messageBtn_, [&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(15);
        make.right().equalTo(self).offset(-15);
        make.width().equalTo(80);
        make.height().equalTo(27);
    });

    noReadBadge_ = New<OVNoReadBadge>();
    messageBtn_->addSubview(noReadBadge_);
    makeConstraints(noReadBadge_, [&](ConstraintMaker& make) {
        // The badge sticks out 7 points beyond the button's top right corner, so clipping the
        // button to its bounds would cut it off. Its width is not constrained here.
        make.top().equalTo(messageBtn_).offset(-7);
        make.right().equalTo(messageBtn_).offset(7);
        make.height().equalTo(13);
    });
    noReadBadge_->setNoReadCount(0);
}

void OVClanHeaderView::displayData(const Ref<OVBattleModel>& team) {
    // A null team leaves whatever is already displayed.
    if (!team) return;
    nameLabel_->setText(team->name);
    UIImageView_WebCache::setImageWithURL(avatarImageView_, team->icon, clanHeaderPlaceholder());
    // The ids are worked out once and shared, so the mark on the avatar and the medal row come
    // from the same list.
    const auto medals = OVUserMedalsView::medalIdsOf(team->medal);
    showVWithMedals(medals);
    medalsView_->showMedals(medals);
    fansLabel_->setText(fansText(team->fans));
    charmLabel_->setText(charmText(team->charm));
}

// Changes the label alone and not the team model; a later displayData writes the model's own count
// over it.
void OVClanHeaderView::setFansNum(std::int64_t fans) { fansLabel_->setText(fansText(fans)); }

void OVClanHeaderView::setMemberArrays(std::vector<Ref<OVBattleMemberModel>> members) {
    memberArray_ = std::move(members);
    // The reload must follow the replacement, because the collection view asks for the count and
    // cells from memberArray_.
    memberCollectionView_->reloadData();
}

void OVClanHeaderView::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    OVClanMedalMark::apply(medalIds, vImageView_, nameLabel_, "0xffffff");
}

void OVClanHeaderView::tapMessage() {
    if (auto delegate = delegate_.lock()) delegate->didTapMessageAtClanHeaderView(*this);
}

void OVClanHeaderView::tapFans() {
    if (auto delegate = delegate_.lock()) delegate->didTapFansAtClanHeaderView(*this);
}

void OVClanHeaderView::tapCharm() {
    if (auto delegate = delegate_.lock()) delegate->didTapCharmAtClanHeaderView(*this);
}

void OVClanHeaderView::tapMember(std::size_t index) {
    // Guards against an index from before the list was replaced. A negative item, once cast to the
    // unsigned type, is huge and is refused here as well.
    if (index >= memberArray_.size()) return;
    if (auto delegate = delegate_.lock()) delegate->didTapMemberAtClanHeaderView(*this, index);
}

NSInteger OVClanHeaderView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(memberArray_.size());
}

Ref<UICollectionViewCell> OVClanHeaderView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                const NSIndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kMemberCellIdentifier, indexPath);
    // A fresh cell has no tagged view, so one is built and pinned to the edges; a reused cell
    // skips that and only gets new content.
    auto avatar = std::dynamic_pointer_cast<UIImageView>(cell->contentView()->viewWithTag(kClanHeaderAvatarTag));
    if (!avatar) {
        avatar = New<UIImageView>();
        avatar->setTag(kClanHeaderAvatarTag);
        cell->contentView()->addSubview(avatar);
        makeConstraints(avatar, [&](ConstraintMaker& make) { make.edges().equalTo(cell->contentView()); });
    }
    const auto index = static_cast<std::size_t>(indexPath.item());
    // An index past the end or a null entry yields no member. The label and picture are still set,
    // to empty text and the placeholder, so a reused cell does not keep the previous member's
    // name.
    const auto member = index < memberArray_.size() ? memberArray_[index] : nullptr;
    cell->setAccessibilityLabel(member ? member->nickname : std::string());
    UIImageView_WebCache::setImageWithURL(avatar, member ? member->avatar : std::string(), clanHeaderPlaceholder());
    return cell;
}

void OVClanHeaderView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    tapMember(static_cast<std::size_t>(indexPath.item()));
}
