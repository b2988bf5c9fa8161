#include "EsportsFakeTest.h"

#include "6_util/OVLocateTool.h"
#include "community/OVPostApiData.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"

namespace esportstest {

void EsportsFakeTest::SetUp() {
    std::string whyNot;
    ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&whyNot)) << whyNot;
    OVPostApiData::resetSharedInstanceForTesting();
    OVLocateTool::resetForTesting();
}

void EsportsFakeTest::TearDown() {
    OVPostApiData::resetSharedInstanceForTesting();
    OVLocateTool::resetForTesting();
}

void EsportsFakeTest::signInCommunityOnly(std::int64_t uid, const std::string& name) {
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    // A session the community server handed out: the fake asks it.
    user->sid = testsupport::EsportsFake::communitySessions().open(uid);
    user->userName = name;
    user->photoUrl = "http://127.0.0.1:1/avatars/" + std::to_string(uid) + ".png";
    // The community server keeps the player's name and face; the esports server takes them from there.
    testsupport::EsportsFake::communitySessions().setProfile(uid, name, user->photoUrl);
    OVPostApiData::sharedInstance()->setUserInfo(user);
}

bool EsportsFakeTest::signIn(std::int64_t uid, const std::string& name) {
    signInCommunityOnly(uid, name);
    bool done = false;
    OVPostApiData::sharedInstance()->esportPossLoginWithBlock(
        [&done](bool, const std::optional<std::string>&) { done = true; });
    testenv::settle();
    return done && OVPostApiData::sharedInstance()->isEsportPossLogin();
}

}  // namespace esportstest
