// What the launch keeps about database files for later processes: an intact
// verdict and the shipped file's versions, each trusted only for the exact
// state of the file it was taken in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "8_db/dbManager/OVDbFileInstaller.h"
#include "8_db/dbManager/OVDbFileState.h"
#include "8_db/dbManager/OVDbLaunchRecord.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/version/OVDbVersionService.h"
#include "8_db/version/OVSyncTool.h"
#include "DbTestSupport.h"
#include "core/Value.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"

namespace {

namespace fs = std::filesystem;

// The preferences entry under which the intact verdicts are kept: a dictionary from file path to
// the state the file had when it was checked. The tests read and forge it directly, so it must
// stay equal to the key the library uses.
constexpr const char* kLaunchRecordTestIntactKey = "OVDbIntactFiles";

// Far after any file's change time: a verdict taken now may be kept. (The
// real clock keeps none on a file changed within the current tick, and a test
// must not wait for the next one.)
timespec launchRecordTestLateClock() { return {4'000'000'000, 0}; }
// Before the change time of a file just written, so a verdict taken under this clock is not kept.
timespec launchRecordTestEpochClock() { return {0, 0}; }

// Runs each test under the late clock, so that verdicts are kept unless a test sets another clock
// itself.
class DbLaunchRecordTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        dbtest::DbTest::SetUp();
        OVDbFileState::setClock(launchRecordTestLateClock);
    }
    void TearDown() override {
        // The clock is set through a static call and would outlast the test, so it is taken out
        // again here.
        OVDbFileState::setClock(nullptr);
        dbtest::DbTest::TearDown();
    }

    // What a new process of the app starts from: the preferences as written
    // to their file, no manager, nothing remembered in memory.
    static void startLaterProcess() {
        // The wait has to come first: only what has reached the file survives the reset on the
        // next line. A failed assertion leaves this helper only, not the test that called it.
        ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->waitUntilWritten());
        NSUserDefaults::resetStandardUserDefaults();
        dbtest::resetLibraryState();
    }

    // Asks the record alone and runs no check of the file. The answer is also false when the file
    // has no usable state.
    static bool knownIntact(const std::string& path) {
        const auto state = OVDbFileState::of(path);
        return state && OVDbLaunchRecord::isKnownIntact(path, *state);
    }

    static void overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
        // Opening for both reading and writing keeps the content; opening for writing alone would
        // empty the file. Bytes outside the written range stay, and a write within the file leaves
        // its size unchanged.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(at);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good()) << path;
    }

    // A copy of the shipped game database whose second half is overwritten:
    // SQLite opens it, quick_check fails.
    void installPageDamagedCopy(const std::string& installed) {
        fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
        const auto size = fs::file_size(installed);
        // Writing size / 2 bytes from size / 2 on ends at or just before the old end (for 101
        // bytes: 50 to 99), so the file doesn't grow, and the header in the first half stays
        // readable.
        overwrite(installed, static_cast<std::streamoff>(size / 2), std::string(size / 2, '\xff'));
    }

    // Worked out when the fixture is constructed, before SetUp runs, so the sandbox path must
    // already be settled by then.
    const std::string installed = dbtest::documentsPath("game-info.db");
};

TEST_F(DbLaunchRecordTest, AnIntactFileIsNotCheckedAgainInALaterProcess) {
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    EXPECT_FALSE(knownIntact(installed));
    // The check has a side effect the test relies on: a good result is recorded together with the
    // file's state.
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
    startLaterProcess();
    // startLaterProcess dropped what was held in memory, so this answer can only come from the
    // written preferences.
    EXPECT_TRUE(knownIntact(installed));

    // A healthy write through SQLite changes the state: checked again and the
    // new state kept.
    dbtest::execute(installed, "UPDATE hero SET name = 'renamed' WHERE code = 101");
    // The recorded state no longer matches the file, which makes the old verdict worthless
    // although the file is still healthy.
    EXPECT_FALSE(knownIntact(installed));
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
    EXPECT_TRUE(knownIntact(installed));
}

// Old entries are cleaned up as part of recording a new verdict, not when a file disappears. The
// test therefore looks at the stored dictionary twice: after the removal, and after the next
// recorded check.
TEST_F(DbLaunchRecordTest, EntriesOfFilesThatAreGoneAreDroppedOnTheNextWrite) {
    const std::string other = dbtest::documentsPath("other.db");
    for (const auto& path : {installed, other}) {
        fs::copy_file(dbtest::shippedPath("game-info.db"), path);
        EXPECT_FALSE(OVDbFileInstaller::isDamaged(path));
    }
    fs::remove(other);
    const Value before = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kLaunchRecordTestIntactKey);
    EXPECT_TRUE(before.contains(other)) << "nothing is written while nothing is recorded";
    // The changed file needs a new verdict, and recording it is the write that drops the entry of
    // the removed file.
    dbtest::execute(installed, "UPDATE hero SET name = 'renamed' WHERE code = 101");
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
    const Value after = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kLaunchRecordTestIntactKey);
    EXPECT_FALSE(after.contains(other));
    EXPECT_TRUE(knownIntact(installed));
}

// A file changed in the current tick could be changed again without its times moving, so its state
// would not tell the two contents apart. The check still answers, but its verdict must not reach a
// later process.
TEST_F(DbLaunchRecordTest, AVerdictOnAFileChangedInTheClocksCurrentTickIsNotKept) {
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    OVDbFileState::setClock(launchRecordTestEpochClock);
    EXPECT_FALSE(OVDbFileInstaller::isDamaged(installed));
    startLaterProcess();
    EXPECT_FALSE(knownIntact(installed));
}

// SQLite keeps pages outside the main file while a journal or a write-ahead log exists, so the
// main file alone doesn't tell what the database holds. Such a file gets no state, and without one
// there is nothing to match a record against.
TEST_F(DbLaunchRecordTest, AJournalOrLogBesideTheFileLeavesNoState) {
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    ASSERT_TRUE(OVDbFileState::of(installed));
    for (const char* sidecar : {"-journal", "-wal"}) {
        SCOPED_TRACE(sidecar);
        { std::ofstream(installed + sidecar) << "pages"; }
        EXPECT_FALSE(OVDbFileState::of(installed));
        fs::remove(installed + sidecar);
    }
    // With both side files removed the state is back, so it was their presence alone that withheld
    // it.
    const auto state = OVDbFileState::of(installed);
    ASSERT_TRUE(state);
    // The state must come through its stored form unchanged; otherwise a kept verdict would never
    // match the file again.
    EXPECT_EQ(OVDbFileState::fromValue(state->toValue()), state);
    EXPECT_FALSE(OVDbFileState::of(dbtest::documentsPath("absent.db")));
    // An empty name gives the documents folder itself, which exists but is no database file.
    EXPECT_FALSE(OVDbFileState::of(dbtest::documentsPath("")));
    const std::string pipe = dbtest::documentsPath("pipe.db");
    // Opening a named pipe for reading normally blocks until a writer opens it, so a lookup that
    // did this would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(OVDbFileState::of(pipe)) << "no writer: answered at once, not waited for";
}

// Ways a file recorded intact is damaged by a later write. The page overwrite
// keeps the size and puts the modification time back: only the change time
// (and nothing SQLite wrote) tells it.
enum class LaterDamage { Truncated, HeaderOverwritten, PageOverwritten };

// Adds the kind of damage as a parameter, so that the test below runs once for each kind on the
// same set-up.
class DbLaunchRecordDamageTest : public DbLaunchRecordTest, public ::testing::WithParamInterface<LaterDamage> {};

// Records the file as intact, damages it behind the library's back, then lets a later process run
// its launch check. The stale record must not be believed: the damaged file has to be moved aside
// and the shipped one installed in its place.
TEST_P(DbLaunchRecordDamageTest, AFileDamagedAfterItWasRecordedIsSetAside) {
    fs::copy_file(dbtest::shippedPath("game-info.db"), installed);
    ASSERT_FALSE(OVDbFileInstaller::isDamaged(installed));
    startLaterProcess();
    ASSERT_TRUE(knownIntact(installed));

    const auto size = fs::file_size(installed);
    const auto written = fs::last_write_time(installed);
    switch (GetParam()) {
        // The header survives but counts pages that are no longer in the file.
        case LaterDamage::Truncated: fs::resize_file(installed, size / 2 + 100); break;
        // The text is 16 bytes long, just like the signature at the start of an SQLite file, so it
        // replaces that and nothing more.
        case LaterDamage::HeaderOverwritten: overwrite(installed, 0, "not a db header!"); break;
        case LaterDamage::PageOverwritten:
            overwrite(installed, static_cast<std::streamoff>(size / 2), std::string(size / 2, '\xff'));
            break;
    }
    // Putting the modification time back takes away the easy clue. The call itself moves the
    // change time, which a program can't set to a value of its choice.
    fs::last_write_time(installed, written);
    const auto damagedSize = fs::file_size(installed);
    // Makes sure that the two overwrites really kept the size; otherwise the size alone would give
    // the damage away and the harder case would go untested.
    if (GetParam() != LaterDamage::Truncated) { ASSERT_EQ(damagedSize, size); }

    startLaterProcess();
    OVSyncTool::sharedInstance()->checkGameDbFile();
    ASSERT_TRUE(fs::exists(installed + ".damaged"));
    // The file set aside must be the damaged one, kept whole; after a truncation its size differs
    // from that of the shipped file.
    EXPECT_EQ(fs::file_size(installed + ".damaged"), damagedSize);
    EXPECT_EQ(fs::file_size(installed), fs::file_size(dbtest::shippedPath("game-info.db")));
    // Reading through the service shows that the library uses the fresh copy, not just that the
    // copy is on disk.
    EXPECT_EQ(OVDBHeroService::getAllHeros().size(), 32u);
}

// A new LaterDamage value has to be added to this list to be run, and to both switches to be
// applied and named.
INSTANTIATE_TEST_SUITE_P(Damages, DbLaunchRecordDamageTest,
                         ::testing::Values(LaterDamage::Truncated, LaterDamage::HeaderOverwritten,
                                           LaterDamage::PageOverwritten),
                         [](const auto& info) {
                             switch (info.param) {
                                 case LaterDamage::Truncated: return std::string("Truncated");
                                 case LaterDamage::HeaderOverwritten: return std::string("HeaderOverwritten");
                                 case LaterDamage::PageOverwritten: return std::string("PageOverwritten");
                             }
                             // Reached only for a value outside the enum; it gives the function a
                             // result on every path.
                             return std::string("Unknown");
                         });

// A record that is not exactly the file's state, or not a record at all,
// never stands for "intact"; the file's own state does (the case a record is
// for, and why a damage without any write, such as a media error, is not
// seen).
TEST_F(DbLaunchRecordTest, AForgedMismatchingOrBrokenRecordNeverMeansIntact) {
    // The file is truly damaged, so isDamaged can answer false only if it believes the record.
    // That makes its answer a direct test of whether a record was trusted.
    installPageDamagedCopy(installed);
    const auto state = OVDbFileState::of(installed);
    ASSERT_TRUE(state);
    const Value truth = state->toValue();
    // Works on a copy of the true state, so each case differs from it only by its own change.
    const auto changed = [&](const std::function<void(Value&)>& change) {
        Value entry = truth;
        change(entry);
        return entry;
    };
    Bytes otherHeader = *PropertyList::dataBytes(truth["header"]);
    // Flips one bit in the last byte of SQLite's 100-byte file header, the smallest difference a
    // comparison of the whole header must still notice.
    otherHeader[99] ^= 1;

    struct Case {
        const char* label;
        Value record;  // the whole stored dictionary
        bool intact;
    };
    // Wraps an entry in a dictionary under the installed path, the shape in which the record is
    // stored.
    const auto at = [&](const Value& entry) {
        Value record = Value::object();
        record[installed] = entry;
        return record;
    };
    // Each case but the last breaks one thing: the path, a field's value, type or range, the set
    // of keys, or the shape of the record. Flipping the lowest bit of a nanosecond count keeps it
    // within 0 to 999,999,999 (500 becomes 501, 999,999,999 becomes 999,999,998), so those cases
    // test the comparison and not the range check. The last case is the control: with an exact
    // match the damaged file passes as intact.
    const Case cases[] = {
        {"another file's state", at(OVDbFileState::of(dbtest::shippedPath("game-info.db"))->toValue()), false},
        {"another path", Value{{installed + "x", truth}}, false},
        {"change time 1 ns off", at(changed([](Value& v) { v["changedNs"] = v["changedNs"].get<int64_t>() ^ 1; })),
         false},
        {"change time 1 s off", at(changed([](Value& v) { v["changed"] = v["changed"].get<int64_t>() - 1; })), false},
        {"modification time off", at(changed([](Value& v) { v["modifiedNs"] = v["modifiedNs"].get<int64_t>() ^ 1; })),
         false},
        {"another inode", at(changed([](Value& v) { v["inode"] = v["inode"].get<uint64_t>() + 1; })), false},
        {"another device", at(changed([](Value& v) { v["device"] = v["device"].get<uint64_t>() + 1; })), false},
        {"another size", at(changed([](Value& v) { v["size"] = v["size"].get<int64_t>() - 1; })), false},
        {"another header", at(changed([&](Value& v) { v["header"] = PropertyList::dataValue(otherHeader); })), false},
        {"short header",
         at(changed([&](Value& v) { v["header"] = PropertyList::dataValue(Bytes(otherHeader.begin(), otherHeader.end() - 1)); })),
         false},
        {"header as text", at(changed([](Value& v) { v["header"] = "SQLite format 3"; })), false},
        {"size as text", at(changed([](Value& v) { v["size"] = std::to_string(v["size"].get<int64_t>()); })), false},
        {"time as a real", at(changed([](Value& v) { v["changed"] = v["changed"].get<int64_t>() * 1.0; })), false},
        {"nanoseconds out of range", at(changed([](Value& v) { v["changedNs"] = 1'000'000'000; })), false},
        {"negative size", at(changed([](Value& v) { v["size"] = -1; })), false},
        {"a key missing", at(changed([](Value& v) { v.erase("inode"); })), false},
        {"a key more", at(changed([](Value& v) { v["intact"] = true; })), false},
        {"entry not a dictionary", at(Value("intact")), false},
        {"entry an empty dictionary", at(Value::object()), false},
        {"record not a dictionary", Value::array({truth}), false},
        {"the file's exact state", at(truth), true},
    };
    auto defaults = NSUserDefaults::standardUserDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        defaults->setObject(kLaunchRecordTestIntactKey, c.record);
        // Sends the forged record through the preferences file, so that it is read back as a later
        // launch would read it.
        startLaterProcess();
        EXPECT_EQ(OVDbFileInstaller::isDamaged(installed), !c.intact);
        // If a check altered the file, the cases after it would fail to match for the wrong
        // reason.
        ASSERT_EQ(OVDbFileState::of(installed), state) << "the file itself stays as it was";
    }
}

TEST_F(DbLaunchRecordTest, TheShippedVersionsAreReadAgainWhenTheShippedFileChanges) {
    // Uses a copy of the shipped file in the sandbox, because the test changes it below.
    const std::string shipped = (fs::path(useBundleWith({"game-info.db"})) / "game-info.db").string();
    auto sync = OVSyncTool::sharedInstance();
    sync->checkGameDbFile();
    // Comparing the shipped file with the installed one also keeps the shipped versions it has
    // read, which the next lines look up.
    sync->CheckIfSystemDbVerLargethanDocument();
    auto kept = OVDbLaunchRecord::shippedVersions(shipped, *OVDbFileState::of(shipped));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->globalDataVer, "100");
    EXPECT_EQ(kept->globalVer, "10");

    startLaterProcess();
    // The raised version makes the shipped file newer than the installed one; the changed name
    // shows later which of the two was installed.
    dbtest::execute(shipped, "UPDATE versions_ios SET global_value = '101' WHERE global_key = 'global_data_ver';"
                             "UPDATE hero SET name = 'shipped later' WHERE code = 101");
    // The kept versions belong to the earlier state of the file and are not handed out for the new
    // one.
    EXPECT_FALSE(OVDbLaunchRecord::shippedVersions(shipped, *OVDbFileState::of(shipped)));
    OVSyncTool::sharedInstance()->CheckIfSystemDbVerLargethanDocument();
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "101") << "the newer shipped copy is installed";
    EXPECT_EQ(dbtest::scalar(installed, "SELECT name FROM hero WHERE code = 101"), "shipped later");
    kept = OVDbLaunchRecord::shippedVersions(shipped, *OVDbFileState::of(shipped));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->globalDataVer, "101");

    // The kept versions are what the launch compares: claimed newer for the
    // file's exact state, they replace the installed copy again.
    startLaterProcess();
    // Marks the installed copy, so that a replacement can be seen by the loss of this name.
    dbtest::execute(installed, "UPDATE hero SET name = 'local' WHERE code = 101");
    // Both files really hold version 101, so a launch that read the shipped file would find
    // nothing newer and leave 'local' in place. Only the kept "999" can cause the replacement.
    OVDbLaunchRecord::keepShippedVersions(shipped, *OVDbFileState::of(shipped), {"999", "10"});
    OVSyncTool::sharedInstance()->CheckIfSystemDbVerLargethanDocument();
    EXPECT_EQ(dbtest::scalar(installed, "SELECT name FROM hero WHERE code = 101"), "shipped later");
}

}  // namespace
