/*
 * Takes a finished event through admission by the session's report counter, routing in handle on
 * the given task queue, and then the store or the socket. Configuration and network state are read
 * when handle runs, not when dispatch was called. A direct send goes around the store and may fall
 * back to it when undelivered; the other routes insert first and may then ask for a flush. The
 * class holds no state of its own: the time of the last periodic flush lives in the user defaults.
 */
#include "analytics/PXOQSAReportDispatcher.h"

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSACustomEvent.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSASession.h"
#include "analytics/PXOQSASocket.h"
#include "analytics/PXOQSAStore.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "network/Reachability.h"
#include "storage/NSUserDefaults.h"

void PXOQSAReportDispatcher::dispatch(std::shared_ptr<PXOQSAEvent> event,
                                      const std::shared_ptr<DispatchQueue>& taskQueue) {
    if (!event) {
        PXOQSALog::debug("[WARN]NULL event to report.");
        return;
    }
    // The count goes up here, before routing, so an event that handle later drops still uses up
    // one place under the cap.
    if (!PXOQSASession::shared().admitReport(PXOQSAConfig::getInstance().maxSessionStatReportCount())) return;
    taskQueue->async([event = std::move(event)] { handle(event); });
}

void PXOQSAReportDispatcher::handle(const std::shared_ptr<PXOQSAEvent>& event) {
    auto& config = PXOQSAConfig::getInstance();
    if (!config.statEnable()) return;
    // A real-time event becomes strategy 1 whatever is configured, so under a configured 7 it is
    // still stored when offline instead of being discarded below.
    const std::int32_t effective = event->isRealTime ? 1 : config.reportStrategy();
    const NetworkStatus state = Reachability::shared()->currentReachabilityStatus();
    auto& store = PXOQSAStore::getInstance();
    if (effective == 7 && state != NetworkStatus::ReachableViaWiFi) {
        PXOQSALog::debug("Disard event since no active wifi network.");
        return;
    }
    if (state == NetworkStatus::NotReachable) {
        PXOQSALog::debug("Store event since no active network.");
        store.storeEvent(event, false, nullptr);
        return;
    }
    std::int32_t strategy = effective;
    // Smart reporting on WiFi turns the other strategies into an immediate send. Strategy 7 is
    // left out because it already sends directly on WiFi and has its own handling of failures.
    if (effective != 7 && config.smartReporting() && state == NetworkStatus::ReachableViaWiFi) strategy = 1;
    if (event->getType() == PXOQSAEvent::kTypeCustom) {
        const auto& eventId = static_cast<const PXOQSACustomEvent&>(*event).eventID;
        const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
        // The instant list is asked first, so an id on both lists is sent. Both lists come after
        // the network checks: an ignored event is still stored while offline.
        if (env.isInstantEvent(eventId)) return sendDirect(event, true);
        if (env.isIgnoredEvent(eventId)) {
            PXOQSALog::debug("事件: " + eventId + " 在忽略列表中,丢弃事件");
            return;
        }
    }
    switch (strategy) {
        case 1:
            return instantSend(event);
        case 2:
            // The completion runs on the store's queue after the insert, so the count already
            // includes this event. With a minimum batch of 10, nine waiting events only log their
            // number and the tenth starts a flush.
            store.storeEvent(event, false, [] {
                auto& innerStore = PXOQSAStore::getInstance();
                const std::uint32_t batch = PXOQSAConfig::getInstance().minBatchReportCount();
                if (innerStore.storedEventCount() >= batch) innerStore.sendCachedEvents(static_cast<std::int32_t>(batch));
                else PXOQSALog::debug("Stored event count:" + std::to_string(innerStore.storedEventCount()));
            });
            return;
        case 3:
        case 6:
            store.storeEvent(event, false, nullptr);
            return;
        case 4:
            if (state == NetworkStatus::ReachableViaWiFi) return instantSend(event);
            store.storeEvent(event, false, nullptr);
            return;
        case 5:
            // Storing comes before the period check because both post to the store's serial queue:
            // a flush started by the check then finds this event in the table.
            store.storeEvent(event, false, nullptr);
            periodCheck();
            return;
        case 7:
            // Failed events are kept for a later flush rather than lost.
            return sendDirect(event, true);
        default:
            PXOQSALog::debug("Not supported report strategy:" + std::to_string(strategy));
            return;
    }
}

void PXOQSAReportDispatcher::sendDirect(const std::shared_ptr<PXOQSAEvent>& event, bool keepFailed) {
    PXOQSASocket::getInstance().sendEvent(event, [keepFailed](bool delivered, const PXOQSASendBatch& batch, bool) {
        // A refusal because the socket is busy also arrives as not delivered, so such an event is
        // kept too.
        if (!delivered && keepFailed) PXOQSAStore::getInstance().storeEvent(batch.event, true, nullptr);
    });
}

void PXOQSAReportDispatcher::instantSend(const std::shared_ptr<PXOQSAEvent>& event) {
    auto& store = PXOQSAStore::getInstance();
    // With older events waiting, the new one joins them and the flush sends by time stamp, rather
    // than letting it overtake them.
    if (store.storedEventCount() != 0) {
        store.storeEvent(event, false, [] { PXOQSAStore::getInstance().sendCachedEvents(-1); });
        return;
    }
    PXOQSASocket::getInstance().sendEvent(event, [](bool delivered, const PXOQSASendBatch& batch, bool) {
        auto& innerStore = PXOQSAStore::getInstance();
        if (!delivered) innerStore.storeEvent(batch.event, true, nullptr);
        else if (innerStore.storedEventCount() != 0) innerStore.sendCachedEvents(-1);
    });
}

void PXOQSAReportDispatcher::periodCheck() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    const auto now = static_cast<std::int64_t>(RunLoop::main().now());
    const std::int64_t last = defaults->integerForKey(kDataSentTimeKey);
    // A stored time in the future (the clock was set back) starts the period anew.
    if (last == 0 || last > now) {
        defaults->setInteger(kDataSentTimeKey, now);
        defaults->synchronize();
        return;
    }
    // The period is set in minutes and compared in seconds: 90 minutes lets a flush through once
    // 5400 seconds have passed.
    if (now - last < static_cast<std::int64_t>(PXOQSAConfig::getInstance().sendPeriodMinutes()) * 60) return;
    PXOQSAStore::getInstance().sendCachedEvents(-1);
    // The new period starts when the flush is asked for, whether or not the events arrive.
    defaults->setInteger(kDataSentTimeKey, now);
    defaults->synchronize();
}
