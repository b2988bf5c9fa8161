#pragma once
// The video panel of the thread editor: one slot, an add button while empty;
// with a video, its first frame, a play button and a delete badge. The host
// records, plays and sends the video; the panel shows it and reports taps.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UIImage;
class UIImageView;

class OVPostVideoSelectView : public OVView {
public:
    OVPostVideoSelectView();

    // The video file's path; empty while the slot is empty.
    const std::string& videoUrl() const { return videoUrl_; }
    void setVideoUrl(const std::string& path);

    void setVideoPlayBlock(std::function<void()> block) { videoPlayBlock_ = std::move(block); }
    void setVideoAddBlock(std::function<void()> block) { videoAddBlock_ = std::move(block); }
    void setVideoDeleteBlock(std::function<void()> block) { videoDeleteBlock_ = std::move(block); }

    const Ref<UIImageView>& videoImageView() const { return videoImageView_; }
    const Ref<UIButton>& videoButton() const { return videoButton_; }
    const Ref<UIButton>& deleteButton() const { return deleteButton_; }

    void videoButtonClick();
    void deleteClick();

    // The video's first frame; null when the file cannot be read.
    static Ref<UIImage> thumbnailFromVideoAtURL(const std::string& path);

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::string videoUrl_;
    Ref<UIImageView> videoImageView_;
    Ref<UIButton> videoButton_;
    Ref<UIButton> deleteButton_;
    std::function<void()> videoPlayBlock_;
    std::function<void()> videoAddBlock_;
    std::function<void()> videoDeleteBlock_;
};
