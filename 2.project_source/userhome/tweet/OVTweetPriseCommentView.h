#pragma once
// The comments/likes switch under an entry on its detail page: two tabs with
// their counts and a bar under the chosen one. Taps recolour first, then call
// the tab's block; the page loads the lists.
#include <cstdint>
#include <functional>

#include "base/OVView.h"

class UIButton;

class OVTweetPriseCommentView : public OVView {
public:
    static constexpr std::int64_t kCommentTab = 0;
    static constexpr std::int64_t kPraiseTab = 1;

    using OVView::OVView;

    const Ref<UIButton>& commentButton() const { return commentButton_; }
    const Ref<UIButton>& praiseButton() const { return praiseButton_; }
    const Ref<UIView>& indicatorView() const { return indicatorView_; }
    std::int64_t selectedTab() const { return selectedTab_; }

    std::function<void()> commentClick;
    std::function<void()> praiseClick;

    void setPraiseCount(std::int64_t praiseCount, std::int64_t commentCount);
    // 1 chooses likes, anything else comments; calls no block.
    void selected(std::int64_t tab);
    void commentButtonClick();
    void praiseButtonClick();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<UIButton> commentButton_;
    Ref<UIButton> praiseButton_;
    Ref<UIView> indicatorView_;
    Ref<UIView> topLine_;
    Ref<UIView> bottomLine_;
    std::int64_t selectedTab_ = kCommentTab;
};
