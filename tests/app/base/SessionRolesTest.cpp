// The session's community-user queries (roles, areas, chosen area), its
// per-user caches, sign-out and the persisted marks.
#include <gtest/gtest.h>

#include "8_db/dbManager/OVDbManager.h"
#include "core/NSNotificationCenter.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "device/push/PushClient.h"
#include "gamedata/OVServerInfoConstant.h"
#include "session/OVPersistUtil.h"
#include "session/OVSession.h"
#include "sqlite/SqlDatabase.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/NSUserDefaults.h"

namespace {

using Role = OVSession::Role;
// Expected wherever a role or area id has no answer: an unknown area name, an area without a role,
// or no area chosen yet.
constexpr std::int64_t kNone = OVSession::kNotFound;

// The signed-in community user as the community client hands it over; a
// null optional means nobody is signed in.
class SessionRolesTest : public ::testing::Test {
protected:
    // The provider returns a copy of the member `user` each time it is called, so signIn() and
    // user.reset() take effect at once, without installing it again.
    void SetUp() override {
        OVSession::setPostUserProvider([this] { return user; });
        // The installed game database names other areas: the built-in table wins.
        OVDbManager::shareDbManager();
        // The DELETE below needs static_param to exist already, so the manager is asked for before
        // the file is opened directly.
        SqlDatabase db((Sandbox::documents() / "game-info.db").string());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate("DELETE FROM static_param WHERE type = 1"));
        // These names differ from the built-in ones, so a lookup answered from the database would
        // show up: "二区" exists only here, and the area test expects it not to be found.
        ASSERT_TRUE(db.executeUpdate("INSERT INTO static_param VALUES (1, 1, '一区'), (2, 1, '二区'), (3, 1, '三区')"));
        db.close();
    }
    // Replaces the whole user, roles included. Signing in again with the same uid changes the
    // roles but leaves what the defaults hold for that uid. It does not touch the account
    // dictionary that isLogin() depends on.
    void signIn(std::int64_t uid, std::vector<Role> roles, bool firstLogin = false) {
        user = OVSession::PostUser{uid, firstLogin, std::move(roles)};
    }
    Ref<OVSession> session = OVSession::sharedInstance();
    std::optional<OVSession::PostUser> user;
};

TEST_F(SessionRolesTest, AreaTableIsTheBuiltInSeven) {
    auto areas = OVServerInfoConstant::sharedInstance();
    EXPECT_EQ(areas->getServerDic().size(), 7u);
    EXPECT_EQ(areas->serverIdWithServerName("9区·紫电"), 9);
    EXPECT_EQ(areas->serverIdWithServerName("二区"), OVServerInfoConstant::kNotFound);
}

// Area 2 appears twice and is missing from the table. The role list still counts all four entries,
// while the name list drops both of its entries and keeps the others in role order: 9, then 1.
TEST_F(SessionRolesTest, RolesAndAreaNames) {
    EXPECT_FALSE(session->userHasRoles());
    EXPECT_EQ(session->userHasServerNames(), std::nullopt);
    EXPECT_FALSE(session->isFirstLogin());
    signIn(7, {{2, 200}, {9, 900}, {1, 100}, {2, 201}}, true);
    EXPECT_TRUE(session->isFirstLogin());
    EXPECT_TRUE(session->userHasRoles());
    EXPECT_EQ(session->userHasRoleInfos().size(), 4u);
    // Area 2 is not in the table: skipped.
    EXPECT_EQ(session->userHasServerNames(), (std::vector<std::string>{"9区·紫电", "1区·暮雨"}));
    EXPECT_EQ(session->serverNameWithAreaId(3), "3区·长歌");
    EXPECT_EQ(session->serverNameWithAreaId(2), std::nullopt);
    // The default area is that of the first role, taken as it stands: 2 is returned although the
    // table has no name for it.
    EXPECT_EQ(session->defaultServerAreaId(), 2);
    // A signed-in user without roles gives the same answers as nobody signed in: no name list at
    // all rather than an empty one.
    signIn(7, {});
    EXPECT_EQ(session->userHasServerNames(), std::nullopt);
    EXPECT_EQ(session->defaultServerAreaId(), kNone);
}

// A lookup by name goes through the area table first, and a lookup by id goes straight to the
// roles. So "二区" finds nothing although the user has two roles in area 2, while id 2 finds 200,
// the first of 200 and 201.
TEST_F(SessionRolesTest, RoleIdLookups) {
    signIn(7, {{2, 200}, {9, 900}, {1, 100}, {2, 201}});
    struct Case {
        const char* serverName;
        std::int64_t roleId;
    };
    for (const auto& [name, roleId] : {Case{"9区·紫电", 900}, Case{"1区·暮雨", 100}, Case{"3区·长歌", kNone},
                                       Case{"二区", kNone}, Case{"", kNone}}) {
        EXPECT_EQ(session->roleIdAtServer(name), roleId) << name;
    }
    EXPECT_EQ(session->roleIdatAredId(2), 200);
    EXPECT_EQ(session->roleIdatAredId(9), 900);  // by id the table is not needed
    EXPECT_EQ(session->roleIdatAredId(4), kNone);
}

// The id is the role in the chosen area, or in the first role's area when none was chosen. Roles
// {2, 200} and {1, 100} give "200" with no choice and "100" after choosing 1. Choosing 3 gives an
// empty string: there is no fallback to another role once an area is chosen.
TEST_F(SessionRolesTest, SelfUserIdFollowsTheChosenAreaOrTheFirstRole) {
    struct Case {
        std::vector<Role> roles;
        std::optional<std::int64_t> chosen;
        const char* expected;
    };
    const std::vector<Case> cases{
        {{{2, 200}, {1, 100}}, std::nullopt, "200"},  // first role's area
        {{{2, 200}, {1, 100}}, 1, "100"},
        {{{2, 200}, {1, 100}}, 3, ""},  // chosen area without a role
        {{}, std::nullopt, ""},
        {{}, 1, ""},
    };
    // Each case gets a uid of its own, 101 to 105, because the chosen area is stored per user.
    // With one shared uid, the area chosen in one case would still be set in the next.
    std::int64_t uid = 100;
    for (const auto& c : cases) {
        signIn(++uid, c.roles);
        if (c.chosen) session->setServerPickerId(*c.chosen);
        EXPECT_EQ(session->selfUserId(), c.expected) << uid;
    }
}

TEST_F(SessionRolesTest, ChosenAreaIsPerUser) {
    signIn(7, {{1, 100}});
    EXPECT_EQ(session->serverPickerId(), kNone);
    session->setServerPickerId(3);
    EXPECT_EQ(session->serverPickerId(), 3);
    // The key is the uid followed by "-server_picker", which is why user 8 below starts without a
    // choice.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("7-server_picker"), 3);
    signIn(8, {{1, 100}});
    EXPECT_EQ(session->serverPickerId(), kNone);
    user.reset();
    session->setServerPickerId(2);
    // With nobody signed in the choice is still written, under uid 0.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("0-server_picker"), 2);
}

// The caches take archivable objects, so a bare Value is wrapped before it is stored.
Ref<NSObject> boxed(const Value& value) { return New<ValueObject>(value); }

// Data that does not unarchive becomes an empty Value, so the caller sees a failed comparison
// instead of a null dereference.
Value unboxed(const Bytes& data) {
    auto object = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(data);
    return object ? object->value : Value();
}

TEST_F(SessionRolesTest, PerUserCachesKeepArchivedObjectsByKey) {
    // Pairs each store and load method with its key suffix, so one loop puts all the caches
    // through the same steps.
    struct Cache {
        bool (OVSession::*store)(const Ref<NSObject>&, const std::string&);
        std::optional<OVSession::CacheDictionary> (OVSession::*load)() const;
        const char* suffix;
    };
    const std::vector<Cache> caches{{&OVSession::cacheProfile, &OVSession::loadCacheProfile, "-personal_Profile"},
                                    {&OVSession::cacheNormalUseHero, &OVSession::loadCacheNormalUseHero,
                                     "-personal_normaluserhero"},
                                    {&OVSession::cacheGains, &OVSession::loadCacheGains, "-personal_gains"},
                                    {&OVSession::cacheProfileAndHistory, &OVSession::loadCacheProfileAndHistory,
                                     "-personal_profile_history"}};
    for (const auto& cache : caches) {
        signIn(7, {});
        // User 7 comes back for each cache, so this also shows that the caches do not share
        // storage: the second one starts empty although the first was just filled for the same
        // uid.
        EXPECT_EQ(((*session).*cache.load)(), std::nullopt) << cache.suffix;
        EXPECT_TRUE(((*session).*cache.store)(boxed(Value{{"level", 30}}), "a"));
        EXPECT_TRUE(((*session).*cache.store)(boxed(Value::array({1, 2})), "b"));
        // A second store under "a" replaces the first entry and leaves "b" alone, hence two
        // entries and level 31 below.
        EXPECT_TRUE(((*session).*cache.store)(boxed(Value{{"level", 31}}), "a"));
        auto stored = ((*session).*cache.load)();
        ASSERT_TRUE(stored) << cache.suffix;
        ASSERT_EQ(stored->size(), 2u);
        EXPECT_EQ(unboxed(stored->at("a")), (Value{{"level", 31}}));
        EXPECT_EQ(unboxed(stored->at("b")), Value::array({1, 2}));
        EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->dataForKey(std::string("7") + cache.suffix));
        // Another user has a cache of its own.
        signIn(8, {});
        EXPECT_EQ(((*session).*cache.load)(), std::nullopt);
    }
}

TEST_F(SessionRolesTest, BrokenCacheEntryStartsOverAndUnarchivableObjectsAreRefused) {
    signIn(7, {});
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Bytes that cannot be unarchived read as no cache. The next store then begins a new
    // dictionary instead of failing, so it holds just "k".
    defaults->setData("7-personal_gains", toBytes("not an archive"));
    EXPECT_EQ(session->loadCacheGains(), std::nullopt);
    EXPECT_TRUE(session->cacheGains(boxed(Value("x")), "k"));
    EXPECT_EQ(session->loadCacheGains()->size(), 1u);
    // A plain object is no archivable object: nothing is stored.
    EXPECT_FALSE(session->cacheGains(New<NSObject>(), "other"));
    // The refused store must also leave the earlier entry "k" in place; if the cache were gone,
    // the arrow would dereference an empty optional.
    EXPECT_EQ(session->loadCacheGains()->count("other"), 0u);
    // A value of the wrong type under the key, here a string instead of data, also reads as no
    // cache.
    defaults->setString("7-personal_gains", "text");
    EXPECT_EQ(session->loadCacheGains(), std::nullopt);
}

// Logout must note the uid before it posts, because an observer may drop the community user during
// the notification. Were the uid read afterwards, there would be no 42 left to unbind.
TEST_F(SessionRolesTest, LogoutUnbindsTheNotedUserAfterTheCommunityClientDroppedIt) {
    signIn(42, {{1, 100}});
    session->setLoginSuccessBackDicInfo(Value{{"openid", "o1"}});
    std::vector<std::string> order;
    NSNotificationCenter::defaultCenter().addObserver(this, OrvynLogoutNotificationName, [&](const NSNotification&) {
        order.push_back("posted");
        // The account dictionary is already gone when observers run, so they see a signed-out
        // session.
        EXPECT_FALSE(session->isLogin());
        user.reset();  // the community client drops its user here
    });
    OVSession::setGuessReminderRemover([&] {
        order.push_back("reminders removed");
        // The alias is unbound before the reminders are removed; the remover may rely on that
        // order.
        EXPECT_EQ(PushClient::shared()->callsNamed("unbindAlias").size(), 1u);
    });
    session->logout();
    const auto unbinds = PushClient::shared()->callsNamed("unbindAlias");
    ASSERT_EQ(unbinds.size(), 1u);
    // The alias is the uid as text, and the second argument is the tag that kPushAliasTag holds.
    EXPECT_EQ(unbinds[0].args, (std::vector<std::string>{"42", "Orvyn"}));
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "reminders removed"}));
    // isPostLogin() asks the provider, so it turns false because the observer cleared `user`, not
    // because of the logout itself.
    EXPECT_FALSE(session->isPostLogin());
}

// Without a uid there is no alias to unbind, but the reminders are removed all the same.
TEST_F(SessionRolesTest, LogoutWithoutCommunityUserUnbindsNothing) {
    int removed = 0;
    OVSession::setGuessReminderRemover([&] { ++removed; });
    session->logout();
    EXPECT_TRUE(PushClient::shared()->callsNamed("unbindAlias").empty());
    EXPECT_EQ(removed, 1);
    // Without a remover installed, sign-out still completes.
    OVSession::setGuessReminderRemover(nullptr);
    // Logout has to check for a remover before calling it, as none is installed here.
    session->logout();
}

// A personal mark is stored under the uid, an underscore and the key. Unlike the chosen area, it
// has no uid 0 fallback: with nobody signed in the setter writes nothing, so the defaults stay
// empty.
TEST_F(SessionRolesTest, PersonalMarksNeedACommunityUser) {
    EXPECT_FALSE(OVPersistUtil::isHasTipChangeName());
    OVPersistUtil::setHasTipChangeName();
    EXPECT_FALSE(OVPersistUtil::isHasTipChangeName());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->dictionaryRepresentation().empty());
    signIn(7, {});
    OVPersistUtil::setHasTipChangeName();
    EXPECT_TRUE(OVPersistUtil::isHasTipChangeName());
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("7_key_of_tip_change_name"), 1);
    signIn(8, {});
    EXPECT_FALSE(OVPersistUtil::isHasTipChangeName());
    user.reset();
    // User 7's mark is still stored, but without a user there is no key to look it up by, so the
    // answer is no.
    EXPECT_FALSE(OVPersistUtil::isExistPersonalUserDefaultForKey("key_of_tip_change_name"));
}

TEST_F(SessionRolesTest, PlainMarksTakeAnyValue) {
    EXPECT_FALSE(OVPersistUtil::isExistUserDefaultForKey("guide"));
    OVPersistUtil::setExistUserDefaultForKey("guide");
    EXPECT_TRUE(OVPersistUtil::isExistUserDefaultForKey("guide"));
    // What counts is that the key is present, not what it holds: an empty string is a mark too.
    NSUserDefaults::standardUserDefaults()->setString("other", "");
    EXPECT_TRUE(OVPersistUtil::isExistUserDefaultForKey("other"));
}

}  // namespace
