/*
 * Builds a player's game card and fills it from several kinds of profile answers. didInit creates
 * the views for both layouts and then adapts them to the compact one; the instance methods that
 * fill or query the card use those views, so it must have run first. The model setters end in
 * fillTexts, which clears the old avatar, writes the texts and starts a database lookup on a
 * background queue that returns to the main queue to load the picture. All fills share
 * fillGeneration_, which lets a late lookup notice that the card has moved on. Taps are passed to
 * a weakly held delegate.
 */
#include "gamedata/record/card/OVPersonalGameCardView.h"

#include <optional>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/staticData/OVDbUserHeadIconService.h"
#include "core/DispatchQueue.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVGainsProfileRsp.h"
#include "gamedata/OVProfileAndHistoryModel.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

// Upper bound for the level that goes into the digit picture's name and the choice of name colour.
constexpr std::int64_t kGameCardTopVip = 7;

Ref<UILabel> gameCardLabel(CGFloat size, const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

}  // namespace

// Only stores the type. The views wait for didInit because buildViews needs strong and weak
// references to the card, which an object under shared ownership cannot give out while it is still
// being constructed.
OVPersonalGameCardView::OVPersonalGameCardView(int type) : OVView(CGRect()), type_(type) {}

// For example, -3 gives 0, 5 stays 5 and 12 gives 7.
std::int64_t OVPersonalGameCardView::shownVipLevel(std::int64_t vipLevel) {
    if (vipLevel < 0) return 0;
    return vipLevel > kGameCardTopVip ? kGameCardTopVip : vipLevel;
}

// Expects a level already limited by shownVipLevel. Level 7 passes every test and takes the last
// return, the same green as levels 1 to 3.
std::string OVPersonalGameCardView::nameColorHex(std::int64_t shownVipLevel) {
    if (shownVipLevel <= 0) return "0x000000";
    if (shownVipLevel <= 3) return "0x23b423";
    if (shownVipLevel <= 5) return "0x2876b0";
    if (shownVipLevel == 6) return "0xff00cc";
    return "0x23b423";
}

// No separator is put between names: "战队:" with "A" and "B" gives "战队:AB". The "无" depends on the
// list being empty, so a list holding one empty name gives the bare title.
std::string OVPersonalGameCardView::joinedLine(const std::string& title, const std::vector<std::string>& names) {
    std::string line = title;
    if (names.empty()) return line + "无";
    for (const auto& name : names) line += name;
    return line;
}

void OVPersonalGameCardView::didInit() {
    OVView::didInit();
    buildViews();
    // The compact layout hides these views instead of leaving them out, so the fill methods can
    // write to them without checking the type. areaLabel_ is created only here and stays null in
    // the other layout.
    if (type_ == kCompactType) {
        groupLabel_->setHidden(true);
        battleTeamLabel_->setHidden(true);
        wealthBtn_->setHidden(true);
        areaLabel_ = gameCardLabel(15, "0x666666");
        addSubview(areaLabel_);
        // The avatar starts at 18 and is 60 high, so the area line begins at 48, in the lower half
        // beside it.
        makeConstraints(areaLabel_, [&](ConstraintMaker& make) {
            make.left().equalTo(headerImageView_->layoutRight()).offset(15);
            make.top().equalTo(headerImageView_->layoutCenterY());
        });
        // The tip stays above everything it covers.
        bringSubviewToFront(tipView_);
        // Raised after the tip so that the indicator ends up above it; the area label was added
        // later than both and would otherwise cover them.
        bringSubviewToFront(indicatorView_);
    }
}

void OVPersonalGameCardView::buildViews() {
    // Affects only the font size of the name and level labels, 16 instead of 15.
    const bool large = UIDevice_Category::currentResolution() == 7;
    const auto self = selfRef<UIView>();
    headerImageView_ = New<UIImageView>();
    nameLabel_ = gameCardLabel(large ? 16 : 15, "0x000000");
    sexImageView_ = New<UIImageView>();
    levelLabel_ = New<UILabel>();
    levelLabel_->setFont(UIFont::systemFontOfSize(large ? 16 : 15));
    levelLabel_->setTextColor(UIColor::orangeColor());
    groupLabel_ = gameCardLabel(13, "0x666666");
    groupLabel_->setNumberOfLines(1);
    battleTeamLabel_ = gameCardLabel(13, "0x666666");
    wealthBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    wealthBtn_->setTitle("我的资产", UIControlStateNormal);
    wealthBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    wealthBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    wealthBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x2980b1"));
    wealthBtn_->layer()->setCornerRadius(2);
    // The card owns the button and the tip, which keep these callbacks; a strong capture would
    // form a cycle and the card would never be freed.
    const Weak<OVPersonalGameCardView> weak = weakSelf<OVPersonalGameCardView>();
    wealthBtn_->addTarget(
        selfRef<OVPersonalGameCardView>(),
        [weak](UIControl&, UIEvent*) {
            // Card and delegate are each locked before use, so a tap that arrives after either is
            // gone does nothing.
            auto card = weak.lock();
            if (!card) return;
            if (auto delegate = card->delegate_.lock()) delegate->personalGameCardViewClickWealth(*card);
        },
        UIControlEventTouchUpInside);
    vipIcon_ = New<UIImageView>();
    vipLevIcon_ = New<UIImageView>();
    // The casts give the braced list a single element type, which the loop needs. The views are
    // added before the constraints below because Auto Layout can only relate views that share an
    // ancestor.
    for (const auto& view :
         {std::static_pointer_cast<UIView>(headerImageView_), std::static_pointer_cast<UIView>(nameLabel_),
          std::static_pointer_cast<UIView>(sexImageView_), std::static_pointer_cast<UIView>(levelLabel_),
          std::static_pointer_cast<UIView>(groupLabel_), std::static_pointer_cast<UIView>(battleTeamLabel_),
          std::static_pointer_cast<UIView>(wealthBtn_), std::static_pointer_cast<UIView>(vipIcon_),
          std::static_pointer_cast<UIView>(vipLevIcon_)}) {
        addSubview(view);
    }
    // The avatar covers 10 to 70 across and 18 to 78 down; the rest of the card is placed from
    // these edges.
    makeConstraints(headerImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(18);
        make.left().equalTo(self).offset(10);
        make.size().equalTo(CGSize{60, 60});
    });
    makeConstraints(vipIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(headerImageView_->layoutRight()).offset(15);
        make.top().equalTo(headerImageView_);
        make.size().equalTo(CGSize{18, 16});
    });
    // Across, the VIP mark takes 85 to 103, this digit 105 to 114, and the name starts at 116 and
    // ends at 236 at the latest. Hiding the digit keeps its constraints, so the name does not
    // shift when the level is 0.
    makeConstraints(vipLevIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(vipIcon_->layoutRight()).offset(2);
        make.centerY().equalTo(vipIcon_);
        make.size().equalTo(CGSize{9, 12});
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(vipLevIcon_->layoutRight()).offset(2);
        make.centerY().equalTo(vipIcon_);
        make.width().lessThanOrEqualTo(120);
    });
    makeConstraints(sexImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutRight()).offset(10);
        make.centerY().equalTo(nameLabel_);
        make.width().lessThanOrEqualTo(20);
        make.height().lessThanOrEqualTo(20);
    });
    makeConstraints(levelLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(sexImageView_->layoutRight()).offset(10);
        make.centerY().equalTo(nameLabel_);
    });
    makeConstraints(groupLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(headerImageView_->layoutRight()).offset(15);
        make.right().equalTo(self).offset(-15);
        make.top().equalTo(nameLabel_->layoutBottom()).offset(5);
    });
    makeConstraints(battleTeamLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(headerImageView_->layoutRight()).offset(15);
        make.right().equalTo(self).offset(-15);
        make.top().equalTo(groupLabel_->layoutBottom()).offset(5);
    });
    // The bottom edge lies 3 below the avatar's, at 81, and the top at 54.
    makeConstraints(wealthBtn_, [&](ConstraintMaker& make) {
        make.right().equalTo(self).offset(-10);
        make.bottom().equalTo(headerImageView_->layoutBottom()).offset(3);
        make.size().equalTo(CGSize{80, 27});
    });
    titleColor_ = UIColor::blackColor();
    infoColor_ = UIColor::colorWithRed(4 / 255.0, 153 / 255.0, 1, 1);

    tipView_ = gameCardLabel(12, "0x666666");
    tipView_->setTextAlignment(NSTextAlignment::Left);
    tipView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    // A UIKit label ignores touches by default; without this the tap recognizer below would not
    // fire.
    tipView_->setUserInteractionEnabled(true);
    tipView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto card = weak.lock();
        if (!card) return;
        if (auto delegate = card->delegate_.lock()) delegate->personalGameCardViewTipViewTap(*card);
    }));
    addSubview(tipView_);
    // The tip leaves the first 10 points on the left uncovered, but the avatar also starts at 10,
    // so the opaque background still hides the content.
    makeConstraints(tipView_, [&](ConstraintMaker& make) {
        make.top().bottom().right().equalTo(self);
        make.left().equalTo(self).offset(10);
    });
    indicatorView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    indicatorView_->setHidden(true);
    addSubview(indicatorView_);
    makeConstraints(indicatorView_, [&](ConstraintMaker& make) { make.center().equalTo(self); });
}

// Tests the runtime class; a null model fails every cast and reaches no branch. The gains branch
// does not call applyVip, so the VIP mark and the name colour stay as they were last set.
void OVPersonalGameCardView::setProfileAttr(const Ref<NSObject>& model) {
    if (auto profile = std::dynamic_pointer_cast<OVProfileAndHistoryProfleModel>(model)) {
        setProfileAttrWithProfileModel(profile);
    } else if (auto body = std::dynamic_pointer_cast<OVProfileAndHistoryModel>(model)) {
        const auto group = joinedLine("公会:", body->legions);
        const auto team = joinedLine("战队:", body->clans);
        // A missing profile is replaced by a default one, so the card is overwritten and does not
        // go on showing the previous player.
        const auto profileModel = body->profile ? body->profile : New<OVProfileAndHistoryProfleModel>();
        applyVip(profileModel->VipLevel);
        fillTexts(profileModel->Lookface, profileModel->NickName, "LV" + std::to_string(profileModel->Level), group,
                  team);
    } else if (auto gains = std::dynamic_pointer_cast<OVGainsProfileRsp>(model)) {
        const auto profileModel = gains->profile ? gains->profile : New<OVGainsProfileModel>();
        fillTexts(profileModel->lookface, profileModel->nickName, "LV" + std::to_string(profileModel->level),
                  joinedLine("公会:", gains->legion), joinedLine("战队:", gains->group));
    }
}

void OVPersonalGameCardView::setProfileAttr(const Ref<NSObject>& model, bool isOther) {
    setProfileAttr(model);
    // Set on every call, even when the model was not recognised, so a card reused for the player's
    // own profile gets the button back unless it is compact.
    wealthBtn_->setHidden(isOther || type_ == kCompactType);
}

void OVPersonalGameCardView::setProfileAttrWithProfileModel(const Ref<OVProfileAndHistoryProfleModel>& profile) {
    if (!profile) return;
    applyVip(profile->VipLevel);
    // Empty strings clear the guild and team lines, so setGroup and setBattleTeam have to be
    // called after this, not before.
    fillTexts(profile->Lookface, profile->NickName, "LV" + std::to_string(profile->Level), "", "");
}

void OVPersonalGameCardView::applyVip(std::int64_t vipLevel) {
    // The shown level is worked out on a copy: the answer keeps what the
    // server sent.
    const auto shown = shownVipLevel(vipLevel);
    // Level 0 shows the gray mark without a digit. A level of 12 is limited to 7 and loads
    // "personal_vip_lev_7".
    vipIcon_->setImage(UIImage_Orvyn::ovImageNamed(shown != 0 ? "personal_vip_icon_light" : "personal_vip_icon_gray"));
    vipLevIcon_->setHidden(shown == 0);
    if (shown > 0) vipLevIcon_->setImage(UIImage_Orvyn::ovImageNamed("personal_vip_lev_" + std::to_string(shown)));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString(nameColorHex(shown)));
}

void OVPersonalGameCardView::fillTexts(std::int64_t lookface, const std::string& name, const std::string& level,
                                       const std::string& group, const std::string& battleTeam) {
    // Cancelled before the picture is cleared; a download still running for the previous player
    // could otherwise put the old avatar back.
    UIImageView_WebCache::cancelCurrentImageLoad(headerImageView_);
    headerImageView_->setImage(nullptr);
    nameLabel_->setText(name);
    // The last digit's parity decides: 1231 gives "man", 1230 gives "women". Comparing with 0
    // rather than 1 also handles negative odd codes, whose remainder in C++ is -1.
    sexImageView_->setImage(UIImage_Orvyn::ovImageNamed(lookface % 2 != 0 ? "man" : "women"));
    levelLabel_->setText(level);
    groupLabel_->setText(group);
    battleTeamLabel_->setText(battleTeam);
    lookUpAvatar(lookface);
}

void OVPersonalGameCardView::setHeaderImg(const std::string& avatarUrl, const std::string& name,
                                          const std::string& sexImage, const std::string& level,
                                          const std::string& group, const std::string& battleTeam) {
    // An avatar lookup of an earlier fill must not replace this one.
    ++fillGeneration_;
    UIImageView_WebCache::cancelCurrentImageLoad(headerImageView_);
    headerImageView_->setImage(nullptr);
    // With an empty address the avatar stays blank. This path starts no lookup and leaves the VIP
    // mark and name colour alone.
    if (!avatarUrl.empty()) UIImageView_WebCache::setImageWithURL(headerImageView_, avatarUrl);
    nameLabel_->setText(name);
    sexImageView_->setImage(UIImage_Orvyn::ovImageNamed(sexImage));
    levelLabel_->setText(level);
    groupLabel_->setText(group);
    battleTeamLabel_->setText(battleTeam);
}

void OVPersonalGameCardView::lookUpAvatar(std::int64_t lookface) {
    // The lookup remembers the number of its own fill. If fill 1 is still searching when fill 2
    // raises the counter to 2, the answer for 1 finds 2 and is dropped. The counter is a plain
    // integer compared on the main queue, so fills belong on that queue too.
    const auto generation = ++fillGeneration_;
    const Weak<OVPersonalGameCardView> weak = weakSelf<OVPersonalGameCardView>();
    const auto avatarId = avatarIdOfLookface(lookface);
    // The database is read off the main queue so a slow query does not block the interface; the
    // views are touched only after the hop back. The weak reference keeps a pending lookup from
    // prolonging the card's life.
    DispatchQueue::global()->async([weak, generation, avatarId] {
        const std::optional<std::string> url = OVDbUserHeadIconService::getUserHeadIconUrlStringById(avatarId);
        DispatchQueue::main()->async([weak, generation, url] {
            auto card = weak.lock();
            // A later fill owns the avatar now.
            if (!card || card->fillGeneration_ != generation || !url || url->empty()) return;
            UIImageView_WebCache::setImageWithURL(card->headerImageView_, *url);
        });
    });
}

// Both lines last only until the next fill, which writes them again.
void OVPersonalGameCardView::setGroup(const std::string& text) { groupLabel_->setText(text); }
void OVPersonalGameCardView::setBattleTeam(const std::string& text) { battleTeamLabel_->setText(text); }
void OVPersonalGameCardView::setAreaName(const std::string& name) {
    // Without the compact layout there is no area label and the name is ignored.
    if (areaLabel_) areaLabel_->setText(name);
}

// The fill methods never hide the tip, so the owner has to call hideTip before filled data can be
// seen.
void OVPersonalGameCardView::showTipText(const std::string& text) {
    tipView_->setText(text);
    tipView_->setHidden(false);
}
void OVPersonalGameCardView::hideTip() { tipView_->setHidden(true); }
bool OVPersonalGameCardView::tipIsHide() const { return tipView_->isHidden(); }

void OVPersonalGameCardView::showHud() {
    // Raised on each call so that the indicator is visible above a tip that is already showing.
    bringSubviewToFront(indicatorView_);
    indicatorView_->setHidden(false);
    indicatorView_->startAnimating();
}
void OVPersonalGameCardView::hideHud() {
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
}
// Reads the indicator's own state instead of a separate flag, so it follows showHud and hideHud.
bool OVPersonalGameCardView::isAnimal() const { return indicatorView_->isAnimating(); }
