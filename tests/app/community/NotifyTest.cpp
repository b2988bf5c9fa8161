// The community in-app notifications.
#include <gtest/gtest.h>

#include "community/OVPostNotifyManager.h"
#include "core/ValueObject.h"

namespace {

using M = OVPostNotifyManager;

// One row per notification: the name it must arrive under and the manager's pair of functions for
// it. The tests loop over the rows, so a new notification needs only a new row.
struct NotifyCase {
    const char* name;
    void (*add)(const void*, M::Handler);
    void (*post)(Ref<NSObject>);
};

const NotifyCase kCases[] = {
    {"OVPostDeleteNotify", M::addPostDeleteNotifyWithObserver, M::postPostDeleteNotifyWithObject},
    {"OVPostChangedNotify", M::addPostChangedNotifyWithObserver, M::postPostChangedNotifyWithObject},
    {"OVFollowDeleteNotify", M::addFollowDeleteNotifyWithObserver, M::postFollowDeleteNotifyWithObject},
    {"OVFollowChangedNotify", M::addFollowChangedNotifyWithObserver, M::postFollowChangedNotifyWithObject},
    {"OVExperanceChangeNotify", M::addExperanceChangeAfterOperationWithObserer, M::postExperanceChangeNotifyWithObject},
    {"OVMessageTypeOfVoteSuccess", M::addVoteSuccessWithObserer, M::postVoteSuccessNotifyWithObject},
};

TEST(NotifyTest, EachNotificationIsPostedUnderItsNameWithItsObject) {
    // Only the address matters; it identifies the observer when adding and removing.
    int observer = 0;
    for (const auto& c : kCases) {
        std::vector<std::string> heard;
        Ref<NSObject> received;
        c.add(&observer, [&](const NSNotification& n) {
            heard.push_back(n.name());
            received = n.object();
        });
        auto object = New<ValueObject>(Value{{"tid", 5}});
        c.post(object);
        // Checked straight after posting, so the handler has to run before post returns. The exact
        // list also rules out a second delivery.
        EXPECT_EQ(heard, std::vector<std::string>{c.name});
        EXPECT_EQ(received, object) << c.name;
        // The handler overwrites received, which still holds the first object, so finding it empty
        // below proves that the null was delivered.
        c.post(nullptr);  // no object is allowed
        EXPECT_EQ(heard.size(), 2u) << c.name;
        EXPECT_FALSE(received) << c.name;
        // The handler refers to heard and received, which end with this pass of the loop, so its
        // registration must not outlive them.
        NSNotificationCenter::defaultCenter().removeObserver(&observer);
    }
}

TEST(NotifyTest, SingleRemovalStopsOnlyThatNotification) {
    int observer = 0;
    int deletes = 0;
    int changes = 0;
    M::addPostDeleteNotifyWithObserver(&observer, [&](const NSNotification&) { ++deletes; });
    M::addPostChangedNotifyWithObserver(&observer, [&](const NSNotification&) { ++changes; });
    // Both handlers share one observer, so removal has to match the name as well as the observer.
    M::removePostDeleteNotifyWithObserver(&observer);
    M::postPostDeleteNotifyWithObject(nullptr);
    M::postPostChangedNotifyWithObject(nullptr);
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(changes, 1);
}

TEST(NotifyTest, RemoveAllRemovesEveryRegistrationOfTheObserver) {
    int observer = 0;
    int other = 0;
    int heard = 0;
    int otherHeard = 0;
    for (const auto& c : kCases) c.add(&observer, [&](const NSNotification&) { ++heard; });
    // Registered directly with the center under a name outside the table, to show that removing
    // all reaches beyond the manager's own notifications.
    NSNotificationCenter::defaultCenter().addObserver(&observer, "SomethingElse",
                                                      [&](const NSNotification&) { ++heard; });
    M::addPostDeleteNotifyWithObserver(&other, [&](const NSNotification&) { ++otherHeard; });
    M::removeAllNotifyWithObserver(&observer);
    for (const auto& c : kCases) c.post(nullptr);
    NSNotificationCenter::defaultCenter().post("SomethingElse");
    EXPECT_EQ(heard, 0);
    // The other observer's handler remains and hears one of the posts, the one for deleted posts.
    EXPECT_EQ(otherHeard, 1);
}

}  // namespace
