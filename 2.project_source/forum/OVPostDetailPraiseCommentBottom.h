#pragma once
// The dark bar under a thread: the praise count with a thumbs-up on the left
// half (orange once the user praised), the reply count with a speech icon on
// the right half, a thin line between. It only draws and reports taps; the
// screen does the work and sets the new state.
#include <cstdint>
#include <functional>

#include "base/OVView.h"

class NSAttributedString;
class UIButton;
class UIColor;
class UIImageView;
class UILabel;

class OVPostDetailPraiseCommentBottom : public OVView {
public:
    static constexpr CGFloat kBarHeight = 40;

    using OVView::OVView;

    bool isPraised() const { return isPraised_; }
    // Only the flag 1 means praised.
    void setIsPraised(std::int64_t praised, std::int64_t praiseCount, std::int64_t commentCount);

    std::function<void()> praiseClick;
    std::function<void()> commentClick;
    void praiseButtonClick();
    void commentButtonClick();

    // The icon followed by two spaces and the count.
    static Ref<NSAttributedString> countText(const char* iconName, const Ref<UIColor>& color, std::int64_t count);

    Ref<UILabel> praiseCountLabel() const { return praiseCountLabel_; }
    Ref<UILabel> commentCountLabel() const { return commentCountLabel_; }
    Ref<UIButton> praiseButton() const { return praiseButton_; }
    Ref<UIButton> commentButton() const { return commentButton_; }
    Ref<UIImageView> lineImageView() const { return lineImageView_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    bool isPraised_ = false;
    Ref<UILabel> praiseCountLabel_;
    Ref<UIButton> praiseButton_;
    Ref<UILabel> commentCountLabel_;
    Ref<UIButton> commentButton_;
    Ref<UIImageView> lineImageView_;
};
