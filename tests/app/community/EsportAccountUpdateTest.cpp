// The account query's short reply refreshes the balances of the held esports
// profile without dropping its school, city and teams.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"

namespace {

// Checks how updateEsportAccount treats an account reply: for the held player it copies the
// balances and name into the existing profile, and for another player, or with none held, the
// reply itself becomes the profile. player() builds both sides, and the uid decides between the
// two ways.
Ref<OVEsportUserModel> player(std::int64_t uid, const std::string& name) {
    auto user = New<OVEsportUserModel>();
    user->uid = uid;
    user->name = name;
    return user;
}

class EsportAccountUpdateTest : public ::testing::Test {
protected:
    // The holder is shared between tests; a profile left in it would spoil the second test, which
    // starts with none held.
    void TearDown() override { data()->setEsportUserInfo(nullptr); }
    static OVPostApiData* data() { return OVPostApiData::sharedInstance().get(); }
};

TEST_F(EsportAccountUpdateTest, TheSamePlayersAccountKeepsTheProfileAndTakesTheBalances) {
    auto held = player(10006, "旧名");
    held->university = New<OVEsportUniversityModel>();
    held->city = New<OVEsportCityModel>();
    held->teams.push_back(New<OVEsportClanModel>());
    held->realName = "林一";
    held->token = "held-token";
    data()->setEsportUserInfo(held);

    auto account = player(10006, "新名");
    account->account = 120;
    account->soulGold = 5000;
    account->earning = 30;
    account->rateOfReturn = 1.5f;
    data()->updateEsportAccount(account);

    const auto& now = data()->esportUserInfo();
    // Compares the pointers: the held object is changed in place, so others that keep a reference
    // to it see the new balances.
    ASSERT_EQ(now, held);
    EXPECT_TRUE(now->university && now->city);
    EXPECT_EQ(now->teams.size(), 1u);
    EXPECT_EQ(now->realName, "林一");
    EXPECT_EQ(now->token, "held-token") << "an account reply without a token keeps the held one";
    EXPECT_EQ(now->name, "新名");
    EXPECT_EQ(now->account, 120);
    EXPECT_EQ(now->soulGold, 5000);
    EXPECT_EQ(now->earning, 30);
    EXPECT_FLOAT_EQ(now->rateOfReturn, 1.5f);
}

TEST_F(EsportAccountUpdateTest, WithoutAHeldProfileOrForAnotherPlayerTheAccountBecomesTheProfile) {
    auto first = player(1, "甲");
    data()->updateEsportAccount(first);
    EXPECT_EQ(data()->esportUserInfo(), first);
    auto other = player(2, "乙");
    data()->updateEsportAccount(other);
    EXPECT_EQ(data()->esportUserInfo(), other);
    // A null account is ignored and does not clear the profile.
    data()->updateEsportAccount(nullptr);
    EXPECT_EQ(data()->esportUserInfo(), other);
}

}  // namespace
