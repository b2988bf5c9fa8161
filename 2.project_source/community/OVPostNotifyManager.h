#pragma once
// The in-app notifications through which community screens tell each other
// that a thread, a floor, a poll or the user's experience changed. Posted on
// the default centre without user info; observers hear every sender.
#include "core/NSNotificationCenter.h"

inline constexpr const char* OVPostDeleteNotify = "OVPostDeleteNotify";
inline constexpr const char* OVPostChangedNotify = "OVPostChangedNotify";
inline constexpr const char* OVFollowDeleteNotify = "OVFollowDeleteNotify";
inline constexpr const char* OVFollowChangedNotify = "OVFollowChangedNotify";
inline constexpr const char* OVExperanceChangeNotify = "OVExperanceChangeNotify";
inline constexpr const char* OVMessageTypeOfVoteSuccess = "OVMessageTypeOfVoteSuccess";

class OVPostNotifyManager {
public:
    using Handler = NSNotificationCenter::Handler;

    static void addPostDeleteNotifyWithObserver(const void* observer, Handler selector);
    static void postPostDeleteNotifyWithObject(Ref<NSObject> object);
    static void removePostDeleteNotifyWithObserver(const void* observer);

    static void addPostChangedNotifyWithObserver(const void* observer, Handler selector);
    static void postPostChangedNotifyWithObject(Ref<NSObject> object);
    static void removePostChangedNotifyWithObserver(const void* observer);

    static void addFollowDeleteNotifyWithObserver(const void* observer, Handler selector);
    static void postFollowDeleteNotifyWithObject(Ref<NSObject> object);
    static void removeFollowDeleteNotifyWithObserver(const void* observer);

    static void addFollowChangedNotifyWithObserver(const void* observer, Handler selector);
    static void postFollowChangedNotifyWithObject(Ref<NSObject> object);
    static void removeFollowChangedNotifyWithObserver(const void* observer);

    static void addExperanceChangeAfterOperationWithObserer(const void* observer, Handler selector);
    static void postExperanceChangeNotifyWithObject(Ref<NSObject> object);
    static void removeExperanceChangeNotifyWithObserver(const void* observer);

    static void addVoteSuccessWithObserer(const void* observer, Handler selector);
    static void postVoteSuccessNotifyWithObject(Ref<NSObject> object);

    // Every registration of the observer on the default centre, these six or not.
    static void removeAllNotifyWithObserver(const void* observer);
};
