#pragma once
// The game database "game-info.db": installs the shipped file into Documents,
// opens the installed copy, hands out its handle and creates the table objects
// (one per table, on first request). Table objects take no queue: they run on
// the handle registered at the moment of each statement.
#include <optional>
#include <string>

#include "8_db/dbManager/OVDbManagerBase.h"

class OVDbPVEBattle;
class OVDbPVEBoss;
class OVDbPVEMap;
class OVDbPVEMapType;
class OVDbPVEDropItem;
class OVDbPveBossSkill;
class OVDbHero;
class OVDbHeroSkin;
class OVDbHeroAttr;
class OVDbHeroLevelInfo;
class OVDbHeroRelation;
class OVDbHeroPosition;
class OVDbHeroRelatePosition;
class OVDbItem;
class OVDbItemType;
class OVDbItemRelateType;
class OVDbSkill;
class OVDbVersion;
class OVDbClansLogo;
class OVDbUserHeadIcon;
class OVDbStaticParam;

class OVDbManager : public OVDbManagerBase {
public:
    OVDbManager();
    ~OVDbManager() override;

    static Ref<OVDbManager> shareDbManager();
    // Drops the process-wide manager, closing its handle (a new one is made on
    // the next shareDbManager()).
    static void resetSharedInstance();

    // The registered handle; while none is registered, a new handle on the
    // shipped file.
    Ref<FZDataBase> shareDbDataBase();
    Ref<FZDataBase> getOvDbDataBase();
    Ref<FZDataBase> getNewOvDataBase();
    void createAndInitDb();
    std::string dataBaseKeyString() const override;
    void reOpenDataBase() override;

    // The installed file and the shipped resource.
    static std::string installedPath();
    static std::optional<std::string> shippedPath();

    Ref<OVDbPVEBattle> pveBattleDb();
    Ref<OVDbPVEBoss> pveBossDb();
    Ref<OVDbPVEMap> pveMapDb();
    Ref<OVDbPVEMapType> pveMapTypeDb();
    Ref<OVDbPVEDropItem> pveDropItemDb();
    Ref<OVDbPveBossSkill> pveBossSkillDb();
    Ref<OVDbHero> heroDb();
    Ref<OVDbHeroSkin> heroSkinDb();
    Ref<OVDbHeroAttr> heroAttrDb();
    Ref<OVDbHeroLevelInfo> herolevelInfoDb();
    Ref<OVDbHeroRelation> heroRelatioDb();
    Ref<OVDbHeroPosition> heroPositionDb();
    Ref<OVDbHeroRelatePosition> heroRelatePositionDb();
    Ref<OVDbItem> itemDb();
    Ref<OVDbItemType> itemTypeDb();
    Ref<OVDbItemRelateType> itemRelateTypeDb();
    Ref<OVDbSkill> skillDb();
    Ref<OVDbVersion> versionDb();
    Ref<OVDbClansLogo> clansLogoDb();
    Ref<OVDbUserHeadIcon> userHeadIcon();
    Ref<OVDbStaticParam> staticParam();

protected:
    void openDataBase() override;
};
