#pragma once
// The feed row of content type 2: the title over 2 pictures side by side.
#include <vector>

#include "news/OVInfoContentCell.h"

class UIImageView;

class OVInfoContentTwoImageCell : public OVInfoContentCell {
public:
    using OVInfoContentCell::OVInfoContentCell;

    const std::vector<Ref<UIImageView>>& imageViews() const { return imageViews_; }

    void setupLayout() override;

protected:
    void layoutContent(const CGRect& content) override;

private:
    std::vector<Ref<UIImageView>> imageViews_;
};
