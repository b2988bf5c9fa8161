/*
 * Plays a decoded GIF through an image view's animation, which shows all its images for equal
 * times. Unequal delays are imitated by repeating frames. Any earlier animation is cleared first,
 * and a single frame is set as a plain image.
 */
#include "device/gif/UIImageView+AnimatedGif.h"

#include <numeric>
#include <vector>

#include "device/gif/AnimatedGif.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace UIImageView_AnimatedGif {

void showAnimatedGif(const Ref<UIImageView>& view, const AnimatedGif& gif) {
    if (!view || gif.frames().empty()) return;
    clearAnimation(view);
    view->setImage(gif.frames().front());
    if (gif.frames().size() == 1) return;

    const auto& delays = gif.delaysCentiseconds();
    int step = 0;
    std::size_t turns = 0;
    // gcd(0, d) is d, so starting at 0 works. Delays 10, 20 and 30 give step 10 and 1 + 2 + 3 = 6
    // images over 0.6 seconds.
    for (int d : delays) step = std::gcd(step, d);
    for (int d : delays) turns += static_cast<std::size_t>(d / step);
    std::vector<Ref<UIImage>> images;
    if (turns <= kMaxAnimationTurns) {
        for (std::size_t i = 0; i < gif.frames().size(); ++i) images.insert(images.end(), delays[i] / step, gif.frames()[i]);
    } else {
        // Too many repeats: each frame appears once for an equal share, and the total length stays
        // right.
        images = gif.frames();
    }
    view->setAnimationImages(std::move(images));
    view->setAnimationDuration(gif.totalDuration());
    view->setAnimationRepeatCount(0);
    view->startAnimating();
}

bool showGifData(const Ref<UIImageView>& view, const Bytes& data, std::string* problem) {
    auto gif = AnimatedGif::decode(data, problem);
    // On failure the view keeps what it was showing.
    if (!gif) return false;
    showAnimatedGif(view, *gif);
    return true;
}

void clearAnimation(const Ref<UIImageView>& view) {
    if (!view) return;
    view->stopAnimating();
    view->setAnimationImages({});
}

}  // namespace UIImageView_AnimatedGif
