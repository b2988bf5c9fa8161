#pragma once
// One stand-in movie to play: its first frame and its length; a file that is
// no movie has neither and plays nothing.
#include <string>

#include "core/NSObject.h"

class UIImage;

class MoviePlayerItem : public NSObject {
public:
    // Posted with the item as object when it played to its end.
    static constexpr const char* kDidPlayToEndTimeNotification = "MoviePlayerItemDidPlayToEndTime";

    explicit MoviePlayerItem(std::string path);

    const std::string& path() const { return path_; }
    double duration() const { return duration_; }
    const Ref<UIImage>& firstFrame() const { return firstFrame_; }
    bool isPlayable() const { return duration_ > 0 && firstFrame_; }

private:
    std::string path_;
    double duration_ = 0;
    Ref<UIImage> firstFrame_;
};
