// The profile cache: one entry per user in one file, the entry following the
// signed-in user, removal by nil, private fields kept off the disk.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/OVPersonalInfosCache.h"
#include "gamedata/RoleInfoModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "network/mapping/ModelMapper.h"
#include "session/OVSession.h"
#include "storage/PropertyList.h"

using communitytest::CommunityTest;

namespace {

// The tests change the profile cache through its setters and then look at it from two sides: the
// getters, and the property list on disk. The user is chosen either by a full sign-in answered
// with the reply built here, or directly with followUser, where 0 stands for nobody. Writes finish
// later than the setters return, so the file is read only after waitForWrites. Where a test must
// prove that values come from disk, it calls resetForTesting and follows the user again.
Value personalCacheUserReply(std::int64_t uid, const std::string& name) {
    return Value{{"code", 0},
                 {"msg", "ok"},
                 {"data", {{"sid", "s-" + std::to_string(uid)}, {"uid", uid}, {"userName", name}, {"photoUrl", "http://p/" + name + ".png"}}}};
}

class PersonalInfosCacheTest : public CommunityTest {
protected:
    // Asks for the instance on every call instead of keeping it, so that a test does not go on
    // with the one from before resetForTesting.
    Ref<OVPersonalInfosCache> cache() { return OVPersonalInfosCache::instance(); }
    // A file that is absent or cannot be parsed gives a null Value, so a test fails on its
    // expectation and not on the read.
    Value file() {
        cache()->waitForWrites();
        return PropertyList::read(cache()->cachePath()).value_or(Value());
    }
    // The raw content, for searching a text wherever it may stand and under whatever key.
    std::string fileText() {
        cache()->waitForWrites();
        std::ifstream in(cache()->cachePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A real community sign-in of `uid` through "17-1".
    void signInAs(std::int64_t uid, const std::string& name) {
        // The account session comes first and the reply is registered before the request goes out.
        // The block's result is ignored: done only says that an answer has arrived, and callers
        // check the outcome themselves.
        signInAccount("open-" + std::to_string(uid));
        server.on("V1.2", "17-1", personalCacheUserReply(uid, name));
        bool done = false;
        OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { done = true; });
        testenv::waitFor([&] { return done; });
    }
};

TEST_F(PersonalInfosCacheTest, FirstUseWithoutUserHasKeyZeroAndEmptyValues) {
    // The key is a fixed prefix and the user's id, which is 0 while nobody is signed in.
    EXPECT_EQ(cache()->userKey(), "PersonalInfosKey-0");
    EXPECT_EQ(cache()->userName(), "");
    EXPECT_EQ(cache()->areaid(), 0);
    EXPECT_TRUE(cache()->serverDic().is_null());
    EXPECT_FALSE(cache()->getMyPersonalInfos());
}

TEST_F(PersonalInfosCacheTest, SecondUserOfTheRunWritesItsOwnEntry) {
    signInAs(42, "Alder");
    cache()->setAreaid(9);
    cache()->setSignText("first");
    OVSession::sharedInstance()->logout();
    // Signing out moves the cache off user 42, so the getters fall back to empty values although
    // the entry stays in the file.
    EXPECT_EQ(cache()->signText(), "");
    EXPECT_EQ(cache()->areaid(), 0);

    signInAs(43, "Birch");
    EXPECT_EQ(cache()->userKey(), "PersonalInfosKey-43");
    EXPECT_EQ(cache()->areaid(), 0) << "the second user starts without the first user's area";
    cache()->setAreaid(1);

    const auto all = file();
    // The test never sets this name: it got into the entry from the sign-in reply.
    EXPECT_EQ(all["PersonalInfosKey-42"]["username"], "Alder");
    EXPECT_EQ(all["PersonalInfosKey-42"]["areaid"], 9);
    EXPECT_EQ(all["PersonalInfosKey-42"]["sightml"], "first");
    EXPECT_EQ(all["PersonalInfosKey-43"]["username"], "Birch");
    EXPECT_EQ(all["PersonalInfosKey-43"]["areaid"], 1);
    // A field that was never set has no key at all, which differs from one set to an empty text.
    EXPECT_FALSE(all["PersonalInfosKey-43"].contains("sightml"));

    // Back to the first user: its values come back from the file.
    OVSession::sharedInstance()->logout();
    // The reply holds only sid, uid, name and photo, so area 9 and the sign text can come only
    // from the stored entry. Signing in must therefore update that entry and not replace it.
    signInAs(42, "Alder");
    ASSERT_TRUE(OVPostApiData::sharedInstance()->userInfo());
    EXPECT_EQ(cache()->userKey(), "PersonalInfosKey-42");
    EXPECT_EQ(cache()->areaid(), 9);
    EXPECT_EQ(cache()->signText(), "first");
}

TEST_F(PersonalInfosCacheTest, SevenSettersInARowLeaveEveryKeyAndReload) {
    cache()->followUser(7);
    cache()->setUserName("Cedar");
    cache()->setPhotoUrl("http://p/c.png");
    cache()->setGender(2);
    cache()->setBirthday("1999-02-03");
    cache()->setSignText("hello");
    cache()->setAreaid(0);
    cache()->setAreaname("");
    // All seven writes must be through before the file is read. If an older state landed last,
    // late keys such as areaname would be missing.
    const auto entry = file()["PersonalInfosKey-7"];
    // The area name was set to an empty text and must still leave its key; only nullopt removes
    // one.
    for (const char* key : {"username", "photourl", "gender", "birthday", "sightml", "areaid", "areaname"}) {
        EXPECT_TRUE(entry.contains(key)) << key;
    }
    EXPECT_EQ(entry["areaid"], 0) << "0 is a value, stored";

    // Throws away the values held in memory. Nothing is lost, because file() above has already
    // waited for the writes.
    OVPersonalInfosCache::resetForTesting();
    cache()->followUser(7);
    EXPECT_EQ(cache()->userName(), "Cedar");
    EXPECT_EQ(cache()->gender(), 2);
    EXPECT_EQ(cache()->birthday(), "1999-02-03");
}

TEST_F(PersonalInfosCacheTest, NilRemovesItsKey) {
    cache()->followUser(7);
    cache()->setUserName("Cedar");
    cache()->setServerDic(Value{{"1", "一区"}});
    // Each key has been set before, so its absence below is a removal and not a value that was
    // never written.
    cache()->setUserName(std::nullopt);
    cache()->setServerDic(std::nullopt);
    const auto entry = file()["PersonalInfosKey-7"];
    EXPECT_FALSE(entry.contains("username"));
    EXPECT_FALSE(entry.contains("serverDict"));
    EXPECT_EQ(cache()->userName(), "");
}

TEST_F(PersonalInfosCacheTest, OtherEntriesSurviveAndTheFileIsPrivate) {
    cache()->followUser(5);
    cache()->setUserName("Other");
    cache()->followUser(6);
    // Five quick writes of one key: the last value, 4, must be the one that stays, and user 5's
    // entry must outlive them all.
    for (int i = 0; i < 5; ++i) cache()->setAreaid(i);
    const auto all = file();
    EXPECT_EQ(all["PersonalInfosKey-5"]["username"], "Other");
    EXPECT_EQ(all["PersonalInfosKey-6"]["areaid"], 4);
    struct stat info {};
    ASSERT_EQ(::stat(cache()->cachePath().c_str(), &info), 0);
    // The mask leaves only the permission bits; 0600 lets the owner read and write and gives
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PersonalInfosCacheTest, PrivateContestFieldsStayInMemory) {
    cache()->followUser(8);
    cache()->setTrueName("林森");
    cache()->setPhoneNumber("13800000000");
    cache()->setZk("123456");
    cache()->setAIDCard("card/a-secret");
    cache()->setBIDCard("card/b-secret");
    cache()->setStuCard("card/s-secret");
    cache()->setUserName("Visible");
    const auto text = fileText();
    // The public name must be found first. It proves that a write took place; on an empty file the
    // searches below would pass without showing anything.
    EXPECT_NE(text.find("Visible"), std::string::npos);
    for (const char* secret : {"林森", "13800000000", "123456", "a-secret", "b-secret", "s-secret"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(cache()->trueName(), "林森");
    // Following user 0 has the effect of signing out, and fields that live only in memory cannot
    // come back from the file.
    cache()->followUser(0);
    EXPECT_EQ(cache()->trueName(), "") << "the user's private fields go with the user";
}

TEST_F(PersonalInfosCacheTest, CollegeAndCityAreStoredAsObjects) {
    cache()->followUser(9);
    auto college = New<OVEsportUniversityModel>();
    college->universityId = "u-17";
    college->name = "北澜学院";
    // The setter takes a model, the file holds it as a dictionary under the model's field names,
    // and after the reset the getter builds a model from it again.
    cache()->setCollege(college);
    cache()->setCity(Value{{"_id", "c-3"}, {"name", "澜城"}});
    const auto entry = file()["PersonalInfosKey-9"];
    EXPECT_EQ(entry["college"]["universityId"], "u-17");
    EXPECT_EQ(entry["city"]["_id"], "c-3");

    OVPersonalInfosCache::resetForTesting();
    cache()->followUser(9);
    ASSERT_TRUE(cache()->college());
    EXPECT_EQ(cache()->college()->name, "北澜学院");
    EXPECT_EQ(cache()->city()["_id"], "c-3");
}

TEST_F(PersonalInfosCacheTest, BrokenFileCountsAsEmpty) {
    // An empty file, plain text, a valid list whose root is an array and not a dictionary, and a
    // binary header followed by junk. The length 10 counts the 8 header characters and the 2 bytes
    // after them.
    const std::vector<std::string> contents = {"", "not a plist", "<plist><array><string>x</string></array></plist>",
                                               std::string("bplist00\xff\xff", 10)};
    for (const auto& content : contents) {
        // The old instance goes before the file is overwritten, so followUser below meets the
        // broken content and not values from the round before. The inner block closes the stream,
        // which flushes it in time.
        OVPersonalInfosCache::resetForTesting();
        {
            std::ofstream out(cache()->cachePath(), std::ios::binary | std::ios::trunc);
            out << content;
        }
        cache()->followUser(3);
        EXPECT_EQ(cache()->userName(), "");
        cache()->setUserName("Fresh");
        // The first write after a broken file must leave a readable one in its place.
        EXPECT_EQ(file()["PersonalInfosKey-3"]["username"], "Fresh");
        cache()->followUser(0);
    }
}

TEST(RoleInfoModelTest, MapsRoleAndArea) {
    // The mapper fills the fields from keys of the same names.
    const auto role = ModelMapper::modelOfClass<RoleInfoModel>(Value{{"role_id", 123}, {"area_id", 4}});
    ASSERT_TRUE(role);
    EXPECT_EQ(role->role_id, 123);
    EXPECT_EQ(role->area_id, 4);
}

}  // namespace
