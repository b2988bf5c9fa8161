// The block list over TLS: an esports fake serving a certificate of a CA made
// at test time, trusted only when the HTTP client is told to.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "network/http/HTTPOperationQueue.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"
#include "support/servers/EsportsFake.h"
#include "support/servers/TestCertificates.h"

namespace {

// Signs a community user in and blocks uid 5 against a fake that serves TLS, once with the test CA
// handed to the HTTP client and once without. SetUp has a fixed order: the certificate files are
// written before the fake starts with them, and the settings are pointed at the fake once it runs.
// The CA file and the session are shared by the whole process, so TearDown sets both back for the
// next test.
class EsportsTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::TestCertificates::write((testenv::sandboxRoot() / "tmp" / "tls").string(), &files));
        testsupport::EsportsFake::Options options;
        options.certFile = files.certFile;
        options.keyFile = files.keyFile;
        std::string whyNot;
        ASSERT_TRUE(fake.start(&whyNot, options)) << whyNot;
        // Puts the fake on the app's clock, so both sides judge times such as a token's expiry
        // alike.
        ASSERT_TRUE(fake.setClock(RunLoop::main().now()));
        fake.pointSettings();
        OVPostApiData::resetSharedInstanceForTesting();
        auto user = New<OVPostLoginUserInfo>();
        user->uid = 91001;
        user->sid = testsupport::EsportsFake::communitySessions().open(91001);
        user->userName = "青锋";
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
    void TearDown() override {
        HTTPOperationQueue::setTrustedCAFile("");
        OVPostApiData::resetSharedInstanceForTesting();
    }
    // Signs in at the fake, then blocks uid 5 on the block-list endpoint.
    std::optional<bool> signInAndBlock(int* failures) {
        // Settled before the block goes out, so the outcome of the sign-in is already known then.
        OVPostApiData::sharedInstance()->esportPossLoginWithBlock(nullptr);
        testenv::settle();
        // Stays empty when the success callback never runs, which keeps a missing answer apart
        // from an answer of false.
        std::optional<bool> blocked;
        OVMatchApiClient::setBlackForUid(5, [&](bool ok) { blocked = ok; }, [failures] { ++*failures; });
        testenv::settle();
        return blocked;
    }

    testsupport::TestCertificates files;
    testsupport::EsportsFake fake;
};

TEST_F(EsportsTlsTest, ATrustedTestCAOpensTheBlockListEndpoint) {
    HTTPOperationQueue::setTrustedCAFile(files.caFile);
    ASSERT_EQ(fake.blockListUrl().rfind("https://", 0), 0u);
    int failures = 0;
    EXPECT_EQ(signInAndBlock(&failures), true);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(OVPostApiData::sharedInstance()->isEsportPossLogin());
    const Value requests = fake.requests();
    // Just the sign-in and the block: this form of sign-in, given a null block, loads no own
    // profile.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["listener"], "block");
    EXPECT_EQ(requests[1]["fields"][0]["name"], "blockUser");
    EXPECT_EQ(requests[1]["fields"][0]["args"]["blockedUid"], 5);
}

TEST_F(EsportsTlsTest, WithoutTheCANothingReachesTheFake) {
    int failures = 0;
    EXPECT_EQ(signInAndBlock(&failures), std::nullopt);
    // The caller hears of the failure once, although the sign-in before it failed as well.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(OVPostApiData::sharedInstance()->isEsportPossLogin());
    EXPECT_EQ(fake.requests().size(), 0u);
}

}  // namespace
