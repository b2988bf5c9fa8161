#pragma once
// Lets a renderer start on what views will show as soon as they are given it,
// instead of when they are first drawn. Nothing is registered unless a run
// will draw (the simulator's shots); then an image view hands each image it is
// given to the handler, which may convert it on another thread. The handler
// must not block: it is called on the thread that sets the image.
#include "core/NSObject.h"

class UIImage;

class DisplayPreparation {
public:
    using ImageHandler = void (*)(const Ref<UIImage>& image);

    // Installs (or, with null, removes) the process's handler.
    static void setImageHandler(ImageHandler handler);
    // Called by image views with each image they are given (null is ignored).
    static void imageWillShow(const Ref<UIImage>& image);
};
