/*
 * Runs a script of user steps against the app in simulated device conditions and reports an exit
 * code, step outcomes and shots. The path is: parse arguments, read and parse the script, check
 * the port file, optionally wipe the sandbox and old shots, then cut the steps into launches at
 * `relaunch`. A script without `relaunch` runs in this process; otherwise launches run one after
 * another in forked children, which send their results back as JSON through a pipe. A launch sets
 * up device state and the main run loop before calling the app's entry, which has to run that loop
 * for the steps to happen. State passes between launches through the sandbox on disk and the
 * virtual clock's end time.
 */
#include "simulator/Simulator.h"

#include "core/BuildPaths.h"
#include "device/capture/CaptureAuthorization.h"
#include "device/location/CLLocationManager.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <vector>
#include <sstream>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/SharedClock.h"
#include "core/JsonReader.h"
#include "core/ProcessHeap.h"
#include "core/Value.h"
#include "render/PictureWarmUp.h"
#include "render/RenderWarmUp.h"
#include "simulator/ScreenShooter.h"
#include "simulator/SimulatorScreen.h"
#include "simulator/DemoPortFile.h"
#include "device/audio/AudioSession.h"
#include "device/share/SocialShareClient.h"
#include "foundation/NSTimeZone.h"
#include "PeerApps.h"
#include "simulator/ScriptParser.h"
#include "storage/BackgroundFileWriter.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UIScreen.h"

namespace fs = std::filesystem;

namespace simulator {
namespace {

// Heaps made for the app's threads beside the main one and the warm-up's
// (ProcessHeap::shareThreadArenas).
constexpr std::size_t kSimulatorNewThreadArenas = 1;

// Returns nullopt with `error` set only when a named file cannot be opened; the path "-" reads
// `in` to its end instead. An empty script is not an error here and comes back as an empty string.
std::optional<std::string> readScript(const std::string& path, std::istream& in, std::string* error) {
    std::ostringstream text;
    if (path == "-") {
        text << in.rdbuf();
        return text.str();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read the script " + path;
        return std::nullopt;
    }
    text << file.rdbuf();
    return text.str();
}

}  // namespace

fs::path Simulator::defaultTourPath() { return fs::path(buildpaths::sourceDir()) / "tools/simulator/tours/default.tour"; }

// Empties an app sandbox but keeps the folder itself. It looks at the whole top level before
// deleting anything, so a root holding one foreign entry, say "Documents" next to "notes.txt", is
// refused with "Documents" still intact. This guards against a mistyped sandbox path that points
// at a person's own folder.
bool Simulator::wipeSandbox(const fs::path& root, std::string* error) {
    static const std::set<std::string> kSandboxEntries{"Documents", "Library", "tmp"};
    // The device's photo library (the default of --photos) lives beside the
    // app's folders; a new install of the app leaves it as it is.
    static const std::string kPhotoLibrary = "PhotoLibrary";
    std::error_code ec;
    // A root that does not exist yet is already as empty as a new install, so this counts as
    // success.
    if (!fs::exists(root, ec)) return true;
    if (!fs::is_directory(root, ec)) {
        *error = "the sandbox " + root.string() + " is not a folder";
        return false;
    }
    // Paths are gathered first and removed in a second pass: the refusal below must come before
    // the first deletion, and the folder is not changed while it is being iterated.
    std::vector<fs::path> wiped;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == kPhotoLibrary) continue;
        if (!kSandboxEntries.count(name)) {
            *error = "refusing to wipe " + root.string() + ": it holds \"" + name +
                     "\", which is not part of an app sandbox";
            return false;
        }
        wiped.push_back(entry.path());
    }
    // When the folder cannot be opened, the iterator starts at its end and the loop body never
    // runs; without this check an unreadable root would pass as an empty one.
    if (ec) {
        *error = "cannot read " + root.string() + ": " + ec.message();
        return false;
    }
    // Stops at the first path that cannot be removed. Entries removed before it stay removed, so a
    // false result from here can leave the sandbox partly wiped.
    for (const auto& path : wiped) {
        fs::remove_all(path, ec);
        if (ec) {
            *error = "cannot wipe " + path.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

namespace {

// The script's launches: each ends after a `relaunch` step or at the script's end.
std::vector<std::vector<ScriptStep>> splitLaunches(std::vector<ScriptStep> steps) {
    // Starting with one launch means the result is never empty, even for a script without steps.
    // For tap, relaunch, shot the result is [tap, relaunch] and [shot]. A script that ends in
    // `relaunch` gets a last launch with no steps, which still starts the app once more.
    std::vector<std::vector<ScriptStep>> launches(1);
    for (auto& step : steps) {
        // Read before the step is moved into its launch on the next line.
        const bool relaunch = step.kind == StepKind::Relaunch;
        launches.back().push_back(std::move(step));
        if (relaunch) launches.emplace_back();
    }
    return launches;
}

// Writes in a loop because a pipe may take fewer bytes than offered; a write cut short by a signal
// is tried again. Any other failure gives up silently, and the reader then finds a report that is
// cut off and does not parse.
void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Collects bytes until end of file or a read error. On a pipe, end of file comes only once all
// copies of the write end are closed, so the caller must close its own copy first or this blocks
// forever.
std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Any other word, the empty string included, means the person has not been asked yet. The camera's
// result is also cast by number to CaptureAuthorization::Status, so the two enums must keep
// matching values.
UIImagePickerAuthorizationStatus accessStatus(const std::string& state) {
    if (state == "authorized") return UIImagePickerAuthorizationStatus::Authorized;
    if (state == "denied") return UIImagePickerAuthorizationStatus::Denied;
    if (state == "restricted") return UIImagePickerAuthorizationStatus::Restricted;
    return UIImagePickerAuthorizationStatus::NotDetermined;
}

// The settings a person would have made on the device before starting the app;
// the IM app is signed in with the demo platform's ticket of its account
// (none without a demo backend).
void applyDeviceSettings(const SimulatorOptions& options, const std::function<std::string()>& imAccountTicket) {
    using Source = UIImagePickerControllerSourceType;
    UIImagePickerController::setPhotoLibraryFolder(options.photos);
    UIImagePickerController::setCameraAvailable(options.camera);
    UIImagePickerController::setAuthorizationStatus(Source::Camera, accessStatus(options.cameraAccess));
    UIImagePickerController::setAuthorizationStatus(Source::PhotoLibrary, accessStatus(options.photoAccess));
    const std::string& location = options.locationAccess;
    CLLocationManager::setAuthorizationStatus(location == "authorized"   ? CLAuthorizationStatus::AuthorizedWhenInUse
                                              : location == "denied"     ? CLAuthorizationStatus::Denied
                                              : location == "restricted" ? CLAuthorizationStatus::Restricted
                                                                         : CLAuthorizationStatus::NotDetermined);
    // The same answer for the camera as a capture device (the QR scanner).
    CaptureAuthorization::setStatus(CaptureDevice::MediaType::Video,
                                    static_cast<CaptureAuthorization::Status>(accessStatus(options.cameraAccess)));
    SocialShareClient::shared()->setAnswer(options.shareSucceeds ? SocialShareClient::Answer::Success
                                                                 : SocialShareClient::Answer::Failure);
    // A name that PeerApps does not know is taken as a URL scheme and registered as installed, so
    // the option accepts both app names and bare schemes.
    for (const std::string& name : options.installedApps) {
        if (!PeerApps::installByName(name, imAccountTicket)) {
            UIApplication::sharedApplication()->registerInstalledScheme(name);
        }
    }
    auto& audio = AudioSession::shared();
    audio.setInputAvailable(options.microphone != "none");
    // "none" is a setting and not an input file, so "tone" is passed in its place while the input
    // is marked unavailable above. Other values are handed on as they are.
    audio.useInputFile(options.microphone == "none" ? "tone" : options.microphone);
    if (!options.timeZone.empty()) NSTimeZone::setDefaultTimeZone(options.timeZone);
}

}  // namespace

// Runs one launch in the current process, be it the simulator itself or a forked child. It changes
// process-wide singletons and does not put them back. The device state, clock and runner have to
// be in place before `entry` is called, because that call does not come back until the app's run
// is over.
Simulator::Result Simulator::runLaunch(const SimulatorOptions& options, std::vector<ScriptStep> steps,
                                       const AppEntry& entry, std::ostream& out, std::ostream& err) {
    Result result;
    // Returns a copy of `result` as filled so far, so a failure after the app has run still
    // carries its outcomes, shots and clock.
    auto fail = [&](int code, const std::string& message) {
        err << "ov-simulator: " << message << std::endl;
        result.exitCode = code;
        return result;
    };
    // A launch that will shoot sets up the drawing stack while the app starts.
    if (std::any_of(steps.begin(), steps.end(), [](const ScriptStep& s) { return s.kind == StepKind::Shot; })) {
        const auto [canvasWidth, canvasHeight] =
            SimulatorScreen::pixelSize(options.screen, options.scale);
        RenderWarmUp::start(options.scale, canvasWidth, canvasHeight);
    }
    // The app's threads (the dispatch pool, transfers, stores) allocate a
    // little each: they share the heaps made so far (the warm-up workers'
    // own ones included) and one more, instead of one new heap per thread.
    ProcessHeap::shareThreadArenas(kSimulatorNewThreadArenas);
    Sandbox::setRoot(options.sandboxRoot());
    // The demo's hosts first: the IM app asks its platform for tokens there.
    std::string error;
    std::function<std::string()> imAccountTicket;
    if (!options.demoPorts.empty()) {
        if (!DemoPortFile::apply(options.demoPorts, &error)) return fail(kExitUsage, error);
        // A trial read: a missing or unreadable ticket ends the launch here with a usage error,
        // before the app starts.
        if (!DemoPortFile::imAccountTicket(options.demoPorts, &error)) return fail(kExitUsage, error);
        // Read at each grant: the backend writes a fresh ticket before the old one ends.
        imAccountTicket = [ports = options.demoPorts] {
            // During the run there is nobody to report a failed read to, so the message is dropped
            // and the grant gets an empty ticket.
            std::string unreadable;
            return DemoPortFile::imAccountTicket(ports, &unreadable).value_or(std::string());
        };
    }
    applyDeviceSettings(options, imAccountTicket);

    auto screen = UIScreen::mainScreen();
    screen->setBounds(CGRect{0, 0, options.screen.width, options.screen.height});
    screen->setScale(options.scale);
    // The app picks fonts and sizes by the device's model, so the model follows the screen.
    UIDevice::currentDevice()->becomeModelForScreen(options.screen, options.scale);

    RunLoop& loop = RunLoop::main();
    loop.adoptCurrentThread();
    std::unique_ptr<SharedClock> sharedClock;
    // After a `relaunch`, virtualClockStart holds the time at which the previous launch ended, so
    // the app sees time continue. A first launch without a given start at 1000.7 begins at 1000.
    if (options.virtualTime) {
        // Starts at the current whole second, then moves only with the script.
        loop.useVirtualClock(options.virtualClockStart.value_or(std::floor(RealClock().now())));
        // The shared clock gets the starting time before the app runs; from then on the runner's
        // clockMoved callback keeps it in step. With the real clock it is not opened, and
        // clockMoved stays empty.
        if (!options.sharedClock.empty()) {
            sharedClock = SharedClock::open(options.sharedClock, &error);
            if (!sharedClock) return fail(kExitUsage, error);
            sharedClock->set(loop.now());
        }
    } else {
        loop.useRealClock();
    }

    ScriptRunner::Config config;
    config.outDir = options.outDir;
    config.scale = options.scale;
    config.echo = &out;
    config.errors = &err;
    config.settleNetworkOnWait = options.virtualTime;
    if (options.settleOnQuietTime) config.settle = ScriptRunner::Settle::QuietTime;
    // The callback holds a bare pointer, so `sharedClock` must outlive the run: it is declared at
    // function level and must not be reset or moved from while steps can still run.
    if (sharedClock) config.clockMoved = [clock = sharedClock.get()](double now) { clock->set(now); };
    if (!options.demoPorts.empty()) {
        std::ifstream portFile(options.demoPorts);
        std::stringstream portText;
        portText << portFile.rdbuf();
        std::string portError;
        // Gives `open-link` addresses their "${name}" values. If the text does not parse, the
        // launch goes on with no variables.
        if (auto ports = DemoPortFile::parse(portText.str(), &portError)) config.linkVariables = *ports;
    }
    auto runner = ScriptRunner::create(std::move(steps), config);
    // This only posts the steps; they run once the app's entry runs the main loop. Stopping the
    // loop after the last step or first failure is what lets `entry` return. The code passed in is
    // ignored because the runner keeps it for the end of this function.
    runner->start([](int) { RunLoop::main().stop(); });

    // The entry has the shape of C's main: a writable program name and a null after the last
    // argument. The string is a local that stays alive for the whole call.
    std::string programName = "ov-simulator";
    char* argv[] = {programName.data(), nullptr};
    const int appCode = entry(1, argv);

    result.outcomes = runner->outcomes();
    result.shots = runner->shots();
    // Left unset on the real clock, which tells the caller that there is no time to carry into the
    // next launch.
    if (loop.isVirtual()) result.clockAtEnd = loop.now();
    // The loop ended without the runner finishing. A nonzero code from the entry is passed on as
    // the exit code; a zero code becomes kExitStepFailed, so an app that quits early cannot look
    // like a success. Once the runner has finished, its own code counts and appCode is ignored.
    if (!runner->isFinished()) {
        return fail(appCode != 0 ? appCode : kExitStepFailed,
                    appCode != 0 ? "the app did not start (its entry returned " + std::to_string(appCode) + ")"
                                 : "the app stopped before the script ended");
    }
    result.exitCode = runner->exitCode();
    return result;
}

// Forks, runs one launch in the child and rebuilds its Result in the parent. The child's memory is
// a separate copy, so whatever the parent needs has to travel in the JSON report; a field added to
// Result or StepOutcome must be written and read here too, or it is lost after a `relaunch`.
Simulator::Result Simulator::runInChildProcess(const SimulatorOptions& options, std::vector<ScriptStep> steps,
                                               const AppEntry& entry, const Streams& streams, std::ostream& out,
                                               std::ostream& err) {
    Result result;
    int channel[2];
    if (::pipe(channel) != 0) {
        err << "ov-simulator: cannot start the app again: " << std::strerror(errno) << std::endl;
        result.exitCode = kExitStepFailed;
        return result;
    }
    // The fork copies unwritten stream buffers, and the child flushes its own copy before leaving,
    // so text still pending here would be printed twice.
    out.flush();
    err.flush();
    // No warm-up thread may hold a lock across the fork.
    RenderWarmUp::finish();
    PictureWarmUp::stop();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // The launch ends with the simulator, however that is stopped: nothing
        // else would wait for it, and it would go on with the script alone.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Covers a parent that died between the fork and the prctl call: the death signal would
        // then never come. A changed parent id shows that this has happened.
        if (::getppid() != parent) ::_exit(kExitStepFailed);
        // The child is the launched app. Echoes go straight to the process's
        // own output, or back to the caller's streams through the pipe.
        ::close(channel[0]);
        // When the caller supplied a stream, the child could write only to its own copy of it, so
        // the text is captured and sent in the report. Otherwise the echoes appear live and the
        // captured string stays empty.
        std::ostringstream capturedOut, capturedErr;
        std::ostream& childOut = streams.out ? static_cast<std::ostream&>(capturedOut) : std::cout;
        std::ostream& childErr = streams.err ? static_cast<std::ostream&>(capturedErr) : std::cerr;
        Result launch = runLaunch(options, std::move(steps), entry, childOut, childErr);
        Value report{{"exitCode", launch.exitCode},
                     {"shots", launch.shots},
                     {"clockAtEnd", launch.clockAtEnd ? Value(*launch.clockAtEnd) : Value()},
                     {"out", capturedOut.str()},
                     {"err", capturedErr.str()},
                     {"outcomes", Value::array()}};
        for (const auto& o : launch.outcomes) {
            report["outcomes"].push_back(Value{
                {"line", o.line}, {"source", o.source}, {"ok", o.ok}, {"message", o.message}, {"clock", o.clock}});
        }
        // The next launch reads what this one stored.
        BackgroundFileWriter::waitForAll();
        // _exit skips the usual flush of the standard streams, so buffered echoes would be lost
        // without this.
        std::cout.flush();
        std::cerr.flush();
        // Sent last, after the stored files are complete: the parent takes a whole report as the
        // sign that the launch finished.
        writeAll(channel[1], report.dump());
        ::close(channel[1]);
        // The app's queues and singletons are never torn down: leave at once.
        ::_exit(0);
    }
    ::close(channel[1]);
    // Only the parent gets this far, since the child leaves through _exit. A negative id means
    // that no child exists, so there is nothing to read or wait for.
    if (child < 0) {
        ::close(channel[0]);
        err << "ov-simulator: cannot start the app again: " << std::strerror(errno) << std::endl;
        result.exitCode = kExitStepFailed;
        return result;
    }
    // Read before waiting: a report larger than the pipe's buffer blocks the child until someone
    // reads, and a parent already in waitpid would then wait forever.
    const std::string bytes = readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    // Collects the ended child so that it does not remain as a zombie; a wait interrupted by a
    // signal is repeated. The status serves only to name a fatal signal below, as the script's own
    // result is in the report.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const Value report = JsonReader::parse(bytes).value_or(Value());
    // A child that crashed or was killed leaves an empty or cut-off report, which parses to
    // nothing and lands here as a null value.
    if (!report.is_object() || !report.contains("exitCode")) {
        err << "ov-simulator: the app ended without finishing its launch"
            << (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : std::string()) << std::endl;
        result.exitCode = kExitStepFailed;
        return result;
    }
    out << report.value("out", std::string());
    err << report.value("err", std::string());
    result.exitCode = report.value("exitCode", kExitStepFailed);
    for (const auto& shot : report["shots"]) result.shots.push_back(shot.get<std::string>());
    // The child writes null for a launch on the real clock, so presence of the key alone is not
    // enough.
    if (report.contains("clockAtEnd") && report["clockAtEnd"].is_number()) {
        result.clockAtEnd = report["clockAtEnd"].get<double>();
    }
    for (const auto& o : report["outcomes"]) {
        // The values fill StepOutcome by position: line, source, ok, message, clock. Reordering
        // that struct's fields means changing this list as well.
        result.outcomes.push_back({o.value("line", 0), o.value("source", std::string()), o.value("ok", false),
                                   o.value("message", std::string()), o.value("clock", 0.0)});
    }
    return result;
}

// Checks the script and the port file before it deletes anything, so a typing error in the script
// costs neither the sandbox nor the earlier shots. These checks, and a failed wipe or clearing,
// return kExitUsage without starting the app.
Simulator::Result Simulator::run(const SimulatorOptions& options, const AppEntry& entry, Streams streams) {
    std::istream& in = streams.in ? *streams.in : std::cin;
    std::ostream& out = streams.out ? *streams.out : std::cout;
    std::ostream& err = streams.err ? *streams.err : std::cerr;
    Result result;
    auto fail = [&](int code, const std::string& message) {
        err << "ov-simulator: " << message << std::endl;
        result.exitCode = code;
        return result;
    };

    const std::string scriptPath = options.script.empty() ? defaultTourPath().string() : options.script;
    std::string error;
    auto text = readScript(scriptPath, in, &error);
    if (!text) return fail(kExitUsage, error);
    auto script = ScriptParser::parse(*text);
    if (script.error) {
        const std::string name = scriptPath == "-" ? "<stdin>" : scriptPath;
        return fail(kExitUsage, name + ":" + std::to_string(script.error->line) + ": " + script.error->message);
    }
    if (!options.demoPorts.empty() && !fs::is_regular_file(options.demoPorts)) {
        return fail(kExitUsage, "no demo backend port file at " + options.demoPorts.string());
    }

    const fs::path sandbox = options.sandboxRoot();
    // Wiping and clearing happen once, ahead of the first launch. Done per launch, they would
    // erase the data a `relaunch` is meant to find again and the shots that earlier launches took.
    if (options.fresh && !wipeSandbox(sandbox, &error)) return fail(kExitUsage, error);
    if (options.clearEarlierShots && !ScreenShooter::clearEarlierShots(options.outDir, &error)) {
        return fail(kExitUsage, error);
    }

    auto launches = splitLaunches(std::move(script.steps));
    // One launch means that the script has no `relaunch`, so the app can run right here without a
    // fork.
    if (launches.size() == 1) {
        result = runLaunch(options, std::move(launches.front()), entry, out, err);
    } else {
        // Every launch is a process of its own, as on a phone: the app's
        // singletons, queues and caches start empty; the sandbox stays, and
        // the device's clock goes on from where the last launch left it.
        SimulatorOptions launchOptions = options;
        for (auto& steps : launches) {
            Result launch = runInChildProcess(launchOptions, std::move(steps), entry, streams, out, err);
            // If a launch ends at 1005 on the virtual clock, the next one starts at 1005. On the
            // real clock there is no value and the start option stays as it was.
            if (launch.clockAtEnd) launchOptions.virtualClockStart = launch.clockAtEnd;
            result.clockAtEnd = launch.clockAtEnd;
            result.outcomes.insert(result.outcomes.end(), launch.outcomes.begin(), launch.outcomes.end());
            result.shots.insert(result.shots.end(), launch.shots.begin(), launch.shots.end());
            // The code of the last launch that ran becomes the result. A `relaunch` ends its
            // launch with success, so the loop goes on; any other code leaves the remaining
            // launches unrun.
            result.exitCode = launch.exitCode;
            if (launch.exitCode != kExitSuccess) break;
        }
    }
    // Also printed after a failed step, since the shots taken before it are on disk. If the
    // absolute path cannot be worked out, the folder is shown as given.
    if (!result.shots.empty()) {
        std::error_code ec;
        fs::path where = fs::absolute(options.outDir, ec);
        out << "shots and text trees (" << result.shots.size() << "): " << (ec ? options.outDir : where).string()
            << std::endl;
    }
    return result;
}

// Wrong arguments print the reason and the usage to the error stream and return 2; asking for help
// prints the usage to standard output and returns 0.
int Simulator::main(int argc, char** argv, const AppEntry& entry) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = SimulatorOptions::parse(arguments, &error);
    if (!options) {
        std::cerr << "ov-simulator: " << error << "\n\n" << SimulatorOptions::usage();
        return kExitUsage;
    }
    if (options->help) {
        std::cout << SimulatorOptions::usage();
        return kExitSuccess;
    }
    // Set here and not by the parser, so callers that use run() directly decide for themselves
    // whether old shots are removed.
    options->clearEarlierShots = true;
    // Empty Streams select the process's own input and outputs, which also lets relaunched
    // children echo live.
    return run(*options, entry, Streams{}).exitCode;
}

}  // namespace simulator
