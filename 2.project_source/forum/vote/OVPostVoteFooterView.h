#pragma once
// The footer of the text-poll block: the remaining time or the option
// count with the poll's state, the vote button and the number of voters.
#include <functional>

#include "base/OVView.h"

class OVPostListPostModel;
class UIButton;
class UILabel;

class OVPostVoteFooterView : public OVView {
public:
    using OVView::OVView;

    std::function<void()> tapForVote;
    void tapForVoteAction();

    // Fills the texts and the button for the thread's poll.
    void showPoll(const OVPostListPostModel& post, bool isDetail);

    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UIButton>& voteBtn() const { return voteBtn_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UILabel>& stateLabel() const { return stateLabel_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UILabel> tipLabel_;
    Ref<UIButton> voteBtn_;
    Ref<UILabel> countLabel_;
    Ref<UILabel> stateLabel_;
    bool isDetail_ = false;
};
