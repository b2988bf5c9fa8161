#pragma once
// Presenting a movie player page from any controller, as the platform's
// controller category does: modally, full screen.
#include "core/NSObject.h"

class MPMoviePlayerViewController;
class UIViewController;

namespace UIViewController_MoviePlayer {

void presentMoviePlayerViewControllerAnimated(const Ref<UIViewController>& presenter,
                                              const Ref<MPMoviePlayerViewController>& player);
// Dismisses the movie player page the presenter shows; nothing when it shows another kind of page.
void dismissMoviePlayerViewControllerAnimated(const Ref<UIViewController>& presenter);

}  // namespace UIViewController_MoviePlayer
