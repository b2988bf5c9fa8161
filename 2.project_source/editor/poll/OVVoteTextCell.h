#pragma once
// A text option of the poll editor: a dot, the option's text (at most 15
// characters) and the delete button.
#include "editor/poll/OVVoteOptionFieldCell.h"

class UIImageView;

class OVVoteTextCell : public OVVoteOptionFieldCell {
public:
    static constexpr std::size_t kOptionLimit = 15;
    using OVVoteOptionFieldCell::OVVoteOptionFieldCell;

    static float cellHeight() { return 60; }
    const Ref<UIImageView>& iconView() const { return iconView_; }
    void layoutSubviews() override;

protected:
    void setupLayout() override;
    std::size_t textLimit() const override { return kOptionLimit; }
    std::string placeholderText() const override { return "请输入15个字以内描述(必填)"; }
    CGFloat fieldLeft() const override { return 20 + 6 + 5; }

private:
    Ref<UIImageView> iconView_;
};
