#pragma once
// The grey counter row of a thread cell: likes and replies. Shows the two
// numbers only; hosts may attach taps to its two buttons.
#include <cstdint>

#include "base/OVView.h"

class UIButton;
class UIImageView;
class UILabel;

class OVPostCellPraiseCommentSubView : public OVView {
public:
    using OVView::OVView;

    // The flag is accepted but changes nothing in how the row looks.
    void setIsPraised(bool praised, std::int64_t praiseCount, std::int64_t commentCount);
    // The width the row needs at its current height.
    CGFloat fittingWidth() const;

    Ref<UIImageView> praiseImageView() const { return praiseImageView_; }
    Ref<UILabel> praiseCountLabel() const { return praiseCountLabel_; }
    Ref<UIButton> praiseButton() const { return praiseButton_; }
    Ref<UIImageView> commentImageView() const { return commentImageView_; }
    Ref<UILabel> commentCountLabel() const { return commentCountLabel_; }
    Ref<UIButton> commentButton() const { return commentButton_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> praiseImageView_;
    Ref<UILabel> praiseCountLabel_;
    Ref<UIButton> praiseButton_;
    Ref<UIImageView> commentImageView_;
    Ref<UILabel> commentCountLabel_;
    Ref<UIButton> commentButton_;
};
