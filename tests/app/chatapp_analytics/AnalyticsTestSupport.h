#pragma once
// A clean analytics world per test: every singleton reset, the collector
// fake on loopback named by the deployment settings, the debug log on and
// kept, and the queues drained before the next test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ValueFwd.h"
#include "support/fakes/FakeAnalyticsCollector.h"

namespace analyticstest {

inline constexpr const char* kTestRc4Key = "5f0c3a9e7b21d4468e93c0a1b7f25d6e";

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets every analytics queue run dry (the engine's, the store's, the uploader's).
    void drain();
    // Pumps the main loop until the condition holds, draining the queues.
    bool waitUntil(const std::function<bool()>& condition, double realTimeout = 10.0);
    bool logged(const std::string& part) const;
    // Points the settings at another collector (nullptr: nothing listens).
    void useCollector(testsupport::FakeAnalyticsCollector* collector);
    // Rows of the events table: event_id, status, send_count, ts.
    std::vector<std::vector<long long>> eventRows() const;
    void runSql(const std::string& sql) const;

    std::unique_ptr<testsupport::FakeAnalyticsCollector> collector_;

private:
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace analyticstest
