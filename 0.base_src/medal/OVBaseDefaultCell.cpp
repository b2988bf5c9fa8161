/*
 * Lays out and fills one user row. The views and their fixed constraints are built once in
 * setupLayout; after that each setModel rewrites the content, going from the user's medals to the
 * badge and name colour, and from the follow type to the image at the right. Only the signature's
 * constraints change per model, because its right edge depends on whether the follow image is
 * shown. Taps on that image go to the weakly held delegate.
 */
#include "medal/OVBaseDefaultCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "community/model/OVTweetUserFansModel.h"
#include "community/model/OVUserMedalModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "6_util/UIColor+HexString.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "medal/OVUserMedalCache.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVBaseDefaultCell);

namespace {

// Records the name on the view only when the image was not found, and clears it otherwise, so a
// reused view does not keep an earlier missing name.
void showDefaultCellImage(const Ref<UIImageView>& view, const std::string& name) {
    auto image = UIImage_Orvyn::ovImageNamed(name);
    view->setImage(image);
    view->setMissingImageName(image ? "" : name);
}

// Type 3 depends on the list: in a fans list it gives NotFollowing, so the row offers a follow,
// while elsewhere it gives None and no image. Unlisted values also give None.
OVBaseDefaultCell::FollowState followStateOf(const OVTweetUserAttentionModel& user, bool fansList) {
    using S = OVBaseDefaultCell::FollowState;
    switch (user.followtype) {
    case 0: return S::NotFollowing;
    case 1: return S::Following;
    case 2: return S::Mutual;
    case 3: return fansList ? S::NotFollowing : S::None;
    default: return S::None;
    }
}

}  // namespace

// The empty string for None is what showFollowState tests to clear the image.
const char* OVBaseDefaultCell::followImageName(FollowState state) {
    switch (state) {
    case FollowState::NotFollowing: return "tweet_add_follow";
    case FollowState::Following: return "tweet_has_follow";
    case FollowState::Mutual: return "tweet_each_follow";
    case FollowState::None: break;
    }
    return "";
}

void OVBaseDefaultCell::setupLayout() {
    imgView_ = New<UIImageView>();
    // Half of the 48-point side, which together with clipping makes the avatar a circle.
    imgView_->layer()->setCornerRadius(24);
    imgView_->setClipsToBounds(true);
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    medalsView_ = New<OVUserMedalsView>();
    detailMsg_ = New<UILabel>();
    detailMsg_->setNumberOfLines(2);
    detailMsg_->setFont(UIFont::systemFontOfSize(12));
    detailMsg_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    eachImg_ = New<UIImageView>();
    eachImg_->setContentMode(UIViewContentMode::Center);
    eachImg_->setClipsToBounds(true);
    // Image views ignore touches by default, so the tap recognizer below needs this.
    eachImg_->setUserInteractionEnabled(true);
    // The cell owns the image and the image owns the recognizer, so a strong capture would form a
    // cycle and keep the cell alive.
    Weak<OVBaseDefaultCell> weak = weakSelf<OVBaseDefaultCell>();
    eachImg_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto cell = weak.lock()) cell->eachImgTap();
    }));

    auto content = contentView();
    for (const auto& view : std::vector<Ref<UIView>>{imgView_, vImageView_, titleLabel_, medalsView_, detailMsg_, eachImg_}) {
        content->addSubview(view);
    }
    auto avatar = imgView_;
    auto name = titleLabel_;
    auto follow = eachImg_;
    makeConstraints(avatar, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{48, 48});
        make.left().equalTo(content->layoutLeft()).offset(10);
        make.centerY().equalTo(content);
    });
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        // The badge is a square of 0.4 × 48 = 19.2 points in the avatar's bottom right corner.
        make.width().equalTo(avatar->layoutWidth()).multipliedBy(0.4);
        make.height().equalTo(vImageView_->layoutWidth());
        make.bottom().right().equalTo(avatar);
    });
    // The name ends 5 points above the row's middle and the signature starts at the middle, so the
    // two do not overlap.
    makeConstraints(name, [&](ConstraintMaker& make) {
        make.bottom().equalTo(content->layoutCenterY()).offset(-5);
        make.left().equalTo(avatar->layoutRight()).offset(10);
    });
    makeConstraints(follow, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{47, 32});
        make.right().equalTo(content->layoutRight()).offset(-10);
        make.centerY().equalTo(content);
    });
    // The medals take what is left between the name and the follow image, with 5 points at either
    // side.
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.height().equalTo(14);
        make.left().equalTo(name->layoutRight()).offset(5);
        make.centerY().equalTo(name);
        make.right().equalTo(follow->layoutLeft()).offset(-5);
    });
    remakeSignatureConstraints(false);
}

// Remade rather than added to, since a reused row may switch edges and the old right constraint
// would conflict with the new one.
void OVBaseDefaultCell::remakeSignatureConstraints(bool toRightEdge) {
    auto content = contentView();
    auto avatar = imgView_;
    auto follow = eachImg_;
    remakeConstraints(detailMsg_, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutCenterY());
        make.left().equalTo(avatar->layoutRight()).offset(10);
        if (toRightEdge) {
            make.right().equalTo(content->layoutRight()).offset(-10);
        } else {
            make.right().equalTo(follow->layoutLeft()).offset(-10);
        }
    });
}

// The follow image's visibility and the signature's edge are set before the type check, so they
// change even for an object that is not a user.
void OVBaseDefaultCell::setModel(const Ref<NSObject>& model, bool isOther) {
    eachImg_->setHidden(isOther);
    remakeSignatureConstraints(isOther);
    auto user = std::dynamic_pointer_cast<OVTweetUserAttentionModel>(model);
    if (!user) return;
    // A fans object has to pass both casts: the first gives access to the user's fields, this one
    // only tells which list the row belongs to.
    const bool fansList = std::dynamic_pointer_cast<OVTweetUserFansModel>(model) != nullptr;
    titleLabel_->setText(user->nickname);
    detailMsg_->setText(user->sign());
    auto placeholder = UIImage_Orvyn::ovImageNamed(kAvatarPlaceholder);
    UIImageView_WebCache::setImageWithURL(imgView_, user->avatar, placeholder);
    imgView_->setMissingImageName(placeholder ? "" : kAvatarPlaceholder);
    // The ids are read once and used for both the badge with name colour and the icon row, so the
    // two agree.
    const auto medals = OVUserMedalsView::medalIdsOf(user->medal);
    showVWithMedals(medals);
    medalsView_->showMedals(medals);
    eachImg_->setContentMode(UIViewContentMode::Center);
    eachImg_->setClipsToBounds(true);
    showFollowState(followStateOf(*user, fansList));
}

void OVBaseDefaultCell::showFollowState(FollowState state) {
    followState_ = state;
    const std::string name = followImageName(state);
    eachImg_->setAccessibilityLabel(state == FollowState::NotFollowing ? "关注"
                                    : state == FollowState::Following  ? "已关注"
                                    : state == FollowState::Mutual     ? "互相关注"
                                                                       : "");
    // Image, missing name and background are all cleared, or a reused row would still show the
    // last user's state.
    if (name.empty()) {
        eachImg_->setImage(nullptr);
        eachImg_->setMissingImageName("");
        eachImg_->setBackgroundColor(nullptr);
        return;
    }
    showDefaultCellImage(eachImg_, name);
    // The background comes from a second image named after the first, such as
    // "tweet_add_follow_board"; without it the background is cleared.
    auto board = UIImage_Orvyn::ovImageNamed(name + "_board");
    eachImg_->setBackgroundColor(board ? UIColor::colorWithPatternImage(board) : nullptr);
}

// Resets the badge and the name to black, then walks the medals in order until both a badge and a
// colour are found. For ids 16 and 1, where 16 has no vUrl, 16 gives the green name, 1 gives the
// "vb" badge, and the loop stops.
void OVBaseDefaultCell::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    vImageView_->setHidden(true);
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    const auto dic = OVUserMedalCache::instance()->medalDic();
    bool badgeChosen = false;
    bool colourChosen = false;
    for (const auto medalId : medalIds) {
        if (badgeChosen && colourChosen) break;
        // Id 1 needs no catalogue entry, so its badge appears even before a catalogue has been
        // loaded.
        if (medalId == 1) {
            showDefaultCellImage(vImageView_, "user_medal_vb.png");
            vImageView_->setHidden(false);
            badgeChosen = true;
        } else if (!badgeChosen && dic) {
            // Catalogue keys are decimal text, hence the conversion. Only an entry with a vUrl
            // earns the "vy" badge, and the first such medal wins.
            const auto found = dic->find(std::to_string(medalId));
            if (found != dic->end() && !found->second->vUrl.empty()) {
                showDefaultCellImage(vImageView_, "user_medal_vy.png");
                vImageView_->setHidden(false);
                badgeChosen = true;
            }
        }
        if (!colourChosen) {
            // Null means the medal has no name colour, so the search goes on with the next id.
            if (auto colour = OVUserMedalCache::getMedalNameColor(medalId)) {
                titleLabel_->setTextColor(colour);
                colourChosen = true;
            }
        }
    }
}

// The cell passes itself along, so the delegate can tell which row was tapped.
void OVBaseDefaultCell::eachImgTap() {
    if (auto delegate = delegate_.lock()) delegate->tapEachStarImageAtDefaultCell(*this);
}
