// The game database manager: install, open, table objects, clear and reopen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/BuildPaths.h"
#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/OVDbFileInstaller.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVDbHero.h"
#include "8_db/item/OVDbItem.h"
#include "DbTestSupport.h"
#include "core/Value.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"

namespace {

namespace fs = std::filesystem;

// Follows the game database file through its life: installed on first use, opened, cleared,
// reopened, and replaced when damaged. Tests put the installed path into the state they need
// before they first call the manager, because that call decides whether the file is kept, copied
// in or moved aside. Row counts tell which file is being read: the shipped one has 32 heroes, so
// 10 or 1 means a changed copy.
class OVDbManagerTest : public dbtest::DbTest {};

TEST_F(OVDbManagerTest, FirstUseInstallsTheShippedFileAndOpensIt) {
    std::string installed = dbtest::documentsPath("game-info.db");
    // The test starts without an installed file, otherwise the existence check after the first use
    // would prove nothing.
    ASSERT_FALSE(fs::exists(installed));
    auto manager = OVDbManager::shareDbManager();
    EXPECT_TRUE(fs::exists(installed));
    EXPECT_EQ(fs::file_size(installed), fs::file_size(dbtest::shippedPath("game-info.db")));
    EXPECT_EQ(manager->shareDbDataBase()->queue()->path(), installed);
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
    EXPECT_EQ(manager, OVDbManager::shareDbManager());
}

TEST_F(OVDbManagerTest, AnInstalledFileIsNeverReplacedByTheManager) {
    std::string installed = dbtest::documentsPath("game-info.db");
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    // Marks the file: 10 heroes remain, so a count of 32 further down would mean that it had been
    // overwritten.
    dbtest::execute(installed, "DELETE FROM hero WHERE code > 110");
    OVDbManager::shareDbManager();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 10u);
}

TEST_F(OVDbManagerTest, TableGettersGiveOneObjectUntilTheRegistryIsCleared) {
    auto manager = OVDbManager::shareDbManager();
    auto hero = manager->heroDb();
    EXPECT_EQ(hero, manager->heroDb());
    // The two table objects have different types, so their addresses are compared as untyped
    // pointers.
    EXPECT_NE(static_cast<void*>(hero.get()), static_cast<void*>(manager->itemDb().get()));
    manager->reOpenDataBase();
    // hero still holds the old object, so the new one cannot happen to get the same address.
    EXPECT_NE(hero, manager->heroDb());
}

TEST_F(OVDbManagerTest, ATableObjectFetchedBeforeReopeningReadsTheReopenedFile) {
    auto manager = OVDbManager::shareDbManager();
    auto hero = manager->heroDb();
    EXPECT_EQ(hero->getAll().size(), 32u);
    // Cleared first, so the manager is not using the installed file while the rows are deleted
    // from outside.
    manager->clearDictonary();
    std::string installed = dbtest::documentsPath("game-info.db");
    dbtest::execute(installed, "DELETE FROM hero WHERE code <> 101");
    manager->reOpenDataBase();
    // The one row is hero 101. The object fetched earlier is not tied to the database that was
    // open at that time, so callers may keep it across a reopen.
    EXPECT_EQ(hero->getAll().size(), 1u);
}

TEST_F(OVDbManagerTest, ReopeningAfterTheInstalledFileWasDeletedInstallsItAgain) {
    auto manager = OVDbManager::shareDbManager();
    manager->clearDictonary();
    fs::remove(dbtest::documentsPath("game-info.db"));
    // Reopening goes through the install step as well, not only the first start.
    manager->reOpenDataBase();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
}

TEST_F(OVDbManagerTest, WhileClearedTheHandleIsTheShippedFileOpenedReadOnly) {
    auto manager = OVDbManager::shareDbManager();
    manager->clearDictonary();
    auto handle = manager->shareDbDataBase();
    ASSERT_TRUE(handle->queue());
    EXPECT_EQ(handle->queue()->path(), dbtest::shippedPath("game-info.db"));
    EXPECT_EQ(manager->heroDb()->getAll().size(), 32u);
    EXPECT_FALSE(manager->heroDb()->save(Value{{"code", 1}}));  // the bundle stays as shipped
}

TEST_F(OVDbManagerTest, WithoutAShippedFileNothingIsCreatedAndLaterInstallsStillWork) {
    // An empty bundle leaves the install without a source file.
    useBundleWith({});
    auto manager = OVDbManager::shareDbManager();
    std::string installed = dbtest::documentsPath("game-info.db");
    // SQLite can create an empty file when it opens a missing path, so the installed path must not
    // be opened that way after a failed copy.
    EXPECT_FALSE(fs::exists(installed)) << "no empty database may block the next install";
    // Without data the service answers with an empty list or null.
    EXPECT_TRUE(OVDBHeroService::getAllHeros().empty());
    EXPECT_FALSE(OVDBHeroService::getByCode(101));

    NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
    // The same manager tries the install again on reopening, so the failure before does not last.
    manager->reOpenDataBase();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
}

TEST_F(OVDbManagerTest, AFailedCopyLeavesNothingAndAnEmptyFileCountsAsMissing) {
    std::string installed = dbtest::documentsPath("game-info.db");
    // The source does not exist. The call must report this and leave neither the target nor an
    // .installing file, since a partial file could pass for an installed one.
    EXPECT_FALSE(OVDbFileInstaller::copyShipped(dbtest::documentsPath("nothing.db"), installed));
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(installed + ".installing"));

    // An empty file left by an earlier failure is replaced on the next start.
    { std::ofstream(installed).flush(); }
    ASSERT_EQ(fs::file_size(installed), 0u);
    // Missing is judged by content as well as presence: the file exists here but has zero bytes.
    EXPECT_TRUE(OVDbFileInstaller::isMissing(installed));
    OVDbManager::shareDbManager();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
}

}  // namespace

namespace {

// Runs one recovery check as a separate test for each kind of damage, so a failure names the kind
// and does not hide the others.
class DamagedGameDatabaseTest : public dbtest::DbTest, public ::testing::WithParamInterface<dbtest::Damage> {};

TEST_P(DamagedGameDatabaseTest, IsMovedAsideAndTheShippedCopyInstalledAgain) {
    const std::string installed = dbtest::documentsPath("game-info.db");
    dbtest::writeDamagedCopy(dbtest::shippedPath("game-info.db"), installed, GetParam());
    // Taken before the manager runs, because afterwards the path holds the fresh copy. It
    // identifies the file that was moved aside.
    const auto damagedSize = fs::file_size(installed);
    EXPECT_TRUE(OVDbFileInstaller::isDamaged(installed));

    OVDbManager::shareDbManager();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
    EXPECT_EQ(fs::file_size(installed), fs::file_size(dbtest::shippedPath("game-info.db")));
    ASSERT_TRUE(fs::exists(installed + ".damaged")) << "the damaged file is kept aside, not deleted";
    EXPECT_EQ(fs::file_size(installed + ".damaged"), damagedSize);
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedGameDatabaseTest,
                         ::testing::Values(dbtest::Damage::Truncated, dbtest::Damage::BadHeader,
                                           dbtest::Damage::NotADatabase),
                         [](const auto& info) {
                             std::string name = dbtest::damageName(info.param);
                             // GoogleTest accepts no spaces in a generated test name, so they are
                             // removed from the damage name.
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(OVDbManagerTest, AFolderInPlaceOfTheDatabaseIsMovedAsideAndTheShippedCopyInstalled) {
    const std::string installed = dbtest::documentsPath("game-info.db");
    // A folder at this path can neither be opened as a database nor be overwritten by a file copy,
    // so it has to be moved away first.
    fs::create_directories(installed);
    { std::ofstream(installed + "/kept.txt") << "whatever the folder held"; }
    EXPECT_TRUE(OVDbFileInstaller::isDamaged(installed));

    OVDbManager::shareDbManager();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
    // A plain existence check would also pass for the old folder.
    ASSERT_TRUE(fs::is_regular_file(installed));
    EXPECT_EQ(fs::file_size(installed), fs::file_size(dbtest::shippedPath("game-info.db")));
    EXPECT_TRUE(fs::exists(installed + ".damaged/kept.txt")) << "the folder is kept aside, not deleted";
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
}

TEST_F(OVDbManagerTest, AHealthyChangedFileIsNotCalledDamaged) {
    const std::string installed = dbtest::documentsPath("game-info.db");
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    // The file now differs from the shipped one but is still a sound database, so damage must not
    // be judged by comparing the two.
    dbtest::execute(installed, "DELETE FROM hero WHERE code > 110");
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
    // An absent file is not damaged: there is nothing to move aside, and the install step deals
    // with it.
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(dbtest::documentsPath("absent.db")));
    OVDbManager::shareDbManager();
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 10u);
    EXPECT_FALSE(fs::exists(installed + ".damaged"));
}

}  // namespace

namespace {

// A verdict on a file is not carried over to a later state of it: a file
// found intact and then damaged in place (same file, same size, its time of
// change put back) is found damaged.
TEST_F(OVDbManagerTest, AFileDamagedInPlaceAfterACheckIsFoundDamaged) {
    const std::string installed = dbtest::documentsPath("game-info.db");
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
    // Asked twice, so that a verdict remembered from the first call would already be in use before
    // the damage is done.
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));

    const auto size = fs::file_size(installed);
    const auto written = fs::last_write_time(installed);
    {
        // Opening for both reading and writing keeps the content; writing alone would cut the file
        // to zero length.
        std::fstream file(installed, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size / 2));
        // Overwrites the second half only. A file of 8192 bytes gets 4096 bytes from offset 4096
        // and keeps its size. The header stays intact, so a check of the first bytes alone would
        // miss the damage.
        const std::string garbage(static_cast<std::size_t>(size / 2), '\xff');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Put back only after the block has closed the stream, as a late flush would change the time
    // again.
    fs::last_write_time(installed, written);
    ASSERT_EQ(fs::file_size(installed), size);
    EXPECT_TRUE(OVDbFileInstaller::isDamaged(installed));
    EXPECT_TRUE(OVDbFileInstaller::isDamaged(installed));

    // Mended (the shipped copy written over it), it is intact again.
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed, fs::copy_options::overwrite_existing);
    // The verdict also turns back from damaged to intact.
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
}

}  // namespace
