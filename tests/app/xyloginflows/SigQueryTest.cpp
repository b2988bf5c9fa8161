/*
 * Checks how stored tickets are looked up by account, appid and ticket type. The tests fill one
 * user's record, reachable through the shared platform data, and read it back through
 * XloginSigQuery, which appends what it finds to the caller's list and returns whether the request
 * was met. Since results are appended, a list must be cleared before it is used for another
 * comparison. The later tests cover domain and open tickets, the remembered password signature,
 * the server clock and reading while another thread holds the tables lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FlowsTestSupport.h"
#include "core/RunLoop.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginSigQuery.h"
#include "store/XyloginPlatformData.h"

namespace {

using flowstest::bytesOf;

class SigQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = &XyloginPlatformData::shared();
        user_ = New<MemUserAppidSig>();
        user_->setUserUin(10001);
        // The dictionary is keyed by the decimal text of the number. It holds the same object as
        // user_, so tickets added later through user_ are visible to the queries.
        platform_->sigFile().sigDictionary()["10001"] = user_;
    }
    void TearDown() override {
        // Both shared objects are dropped, so that neither tickets nor the time difference set by
        // one test reach the next.
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    // The ticket's bytes are simply its own name, which is enough where only name and appid are
    // compared.
    void add(const std::string& name, std::uint32_t appid) { user_->setSig(New<MemSig>(name, appid, bytesOf(name))); }
    static std::vector<std::string> names(const std::vector<Ref<MemSig>>& list) {
        std::vector<std::string> out;
        for (const auto& sig : list) out.push_back(sig->sigName + "@" + std::to_string(sig->dwAppid));
        return out;
    }
    XyloginPlatformData* platform_ = nullptr;
    Ref<MemUserAppidSig> user_;
};

TEST_F(SigQueryTest, TypeTable) {
    EXPECT_EQ(XloginSigQuery::sigTypeToName(0x400), "ST");
    EXPECT_EQ(XloginSigQuery::sigTypeToName(0x80), "ST");
    // Only single known bits have a name: 0x3 is two bits together, and 0x8 is one bit without a
    // name.
    EXPECT_FALSE(XloginSigQuery::sigTypeToName(0x3));
    EXPECT_FALSE(XloginSigQuery::sigTypeToName(0x8));
    EXPECT_EQ(XloginSigQuery::sigTypeToTlvT(0x100000), 0);
    EXPECT_EQ(XloginSigQuery::sigTypeToTlvT(0x2000), 0x121);
    // The open key is stored from tag 0x125, not from the SIG64 tag.
    EXPECT_EQ(XloginSigQuery::sigTypeToTlvT(0x4000), 0x125);
    EXPECT_EQ(XloginSigQuery::sigTypeToName(0x4000), "OPENKEY");
}

TEST_F(SigQueryTest, BitmapOrderAndMissingTickets) {
    add("A4", 16);
    add("TGT", 16);
    XloginSigQuery query(*platform_);
    std::vector<Ref<MemSig>> list;
    // The blank and the tab around the number are trimmed before the lookup.
    EXPECT_TRUE(query.userSigArray(list, " 10001\t", 16, 0x41, {}, -1));
    EXPECT_EQ(names(list), (std::vector<std::string>{"A4@16", "TGT@16"}));
    list.clear();
    // A bit without a name asks for nothing, so the query succeeds with an empty list.
    EXPECT_TRUE(query.userSigArray(list, "10001", 16, 0x8, {}, -1));
    EXPECT_TRUE(list.empty());
    // The ticket for 0x2 is not stored. The query returns false, and the list holds A4, found
    // before the gap, but not TGT, although that is stored.
    EXPECT_FALSE(query.userSigArray(list, "10001", 16, 0x41 | 0x2, {}, -1));
    EXPECT_EQ(names(list), (std::vector<std::string>{"A4@16"}));
    EXPECT_FALSE(query.userSigArray(list, "10002", 16, 0x1, {}, -1));
    EXPECT_FALSE(query.userSigArray(list, "somebody", 16, 0x1, {}, -1));
}

TEST_F(SigQueryTest, OtherAppidsAndExpiry) {
    add("ST", 16);
    add("ST", 21);
    XloginSigQuery query(*platform_);
    std::vector<Ref<MemSig>> list;
    // The extra appids are searched after the main one. Appid 22 has no ticket, which makes the
    // result false, but the two found tickets stay in the list.
    EXPECT_FALSE(query.userSigArray(list, "10001", 16, 0x80, {21, 22}, -1));
    EXPECT_EQ(names(list), (std::vector<std::string>{"ST@16", "ST@21"}));
    list.clear();
    // A last argument of 0 turns the expiry check on; -1 skips it, as the next line shows for the
    // same appid.
    EXPECT_FALSE(query.userSigArray(list, "10001", 99, 0x8, {}, 0));  // no entry: expired
    EXPECT_TRUE(query.userSigArray(list, "10001", 99, 0x8, {}, -1));
    user_->setPriority(1, 100, 16);
    EXPECT_TRUE(query.userSigArray(list, "10001", 16, 0x80, {}, 0));
    // Moves the clock by the 100 given to setPriority, after which the same query fails although
    // the ticket is still stored.
    RunLoop::main().advance(100);
    EXPECT_FALSE(query.userSigArray(list, "10001", 16, 0x80, {}, 0));
}

TEST_F(SigQueryTest, NameAccountsResolve) {
    add("ST", 16);
    // Tickets are filed under the number, so a name must first be mapped to 10001 in the config.
    platform_->config().setNameToConfig("player.one", 10001);
    XloginSigQuery query(*platform_);
    std::vector<Ref<MemSig>> list;
    EXPECT_TRUE(query.userSigArray(list, "player.one", 16, 0x80, {}, -1));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(SigQueryTest, DomainAndOpenTickets) {
    user_->setSKeySig(New<MemSig>("SUPER_SKEY", 16, bytesOf("s")));
    user_->setSKeySig(New<MemSig>("game.example", 16, bytesOf("g")));
    user_->setKeySig(New<MemSig>("game.example", 16, bytesOf("p")), "PT4TOKEN");
    user_->setOpenSig_v2(New<MemSig>("OPENKEY", 7, bytesOf("o")));
    XloginSigQuery query(*platform_);
    std::vector<Ref<MemSig>> list;
    EXPECT_TRUE(query.userSKeySigArray(list, "10001", {}));
    EXPECT_EQ(names(list), (std::vector<std::string>{"SUPER_SKEY@16"}));
    list.clear();
    // A domain without a ticket is passed over and does not make the result false, unlike a
    // missing ticket in userSigArray.
    EXPECT_TRUE(query.userSKeySigArray(list, "10001", {"game.example", "missing.example"}));
    EXPECT_EQ(list.size(), 2u);
    list.clear();
    EXPECT_TRUE(query.userPt4TokenArray(list, "10001", {"game.example"}));
    EXPECT_EQ(list.size(), 1u);
    // The same domain also has an SKey with the bytes of g; getting p shows that the PT4TOKEN
    // entry was read.
    EXPECT_EQ(list[0]->sig, bytesOf("p"));
    list.clear();
    EXPECT_TRUE(query.userOpenSigArray(list, "10001", {7, 8}));
    EXPECT_EQ(names(list), (std::vector<std::string>{"OPENKEY@7"}));
    EXPECT_FALSE(query.userOpenSigArray(list, "10009", {7}));
}

TEST_F(SigQueryTest, RememberedPasswordSignature) {
    XloginSigQuery query(*platform_);
    EXPECT_FALSE(query.hasRememberPwdSig("10001"));
    platform_->config().setSavePwdSigToConfig(bytesOf("blob"), std::nullopt, 10001);
    EXPECT_TRUE(query.hasRememberPwdSig(" 10001 "));
    query.clearRememberPwdSig("10001");
    EXPECT_FALSE(query.hasRememberPwdSig("10001"));
    EXPECT_FALSE(query.hasRememberPwdSig("unknown.name"));
}

TEST_F(SigQueryTest, ServerTimeAddsTheDifference) {
    XyloginPlatformInfo::shared().setDwDiffTime(-30);
    // The difference is signed: with the local clock at 1000 the server time is 970.
    EXPECT_EQ(XloginSigQuery::serverTime(), static_cast<std::uint32_t>(RunLoop::main().now()) - 30);
}

TEST_F(SigQueryTest, QueriesReadUnderTheTablesLock) {
    add("ST", 16);
    XloginSigQuery query(*platform_);
    std::atomic<bool> done{false};
    std::vector<Ref<MemSig>> list;
    // Declared outside the locked block so that the join comes after the mutex is released. Joined
    // inside, the reader would wait for the mutex and the test for the reader, forever.
    std::thread reader;
    {
        // Taken before the thread starts, so the reader cannot get to the table first, however the
        // threads are scheduled.
        std::lock_guard writer(platform_->tablesMutex());
        reader = std::thread([&] {
            query.userSigArray(list, "10001", 16, 0x80, {}, -1);
            done = true;
        });
        // The reader waits for the writer: it sees the table whole, after the change.
        platform_->sigFile().sigDictionary()["10001"]->setSig(New<MemSig>("ST", 16, bytesOf("new")));
    }
    reader.join();
    EXPECT_TRUE(done.load());
    // The reader has been joined, so the list can be read here without a lock.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->sig, bytesOf("new"));
}

}  // namespace
