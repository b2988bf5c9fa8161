#pragma once
// A post's video as its first frame under a play button; the host decides
// how to play it.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UIImageView;
class UIViewController;

class OVPostCellVideoSubView : public OVView {
public:
    using OVView::OVView;

    const std::string& videoUrl() const { return videoUrl_; }
    void setVideoUrl(const std::string& url);
    std::function<void()> playBlock;
    Ref<UIImageView> videoImageView() const { return videoImageView_; }
    Ref<UIButton> videoButton() const { return videoButton_; }

    void videoButtonClick();

    // A post video plays in the full-screen movie player page, presented by
    // the given screen; a test may install another way to play it.
    using MoviePlayerHook = std::function<void(const std::string& url, UIViewController& presenter)>;
    static MoviePlayerHook& moviePlayerHook();
    static void playVideoWithUrl(const std::string& url, UIViewController& presenter);
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::string videoUrl_;
    Ref<UIImageView> videoImageView_;
    Ref<UIButton> videoButton_;
};
