/*
 * Holds pending requests and their due times in two parallel vectors, and moves due entries to the
 * delivered list when a run-loop callback calls deliverDue. A callback is not tied to a request:
 * it sweeps the whole list, so removal only has to erase entries, and a leftover callback simply
 * finds nothing due. Authorisation is checked at delivery, not when a request is added.
 */
#include "uikit/UNUserNotificationCenter.h"

#include <algorithm>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "storage/NSError.h"

namespace {
// Created on first use and returned by reference, so that resetForTesting can put a new centre in
// the same slot.
Ref<UNUserNotificationCenter>& notificationCentreSlot() {
    static Ref<UNUserNotificationCenter> centre = New<UNUserNotificationCenter>();
    return centre;
}
}  // namespace

Ref<UNUserNotificationCenter> UNUserNotificationCenter::currentNotificationCenter() {
    return notificationCentreSlot();
}

void UNUserNotificationCenter::resetForTesting() { notificationCentreSlot() = New<UNUserNotificationCenter>(); }

void UNUserNotificationCenter::requestAuthorizationWithOptions(
    unsigned, std::function<void(bool granted, const Ref<NSError>&)> completion) {
    ++authorizationRequests_;
    // Only the first call settles the status. Later calls are still counted and receive the same
    // answer, even if setPlayerAnswer has changed since.
    if (status_ == UNAuthorizationStatus::NotDetermined) {
        status_ = playerGrants_ ? UNAuthorizationStatus::Authorized : UNAuthorizationStatus::Denied;
    }
    if (!completion) return;
    const bool granted = status_ == UNAuthorizationStatus::Authorized;
    DispatchQueue::main()->async([completion = std::move(completion), granted] { completion(granted, nullptr); });
}

void UNUserNotificationCenter::getNotificationSettingsWithCompletionHandler(
    std::function<void(const UNNotificationSettings&)> completion) {
    if (!completion) return;
    UNNotificationSettings settings{status_};
    DispatchQueue::main()->async([completion = std::move(completion), settings] { completion(settings); });
}

void UNUserNotificationCenter::addNotificationRequest(const UNNotificationRequest& request,
                                                      std::function<void(const Ref<NSError>&)> completion) {
    Ref<NSError> error;
    const double interval = request.trigger ? request.trigger->timeInterval : 0;
    // A request without a trigger skips this check and is posted with a delay of 0. A repeating
    // interval of 60 passes, while 59 is refused.
    if (request.trigger && (interval <= 0 || (request.trigger->repeats && interval < 60))) {
        error = NSError::make(kErrorDomain, kErrorCodeBadTrigger, "invalid time interval");
    } else {
        // Runs only after the trigger is accepted, so a refused request leaves a pending one with
        // the same identifier in place.
        removePendingNotificationRequestsWithIdentifiers({request.identifier});
        pending_.push_back(request);
        dueDates_.push_back(RunLoop::main().now() + interval);
        Weak<UNUserNotificationCenter> weak = weakSelf<UNUserNotificationCenter>();
        // The callback of a replaced request still fires. If a 10 s request added at 0 is replaced
        // at 5 by a 20 s one, the sweep at 10 sees a due time of 25 and leaves it. The weak
        // reference keeps a waiting callback from prolonging the centre's life.
        RunLoop::main().postAfter(interval, [weak] {
            if (auto self = weak.lock()) self->deliverDue();
        });
    }
    if (completion) DispatchQueue::main()->async([completion = std::move(completion), error] { completion(error); });
}

void UNUserNotificationCenter::deliverDue() {
    const double now = RunLoop::main().now();
    std::vector<UNNotification> due;
    // The index advances only when an entry stays, because erasing shifts the next entry into the
    // same position.
    for (std::size_t i = 0; i < pending_.size();) {
        if (dueDates_[i] > now) {
            ++i;
            continue;
        }
        UNNotification notification{pending_[i], now};
        if (pending_[i].trigger && pending_[i].trigger->repeats) {
            // Counted from the time of this sweep, not from the old due time: a 60 s repeat due at
            // 60 but swept at 63 is next due at 123.
            dueDates_[i] = now + pending_[i].trigger->timeInterval;
            Weak<UNUserNotificationCenter> weak = weakSelf<UNUserNotificationCenter>();
            RunLoop::main().postAfter(pending_[i].trigger->timeInterval, [weak] {
                if (auto self = weak.lock()) self->deliverDue();
            });
            ++i;
        } else {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            dueDates_.erase(dueDates_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Entries are collected before the status is checked, so a refused player's one-off
        // requests still leave the pending list and repeating ones are still rescheduled.
        due.push_back(std::move(notification));
    }
    // A refused player gets nothing shown.
    if (status_ == UNAuthorizationStatus::Denied) return;
    // The delegate is called after the sweep and receives entries of the local list, so it can add
    // or remove requests without upsetting the indices above.
    for (auto& notification : due) {
        delivered_.push_back(notification);
        if (auto delegate = delegate_.lock()) delegate->userNotificationCenterWillPresentNotification(notification);
    }
}

void UNUserNotificationCenter::removePendingNotificationRequestsWithIdentifiers(
    const std::vector<std::string>& identifiers) {
    for (std::size_t i = 0; i < pending_.size();) {
        // Both vectors must be erased at the same index, or the remaining requests would take each
        // other's due times.
        if (std::find(identifiers.begin(), identifiers.end(), pending_[i].identifier) != identifiers.end()) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            dueDates_.erase(dueDates_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void UNUserNotificationCenter::removeAllPendingNotificationRequests() {
    pending_.clear();
    dueDates_.clear();
}

void UNUserNotificationCenter::removeDeliveredNotificationsWithIdentifiers(
    const std::vector<std::string>& identifiers) {
    // A repeating request can be in the delivered list several times under one identifier; all its
    // entries go.
    std::erase_if(delivered_, [&](const UNNotification& n) {
        return std::find(identifiers.begin(), identifiers.end(), n.request.identifier) != identifiers.end();
    });
}

void UNUserNotificationCenter::removeAllDeliveredNotifications() { delivered_.clear(); }
