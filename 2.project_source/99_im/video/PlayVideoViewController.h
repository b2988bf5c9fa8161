#pragma once
// Plays a just-joined short video in a square on a dark screen: a tap
// pauses (play symbol shown) or resumes; the end stops on the first frame
// with the symbol; "返回" goes back to the camera, "确认" hands the file to
// videoDoneBlock and closes the capture flow. The end-of-item observer
// listens to this screen's item only and leaves with the screen.
#include <functional>
#include <string>

#include "base/OVBaseViewController.h"

class MovieItemPlayer;
class MoviePlayerItem;
class UIButton;
class UIImageView;

class PlayVideoViewController : public OVBaseViewController {
public:
    ~PlayVideoViewController() override;

    const std::string& videoURL() const { return videoURL_; }
    void setVideoURL(std::string url) { videoURL_ = std::move(url); }
    std::function<void(const std::string& fileURL)> videoDoneBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void doneClick();
    void backClick();
    void playOrPause();
    void pressPlayButton();
    void playingEnd();

    const Ref<MovieItemPlayer>& player() const { return player_; }
    const Ref<MoviePlayerItem>& playerItem() const { return playerItem_; }
    const Ref<UIImageView>& playImg() const { return playImg_; }
    const Ref<UIImageView>& playerLayer() const { return playerLayer_; }
    const Ref<UIButton>& doneButton() const { return doneButton_; }
    const Ref<UIButton>& backButton() const { return backButton_; }

private:
    void observeEnd();
    void stopObservingEnd();

    std::string videoURL_;
    Ref<MovieItemPlayer> player_;
    Ref<MoviePlayerItem> playerItem_;
    // The video's picture, square and aspect-fit.
    Ref<UIImageView> playerLayer_;
    Ref<UIImageView> playImg_;
    Ref<UIButton> doneButton_;
    Ref<UIButton> backButton_;
    bool observing_ = false;
};
