/*
 * Gives the host a static tracking interface over one shared engine object, so a caller such as
 * the configuration holder can report an error without having an engine at hand. Many operations
 * take an optional appkey and a realTime flag that is false unless given; the begin half of a
 * timed pair has no such flag, only the end half does. The instance itself carries the task queue
 * and the page names, the latter beside their own mutex. Private helpers take the same id, values
 * and appkey as the public timing calls.
 */
#pragma once
// The analytics engine: the public tracking operations, the session rules,
// the timing of pages and custom events, active time, the hold for events
// reported before the engine exists, and the app's life-cycle. Events leave
// through PXOQSAReportDispatcher on the engine's "VelmorAnalysis" queue.
//
// Started by the chat-app registration with startWithAppkey().
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/PXOQSAAppMonitorStat.h"
#include "core/ValueFwd.h"

// Forward declarations are enough here because both types appear only inside shared_ptr; code that
// posts to the queue or builds an event has to include the full definition.
class DispatchQueue;
class PXOQSAEvent;

class PXOQSA {
public:
    static constexpr std::size_t kMaxPendingEvents = 128;
    using Key = std::optional<std::string>;

    static PXOQSA& getInstance();
    static bool exists();
    // Returns a shared owner, so a queue obtained here stays alive for its holder even after the
    // engine has dropped its own pointer.
    std::shared_ptr<DispatchQueue> getTaskQueue() const { return taskQueue_; }

    static void startWithAppkey(const std::string& appkey);
    static bool startWithAppkey(const std::string& appkey, const std::string& requiredSdkVersion);
    static void commitCachedStats(std::int32_t n);
    // A nullopt key means the call names no appkey, which is distinct from passing an empty text.
    static void trackPageViewBegin(const std::string& page, const Key& appkey = std::nullopt);
    static void trackPageViewEnd(const std::string& page, const Key& appkey = std::nullopt, bool realTime = false);
    static void trackDirectPageViewBegin(const std::string& page, const Key& appkey = std::nullopt);
    static void trackDirectPageViewEnd(const std::string& page, const Key& appkey = std::nullopt,
                                       bool realTime = false);
    static void trackActiveBegin();
    static void trackActiveEnd();
    // description and call-stack symbols of an exception the host caught.
    static void trackException(const std::string& description, const std::string& callStack,
                               const Key& appkey = std::nullopt, bool realTime = false);
    // PXOQSADataConfigHolder::setConfig() calls this with the text alone when a configuration
    // record can't be parsed, so the defaults of no appkey and realTime false apply there.
    static void trackError(const std::string& error, const Key& appkey = std::nullopt, bool realTime = false);
    // The id is optional here, unlike in the timed variants below, so a caller may pass nullopt
    // without a placeholder text.
    static void trackCustomEvent(const std::optional<std::string>& eventId, const Value& args,
                                 const Key& appkey = std::nullopt, bool realTime = false);
    static void trackCustomEventBegin(const std::string& eventId, const Value& args, const Key& appkey = std::nullopt);
    // Takes the id and values again because timingKey() works from both; pass the same ones as in
    // the begin call.
    static void trackCustomEventEnd(const std::string& eventId, const Value& args, const Key& appkey = std::nullopt,
                                    bool realTime = false);
    static void trackCustomKeyValueEvent(const std::string& eventId, const Value& props,
                                         const Key& appkey = std::nullopt, bool realTime = false);
    static void trackCustomKeyValueEventBegin(const std::string& eventId, const Value& props,
                                              const Key& appkey = std::nullopt);
    static void trackCustomKeyValueEventEnd(const std::string& eventId, const Value& props,
                                            const Key& appkey = std::nullopt, bool realTime = false);
    // The host supplies the length itself in seconds, so no begin call has to come first. Mind the
    // order: the seconds come before the id.
    static void trackCustomKeyValueEventDuration(std::uint32_t seconds, const std::string& eventId, const Value& props,
                                                 const Key& appkey = std::nullopt, bool realTime = false);
    static void startNewSession(bool realTime = false);
    static void stopSession();
    static void reportZK(const std::string& zk, const Key& appkey = std::nullopt, bool realTime = false);
    static void reportAccount(const std::string& account, std::uint32_t type, const std::optional<std::string>& ext,
                              const Key& appkey = std::nullopt, bool realTime = false);
    // The optional holds the statistic by value, which needs the complete struct; that is why its
    // header is included instead of a forward declaration.
    static void reportAppMonitorStat(const std::optional<PXOQSAAppMonitorStat>& stat,
                                     const Key& appkey = std::nullopt, bool realTime = false);
    // Three separate optionals let the host leave out one part and still give the others.
    static void trackGameUser(const std::optional<std::string>& uid, const std::optional<std::string>& world,
                              const std::optional<std::string>& level, const Key& appkey = std::nullopt,
                              bool realTime = false);
    static std::string getQsaUDID();

    // The five life-cycle handlers (also registered as observers).
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();
    void applicationWillTerminate();

    // Hands out a copy, so the result stays valid when the page changes afterwards.
    std::optional<std::string> currentPage() const;
    // Events held before the engine existed (tests).
    static std::size_t pendingCountForTesting();
    // Ends the engine (after its queue ran dry) and forgets its state, its
    // timers and the held events (tests).
    static void resetForTesting();

private:
    PXOQSA();
    // Takes the pointer by value and so shares ownership; the event can outlive the scope that
    // created it.
    static void report(std::shared_ptr<PXOQSAEvent> event);
    static std::uint32_t sessionCheck(bool renewing, const Key& appkey, bool realTime);
    static void accountAddition(bool forced, const Key& appkey, bool realTime);
    static bool guardsPass(bool needsEnableFlag);
    // The flag tells a dictionary of values from a list, matching the key-value and the plain
    // custom events.
    static std::string timingKey(const std::string& eventId, const Value& values, bool dictionary);
    static void timingBegin(const std::string& eventId, const Value& values, bool dictionary, const Key& appkey);
    static void timingEnd(const std::string& eventId, const Value& values, bool dictionary, const Key& appkey,
                          bool realTime);

    std::shared_ptr<DispatchQueue> taskQueue_;
    // Mutable so that the const currentPage() can lock it.
    mutable std::mutex pageMutex_;
    std::optional<std::string> qsaCurrentPage_;
    std::optional<std::string> lastPage_;
};
