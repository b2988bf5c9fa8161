#pragma once
// The editor's visibility chip: the icon and the title of the chosen value.
#include <cstdint>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVTweetVisibilityView : public OVView {
public:
    using OVView::OVView;

    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& label() const { return label_; }
    std::int32_t visibility() const { return visibility_; }
    // 0, 1 or 2; any other value changes nothing.
    void setVisibility(std::int64_t visibility);

    static constexpr CGFloat kIconSide = 14;

    // Wide enough for the icon and the title.
    CGSize intrinsicContentSize() const override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> label_;
    std::int32_t visibility_ = 0;
};
