// The launch-time update of the game database: version comparison, the
// shipped-newer replacement, server scripts against a loopback update server,
// the script authorizer and the row upsert.
#include <gtest/gtest.h>
#include <httplib.h>
// <arpa/nameser_compat.h>, which httplib pulls in, defines DELETE; the HTTP client
// has a DELETE method, and other tests of this executable may share the unit.
#undef DELETE

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/version/OVDbVersion.h"
#include "8_db/version/OVDbVersionService.h"
#include "8_db/version/OVSyncTool.h"
#include "8_db/version/OVVersionApiClient.h"
#include "8_db/version/OVUpdateScript.h"
#include "8_db/version/OVVersionCompare.h"
#include "DbTestSupport.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The update server on 127.0.0.1: one canned answer, a record of the queries.
class FakeUpdateServer {
public:
    // The port is bound here, before the thread starts, so host() gives a usable address as soon
    // as the constructor returns. Only the blocking accept loop runs on thread_.
    FakeUpdateServer() {
        server_.Get("/ddd/upgradeGameInfo.php", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on httplib's threads while the test thread calls answer() and
            // queries(), so answer_ and queries_ are touched only with mutex_ held.
            std::lock_guard<std::mutex> lock(mutex_);
            // Both versions go into one string, for example "10|100" for structure version 10 and
            // data version 100. get_param_value gives an empty string for an absent parameter, so
            // a request without versions is recorded as "|".
            queries_.push_back(req.get_param_value("version") + "|" + req.get_param_value("data_version"));
            res.set_content(answer_, "text/html");  // the update server sends JSON as text/html
        });
        server_.set_keep_alive_max_count(1);  // close after each reply, so that stop() does not wait
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The order matters: thread_ ends only when listen_after_bind() returns, which stop() brings
    // about, and a std::thread that is still joinable when destroyed ends the process.
    ~FakeUpdateServer() {
        server_.stop();
        thread_.join();
    }
    // The body is used for every later request until the next call, so set it before the update is
    // started.
    void answer(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = body;
    }
    // Returns a copy, so the caller can index and compare it without holding the lock while
    // further requests arrive.
    std::vector<std::string> queries() {
        std::lock_guard<std::mutex> lock(mutex_);
        return queries_;
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    // An object without members: a valid reply that carries no scripts, which is what a test gets
    // when it never calls answer().
    std::string answer_ = "{}";
    std::vector<std::string> queries_;
};

class GameDbUpdateTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // This only builds the path. Tests pass it to dbtest::scalar and dbtest::execute to look
        // at or change the file without going through the services under test.
        installed = dbtest::documentsPath("game-info.db");
    }
    // The launch step against the loopback server; waits until the server was
    // asked and then until `applied` holds.
    void runServerUpdate(FakeUpdateServer& server, const std::function<bool()>& applied) {
        OVGameDataHosts::setUpdateBaseUrl("http://" + server.host() + "/");
        // Counted before the launch step starts, so that requests already recorded by the same
        // server do not end the first wait early.
        std::size_t asked = server.queries().size();
        OVSyncTool::sharedInstance()->queryHasDbShuoldUpdate();
        // The server records a query before its reply is even sent, so this proves only that the
        // request arrived. The second wait is what covers the handling of the reply.
        testenv::waitFor([&] { return server.queries().size() > asked; });
        testenv::waitFor(applied);
    }
    // The same request and the same handling of its answer, for answers that
    // change nothing (there is no effect to wait for).
    void fetchAndApply(FakeUpdateServer& server) {
        OVGameDataHosts::setUpdateBaseUrl("http://" + server.host() + "/");
        bool done = false;
        // A missing version row is sent as an empty string instead of stopping the request.
        OVVersionApiClient::getGameDbUpdateInfoWithVers(
            OVDbVersionService::getGlobalVer().value_or(""), OVDbVersionService::getGlobalDataVer().value_or(""),
            [&done](const Ref<HTTPRequestOperation>&, const Value& reply) {
                // Only a JSON object, with versions as member names and scripts as values, is
                // handed on. An array or a plain string ends the request without touching the
                // database.
                if (reply.is_object()) OVSyncTool::sharedInstance()->syncDealJson(reply);
                // Set in the success and in the failure callback alike, since the wait below has
                // no other sign that the request has ended.
                done = true;
            },
            [&done](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::waitFor([&] { return done; });
    }
    // Reads the database file by its path instead of through OVDBHeroService, so the result does
    // not depend on models the service has built.
    std::string heroName(int code) { return dbtest::scalar(installed, "select name from hero where code=" + std::to_string(code)); }
    std::string installed;
};

// Pins three rules. Dotted numbers compare part by part, so 1.10 is above 1.9 because 10 > 9, and
// 1.0 equals 1 because a missing part counts as zero. A number ranks below any text that is not
// one, the empty text included. Two such texts compare as text, so v10 comes before v9. The
// 21-digit case shows that a number too long for 64 bits still counts as a number.
TEST(OVVersionCompareTest, NumbersCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"10", "9", 1}, {"9", "10", -1}, {"10", "10", 0}, {"010", "10", 0}, {"2.0", "10.0", -1},
        {"1.10", "1.9", 1}, {"1.0", "1", 0}, {"abc", "abd", -1}, {"v10", "v9", -1}, {"", "1", 1},
        {"10", "1x", -1}, {"1x", "2", 1}, {"999999999999999999999", "1a", -1},
    };
    for (const auto& c : cases) {
        int got = OVVersionCompare::compare(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only the sign of compare() is promised, not
        // its size.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// runsBefore() has to separate texts that compare() may call equal: 2 runs before 2.0, and never
// the other way round. An element is never before itself, as the 10 and 10 case checks, which
// std::sort requires of its ordering.
TEST(OVVersionCompareTest, ScriptOrderIsOneTotalOrder) {
    // Numbers first, by value; then the other texts, as text.
    const std::vector<std::string> expected{"2", "2.0", "9", "10", "10.1", "", "1x", "abc", "v9"};
    struct Case {
        const char* a;
        const char* b;
        bool before;
    };
    const Case cases[] = {
        {"2", "10", true},   {"10", "1x", true},  {"2", "1x", true},   {"1x", "2", false}, {"1x", "abc", true},
        {"2", "2.0", true},  {"2.0", "2", false}, {"10", "10", false}, {"", "1x", true},   {"9", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVVersionCompare::runsBefore(c.a, c.b), c.before) << c.a << " before " << c.b;
    }
    // Every arrangement of the answer sorts to the same order.
    std::vector<std::string> arrangement = expected;
    // next_permutation walks upwards from the arrangement it is given and returns false after the
    // last one, so the walk has to begin at the smallest.
    std::sort(arrangement.begin(), arrangement.end());
    int arrangements = 0;
    do {
        std::vector<std::string> sorted = arrangement;
        std::sort(sorted.begin(), sorted.end(), OVVersionCompare::runsBefore);
        // ASSERT stops at the first wrong arrangement; EXPECT could repeat the same failure up to
        // 5000 times. The nine texts have 9! = 362,880 arrangements, and the counter ends the walk
        // after 5000 of them.
        ASSERT_EQ(sorted, expected);
        ++arrangements;
    } while (std::next_permutation(arrangement.begin(), arrangement.end()) && arrangements < 5000);
}

// Script 2 overwrites the name while 10 and 1x append to it, so the final text shows the order of
// execution. Had 2 run last, the name would be just v-2.
TEST_F(GameDbUpdateTest, MixedVersionsRunNumbersFirstWhateverTheReplyOrder) {
    OVDbManager::shareDbManager();
    for (const char* body : {R"({"1x": "UPDATE hero SET name = name || '-1x' WHERE code = 101;",
                                 "10": "UPDATE hero SET name = name || '-10' WHERE code = 101;",
                                 "2": "UPDATE hero SET name = 'v' || '-2' WHERE code = 101;"})",
                             R"({"2": "UPDATE hero SET name = 'v' || '-2' WHERE code = 101;",
                                 "1x": "UPDATE hero SET name = name || '-1x' WHERE code = 101;",
                                 "10": "UPDATE hero SET name = name || '-10' WHERE code = 101;"})"}) {
        // The first pass leaves 1x as the recorded version; setting it back gives both reply
        // orders the same starting point.
        ASSERT_TRUE(OVDbVersionService::updateGlobalDataVer(std::string("1")));
        OVSyncTool::sharedInstance()->syncDealJson(Value::parse(body));
        EXPECT_EQ(heroName(101), "v-2-10-1x");
        // The recorded version is the member name of the script that ran last, even when that name
        // is not a number.
        EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "1x");
    }
}

// Covers the ways in which recording a version can fail. In each one the script's own insert has
// to disappear as well, because script and version share one transaction.
TEST_F(GameDbUpdateTest, AScriptWhoseVersionCannotBeRecordedIsRolledBack) {
    OVDbManager::shareDbManager();
    const std::string insert = "INSERT INTO item (code, name) VALUES (20001, 'twice?');";
    // Queries afresh on each call, so the same lambda serves after every attempt.
    auto copies = [&] { return dbtest::scalar(installed, "select count(*) from item where code=20001"); };

    // An empty member name: nothing to record the script under.
    for (int launch = 0; launch < 2; ++launch) OVSyncTool::sharedInstance()->syncDealJson(Value{{"", insert}});
    EXPECT_EQ(copies(), "0");
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");

    // A script that removes the version row takes its own work back with it.
    OVSyncTool::sharedInstance()->syncDealJson(
        Value{{"101", insert + " DELETE FROM versions_ios WHERE global_key = 'global_data_ver';"}});
    // The insert and the delete both succeed, but then there is no row left to hold version 101.
    // The rollback removes the new item and brings the deleted row back, which is why the version
    // reads 100 again below.
    EXPECT_EQ(copies(), "0");
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");

    // No version row: the script cannot be recorded, so it never stays applied
    // (it would run again on every launch).
    dbtest::execute(installed, "DELETE FROM versions_ios WHERE global_key = 'global_data_ver'");
    // Two rounds stand for two launches. With no version row nothing marks the script as done, so
    // without the rollback each launch could insert the item again.
    for (int launch = 0; launch < 2; ++launch) OVSyncTool::sharedInstance()->syncDealJson(Value{{"101", insert}});
    EXPECT_EQ(copies(), "0");
}

// Success has to change both the data and the version, and failure neither. The final count of 1
// shows that neither of the two later calls left its insert behind.
TEST_F(GameDbUpdateTest, TheScriptAndItsVersionCommitTogether) {
    OVDbManager::shareDbManager();
    const std::string insert = "INSERT INTO item (code, name) VALUES (20001, 'once');";
    EXPECT_TRUE(OVDbVersionService::syncServerSqlData(insert, "101"));
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "101");
    // An empty version is not the same as an omitted one: other tests call syncServerSqlData with
    // the script alone and expect it to succeed.
    EXPECT_FALSE(OVDbVersionService::syncServerSqlData(insert, "")) << "an empty version never runs";
    // The insert comes first and is valid; the unknown table fails only afterwards. This shows
    // that statements already executed are undone too.
    EXPECT_FALSE(OVDbVersionService::syncServerSqlData(insert + " UPDATE nosuchtable SET a = 1;", "102"));
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "101");
    EXPECT_EQ(dbtest::scalar(installed, "select count(*) from item where code=20001"), "1");
}

TEST_F(GameDbUpdateTest, AScriptPastItsStepBudgetIsRolledBack) {
    OVDbManager::shareDbManager();
    // The join of hero with itself three times yields the cube of the number of heroes, so a short
    // text takes many steps to execute.
    const std::string longScript =
        "CREATE TABLE counted (x INTEGER);\n"
        "INSERT INTO counted SELECT a.code FROM hero a, hero b, hero c;\n";  // a cross join
    const std::string shortScript = "UPDATE hero SET name = 'quick' WHERE code = 101;";
    auto& settings = DeploymentSettings::shared();
    // DeploymentSettings is shared by the tests of this process, so the old value is kept and put
    // back on the last line. The checks in between are EXPECTs, which carry on after a failure and
    // so still reach that line.
    const std::string configuredBudget = settings.string("gameDataUpdateStepBudget");

    settings.setString(-1, "gameDataUpdateStepBudget", "50000");
    EXPECT_EQ(OVUpdateScript::stepBudget(), 50000);
    EXPECT_FALSE(OVDbVersionService::syncServerSqlData(longScript, "101"));
    // CREATE TABLE belongs to the same transaction as the insert that ran out of steps, so the
    // table itself must be gone, not merely empty.
    EXPECT_EQ(dbtest::scalar(installed, "select count(*) from sqlite_master where name = 'counted'"), "0");
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");
    // Version 101 can be used again because the failed script never recorded it. That this one
    // succeeds also shows that the steps spent before do not count against it.
    EXPECT_TRUE(OVDbVersionService::syncServerSqlData(shortScript, "101")) << "a short script fits the budget";
    EXPECT_EQ(heroName(101), "quick");

    // Each script has its own budget, and the default one lets the long script through.
    settings.setString(-1, "gameDataUpdateStepBudget", "");
    // An empty setting means the default budget, not a budget of zero and not an unlimited one.
    EXPECT_EQ(OVUpdateScript::stepBudget(), OVUpdateScript::kDefaultStepBudget);
    // A budget is a whole number above 0; any other setting is the default.
    const std::pair<const char*, std::int64_t> budgets[] = {
        {" 50000 ", 50000},
        {"50000abc", OVUpdateScript::kDefaultStepBudget},
        {"5e4", OVUpdateScript::kDefaultStepBudget},
        {"0", OVUpdateScript::kDefaultStepBudget},
        {"-50000", OVUpdateScript::kDefaultStepBudget},
        {"99999999999999999999", OVUpdateScript::kDefaultStepBudget},
        {"-99999999999999999999", OVUpdateScript::kDefaultStepBudget},
    };
    // The first pair, with blanks around the number, shows that a usable setting does take effect;
    // without it the default rows would prove little. The 20-digit values do not fit into 64 bits
    // and give the default instead of being cut to the nearest limit.
    for (const auto& [setting, budget] : budgets) {
        settings.setString(-1, "gameDataUpdateStepBudget", setting);
        EXPECT_EQ(OVUpdateScript::stepBudget(), budget) << '"' << setting << '"';
    }
    settings.setString(-1, "gameDataUpdateStepBudget", "");
    // The very script that 50000 steps could not finish now runs to its end, so it was the budget
    // and not the SQL that stopped it.
    EXPECT_TRUE(OVDbVersionService::syncServerSqlData(longScript, "102"));
    const long heroes = std::stol(dbtest::scalar(installed, "select count(*) from hero"));
    // The expected count comes from the hero table itself, so the check holds when the test
    // content gains heroes: 20 heroes, for instance, would give 20 * 20 * 20 = 8000 rows.
    EXPECT_EQ(dbtest::scalar(installed, "select count(*) from counted"), std::to_string(heroes * heroes * heroes));
    for (const char* unusable : {"-5", "0", "many"}) {
        settings.setString(-1, "gameDataUpdateStepBudget", unusable);
        EXPECT_EQ(OVUpdateScript::stepBudget(), OVUpdateScript::kDefaultStepBudget) << unusable;
    }
    settings.setString(-1, "gameDataUpdateStepBudget", configuredBudget);
}

// The recorded versions decide what the update does at launch, so a script may not drop or rename
// the table that holds them. The list mixes upper and lower case because SQLite ignores case in
// table and function names; a check on exact spelling would let some entries through.
TEST_F(GameDbUpdateTest, TheVersionsTableAndTheTokenizerRegistryAreOutOfReach) {
    OVDbManager::shareDbManager();
    const char* refused[] = {
        "SELECT fts3_tokenizer('simple')",
        "SELECT FTS3_TOKENIZER('porter')",
        "DROP TABLE versions_ios",
        "DROP TABLE IF EXISTS Versions_IOS",
        "ALTER TABLE versions_ios RENAME TO old_versions",
    };
    for (const char* statement : refused) {
        // A valid update goes in front of each refused statement. If the name stays as it was, the
        // whole script was undone and not just the refused part skipped.
        std::string script = std::string("UPDATE hero SET name = 'changed' WHERE code = 101; ") + statement + ";";
        EXPECT_FALSE(OVDbVersionService::syncServerSqlData(script)) << statement;
        EXPECT_NE(heroName(101), "changed") << statement;
    }
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");
    EXPECT_EQ(OVDbVersionService::getGlobalVer(), "10");
    // The refusal depends on which table is named and not on DROP TABLE as such.
    EXPECT_TRUE(OVDbVersionService::syncServerSqlData("CREATE TABLE scratch (a); DROP TABLE scratch;"))
        << "other tables may still be dropped";
}

// The name kept marks the installed copy: the shipped file does not have it, so any replacement
// would make it vanish. The installed copy comes from the shipped file, hence the equal versions.
TEST_F(GameDbUpdateTest, FirstLaunchInstallsAndFindsEqualVersions) {
    OVSyncTool::sharedInstance()->checkGameDbFile();
    ASSERT_TRUE(fs::exists(installed));
    dbtest::execute(installed, "UPDATE hero SET name='kept' WHERE code=101");
    OVSyncTool::sharedInstance()->CheckIfSystemDbVerLargethanDocument();
    EXPECT_EQ(heroName(101), "kept") << "equal versions replace nothing";
    EXPECT_EQ(OVDbVersionService::getGlobalVer(), "10");
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");
}

// It is enough that either the structure version or the data version is newer in the shipped file,
// which has 10 and 100. So 11/99 is replaced in spite of its higher structure version, while
// 11/100 and 10/101 stay.
TEST_F(GameDbUpdateTest, ShippedNewerReplacesTheInstalledCopy) {
    struct Case {
        const char* installedVer;
        const char* installedDataVer;
        bool replaced;
    } cases[] = {
        {"9", "100", true},     // shipped structure 10 is newer than 9 (as numbers)
        {"10", "99", true},     // same structure, newer shipped data
        {"11", "99", true},     // older shipped structure, newer shipped data
        {"11", "100", false},   // installed newer or equal
        {"10", "101", false},
    };
    for (const auto& c : cases) {
        // Each case starts over: library state is reset first, then the file is removed, so that
        // checkGameDbFile() installs a new copy.
        dbtest::resetLibraryState();
        fs::remove(installed);
        OVSyncTool::sharedInstance()->checkGameDbFile();
        // Gives the copy the versions of the case and the name local as a marker. A replacement
        // brings the shipped name back.
        dbtest::execute(installed, std::string("UPDATE versions_ios SET global_value='") + c.installedVer +
                                       "' WHERE global_key='global_ver'; UPDATE versions_ios SET global_value='" +
                                       c.installedDataVer + "' WHERE global_key='global_data_ver';"
                                       "UPDATE hero SET name='local' WHERE code=101");
        // The hero table is obtained before the check and held across it, so the replacement takes
        // place while the database is already in use.
        auto heroBefore = OVDbManager::shareDbManager()->heroDb();
        OVSyncTool::sharedInstance()->CheckIfSystemDbVerLargethanDocument();
        EXPECT_EQ(heroName(101) != "local", c.replaced) << c.installedVer << "/" << c.installedDataVer;
        // Asks the service in addition to the file, to show that it reads the new copy after a
        // replacement and not the one opened before.
        EXPECT_EQ(OVDBHeroService::getByCode(101)->name != "local", c.replaced);
    }
}

TEST_F(GameDbUpdateTest, ServerWithNothingToDoChangesNothing) {
    FakeUpdateServer server;
    OVSyncTool::sharedInstance()->checkGameDbFile();
    fetchAndApply(server);
    // ASSERT, because the next line reads element 0, which does not exist if no request arrived.
    ASSERT_EQ(server.queries().size(), 1u);
    EXPECT_EQ(server.queries()[0], "10|100");
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");
}

TEST_F(GameDbUpdateTest, OneScriptIsAppliedAndMovesTheDataVersion) {
    FakeUpdateServer server;
    // The semicolon inside the quoted name must not end the statement: cutting the script at each
    // semicolon would leave two broken pieces. Building the reply with dump() takes care of
    // escaping the line breaks in the JSON.
    server.answer(Value{{"101", "UPDATE hero SET name = 'semi;colon' WHERE code = 101;\n"
                                "INSERT INTO item (code, name) VALUES (20001, 'new item');\n"}}
                      .dump());
    // The version is committed together with the script, so once it reads 101 the changes checked
    // below are in the file too.
    runServerUpdate(server, [] { return OVDbVersionService::getGlobalDataVer() == "101"; });
    EXPECT_EQ(heroName(101), "semi;colon");
    EXPECT_EQ(dbtest::scalar(installed, "select name from item where code=20001"), "new item");
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "101");
}

// Expected course: 101 sets base, 102 is empty and does no harm, 109 and 110 append, 111 fails and
// 112 is never started. The reply lists 110 first, so running in reply order would lose its suffix
// when 101 overwrites the name.
TEST_F(GameDbUpdateTest, SeveralScriptsRunInNumericOrderAndStopAtAFailure) {
    FakeUpdateServer server;
    server.answer(Value{{"110", "UPDATE hero SET name = name || '-110' WHERE code = 101;"},
                        {"101", "UPDATE hero SET name = 'base' WHERE code = 101;"},
                        {"109", "UPDATE hero SET name = name || '-109' WHERE code = 101;"},
                        {"102", ""},
                        {"111", "UPDATE hero SET name = 'x' WHERE code = 102; UPDATE nosuchtable SET a = 1;"},
                        {"112", "UPDATE hero SET name = 'never' WHERE code = 101;"}}
                      .dump());
    OVDbManager::shareDbManager();
    // Read before the update to have the original name at hand, since script 111 changes this hero
    // before it fails.
    std::string hero102 = heroName(102);
    runServerUpdate(server, [] { return OVDbVersionService::getGlobalDataVer() == "110"; });
    ASSERT_EQ(server.queries().size(), 1u);
    EXPECT_EQ(server.queries()[0], "10|100");
    // Also shows that the run stopped at the failure: script 112 would have set this name to
    // never.
    EXPECT_EQ(heroName(101), "base-109-110");
    EXPECT_EQ(heroName(102), hero102) << "the failing script is rolled back whole";
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "110");
}

TEST_F(GameDbUpdateTest, RefusedStatementsRollTheScriptBack) {
    OVDbManager::shareDbManager();
    std::string attached = dbtest::documentsPath("other.db");
    // Statements that reach past the tables of the game database or outlast the script: other
    // files, schema settings, triggers and views, temporary tables, extensions. COMMIT belongs
    // here because it would end the transaction early and leave nothing for a later failure to
    // roll back.
    const char* refused[] = {
        "ATTACH DATABASE '" "/tmp/ov-never.db" "' AS other",
        "PRAGMA writable_schema = 1",
        "CREATE TRIGGER t AFTER UPDATE ON hero BEGIN DELETE FROM item; END",
        "CREATE VIEW v AS SELECT * FROM hero",
        "CREATE TEMP TABLE scratch (a)",
        "COMMIT",
        "VACUUM INTO '/tmp/ov-never-copy.db'",
        "SELECT load_extension('x')",
    };
    for (const char* statement : refused) {
        std::string script = std::string("UPDATE hero SET name = 'changed' WHERE code = 101; ") + statement + ";";
        EXPECT_FALSE(OVDbVersionService::syncServerSqlData(script)) << statement;
        EXPECT_NE(heroName(101), "changed") << statement;
    }
    // Returning false is not enough for ATTACH and VACUUM INTO, as both can create a file that no
    // rollback removes.
    EXPECT_FALSE(fs::exists("/tmp/ov-never.db"));
    EXPECT_FALSE(fs::exists("/tmp/ov-never-copy.db"));
    EXPECT_EQ(dbtest::scalar(installed, "select count(*) from sqlite_master where type in ('trigger','view')"), "0");

    // What an update needs is allowed.
    EXPECT_TRUE(OVDbVersionService::syncServerSqlData(
        "CREATE TABLE IF NOT EXISTS hero_tag (code INTEGER, tag TEXT);\n"
        "ALTER TABLE hero ADD COLUMN rarity INTEGER;\n"
        "CREATE INDEX index_hero_tag ON hero_tag(code);\n"
        "INSERT OR REPLACE INTO hero_tag VALUES (101, 'a''b');\n"
        "REPLACE INTO hero_tag SELECT code, name FROM hero WHERE code = 102;\n"
        "DELETE FROM hero_tag WHERE code = 102;\n"
        "UPDATE versions_ios SET global_value = '11' WHERE global_key = 'global_ver';\n"
        "DROP INDEX index_hero_tag;\n"));
    // The rows for hero 102 are inserted and deleted again within the script, so the only tag left
    // is that of hero 101. The doubled quote in 'a''b' is SQL for a single one.
    EXPECT_EQ(dbtest::scalar(installed, "select tag from hero_tag"), "a'b");
    // Rows of versions_ios may be changed by a script, although the table may not be dropped or
    // renamed.
    EXPECT_EQ(OVDbVersionService::getGlobalVer(), "11");
    EXPECT_TRUE(OVDbVersionService::syncServerSqlData(" ;\r\n;\n")) << "a script without statements";
}

TEST_F(GameDbUpdateTest, ARefusedScriptFromTheServerLeavesTheVersionsUnchanged) {
    FakeUpdateServer server;
    // The update would succeed by itself, so an unchanged name shows that the refusal of ATTACH
    // undid it. This takes the path through the server reply instead of calling the version
    // service directly.
    server.answer(Value{{"101", "UPDATE hero SET name = 'x' WHERE code = 101; ATTACH DATABASE ':memory:' AS m;"}}.dump());
    OVDbManager::shareDbManager();
    std::string before = heroName(101);
    fetchAndApply(server);
    EXPECT_EQ(heroName(101), before);
    EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100");
}

TEST_F(GameDbUpdateTest, FailedOrOddRepliesChangeNothing) {
    FakeUpdateServer server;
    OVDbManager::shareDbManager();
    // The first two are valid JSON but not objects, and the third is not JSON at all. None of them
    // may move the version.
    for (const char* body : {"[\"101\"]", "\"text\"", "not json"}) {
        server.answer(body);
        fetchAndApply(server);
        EXPECT_EQ(OVDbVersionService::getGlobalDataVer(), "100") << body;
    }
}

TEST_F(GameDbUpdateTest, UpdateUrlEncodesTheVersions) {
    OVGameDataHosts::setUpdateBaseUrl("http://updates.test/");
    EXPECT_EQ(OVVersionApiClient::updateInfoUrl("10", "100"),
              "http://updates.test/ddd/upgradeGameInfo.php?version=10&data_version=100");
    // Unencoded, the & would start another parameter and the server would see version 1 only. An
    // empty data version keeps its parameter name, with nothing after the equals sign.
    EXPECT_EQ(OVVersionApiClient::updateInfoUrl("1&x=2", ""),
              "http://updates.test/ddd/upgradeGameInfo.php?version=1%26x%3D2&data_version=");
}

TEST_F(GameDbUpdateTest, VersionRowsReadAndWrite) {
    EXPECT_EQ(OVDbVersionService::getGlobalUsn(), "1");
    // An empty value is refused, so a version cannot be blanked by accident.
    EXPECT_FALSE(OVDbVersionService::updateGlobalUsn(std::string("")));
    EXPECT_TRUE(OVDbVersionService::updateGlobalUsn(std::string("2")));
    EXPECT_EQ(OVDbVersionService::getGlobalUsn(), "2");
    dbtest::execute(installed, "DELETE FROM versions_ios WHERE global_key = 'global_usn'");
    EXPECT_FALSE(OVDbVersionService::getGlobalUsn().has_value());
    // An SQL UPDATE that matches no row is not an error, and no row is inserted to make up for it.
    // Applying a script is stricter and fails when its version has no row to go into.
    EXPECT_TRUE(OVDbVersionService::updateGlobalUsn(std::string("3"))) << "no row: success, nothing changed";
    EXPECT_FALSE(OVDbVersionService::getGlobalUsn().has_value());
}

TEST_F(GameDbUpdateTest, RowUpsertInsertsOrUpdatesByKey) {
    OVDbManager::shareDbManager();
    // Top-level members are table names and their arrays hold rows. Hero 101 exists and is
    // updated, 777 is inserted. Rows of pve_boss_skill are identified by boss_code and order
    // together, so the one without order cannot be matched and is skipped.
    Value document = {
        {"hero", Value::array({Value{{"code", 101}, {"name", "upserted"}}, Value{{"code", 777}, {"name", "new"}}})},
        {"pve_boss_skill", Value::array({Value{{"boss_code", 1}, {"order", 1}, {"skill_tip", "tip!"}},
                                         Value{{"boss_code", 1}, {"skill_tip", "no order: skipped"}},
                                         Value{{"boss_code", 99}, {"order", 2}, {"skill_tip", "added"}}})},
        {"not_synced", Value::array({Value{{"a", 1}}})},
        {"item", Value::array({Value{{"code", 10001}}})},  // only the key: left as it is
    };
    // The skipped row, the table that is not synced and the row with only a key do not count as
    // failures.
    EXPECT_TRUE(OVDbVersionService::syncServerData(document));
    EXPECT_EQ(heroName(101), "upserted");
    EXPECT_EQ(heroName(777), "new");
    EXPECT_EQ(dbtest::scalar(installed, "select skill_tip from pve_boss_skill where boss_code=1 and \"order\"=1"), "tip!");
    EXPECT_EQ(dbtest::scalar(installed, "select skill_tip from pve_boss_skill where boss_code=99"), "added");
    EXPECT_EQ(dbtest::scalar(installed, "select count(*) from pve_boss_skill where skill_tip like 'no order%'"), "0");

    // A failing statement rolls the whole document back.
    Value failing = {{"hero", Value::array({Value{{"code", 102}, {"name", "rolled back"}},
                                            Value{{"code", 103}, {"no_such_column", 1}}})}};
    EXPECT_FALSE(OVDbVersionService::syncServerData(failing));
    EXPECT_NE(heroName(102), "rolled back");
    // Pins the number of tables that take part, so adding or removing one means changing this
    // number as well.
    EXPECT_EQ(OVDbVersion::arrayTablesName().size(), 19u);
}

TEST_F(GameDbUpdateTest, UpsertStatementTexts) {
    Value params;
    Value row = {{"boss_code", 1}, {"order", 2}, {"skill_tip", "t"}};
    // Key columns go into the where clause under generated parameter names, so they cannot collide
    // with columns being set. The leading 1= 1 lets each key be appended with the same " and "
    // prefix. The column order is quoted because ORDER is an SQL keyword.
    EXPECT_EQ(OVDbVersion::genUpdateSqlWithKeyNames({"boss_code", "order"}, row, std::string("pve_boss_skill"), params),
              "update pve_boss_skill set skill_tip=:skill_tip where 1= 1 and boss_code=:ov_where_value_0 and "
              "\"order\"=:ov_where_value_1");
    EXPECT_EQ(params, (Value{{"skill_tip", "t"}, {"ov_where_value_0", 1}, {"ov_where_value_1", 2}}));
    std::vector<Value> args;
    // The placeholders have no names here, so args has to hold the values in the same order as the
    // column list.
    EXPECT_EQ(OVDbVersion::genInsertSql(row, std::string("pve_boss_skill"), args),
              "insert into pve_boss_skill (boss_code,\"order\",skill_tip) values (?,?,?)");
    EXPECT_EQ(args.size(), 3u);
    EXPECT_EQ(OVDbVersion::genUpdateSqlWithKeyName(std::string("code"), Value{{"code", 5}, {"name", "n"}},
                                                   std::string("hero"), params),
              "update hero set name=:name where code=:ov_where_value");
    // Without a value for the key no statement is produced, since there would be nothing to pick
    // out the row to change.
    EXPECT_FALSE(OVDbVersion::genUpdateSqlWithKeyName(std::string("code"), Value{{"name", "n"}}, std::string("hero"),
                                                      params));
    // A row without columns gives no insert statement either.
    EXPECT_FALSE(OVDbVersion::genInsertSql(Value::object(), std::string("hero"), args));
}

}  // namespace
