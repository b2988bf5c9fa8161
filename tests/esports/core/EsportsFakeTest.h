#pragma once
// The base of tests that talk to the esports fake: the shared fake, reset and
// on the test's clock, the settings pointed at it, and a fresh community
// session (the esports client's session source).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "support/servers/EsportsFake.h"

namespace esportstest {

class EsportsFakeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::EsportsFake& fake() { return testsupport::EsportsFake::shared(); }
    // Signs `uid` in to the community session (no request) and to the fake
    // (a real esports sign-in); false when the fake refused it.
    bool signIn(std::int64_t uid = 42, const std::string& name = "青锋");
    // Signs `uid` in to the community session only.
    void signInCommunityOnly(std::int64_t uid = 42, const std::string& name = "青锋");
    // The requests the fake received, in order, from the `from`th on.
    Value requests(std::size_t from = 0) { return fake().requests(from); }
    // The root fields of every request the fake read, in order.
    std::vector<std::string> rootFields() {
        std::vector<std::string> names;
        for (const auto& request : requests()) {
            for (const auto& field : request["fields"]) names.push_back(field["name"].get<std::string>());
        }
        return names;
    }
};

}  // namespace esportstest
