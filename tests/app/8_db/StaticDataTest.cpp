// Server list, team logos and head icons.
#include <gtest/gtest.h>

#include "core/BuildPaths.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/staticData/OVDBClansLogoService.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "8_db/staticData/OVDbUserHeadIconService.h"
#include "DbTestSupport.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"

namespace {

class StaticDataTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        OVDbManager::shareDbManager();
        installed = dbtest::documentsPath("game-info.db");
    }
    std::string installed;
};

TEST_F(StaticDataTest, ServersAreTheRowsOfTypeOne) {
    auto servers = OVDbStaticParamService::getServers();
    EXPECT_EQ(servers.size(), 21u);
    EXPECT_EQ(servers.count("0"), 0u);
    EXPECT_EQ(servers.count("-1"), 0u);
    EXPECT_EQ(servers.at("21"), "") << "a NULL name is the empty text";
    EXPECT_NE(servers.at("5"), "不是区服") << "rows of other types never appear";
    EXPECT_EQ(servers.count("99"), 0u);
}

TEST_F(StaticDataTest, PseudoServersAreAlwaysThereAndWin) {
    dbtest::execute(installed, "INSERT INTO static_param VALUES (0, 1, 'zero'), (-1, 1, 'minus')");
    EXPECT_EQ(OVDbStaticParamService::getServers().at("0"), "zero");
    auto all = OVDbStaticParamService::getServersWithNoneAndAll();
    EXPECT_EQ(all.at("0"), "无区服");
    EXPECT_EQ(all.at("-1"), "全部区服");
    EXPECT_EQ(OVDbStaticParamService::serverNameWithServerId("0"), "无区服");
    EXPECT_EQ(OVDbStaticParamService::serverNameWithServerId("-1"), "全部区服");
    EXPECT_EQ(OVDbStaticParamService::serverNameWithServerId("3"), OVDbStaticParamService::getServers().at("3"));
    EXPECT_FALSE(OVDbStaticParamService::serverNameWithServerId("404").has_value());
}

TEST_F(StaticDataTest, LaterRowsOfOneIdReplaceEarlierOnes) {
    dbtest::execute(installed, "INSERT INTO static_param VALUES (3, 1, 'renamed')");
    EXPECT_EQ(OVDbStaticParamService::getServers().at("3"), "renamed");
}

TEST_F(StaticDataTest, TeamLogos) {
    auto logos = OVDBClansLogoService::getClansLogo();
    EXPECT_EQ(logos.size(), 11u);
    EXPECT_EQ(logos.at("11"), "");
    dbtest::execute(installed, "DELETE FROM clans_logo");
    EXPECT_TRUE(OVDBClansLogoService::getClansLogo().empty());
}

TEST_F(StaticDataTest, HeadIcons) {
    EXPECT_EQ(OVDbUserHeadIconService::getUserHeadIconUrlStringById(3), "http://img.example.invalid/head/3.png");
    EXPECT_EQ(OVDbUserHeadIconService::getUserHeadIconUrlStringById(7), "http://img.example.invalid/head/7b.png")
        << "the later of two rows";
    EXPECT_FALSE(OVDbUserHeadIconService::getUserHeadIconUrlStringById(404).has_value());
    dbtest::execute(installed, "INSERT INTO user_head_icon VALUES (50, NULL)");
    EXPECT_FALSE(OVDbUserHeadIconService::getUserHeadIconUrlStringById(50).has_value());
}

TEST_F(StaticDataTest, AMissingTableGivesEmptyResults) {
    dbtest::execute(installed, "DROP TABLE static_param; DROP TABLE clans_logo; DROP TABLE user_head_icon");
    EXPECT_TRUE(OVDbStaticParamService::getServers().empty());
    EXPECT_EQ(OVDbStaticParamService::getServersWithNoneAndAll().size(), 2u);
    EXPECT_TRUE(OVDBClansLogoService::getClansLogo().empty());
    EXPECT_FALSE(OVDbUserHeadIconService::getUserHeadIconUrlStringById(3).has_value());
}

}  // namespace

namespace {

TEST_F(StaticDataTest, PictureHostsComeFromTheDeploymentSettings) {
    NSBundle::setMainBundlePath(buildpaths::resourcesDir());
    ASSERT_TRUE(DeploymentSettings::shared().reload());
    std::string configured = DeploymentSettings::shared().string("heroPictureHost");
    ASSERT_FALSE(configured.empty());
    EXPECT_EQ(OVGameDataHosts::heroPictureHost(), configured);
    EXPECT_EQ(OVGameDataHosts::itemImageHost(), configured);
    EXPECT_EQ(OVGameDataHosts::updateBaseUrl(), DeploymentSettings::shared().string("gameDataUpdateBaseUrl"));
    OVGameDataHosts::setHeroPictureHost("set.test");
    EXPECT_EQ(OVGameDataHosts::heroPictureHost(), "set.test");
    NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
    DeploymentSettings::shared().reload();
}

}  // namespace
