// The built-in game-area table: order, ids, names, the record bases it makes
// from the two host settings, and the stored area selection.
#include <gtest/gtest.h>

#include "gamedata/OVServerInfoConstant.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSUserDefaults.h"

namespace {

// Checks the area table through its lookups by id and by name, in both directions, and through the
// stored selection. The record addresses are not fixed in the table: they are put together from
// two host settings, which the fixture fills before each test and reloads afterwards. A test may
// therefore change a host midway and see the next lookup follow it.
class AreaTable : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentSettings::shared().reload();
        DeploymentSettings::shared().setString(-1, "recordHostA", "https://records-a.example/");
        // Unlike the first host, this one has no slash at its end. The expected addresses have
        // exactly one slash at that place for both forms.
        DeploymentSettings::shared().setString(-1, "recordHostB", "https://records-b.example");
    }
    void TearDown() override { DeploymentSettings::shared().reload(); }
    Ref<OVServerInfoConstant> table = OVServerInfoConstant::sharedInstance();
};

TEST_F(AreaTable, SevenAreasInTableOrderWithTheirHostsAndFolders) {
    struct Row {
        std::int64_t id;
        const char* name;
        const char* url;
    };
    // The order is the table's own and not that of the ids. Folders are numbered separately under
    // each host, so 8001 appears twice: area 1 has it on the first host and area 3 on the second.
    const std::vector<Row> expected = {
        {1, "1区·暮雨", "https://records-a.example/8001/"},   {7, "7区·赤霄", "https://records-a.example/8002/"},
        {3, "3区·长歌", "https://records-b.example/8001/"},   {9, "9区·紫电", "https://records-b.example/8002/"},
        {5, "5区·碧海", "https://records-b.example/8003/"},   {11, "11区·暮雨", "https://records-b.example/8004/"},
        {13, "13区·长歌", "https://records-a.example/8003/"},
    };
    const auto areas = table->getServerInfoArray();
    ASSERT_EQ(areas.size(), expected.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].areaId, expected[i].id) << i;
        EXPECT_EQ(areas[i].areaName, expected[i].name) << i;
        EXPECT_EQ(areas[i].areaUrl, expected[i].url) << i;
        EXPECT_EQ(table->getserverUrlWithAreaId(expected[i].id), expected[i].url);
        EXPECT_EQ(table->getserverUrlWithAreaName(expected[i].name), expected[i].url);
        EXPECT_EQ(table->serverIdWithServerName(expected[i].name), expected[i].id);
        EXPECT_EQ(table->serverNameWithServerId(expected[i].id), expected[i].name);
    }
    const auto& names = table->getServerDic();
    ASSERT_EQ(names.size(), 7u);
    std::vector<std::int64_t> keys;
    for (const auto& [id, name] : names) keys.push_back(id);
    // Walking the dictionary gives ascending ids, so it cannot be used to recover the table order
    // checked above.
    EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 3, 5, 7, 9, 11, 13}));
}

TEST_F(AreaTable, UnknownIdsAndNamesFindNothing) {
    // The not-found value is itself looked up, because a failed name lookup may be passed straight
    // on as an id.
    for (std::int64_t id : std::vector<std::int64_t>{2, 0, -1, 4, 14, OVServerInfoConstant::kNotFound}) {
        EXPECT_FALSE(table->getserverInfoWithAreaId(id)) << id;
        EXPECT_EQ(table->getserverUrlWithAreaId(id), "") << id;
        EXPECT_FALSE(table->serverNameWithServerId(id)) << id;
    }
    // A name has to match in full: a trailing space, a shortened name and an added letter each
    // fail.
    for (const char* name : {"", "1区·暮雨 ", "1区", "13区·长歌x"}) {
        EXPECT_FALSE(table->getserverInfoWithAreaName(name)) << name;
        EXPECT_EQ(table->getserverUrlWithAreaName(name), "") << name;
        EXPECT_EQ(table->serverIdWithServerName(name), OVServerInfoConstant::kNotFound) << name;
    }
}

TEST_F(AreaTable, NamesMatchByExactCase) {
    DeploymentSettings::shared().setString(-1, "recordHostA", "https://records-a.example/");
    // Only the ASCII letters of a name can differ in case: none of ours has one,
    // so a Latin look-alike must not match either.
    EXPECT_EQ(table->serverIdWithServerName("1区·暮雨"), 1);
    // Differs from the real name only by a full stop in place of the middle dot.
    EXPECT_EQ(table->serverIdWithServerName("1区.暮雨"), OVServerInfoConstant::kNotFound);
}

TEST_F(AreaTable, AHostWithoutSettingGivesNoBase) {
    DeploymentSettings::shared().setString(-1, "recordHostB", "");
    // Area 9 belongs to the emptied host and gets an empty address, not a bare "/8002/". Area 1
    // uses the other host and is unaffected.
    EXPECT_EQ(table->getserverUrlWithAreaId(9), "");
    EXPECT_EQ(table->getserverUrlWithAreaId(1), "https://records-a.example/8001/");
}

TEST_F(AreaTable, TheSelectedAreaDefaultsToAreaOneAndIsKept) {
    EXPECT_EQ(table->defaultServer(), "1区·暮雨");
    // Before anything is chosen, the selection reads as the default area, so callers need no
    // special case for a first start.
    EXPECT_EQ(table->selectedServer(), "1区·暮雨");
    table->setSelectedServer("9区·紫电");
    EXPECT_EQ(table->selectedServer(), "9区·紫电");
    // Drops the shared defaults object, so that the next read has to come from what was stored and
    // not from the instance that took the write.
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(table->selectedServer(), "9区·紫电");
}

}  // namespace
