#pragma once
// One step of a simulator script: what a person does or checks, with the
// line it came from so that reports can point at it.
#include <string>

namespace simulator {

enum class StepKind {
    TapText,        // tap "text"; tap-if "text" (nothing when nothing shows it)
    TapIdentifier,  // tap #identifier; tap-if #identifier
    Type,           // type "text"
    Swipe,          // swipe left|right|up|down
    Drag,           // drag left|right|up|down (slowly, so the content stops where the finger lets go)
    Wait,           // wait 1.5
    Background,     // background
    Foreground,     // foreground
    OpenURL,        // open-url "scheme://..."
    OpenLink,       // open-link "url"
    NotifyOpen,     // notify-open "JSON" (the app opened from a remote notification)
    Expect,         // expect "text"
    WaitGone,       // wait-gone "text": the clock moves on until nothing shows the text
    ScrollTo,       // scroll-to "text": drags the scroll views holding it until it shows
    ScrollToIdentifier,  // scroll-to #identifier
    Shot,           // shot NAME
    Relaunch,       // relaunch
    Back,           // back
    Locate,         // locate LAT LNG "city,district"
    Hold,           // hold #identifier SECONDS; long-press #identifier (one second)
    CameraShows,    // camera-shows "text": the camera sees a QR code of the text
};

enum class SwipeDirection { Left, Right, Up, Down };

struct ScriptStep {
    int line = 0;
    StepKind kind = StepKind::Wait;
    // The text, identifier, URL or shot name.
    std::string argument;
    // wait, hold: how long.
    double seconds = 0;
    // tap-if: a view that may not be there (a popup some launches show) is
    // tapped when it shows; otherwise the step passes without a tap.
    bool ifShown = false;
    SwipeDirection direction = SwipeDirection::Left;
    // locate: the device's position (WGS-84 degrees).
    double latitude = 0;
    double longitude = 0;
    // The line as written (without surrounding blanks), for the echo.
    std::string source;
};

}  // namespace simulator
