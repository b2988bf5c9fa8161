#pragma once
// The poll-type row: "图片投票" and "文字投票" side by side with an orange bar
// under the chosen one. The editor sets the current type each time it hands
// the row out, so a reused row always shows the type in force.
#include "base/OVBaseCell.h"

class OVVoteOptionsCellDelegate;
class UIButton;

class OVVoteOptionsCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 35; }
    Ref<OVVoteOptionsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVVoteOptionsCellDelegate> delegate) { delegate_ = std::move(delegate); }
    // 0 image poll, 1 text poll: selects its button and puts the bar under it.
    void setVoteType(std::uint64_t voteType);

    const Ref<UIButton>& imageBtn() const { return imageBtn_; }
    const Ref<UIButton>& textBtn() const { return textBtn_; }
    const Ref<UIView>& tipView() const { return tipView_; }

    void imageChoose();
    void textChoose();
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    void placeTipUnder(const Ref<UIButton>& button, bool animated);

    Weak<OVVoteOptionsCellDelegate> delegate_;
    Ref<UIButton> imageBtn_;
    Ref<UIButton> textBtn_;
    Ref<UIView> tipView_;
};
