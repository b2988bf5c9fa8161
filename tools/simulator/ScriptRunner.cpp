#include "simulator/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

#include "core/BackgroundWork.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/capture/CameraScene.h"
#include "device/qrcode/QRCodeGenerator.h"
#include "foundation/NSURL.h"
#include "network/http/HTTPOperationQueue.h"
#include "render/RenderWarmUp.h"
#include "simulator/ScriptParser.h"
#include "simulator/SimulatorScreen.h"
#include "device/location/CLGeocoder.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "foundation/NSDate.h"
#include "device/location/CLPlacemark.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"

namespace simulator {
namespace {

// True when a shot comes after step `index` with only expectations and waits
// between: the screen as it is now is most likely what that shot draws.
bool shotFollowsWithoutInput(const std::vector<ScriptStep>& steps, std::size_t index) {
    for (std::size_t next = index + 1; next < steps.size(); ++next) {
        if (steps[next].kind == StepKind::Shot) return true;
        if (steps[next].kind != StepKind::Expect && steps[next].kind != StepKind::Wait) return false;
    }
    return false;
}

// Texts listed after a failed `expect`, so that the reader sees what is there instead.
constexpr std::size_t kMaxListedTexts = 20;

std::string textsOnScreen() {
    std::vector<std::string> texts;
    for (const auto& window : SimulatorScreen::visibleWindows()) {
        for (const auto& view : UITestDriver(window).findAll([](const UIView& v) {
                 return !UITestDriver::textsOf(v).empty();
             })) {
            for (const auto& text : UITestDriver::textsOf(*view)) texts.push_back(text);
        }
    }
    if (texts.empty()) return "no text is on screen";
    std::string out = "on screen:";
    for (std::size_t i = 0; i < texts.size() && i < kMaxListedTexts; ++i) out += " " + ScriptParser::quote(texts[i]);
    if (texts.size() > kMaxListedTexts) out += " ...";
    return out;
}

bool isUncovered(const SimulatorScreen::Found& found, const std::string& what, std::string* message) {
    if (auto above = SimulatorScreen::coveringWindow(found)) {
        *message = what + " is covered by a window above it (" + above->className() + ")";
        return false;
    }
    return true;
}

// `text` or `identifier` names the part of the view the finger goes to (a segment).
bool tapFound(const SimulatorScreen::Found& found, const std::string& what, std::string* message,
              const std::string& text, const std::string& identifier = {}) {
    if (!isUncovered(found, what, message)) return false;
    UITestDriver driver(found.window);
    const auto point = !text.empty() ? driver.textPoint(*found.view, text)
                                     : driver.identifierPoint(*found.view, identifier);
    if (!(point ? driver.tapPoint(*point) : driver.tap(found.view))) {
        *message = what + " is on screen but could not be touched";
        return false;
    }
    return true;
}

// A swipe across the middle of the screen, from 80 % to 20 % of its extent.
std::pair<CGPoint, CGPoint> swipePoints(SwipeDirection direction) {
    const CGRect b = UIScreen::mainScreen()->bounds();
    const CGFloat w = b.width(), h = b.height();
    switch (direction) {
        case SwipeDirection::Left: return {{w * 0.8, h / 2}, {w * 0.2, h / 2}};
        case SwipeDirection::Right: return {{w * 0.2, h / 2}, {w * 0.8, h / 2}};
        case SwipeDirection::Up: return {{w / 2, h * 0.8}, {w / 2, h * 0.2}};
        case SwipeDirection::Down: return {{w / 2, h * 0.2}, {w / 2, h * 0.8}};
    }
    return {};
}

// The former settle rule, kept to compare tours: runs what is due until no
// HTTP transfer is in flight and nothing more is due for 200 ms in a row.
bool settleOnQuietTime(double realTimeout) {
    constexpr int kQuietPolls = 40;
    constexpr auto kPoll = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeout);
    int quiet = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::size_t ran = RunLoop::main().runDue();
        if (ran == 0 && HTTPOperationQueue::transfersInFlightInProcess() == 0) {
            if (++quiet >= kQuietPolls) return true;
        } else {
            quiet = 0;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// Runs what is due now until nothing is due now, no block waits or runs on a
// dispatch queue's threads and no HTTP transfer is in flight (the HTTP client,
// the image cache, web view loads): an answer's handler may start the next
// request, and the image cache checks its disk and stores downloads on the
// global queue before and after a transfer. Woken by those events, never by
// polling. False when `realTimeout` passed first.
bool settleOnEvents(double realTimeout) {
    using steady = std::chrono::steady_clock;
    BackgroundWork::Watcher watcher;
    RunLoop& loop = RunLoop::main();
    const auto deadline = steady::now() + std::chrono::duration_cast<steady::duration>(
                                              std::chrono::duration<double>(realTimeout));
    for (;;) {
        const std::uint64_t seen = BackgroundWork::generation();
        if (loop.runDue() > 0) continue;
        const auto next = loop.nextDueTime();
        const double untilDue = next ? *next - loop.now() : realTimeout;
        if (untilDue <= 0) continue;
        // Every picture on screen has been shown or has failed: a load ends
        // with a block on the main run loop, so this holds once the work is done.
        if (BackgroundWork::inProgress() == 0 && SimulatorScreen::picturesAwaited() == 0) return true;
        if (steady::now() >= deadline) return false;
        // On the real clock a timer falls due without an event.
        auto wakeAt = deadline;
        if (next && !loop.isVirtual()) {
            wakeAt = std::min(wakeAt, steady::now() + std::chrono::duration_cast<steady::duration>(
                                                          std::chrono::duration<double>(untilDue)));
        }
        BackgroundWork::waitForEvent(seen, wakeAt);
    }
}

// Work on background queues (a database read, say) takes real time even on
// the virtual clock: an expected text gets that long to appear, while what
// falls due on the main run loop runs and the clock stands still.
constexpr double kExpectGraceSeconds = 5;

// Runs what falls due on the main run loop, without moving the clock, until
// the screen meets `condition` or `realTimeout` passed (false). Looks again
// whenever something happens (a block posted to the main run loop, a piece of
// background work ended, or on the real clock a timer falls due) instead of
// polling: the screen changes only by work on the main loop.
bool awaitScreen(const std::function<bool()>& condition, double realTimeout) {
    using steady = std::chrono::steady_clock;
    BackgroundWork::Watcher watcher;
    RunLoop& loop = RunLoop::main();
    const auto deadline = steady::now() + std::chrono::duration_cast<steady::duration>(
                                              std::chrono::duration<double>(realTimeout));
    for (;;) {
        const std::uint64_t seen = BackgroundWork::generation();
        loop.runDue();
        if (condition()) return true;
        if (steady::now() >= deadline) return false;
        auto wakeAt = deadline;
        if (const auto next = loop.nextDueTime(); next && !loop.isVirtual()) {
            const auto untilDue = std::chrono::duration<double>(std::max(0.0, *next - loop.now()));
            wakeAt = std::min(wakeAt, steady::now() + std::chrono::duration_cast<steady::duration>(untilDue));
        }
        BackgroundWork::waitForEvent(seen, wakeAt);
    }
}

// The nearest scroll view holding `view` that does not show its centre, and
// how far its content has to move to show all of it (content coordinates);
// none when every scroll view around it shows its centre or can move no further.
struct NeededScroll {
    Ref<UIScrollView> scrollView;
    CGPoint delta;
};

CGFloat scrollDeltaAlong(CGFloat minShown, CGFloat maxShown, CGFloat min, CGFloat max) {
    if (min < minShown) return min - minShown;
    if (max > maxShown) return std::min(max - maxShown, min - minShown);
    return 0;
}

std::optional<NeededScroll> neededScroll(const Ref<UIView>& view, const UIWindow& window) {
    for (auto ancestor = view->superview(); ancestor; ancestor = ancestor->superview()) {
        auto scrollView = std::dynamic_pointer_cast<UIScrollView>(ancestor);
        if (!scrollView || !scrollView->isScrollEnabled()) continue;
        const CGRect target = view->convertRect(view->bounds(), scrollView);
        const CGRect shown = scrollView->bounds().intersection(window.convertRect(window.bounds(), scrollView));
        // A finger reaches it already: the screen stays as it is.
        if (shown.contains(target.center())) continue;
        const CGPoint offset = scrollView->contentOffset();
        const CGPoint least = scrollView->minimumContentOffset(), most = scrollView->maximumContentOffset();
        const CGFloat dx = scrollDeltaAlong(shown.minX(), shown.maxX(), target.minX(), target.maxX());
        const CGFloat dy = scrollDeltaAlong(shown.minY(), shown.maxY(), target.minY(), target.maxY());
        const CGPoint delta{std::clamp(offset.x + dx, least.x, std::max(least.x, most.x)) - offset.x,
                            std::clamp(offset.y + dy, least.y, std::max(least.y, most.y)) - offset.y};
        if (std::fabs(delta.x) >= 1 || std::fabs(delta.y) >= 1) return NeededScroll{scrollView, delta};
    }
    return std::nullopt;
}

// A slow finger path that rests before letting go: no momentum, the content
// moves by the path.
std::vector<CGPoint> restingPath(CGPoint from, CGPoint to) {
    std::vector<CGPoint> path;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const CGFloat t = static_cast<CGFloat>(i) / steps;
        path.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    for (int i = 0; i < 6; ++i) path.push_back(to);
    return path;
}

// A list makes only the rows it shows: where nothing holds the text yet, the
// largest scroll view of the front-most window that can still move its
// content on (up, or back down when `back`), and how far (most of what it shows).
std::optional<NeededScroll> scrollFurther(bool back) {
    auto windows = SimulatorScreen::visibleWindows();
    if (windows.empty()) return std::nullopt;
    const auto& window = windows.back();
    const auto room = [back](const UIScrollView& scrollView) {
        return back ? scrollView.contentOffset().y - scrollView.minimumContentOffset().y
                    : scrollView.maximumContentOffset().y - scrollView.contentOffset().y;
    };
    std::optional<NeededScroll> largest;
    CGFloat largestArea = 0;
    for (const auto& view : UITestDriver(window).findAll([&](const UIView& v) {
             const auto* scrollView = dynamic_cast<const UIScrollView*>(&v);
             return scrollView && scrollView->isScrollEnabled() && room(*scrollView) >= 1;
         })) {
        auto scrollView = std::static_pointer_cast<UIScrollView>(view);
        const CGRect shown = scrollView->convertRect(scrollView->bounds(), nullptr).intersection(window->bounds());
        if (shown.width() * shown.height() <= largestArea) continue;
        largestArea = shown.width() * shown.height();
        const CGFloat distance = std::min(room(*scrollView), shown.height() * 0.7);
        largest = NeededScroll{scrollView, CGPoint{0, back ? -distance : distance}};
    }
    return largest;
}

// Drags the scroll views around the text, nearest first, until it shows, as
// a person scrolls to what they look for; nothing when it shows already.
bool scrollTo(const ScriptStep& step, std::string* message) {
    constexpr int kMostDrags = 24;
    const bool byText = step.kind == StepKind::ScrollTo;
    const std::string named = byText ? ScriptParser::quote(step.argument) : "#" + step.argument;
    bool back = false;
    for (int drags = 0;; ++drags) {
        auto found = byText ? SimulatorScreen::findTextScrolledAway(step.argument)
                            : SimulatorScreen::findIdentifierScrolledAway(step.argument);
        auto needed = found ? neededScroll(found.view, *found.window) : scrollFurther(back);
        // Past the end of the list, back up to its top: the text may lie above.
        if (!found && !needed && !back) needed = scrollFurther(back = true);
        if (!found && !needed) {
            *message = "nothing shows " + named + ", on screen, scrolled away, further down or further up";
            return false;
        }
        if (!found) found.window = SimulatorScreen::visibleWindows().back();
        if (!needed) {
            const bool shown = byText ? SimulatorScreen::showsText(step.argument)
                                      : static_cast<bool>(SimulatorScreen::findIdentifier(step.argument));
            if (shown) return true;
            *message = named + " lies outside the screen where nothing scrolls it in";
            return false;
        }
        if (drags == kMostDrags) {
            *message = named + " still not shown after " + std::to_string(kMostDrags) + " drags";
            return false;
        }
        // The finger moves against the content, at most 70 % of the shown part a drag.
        const auto& scrollView = needed->scrollView;
        const CGRect shown = scrollView->convertRect(scrollView->bounds(), nullptr).intersection(found.window->bounds());
        const CGPoint centre = shown.center();
        const CGFloat dx = std::clamp(needed->delta.x, -shown.width() * 0.35, shown.width() * 0.35);
        const CGFloat dy = std::clamp(needed->delta.y, -shown.height() * 0.35, shown.height() * 0.35);
        if (!UITestDriver(found.window)
                 .drag(restingPath({centre.x + dx, centre.y + dy}, {centre.x - dx, centre.y - dy}), 0.05)) {
            *message = "nothing is under the finger that would scroll to " + named;
            return false;
        }
    }
}

}  // namespace

namespace {
ScriptRunner::LinkOpener& scriptLinkOpenerSlot() {
    static ScriptRunner::LinkOpener opener;
    return opener;
}
}  // namespace

void ScriptRunner::setLinkOpener(LinkOpener opener) { scriptLinkOpenerSlot() = std::move(opener); }

const ScriptRunner::LinkOpener& ScriptRunner::linkOpener() { return scriptLinkOpenerSlot(); }

std::shared_ptr<ScriptRunner> ScriptRunner::create(std::vector<ScriptStep> steps, Config config) {
    return std::shared_ptr<ScriptRunner>(new ScriptRunner(std::move(steps), std::move(config)));
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, Config config)
    : steps_(std::move(steps)), config_(std::move(config)), shooter_(config_.outDir, config_.scale) {}

std::ostream& ScriptRunner::echo() const { return config_.echo ? *config_.echo : std::cout; }

std::ostream& ScriptRunner::errors() const { return config_.errors ? *config_.errors : std::cerr; }

void ScriptRunner::start(std::function<void(int)> finished) {
    onFinished_ = std::move(finished);
    std::weak_ptr<ScriptRunner> weak = weak_from_this();
    // Posted twice so that the first step comes after what the app's launch
    // posted for "now".
    RunLoop::main().post([weak] {
        RunLoop::main().post([weak] {
            if (auto self = weak.lock()) self->runStep(0);
        });
    });
}

void ScriptRunner::runStep(std::size_t index) {
    if (finished_) return;
    if (index >= steps_.size()) {
        finish(kExitSuccess);
        return;
    }
    const ScriptStep& step = steps_[index];
    echo() << "[" << step.line << "] " << step.source << std::endl;
    tellClock();
    std::string message;
    const bool ok = perform(step, &message);
    outcomes_.push_back({step.line, step.source, ok, message, RunLoop::main().now()});
    if (!ok) {
        errors() << "line " << step.line << ": " << step.source << ": " << message << std::endl;
        finish(kExitStepFailed);
        return;
    }
    if (!message.empty()) echo() << "    " << message << std::endl;
    if (step.kind == StepKind::Relaunch) {
        endedForRelaunch_ = true;
        finish(kExitSuccess);
        return;
    }
    // Its pictures are converted and its texts shaped on workers (when the
    // run draws) while the steps up to that shot run, instead of at the shot.
    if (shotFollowsWithoutInput(steps_, index)) {
        for (const auto& window : SimulatorScreen::visibleWindows()) RenderWarmUp::prepareShown(*window);
    }
    std::weak_ptr<ScriptRunner> weak = weak_from_this();
    // A settled wait has moved the clock itself.
    const bool clockMoved = config_.settleNetworkOnWait && config_.settle == Settle::Events;
    const double delay = step.kind == StepKind::Wait && !clockMoved ? step.seconds : 0;
    RunLoop::main().postAfter(delay, [weak, index] {
        if (auto self = weak.lock()) self->runStep(index + 1);
    });
}

bool ScriptRunner::perform(const ScriptStep& step, std::string* message) {
    auto app = UIApplication::sharedApplication();
    const std::string quoted = ScriptParser::quote(step.argument);
    switch (step.kind) {
        case StepKind::TapText: {
            auto found = SimulatorScreen::findText(step.argument);
            if (!found && step.ifShown) {
                *message = "nothing on screen shows " + quoted + ", so nothing was tapped";
                return true;
            }
            if (!found) {
                *message = "nothing on screen shows " + quoted + "; " + textsOnScreen();
                return false;
            }
            return tapFound(found, quoted, message, step.argument);
        }
        case StepKind::TapIdentifier: {
            auto found = SimulatorScreen::findIdentifier(step.argument);
            if (!found && step.ifShown) {
                *message = "no view on screen has the identifier " + step.argument + ", so nothing was tapped";
                return true;
            }
            if (!found) {
                *message = "no view on screen has the identifier " + step.argument;
                return false;
            }
            return tapFound(found, "#" + step.argument, message, {}, step.argument);
        }
        case StepKind::Hold: {
            auto found = SimulatorScreen::findIdentifier(step.argument);
            if (!found) {
                *message = "no view on screen has the identifier " + step.argument;
                return false;
            }
            if (!isUncovered(found, "#" + step.argument, message)) return false;
            if (!UITestDriver(found.window).longPress(found.view, step.seconds)) {
                *message = "#" + step.argument + " is on screen but could not be touched";
                return false;
            }
            return true;
        }
        case StepKind::Type:
            if (!UITestDriver().typeText(step.argument)) {
                *message = "nothing takes typed text (no text field is being edited)";
                return false;
            }
            return true;
        case StepKind::Swipe: {
            auto [from, to] = swipePoints(step.direction);
            auto windows = SimulatorScreen::visibleWindows();
            if (windows.empty() || !UITestDriver(windows.back()).swipe(from, to)) {
                *message = "nothing on screen is under the swipe";
                return false;
            }
            return true;
        }
        case StepKind::Drag: {
            // A slow move that rests before letting go: no momentum, the
            // content moves by the finger's path (60 % of the screen).
            auto [from, to] = swipePoints(step.direction);
            auto windows = SimulatorScreen::visibleWindows();
            if (windows.empty() || !UITestDriver(windows.back()).drag(restingPath(from, to), 0.05)) {
                *message = "nothing on screen is under the drag";
                return false;
            }
            return true;
        }
        case StepKind::Wait:
            if (!config_.settleNetworkOnWait) return true;
            if (config_.settle == Settle::QuietTime) {
                if (!settleOnQuietTime(kSettleSeconds)) *message = unansweredMessage();
            } else if (!waitSettled(step.seconds)) {
                *message = unansweredMessage();
            }
            return true;
        case StepKind::Relaunch:
            if (!settle(kSettleSeconds)) *message = unansweredMessage();
            return true;
        case StepKind::Back: {
            auto windows = SimulatorScreen::visibleWindows();
            if (windows.empty() || !UITestDriver(windows.back()).tapBackButton()) {
                *message = "no navigation bar on screen shows a back button";
                return false;
            }
            return true;
        }
        case StepKind::Background:
            if (app->applicationState() != UIApplicationState::Active) {
                *message = "the app is not active, so it cannot go to the background";
                return false;
            }
            app->simulateEnterBackground();
            return true;
        case StepKind::Foreground:
            if (app->applicationState() != UIApplicationState::Background) {
                *message = "the app is not in the background";
                return false;
            }
            app->simulateEnterForeground();
            return true;
        case StepKind::OpenURL: {
            auto url = NSURL::URLWithString(step.argument);
            if (!url) {
                *message = "not a URL: " + quoted;
                return false;
            }
            *message = std::string("the app ") + (app->deliverOpenURL(*url) ? "handled" : "did not handle") + " the URL";
            return true;
        }
        case StepKind::NotifyOpen: {
            auto payload = JsonReader::parse(step.argument);
            if (!payload || !payload->is_object()) {
                *message = "not a JSON object: " + quoted;
                return false;
            }
            app->openFromRemoteNotification(*payload);
            return true;
        }
        case StepKind::OpenLink: {
            const auto& opener = linkOpener();
            if (!opener) {
                *message = "this app opens no links";
                return false;
            }
            // Without the demo backend its ports are empty: the link then leads
            // nowhere and the page shows its failure, as on a phone offline.
            std::string unfilled;
            const std::string link = withPorts(step.argument, &unfilled);
            if (!opener(link)) {
                *message = "the app opened nothing for " + quoted;
                return false;
            }
            *message = "the app opened " + ScriptParser::quote(link) + (unfilled.empty() ? "" : " (no value for" + unfilled + ")");
            return true;
        }
        case StepKind::CameraShows: {
            std::string unfilled;
            const std::string text = withPorts(step.argument, &unfilled);
            CameraScene::show(QRCodeGenerator::imageForText(text, 300));
            *message = "the camera shows a code of " + ScriptParser::quote(text);
            return true;
        }
        case StepKind::Locate: {
            const auto comma = step.argument.find(',');
            const std::string city = step.argument.substr(0, comma);
            const std::string district = comma == std::string::npos ? "" : step.argument.substr(comma + 1);
            CLGeocoder::setStandInPlacemark(New<CLPlacemark>(city, city, district));
            // A fix as a device reports it: with a horizontal accuracy (10 m),
            // which the app's location tool requires.
            const int managers = CLLocationManager::deliverLocations({New<CLLocation>(
                CLLocationCoordinate2D{step.latitude, step.longitude}, 0, 10, -1, -1, -1, NSDate::now())});
            *message = "the position reached " + std::to_string(managers) + " location manager(s)";
            return true;
        }
        case StepKind::Expect:
            if (!SimulatorScreen::showsText(step.argument) &&
                !awaitScreen([&] { return SimulatorScreen::showsText(step.argument); }, kExpectGraceSeconds)) {
                *message = quoted + " is not on screen; " + textsOnScreen();
                return false;
            }
            return true;
        case StepKind::WaitGone: {
            bool settled = true;
            const auto waited = waitGone(step.argument, &settled);
            if (!waited) {
                *message = quoted + " still shows after " + std::to_string(int(kMostGoneSeconds)) + " s";
                if (!settled) *message += " (" + unansweredMessage() + ")";
                return false;
            }
            // Said only when it showed: the reader (and a test) sees that the step waited.
            if (*waited > 0) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%.2f", *waited);
                *message = quoted + " went after " + seconds + " s";
            }
            return true;
        }
        case StepKind::ScrollTo:
        case StepKind::ScrollToIdentifier:
            return scrollTo(step, message);
        case StepKind::Shot: {
            // The pictures the screen asked for are in the shot, shown or failed.
            const bool picturesArrived = SimulatorScreen::picturesAwaited() == 0 ||
                                         awaitScreen([] { return SimulatorScreen::picturesAwaited() == 0; },
                                                     kSettleSeconds);
            if (!shooter_.shoot(step.argument, message)) return false;
            shots_.push_back(step.argument);
            *message = "wrote " + shooter_.pngPath(step.argument).string() + " and " +
                       shooter_.textPath(step.argument).filename().string();
            if (!picturesArrived) *message += " (" + picturesUnarrivedMessage() + ")";
            return true;
        }
    }
    *message = "unknown step";
    return false;
}

std::string ScriptRunner::withPorts(std::string text, std::string* unfilled) const {
    for (std::size_t at = text.find("${"); at != std::string::npos; at = text.find("${", at)) {
        const std::size_t close = text.find('}', at);
        if (close == std::string::npos) break;
        const std::string name = text.substr(at + 2, close - at - 2);
        const auto value = config_.linkVariables.find(name);
        const std::string filled = value == config_.linkVariables.end() ? "" : value->second;
        if (filled.empty() && unfilled) *unfilled += " ${" + name + "}";
        text.replace(at, close - at + 1, filled);
        at += filled.size();
    }
    return text;
}

std::string ScriptRunner::unansweredMessage() {
    return "requests were still unanswered after " + std::to_string(int(kSettleSeconds)) + " s";
}

std::string ScriptRunner::picturesUnarrivedMessage() {
    return std::to_string(SimulatorScreen::picturesAwaited()) + " picture(s) still on their way after " +
           std::to_string(int(kSettleSeconds)) + " s";
}

bool ScriptRunner::settle(double realTimeout) const {
    return config_.settle == Settle::QuietTime ? settleOnQuietTime(realTimeout) : settleOnEvents(realTimeout);
}

void ScriptRunner::tellClock() const {
    if (config_.clockMoved) config_.clockMoved(RunLoop::main().now());
}

bool ScriptRunner::waitSettled(double seconds, const std::function<bool()>& until) const {
    RunLoop& loop = RunLoop::main();
    const double target = loop.now() + seconds;
    for (;;) {
        const bool settled = settle(kSettleSeconds);
        if (until && until()) return settled;
        if (!settled) break;
        const auto next = loop.nextDueTime();
        if (!next || *next > target) {
            loop.advance(std::max(0.0, target - loop.now()));
            tellClock();
            return true;
        }
        loop.advance(std::max(0.0, *next - loop.now()));
        tellClock();
    }
    // What did not settle in time: the clock moves on as on a phone.
    loop.advance(std::max(0.0, target - loop.now()));
    tellClock();
    return false;
}

std::optional<double> ScriptRunner::waitGone(const std::string& text, bool* settled) const {
    const auto gone = [&] { return !SimulatorScreen::showsText(text); };
    RunLoop& loop = RunLoop::main();
    const double start = loop.now();
    if (loop.isVirtual()) {
        *settled = waitSettled(kMostGoneSeconds, gone);
        if (!gone()) return std::nullopt;
        return loop.now() - start;
    }
    *settled = settle(kSettleSeconds);
    if (gone()) return 0.0;
    // On the real clock what hides the text falls due by itself.
    if (!awaitScreen(gone, kMostGoneSeconds)) return std::nullopt;
    return loop.now() - start;
}

void ScriptRunner::finish(int code) {
    finished_ = true;
    exitCode_ = code;
    if (onFinished_) onFinished_(code);
}

}  // namespace simulator
