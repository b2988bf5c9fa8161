// The JSON objects of the event kinds.
#include <gtest/gtest.h>

#include <set>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSAAccountEvent.h"
#include "analytics/PXOQSAActiveEvent.h"
#include "analytics/PXOQSAAdditionEvent.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSACustomEvent.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAErrorEvent.h"
#include "analytics/PXOQSAGameUserEvent.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSAMonitorStatEvent.h"
#include "analytics/PXOQSAPageView.h"
#include "analytics/PXOQSASessionEnv.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/CaptiveNetworkInfo.h"
#include "network/Reachability.h"

using analyticstest::AnalyticsTest;

// Checks the JSON object that the analytics event kinds build for sending. A test fills an event's
// public fields, sets shared state such as the PXOQSAConfig singleton or the reachability, calls
// toJsonObject() and compares the short keys. Conversion reads that shared state at the time of
// the call, so several tests convert the same event again after a change and expect the new value.
// It can also write to the event, as the index and the sampling rate show. The fixture adds
// nothing to AnalyticsTest, whose setup the tests rely on for values they do not set themselves.
class AnalyticsEventJson : public AnalyticsTest {};

TEST_F(AnalyticsEventJson, EveryEventCarriesTheCommonKeys) {
    PXOQSAConfig::getInstance().setAppkey("key-a");
    PXOQSAActiveEvent event;
    event.sid = 77;
    event.duration = 3;
    const Value json = event.toJsonObject();
    // The expected time comes from the run loop's clock, cut to whole seconds, and not from the
    // system clock.
    EXPECT_EQ(json["ts"], static_cast<std::uint32_t>(RunLoop::main().now()));
    EXPECT_EQ(json["si"], 77);
    EXPECT_EQ(json["sv"], "1.6.2");
    EXPECT_EQ(json["ut"], 0);
    EXPECT_EQ(json["ch"], "appstore");
    EXPECT_EQ(json["mid"], "none");
    EXPECT_EQ(json["mc"], "") << "the hardware address is never sent";
    EXPECT_EQ(json["et"], 4);
    EXPECT_EQ(json["ky"], "key-a");
    EXPECT_EQ(json["du"], 3);
    EXPECT_EQ(json["ui"].get<std::string>().size(), 40u);
    // Without an advertising id the key is left out altogether, not sent empty; the last test of
    // this file sets one and finds it.
    EXPECT_FALSE(json.contains("ifa"));
    // A key set on the event itself wins over the "key-a" held by the configuration.
    event.appkey = "own-key";
    EXPECT_EQ(event.toJsonObject()["ky"], "own-key");
    // A parse of the text gives the same object.
    EXPECT_TRUE(JsonReader::parse(event.toJsonString()).value_or(Value()).is_object());
}

TEST_F(AnalyticsEventJson, IndexIsFreshEachTimeAndNeverMinusOne) {
    PXOQSAActiveEvent event;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 50; ++i) {
        // Moves the clock 137 microseconds a round, so that an index drawn from the time has a
        // chance to change between conversions.
        RunLoop::main().advance(0.000137);
        const auto idx = event.toJsonObject()["idx"].get<std::int32_t>();
        EXPECT_NE(idx, -1);
        // The conversion also stores the index in the event, so the event and its JSON must agree.
        EXPECT_EQ(event.eventIndex, idx);
        seen.insert(idx);
    }
    // Repeats are allowed: of 50 conversions, more than ten different indexes are enough.
    EXPECT_GT(seen.size(), 10u);
    for (int i = 0; i < 200; ++i) {
        // Both bounds are inclusive, so 0 and 3 are valid results.
        const auto r = PXOQSAEvent::getRandomNumber(0, 3);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 3);
    }
}

TEST_F(AnalyticsEventJson, MicrosecondTextDropsItsLeadingDigits) {
    struct Case {
        double fraction;
        std::size_t drop, minDigits;
        const char* text;
    };
    // The microseconds are written without leading zeros, and digits are dropped only from a text
    // of at least minDigits. With drop 2 and minimum 3, 123456 becomes "3456" and 999 becomes "9",
    // while 45 has two digits and stays whole.
    const Case cases[] = {{0.123456, 2, 3, "3456"}, {0.000999, 2, 3, "9"}, {0.000045, 2, 3, "45"},
                          {0.123456, 1, 2, "23456"}, {0.000007, 1, 2, "7"}};
    // Near 1767225600 a double moves in steps of about 0.24 microseconds, so the sum is only close
    // to the wanted fraction. The conversion must still land on the right whole microsecond.
    for (const auto& c : cases)
        EXPECT_EQ(PXOQSAEvent::microsecondDigits(1767225600.0 + c.fraction, c.drop, c.minDigits), c.text)
            << c.fraction;
}

TEST_F(AnalyticsEventJson, PageViewNamesItsPreviousPage) {
    PXOQSAPageView view;
    view.page = "news";
    // A previous page equal to the page itself is no real referrer and is reported as "-".
    view.refer = "news";
    Value json = view.toJsonObject();
    EXPECT_EQ(json["pi"], "news");
    EXPECT_EQ(json["rf"], "-");
    // A page view reports its duration even when it is 0, unlike the custom event below.
    EXPECT_EQ(json["du"], 0);
    PXOQSAPageView noPage;
    noPage.refer = "home";
    json = noPage.toJsonObject();
    // With no page set the key is missing, and the previous page passes through unchanged.
    EXPECT_FALSE(json.contains("pi"));
    EXPECT_EQ(json["rf"], "home");
}

TEST_F(AnalyticsEventJson, CustomEventsReportDurationOnlyWhenSet) {
    PXOQSACustomEvent event;
    event.eventID = "buy";
    event.args = Value::array({"x", 2});
    Value json = event.toJsonObject();
    EXPECT_EQ(json["ei"], "buy");
    EXPECT_EQ(json["ar"], Value::array({"x", 2}));
    // The duration was not set and only args was filled, so neither "du" nor "kv" may appear.
    EXPECT_FALSE(json.contains("du"));
    EXPECT_FALSE(json.contains("kv"));
    event.duration = 4;
    EXPECT_EQ(event.toJsonObject()["du"], 4);
}

TEST_F(AnalyticsEventJson, ErrorTextIsCutAtTwoHundredLines) {
    std::string text;
    for (int i = 0; i < 250; ++i) text += "line" + std::to_string(i) + "\n";
    // Removes the final line break, leaving 250 lines with 249 breaks between them.
    text.pop_back();
    PXOQSAErrorEvent event;
    event.error = text;
    event.availableMemory = "2048";
    event.processName = "Orvyn";
    PXOQSAConfig::getInstance().setQsaAccount("acc-1");
    PXOQSAConfig::getInstance().setZk("10001");
    Value json = event.toJsonObject();
    const std::string er = json["er"].get<std::string>();
    // The first 200 lines, line0 to line199, are joined by 199 breaks. No break follows the last
    // one, so the search for the final break finds the start of line199.
    EXPECT_EQ(std::count(er.begin(), er.end(), '\n'), 199);
    EXPECT_EQ(er.substr(er.rfind('\n') + 1), "line199");
    EXPECT_EQ(json["ea"], 0);
    // The details are JSON text inside the JSON object, so they must be parsed a second time.
    ASSERT_TRUE(json["errkv"].is_string());
    const Value details = Value::parse(json["errkv"].get<std::string>());
    EXPECT_EQ(details["zk"], "10001");
    // Set as the text "2048" above, but sent as a number.
    EXPECT_EQ(details["fram"], 2048);
    EXPECT_EQ(details["pcn"], "Orvyn");
    EXPECT_EQ(details["os"], 2);
    event.error = "one line only";
    EXPECT_EQ(event.toJsonObject()["er"], "one line only");
}

// The sizes a caller reports as text go out as numbers only when their whole
// text is one; any other text is 0.
TEST_F(AnalyticsEventJson, ErrorSizesAreReadWhole) {
    struct Case {
        std::string text;
        std::int64_t number;
    };
    // The largest signed 64-bit value is still read exactly. A number beyond the range gives 0 in
    // both directions; it is not clamped to the nearest limit.
    const Case cases[] = {
        {"2048", 2048}, {"-1", -1}, {"2048abc", 0}, {"", 0}, {" 2048", 0}, {"1e3", 0}, {"2048.5", 0},
        {"9223372036854775807", INT64_MAX}, {"99999999999999999999", 0}, {"-99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        PXOQSAErrorEvent event;
        event.error = "e";
        event.availableMemory = c.text;
        // Both sizes get the same text, so one table covers both keys.
        event.freeDiskSpace = c.text;
        const Value details = Value::parse(event.toJsonObject()["errkv"].get<std::string>());
        EXPECT_EQ(details["fram"], c.number);
        EXPECT_EQ(details["from"], c.number);
    }
}

TEST_F(AnalyticsEventJson, MonitorStatNeedsAnInterfaceAndTurnsSamplingZeroIntoOne) {
    PXOQSAMonitorStatEvent event;
    // A stat exists here but has no interface name, and that alone keeps "na" out of the object.
    event.stat = PXOQSAAppMonitorStat{};
    EXPECT_FALSE(event.toJsonObject().contains("na"));
    event.stat->interface = "login";
    // More than 4294967295, so the time survives only if it stays 64 bits wide up to the JSON.
    event.stat->consumedMilliseconds = 5000000000ull;
    const Value json = event.toJsonObject();
    EXPECT_EQ(json["na"], "login");
    EXPECT_EQ(json["sp"], 1);
    // The conversion writes the corrected rate back into the event's own stat, not just into the
    // JSON.
    EXPECT_EQ(event.stat->sampling, 1u);
    EXPECT_EQ(json["tm"], 5000000000ull);
    EXPECT_EQ(json["op"], "46007");
    EXPECT_EQ(json["cn"], "WIFI");
}

TEST_F(AnalyticsEventJson, AccountAndAdditionShareTheirCodeAndTheAccountAlwaysHasAType) {
    PXOQSAAccountEvent account;
    PXOQSAAdditionEvent addition;
    EXPECT_EQ(account.getType(), 1001);
    EXPECT_EQ(addition.getType(), 1001);
    Value json = account.toJsonObject();
    // Without an account the object is still sent, holding just the type 0.
    EXPECT_EQ(json["acc"], Value({{"t", 0}}));
    EXPECT_FALSE(json.contains("zk"));
    PXOQSAConfig::getInstance().setQsaAccount("player-9");
    // A value above 255: kept in eight bits, 300 would come out as 44.
    PXOQSAConfig::getInstance().setAccountType(300);
    json = account.toJsonObject();
    EXPECT_EQ(json["acc"]["a"], "player-9");
    EXPECT_EQ(json["acc"]["t"], 300) << "the type keeps its full width";
    // While no zk is configured the account event uses the account in its place. The addition
    // event has no such fallback and omits the key until setZk is called.
    EXPECT_EQ(json["zk"], "player-9");
    EXPECT_FALSE(addition.toJsonObject().contains("zk"));
    PXOQSAConfig::getInstance().setZk("20001");
    EXPECT_EQ(addition.toJsonObject()["zk"], "20001");
}

TEST_F(AnalyticsEventJson, SessionEventCarriesTheEnvironmentInsideAndNoNetworkNames) {
    // A recognisable network name is set first, so that the search of the dumped object below has
    // something to find if it leaks.
    CaptiveNetworkInfo::shared().setCurrentNetwork(CaptiveNetworkDetails{"星河家的网络", "a4:5e:60:11:22:33"});
    PXOQSADataConfigHolder::initSingleton(nullptr);
    PXOQSASessionEnv event;
    event.sid = 5;
    const Value json = event.toJsonObject();
    // These three keys stand at the top level in other events; a session event moves the version
    // and the channel into "ev".
    EXPECT_FALSE(json.contains("sv"));
    EXPECT_FALSE(json.contains("ch"));
    EXPECT_FALSE(json.contains("av"));
    EXPECT_EQ(json["ut"], 0);
    const Value& ev = json["ev"];
    EXPECT_EQ(ev["sv"], "1.6.2");
    EXPECT_EQ(ev["ch"], "appstore");
    EXPECT_EQ(ev["os"], 2);
    EXPECT_EQ(ev["sr"], "750x1334");
    EXPECT_EQ(ev["cn"], "WIFI");
    EXPECT_EQ(ev["op"], "46007");
    // Again JSON text inside JSON. Both entries read "Not Found" although a network is set.
    EXPECT_EQ(Value::parse(ev["wf"].get<std::string>()), Value({{"ss", "Not Found"}, {"bs", "Not Found"}}));
    EXPECT_EQ(json["cfg"], Value::parse(R"({"1":{},"2":{}})"));
    EXPECT_FALSE(json.dump().find("星河家的网络") != std::string::npos);
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWWAN);
    // The network type is read anew at each conversion, so the same event follows the change.
    EXPECT_EQ(event.toJsonObject()["ev"]["cn"], "CellNetwork");
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    // With no connection the key is left out instead of being sent empty.
    EXPECT_FALSE(event.toJsonObject()["ev"].contains("cn"));
}

TEST_F(AnalyticsEventJson, GameUserAndPushTokenAndAdvertisingId) {
    PXOQSAGameUserEvent event;
    event.uid = "u1";
    event.level = "30";
    PXOQSAConfig::getInstance().setPushDeviceToken("push-token");
    PXOQSAConfig::getInstance().setIfa("ifa-1");
    const Value json = event.toJsonObject();
    EXPECT_EQ(json["gid"], "u1");
    EXPECT_EQ(json["lev"], "30");
    EXPECT_FALSE(json.contains("wod"));
    // The push token takes the place of the "none" that is sent when no token is set.
    EXPECT_EQ(json["mid"], "push-token");
    EXPECT_EQ(json["ifa"], "ifa-1");
    EXPECT_EQ(json["et"], 1003);
}
