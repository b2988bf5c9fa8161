#pragma once
// Runs a script's steps on the main run loop, one at a time between the
// app's own events: each step is posted after the work that is due, and
// `wait` posts the next step that many seconds later on the run loop's clock
// (virtual or real). Each step is echoed with its line number. The first
// failing step (nothing to tap, an `expect` whose text is not on screen, a
// shot that cannot be written) ends the run with exit code 1. `relaunch`
// lets the app's requests finish and ends this launch's run with success;
// the simulator then starts the app again (Simulator.h).
//
// On the virtual clock, `wait` moves the clock to each next due time within
// the step only once the process has settled: nothing due now, no block on a
// dispatch queue's threads, no HTTP transfer in flight (real time, at most
// kSettleSeconds each) and no image view on screen awaits its picture. So a
// tour against the demo backend shows the same content on every run, and
// waits cost only the work they wait for. A shot first lets the pictures on
// screen arrive (shown or failed, at most kSettleSeconds of real time; the
// clock stands still meanwhile).
#include <filesystem>
#include <functional>
#include <map>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/ScreenShooter.h"
#include "simulator/ScriptStep.h"

namespace simulator {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitStepFailed = 1;
inline constexpr int kExitUsage = 2;

struct StepOutcome {
    int line = 0;
    std::string source;
    bool ok = false;
    // Why it failed, or what it observed (the app's answer to a URL).
    std::string message;
    // The run loop's clock when the step ended (a shot: when it was taken).
    double clock = 0;
};

class ScriptRunner : public std::enable_shared_from_this<ScriptRunner> {
public:
    // When the app counts as settled. QuietTime is the former rule (200 ms of
    // real time without events), kept to show that both give the same tour.
    enum class Settle { Events, QuietTime };

    struct Config {
        std::filesystem::path outDir = "out";
        CGFloat scale = 2;
        std::ostream* echo = nullptr;    // step echoes; null: std::cout
        std::ostream* errors = nullptr;  // failures; null: std::cerr
        bool settleNetworkOnWait = false;  // the virtual clock
        Settle settle = Settle::Events;
        // "${name}" in open-link addresses: the demo backend's ports by server name.
        std::map<std::string, std::string> linkVariables;
        // Told the run loop's time before each step and at each hop of a wait
        // (a backend that keeps the device's time); may be empty.
        std::function<void(double now)> clockMoved;
    };

    // Real seconds a settle waits at most for requests in flight.
    static constexpr double kSettleSeconds = 10;
    // Seconds of the run loop's clock a `wait-gone` waits at most.
    static constexpr double kMostGoneSeconds = 30;

    static std::shared_ptr<ScriptRunner> create(std::vector<ScriptStep> steps, Config config);

    // What the app does with a link met inside it (a link label, a push
    // payload, a banner): the host installs it; `open-link` steps call it.
    // True when a screen was opened.
    using LinkOpener = std::function<bool(const std::string& url)>;
    static void setLinkOpener(LinkOpener opener);
    static const LinkOpener& linkOpener();

    // Posts the run on the main run loop; `finished` gets the exit code after
    // the last step or the first failure.
    void start(std::function<void(int exitCode)> finished);

    bool isFinished() const { return finished_; }
    // The run ended at a `relaunch` step.
    bool endedForRelaunch() const { return endedForRelaunch_; }
    int exitCode() const { return exitCode_; }
    const std::vector<StepOutcome>& outcomes() const { return outcomes_; }
    // Names of the shots written, in order.
    const std::vector<std::string>& shots() const { return shots_; }
    const ScreenShooter& shooter() const { return shooter_; }

private:
    // The text with every "${name}" replaced by the demo backend's port (empty
    // when there is none, its name then added to `unfilled`).
    std::string withPorts(std::string text, std::string* unfilled) const;
    ScriptRunner(std::vector<ScriptStep> steps, Config config);
    void runStep(std::size_t index);
    // False with `message` set when the step failed; `message` may also carry
    // an observation of a step that passed.
    bool perform(const ScriptStep& step, std::string* message);
    void finish(int code);
    bool settle(double realTimeout) const;
    // Moves the clock by `seconds`, settling before each hop; stops early when
    // `until` (if given) holds after a settle. False when something did not
    // settle in time.
    bool waitSettled(double seconds, const std::function<bool()>& until = {}) const;
    // Moves the clock as `wait` does until nothing on screen shows `text`, at
    // most kMostGoneSeconds: how long it showed (0: it was not there once the
    // app settled); none when it still shows then. `settled` is false when
    // something did not settle in time.
    std::optional<double> waitGone(const std::string& text, bool* settled) const;
    void tellClock() const;
    static std::string unansweredMessage();
    static std::string picturesUnarrivedMessage();
    std::ostream& echo() const;
    std::ostream& errors() const;

    std::vector<ScriptStep> steps_;
    Config config_;
    ScreenShooter shooter_;
    std::function<void(int)> onFinished_;
    std::vector<StepOutcome> outcomes_;
    std::vector<std::string> shots_;
    bool finished_ = false;
    bool endedForRelaunch_ = false;
    int exitCode_ = kExitSuccess;
};

}  // namespace simulator
