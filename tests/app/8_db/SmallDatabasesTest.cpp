// The read-news, reminder, team and praised-comment databases.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/favor/OVDBFavorService.h"
#include "8_db/favor/OVDbFavor.h"
#include "8_db/favor/OVFavorManager.h"
#include "8_db/news/OVDBNewsService.h"
#include "8_db/news/OVNewsManager.h"
#include "8_db/notify/OVDBLocalNotifyService.h"
#include "8_db/notify/OVDbLocalNotify.h"
#include "8_db/notify/OVLocalNotifyManager.h"
#include "8_db/team/OVDBTeamService.h"
#include "8_db/team/OVDbTeam.h"
#include "8_db/team/OVTeamManager.h"
#include "DbTestSupport.h"
#include "core/RunLoop.h"
#include "core/Value.h"

namespace {

namespace fs = std::filesystem;

// Checks four small databases that record what the user has read, set as a reminder or praised, or
// that list teams. Each is used through its service, and the file is then read directly with SQL
// to see which rows and columns were really written. Saving the same thing again must refresh its
// row and not add one, even from several threads. The shared manager instances outlive a single
// call, so tests reset them to imitate a new start of the app.
class SmallDatabasesTest : public dbtest::DbTest {};

// Runs `save` from several threads at once, many times each.
void saveConcurrently(const std::function<void()>& save) {
    constexpr int kSaverThreads = 8;
    constexpr int kSavesPerThread = 25;
    // Eight threads with 25 saves each make 200 saves of the same row.
    std::vector<std::thread> savers;
    for (int t = 0; t < kSaverThreads; ++t) {
        // save is captured by reference, which holds because the threads are joined before this
        // function returns.
        savers.emplace_back([&save] {
            for (int i = 0; i < kSavesPerThread; ++i) save();
        });
    }
    // Joining makes sure that all saves are finished before the caller counts rows. Destroying a
    // thread that was not joined would end the program.
    for (auto& saver : savers) saver.join();
}

// Builds a read-news record. A missing id or title stays unset, which lets the tests see what a
// save does with fields that have no value.
Ref<OVDbNewsModel> article(OptString id, OptString title = std::nullopt) {
    auto m = New<OVDbNewsModel>();
    m->newsid = std::move(id);
    m->newstitle = std::move(title);
    return m;
}

TEST_F(SmallDatabasesTest, ReadNewsIsInstalledOnceAndRecordsEachArticleOnce) {
    std::string path = dbtest::documentsPath("infonews.db");
    // Even a question installs the file: the first use of the service copies it, as the next check
    // shows.
    EXPECT_FALSE(OVDBNewsService::isNewsExist(std::string("n1")));
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(OVDBNewsService::isNewsExist(std::string("")));

    EXPECT_TRUE(OVDBNewsService::saveOrUpdateNews(article(std::string("n1"), std::string("title"))));
    EXPECT_TRUE(OVDBNewsService::isNewsExist(std::string("n1")));
    std::string created = dbtest::scalar(path, "select create_time from infonews");
    // Moves the run loop's clock on, so that the second save gets a different time without
    // waiting.
    RunLoop::main().advance(10.5);
    EXPECT_TRUE(OVDBNewsService::saveOrUpdateNews(article(std::string("n1"))));
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from infonews"), "1");
    // After the repeated save create_time has changed and update_time holds the time of the first
    // save. Code that reads these columns has to go by this.
    EXPECT_NE(dbtest::scalar(path, "select create_time from infonews"), created);
    EXPECT_EQ(dbtest::scalar(path, "select update_time from infonews"), created);
    // The second save had no title. Unset fields are not written, so the stored title survives.
    EXPECT_EQ(dbtest::scalar(path, "select newstitle from infonews"), "title");

    // An id alone is enough; nothing at all is not written.
    EXPECT_TRUE(OVDBNewsService::saveOrUpdateNews(article(std::string("n2"))));
    EXPECT_FALSE(OVDBNewsService::saveOrUpdateNews(article(std::nullopt)));
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from infonews"), "2");

    // A later start finds the file and copies nothing over it.
    OVNewsManager::resetSharedInstance();
    EXPECT_TRUE(OVDBNewsService::isNewsExist(std::string("n2")));
}

TEST_F(SmallDatabasesTest, MissingShippedFileLeavesNoEmptyFileBehind) {
    useBundleWith({});
    EXPECT_FALSE(OVDBNewsService::saveOrUpdateNews(article(std::string("n1"))));
    EXPECT_FALSE(fs::exists(dbtest::documentsPath("infonews.db")));
    // Drops the instance that was set up without a shipped file.
    OVNewsManager::resetSharedInstance();
}

// Builds a reminder for a match by default. With a betType and a betId it becomes one for a bet on
// that match.
Ref<OVDbLocalNotifyModel> reminder(const char* matchId, std::int64_t user, std::int64_t betType = 0,
                                   OptString betId = std::nullopt) {
    auto m = New<OVDbLocalNotifyModel>();
    m->typeId = std::string(matchId);
    m->userId = user;
    m->betType = betType;
    // Without a bet id the match id is stored here too: reminder("m1", 7) gives "m1", while a call
    // with "b1" gives "b1".
    m->betTypeId = betId ? betId : std::string(matchId);
    m->alertBody = std::string("你订阅的A队 VS B队 已经开始了哦");
    m->notifyTime = 1767300000;
    return m;
}

TEST_F(SmallDatabasesTest, RemindersArePerUser) {
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7)));
    EXPECT_TRUE(OVDBLocalNotifyService::isBetMatchExist(std::string("m1"), 7));
    EXPECT_FALSE(OVDBLocalNotifyService::isBetMatchExist(std::string("m1"), 8));
    // The saved row has "m1" as its betTypeId as well, so a lookup by that id alone would find it.
    // The betType must be checked too.
    EXPECT_FALSE(OVDBLocalNotifyService::isBetExist(std::string("m1"), 7)) << "betType 0 is not a bet";

    // Same match and user as the first row, but another betType and betTypeId, so it becomes a
    // second row.
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7, 1, std::string("b1"))));
    EXPECT_TRUE(OVDBLocalNotifyService::isBetExist(std::string("b1"), 7));
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 8)));

    // The user id is passed as text here, while the other calls take a number.
    auto mine = OVDBLocalNotifyService::queryWithUserId("7");
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->typeId, "m1");
    EXPECT_EQ(mine[0]->notifyTime, 1767300000);
    EXPECT_EQ(mine[1]->betType, 1);
    EXPECT_TRUE(OVDBLocalNotifyService::queryWithUserId("9").empty());

    // An empty id deletes nothing and reports false.
    EXPECT_FALSE(OVDBLocalNotifyService::deleteBet(std::string(""), 7));
    EXPECT_TRUE(OVDBLocalNotifyService::deleteBet(std::string("b1"), 7));
    EXPECT_FALSE(OVDBLocalNotifyService::isBetExist(std::string("b1"), 7));
    // Saved again, so that the deletion by match has both a match row and a bet row to remove.
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7, 1, std::string("b1"))));
    EXPECT_TRUE(OVDBLocalNotifyService::deleteBetWithMatchId(std::string("m1"), 7));
    EXPECT_TRUE(OVDBLocalNotifyService::queryWithUserId("7").empty()) << "match and bet reminders of the match";
    EXPECT_EQ(OVDBLocalNotifyService::queryWithUserId("8").size(), 1u) << "other users keep theirs";
}

// Times after 2038-01-19 03:14:07 UTC and user ids past 32 bits come back as
// they were stored: a reminder read back in the past is never armed again.
TEST_F(SmallDatabasesTest, RemindersKeepTimesAfter2038AndLargeUserIds) {
    // The first two times lie on either side of the signed 32-bit limit, 2147483647. User
    // 5000000001 does not fit in 32 bits even unsigned, and 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so a detour through floating point would show as well.
    const struct {
        const char* matchId;
        std::int64_t user;
        std::int64_t time;
    } cases[] = {
        {"before", 7, 2147483647},
        {"just-after", 8, 2147483648},
        {"next-century", 9, 4102444800},
        {"large-user", 5000000001, 1767300000},
        {"both", 9007199254740993, 32503680000},
    };
    for (const auto& c : cases) {
        auto m = reminder(c.matchId, c.user);
        m->notifyTime = c.time;
        ASSERT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(m)) << c.matchId;
    }
    // Read back only after all cases are stored, so a user id cut short would show up as a missing
    // or foreign row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matchId);
        const auto mine = OVDBLocalNotifyService::queryWithUserId(std::to_string(c.user));
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0]->typeId, c.matchId);
        EXPECT_EQ(mine[0]->notifyTime, c.time);
        EXPECT_EQ(mine[0]->userId, c.user);
        EXPECT_TRUE(OVDBLocalNotifyService::isBetMatchExist(std::string(c.matchId), c.user));
    }
}

TEST_F(SmallDatabasesTest, SavingTheSameReminderAgainRefreshesItInsteadOfAddingARow) {
    std::string path = dbtest::documentsPath("localnotify.db");
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7)));
    std::string first = dbtest::scalar(path, "select update_time from localnotify");
    RunLoop::main().advance(3.25);
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7)));
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from localnotify"), "1");
    // In this table update_time does move with a repeated save, unlike the one in infonews.
    EXPECT_NE(dbtest::scalar(path, "select update_time from localnotify"), first);
}

TEST_F(SmallDatabasesTest, ReminderColumnsWrittenOnlyWhenSet) {
    std::string path = dbtest::documentsPath("localnotify.db");
    auto sparse = New<OVDbLocalNotifyModel>();
    sparse->typeId = std::string("m9");
    sparse->alertBody = std::string("body");
    sparse->userId = 3;
    Value map = OVDbLocalNotify::genSaveMap(sparse);
    // Three fields were set and the map has five entries, so it does not list each column of the
    // table.
    EXPECT_EQ(map.size(), 5u);
    EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(sparse));
    // Columns left out of the save come back as 0. Joining with || would give NULL if one of them
    // were NULL, so this rules that out too.
    EXPECT_EQ(dbtest::scalar(path, "select type || ',' || betType || ',' || notifyTime from localnotify"), "0,0,0");
    // A model with nothing set is refused.
    EXPECT_FALSE(OVDBLocalNotifyService::saveOrUpdateNews(New<OVDbLocalNotifyModel>()));

    EXPECT_FALSE(OVDBLocalNotifyService::isCollectWholePeopleMatch(std::string("m9"))) << "nobody signed in";
    // User 3 owns the row saved above. The answer changes as soon as someone is signed in, with no
    // further save.
    OVDbSignedInUser::setProvider([] { return std::optional<std::int64_t>(3); });
    EXPECT_TRUE(OVDBLocalNotifyService::isCollectWholePeopleMatch(std::string("m9")));
}

TEST_F(SmallDatabasesTest, TeamDatabase) {
    auto teams = OVDBTeamService::getAllTeams();
    ASSERT_EQ(teams.size(), 4u);
    EXPECT_EQ(teams[0]->name, "晨星战队");
    auto matches = OVDBTeamService::getTeamMatchsByTeamId(3);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0]->matchId, 2);
    EXPECT_EQ(matches[1]->matchId, 3);
    // The stored number is read as seconds since 1970.
    EXPECT_DOUBLE_EQ(matches[0]->time.timeIntervalSince1970(), 1765100000);
    EXPECT_TRUE(OVDBTeamService::getTeamHonorByTeamId(4).empty());
    EXPECT_EQ(OVDBTeamService::getTeamHonorByTeamId(1).size(), 2u);
    auto members = OVDBTeamService::getTeamMembersByTeamId(1);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[2]->place, 3);
    // The hero table belongs to the game database. Asking for it here gives an empty list and no
    // error.
    EXPECT_TRUE(OVTeamManager::shareDbManager()->teamDb()->queryTable("hero", std::nullopt).empty());

    // The host is set after the teams and members were loaded. Their addresses are built when
    // asked for, so the models already read use it.
    OVGameDataHosts::setCommunityWebHost("web.test");
    // A team without an icon gives no value, whereas the item models give an empty string.
    EXPECT_FALSE(teams[2]->iconUrlString().has_value());
    EXPECT_EQ(teams[0]->iconUrlString(), "http://web.test/ddd/teams/team1.png");
    EXPECT_EQ(members[1]->avatarUrlString(), "http://web.test/ddd/teamates/12.png");
}

TEST_F(SmallDatabasesTest, ConcurrentSavesOfOneRowKeepOneRow) {
    // Praises need a signed-in user. The provider returns a constant, so the saving threads share
    // no changing state through it.
    OVDbSignedInUser::setProvider([] { return std::optional<std::int64_t>(45); });
    // First use opens each database, before the threads race.
    ASSERT_TRUE(OVDBNewsService::saveOrUpdateNews(article(std::string("first"), std::string("t"))));
    ASSERT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("first", 7)));
    ASSERT_TRUE(OVDBFavorService::saveFavor(std::string("first")));

    // Each call builds its own model, so the threads meet only in the service and the database.
    saveConcurrently([] { OVDBNewsService::saveOrUpdateNews(article(std::string("n1"), std::string("t"))); });
    saveConcurrently([] { OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7)); });
    saveConcurrently([] { OVDBFavorService::saveFavor(std::string("123")); });

    // If looking up the row and inserting it were separate steps, two threads could both find
    // nothing and both insert. One row shows that this does not happen.
    EXPECT_EQ(dbtest::scalar(dbtest::documentsPath("infonews.db"), "select count(*) from infonews where newsid='n1'"),
              "1");
    EXPECT_EQ(dbtest::scalar(dbtest::documentsPath("localnotify.db"),
                             "select count(*) from localnotify where typeId='m1'"),
              "1");
    // The key joins the comment id and the user id: comment 123 praised by user 45 is stored as
    // 123_45.
    EXPECT_EQ(dbtest::scalar(dbtest::documentsPath("comment_favor.db"),
                             "select count(*) from favor where comm_uid='123_45'"),
              "1");
}

TEST_F(SmallDatabasesTest, PraisesAreKeptPerUserWithKeysThatCannotCollide) {
    EXPECT_FALSE(OVDBFavorService::saveFavor(std::string("123"))) << "nobody signed in";
    std::int64_t uid = 45;
    // uid is captured by reference, so assigning to it below switches the signed-in user without a
    // new provider.
    OVDbSignedInUser::setProvider([&uid] { return std::optional<std::int64_t>(uid); });
    EXPECT_FALSE(OVDBFavorService::isFavorExist(std::string("123")));
    EXPECT_TRUE(OVDBFavorService::saveFavor(std::string("123")));
    EXPECT_TRUE(OVDBFavorService::isFavorExist(std::string("123")));
    // Praising again succeeds but adds no row.
    EXPECT_TRUE(OVDBFavorService::saveFavor(std::string("123")));
    EXPECT_EQ(dbtest::scalar(dbtest::documentsPath("comment_favor.db"), "select count(*) from favor"), "1");
    EXPECT_FALSE(OVDBFavorService::isFavorExist(std::string("")));

    uid = 5;
    // Without the separator both pairs would give the key 12345: 1234 with 5, and 123 with 45.
    EXPECT_FALSE(OVDBFavorService::isFavorExist(std::string("1234"))) << "comment 1234 of user 5 is not 123 of 45";
    uid = 46;
    // The same comment counts as not praised for another user.
    EXPECT_FALSE(OVDBFavorService::isFavorExist(std::string("123")));
    EXPECT_EQ(OVDbFavor::praiseKey("123", 45), "123_45");
}

// A damaged read-news or reminder file is moved aside and a new one installed:
// what it held is lost, but the app records again instead of failing for good.
TEST_F(SmallDatabasesTest, DamagedReadNewsAndReminderFilesAreReplacedByNewOnes) {
    for (auto damage : {dbtest::Damage::Truncated, dbtest::Damage::BadHeader, dbtest::Damage::NotADatabase}) {
        SCOPED_TRACE(dbtest::damageName(damage));
        // Each round starts without instances from the round before, so the files can be removed
        // and are opened anew.
        OVNewsManager::resetSharedInstance();
        OVLocalNotifyManager::resetSharedInstance();
        const std::string news = dbtest::documentsPath("infonews.db");
        const std::string reminders = dbtest::documentsPath("localnotify.db");
        // Files in use, with enough pages that a truncation cuts real ones.
        fs::remove(news);
        fs::remove(reminders);
        // The first save installs the file again, so the damage is done to a database that holds a
        // row of its own.
        ASSERT_TRUE(OVDBNewsService::saveOrUpdateNews(article(std::string("n0"))));
        ASSERT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m0", 7)));
        for (const auto& path : {news, reminders}) {
            // Adds 300 rows of 200 random bytes, about 60000 bytes in all, so the file spans many
            // pages. The recursion starts at 1 and stops once it has produced 300.
            dbtest::execute(path,
                            "CREATE TABLE filler(x); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < 300) INSERT INTO filler SELECT randomblob(200) FROM c");
        }
        // The instances are dropped before the files are changed underneath them. The next use has
        // to open the files again and so meets the damage.
        OVNewsManager::resetSharedInstance();
        OVLocalNotifyManager::resetSharedInstance();
        for (const auto& path : {news, reminders}) {
            // The damaged version is written to the real path, so its source has to be a separate
            // copy, removed once it has been used.
            const std::string intact = path + ".intact";
            fs::copy_file(path, intact, fs::copy_options::overwrite_existing);
            dbtest::writeDamagedCopy(intact, path, damage);
            fs::remove(intact);
            // SQLite could roll a leftover journal back into the file on opening and so change the
            // prepared damage. Removing a journal that does not exist is no error.
            fs::remove(path + "-journal");
        }

        // The first call after the damage must already answer from a new file, in which n1 is
        // unknown.
        EXPECT_FALSE(OVDBNewsService::isNewsExist(std::string("n1")));
        EXPECT_TRUE(OVDBNewsService::saveOrUpdateNews(article(std::string("n1"))));
        EXPECT_TRUE(OVDBNewsService::isNewsExist(std::string("n1")));
        EXPECT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(reminder("m1", 7)));
        EXPECT_TRUE(OVDBLocalNotifyService::isBetMatchExist(std::string("m1"), 7));
        // Both files must have been moved aside under the .damaged name, not simply overwritten.
        EXPECT_TRUE(fs::exists(news + ".damaged"));
        EXPECT_TRUE(fs::exists(reminders + ".damaged"));
    }
    // Leaves no instance from the last round behind.
    OVNewsManager::resetSharedInstance();
    OVLocalNotifyManager::resetSharedInstance();
}

}  // namespace
