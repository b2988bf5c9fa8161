#pragma once
// A post's video as its first frame under a play button; the host decides
// how to play it.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UIImageView;

class OVPostCellVideoSubView : public OVView {
public:
    using OVView::OVView;

    const std::string& videoUrl() const { return videoUrl_; }
    void setVideoUrl(const std::string& url);
    std::function<void()> playBlock;
    Ref<UIImageView> videoImageView() const { return videoImageView_; }
    Ref<UIButton> videoButton() const { return videoButton_; }

    void videoButtonClick();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::string videoUrl_;
    Ref<UIImageView> videoImageView_;
    Ref<UIButton> videoButton_;
};
