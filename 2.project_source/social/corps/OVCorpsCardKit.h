#pragma once
// The parts the invitation and application cards share: the white card with
// the round avatar, name and time lines on top, the answer buttons
// "拒绝"/"同意" at the bottom, and the time text of a record.
#include <cstdint>
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIButton;
class UIImageView;
class UILabel;
class UITableViewCell;
class UIView;

class OVCorpsCardKit {
public:
    struct Card {
        Ref<UIView> backView;
        Ref<UIImageView> avatarView;
        Ref<UILabel> nameLabel;
        Ref<UILabel> timeLabel;
        Ref<UIButton> refuseBtn;
        Ref<UIButton> agreeBtn;
    };

    // Builds the card in the cell's content view: the card inset 6 at the
    // sides and 5 from the top, avatar, name and time placed; the two
    // buttons are made but placed by placeAnswerButtons.
    static Card buildCard(UITableViewCell& cell, std::function<void()> avatarTapped);
    // The buttons below `above` (10 points), 15 above the card's bottom,
    // 40 points either side of its centre; their taps run the blocks while
    // `owner` lives.
    static void placeAnswerButtons(const Card& card, const Ref<UIView>& above, const Weak<NSObject>& owner,
                                   std::function<void()> refuse, std::function<void()> agree);

    // "MM月dd日 HH:mm" in the current year, "yyyy年MM月dd日 HH:mm" otherwise;
    // "" without a positive time stamp.
    static std::string timeText(std::int64_t timeStamp);
    // The height a row's constraints give it at that width.
    static CGFloat fittingHeight(UITableViewCell& cell, CGFloat width);
    static void showAvatar(const Ref<UIImageView>& avatarView, const std::string& avatar);
};
