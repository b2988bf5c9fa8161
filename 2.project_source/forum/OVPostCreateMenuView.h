#pragma once
// The board page's new-thread menu: a dark 120 × 80 box hanging under the
// add button with "普通帖" and "投票帖", over a clear veil that closes it.
#include <functional>

#include <algorithm>

#include "uikit/UIView.h"

class UIButton;

class OVPostCreateMenuView : public UIView {
public:
    static constexpr CGFloat kMenuWidth = 120;
    static constexpr CGFloat kMenuHeight = 80;

    OVPostCreateMenuView();

    void setCreateNormalPost(std::function<void()> block) { createNormalPost_ = std::move(block); }
    void setCreateVotePost(std::function<void()> block) { createVotePost_ = std::move(block); }
    const Ref<UIButton>& normalButton() const { return normalButton_; }
    const Ref<UIButton>& voteButton() const { return voteButton_; }

    // Covers the host and hangs the box from the point (its top centre).
    void showInView(const Ref<UIView>& host, CGPoint anchor);
    void dismiss();

protected:
    void didInit() override;

private:
    Ref<UIView> box_;
    Ref<UIButton> normalButton_;
    Ref<UIButton> voteButton_;
    std::function<void()> createNormalPost_;
    std::function<void()> createVotePost_;
};
