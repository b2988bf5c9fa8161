#pragma once
// What the stand-in camera sees: one picture (none at first). Showing a
// picture lets every running session read it through its metadata outputs
// (a session started later waits for the next picture); the simulator's `camera-shows "text"` shows a QR code of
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
