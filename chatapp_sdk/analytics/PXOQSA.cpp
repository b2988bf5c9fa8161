/*
 * Collects usage statistics: page views, custom events, errors, accounts and active time become
 * event objects that are handed, with one serial queue, to a dispatcher. A tracking call typically
 * passes guardsPass, gets a session id from sessionCheck, fills in its event and gives it to
 * report. Begin calls store a start time, which the matching end call turns into a duration.
 * Events reported before the engine exists wait in a capped queue until the first report after its
 * creation. getInstance creates the engine once, and app state notifications then drive session
 * checks and interrupt the timing of the current page.
 */
#include "analytics/PXOQSA.h"

#include <atomic>
#include <cmath>

#include "analytics/PXOQSAAccountEvent.h"
#include "analytics/PXOQSAActiveEvent.h"
#include "analytics/PXOQSAAdditionEvent.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSACustomEvent.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAErrorEvent.h"
#include "analytics/PXOQSAGameUserEvent.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSAMonitorStatEvent.h"
#include "analytics/PXOQSAPageView.h"
#include "analytics/PXOQSAReportDispatcher.h"
#include "analytics/PXOQSASession.h"
#include "analytics/PXOQSASessionEnv.h"
#include "analytics/PXOQSAStore.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "uikit/UIApplication.h"

namespace {
// Held while the engine is created or torn down. The pointer below is atomic so that getInstance,
// exists and report can read it without this mutex.
std::mutex gQsaEngineCreation;
std::atomic<PXOQSA*> gQsaEngine{nullptr};

// Start times by page name or timing key. An entry lives from an accepted begin to its end, and
// the mutex guards the map.
struct QsaTimers {
    std::mutex mutex;
    std::map<std::string, std::uint32_t> starts;
};
QsaTimers& qsaPageTimers() {
    static QsaTimers timers;
    return timers;
}
QsaTimers& qsaEventTimers() {
    static QsaTimers timers;
    return timers;
}
// Set by the first timingBegin that reaches the map and read by timingEnd without the timer mutex,
// hence atomic. It stays true until resetForTesting, even when no timer is left.
std::atomic<bool> gQsaEventTimingBegun{false};

// Events reported while gQsaEngine was null, oldest at the front, so that report passes them on in
// their order of arrival.
struct QsaPending {
    std::mutex mutex;
    std::deque<std::shared_ptr<PXOQSAEvent>> events;
};
QsaPending& qsaPending() {
    static QsaPending pending;
    return pending;
}

std::mutex gQsaActiveMutex;
// 0 means that no active period is being timed; otherwise this is the start time with its
// fraction. Guarded by gQsaActiveMutex.
double gQsaActiveStart = 0;

// Drops the fraction, so 12.9 gives 12. The step through 64 bits matters: converting a double
// beyond the 32-bit range straight to uint32_t is undefined, while the integer conversion wraps.
std::uint32_t qsaEngineNow() { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(RunLoop::main().now())); }

// A string is taken without quotes, other values as compact JSON. The replace handler keeps dump
// from throwing on invalid UTF-8 in a nested string.
std::string qsaEngineValueText(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

void qsaEngineRegisterObservers(PXOQSA* engine) {
    auto& center = NSNotificationCenter::defaultCenter();
    // Earlier registrations go first, so that a repeated call does not make a handler run twice.
    // The lambdas hold a bare pointer, so the engine has to leave the center before it is deleted,
    // as resetForTesting does.
    center.removeObserver(engine);
    center.addObserver(engine, UIApplicationWillResignActiveNotification,
                       [engine](const NSNotification&) { engine->applicationWillResignActive(); });
    center.addObserver(engine, UIApplicationDidEnterBackgroundNotification,
                       [engine](const NSNotification&) { engine->applicationDidEnterBackground(); });
    center.addObserver(engine, UIApplicationDidBecomeActiveNotification,
                       [engine](const NSNotification&) { engine->applicationDidBecomeActive(); });
    center.addObserver(engine, UIApplicationWillEnterForegroundNotification,
                       [engine](const NSNotification&) { engine->applicationWillEnterForeground(); });
    center.addObserver(engine, UIApplicationWillTerminateNotification,
                       [engine](const NSNotification&) { engine->applicationWillTerminate(); });
}
}  // namespace

PXOQSA& PXOQSA::getInstance() {
    if (PXOQSA* engine = gQsaEngine.load()) return *engine;
    std::lock_guard<std::mutex> lock(gQsaEngineCreation);
    // Second look under the lock: another thread may have created the engine since the first load,
    // and a second engine would register observers of its own.
    if (PXOQSA* engine = gQsaEngine.load()) return *engine;
    // The constructor runs with this non-recursive mutex held, so nothing it calls may come back
    // to getInstance. Other threads see the pointer only once construction is complete.
    auto* engine = new PXOQSA();
    gQsaEngine = engine;
    return *engine;
}

bool PXOQSA::exists() { return gQsaEngine.load() != nullptr; }

// gQsaEngine is still null while this runs, so an event reported from here would wait in the
// pending queue. The observers come last, so that a notification finds the store already launched.
PXOQSA::PXOQSA() : taskQueue_(DispatchQueue::createSerial("VelmorAnalysis")) {
    PXOQSAHelper::getInstance().setQSAEnableFlag(true);
    auto& store = PXOQSAStore::getInstance();
    PXOQSADataConfigHolder::initSingleton(nullptr);
    PXOQSAHelper::getInstance().getUser();
    store.launch();
    if (PXOQSAConfig::getInstance().reportStrategy() == 3) store.sendCachedEvents(-1);
    qsaEngineRegisterObservers(this);
}

// The helper's flag is consulted only on request. The direct page methods pass false and so depend
// on statEnable alone.
bool PXOQSA::guardsPass(bool needsEnableFlag) {
    if (needsEnableFlag && !PXOQSAHelper::getInstance().checkQSAEnable()) return false;
    return PXOQSAConfig::getInstance().statEnable();
}

void PXOQSA::report(std::shared_ptr<PXOQSAEvent> event) {
    PXOQSA* engine = gQsaEngine.load();
    auto& pending = qsaPending();
    if (!engine) {
        PXOQSALog::debug("[WARN]QSA's init method is NOT invoked.");
        std::lock_guard<std::mutex> lock(pending.mutex);
        // At the limit the new event is dropped and the older ones stay.
        if (pending.events.size() < kMaxPendingEvents) pending.events.push_back(std::move(event));
        else PXOQSALog::debug("[ERROR]Too many cached sending events befor QSA started.");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(pending.mutex);
        // The backlog goes first, so older events reach the dispatcher before the new one.
        // Creating the engine does not send it; it waits for the next report.
        while (!pending.events.empty()) {
            PXOQSAReportDispatcher::dispatch(std::move(pending.events.front()), engine->taskQueue_);
            pending.events.pop_front();
        }
    }
    PXOQSAReportDispatcher::dispatch(std::move(event), engine->taskQueue_);
}

// Returns the session id for the caller's event. When the check starts a session, the session
// event is reported before this returns, so it precedes the event that the caller reports
// afterwards.
std::uint32_t PXOQSA::sessionCheck(bool renewing, const Key& appkey, bool realTime) {
    const PXOQSASession::Check check = PXOQSASession::shared().check(renewing);
    if (check.started) {
        // Strategy 3 sends the cached events when a session starts, as the constructor does when
        // the engine is created. A sid of 0 skips the sending but not the session event.
        if (check.sid != 0 && PXOQSAConfig::getInstance().reportStrategy() == 3)
            PXOQSAStore::getInstance().sendCachedEvents(-1);
        auto session = std::make_shared<PXOQSASessionEnv>();
        session->sid = check.sid;
        session->appkey = appkey;
        session->isRealTime = realTime;
        report(session);
        accountAddition(true, appkey, false);
    }
    return check.sid;
}

void PXOQSA::accountAddition(bool forced, const Key& appkey, bool realTime) {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    if (!PXOQSASession::shared().takeAdditionTurn(forced)) return;
    if (!PXOQSAConfig::getInstance().zk()) return;
    auto event = std::make_shared<PXOQSAAdditionEvent>();
    // Reads the current id instead of calling sessionCheck, because sessionCheck itself calls this
    // method.
    event->sid = PXOQSASession::shared().current();
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::startWithAppkey(const std::string& appkey) {
    auto& config = PXOQSAConfig::getInstance();
    if (!config.statEnable()) return;
    if (appkey.empty()) {
        PXOQSALog::debug("[ERROR]Failed to start qsa sdk with nil/empty appkey.");
        return;
    }
    const auto old = config.appkey();
    // Keys add up instead of replacing each other: starting with "A" and then with "B" leaves
    // "A|B" in the config.
    config.setAppkey(old ? *old + "|" + appkey : appkey);
    PXOQSALog::debug("QSA instance started");
    // The key is stored before the engine is made, so on a first start the constructor's launch of
    // the store already finds it in the config.
    getInstance();
    sessionCheck(true, std::nullopt, false);
}

bool PXOQSA::startWithAppkey(const std::string& appkey, const std::string& requiredSdkVersion) {
    // A positive result means that the required version is the newer one. Statistics are then
    // switched off in the config, so later calls stop at their statEnable test.
    if (PXOQSAConfig::compareVersions(requiredSdkVersion, PXOQSAConfig::kSdkVersion) > 0) {
        PXOQSALog::debug(std::string("[ERROR]Current SDK's version ") + PXOQSAConfig::kSdkVersion +
                         " is lower than expected " + requiredSdkVersion + ", use latest QSA SDK instead.");
        PXOQSAConfig::getInstance().setStatEnable(false);
        return false;
    }
    startWithAppkey(appkey);
    // The result covers the version test alone; the call above may still have refused an empty app
    // key.
    return true;
}

void PXOQSA::commitCachedStats(std::int32_t n) {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    if (!exists()) {
        PXOQSALog::debug("[WARN]QSA's init method is NOT invoked.");
        return;
    }
    // A negative count becomes -1, the value that the constructor and sessionCheck pass; 0 goes
    // through as 0.
    PXOQSAStore::getInstance().sendCachedEvents(n < 0 ? -1 : n);
}

void PXOQSA::trackPageViewBegin(const std::string& page, const Key& appkey) {
    if (!guardsPass(true)) return;
    if (page.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty page.");
    {
        auto& engine = getInstance();
        std::lock_guard<std::mutex> lock(engine.pageMutex_);
        // Remembered so that applicationWillResignActive can end this page's timing and
        // applicationDidBecomeActive can start it again.
        engine.qsaCurrentPage_ = page;
    }
    // pageMutex_ is released by now. trackDirectPageViewEnd takes the timer mutex first and
    // pageMutex_ inside it, so holding pageMutex_ across this call would reverse the order and
    // could deadlock.
    trackDirectPageViewBegin(page, appkey);
}

void PXOQSA::trackPageViewEnd(const std::string& page, const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    if (page.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty page.");
    trackDirectPageViewEnd(page, appkey, realTime);
    auto& engine = getInstance();
    std::lock_guard<std::mutex> lock(engine.pageMutex_);
    // Cleared even when no timer was found, as after applicationWillResignActive has already ended
    // it; otherwise the next activation would start timing a page that was left.
    engine.qsaCurrentPage_.reset();
}

void PXOQSA::trackDirectPageViewBegin(const std::string& page, const Key& appkey) {
    if (!guardsPass(false)) return;
    if (page.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty page.");
    PXOQSALog::debug("Trace begin page:" + page);
    accountAddition(false, appkey, false);
    auto& timers = qsaPageTimers();
    {
        std::lock_guard<std::mutex> lock(timers.mutex);
        // A second begin keeps the first start time, so the duration counts from there. Returning
        // here also skips the session check below.
        if (timers.starts.count(page)) {
            PXOQSALog::debug("[ERROR]Duplicate entry page " + page);
            return;
        }
        // The limit counts pages already open: with a limit of 2, the third begin is refused until
        // one of the two has ended.
        if (timers.starts.size() >= PXOQSAConfig::getInstance().maxParallelTimingEvents()) {
            PXOQSALog::debug("[ERROR]Too many parallel page events in memory.");
            return;
        }
        PXOQSALog::debug("set timedPageDis success," + page);
        timers.starts[page] = qsaEngineNow();
    }
    sessionCheck(true, appkey, false);
}

void PXOQSA::trackDirectPageViewEnd(const std::string& page, const Key& appkey, bool realTime) {
    if (!guardsPass(false)) return;
    if (page.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty page.");
    auto& engine = getInstance();
    auto& timers = qsaPageTimers();
    std::shared_ptr<PXOQSAPageView> event;
    {
        std::lock_guard<std::mutex> lock(timers.mutex);
        const auto it = timers.starts.find(page);
        if (it == timers.starts.end()) {
            PXOQSALog::debug("[ERROR]NULL entry for page:" + page);
            return;
        }
        event = std::make_shared<PXOQSAPageView>();
        event->page = page;
        {
            std::lock_guard<std::mutex> pageLock(engine.pageMutex_);
            // The referrer is the page whose timing ended last, not the one begun last: after
            // ending A and then B, the event for B refers to A.
            event->refer = engine.lastPage_;
            engine.lastPage_ = page;
        }
        // Runs with the page timer mutex held, so nothing that sessionCheck reaches may touch the
        // page timers.
        event->sid = sessionCheck(false, appkey, false);
        // Subtracted as signed 64-bit numbers because the clock may have been set back: start 100
        // and now 97 give -3, which is reported as 1, where unsigned arithmetic would give
        // 4294967293. An end within the same second also counts as 1.
        const auto elapsed = static_cast<std::int64_t>(qsaEngineNow()) - static_cast<std::int64_t>(it->second);
        event->duration = elapsed <= 0 ? 1 : static_cast<std::uint32_t>(elapsed);
        event->appkey = appkey;
        event->isRealTime = realTime;
        timers.starts.erase(it);
    }
    report(event);
}

void PXOQSA::trackActiveBegin() {
    if (!guardsPass(true)) return;
    std::lock_guard<std::mutex> lock(gQsaActiveMutex);
    if (gQsaActiveStart != 0) return PXOQSALog::debug("统计活动时间已经开始");
    gQsaActiveStart = RunLoop::main().now();
    PXOQSALog::debug("开始统计活动时间");
}

void PXOQSA::trackActiveEnd() {
    if (!guardsPass(true)) return;
    std::shared_ptr<PXOQSAActiveEvent> event;
    {
        std::lock_guard<std::mutex> lock(gQsaActiveMutex);
        if (gQsaActiveStart == 0) return PXOQSALog::debug("统计活动时间还没开始");
        const double elapsed = RunLoop::main().now() - gQsaActiveStart;
        // A clock set back by 3 seconds or more voids the measurement. A smaller step back is
        // tolerated and counted as 1: an elapsed time of -2.5 gives 1, and 4.7 gives 4.
        if (elapsed <= -3) {
            PXOQSALog::debug("统计活动时间异常,此次统计作废");
            gQsaActiveStart = 0;
            return;
        }
        event = std::make_shared<PXOQSAActiveEvent>();
        event->ts = static_cast<std::uint32_t>(static_cast<std::uint64_t>(gQsaActiveStart));
        const auto whole = static_cast<std::int64_t>(std::floor(elapsed));
        event->duration = whole < 1 ? 1 : static_cast<std::uint32_t>(whole);
        gQsaActiveStart = 0;
        PXOQSALog::debug("结束统计活动时间");
    }
    // The start time is already cleared and its mutex released, so a new active period can begin
    // while the session is checked.
    event->sid = sessionCheck(false, std::nullopt, false);
    report(event);
}

void PXOQSA::trackException(const std::string& description, const std::string& callStack, const Key& appkey,
                            bool realTime) {
    if (!guardsPass(true)) return;
    auto event = std::make_shared<PXOQSAErrorEvent>();
    event->error = description + "\n" + callStack;
    // attr tells the two sources of this event type apart: 1 here, 0 in trackError.
    event->attr = 1;
    // Recorded in the current session; the session itself is left as it is.
    event->sid = PXOQSASession::shared().current();
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::trackError(const std::string& error, const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    if (error.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty error.");
    auto event = std::make_shared<PXOQSAErrorEvent>();
    event->error = error;
    event->attr = 0;
    event->sid = sessionCheck(false, appkey, false);
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::trackCustomEvent(const std::optional<std::string>& eventId, const Value& args, const Key& appkey,
                              bool realTime) {
    if (!guardsPass(true)) return;
    // Only a missing id is refused; an empty one is reported, unlike in trackCustomKeyValueEvent.
    if (!eventId) return PXOQSALog::debug("[ERROR]Failed to trace nil event_id.");
    accountAddition(false, std::nullopt, false);
    auto event = std::make_shared<PXOQSACustomEvent>();
    event->eventID = *eventId;
    if (!args.is_null()) event->args = args;
    event->sid = sessionCheck(false, appkey, false);
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

// Builds the map key that ties an end to its begin, so both calls must pass the same id and
// values. Id "pay" with the list ["a", 1] gives "pay[a1", and with {"k": "v"} it gives "pay{kv";
// the bracket keeps the two kinds of timing apart. Values of the wrong shape add nothing after the
// bracket.
std::string PXOQSA::timingKey(const std::string& eventId, const Value& values, bool dictionary) {
    std::string key = eventId + (dictionary ? "{" : "[");
    if (dictionary && values.is_object()) {
        for (auto it = values.begin(); it != values.end(); ++it) key += it.key() + qsaEngineValueText(it.value());
    } else if (!dictionary && values.is_array()) {
        for (const auto& value : values) key += qsaEngineValueText(value);
    }
    return key;
}

void PXOQSA::timingBegin(const std::string& eventId, const Value& values, bool dictionary, const Key& appkey) {
    if (!guardsPass(true)) return;
    if (eventId.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty event_id.");
    accountAddition(false, appkey, false);
    const std::string key = timingKey(eventId, values, dictionary);
    auto& timers = qsaEventTimers();
    std::lock_guard<std::mutex> lock(timers.mutex);
    gQsaEventTimingBegun = true;
    if (timers.starts.count(key)) return PXOQSALog::debug("[ERROR]Duplicate key " + key + " for event_id:" + eventId);
    if (timers.starts.size() >= PXOQSAConfig::getInstance().maxParallelTimingEvents())
        return PXOQSALog::debug("[ERROR]Too many parallel events in memory.");
    // Unlike a page begin, this does no session check; timingEnd does it, so the event carries the
    // session id valid at its end.
    timers.starts[key] = qsaEngineNow();
}

void PXOQSA::timingEnd(const std::string& eventId, const Value& values, bool dictionary, const Key& appkey,
                       bool realTime) {
    if (!guardsPass(true)) return;
    if (eventId.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty event_id.");
    if (!gQsaEventTimingBegun) return;
    const std::string key = timingKey(eventId, values, dictionary);
    auto& timers = qsaEventTimers();
    std::shared_ptr<PXOQSACustomEvent> event;
    {
        std::lock_guard<std::mutex> lock(timers.mutex);
        const auto it = timers.starts.find(key);
        if (it == timers.starts.end()) return PXOQSALog::debug("[ERROR]NULL key " + key + " for event_id:" + eventId);
        event = std::make_shared<PXOQSACustomEvent>();
        event->eventID = eventId;
        // The same values that formed the key become the event's content, as kvs for a dictionary
        // and as args for a list.
        if (dictionary) event->kvs = values;
        else event->args = values;
        const auto elapsed = static_cast<std::int64_t>(qsaEngineNow()) - static_cast<std::int64_t>(it->second);
        // Never 0, for the same reason as with page views: a timing that ends in its starting
        // second, or after the clock went back, counts as 1.
        event->duration = elapsed <= 0 ? 1 : static_cast<std::uint32_t>(elapsed);
        timers.starts.erase(it);
    }
    event->sid = sessionCheck(false, appkey, false);
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::trackCustomEventBegin(const std::string& eventId, const Value& args, const Key& appkey) {
    timingBegin(eventId, args, false, appkey);
}

void PXOQSA::trackCustomEventEnd(const std::string& eventId, const Value& args, const Key& appkey, bool realTime) {
    timingEnd(eventId, args, false, appkey, realTime);
}

void PXOQSA::trackCustomKeyValueEvent(const std::string& eventId, const Value& props, const Key& appkey,
                                      bool realTime) {
    if (!guardsPass(true)) return;
    if (eventId.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty event_id.");
    accountAddition(false, std::nullopt, false);
    auto event = std::make_shared<PXOQSACustomEvent>();
    event->eventID = eventId;
    if (!props.is_null()) event->kvs = props;
    event->sid = sessionCheck(false, appkey, false);
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::trackCustomKeyValueEventBegin(const std::string& eventId, const Value& props, const Key& appkey) {
    timingBegin(eventId, props, true, appkey);
}

void PXOQSA::trackCustomKeyValueEventEnd(const std::string& eventId, const Value& props, const Key& appkey,
                                         bool realTime) {
    timingEnd(eventId, props, true, appkey, realTime);
}

void PXOQSA::trackCustomKeyValueEventDuration(std::uint32_t seconds, const std::string& eventId, const Value& props,
                                              const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    if (eventId.empty()) return PXOQSALog::debug("[ERROR]Failed to trace nil/empty event_id.");
    // The duration comes from the caller and no timer is involved. 0 is refused, in line with the
    // timed events, whose shortest duration is 1.
    if (seconds == 0) return PXOQSALog::debug("[ERROR] event:" + eventId + " duration should not be zero");
    auto event = std::make_shared<PXOQSACustomEvent>();
    event->eventID = eventId;
    if (!props.is_null()) event->kvs = props;
    event->sid = sessionCheck(false, appkey, false);
    event->duration = seconds;
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::startNewSession(bool realTime) {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    // This asks for a renewing check; a session event follows only if PXOQSASession reports a
    // session as started.
    sessionCheck(true, std::nullopt, realTime);
}

void PXOQSA::stopSession() {
    if (!exists()) return PXOQSALog::debug("[WARN]QSA's init method is NOT invoked.");
    PXOQSASession::shared().stop();
}

void PXOQSA::reportZK(const std::string& zk, const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    // Stored before the calls below, because accountAddition reports nothing while the config
    // holds no zk.
    PXOQSAConfig::getInstance().setZk(zk);
    sessionCheck(false, appkey, false);
    // Forced, so that the new zk does not have to wait for a regular turn.
    accountAddition(true, appkey, realTime);
}

void PXOQSA::reportAccount(const std::string& account, std::uint32_t type, const std::optional<std::string>& ext,
                           const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    auto& config = PXOQSAConfig::getInstance();
    config.setQsaAccount(account);
    config.setAccountType(type);
    config.setAccountExt(ext);
    sessionCheck(false, appkey, false);
    // Tested again after the config was written and the session checked: if the config kept no
    // account, nothing is reported.
    if (!config.statEnable() || !config.qsaAccount()) return;
    auto event = std::make_shared<PXOQSAAccountEvent>();
    event->sid = PXOQSASession::shared().current();
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::reportAppMonitorStat(const std::optional<PXOQSAAppMonitorStat>& stat, const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    // The interface name is required, and testing stat first keeps the access to its field valid.
    if (!stat || !stat->interface)
        return PXOQSALog::debug("[ERROR]Invalid arguments for reportAppMonitorStat:NULL stat object or null "
                                "interface name in stat object.");
    auto event = std::make_shared<PXOQSAMonitorStatEvent>();
    event->stat = stat;
    event->sid = sessionCheck(false, appkey, false);
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

void PXOQSA::trackGameUser(const std::optional<std::string>& uid, const std::optional<std::string>& world,
                           const std::optional<std::string>& level, const Key& appkey, bool realTime) {
    if (!guardsPass(true)) return;
    // Only uid is required; world and level are passed on even when they are absent.
    if (!uid) return PXOQSALog::debug("[ERROR]Invalid arguments for trackGameUser: null uid.");
    auto event = std::make_shared<PXOQSAGameUserEvent>();
    event->sid = sessionCheck(false, appkey, false);
    event->uid = uid;
    event->world = world;
    event->level = level;
    event->appkey = appkey;
    event->isRealTime = realTime;
    report(event);
}

std::string PXOQSA::getQsaUDID() { return PXOQSAStore::getInstance().getQsaOpenUDID(); }

std::optional<std::string> PXOQSA::currentPage() const {
    // Returns a copy, so callers hold no lock. applicationWillResignActive goes on to
    // trackDirectPageViewEnd, which locks pageMutex_ itself.
    std::lock_guard<std::mutex> lock(pageMutex_);
    return qsaCurrentPage_;
}

void PXOQSA::applicationWillResignActive() {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    sessionCheck(false, std::nullopt, false);
    if (auto page = currentPage()) {
        PXOQSALog::debug("nil != [[QSA getInstance] currentPage] ,currentPage is " + *page);
        // The direct variant ends the timing but leaves qsaCurrentPage_ set. trackPageViewEnd
        // would clear it, and applicationDidBecomeActive could not resume the page.
        trackDirectPageViewEnd(*page, std::nullopt, false);
    }
}

void PXOQSA::applicationDidBecomeActive() {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    sessionCheck(true, std::nullopt, false);
    // Starts a fresh timing for the page, so the time spent inactive is not part of its duration.
    // If its timer is still running, the duplicate test leaves that one in place.
    if (auto page = currentPage()) trackDirectPageViewBegin(*page, std::nullopt);
}

void PXOQSA::applicationWillEnterForeground() {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    sessionCheck(true, std::nullopt, false);
}

void PXOQSA::applicationDidEnterBackground() {
    if (!PXOQSAConfig::getInstance().statEnable()) return;
    sessionCheck(false, std::nullopt, false);
}

void PXOQSA::applicationWillTerminate() {
    PXOQSALog::debug("QSA shutdown.");
    // Closes the store whether or not statistics are enabled, unlike the other handlers, which
    // return early when they are off.
    PXOQSAStore::getInstance().close();
}

std::size_t PXOQSA::pendingCountForTesting() {
    std::lock_guard<std::mutex> lock(qsaPending().mutex);
    return qsaPending().events.size();
}

void PXOQSA::resetForTesting() {
    {
        std::lock_guard<std::mutex> creation(gQsaEngineCreation);
        // The pointer is cleared before the teardown, so later reports go to the pending queue
        // instead of to an engine about to be deleted.
        if (PXOQSA* engine = gQsaEngine.exchange(nullptr)) {
            // An empty task run with sync on the serial queue returns only after the tasks queued
            // before it have finished.
            engine->taskQueue_->sync([] {});
            NSNotificationCenter::defaultCenter().removeObserver(engine);
            delete engine;
        }
    }
    for (QsaTimers* timers : {&qsaPageTimers(), &qsaEventTimers()}) {
        std::lock_guard<std::mutex> lock(timers->mutex);
        timers->starts.clear();
    }
    gQsaEventTimingBegun = false;
    {
        std::lock_guard<std::mutex> lock(qsaPending().mutex);
        qsaPending().events.clear();
    }
    {
        std::lock_guard<std::mutex> lock(gQsaActiveMutex);
        gQsaActiveStart = 0;
    }
    // The store, the config and the helper are not reset here, so a test that changed them has to
    // restore them itself.
    PXOQSASession::shared().resetForTesting();
}
