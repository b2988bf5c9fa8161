#pragma once
// The notification centre of system version 10 and later: pending requests
// by identifier on time-interval triggers, delivered ones, removal by
// identifier or all, and the authorisation. A request fires on the main run
// loop's clock (so tests move it with the virtual clock): it leaves the
// pending list, joins the delivered list and reaches the delegate, unless the
// player refused notifications, in which case it is dropped unseen. Adding a
// request whose identifier is pending replaces it. A trigger interval of 0 or
// less (or a repeating one under 60 s) is refused with an error, as the
// platform does. Completions run on the main queue.
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/UNNotificationRequest.h"

class NSError;

class UNUserNotificationCenterDelegate {
public:
    virtual ~UNUserNotificationCenterDelegate() = default;
    virtual void userNotificationCenterWillPresentNotification(const UNNotification&) {}
};

class UNUserNotificationCenter : public NSObject {
public:
    static constexpr const char* kErrorDomain = "UNErrorDomain";
    static constexpr long kErrorCodeBadTrigger = 1;

    static Ref<UNUserNotificationCenter> currentNotificationCenter();
    // A fresh centre (tests).
    static void resetForTesting();

    void setDelegate(Weak<UNUserNotificationCenterDelegate> delegate) { delegate_ = std::move(delegate); }

    // The first request asks the player; the answer is what setPlayerAnswer
    // set (yes by default) and stays.
    void requestAuthorizationWithOptions(unsigned options,
                                         std::function<void(bool granted, const Ref<NSError>&)> completion = {});
    void getNotificationSettingsWithCompletionHandler(std::function<void(const UNNotificationSettings&)> completion);
    void setPlayerAnswer(bool grants) { playerGrants_ = grants; }
    UNAuthorizationStatus authorizationStatus() const { return status_; }
    unsigned authorizationRequests() const { return authorizationRequests_; }

    void addNotificationRequest(const UNNotificationRequest& request,
                                std::function<void(const Ref<NSError>&)> completion = {});
    const std::vector<UNNotificationRequest>& pendingNotificationRequests() const { return pending_; }
    const std::vector<UNNotification>& deliveredNotifications() const { return delivered_; }
    void removePendingNotificationRequestsWithIdentifiers(const std::vector<std::string>& identifiers);
    void removeAllPendingNotificationRequests();
    void removeDeliveredNotificationsWithIdentifiers(const std::vector<std::string>& identifiers);
    void removeAllDeliveredNotifications();

private:
    void deliverDue();

    Weak<UNUserNotificationCenterDelegate> delegate_;
    bool playerGrants_ = true;
    UNAuthorizationStatus status_ = UNAuthorizationStatus::NotDetermined;
    unsigned authorizationRequests_ = 0;
    std::vector<UNNotificationRequest> pending_;
    std::vector<double> dueDates_;  // parallel to pending_
    std::vector<UNNotification> delivered_;
};
