// Server list, team logos and head icons.
#include <gtest/gtest.h>

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVSkillModel.h"
#include "8_db/hero/OVSkinOfHeroModel.h"
#include "8_db/item/OVItemModel.h"
#include "8_db/pve/OVPveDropItemModel.h"
#include "8_db/staticData/OVDBClansLogoService.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "8_db/staticData/OVDbUserHeadIconService.h"
#include "DbTestSupport.h"
#include "network/settings/DeploymentSettings.h"

namespace {

// The tests alter the installed game-info.db with plain SQL and then ask the services for its
// contents. The team logo test reads before and after its DELETE, so a list kept from an earlier
// call would fail it.
class StaticDataTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The returned manager is dropped; the call is made for its effect and has to come before
        // a test opens game-info.db in the documents folder.
        OVDbManager::shareDbManager();
        installed = dbtest::documentsPath("game-info.db");
    }
    std::string installed;
};

TEST_F(StaticDataTest, ServersAreTheRowsOfTypeOne) {
    auto servers = OVDbStaticParamService::getServers();
    // The count includes server 21, whose name is NULL: such a row stays in the list with an empty
    // name instead of being skipped.
    EXPECT_EQ(servers.size(), 21u);
    EXPECT_EQ(servers.count("0"), 0u);
    EXPECT_EQ(servers.count("-1"), 0u);
    EXPECT_EQ(servers.at("21"), "") << "a NULL name is the empty text";
    // at() throws when the key is absent, so this also demands that a server 5 exists, not only
    // that its name comes from the right row.
    EXPECT_NE(servers.at("5"), "不是区服") << "rows of other types never appear";
    EXPECT_EQ(servers.count("99"), 0u);
}

TEST_F(StaticDataTest, PseudoServersAreAlwaysThereAndWin) {
    // The columns are id, type and name. With type 1 these rows pass the filter of getServers(),
    // which does not treat ids 0 and -1 specially; the merged list must still put its fixed names
    // over them.
    dbtest::execute(installed, "INSERT INTO static_param VALUES (0, 1, 'zero'), (-1, 1, 'minus')");
    EXPECT_EQ(OVDbStaticParamService::getServers().at("0"), "zero");
    auto all = OVDbStaticParamService::getServersWithNoneAndAll();
    EXPECT_EQ(all.at("0"), "无区服");
    EXPECT_EQ(all.at("-1"), "全部区服");
    // Lookup by id follows the merged list: it gives the fixed name although getServers() has
    // "zero" for the same id at this point.
    EXPECT_EQ(OVDbStaticParamService::serverNameWithServerId("0"), "无区服");
    EXPECT_EQ(OVDbStaticParamService::serverNameWithServerId("-1"), "全部区服");
    EXPECT_EQ(OVDbStaticParamService::serverNameWithServerId("3"), OVDbStaticParamService::getServers().at("3"));
    // An unknown id gives no value, which a caller can tell apart from a server with an empty
    // name.
    EXPECT_FALSE(OVDbStaticParamService::serverNameWithServerId("404").has_value());
}

TEST_F(StaticDataTest, LaterRowsOfOneIdReplaceEarlierOnes) {
    // Id 3 now has two rows of type 1. The result is keyed by id, so the row read last decides the
    // name.
    dbtest::execute(installed, "INSERT INTO static_param VALUES (3, 1, 'renamed')");
    EXPECT_EQ(OVDbStaticParamService::getServers().at("3"), "renamed");
}

TEST_F(StaticDataTest, TeamLogos) {
    auto logos = OVDBClansLogoService::getClansLogo();
    EXPECT_EQ(logos.size(), 11u);
    EXPECT_EQ(logos.at("11"), "");
    // Emptying the table must give an empty map on the next call, not the 11 logos read above.
    dbtest::execute(installed, "DELETE FROM clans_logo");
    EXPECT_TRUE(OVDBClansLogoService::getClansLogo().empty());
}

TEST_F(StaticDataTest, HeadIcons) {
    EXPECT_EQ(OVDbUserHeadIconService::getUserHeadIconUrlStringById(3), "http://img.example.invalid/head/3.png");
    EXPECT_EQ(OVDbUserHeadIconService::getUserHeadIconUrlStringById(7), "http://img.example.invalid/head/7b.png")
        << "the later of two rows";
    EXPECT_FALSE(OVDbUserHeadIconService::getUserHeadIconUrlStringById(404).has_value());
    // Row 50 exists but has no address. The caller gets the same answer as for the missing id 404,
    // unlike server names, where NULL becomes an empty text.
    dbtest::execute(installed, "INSERT INTO user_head_icon VALUES (50, NULL)");
    EXPECT_FALSE(OVDbUserHeadIconService::getUserHeadIconUrlStringById(50).has_value());
}

TEST_F(StaticDataTest, AMissingTableGivesEmptyResults) {
    dbtest::execute(installed, "DROP TABLE static_param; DROP TABLE clans_logo; DROP TABLE user_head_icon");
    EXPECT_TRUE(OVDbStaticParamService::getServers().empty());
    // The two entries are the pseudo servers "0" and "-1", which are added without needing a row
    // or even the table.
    EXPECT_EQ(OVDbStaticParamService::getServersWithNoneAndAll().size(), 2u);
    EXPECT_TRUE(OVDBClansLogoService::getClansLogo().empty());
    EXPECT_FALSE(OVDbUserHeadIconService::getUserHeadIconUrlStringById(3).has_value());
}

}  // namespace

namespace {

// The shops and maps show every drop item's picture: each names one.
TEST_F(StaticDataTest, EveryShippedDropItemNamesItsPicture) {
    // Without this check an empty table would pass the next one, which only looks for rows lacking
    // a picture.
    EXPECT_NE(dbtest::scalar(installed, "SELECT count(*) FROM pve_drop_item"), "0");
    // ifnull folds NULL into the empty text, so both forms of a missing icon are caught. With no
    // such row the result is empty; otherwise the failure message lists the names of the offending
    // items.
    EXPECT_EQ(dbtest::scalar(installed, "SELECT group_concat(name) FROM pve_drop_item WHERE ifnull(icon, '') = ''"), "");
}

TEST_F(StaticDataTest, PictureUrlsUseTheHostsOfTheDeploymentSettings) {
    auto& settings = DeploymentSettings::shared();
    const char* keys[] = {"heroPictureHost", "skillPictureHost", "itemImageHost"};
    std::vector<std::string> configured;
    // The settings object is shared by the whole process, so the present values are kept here and
    // written back at the end of the test.
    for (const char* key : keys) configured.push_back(settings.string(key));
    settings.setString(-1, "heroPictureHost", "heroes.pictures.test:8101");
    settings.setString(-1, "skillPictureHost", "skills.pictures.test");
    settings.setString(-1, "itemImageHost", "");
    auto hero = New<OVHeroModel>();
    hero->icon = "h1.png";
    auto skin = New<OVSkinOfHeroModel>();
    skin->icon = "s1.png";
    auto item = New<OVItemModel>();
    item->icon = "i1.png";
    auto skill = New<OVSkillModel>();
    // A skill has no icon name to set here: its picture is named after its code, so 31 becomes
    // 31.png.
    skill->code = 31;
    auto drop = New<OVPveDropItemModel>();
    drop->icon = "d1.png";
    EXPECT_EQ(hero->getIconUrlString(), "http://heroes.pictures.test:8101/news.kel/images/hero/info/h1.png");
    EXPECT_EQ(skin->getIconUrlString(), "http://heroes.pictures.test:8101/news.kel/images/box/skin/s1.png");
    EXPECT_EQ(item->getIconUrlString(), "http://heroes.pictures.test:8101/news.kel/images/hero/zhuangbei/i1.png");
    EXPECT_EQ(skill->getIconUrlString(), "http://skills.pictures.test/news.kel/images/box/skill/31.png");
    EXPECT_EQ(drop->getIconUrlString(), "http://heroes.pictures.test:8101/news.kel/images/box/item/d1.png")
        << "without an item host the drop icons come from the hero picture host";

    // The same drop object now gives another address, so the host is looked up when the address is
    // asked for and not stored in the model.
    settings.setString(-1, "itemImageHost", "items.pictures.test");
    EXPECT_EQ(drop->getIconUrlString(), "http://items.pictures.test/news.kel/images/box/item/d1.png");
    // This goes past the settings: heroPictureHost still holds heroes.pictures.test:8101, yet the
    // hero's address must use the new host.
    OVGameDataHosts::setHeroPictureHost("set.pictures.test");
    EXPECT_EQ(hero->getIconUrlString(), "http://set.pictures.test/news.kel/images/hero/info/h1.png")
        << "a value set in code wins";
    // The checks above are EXPECTs, which do not end the test, so the old values are restored even
    // after a mismatch.
    for (std::size_t i = 0; i < configured.size(); ++i) settings.setString(-1, keys[i], configured[i]);
}

}  // namespace
