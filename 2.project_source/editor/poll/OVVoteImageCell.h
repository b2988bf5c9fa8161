#pragma once
// An image option of the poll editor: the picture (or the choose-picture
// image), an optional caption of at most 10 characters and the delete button.
#include <functional>

#include "editor/poll/OVVoteOptionFieldCell.h"

class UIImageView;

class OVVoteImageCell : public OVVoteOptionFieldCell {
public:
    static constexpr std::size_t kCaptionLimit = 10;
    using OVVoteOptionFieldCell::OVVoteOptionFieldCell;

    static float cellHeight() { return 90; }
    std::function<void()> tapForChooseImage;
    const Ref<UIImageView>& iconView() const { return iconView_; }
    void setModel(const Ref<OVVoteModel>& model) override;
    void tapForChooseImageAction();
    void layoutSubviews() override;

protected:
    void setupLayout() override;
    std::size_t textLimit() const override { return kCaptionLimit; }
    std::string placeholderText() const override { return "请输入10个字以内描述"; }
    CGFloat fieldLeft() const override { return 20 + 50 + 5; }

private:
    Ref<UIImageView> iconView_;
};
