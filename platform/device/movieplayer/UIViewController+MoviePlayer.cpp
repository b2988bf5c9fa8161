/*
 * Presents a movie player page from a given controller and takes it down again; a null argument
 * makes either call do nothing.
 */
#include "device/movieplayer/UIViewController+MoviePlayer.h"

#include "device/movieplayer/MPMoviePlayerViewController.h"

namespace UIViewController_MoviePlayer {

void presentMoviePlayerViewControllerAnimated(const Ref<UIViewController>& presenter,
                                              const Ref<MPMoviePlayerViewController>& player) {
    if (!presenter || !player) return;
    // The style is set before presenting, because the presentation reads it when it starts.
    player->setModalPresentationStyle(UIModalPresentationStyle::FullScreen);
    presenter->presentViewController(player, true);
}

void dismissMoviePlayerViewControllerAnimated(const Ref<UIViewController>& presenter) {
    if (!presenter) return;
    if (!as<MPMoviePlayerViewController>(presenter->presentedViewController())) return;
    presenter->dismissViewControllerAnimated(true);
}

}  // namespace UIViewController_MoviePlayer
