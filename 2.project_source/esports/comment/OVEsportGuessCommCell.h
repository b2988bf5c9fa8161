#pragma once
// One esports comment (of a bet, a league or an amateur match): avatar with
// the verified badge, name, medals, relative time, the text with the comment
// it answers quoted behind it, and the like button with its count. The row
// sends nothing: likes and taps on the commenter go to the owner's blocks.
//
// Each fill resets what it shows, badge and medals included, so a reused row
// never keeps the previous commenter's colours; displayMeta later adds them
// when the owner holds the commenter's medals.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportGuessCommentModel;
class OVUserMedalsView;
class UIButton;
class UIImageView;
class UILabel;

class OVEsportGuessCommCell : public OVBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "OVEsportGuessCommCell";
    static constexpr const char* kAvatarPlaceholder = "personal_default_profile";
    static constexpr const char* kLikeIcon = "post_praise_icon";
    static constexpr const char* kLikedColour = "0x36a6fa";
    static constexpr const char* kUnlikedColour = "0x999999";
    // Everything but the text: 15 above the avatar, the avatar, 10, and 15 below the text.
    static constexpr CGFloat kHeightWithoutText = 76;

    using OVBaseCell::OVBaseCell;

    std::function<void()> favorBlock;
    std::function<void()> avatarBlock;

    void displayData(const Ref<OVEsportGuessCommentModel>& comment) { displayData(comment, false); }
    // With sync the like button also takes the liked state from the local
    // like store; height measurements pass false and never touch the store.
    void displayData(const Ref<OVEsportGuessCommentModel>& comment, bool sync);
    void displayMeta(const std::vector<std::int64_t>& medalIds);
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);

    bool useInset() const { return useInset_; }
    void setUseInset(bool useInset);

    void tapAvatar();
    void favorAction();

    // The text as the row shows it: the comment, then " //@name:quoted" when
    // it answers a comment whose text is not empty.
    static std::string displayText(const OVEsportGuessCommentModel& comment);
    // The like button's title: the count between two blanks.
    static std::string likesTitle(std::uint64_t likes);

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIButton>& favorBtn();
    const Ref<UILabel>& commentLabel();

    void setupLayout() override;

private:
    void remakeBackViewConstraints();
    void showLiked(bool liked);

    bool useInset_ = false;
    Ref<UIView> backView_;
    Ref<UIImageView> imgView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> titleLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> timeLabel_;
    Ref<UIButton> favorBtn_;
    Ref<UILabel> commentLabel_;
};
