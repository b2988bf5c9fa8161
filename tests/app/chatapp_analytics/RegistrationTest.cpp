// Registering the chat-app id: the analytics start once under the app key
// made of the prefix and the id, each move to the background is reported
// once in real time, and the registration records archive whole.
#include "AnalyticsTestSupport.h"

#include "PXApi.h"
#include "Register/AppRegisterInfo.h"
#include "Register/AppSettingItem.h"
#include "Register/QSAPX.h"
#include "Register/YFApiRegister.h"
#include "analytics/PXOQSA.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAStore.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIApplication.h"

namespace {

// Checks registration of the chat-app id and the records that go with it. PXApi::registerApp takes
// the id, the prefixed key is then found on QSAPX, and the PXOQSA analytics object exists from
// then on. Moving to the background is announced through the notification center, and the reports
// it causes are counted both at the collector and in the store. The remaining tests archive and
// restore the registration records and build the app dictionary. Registration state is shared by
// the whole process, so the fixture clears it before and after each test.
class ChatAppRegistration : public analyticstest::AnalyticsTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the registration classes are
        // reset while its environment is in place.
        AnalyticsTest::SetUp();
        YFApiRegister::resetForTesting();
        PXApi::resetForTesting();
    }
    void TearDown() override {
        YFApiRegister::resetForTesting();
        PXApi::resetForTesting();
        AnalyticsTest::TearDown();
    }
    // Reports sent to the collector and reports still waiting in the store.
    std::size_t backgroundReports() {
        // Queued work may still be adding rows, so it is finished before counting.
        drain();
        std::size_t count = 0;
        for (const auto& batch : collector_->batches())
            for (const auto& event : batch.events)
                if (event.value("ei", std::string()) == QSAPX::kBackgroundEvent) ++count;
        // Loading is limited by this setting, so a low limit would hide rows from the count. The
        // value stays raised after the call.
        PXOQSAConfig::getInstance().setMaxLoadEventCount(100000);
        std::vector<PXOQSAStoreEvent> rows;
        PXOQSAStore::getInstance().loadCachedEvents(rows);
        for (const auto& row : rows)
            if (Value::parse(row.content).value("ei", std::string()) == QSAPX::kBackgroundEvent) ++count;
        // A report counts the same whether it was delivered or is waiting, so a duplicate shows up
        // wherever it ends up.
        return count;
    }
};

TEST_F(ChatAppRegistration, NoIdStartsNothing) {
    EXPECT_FALSE(PXApi::registerApp(std::nullopt));
    EXPECT_FALSE(YFApiRegister::registerApp(std::nullopt, 0));
    // A refused registration must not create the analytics object as a side effect.
    EXPECT_FALSE(PXOQSA::exists());
    EXPECT_FALSE(QSAPX::ConvertPXappkey(std::nullopt));
}

TEST_F(ChatAppRegistration, TheAppKeyIsThePrefixAndTheIdUnchanged) {
    EXPECT_EQ(QSAPX::ConvertPXappkey(std::string("ca103fb121b419813d")), "PXCWAdq3s3p90uy08e40c30");
    ASSERT_TRUE(PXApi::registerApp(std::string("ca103fb121b419813d")));
    EXPECT_EQ(QSAPX::getInstance().appkey(), "PXCWAdq3s3p90uy08e40c30");
    EXPECT_TRUE(PXOQSA::exists());
}

TEST_F(ChatAppRegistration, ASecondRegistrationAddsNoSecondBackgroundReport) {
    // Nothing listens, so every report stays in the store and can be counted
    // there once no send is under way.
    useCollector(nullptr);
    ASSERT_TRUE(PXApi::registerApp(std::string("ca103fb121b419813d")));
    // The second call with the same id also reports success, but must not put the prefix before
    // the key again.
    ASSERT_TRUE(PXApi::registerApp(std::string("ca103fb121b419813d")));
    EXPECT_EQ(QSAPX::getInstance().appkey(), "PXCWAdq3s3p90uy08e40c30") << "the key does not grow";
    // One notification is posted. If each registration had added its own observer, it would
    // produce two reports.
    NSNotificationCenter::defaultCenter().post(UIApplicationDidEnterBackgroundNotification);
    // A report on its way is not in the store yet (or is marked as being sent):
    // wait until one is stored and none is in flight, then count.
    EXPECT_TRUE(waitUntil([&] {
        for (const auto& row : eventRows())
            if (row[1] == PXOQSAStore::kStatusSending) return false;
        // This wait ends at the first stored report; the exact count is checked afterwards, so
        // that a second one is noticed as well.
        return backgroundReports() >= 1;
    }));
    EXPECT_EQ(backgroundReports(), 1u);
}

TEST_F(ChatAppRegistration, RegisteredAppRecordsArchiveWholeButTheRankWeight) {
    // The fields checked after the round trip get values that differ from an empty record, so a
    // field missing from the archive shows. The icon address is left unset to see that it does not
    // come back as empty text.
    auto info = New<AppRegisterInfo>();
    info->appAddedByUser = true;
    info->appID = "ca103fb121b419813d";
    info->appName = "随纪";
    info->appDescription = "对战伙伴";
    info->appInfoVer = 7;
    info->lastUpdateIconTime = 1796083200u;
    // Uses the highest bit of 32, so passing through a signed number must not change the value.
    info->appInfoFlag = 0xfffffffeu;
    info->isNewApp = true;
    info->appDownloadUrlMD5 = "d41d8cd98f00b204e9800998ecf8427e";
    info->nextUpdateInfoTime = 99;
    info->rankWeight = 5;
    const auto back = NSKeyedUnarchiver::unarchiveObjectWithData<AppRegisterInfo>(
        NSKeyedArchiver::archivedDataWithRootObject(info));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->appAddedByUser);
    EXPECT_EQ(back->appID, info->appID);
    EXPECT_EQ(back->appName, "随纪");
    EXPECT_EQ(back->appDescription, "对战伙伴");
    EXPECT_EQ(back->appInfoVer, 7u);
    EXPECT_EQ(back->lastUpdateIconTime, 1796083200u);
    EXPECT_EQ(back->appInfoFlag, 0xfffffffeu);
    EXPECT_TRUE(back->isNewApp);
    EXPECT_EQ(back->appDownloadUrlMD5, info->appDownloadUrlMD5);
    EXPECT_EQ(back->nextUpdateInfoTime, 99u);
    EXPECT_FALSE(back->appIconUrl) << "an unset text stays unset";
    // The weight was 5 before archiving and reads 0 afterwards: it is not part of the archive.
    EXPECT_EQ(back->rankWeight, 0u);
    EXPECT_EQ(back->description(), "{ name:随纪 appid:ca103fb121b419813d}");

    auto setting = New<AppSettingItem>();
    setting->appID = "a";
    setting->flag = 3;
    setting->appAddedByUser = true;
    const auto settingBack = NSKeyedUnarchiver::unarchiveObjectWithData<AppSettingItem>(
        NSKeyedArchiver::archivedDataWithRootObject(setting));
    ASSERT_TRUE(settingBack);
    EXPECT_EQ(settingBack->appID, "a");
    EXPECT_EQ(settingBack->flag, 3u);
    EXPECT_TRUE(settingBack->appAddedByUser);
}

TEST_F(ChatAppRegistration, TheAppDictionaryKeepsTheFirstLaunch) {
    // With no earlier dictionary this is the first launch, so the first and the last launch time
    // are equal.
    const Value first = YFApiRegister::buildAppDictionary("ca103fb121b419813d", Value::object());
    EXPECT_EQ(first["appID"], "ca103fb121b419813d");
    EXPECT_EQ(first["appIdentifier"], "com.wq.orvyn");
    EXPECT_EQ(first["appName"], "随纪");
    EXPECT_EQ(first["firstLaunchTime"], first["laststLaunchTime"]);
    // A first launch time in the earlier dictionary is carried over as it is and not replaced by
    // the present time.
    const Value again =
        YFApiRegister::buildAppDictionary("ca103fb121b419813d", Value{{"firstLaunchTime", "1700000000"}});
    EXPECT_EQ(again["firstLaunchTime"], "1700000000");
}

}  // namespace
