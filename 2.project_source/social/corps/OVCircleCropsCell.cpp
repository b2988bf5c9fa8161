/*
 * Draws a team row with logo, name, realm, slogan, an action button and a strip of member avatars.
 * Each of the three fill methods keeps its team in clan_, chooses button and colours, places the
 * member area and then draws the strip, from the members at hand or after a request. Replies
 * arrive later, when the row may show another team, so they are checked against clan_ first.
 * setupLayout has to run before a fill, and taps are passed to the delegate.
 */
#include "social/corps/OVCircleCropsCell.h"

#include <algorithm>

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanDetailDataRsp.h"
#include "esports/model/OVEsportClanDetailRsp.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "social/corps/OVCircleAvatarListCell.h"
#include "social/corps/OVCircleConstant.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

constexpr const char* kCircleAvatarIdentifier = "OVCircleAvatarListCell";
// Twice the icon's 65 x 36 points, enough for a display with two pixels per point.
constexpr const char* kCircleLogoThumbnail = "?imageView2/1/w/130/h/72";

CGFloat circleScreenWidth() { return UIScreen::mainScreen()->bounds().width(); }

Ref<UIColor> circleHex(const char* hex) { return UIColor_HexString::colorWithHexString(hex); }

// Gives the height the slogan takes when wrapped; the limit of 1e6 leaves the height practically
// unbounded. The font has to stay the same as desLabel_'s, or the row heights no longer fit the
// text.
double circleSloganHeight(const std::string& slogan) {
    return TextMetrics::boundingRectWithSize(slogan, UIFont::systemFontOfSize(13),
                                             CGSize{circleScreenWidth() - 32, 1e6}, NSStringDrawingUsesLineFragmentOrigin)
        .height();
}

// The logo as a 130 x 72 thumbnail of the stored picture.
void circleShowLogo(const Ref<UIImageView>& icon, const std::string& logo) {
    // The size suffix is added only to a real address; an empty logo stays empty instead of
    // becoming a bare query.
    UIImageView_WebCache::setImageWithURL(icon, logo.empty() ? "" : logo + kCircleLogoThumbnail,
                                          UIImage_Orvyn::ovImageNamed("default_info_img"));
}

// A uid of 0 matches nobody, so a viewer without an id does not count as a member. Null entries in
// the list are skipped.
bool circleHasMember(const std::vector<Ref<OVEsportUserModel>>& members, std::int64_t uid) {
    return uid != 0 && std::any_of(members.begin(), members.end(), [uid](const auto& m) { return m && m->uid == uid; });
}

std::string circleRealmName(std::int64_t section) {
    return OVDbStaticParamService::serverNameWithServerId(std::to_string(section)).value_or(std::string());
}

}  // namespace

OVCircleCropsCell::~OVCircleCropsCell() = default;

void OVCircleCropsCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    content->setBackgroundColor(OVCorpsScreens::backgroundColor());
    // Only the button and its title scale with the screen. At 414 points wide the factor is 1.104,
    // which makes the button about 98 x 33 points.
    const CGFloat scale = circleScreenWidth() / 375;

    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) { make.edges().equalTo(content).insets({6, 5, 0, 5}); });

    teamIcon_ = New<UIImageView>();
    backView_->addSubview(teamIcon_);
    makeConstraints(teamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.top().equalTo(backView_).offset(15);
        make.left().equalTo(backView_).offset(16);
    });

    inOrOutBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    inOrOutBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(scale * 14));
    backView_->addSubview(inOrOutBtn_);
    makeConstraints(inOrOutBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{scale * 89, scale * 30});
        make.top().equalTo(backView_).offset(15);
        make.right().equalTo(backView_).offset(-15);
    });
    const Weak<OVCircleCropsCell> weak = weakSelf<OVCircleCropsCell>();
    inOrOutBtn_->addTarget(
        weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->applyForTeam(); },
        UIControlEventTouchUpInside);
    showButton(ButtonAction::Apply);

    teamName_ = New<UILabel>();
    teamName_->setFont(UIFont::systemFontOfSize(16));
    backView_->addSubview(teamName_);
    makeConstraints(teamName_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamIcon_->layoutRight()).offset(18);
        // Keeps a long name from running under the button. Hiding the button does not remove its
        // frame, so the name keeps this limit on rows without one.
        make.right().equalTo(inOrOutBtn_->layoutLeft()).offset(-2);
        make.top().equalTo(teamIcon_->layoutTop());
    });

    areaName_ = New<UILabel>();
    areaName_->setFont(UIFont::systemFontOfSize(13));
    backView_->addSubview(areaName_);
    makeConstraints(areaName_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamName_->layoutLeft());
        make.lastBaseline().equalTo(teamIcon_->layoutBottom());
    });

    desLabel_ = New<UILabel>();
    desLabel_->setFont(UIFont::systemFontOfSize(13));
    desLabel_->setNumberOfLines(0);
    backView_->addSubview(desLabel_);
    makeConstraints(desLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(backView_).offset(16);
        make.right().equalTo(backView_).offset(-16);
        make.top().equalTo(teamIcon_->layoutBottom()).offset(8);
    });

    membersLabel_ = New<UILabel>();
    membersLabel_->setFont(UIFont::systemFontOfSize(15));
    backView_->addSubview(membersLabel_);

    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSize{40, 40});
    layout->setMinimumInteritemSpacing(7);
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    avatarsList_ = New<UICollectionView>(CGRect(), layout);
    avatarsList_->setBackgroundColor(UIColor::whiteColor());
    avatarsList_->setShowsHorizontalScrollIndicator(false);
    avatarsList_->registerClass<OVCircleAvatarListCell>(kCircleAvatarIdentifier);
    avatarsList_->setDataSource(weakSelf<OVCircleCropsCell>());
    avatarsList_->setDelegate(weakSelf<OVCircleCropsCell>());
    backView_->addSubview(avatarsList_);
    // These two calls come last because they touch the labels, the icon, the card and the strip,
    // all of which have to exist. With no avatars yet the strip starts 0 points wide.
    showColours(false, false);
    placeMembers(false, 15);
}

// Clearing clan_ makes a pending reply fail the check in loadTeamMembersWithTeamId. The avatars
// are emptied before the reload, so the strip asks for no items; texts and button stay as they are
// until the next fill.
void OVCircleCropsCell::prepareForReuse() {
    OVBaseCell::prepareForReuse();
    // A member list still on its way belongs to the team shown before.
    clan_ = nullptr;
    team_ = nullptr;
    avatars_.clear();
    avatarsList_->reloadData();
}

struct OVCircleCropsCell::ButtonLook {
    const char* title;
    const char* titleHex;
    const char* background;
};

// Records the action and dresses the button for it. Apply and None share the default look, and
// None also hides the button.
void OVCircleCropsCell::showButton(ButtonAction action) {
    buttonAction_ = action;
    inOrOutBtn_->setHidden(action == ButtonAction::None);
    // Touches and picture are reset because the full-team badge in setClanInfoWtihTeam changes
    // both on this same button, and a reused row would keep them.
    inOrOutBtn_->setUserInteractionEnabled(true);
    inOrOutBtn_->setImage(nullptr, UIControlStateNormal);
    ButtonLook look{"申请加入", "0x663300", "esport_join_guess_back_a"};
    switch (action) {
        case ButtonAction::Leave: look = {"退出战队", "0xffffff", "esport_guess_do_order_icon"}; break;
        case ButtonAction::Enrol: look = {"报名参加", "0x663300", "esport_join_guess_back_a"}; break;
        case ButtonAction::NotifyLeader: look = {"通知队长报名", "0xffffff", "esport_guess_do_order_icon"}; break;
        case ButtonAction::Apply:
        case ButtonAction::None: break;
    }
    inOrOutBtn_->setTitle(look.title, UIControlStateNormal);
    inOrOutBtn_->setTitleColor(circleHex(look.titleHex), UIControlStateNormal);
    inOrOutBtn_->setBackgroundImage(UIImage_Orvyn::ovImageNamed(look.background), UIControlStateNormal);
}

// mine outranks circle. The name is 0xff7404 whenever mine is set, otherwise 0x000000 with circle
// and 0x333333 without it.
void OVCircleCropsCell::showColours(bool mine, bool circle) {
    teamName_->setTextColor(circleHex(mine ? "0xff7404" : circle ? "0x000000" : "0x333333"));
    areaName_->setTextColor(circleHex(mine ? "0xcea56f" : "0x999999"));
    desLabel_->setTextColor(circleHex("0x999999"));
    membersLabel_->setText(mine ? "我的战队成员 :" : "战队成员 :");
    membersLabel_->setTextColor(circleHex(mine ? "0x36a6fa" : circle ? "0x333333" : "0x000000"));
}

// Places the member label and the strip, either stacked or side by side. The strip's width comes
// from avatars_, so this has to run again whenever the number of avatars changes. Earlier
// constraints are replaced rather than added to, since those of the two arrangements would
// conflict.
void OVCircleCropsCell::placeMembers(bool stacked, CGFloat labelBottom) {
    stacked_ = stacked;
    // Kept so that sortAvatarsWithMembers can repeat the placement once members have arrived.
    labelBottom_ = labelBottom;
    remakeConstraints(membersLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamIcon_->layoutLeft());
        make.bottom().equalTo(backView_).offset(-labelBottom);
    });
    const CGFloat cap = circleScreenWidth() - (stacked ? 40 : 90);
    // Reckons 50 points for each 40-point avatar up to a cap. On a 375-point screen the stacked
    // cap is 335, so 6 avatars get 300 and 7 get 335 instead of 350; side by side the cap is 285.
    const CGFloat width = std::min<CGFloat>(50.0 * static_cast<CGFloat>(avatars_.size()), cap);
    remakeConstraints(avatarsList_, [&](ConstraintMaker& make) {
        make.height().equalTo(46);
        make.width().equalTo(width);
        if (stacked) {
            make.left().equalTo(backView_).offset(16);
            // The strip covers the lowest 2 to 48 points of the card, which is why stacked callers
            // keep the label at least 48 points up.
            make.bottom().equalTo(backView_).offset(-2);
        } else {
            make.left().equalTo(membersLabel_->layoutRight()).offset(5);
            make.centerY().equalTo(membersLabel_);
        }
    });
}

// Needs clan_ to be set. An empty list is fetched if mayLoad permits it; otherwise it is drawn as
// it is, which empties the strip.
void OVCircleCropsCell::drawMembersOrLoad(bool stacked, bool mayLoad) {
    if (!clan_->members.empty() || !mayLoad) {
        sortAvatarsWithMembers(clan_->members, stacked);
    } else {
        loadTeamMembersWithTeamId(clan_->clanId);
    }
}

// ---- fills ----

void OVCircleCropsCell::showClan(const Ref<OVEsportClanModel>& clan) {
    // The row shares the caller's model instead of copying it, so members loaded later are stored
    // in that model too.
    clan_ = clan;
    team_ = nullptr;
    teamName_->setText(clan->name);
    desLabel_->setText(clan->slogan);
    circleShowLogo(teamIcon_, clan->logo);
}

void OVCircleCropsCell::setClanInfoWtihClan(const Ref<OVEsportClanModel>& clan, bool isMine, bool isJoinMatch) {
    if (!clan) {
        // Without a team only the button is hidden; the row's other contents are left alone.
        inOrOutBtn_->setHidden(true);
        return;
    }
    showClan(clan);
    areaName_->setText(circleRealmName(clan->section));
    const std::int64_t viewer = OVCorpsScreens::viewerUid();
    // The test for 0 keeps a viewer without an id from matching a leader whose uid is also 0.
    const bool leader = viewer != 0 && clan->leader && clan->leader->uid == viewer;
    const bool member = circleHasMember(clan->members, viewer);
    bool mine = false;
    // Enrolling is decided first, so in that mode even a member is not offered to leave: the
    // leader may enrol the team and everyone else may notify the leader. Otherwise the viewer's
    // own team can be left, and another team can be applied to unless it is full.
    if (isJoinMatch) {
        showButton(leader ? ButtonAction::Enrol : ButtonAction::NotifyLeader);
    } else if (isMine || member) {
        showButton(ButtonAction::Leave);
        mine = true;
    } else {
        showButton(clan->members.size() == kTeamSize ? ButtonAction::None : ButtonAction::Apply);
    }
    // Has to come before the two colour lines below, which override the name and realm colours set
    // here; the member label keeps what this call gives it.
    showColours(mine, false);
    // The teams page marks every team in its own colours; picking a team to
    // enrol marks none.
    teamName_->setTextColor(circleHex(isJoinMatch ? "0x333333" : "0xff7404"));
    areaName_->setTextColor(circleHex(isJoinMatch ? "0x999999" : "0xcea56f"));
    // Runs before the strip is drawn because it stores the label's offset, which the redraw uses
    // again.
    placeMembers(true, 50);
    // A team without members listed fetches them; the host keeps the list.
    drawMembersOrLoad(true, true);
}

void OVCircleCropsCell::setClanInfoWtihTeam(const Ref<OVEsportTeamModel>& team, bool showApply) {
    if (!team) {
        inOrOutBtn_->setHidden(true);
        return;
    }
    team_ = team;
    // The team is converted so that the strip, the loading and the taps work on one type. The
    // result is a new model: members loaded later go into it and not into the team, so a team
    // passed in again without members is fetched again.
    clan_ = clanModelWithTeamModel(team);
    teamName_->setText(team->name);
    desLabel_->setText(team->slogen);
    circleShowLogo(teamIcon_, team->logo);
    teamName_->setTextColor(circleHex("0x000000"));
    membersLabel_->setText("战队成员:");
    membersLabel_->setTextColor(circleHex("0x333333"));
    const std::size_t count = team->members.size();
    // Three runs make up the line, for example a realm name, then 5, then /7. The count has its
    // own colour, which changes when the team is full.
    areaName_->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        std::vector<std::string>{circleRealmName(team->section) + " ", std::to_string(count), "/7"},
        std::vector<std::string>{"13", "13", "13"},
        std::vector<std::string>{"0x999999", count == kTeamSize ? "0xd14442" : "0x4b7ea2", "0x666666"}));
    // True for a full team and also for one above the limit.
    if (showApply && count > kTeamSize - 1) {
        // Resets the button first and then turns it into a badge that shows a picture and takes no
        // taps. In the other order showButton would remove the picture and hide the button again.
        showButton(ButtonAction::None);
        inOrOutBtn_->setHidden(false);
        inOrOutBtn_->setUserInteractionEnabled(false);
        inOrOutBtn_->setTitle("", UIControlStateNormal);
        inOrOutBtn_->setBackgroundImage(nullptr, UIControlStateNormal);
        inOrOutBtn_->setImage(UIImage_Orvyn::ovImageNamed("clan_member_full.png"), UIControlStateNormal);
        inOrOutBtn_->setAccessibilityLabel("战队已满");
    } else if (showApply) {
        showButton(ButtonAction::Apply);
    } else {
        // Without applying, the button serves members only: they can leave, and others see no
        // button.
        showButton(circleHasMember(clan_->members, OVCorpsScreens::viewerUid()) ? ButtonAction::Leave
                                                                                : ButtonAction::None);
    }
    placeMembers(true, 50);
    drawMembersOrLoad(true, true);
}

void OVCircleCropsCell::setIsMyHomeCollege(bool isMyHomeCollege, const Ref<OVEsportClanModel>& clan) {
    if (!clan) {
        inOrOutBtn_->setHidden(true);
        return;
    }
    showClan(clan);
    // This lookup also knows the pseudo entries, so a section of 0 shows 无区服; an id outside the
    // table gives an empty text.
    areaName_->setText(OVCircleConstant::sharedInstance()->serverNameWithServerId(clan->section).value_or(""));
    const auto profile = OVCorpsScreens::viewerProfile();
    // Stays empty when there is no profile or the viewer has no team, and both count as free to
    // join below.
    const std::string myTeam = profile && profile->clan ? profile->clan->clanId : std::string();
    const bool mine = isMyHomeCollege && !myTeam.empty() && myTeam == clan->clanId;
    // Covers a college that is not the viewer's and a viewer who already belongs to another team.
    // What remains is the viewer's own team, or a viewer without one, who may apply while there is
    // room and the status is 1.
    if (!isMyHomeCollege || (!mine && !myTeam.empty())) {
        showButton(ButtonAction::None);
    } else if (mine) {
        showButton(ButtonAction::Leave);
    } else {
        const bool open = clan->members.size() < kTeamSize && clan->status == 1;
        showButton(open ? ButtonAction::Apply : ButtonAction::None);
    }
    showColours(mine, true);
    // The viewer's own team gets the stacked arrangement; other teams have the strip beside the
    // label, which takes less height.
    placeMembers(mine, mine ? 48 : 15);
    // This fill does not request members: a team that lists none gets an empty strip.
    drawMembersOrLoad(mine, false);
}

// ---- heights ----

double OVCircleCropsCell::cellHeightWithMyselfTeamInfo(const Ref<OVEsportClanModel>& clan) {
    // Of the 138 points 65 lie above the slogan: 6 for the card's inset, 15 to the icon, 36 for
    // the icon and 8 below it. The other 73 hold the member label and the stacked strip.
    return clan ? circleSloganHeight(clan->slogan) + 138 : 0;
}

double OVCircleCropsCell::cellHeightWithTeamInfo(const Ref<OVEsportTeamModel>& team) {
    return team ? circleSloganHeight(team->slogen) + 138 : 0;
}

double OVCircleCropsCell::cellHeightWithClanInfo(const Ref<OVEsportClanModel>& clan) {
    if (!clan) return 0;
    const auto profile = OVCorpsScreens::viewerProfile();
    const bool mine = profile && profile->clan && !profile->clan->clanId.empty() &&
                      profile->clan->clanId == clan->clanId;
    // The 20 extra points make room for the stacked strip that setIsMyHomeCollege uses for the
    // viewer's own team, so this comparison of ids has to agree with the one there.
    return circleSloganHeight(clan->slogan) + (mine ? 138 : 118);
}

// ---- members ----

Ref<OVEsportClanModel> OVCircleCropsCell::clanModelWithTeamModel(const Ref<OVEsportTeamModel>& team) const {
    // A null team gives an empty model, not a null one.
    auto clan = New<OVEsportClanModel>();
    if (!team) return clan;
    clan->clanId = team->teamId;
    clan->name = team->name;
    clan->logo = team->logo;
    clan->status = team->status;
    clan->section = team->section;
    clan->slogan = team->slogen;
    clan->leader = New<OVEsportUserModel>();
    // The leader comes as loosely typed data, so each field is checked for presence and type; one
    // that fails keeps the model's default.
    if (const Value* uid = objectForKey(team->leader, "uid"); uid && uid->is_number()) {
        clan->leader->uid = integerValue(uid);
    }
    if (const Value* name = objectForKey(team->leader, "name"); name && name->is_string()) {
        clan->leader->name = name->get<std::string>();
    }
    for (const auto& member : team->members) {
        // Null members are dropped, so the strip can show fewer people than the count beside the
        // realm.
        if (!member) continue;
        auto user = New<OVEsportUserModel>();
        user->uid = static_cast<std::int64_t>(member->uid);
        user->userId = member->memberId;
        user->name = member->name;
        user->avatar = member->avatar;
        clan->members.push_back(user);
    }
    return clan;
}

// Requests the members of a team and draws them when the reply arrives. The callback holds the row
// weakly and carries the requested id, so it can tell whether the row still exists and still shows
// that team. A failed request leaves the strip as it was.
void OVCircleCropsCell::loadTeamMembersWithTeamId(const std::string& teamId) {
    const Weak<OVCircleCropsCell> weak = weakSelf<OVCircleCropsCell>();
    OVMatchApiClient::queryEsportClanWithTeamId(
        teamId,
        [weak, teamId](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto typed = std::dynamic_pointer_cast<OVEsportClanDetailRsp>(reply);
            // A row refilled with another team meanwhile keeps that team's strip.
            if (!self || !self->clan_ || self->clan_->clanId != teamId) return;
            // A reply of another type, with an error code or without a team changes nothing.
            if (!typed || typed->esport_error != 0 || !typed->data || !typed->data->team) return;
            self->clan_->members = typed->data->team->members;
            // Passes true because the fills that permit loading are the ones that stack the strip.
            self->sortAvatarsWithMembers(self->clan_->members, true);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Draws the members with the leader in front. The list is taken by value, so reordering leaves the
// model's own list alone; isMine serves here as the stacked flag.
void OVCircleCropsCell::sortAvatarsWithMembers(std::vector<Ref<OVEsportUserModel>> members, bool isMine) {
    if (members.empty()) {
        avatars_.clear();
        avatarsList_->reloadData();
        return;
    }
    const auto& leader = clan_ ? clan_->leader : nullptr;
    if (members.size() > 1 && leader) {
        // The search starts at the second entry, since a leader already in front needs no move.
        // With members A, B and leader L the list becomes L, A, B; a leader who is not in the list
        // is not added.
        const auto it = std::find_if(members.begin() + 1, members.end(),
                                     [&](const auto& m) { return m && m->uid == leader->uid; });
        if (it != members.end()) {
            // Erased before the insertion, which would invalidate the iterator. The entry put in
            // front is the team's leader object, not the one found in the list.
            members.erase(it);
            members.insert(members.begin(), leader);
        }
    }
    // Stored before the placement, which takes the strip's width from the number of avatars.
    avatars_ = std::move(members);
    placeMembers(isMine, labelBottom_);
    avatarsList_->reloadData();
}

// ---- taps ----

void OVCircleCropsCell::applyForTeam() {
    if (auto d = delegate()) d->circleCropsCellTapForAplayFor(*this);
}

void OVCircleCropsCell::tapForTeam() {
    if (auto d = delegate()) d->circleCropsCellTapForTeam(*this);
}

NSInteger OVCircleCropsCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(avatars_.size());
}

Ref<UICollectionViewCell> OVCircleCropsCell::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                  const NSIndexPath& indexPath) {
    auto item = std::dynamic_pointer_cast<OVCircleAvatarListCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCircleAvatarIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (item && index < avatars_.size()) {
        // The ring follows the leader's id, not the position; a team without a leader passes 0.
        item->setUserInfo(avatars_[index], clan_ && clan_->leader ? clan_->leader->uid : 0);
    }
    return item;
}

void OVCircleCropsCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    // A loaded list may hold null entries, so the entry is checked as well as the index before its
    // uid is read.
    if (index >= avatars_.size() || !avatars_[index]) return;
    if (auto d = delegate()) d->circleCropsCellTapForMember(avatars_[index]->uid);
}
