/*
 * Builds and tears down the shared state that the analytics tests run against. Set-up resets the
 * singletons first, then writes the key, host and port of the fake collector into the deployment
 * settings, so these are in place before a test starts the engine. Tear-down drains queued work
 * before it resets anything, then drops the collector and reloads the settings. Log lines arrive
 * through an observer under a mutex and serve both the substring check and the dump for a failing
 * test. The SQL helpers open their own connection to the store's database file instead of going
 * through the store.
 */
#include "AnalyticsTestSupport.h"

#include <cstdio>

#include "analytics/PXOQSA.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSASession.h"
#include "analytics/PXOQSASocket.h"
#include "analytics/PXOQSAStore.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/CaptiveNetworkInfo.h"
#include "network/Reachability.h"
#include "network/TelephonyNetworkInfo.h"
#include "network/settings/DeploymentSettings.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"
#include "support/TestEnvironment.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"

namespace analyticstest {
namespace {
void resetAnalyticsWorld() {
    PXOQSA::resetForTesting();
    PXOQSASocket::getInstance().resetForTesting();
    PXOQSAStore::getInstance().resetForTesting();
    PXOQSADataConfigHolder::resetForTesting();
    PXOQSASession::shared().resetForTesting();
    PXOQSAConfig::getInstance().resetForTesting();
    Reachability::shared()->resetForTesting();
    TelephonyNetworkInfo::shared().resetForTesting();
    CaptiveNetworkInfo::shared().resetForTesting();
    UIDevice::resetForTesting();
    UIScreen::resetForTesting();
    PXOQSAHelper::getInstance().resetForTesting();
}
}  // namespace

void AnalyticsTest::SetUp() {
    resetAnalyticsWorld();
    DeploymentSettings::shared().setString(-1, "analyticsRc4Key", kTestRc4Key);
    // The fake gets the same key as the settings, so both ends of the connection agree on it.
    collector_ = std::make_unique<testsupport::FakeAnalyticsCollector>(kTestRc4Key);
    useCollector(collector_.get());
    PXOQSAConfig::getInstance().setDebugEnable(true);
    PXOQSALog::setObserverForTesting([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    });
}

void AnalyticsTest::TearDown() {
    // Work still queued runs here against live singletons, and its log lines still reach the dump
    // below.
    drain();
    if (HasFailure()) {
        std::lock_guard<std::mutex> lock(logMutex_);
        for (const auto& line : log_) std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The observer captures this fixture, so it must be gone before the fixture is destroyed.
    PXOQSALog::setObserverForTesting(nullptr);
    resetAnalyticsWorld();
    collector_.reset();
    DeploymentSettings::shared().reload();
}

void AnalyticsTest::useCollector(testsupport::FakeAnalyticsCollector* collector) {
    auto& settings = DeploymentSettings::shared();
    settings.setString(-1, "analyticsCollectorHost", collector ? collector->host() : "127.0.0.1");
    settings.setString(-1, "analyticsCollectorPort", collector ? std::to_string(collector->port()) : "1");
    settings.setString(-1, "analyticsCollectorCaFile", "");
}

void AnalyticsTest::drain() {
    // One pass visits the engine, the store, the uploader and the main loop in that order. Work
    // that a later stage posts back to an earlier one is picked up by the next pass, up to three
    // passes.
    for (int round = 0; round < 3; ++round) {
        if (PXOQSA::exists()) PXOQSA::getInstance().getTaskQueue()->sync([] {});
        PXOQSAStore::getInstance().drainForTesting();
        PXOQSASocket::getInstance().queue()->sync([] {});
        RunLoop::main().runDue();
    }
}

bool AnalyticsTest::waitUntil(const std::function<bool()>& condition, double realTimeout) {
    return testenv::waitFor(
        [&] {
            if (condition()) return true;
            return false;
        },
        realTimeout);
}

bool AnalyticsTest::logged(const std::string& part) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const auto& line : log_)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::vector<long long>> AnalyticsTest::eventRows() const {
    std::vector<std::vector<long long>> rows;
    auto db = New<SqlDatabase>(PXOQSAStore::getDbPath());
    // A database that does not open and a query that fails both give an empty list, the same as an
    // empty table.
    if (!db->open()) return rows;
    auto results = db->executeQuery("select event_id, status, send_count, ts from events order by event_id");
    while (results && results->next())
        rows.push_back({results->longLongIntForColumnIndex(0), results->longLongIntForColumnIndex(1),
                        results->longLongIntForColumnIndex(2), results->longLongIntForColumnIndex(3)});
    if (results) results->close();
    db->close();
    return rows;
}

void AnalyticsTest::runSql(const std::string& sql) const {
    auto db = New<SqlDatabase>(PXOQSAStore::getDbPath());
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(db->open());
    ASSERT_TRUE(db->executeStatements(sql)) << db->lastErrorMessage();
    db->close();
}

}  // namespace analyticstest
