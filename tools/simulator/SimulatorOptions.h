#pragma once
// The simulator's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"

namespace simulator {

struct SimulatorOptions {
    // The script file; "-" reads standard input; empty runs the default tour.
    std::string script;
    std::filesystem::path outDir = "out";
    // Empty: "sandbox" inside the output folder.
    std::filesystem::path sandbox;
    // The photo library the image picker offers; empty: the sandbox's.
    std::filesystem::path photos;
    // The stand-in device's settings a person would change: camera present,
    // camera and photo access ("not-determined", "authorized", "denied",
    // "restricted"), the share client's answer and the other apps installed
    // (URL schemes canOpenURL answers yes for).
    bool camera = true;
    std::string cameraAccess = "not-determined";
    std::string photoAccess = "not-determined";
    // The app's location permission, in the same four states; a prompt
    // (not-determined) is answered with "while in use".
    std::string locationAccess = "not-determined";
    bool shareSucceeds = true;
    std::vector<std::string> installedApps;
    // What the microphone hears: "tone" (a generated tone), "none" (no
    // microphone) or a WAV file of 16-bit PCM.
    std::string microphone = "tone";
    // The device's time zone (a zone name NSTimeZone knows: "Asia/Shanghai",
    // "GMT+05:30"); empty: the start-up choice (TZ, else "Asia/Shanghai").
    // The app's day (the daily sign-in) turns over at its midnight.
    std::string timeZone;
    CGSize screen{375, 667};
    CGFloat scale = 2;
    bool virtualTime = false;
    // The demo backend's port file (JSON, server name → port): the app's
    // deployment settings get the "demo" block with those ports.
    std::filesystem::path demoPorts;
    bool fresh = false;
    bool help = false;
    // Set by tests only, not on the command line: where the virtual clock
    // starts (default: the current whole second), and the settle rule of
    // `wait` (ScriptRunner::Config::settle; true: the former quiet-time rule).
    std::optional<double> virtualClockStart;
    bool settleOnQuietTime = false;
    // Set by Simulator::main, not on the command line: a run from the command
    // line owns the shots in its out folder, and once the script is read it
    // removes those an earlier run wrote (ScreenShooter::clearEarlierShots),
    // which would otherwise pass for its own.
    bool clearEarlierShots = false;
    // --clock-file: a file (core/SharedClock.h) that the virtual clock's time
    // is written to before each step and at each hop of a wait, for the
    // servers that keep the device's time (each one's --clock-file). The
    // real clock needs none: the servers keep it anyway.
    std::filesystem::path sharedClock;

    std::filesystem::path sandboxRoot() const { return sandbox.empty() ? outDir / "sandbox" : sandbox; }

    // Nullopt with `error` set for an unknown option or a bad value.
    static std::optional<SimulatorOptions> parse(const std::vector<std::string>& arguments, std::string* error);
    static std::string usage();
};

}  // namespace simulator
