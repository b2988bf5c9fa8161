#pragma once
// Plays an animated GIF in an image view: each frame for its own delay on the
// run loop's clock, over and over. The first frame is also the view's image,
// so the view has the GIF's size and shows it once the animation is stopped.
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class AnimatedGif;
class UIImageView;

namespace UIImageView_AnimatedGif {

// The frames repeated so that equal turns give each frame its delay; at most
// this many turns, beyond which every frame gets the same share.
inline constexpr std::size_t kMaxAnimationTurns = 1000;

void showAnimatedGif(const Ref<UIImageView>& view, const AnimatedGif& gif);
// Decodes and shows GIF bytes; false and `problem` set when they give no
// frame (the view is left as it was).
bool showGifData(const Ref<UIImageView>& view, const Bytes& data, std::string* problem = nullptr);
// Stops any animation and forgets its images.
void clearAnimation(const Ref<UIImageView>& view);

}  // namespace UIImageView_AnimatedGif
