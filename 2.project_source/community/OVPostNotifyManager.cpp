/*
 * Connects the community notifications to the default NSNotificationCenter. Two macros generate an
 * add, a post and, for most names, a remove function, each bound to one constant from the header.
 * The observer pointer is the key for removal, so an observer has to pass the same pointer when
 * adding and removing.
 */
#include "community/OVPostNotifyManager.h"

namespace {
NSNotificationCenter& center() { return NSNotificationCenter::defaultCenter(); }
}  // namespace

// Handler and object are moved on, so the generated functions keep nothing themselves; the name
// alone ties a post to its observers.
#define OV_POST_NOTIFY(Add, Post, Name)                                                              \
    void OVPostNotifyManager::Add(const void* observer, Handler selector) {                          \
        center().addObserver(observer, Name, std::move(selector));                                   \
    }                                                                                                \
    void OVPostNotifyManager::Post(Ref<NSObject> object) { center().post(Name, std::move(object)); }

// Kept apart from the macro above because the vote notification gets no remove of its own; its
// observer is dropped through removeAllNotifyWithObserver.
#define OV_POST_NOTIFY_REMOVE(Remove, Name) \
    void OVPostNotifyManager::Remove(const void* observer) { center().removeObserver(observer, Name); }

// Add and remove must be given the same constant, or the remove call would leave the registration
// in place.
OV_POST_NOTIFY(addPostDeleteNotifyWithObserver, postPostDeleteNotifyWithObject, OVPostDeleteNotify)
OV_POST_NOTIFY_REMOVE(removePostDeleteNotifyWithObserver, OVPostDeleteNotify)
OV_POST_NOTIFY(addPostChangedNotifyWithObserver, postPostChangedNotifyWithObject, OVPostChangedNotify)
OV_POST_NOTIFY_REMOVE(removePostChangedNotifyWithObserver, OVPostChangedNotify)
OV_POST_NOTIFY(addFollowDeleteNotifyWithObserver, postFollowDeleteNotifyWithObject, OVFollowDeleteNotify)
OV_POST_NOTIFY_REMOVE(removeFollowDeleteNotifyWithObserver, OVFollowDeleteNotify)
OV_POST_NOTIFY(addFollowChangedNotifyWithObserver, postFollowChangedNotifyWithObject, OVFollowChangedNotify)
OV_POST_NOTIFY_REMOVE(removeFollowChangedNotifyWithObserver, OVFollowChangedNotify)
OV_POST_NOTIFY(addExperanceChangeAfterOperationWithObserer, postExperanceChangeNotifyWithObject,
               OVExperanceChangeNotify)
OV_POST_NOTIFY_REMOVE(removeExperanceChangeNotifyWithObserver, OVExperanceChangeNotify)
OV_POST_NOTIFY(addVoteSuccessWithObserer, postVoteSuccessNotifyWithObject, OVMessageTypeOfVoteSuccess)

void OVPostNotifyManager::removeAllNotifyWithObserver(const void* observer) { center().removeObserver(observer); }
