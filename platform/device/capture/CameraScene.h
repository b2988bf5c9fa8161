#pragma once
// What the stand-in camera sees: one picture (none at first). Showing a
// picture lets every running session with a camera read it through its
// metadata outputs; the simulator's `camera-shows "text"` shows a QR code of
// the text.
#include "core/NSObject.h"

class CaptureMetadataOutput;
class UIImage;

class CameraScene {
public:
    static void show(const Ref<UIImage>& picture);
    static Ref<UIImage> picture();
    // Nothing in view, no outputs remembered (tests).
    static void resetForTesting();

    // Outputs that read each picture shown while their session runs.
    static void addOutput(const Weak<CaptureMetadataOutput>& output);
};
