/*
 * Checks which observers a posted notification reaches, in what order, and how registrations end.
 * The tests share one default center, so a registration lasts beyond the statement that made it.
 * An observer is just an address here: the local ints are never read or set, they only give
 * distinct identities. Blocks run before post() returns, which is why the results are read
 * straight after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"

namespace {

NSNotificationCenter& center() { return NSNotificationCenter::defaultCenter(); }

TEST(NSNotificationCenter, DeliversInRegistrationOrderToMatchingNamesAndSenders) {
    auto sender = New<NSObject>();
    auto other = New<NSObject>();
    std::string heard;
    int a, b, c, d;
    center().addObserver(&a, "Ping", [&](const NSNotification&) { heard += "a"; });
    // This registration also filters on the sender, so it hears "Ping" from that one object only.
    center().addObserver(&b, "Ping", sender.get(), [&](const NSNotification&) { heard += "b"; });
    center().addObserver(&c, "", [&](const NSNotification& n) { heard += "c(" + n.name() + ")"; });
    center().addObserver(&d, "Pong", [&](const NSNotification&) { heard += "d"; });

    center().post("Ping", sender);
    EXPECT_EQ(heard, "abc(Ping)");
    heard.clear();
    // Same name from a different object: b drops out, while a and c, which name no sender, still
    // hear it.
    center().post("Ping", other);
    EXPECT_EQ(heard, "ac(Ping)");
}

TEST(NSNotificationCenter, CarriesObjectAndUserInfo) {
    Value seen;
    Ref<NSObject> seenObject;
    int observer;
    center().addObserver(&observer, "LoginNotification", [&](const NSNotification& n) {
        seen = n.userInfo();
        seenObject = n.object();
    });
    auto dict = New<ValueObject>(Value{{"openid", "x1"}});
    center().post("LoginNotification", dict, Value{{"errorMsg", "bad"}});
    EXPECT_EQ(seen["errorMsg"], "bad");
    // Stops the test if the cast fails, because the next line dereferences its result.
    ASSERT_TRUE(as<ValueObject>(seenObject));
    EXPECT_EQ(as<ValueObject>(seenObject)->value["openid"], "x1");

    // With no user info given, the block receives an empty object, not null, and this replaces the
    // "bad" seen before.
    center().post("LoginNotification");
    EXPECT_TRUE(seen.is_object() && seen.empty());
}

TEST(NSNotificationCenter, RemovalDuringDeliveryIsSafeAndSkipsTheRemoved) {
    std::string heard;
    int first, second, third;
    // Changes the registrations while the center is delivering. The second observer is removed
    // before its turn and stays silent; the third is added too late for this post and hears the
    // next one, giving "1" and then "13".
    center().addObserver(&first, "N", [&](const NSNotification&) {
        heard += "1";
        center().removeObserver(&first);
        center().removeObserver(&second);
        center().addObserver(&third, "N", [&](const NSNotification&) { heard += "3"; });
    });
    center().addObserver(&second, "N", [&](const NSNotification&) { heard += "2"; });
    center().post("N");
    EXPECT_EQ(heard, "1");
    center().post("N");
    EXPECT_EQ(heard, "13");
}

TEST(NSNotificationCenter, RemovesByNameByIdAndAll) {
    int observer;
    int count = 0;
    center().addObserver(&observer, "A", [&](const NSNotification&) { ++count; });
    center().addObserver(&observer, "B", [&](const NSNotification&) { count += 10; });
    auto id = center().addObserver(&observer, "C", [&](const NSNotification&) { count += 100; });
    center().removeObserver(&observer, "A");
    center().removeObserver(id);
    center().post("A");
    center().post("B");
    center().post("C");
    // The steps 1, 10 and 100 show which blocks ran: 10 means that only "B" was left after one
    // removal by name and one by id.
    EXPECT_EQ(count, 10);
    center().removeObserver(&observer);
    EXPECT_EQ(center().observerCount(), 0u);
}

}  // namespace
