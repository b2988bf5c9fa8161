/*
 * Holds the stateless rules the poll blocks and the footer rely on: whether voting is open, how
 * shares and remaining time read, how the button looks and how ticks change. Ticks live in two
 * places, `isSelected` on the options and the block's set of chosen ids. `toggleOption` changes
 * both together, and `followShownPoll` rebuilds the set from the options when a block moves to a
 * different poll.
 */
#include "forum/vote/OVPostVoteBlockSupport.h"

#include <cmath>
#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/OVPostListPostModel.h"
#include "forum/OVPostHelper.h"
#include "uikit/CALayer.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

bool OVPostVoteBlockSupport::isOpen(const OVPostVoteModel& poll) {
    return poll.allowVote != 0 && !poll.isExpired();
}

// Null entries are skipped in the sum, and a total of 0 returns early to avoid dividing by zero.
// Votes of 1, 1 and 2 give shares of 0.25, 0.25 and 0.5.
double OVPostVoteBlockSupport::shareOf(const OVPostVoteOptionModel& option, const OVPostVoteModel& poll) {
    std::int64_t total = 0;
    for (const auto& each : poll.pollOption) {
        if (each) total += each->votes;
    }
    if (total == 0) return 0;
    return static_cast<double>(option.votes) / static_cast<double>(total);
}

// Because of the rounding down, shares need not add up to 100: three options with one vote apiece
// each show 33%.
std::string OVPostVoteBlockSupport::percentText(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", std::floor(share * 100));
    return text;
}

Ref<NSAttributedString> OVPostVoteBlockSupport::remainingTimeText(const OVPostVoteModel& poll) {
    auto text = New<NSMutableAttributedString>();
    NSTextAttributes grey;
    grey.font = UIFont::systemFontOfSize(12);
    grey.foregroundColor = UIColor_HexString::colorWithHexString("0x999999");
    if (poll.expiration == 0) {
        text->append("该投票暂无期限限制!", grey);
        return text;
    }
    // Copied from `grey` so the number keeps the same font and differs only in colour.
    NSTextAttributes blue = grey;
    blue.foregroundColor = UIColor_HexString::colorWithHexString("0x36a6fa");
    // The closure captures the local text and attributes by reference, so it relies on being
    // called before the helper returns.
    OVPostHelper::voteSurplusDaysWithSurplusInterval(static_cast<double>(poll.expiration),
                                                     [&](const std::string& unit, std::int64_t number) {
                                                         text->append("距离投票截至还有", grey);
                                                         text->append(std::to_string(number), blue);
                                                         text->append(unit, grey);
                                                     });
    return text;
}

Ref<UIButton> OVPostVoteBlockSupport::makeVoteButton() {
    auto button = New<UIButton>(CGRect{0, 0, 183, 44});
    button->setTitle("投票", UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(UIColor_HexString::colorWithHexString("0xEF7000"));
    button->layer()->setCornerRadius(2);
    button->setClipsToBounds(true);
    return button;
}

// Expiry is tested first, so an expired poll reads as ended whether or not the user voted. Both
// paths set the enabled state, title and colour, since the same button is restyled for one poll
// after another.
void OVPostVoteBlockSupport::styleVoteButton(UIButton& button, const OVPostVoteModel& poll) {
    if (poll.isExpired()) {
        button.setEnabled(false);
        button.setTitle("已结束", UIControlStateNormal);
        button.setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
        return;
    }
    const bool open = poll.allowVote != 0;
    button.setEnabled(open);
    button.setTitle(open ? "投票" : "已投", UIControlStateNormal);
    button.setBackgroundColor(UIColor_HexString::colorWithHexString(open ? "0xEF7000" : "0x999999"));
}

// Changes the option objects inside the poll, so a tick outlives the view showing it. With id 7
// ticked in a single-choice poll, tapping id 9 clears and erases 7, inserts 9 and returns true. A
// first tick in such a poll also returns true, while removing a tick returns false. An index out
// of range or a null option changes nothing.
bool OVPostVoteBlockSupport::toggleOption(OVPostVoteModel& poll, std::size_t index, OVPostVoteChosenIds& chosen) {
    if (index >= poll.pollOption.size() || !poll.pollOption[index]) return false;
    auto& option = *poll.pollOption[index];
    if (option.isSelected) {
        option.isSelected = false;
        chosen.erase(option.polloptionid);
        return false;
    }
    bool othersChanged = false;
    if (poll.multiple == 0) {
        for (const auto& other : poll.pollOption) {
            if (!other || !other->isSelected) continue;
            other->isSelected = false;
            chosen.erase(other->polloptionid);
            othersChanged = true;
        }
    }
    option.isSelected = true;
    chosen.insert(option.polloptionid);
    return othersChanged || poll.multiple == 0;
}

void OVPostVoteBlockSupport::followShownPoll(const Ref<OVPostListPostModel>& previous,
                                             const Ref<OVPostListPostModel>& shown, OVPostVoteChosenIds& chosen) {
    // Compares the poll objects, not their contents. Showing the same object again keeps the
    // chosen ids; a newly loaded object for the same thread resets them to the ticks it carries.
    const bool samePoll = previous && shown && previous->pollInfo == shown->pollInfo;
    if (samePoll) return;
    // Cleared before the null check, so a block that shows no poll ends up with an empty set.
    chosen.clear();
    if (!shown || !shown->pollInfo) return;
    for (const auto& option : shown->pollInfo->pollOption) {
        if (option && option->isSelected) chosen.insert(option->polloptionid);
    }
}
