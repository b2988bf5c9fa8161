/*
 * Turns the argument list into a SimulatorOptions and builds the help text. `parse` starts from
 * the header's defaults and walks the arguments once, left to right; an option with a value pulls
 * the next argument through one shared lambda. Checked values are tested before they are stored,
 * and the first problem ends the walk with a message in `error` and no options. `parse` only
 * records what was asked for: printing the help or wiping the sandbox is left to the caller.
 */
#include "simulator/SimulatorOptions.h"

#include <string_view>

#include "device/audio/WavFile.h"
#include "foundation/NSTimeZone.h"
#include "foundation/WholeNumber.h"
#include "simulator/ScriptParser.h"

namespace simulator {
namespace {

// Limits in points for one side, applied to width and height separately. The --screen error
// message spells out the same numbers, so the two change together.
constexpr double kMinSide = 100, kMaxSide = 4096;

// Splits at the first x of either case: "375x667" gives the texts "375" and "667", "375x667x2"
// leaves "667x2" as the height. Both halves must pass as numbers in range, or there is no size.
std::optional<CGSize> screenSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = str::wholeNumber<double>(text.substr(0, x), kMinSide, kMaxSide);
    auto h = str::wholeNumber<double>(text.substr(x + 1), kMinSide, kMaxSide);
    if (!w || !h) return std::nullopt;
    return CGSize{*w, *h};
}

// The match is exact and case-sensitive, so "Authorized" is refused. The error message in `parse`
// and the usage text list the same four words.
bool isAccessState(const std::string& text) {
    return text == "not-determined" || text == "authorized" || text == "denied" || text == "restricted";
}

}  // namespace

// The defaults named here are typed by hand and repeat the initializers in the header (375x667,
// scale 2, tone), so a changed default needs both places. The list of steps comes from
// ScriptParser instead of being repeated here.
std::string SimulatorOptions::usage() {
    return "usage: ov-simulator [options]\n"
           "Runs the app in a simulated phone screen and follows a script of steps.\n"
           "\n"
           "  --script FILE     the script to follow (\"-\" reads standard input;\n"
           "                    default: the default tour)\n"
           "  --out DIR         where shots (NAME.png, NAME.txt) go (default out/)\n"
           "  --screen WxH      screen size in points (default 375x667); the device is the\n"
           "                    model of that screen (320x568 4-inch, 414x736 5.5-inch, ...)\n"
           "  --scale 1|2       pixels per point of the screen and its shots (default 2)\n"
           "  --virtual-time    run on a virtual clock: waits take no real time\n"
           "  --sandbox DIR     the app's sandbox (default OUT/sandbox)\n"
           "  --fresh           wipe the sandbox first, as after a new install\n"
           "  --demo PORTFILE   talk to the demo backend whose ports ov-demo-server\n"
           "                    wrote to PORTFILE (the deployment's \"demo\" block)\n"
           "  --photos DIR      the pictures the photo library offers (default SANDBOX/PhotoLibrary)\n"
           "  --no-camera       the device has no camera\n"
           "  --camera-access S, --photo-access S\n"
           "                    access to the camera / the photos: not-determined (default),\n"
           "                    authorized, denied or restricted\n"
           "  --location-access S  the app's location permission, the same states\n"
           "  --share-result success|failure   how the share client answers (default success)\n"
           "  --installed-app NAME             another app is installed (repeatable): zkapp, lumioapp, parlin\n"
           "                                   the fake IM apps, any other name a URL scheme\n"
           "  --microphone tone|none|FILE.wav  what the microphone hears (default tone)\n"
           "  --time-zone NAME  the device's time zone (Asia/Shanghai, GMT+05:30, ...;\n"
           "                    default: TZ, else Asia/Shanghai)\n"
           "  --clock-file FILE share the virtual clock through FILE with servers that\n"
           "                    keep the device's time (each one's --clock-file)\n"
           "  --help            this text\n"
           "\n"
           "Script steps, one per line (# starts a comment line; texts in double quotes):\n" +
           ScriptParser::stepsUsage() +
           "\n"
           "Exit status: 0 when every step passed, 1 when a step failed, 2 for a bad\n"
           "command line or script.\n";
}

// Element 0 is already read as an option, so the program's name must not be in the list. `error`
// is written without a null check on failure and left untouched on success. When an option is
// repeated the last value wins, except for --installed-app, which collects them.
std::optional<SimulatorOptions> SimulatorOptions::parse(const std::vector<std::string>& arguments,
                                                        std::string* error) {
    SimulatorOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Moves the loop's own index: for {"--scale", "1"} it returns element 1 and leaves `i` at
        // 1, so the loop goes on at 2. Call it once per option. A missing or empty value is an
        // error; anything else is taken whatever it looks like, which lets "-" through for
        // --script.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                *error = arg + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after this, so a bad argument later in the line still fails the
            // parse.
            options.help = true;
        } else if (arg == "--virtual-time") {
            options.virtualTime = true;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--no-camera") {
            options.camera = false;
        } else if (arg == "--camera-access" || arg == "--photo-access" || arg == "--location-access" ||
                   arg == "--share-result" ||
                   arg == "--installed-app" || arg == "--microphone") {
            auto v = value();
            if (!v) return std::nullopt;
            if (arg == "--microphone") {
                std::string problem;
                // The file is read here only to report a bad one at once; what is kept is the
                // text, not the sound. The two words are tested first, so a file really called
                // tone has to be given as ./tone.
                if (*v != "tone" && *v != "none" && !WavFile::read(*v, &problem)) {
                    *error = "--microphone needs tone, none or a 16-bit PCM WAV file; " + *v + ": " + problem;
                    return std::nullopt;
                }
                options.microphone = *v;
            } else if (arg == "--share-result") {
                if (*v != "success" && *v != "failure") {
                    *error = "--share-result needs success or failure, not " + *v;
                    return std::nullopt;
                }
                options.shareSucceeds = *v == "success";
            } else if (arg == "--installed-app") {
                options.installedApps.push_back(*v);
            } else {
                // Whatever the outer condition lets in without a branch above ends up here and, by
                // the last arm of the choice below, would set the location access. A new option in
                // that list needs its own branch.
                if (!isAccessState(*v)) {
                    *error = arg + " needs not-determined, authorized, denied or restricted, not " + *v;
                    return std::nullopt;
                }
                (arg == "--camera-access"   ? options.cameraAccess
                 : arg == "--photo-access" ? options.photoAccess
                                           : options.locationAccess) = *v;
            }
        } else if (arg == "--script" || arg == "--out" || arg == "--sandbox" || arg == "--screen" ||
                   arg == "--scale" || arg == "--demo" || arg == "--photos" || arg == "--time-zone" ||
                   arg == "--clock-file") {
            auto v = value();
            if (!v) return std::nullopt;
            if (arg == "--time-zone") {
                // The lookup serves only as a check; the options keep the name.
                if (!NSTimeZone::timeZoneWithName(*v)) {
                    *error = "--time-zone needs a time zone name (like Asia/Shanghai or GMT+05:30), not " + *v;
                    return std::nullopt;
                }
                options.timeZone = *v;
            } else if (arg == "--script") {
                // The script, folder and file options are stored as given, with no look at the
                // file system.
                options.script = *v;
            } else if (arg == "--out") {
                options.outDir = *v;
            } else if (arg == "--sandbox") {
                options.sandbox = *v;
            } else if (arg == "--demo") {
                options.demoPorts = *v;
            } else if (arg == "--photos") {
                options.photos = *v;
            } else if (arg == "--clock-file") {
                options.sharedClock = *v;
            } else if (arg == "--screen") {
                auto size = screenSize(*v);
                if (!size) {
                    *error = "--screen needs WIDTHxHEIGHT in points, each from 100 to 4096 (like 375x667), not " + *v;
                    return std::nullopt;
                }
                options.screen = *size;
            } else {
                // Compared as text, so "2.0" and "02" are refused. This last branch is left for
                // --scale alone.
                if (*v != "1" && *v != "2") {
                    *error = "--scale needs 1 or 2, not " + *v;
                    return std::nullopt;
                }
                options.scale = *v == "1" ? 1 : 2;
            }
        } else {
            *error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Reached once every argument has been accepted; an empty list gives the plain defaults.
    return options;
}

}  // namespace simulator
