#pragma once
// What the community tests share: a fake community server wired into the
// environment table, fake esports and object-storage servers, and helpers to
// sign a user in and wait for replies.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "network/OVBaseApiClient.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"

namespace communitytest {

// The salt the production column of the deployment settings holds.
std::string productionSalt();

// One finished request as a caller sees it.
struct Outcome {
    bool done = false;
    bool succeeded = false;
    Ref<NSObject> reply;
    Ref<NSError> error;
    bool hadOperation = false;

    OVBaseApiClient::Success success();
    OVBaseApiClient::Failure failure();
    // The raw JSON of a reply that was not mapped (null otherwise).
    Value raw() const;
};

class CommunityTest : public ::testing::Test {
protected:
    CommunityTest();
    void SetUp() override;

    // The host account (open id, nickname, avatar) without a community user.
    void signInAccount(const std::string& openId = "open-1");
    // A community user as if the sign-in had answered.
    void signInCommunity(std::int64_t uid = 42, const std::string& sid = "sid-42");
    void wait(const Outcome& outcome);
    // The esports server answers the sign-in with this status (none: fails).
    void answerEsportLogin(std::optional<int> status);
    // "10-2" gives the token "tok-<type>" and the prefix "<type>/"; storage
    // takes every upload, counts it in `uploads`, keeps its key in
    // `uploadedKeys` and answers with it (the `failUploadNumber`-th fails).
    void acceptUploads();

    std::vector<std::string> uploadedKeys;
    std::atomic<int> uploads{0};
    std::atomic<int> failUploadNumber{-1};

    testsupport::FakeCommunityServer server;
    testsupport::HttpTestServer esports;
    testsupport::HttpTestServer storage;
};

}  // namespace communitytest
