/*
 * Fills and positions the labels and vote button under a text poll. `showPoll` sets text and
 * visibility for the list or detail look and lays out at once, since the frames are computed from
 * the measured texts. A button tap passes through `tapForVoteAction` to the `tapForVote` closure,
 * which the owning block supplies along with the chosen ids.
 */
#include "forum/vote/OVPostVoteFooterView.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/model/OVPostListPostModel.h"
#include "forum/vote/OVPostVoteBlockSupport.h"
#include "uikit/NSAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
Ref<UILabel> makeVoteFooterLabel(const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

// Attributed text wins over plain text when both are present. Sizes are rounded up, so a width of
// 80.2 becomes 81 and the last glyph is not cut off.
CGSize voteFooterTextSize(const Ref<UILabel>& label) {
    const CGSize size = label->attributedText() ? TextMetrics::sizeOfText(*label->attributedText())
                                                : TextMetrics::sizeOfText(label->text(), label->font());
    return CGSize{std::ceil(size.width), std::ceil(size.height)};
}
}  // namespace

void OVPostVoteFooterView::didInit() {
    OVView::didInit();
    tipLabel_ = makeVoteFooterLabel("0x666666");
    stateLabel_ = makeVoteFooterLabel("0x999999");
    countLabel_ = makeVoteFooterLabel("0x666666");
    voteBtn_ = OVPostVoteBlockSupport::makeVoteButton();
    Weak<OVPostVoteFooterView> weak = selfRef<OVPostVoteFooterView>();
    // The footer owns the button, so the action holds the footer weakly to avoid a cycle.
    voteBtn_->addTarget(selfRef<OVPostVoteFooterView>(), [weak](UIControl&, UIEvent*) {
        if (auto footer = weak.lock()) footer->tapForVoteAction();
    }, UIControlEventTouchUpInside);
    for (const auto& view : {Ref<UIView>(tipLabel_), Ref<UIView>(stateLabel_), Ref<UIView>(voteBtn_),
                             Ref<UIView>(countLabel_)}) {
        addSubview(view);
    }
}

void OVPostVoteFooterView::tapForVoteAction() {
    if (tapForVote) tapForVote();
}

// `post.pollInfo` must not be null; the text block checks this before calling. Each branch resets
// what the other one changes, as one footer may switch between list and detail.
void OVPostVoteFooterView::showPoll(const OVPostListPostModel& post, bool isDetail) {
    isDetail_ = isDetail;
    const auto& poll = *post.pollInfo;
    voteBtn_->setHidden(!isDetail);
    countLabel_->setHidden(!isDetail);
    countLabel_->setText(std::to_string(poll.voters) + "人参与投票");
    if (isDetail) {
        stateLabel_->setHidden(true);
        tipLabel_->setHidden(poll.isExpired());
        tipLabel_->setAttributedText(poll.isExpired() ? nullptr : OVPostVoteBlockSupport::remainingTimeText(poll));
        OVPostVoteBlockSupport::styleVoteButton(*voteBtn_, poll);
    } else {
        stateLabel_->setHidden(false);
        tipLabel_->setHidden(false);
        // Cleared first because `voteFooterTextSize` prefers attributed text and would otherwise
        // measure a remaining-time line left from detail.
        tipLabel_->setAttributedText(nullptr);
        tipLabel_->setText("共" + std::to_string(poll.pollOption.size()) + "个投票选项");
        // The leading space separates the state from the tip, as its frame starts exactly where
        // the tip's ends.
        stateLabel_->setText(std::string(" (") + (poll.isExpired() ? "投票已结束" : "投票进行中") + ")");
    }
    setNeedsLayout();
    // Runs with the current bounds. A caller that changes the frame afterwards has to lay out
    // again, as the text block does.
    layoutSubviews();
}

// Stacks the parts downwards from y 10. With a width of 375 and a tip no taller than 15, the tip's
// line ends at 25, the button sits at x 96 from y 50 to 94, and the count starts at 99, within the
// 150-point detail footer. In a list the tip starts at x 0 instead of being centred, with the
// state directly after it.
void OVPostVoteFooterView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    const CGSize tip = voteFooterTextSize(tipLabel_);
    const CGSize state = voteFooterTextSize(stateLabel_);
    const CGFloat tipX = isDetail_ ? (b.width() - tip.width) / 2 : 0;
    tipLabel_->setFrame(CGRect{tipX, 10, tip.width, tip.height});
    stateLabel_->setFrame(CGRect{tipLabel_->frame().maxX(), 10, state.width, state.height});
    // The tip keeps its line even when it is hidden (a closed poll).
    const CGFloat tipBottom = 10 + std::max<CGFloat>(tip.height, 15);
    voteBtn_->setFrame(CGRect{(b.width() - 183) / 2, tipBottom + 25, 183, 44});
    const CGSize count = voteFooterTextSize(countLabel_);
    countLabel_->setFrame(CGRect{(b.width() - count.width) / 2, voteBtn_->frame().maxY() + 5, count.width, count.height});
}
