// Settings and the remote configuration records.
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSADataConfig.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSAStore.h"
#include "core/Value.h"

using analyticstest::AnalyticsTest;

class AnalyticsConfig : public AnalyticsTest {
protected:
    PXOQSADataConfigHolder& holder() { return PXOQSADataConfigHolder::initSingleton(nullptr); }
    // The m field is the same for whatever content, so the tests tell records apart by content and
    // version alone. Decoding needs m to be present as a string.
    static Value record(const Value& content, int version) {
        return Value{{"c", content}, {"v", version}, {"m", "0cc175b9c0f1b6a831c399e269772661"}};
    }
    // Sends a successful reply without a mid, then drains, so that what the holder queued for the
    // store is done before the test looks at it.
    void reply(const Value& cfg) {
        holder().updateOnlineConfig(Value{{"ret", 0}, {"cfg", cfg}});
        drain();
    }
};

TEST_F(AnalyticsConfig, FreshSettingsHoldTheDefaults) {
    auto& config = PXOQSAConfig::getInstance();
    // SetUp has already switched debugging on, so a second reset is needed to read untouched
    // settings.
    config.resetForTesting();
    EXPECT_EQ(config.reportStrategy(), 3);
    EXPECT_EQ(config.sessionTimeoutSecs(), 30u);
    EXPECT_EQ(config.maxLoadEventCount(), 30u);
    EXPECT_EQ(config.minBatchReportCount(), 30u);
    EXPECT_EQ(config.sendPeriodMinutes(), 1440u);
    EXPECT_EQ(config.maxStoreEventCount(), 1024u);
    EXPECT_EQ(config.maxReportEventLength(), 4096u);
    EXPECT_EQ(config.qsaChannel(), "appstore");
    EXPECT_EQ(config.maxSessionStatReportCount(), -1);
    EXPECT_TRUE(config.statEnable());
    EXPECT_TRUE(config.smartReporting());
    // No property named banner is set, so the lookup gives back the caller's fallback.
    EXPECT_EQ(config.getCustomProperty("banner", "off"), "off");
}

TEST_F(AnalyticsConfig, DecodeNeedsEveryFieldOfItsKind) {
    struct Case {
        const char* json;
        bool decodes;
    };
    // The refused cases break one rule at a time: m missing, c an array, v a string, m a number, v
    // negative, v equal to 4294967296 (one above the largest unsigned 32-bit value), v with a
    // fraction, and a root that is not an object.
    const Case cases[] = {{R"({"c":{"a":1},"v":3,"m":"x"})", true},
                          {R"({"c":{"a":1},"v":3})", false},
                          {R"({"c":[1],"v":3,"m":"x"})", false},
                          {R"({"c":{},"v":"3","m":"x"})", false},
                          {R"({"c":{},"v":3,"m":5})", false},
                          {R"({"c":{},"v":-1,"m":"x"})", false},
                          {R"({"c":{},"v":4294967296,"m":"x"})", false},
                          {R"({"c":{},"v":1.5,"m":"x"})", false},
                          {R"([])", false}};
    for (const auto& c : cases) {
        PXOQSADataConfig config;
        // The preset 9 shows that a refused record leaves the version as it was, rather than half
        // decoded.
        config.version = 9;
        EXPECT_EQ(config.decode(Value::parse(c.json)), c.decodes) << c.json;
        if (!c.decodes) { EXPECT_EQ(config.version, 9u) << c.json; }
    }
    // Only the version goes out; the content and m are left out of the encoded form.
    Value out = Value::object();
    PXOQSADataConfig config;
    config.version = 7;
    config.encodeWithNoContent(out);
    EXPECT_EQ(out, Value({{"v", 7}}));
}

TEST_F(AnalyticsConfig, NewerRecordsApplyAndPersistOlderOnesAreRefused) {
    holder().updateOnlineConfig(Value{{"mid", "x"}, {"cfg", {{"1", record({{"rs", 5}}, 2)}}}});
    EXPECT_EQ(PXOQSAConfig::getInstance().reportStrategy(), 3) << "a reply with mid carries no configuration";
    // The record under key 1 drives the library's own settings, while the one under key 2 feeds
    // the custom properties.
    reply({{"1", record({{"rs", 5}}, 2)}, {"2", record({{"banner", "on"}}, 1)}});
    EXPECT_EQ(PXOQSAConfig::getInstance().reportStrategy(), 5);
    EXPECT_EQ(PXOQSAConfig::getInstance().getCustomProperty("banner", "off"), "on");
    // A record must be strictly newer to apply. Version 2 is already held, so the strategy stays 5
    // although this record asks for 1.
    reply({{"1", record({{"rs", 1}}, 2)}});
    EXPECT_EQ(PXOQSAConfig::getInstance().reportStrategy(), 5);
    EXPECT_TRUE(logged("[WARN]Local has version:2 for config:1, while remote has version:2"));
    std::vector<std::uint32_t> stored;
    PXOQSAStore::getInstance().loadConfig([&](const PXOQSADataConfig& c) { stored.push_back(c.type); });
    EXPECT_EQ(stored.size(), 2u);
    // The holder reports the versions it accepted, 2 for type 1 and 1 for type 2, without their
    // content.
    Value session = Value::object();
    holder().encode(session);
    EXPECT_EQ(session["cfg"], Value::parse(R"({"1":{"v":2},"2":{"v":1}})"));
}

TEST_F(AnalyticsConfig, LibrarySettingsAreRangeCheckedAndOfTheirKind) {
    struct Case {
        Value content;
        std::int32_t strategy;
        bool statEnable;
        bool enableFlag;
    };
    // The kill case below must name the running app's version to match, so it is read from the
    // environment instead of being written out.
    const std::string appVersion = PXOQSAHelper::getInstance().getEnv().app_version;
    // For rs, the values 0, -2, 9 and the string 5 leave the strategy at 3, while 7 is taken. A
    // hibernate version of 1.6.1 keeps statistics on, 1.6.2 and 2.0 turn them off, and a number in
    // place of a string is ignored. The kill entry clears the enable flag when av equals the app
    // version; a plain string there does nothing.
    const Case cases[] = {
        {{{"rs", 0}}, 3, true, true},
        {{{"rs", -2}}, 3, true, true},
        {{{"rs", 9}}, 3, true, true},
        {{{"rs", "5"}}, 3, true, true},
        {{{"rs", 7}}, 7, true, true},
        {{{"__HIBERNATE__", "1.6.1"}}, 3, true, true},
        {{{"__HIBERNATE__", "1.6.2"}}, 3, false, true},
        {{{"__HIBERNATE__", "2.0"}}, 3, false, true},
        {{{"__HIBERNATE__", 2}}, 3, true, true},
        {{{"__QSA_KILL__", {{"av", appVersion}}}}, 3, true, false},
        {{{"__QSA_KILL__", {{"sv", "1.0"}}}}, 3, true, true},
        {{{"__QSA_KILL__", "1.6.2"}}, 3, true, true},
        {{{"__INSTANT_EI_LIST__", 5}}, 3, true, true},
    };
    // The version rises with each case, because a record that is not newer than the one held would
    // be refused and the case would test nothing.
    int version = 1;
    for (const auto& c : cases) {
        // Settings changed by one case would carry over to the next, so all three are put back
        // first.
        PXOQSAConfig::getInstance().setReportStrategy(3);
        PXOQSAConfig::getInstance().setStatEnable(true);
        PXOQSAHelper::getInstance().setQSAEnableFlag(true);
        reply({{"1", record(c.content, version++)}});
        EXPECT_EQ(PXOQSAConfig::getInstance().reportStrategy(), c.strategy) << c.content.dump();
        EXPECT_EQ(PXOQSAConfig::getInstance().statEnable(), c.statEnable) << c.content.dump();
        EXPECT_EQ(PXOQSAHelper::getInstance().QSAEnableFlag(), c.enableFlag) << c.content.dump();
    }
}

TEST_F(AnalyticsConfig, EventIdListsAreSplitAtSemicolons) {
    reply({{"1", record({{"__INSTANT_EI_LIST__", "buy;share"}, {"__DONT_REPORT_EI_LIST__", ""}}, 1)}});
    const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
    EXPECT_EQ(env.instantEventList(), (std::vector<std::string>{"buy", "share"}));
    // Splitting an empty string gives one empty entry, not an empty list, and that entry does not
    // match a real event id such as buy.
    EXPECT_EQ(env.ignoreEventList(), std::vector<std::string>{""});
    EXPECT_FALSE(env.isIgnoredEvent("buy"));
}

TEST_F(AnalyticsConfig, StoredRecordsApplyAgainAtTheNextStart) {
    const std::string appVersion = PXOQSAHelper::getInstance().getEnv().app_version;
    reply({{"1", record({{"__QSA_KILL__", {{"av", appVersion}}}}, 3)}});
    EXPECT_FALSE(PXOQSAHelper::getInstance().QSAEnableFlag());
    // A new process: a fresh holder reads the stored record.
    PXOQSADataConfigHolder::resetForTesting();
    // The flag is switched back on by hand, so finding it off again can only come from the stored
    // record.
    PXOQSAHelper::getInstance().setQSAEnableFlag(true);
    bool ran = false;
    // The callback's effect is checked with no drain in between, so it has to run before this call
    // returns.
    PXOQSADataConfigHolder::initSingleton([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(PXOQSAHelper::getInstance().QSAEnableFlag());
    // The next line dereferences the record, so the test must stop here if it is absent.
    ASSERT_TRUE(PXOQSADataConfigHolder::getInstance()->getConfig(1));
    EXPECT_EQ(PXOQSADataConfigHolder::getInstance()->getConfig(1)->version, 3u);
}

// Parts compare as numbers, so 1.6.10 ranks above 1.6.2 where text order would put it below.
// Absent trailing parts count as zero, which makes 2 equal to 2.0.0.
TEST_F(AnalyticsConfig, VersionsCompareNumberByNumber) {
    EXPECT_GT(PXOQSAConfig::compareVersions("1.6.10", "1.6.2"), 0);
    EXPECT_EQ(PXOQSAConfig::compareVersions("1.6.2", "1.6.2"), 0);
    EXPECT_LT(PXOQSAConfig::compareVersions("1.5", "1.6.2"), 0);
    EXPECT_EQ(PXOQSAConfig::compareVersions("2", "2.0.0"), 0);
}
