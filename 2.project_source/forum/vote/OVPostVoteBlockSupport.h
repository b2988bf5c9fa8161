#pragma once
// What the text-poll and image-poll blocks share: the poll's state, the
// share of an option, the remaining-time line, the vote button's look and
// the ticking of options.
#include <cstdint>
#include <set>
#include <string>

#include "core/NSObject.h"

class NSAttributedString;
class OVPostListPostModel;
class OVPostVoteModel;
class OVPostVoteOptionModel;
class UIButton;

using OVPostVoteChosenIds = std::set<std::int64_t>;

class OVPostVoteBlockSupport {
public:
    // Open: the user may vote (`allowVote` set, not expired).
    static bool isOpen(const OVPostVoteModel& poll);
    // votes / total votes of the poll's options, 0 when nobody voted.
    static double shareOf(const OVPostVoteOptionModel& option, const OVPostVoteModel& poll);
    // "%.0f%%" of the share's whole percent, rounded down.
    static std::string percentText(double share);
    // "距离投票截至还有" + number + unit, or "该投票暂无期限限制!" without a limit.
    static Ref<NSAttributedString> remainingTimeText(const OVPostVoteModel& poll);
    // "投票" enabled, "已投" or "已结束" disabled, by the poll's state.
    static void styleVoteButton(UIButton& button, const OVPostVoteModel& poll);
    static Ref<UIButton> makeVoteButton();
    // Ticks or unticks option `index` of `pollOption`; single choice clears
    // the other ticks. True when other options changed too.
    static bool toggleOption(OVPostVoteModel& poll, std::size_t index, OVPostVoteChosenIds& chosen);
    // The chosen ids follow the poll a block shows: when it shows another
    // thread, ids of the earlier poll go and the new poll's ticks come in.
    static void followShownPoll(const Ref<OVPostListPostModel>& previous, const Ref<OVPostListPostModel>& shown,
                                OVPostVoteChosenIds& chosen);
};
