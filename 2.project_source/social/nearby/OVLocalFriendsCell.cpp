/*
 * Builds a row's views and constraints once in setupLayout, then refills them for each player
 * shown. showInfoWithUserModel is the main fill and clears medals and follow state, so the calls
 * around it have an order: showFollTypeWithType goes before it, showMetaInfo and setIsFromCollegs
 * after it. The follow type is handed over through type_ and followTypeGiven_, the match through
 * matchDetail_ and gameTappable_, and the time text through timeText_. Both tap handlers read that
 * state and report to a weakly held delegate.
 */
#include "social/nearby/OVLocalFriendsCell.h"

#include <cstdio>

#include "6_util/OVLocateTool.h"
#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UIView+OVView.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/location/CLLocation.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserAttendingGameModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostHelper.h"
#include "medal/OVUserMedalsView.h"
#include "social/clan/OVClanMedalMark.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr double kFriendsAvatarSize = 48;
// In metres. The tests against it are strict, so exactly 100000 still prints as "100.00 KM".
constexpr double kFriendsFarAway = 100000;

Ref<UILabel> friendsLabel(double size, const char* colour) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    return label;
}

// The three lists match by position: the first colour belongs to the first string, the second to
// the second.
Ref<NSAttributedString> friendsTwoColours(const std::string& first, const std::string& second, const char* firstColour,
                                          const char* secondColour) {
    return OVStrUtil::genAttributeStringWithStrs(std::vector<std::string>{first, second},
                                                 std::vector<std::string>{"13", "13"},
                                                 std::vector<std::string>{firstColour, secondColour});
}

// `format` must take exactly one double, which receives kilometres: 1534 metres with "%.2lf KM /"
// gives "1.53 KM /". snprintf cuts longer text to fit the buffer.
std::string friendsKilometres(const char* format, double metres) {
    char text[64];
    std::snprintf(text, sizeof text, format, metres / 1000);
    return text;
}
}  // namespace

OVLocalFriendsCell::OVLocalFriendsCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : OVBaseCell(style, reuseIdentifier) {}

// Fixed heights that have to follow the constraints below by hand: 86 for the player alone, 136
// with the match and team lines, 108 when isJoinMatch hides the match line and the team line moves
// up.
double OVLocalFriendsCell::cellHeightWithModel(const Ref<OVEsportUserModel>& user, bool isJoinMatch) {
    if (!user || user->attendingUnprofessionalGame.empty()) return 86;
    return isJoinMatch ? 108 : 136;
}

std::string OVLocalFriendsCell::distanceText(double metres) {
    // The slash closes the text because timeLabel_ sits directly to the right of distanceLabel_.
    if (metres > kFriendsFarAway) return "100KM以外 /";
    return friendsKilometres("%.2lf KM /", metres);
}

std::optional<double> OVLocalFriendsCell::distanceToUser(const Ref<OVEsportUserModel>& user) {
    // Without the own fix or the player's place no distance is known.
    const auto& fix = OVLocateTool::instance()->location();
    // The size test has to come before the element reads, and is_number before get, since a
    // position can be short or hold other kinds of values.
    if (!fix || !user || user->location.size() < 2 || !user->location[0].is_number() ||
        !user->location[1].is_number()) {
        return std::nullopt;
    }
    return fix->distanceFromLocation(CLLocation(user->location[0].get<double>(), user->location[1].get<double>()));
}

void OVLocalFriendsCell::setupLayout() {
    hidenBottomLine(true);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    const auto& content = contentView();
    content->setBackgroundColor(UIColor::clearColor());

    bgView_ = New<UIView>();
    bgView_->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(bgView_);
    makeConstraints(bgView_, [&](ConstraintMaker& make) {
        // The card is inset in a clear content view, so its 5-point bottom margin shows as the gap
        // between rows.
        make.left().equalTo(content).offset(6);
        make.right().equalTo(content).offset(-6);
        make.top().equalTo(content);
        make.bottom().equalTo(content).offset(-5);
    });

    imgView_ = New<UIImageView>();
    // Half the side, 24 of 48, makes a circle; without clipping, the image would keep its square
    // corners.
    imgView_->layer()->setCornerRadius(kFriendsAvatarSize / 2);
    imgView_->setClipsToBounds(true);
    bgView_->addSubview(imgView_);

    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    bgView_->addSubview(vImageView_);
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(imgView_);
        // 48 * 0.4 gives a badge of 19.2 points in the avatar's lower right corner.
        make.width().height().equalTo(kFriendsAvatarSize * 0.4);
    });

    titleLabel_ = friendsLabel(15, "000000");
    bgView_->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        // Hung on the avatar rather than the card, so the name moves along when layoutAvatar
        // shifts the avatar.
        make.top().equalTo(imgView_).offset(-5);
        make.left().equalTo(imgView_->layoutRight()).offset(10);
    });

    eachImg_ = New<UIImageView>();
    eachImg_->setContentMode(UIViewContentMode::Center);
    eachImg_->setClipsToBounds(true);
    // Image views ignore touches by default, so the tap recognizer below needs this.
    eachImg_->setUserInteractionEnabled(true);
    eachImg_->setAccessibilityLabel("关注");
    // The cell owns the views that hold these recognizers; a strong capture would form a cycle and
    // keep the cell alive.
    Weak<OVLocalFriendsCell> weak = weakSelf<OVLocalFriendsCell>();
    eachImg_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapEachImg();
    }));
    bgView_->addSubview(eachImg_);
    makeConstraints(eachImg_, [&](ConstraintMaker& make) {
        make.right().equalTo(bgView_).offset(-10);
        make.centerY().equalTo(imgView_);
        make.width().equalTo(47);
        make.height().equalTo(32);
    });

    medalsView_ = New<OVUserMedalsView>();
    bgView_->addSubview(medalsView_);
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(5);
        make.right().lessThanOrEqualTo(eachImg_->layoutLeft()).offset(-5);
        make.centerY().equalTo(titleLabel_);
        make.height().equalTo(14);
    });

    detailMsg_ = friendsLabel(13, "666666");
    detailMsg_->setNumberOfLines(2);
    bgView_->addSubview(detailMsg_);

    distanceLabel_ = friendsLabel(12, "333333");
    timeLabel_ = friendsLabel(12, "333333");
    bgView_->addSubview(distanceLabel_);
    bgView_->addSubview(timeLabel_);
    // Distance and time depend on each other: the time starts at the distance's right edge, the
    // distance takes its bottom from the time. With an empty distance text the time slides left to
    // fill the place.
    makeConstraints(distanceLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(detailMsg_);
        make.bottom().equalTo(timeLabel_);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(distanceLabel_->layoutRight()).offset(2);
        make.bottom().equalTo(imgView_).offset(5);
    });

    // drawDashLine runs below before the constraints have been laid out, so the view gets a frame
    // of its own first: 171.5 points wide on a 375-point screen.
    dottedLine_ = New<UIView>(CGRect{0, 0, (UIScreen::mainScreen()->bounds().width() - 32) * 0.5, 1});
    bgView_->addSubview(dottedLine_);
    makeConstraints(dottedLine_, [&](ConstraintMaker& make) {
        make.top().equalTo(imgView_->layoutBottom()).offset(15);
        make.left().equalTo(bgView_).offset(10);
        make.right().equalTo(bgView_).offset(-10);
        make.height().equalTo(1);
    });
    UIView_OVView::drawDashLine(*dottedLine_, 3, 4, UIColor::colorWithWhite(0.208, 0.2));

    gameLabel_ = friendsLabel(13, "333333");
    // The recognizer stays for the cell's life; showInfoWithUserModel turns the label's
    // interaction on only while there is a match to open.
    gameLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapGameLabel();
    }));
    bgView_->addSubview(gameLabel_);
    // Like gameLabel_, this gets its position only in showInfoWithUserModel, since its top depends
    // on isJoinMatch.
    teamLabel_ = friendsLabel(13, "333333");
    bgView_->addSubview(teamLabel_);
    teamCountLabel_ = friendsLabel(13, "666666");
    bgView_->addSubview(teamCountLabel_);
    makeConstraints(teamCountLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamLabel_->layoutRight()).offset(10);
        make.centerY().equalTo(teamLabel_);
        make.right().lessThanOrEqualTo(bgView_).offset(-5);
    });
    // Starting layout for a row without a match. Both calls refer to imgView_, bgView_ or
    // eachImg_, so they must follow the creation of those views.
    layoutAvatar(false);
    layoutDetail(true);
}

// Remakes instead of adding, because the top and centre constraints would otherwise conflict once
// a row is reused. With a match the avatar is pinned to the top and leaves the lower part of the
// card to the match lines.
void OVLocalFriendsCell::layoutAvatar(bool withAttendance) {
    remakeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(bgView_).offset(8);
        make.width().height().equalTo(kFriendsAvatarSize);
        if (withAttendance) make.top().equalTo(bgView_).offset(9);
        else make.centerY().equalTo(bgView_);
    });
}

// The realm text may run to the card's edge when no follow icon is shown, otherwise it stops 10
// points before the icon.
void OVLocalFriendsCell::layoutDetail(bool iconShown) {
    remakeConstraints(detailMsg_, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView_->layoutRight()).offset(10);
        make.centerY().equalTo(imgView_);
        if (iconShown) make.right().lessThanOrEqualTo(eachImg_->layoutLeft()).offset(-10);
        else make.right().lessThanOrEqualTo(bgView_).offset(-10);
    });
}

// Call before showInfoWithUserModel: the flag set here tells the next fill that the type belongs
// to its player. Types 0 and 3 show the add icon, 1 and 2 their own, and others clear and hide it.
// For the known types visibility is left to the fill.
void OVLocalFriendsCell::showFollTypeWithType(std::int32_t type) {
    type_ = type;
    followTypeGiven_ = true;
    const char* image = type == 0 || type == 3 ? "tweet_add_follow"
                        : type == 1            ? "tweet_has_follow"
                        : type == 2            ? "tweet_each_follow"
                                               : nullptr;
    if (!image) {
        eachImg_->setImage(nullptr);
        eachImg_->setBackgroundColor(UIColor::clearColor());
        eachImg_->setHidden(true);
        return;
    }
    eachImg_->setImage(UIImage_Orvyn::ovImageNamed(image));
    // The background's name derives from the icon's, as in "tweet_add_follow_board"; without such
    // an image the background is clear.
    auto board = UIImage_Orvyn::ovImageNamed(std::string(image) + "_board");
    eachImg_->setBackgroundColor(board ? UIColor::colorWithPatternImage(board) : UIColor::clearColor());
}

void OVLocalFriendsCell::showInfoWithUserModel(const Ref<OVEsportUserModel>& user, bool isJoinMatch) {
    showInfoWithUserModel(user, false, isJoinMatch);
}

void OVLocalFriendsCell::showInfoWithUserModel(const Ref<OVEsportUserModel>& user, bool isOther, bool isJoinMatch) {
    user_ = user;
    // A reused row starts clean: the marks of the player it showed before
    // never stay when the list has none for this one yet.
    showMetaInfo({});
    // With no type given, the one left by the earlier player is replaced: a row last shown with
    // type 1 goes to -1 and loses its icon. showFollTypeWithType raises the flag itself, so it is
    // lowered only afterwards, ready for the next fill.
    if (!followTypeGiven_) showFollTypeWithType(kFollowTypeUnknown);
    followTypeGiven_ = false;
    // isOther hides the icon but leaves type_ as it was given.
    const bool iconShown = !isOther && type_ != kFollowTypeUnknown;
    eachImg_->setHidden(!iconShown);
    layoutDetail(iconShown);

    const std::string avatar = user ? user->avatar : std::string();
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    if (avatar.empty()) imgView_->setImage(placeholder);
    else UIImageView_WebCache::setImageWithURL(imgView_, avatar, placeholder);

    // Reset before the match is looked up, so a tap on a reused row cannot open the earlier
    // player's match.
    matchDetail_ = nullptr;
    gameTappable_ = false;
    // Only the first entry counts, and it must not be null; any later ones are not shown.
    const bool attends = user && !user->attendingUnprofessionalGame.empty() && user->attendingUnprofessionalGame.front();
    dottedLine_->setHidden(!attends);
    gameLabel_->setHidden(!attends || isJoinMatch);
    teamLabel_->setHidden(!attends);
    teamCountLabel_->setHidden(!attends);
    layoutAvatar(attends);
    if (attends) {
        const auto& entry = user->attendingUnprofessionalGame.front();
        if (entry->UnprofessionalGame) {
            matchDetail_ = entry->UnprofessionalGame;
            gameTappable_ = true;
            gameLabel_->setAttributedText(friendsTwoColours("报名赛事:  ", matchDetail_->title, "333333", "ff0000"));
        } else {
            // An entry without match details keeps its line, but only the caption, and the tap
            // stays off.
            gameLabel_->setText("报名赛事: ");
        }
        gameLabel_->setUserInteractionEnabled(gameTappable_);
        teamLabel_->setAttributedText(friendsTwoColours("参赛战队:  ", entry->team ? entry->team->name : std::string(), "333333", "666666"));
        // A missing team counts as no members and shows "0/7".
        const auto count = entry->team ? static_cast<std::int64_t>(entry->team->members.size()) : 0;
        // A full team, "7/7", has its count in red; a partial one such as "4/7" has it in blue.
        teamCountLabel_->setAttributedText(friendsTwoColours(std::to_string(count), "/" + std::to_string(kTeamSize),
                                                             count == kTeamSize ? "d14442" : "4b7ea2", "666666"));
        // This block runs on each fill with a match, so constraints are replaced rather than piled
        // up. The team line hangs below the dotted line when isJoinMatch hides the match line,
        // else below the match line.
        remakeConstraints(gameLabel_, [&](ConstraintMaker& make) {
            make.top().equalTo(dottedLine_->layoutBottom()).offset(15);
            make.left().equalTo(bgView_).offset(8);
            make.right().lessThanOrEqualTo(bgView_).offset(-8);
        });
        remakeConstraints(teamLabel_, [&](ConstraintMaker& make) {
            if (isJoinMatch) make.top().equalTo(dottedLine_->layoutBottom()).offset(10);
            else make.top().equalTo(gameLabel_->layoutBottom()).offset(5);
            make.left().equalTo(bgView_).offset(8);
        });
    }

    // Section 0, also used for a null user, skips the lookup; an id with no server name gives an
    // empty text.
    const std::int64_t section = user ? user->section : 0;
    detailMsg_->setText(section != 0 ? OVDbStaticParamService::serverNameWithServerId(std::to_string(section)).value_or("")
                                     : std::string());
    titleLabel_->setText(user ? user->name : std::string());
    // Kept in timeText_ as well, because setIsFromCollegs may move it to the other label.
    timeText_ = OVPostHelper::postTimeStringWithTime(user ? static_cast<double>(user->latestLoginTime) : 0);
    timeLabel_->setText(timeText_);
    // The distance is worked out only when the locate tool allows it; otherwise the label is
    // emptied, which also removes the earlier player's distance.
    const auto metres = OVLocateTool::instance()->isCanLocation() ? distanceToUser(user) : std::nullopt;
    distanceLabel_->setText(metres ? distanceText(*metres) : std::string());
    setAccessibilityLabel(titleLabel_->text());
}

// The fill calls this with an empty list, so the player's real medals have to be given after
// showInfoWithUserModel or they are wiped.
void OVLocalFriendsCell::showMetaInfo(const std::vector<std::int64_t>& medalIds) {
    OVClanMedalMark::apply(medalIds, vImageView_, titleLabel_, "0x000000");
    medalsView_->showMedals(medalIds);
}

// Puts the time first and the distance second, as in "/ 1.53 KM", by swapping the texts of the two
// labels. It reads user_ and timeText_, so it must follow the fill. Passing false does not undo an
// earlier swap; the next fill does.
void OVLocalFriendsCell::setIsFromCollegs(bool on) {
    if (!on) return;
    if (!OVLocateTool::instance()->isCanLocation()) {
        timeLabel_->setText("");
        distanceLabel_->setText(timeText_);
        return;
    }
    const auto metres = distanceToUser(user_);
    distanceLabel_->setText(timeText_);
    if (!metres) {
        timeLabel_->setText("");
        return;
    }
    timeLabel_->setText(*metres > kFriendsFarAway ? "/ 100KM以外" : friendsKilometres("/ %.2lf KM", *metres));
}

// Hands the delegate the type shown now, not the one wanted; an unknown type is not reported.
void OVLocalFriendsCell::tapEachImg() {
    if (type_ == kFollowTypeUnknown) return;
    if (auto delegate = delegate_.lock()) delegate->tapEachStarImageAtLocalFriendsCell(*this, type_);
}

void OVLocalFriendsCell::tapGameLabel() {
    if (!gameTappable_ || !matchDetail_) return;
    if (auto delegate = delegate_.lock()) delegate->tapForMatchDetailAtLocalFriendsCell(*this, matchDetail_);
}
