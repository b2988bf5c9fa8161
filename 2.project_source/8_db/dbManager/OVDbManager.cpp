/*
 * Sets up the handle on the game database when the shared manager is constructed, and serves the
 * handle and the table objects from the registry inherited from the base class. The table getters
 * differ only in type and key: tableObject() returns the registered object or creates and
 * registers it. Because handle and tables share one registry, clearing it drops them together, and
 * the next getter call creates a new table object. Closing has to come before clearing, since the
 * handle is found through the registry.
 */
#include "8_db/dbManager/OVDbManager.h"

#include "6_util/NSBundle+Orvyn.h"
#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/OVDbFileInstaller.h"
#include "8_db/dbManager/OVSharedInstance.h"
#include "8_db/hero/OVDbHero.h"
#include "8_db/hero/OVDbHeroAttr.h"
#include "8_db/hero/OVDbHeroLevelInfo.h"
#include "8_db/hero/OVDbHeroPosition.h"
#include "8_db/hero/OVDbHeroRelatePosition.h"
#include "8_db/hero/OVDbHeroRelation.h"
#include "8_db/hero/OVDbHeroSkin.h"
#include "8_db/hero/OVDbSkill.h"
#include "8_db/item/OVDbItem.h"
#include "8_db/item/OVDbItemRelateType.h"
#include "8_db/item/OVDbItemType.h"
#include "8_db/pve/OVDbPVEBattle.h"
#include "8_db/pve/OVDbPVEBoss.h"
#include "8_db/pve/OVDbPVEDropItem.h"
#include "8_db/pve/OVDbPVEMap.h"
#include "8_db/pve/OVDbPVEMapType.h"
#include "8_db/pve/OVDbPveBossSkill.h"
#include "8_db/staticData/OVDbClansLogo.h"
#include "8_db/staticData/OVDbStaticParam.h"
#include "8_db/staticData/OVDbUserHeadIcon.h"
#include "8_db/version/OVDbVersion.h"

namespace {
// A function-local static is built on first use, and the language makes that construction
// thread-safe.
OVSharedInstance<OVDbManager>& ovDbManagerInstance() {
    static OVSharedInstance<OVDbManager> instance;
    return instance;
}
}  // namespace

// Virtual calls made during construction resolve to this class, so an openDataBase() overridden in
// a subclass would not run from here.
OVDbManager::OVDbManager() { createAndInitDb(); }
OVDbManager::~OVDbManager() = default;

Ref<OVDbManager> OVDbManager::shareDbManager() { return ovDbManagerInstance().get(); }

void OVDbManager::resetSharedInstance() {
    // When no manager was created, release() gives null and nothing is closed. Code that still
    // holds a Ref to the old manager keeps an object with an emptied registry.
    if (auto manager = ovDbManagerInstance().release()) manager->clearDictonary();
}

// The handle shares the registry with the table objects, so no table getter may use this key.
std::string OVDbManager::dataBaseKeyString() const { return "inforDataBase"; }

std::string OVDbManager::installedPath() { return documentsPath("game-info.db"); }

std::optional<std::string> OVDbManager::shippedPath() {
    return NSBundle_Orvyn::ovGameBundlePathForResource("game-info", "db");
}

Ref<FZDataBase> OVDbManager::shareDbDataBase() { return getOvDbDataBase(); }

Ref<FZDataBase> OVDbManager::getOvDbDataBase() {
    if (auto handle = registeredDataBase()) return handle;
    return getNewOvDataBase();
}

// Registering the handle puts it in place of the one under the same key, so later lookups return
// this read-only handle until the registry is cleared or another is registered.
Ref<FZDataBase> OVDbManager::getNewOvDataBase() {
    auto shipped = shippedPath();
    // Never create a file in the bundle: a missing shipped file gives a
    // handle without a queue.
    auto handle = New<FZDataBase>(shipped.value_or(""), SqlOpenReadOnly);
    registerObject(dataBaseKeyString(), handle);
    return handle;
}

// Emptying the registry does not close a handle in it. On an open manager use reOpenDataBase(),
// which closes first.
void OVDbManager::createAndInitDb() {
    setDbDataDictionary({});
    openDataBase();
}

void OVDbManager::openDataBase() {
    std::string installed = installedPath();
    // Installing comes before opening, so that on a first start the copy is in place when
    // openInstalled() looks for it. The shipped path may be unset and is passed on as it is.
    OVDbFileInstaller::installIfMissing(shippedPath(), installed);
    registerObject(dataBaseKeyString(), OVDbFileInstaller::openInstalled(installed));
}

void OVDbManager::reOpenDataBase() {
    // This must run first: it finds the handle through the registry, which createAndInitDb()
    // empties.
    clearDictonary();
    createAndInitDb();
}

// The key must be unique within the manager, as the registry keeps one object per key. The false
// means that the new table is not given the handle's queue.
Ref<OVDbPVEBattle> OVDbManager::pveBattleDb() { return tableObject<OVDbPVEBattle>("PveBattleDbData", false); }
Ref<OVDbPVEBoss> OVDbManager::pveBossDb() { return tableObject<OVDbPVEBoss>("PveBossDbData", false); }
Ref<OVDbPVEMap> OVDbManager::pveMapDb() { return tableObject<OVDbPVEMap>("PveMapDbData", false); }
Ref<OVDbPVEMapType> OVDbManager::pveMapTypeDb() { return tableObject<OVDbPVEMapType>("PveMapTypeDbData", false); }
Ref<OVDbPVEDropItem> OVDbManager::pveDropItemDb() {
    return tableObject<OVDbPVEDropItem>("PveDropItemDbData", false);
}
Ref<OVDbPveBossSkill> OVDbManager::pveBossSkillDb() {
    return tableObject<OVDbPveBossSkill>("PveBossSkillDbData", false);
}
Ref<OVDbHero> OVDbManager::heroDb() { return tableObject<OVDbHero>("HeroDbData", false); }
Ref<OVDbHeroSkin> OVDbManager::heroSkinDb() { return tableObject<OVDbHeroSkin>("HeroSkinDbData", false); }
Ref<OVDbHeroAttr> OVDbManager::heroAttrDb() { return tableObject<OVDbHeroAttr>("HeroAttrDbData", false); }
Ref<OVDbHeroLevelInfo> OVDbManager::herolevelInfoDb() {
    return tableObject<OVDbHeroLevelInfo>("HeroLevelInfoDbData", false);
}
Ref<OVDbHeroRelation> OVDbManager::heroRelatioDb() {
    return tableObject<OVDbHeroRelation>("HeroRelationDbData", false);
}
Ref<OVDbHeroPosition> OVDbManager::heroPositionDb() {
    return tableObject<OVDbHeroPosition>("HeroPositionDbData", false);
}
Ref<OVDbHeroRelatePosition> OVDbManager::heroRelatePositionDb() {
    return tableObject<OVDbHeroRelatePosition>("HeroRelatePositionDbData", false);
}
Ref<OVDbItem> OVDbManager::itemDb() { return tableObject<OVDbItem>("ItemDbData", false); }
Ref<OVDbItemType> OVDbManager::itemTypeDb() { return tableObject<OVDbItemType>("ItemTypeDbData", false); }
Ref<OVDbItemRelateType> OVDbManager::itemRelateTypeDb() {
    return tableObject<OVDbItemRelateType>("ItemRelateTypeDbData", false);
}
Ref<OVDbSkill> OVDbManager::skillDb() { return tableObject<OVDbSkill>("SkillDbData", false); }
Ref<OVDbVersion> OVDbManager::versionDb() { return tableObject<OVDbVersion>("VersionDbData", false); }
Ref<OVDbClansLogo> OVDbManager::clansLogoDb() { return tableObject<OVDbClansLogo>("ClansLogoDbData", false); }
// This key and the one of staticParam() lack the "Db" of the others; only uniqueness matters to
// the lookup.
Ref<OVDbUserHeadIcon> OVDbManager::userHeadIcon() {
    return tableObject<OVDbUserHeadIcon>("UserHeadIconData", false);
}
Ref<OVDbStaticParam> OVDbManager::staticParam() { return tableObject<OVDbStaticParam>("staticParamData", false); }
