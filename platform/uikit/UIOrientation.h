/*
 * Device and interface orientations are separate enums whose landscape values are crossed, and the
 * masks follow the interface values only.
 */
#pragma once
// Device and interface orientations, and the masks controllers answer with.
#include <cstdint>

enum class UIDeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// Do not cast from UIDeviceOrientation: device LandscapeLeft is 3, which here means
// LandscapeRight, because the interface turns opposite to the device. FaceUp and FaceDown have no
// counterpart.
enum class UIInterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 4,
    LandscapeRight = 3,
};

// Bit i is set when UIInterfaceOrientation value i is allowed.
using UIInterfaceOrientationMask = std::uint32_t;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortrait = 1u << 1;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortraitUpsideDown = 1u << 2;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeLeft = 1u << 4;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeRight = 1u << 3;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscape =
    UIInterfaceOrientationMaskLandscapeLeft | UIInterfaceOrientationMaskLandscapeRight;
// Bits 1 to 4, or 2 + 4 + 8 + 16 = 30. Bit 0 stays clear, so testing 1u << Unknown against it
// fails.
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAll =
    UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskPortraitUpsideDown |
    UIInterfaceOrientationMaskLandscape;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAllButUpsideDown =
    UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscape;

enum class UIStatusBarStyle { Default = 0, LightContent = 1 };
