#pragma once
// A full-screen page around one movie player: the player's view over the
// whole page and a "完成" button (the person's exit, finish reason
// UserExited). Like the device's, the page dismisses itself when its player
// finishes for any reason, unless its opener removed that handling:
//   NSNotificationCenter::defaultCenter().removeObserver(page.get(),
//       MPMoviePlayerPlaybackDidFinishNotification, page->moviePlayer().get());
#include <string>

#include "uikit/UIViewController.h"

class MPMoviePlayerController;
class UIButton;

class MPMoviePlayerViewController : public UIViewController {
public:
    static constexpr const char* kDoneTitle = "完成";

    explicit MPMoviePlayerViewController(std::string contentURL);
    ~MPMoviePlayerViewController() override;

    const Ref<MPMoviePlayerController>& moviePlayer() const { return moviePlayer_; }
    const Ref<UIButton>& doneButton() const { return doneButton_; }

    void didInit() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    Ref<MPMoviePlayerController> moviePlayer_;
    Ref<UIButton> doneButton_;
};
