#pragma once
// The image views whose picture, loaded by URL through the image cache
// (UIImageView+WebCache), is still on its way: a load of the view has neither
// shown its picture (downloaded and decoded) nor failed. A shot or a test
// waits for them so that what it sees holds every picture the screen asked
// for. Main thread.
#include <cstddef>

#include "core/NSObject.h"

class UIImageView;
class UIWindow;

namespace AwaitedPictures {

// Marked when a load of the view starts; cleared when it ends, is cancelled,
// or a newer load of the view takes its place (and marks it again).
void setAwaiting(const Ref<UIImageView>& view, bool awaiting);
bool isAwaiting(const UIImageView& view);
// Awaited image views that are on screen in the window (as UITestDriver finds
// views: shown, and inside the window once it is laid out).
std::size_t countOnScreen(const Ref<UIWindow>& window);

}  // namespace AwaitedPictures
