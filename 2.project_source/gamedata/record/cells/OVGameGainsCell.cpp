/*
 * Lays out one player's row and fills it from values the caller has already prepared as texts and
 * images. setupLayout creates the views and places them relative to the avatar, with the counters
 * chained from the right edge and the two icon rows running rightwards. setprofileImg then
 * overwrites each changeable view, which lets one cell serve several players in turn.
 */
#include "gamedata/record/cells/OVGameGainsCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

Ref<UILabel> gainsCellCounter() {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x777777"));
    return label;
}

// Visits every slot, not just every image, so pictures from an earlier fill can't remain. Three
// images fill slots 0 to 2 and clear 3 to 6; of nine images, the last two are never read.
void gainsCellFillSlots(const std::array<Ref<UIImageView>, OVGameGainsCell::kSlots>& slots,
                        const std::vector<Ref<UIImage>>& images) {
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i]->setImage(i < images.size() ? images[i] : nullptr);
}

}  // namespace

void OVGameGainsCell::setupLayout() {
    auto content = contentView();
    profileImgView_ = New<UIImageView>();
    levelLabel_ = New<UILabel>();
    levelLabel_->setFont(UIFont::systemFontOfSize(12));
    levelLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x327f6d"));
    levelLabel_->setTextAlignment(NSTextAlignment::Center);
    levelLabel_->layer()->setBorderWidth(1);
    levelLabel_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x327f6d"));
    nameLabel_ = New<UILabel>();
    killLabel_ = gainsCellCounter();
    deadLabel_ = gainsCellCounter();
    assistLabel_ = gainsCellCounter();
    // The three counter icons are the same for every player, so they are set once here and
    // setprofileImg leaves them alone.
    killImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("killimg"));
    deadImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("deadimg"));
    assistImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("assistimg"));
    mvpImgView_ = New<UIImageView>();
    for (const auto& view :
         {std::static_pointer_cast<UIView>(profileImgView_), std::static_pointer_cast<UIView>(levelLabel_),
          std::static_pointer_cast<UIView>(nameLabel_), std::static_pointer_cast<UIView>(killImgView_),
          std::static_pointer_cast<UIView>(killLabel_), std::static_pointer_cast<UIView>(deadImgView_),
          std::static_pointer_cast<UIView>(deadLabel_), std::static_pointer_cast<UIView>(assistImgView_),
          std::static_pointer_cast<UIView>(assistLabel_), std::static_pointer_cast<UIView>(mvpImgView_)}) {
        content->addSubview(view);
    }
    makeConstraints(profileImgView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(content).offset(10);
        make.size().equalTo(CGSize{40, 40});
    });
    makeConstraints(levelLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(profileImgView_->layoutBottom());
        make.left().right().equalTo(profileImgView_);
        make.height().equalTo(20);
    });
    // Sits just above the avatar's centre line, leaving the lower half to the item slots. The
    // counters align with this label's centre.
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(profileImgView_->layoutRight()).offset(10);
        make.bottom().equalTo(profileImgView_->layoutCenterY()).offset(-3);
        make.height().greaterThanOrEqualTo(15);
    });
    // Listed from right to left, as each view is pinned to the left edge of the one before it. On
    // screen this reads kill, dead, assist, each icon in front of its number, and a longer number
    // pushes everything to its left along.
    const Ref<UIView> chain[] = {assistLabel_, assistImgView_, deadLabel_, deadImgView_, killLabel_, killImgView_};
    for (std::size_t i = 0; i < std::size(chain); ++i) {
        makeConstraints(chain[i], [&](ConstraintMaker& make) {
            // Odd indexes are icons, set 5 points from their own number; even ones after the first
            // are numbers, set 10 points from the next group's icon.
            if (i == 0) make.right().equalTo(content).offset(-10);
            else make.right().equalTo(chain[i - 1]->layoutLeft()).offset(i % 2 == 1 ? -5 : -10);
            make.centerY().equalTo(nameLabel_);
            make.width().greaterThanOrEqualTo(10);
        });
    }
    // Holds the slot placed last, so that each new one can be pinned to its right edge; null marks
    // the start of a row.
    Ref<UIView> previous;
    for (auto& slot : equitArray_) {
        slot = New<UIImageView>();
        // The border belongs to the slot and not to the picture, so an empty slot still shows its
        // frame.
        slot->layer()->setBorderWidth(1);
        slot->layer()->setBorderColor(UIColor::colorWithWhite(1, 0.6));
        content->addSubview(slot);
        makeConstraints(slot, [&](ConstraintMaker& make) {
            if (previous) make.left().equalTo(previous->layoutRight()).offset(3);
            else make.left().equalTo(profileImgView_->layoutRight()).offset(10);
            make.top().equalTo(profileImgView_->layoutCenterY()).offset(3);
            make.size().equalTo(CGSize{20, 20});
        });
        // Moves on after the constraints are made; earlier, the slot would be pinned to itself.
        // The slots are 20 wide and 3 apart, so the seventh starts 10 + 6 * 23 = 148 points from
        // the avatar and ends at 168.
        previous = slot;
    }
    // Here previous is still the last item slot, which puts the badge 10 points after the item
    // row, 178 from the avatar. This has to come before the reset below.
    makeConstraints(mvpImgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(previous->layoutRight()).offset(10);
        make.bottom().equalTo(profileImgView_->layoutBottom()).offset(-3);
    });
    // Without the reset the first honour would be pinned after the last item slot and not beside
    // the avatar.
    previous = nullptr;
    for (auto& slot : honorArray_) {
        slot = New<UIImageView>();
        content->addSubview(slot);
        makeConstraints(slot, [&](ConstraintMaker& make) {
            if (previous) make.left().equalTo(previous->layoutRight()).offset(3);
            else make.left().equalTo(profileImgView_->layoutRight()).offset(10);
            make.top().equalTo(profileImgView_->layoutBottom());
            make.size().equalTo(CGSize{15, 15});
        });
        previous = slot;
    }
}

void OVGameGainsCell::didInit() {
    OVBaseCell::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
}

// Five neighbouring parameters are strings, so the compiler won't notice a swapped order: level,
// name, kill, dead, assist.
void OVGameGainsCell::setprofileImg(const Ref<UIImage>& profileImg, const std::string& level, const std::string& name,
                                    const std::string& kill, const std::string& dead, const std::string& assist,
                                    const std::vector<Ref<UIImage>>& equitArray, const Ref<UIImage>& mvpImg,
                                    const std::vector<Ref<UIImage>>& honorArray) {
    profileImgView_->setImage(profileImg);
    levelLabel_->setText(level);
    nameLabel_->setText(name);
    killLabel_->setText(kill);
    deadLabel_->setText(dead);
    assistLabel_->setText(assist);
    gainsCellFillSlots(equitArray_, equitArray);
    // Set on every call, so a null image takes away the badge of the player shown before.
    mvpImgView_->setImage(mvpImg);
    gainsCellFillSlots(honorArray_, honorArray);
}
