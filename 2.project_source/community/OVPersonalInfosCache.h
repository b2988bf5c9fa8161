#pragma once
// The signed-in user's own profile for the personal-centre screens: one shared
// object whose properties the profile screens fill from the server's answers
// and read back, backed by one entry per user in "personalInfos.plist" in the
// Documents folder ("PersonalInfosKey-<uid>").
//
// The entry follows the signed-in user: the community session calls
// followUser() on every sign-in and sign-out, so one user's values are never
// written into another's entry. Setting a property to nil (nullopt) removes
// its key. The contest profile's private fields (legal name, phone, IM
// account, card references) stay in memory only and are cleared with the
// user; they never reach the file. The file is owner-only and replaced
// atomically; reads and writes run on a serial queue of the cache, writes
// asynchronously, so a read after a setter sees the setter's value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class DispatchQueue;
class OVEsportUniversityModel;

class OVPersonalInfosCache : public NSObject {
public:
    static Ref<OVPersonalInfosCache> instance();
    // Drops the shared cache after its writes (tests).
    static void resetForTesting();

    // Entry keys.
    static constexpr const char* kUserNameKey = "username";
    static constexpr const char* kGenderKey = "gender";
    static constexpr const char* kBirthdayKey = "birthday";
    static constexpr const char* kPhotoUrlKey = "photourl";
    static constexpr const char* kSignTextKey = "sightml";
    static constexpr const char* kAreaidKey = "areaid";
    static constexpr const char* kAreanameKey = "areaname";
    static constexpr const char* kCityKey = "city";
    static constexpr const char* kCollegeKey = "college";
    static constexpr const char* kSexKey = "sex";
    static constexpr const char* kAdeptPositonKey = "adeptPositon";
    static constexpr const char* kAdepetHeroKey = "adepetHero";
    static constexpr const char* kServerDicKey = "serverDict";

    // The entry key of a user id: "PersonalInfosKey-<uid>".
    static std::string userKeyFor(std::int64_t uid);

    OVPersonalInfosCache();
    ~OVPersonalInfosCache() override;

    // Loads the entry of `userKey` into the properties (private fields empty).
    void initData();
    // Makes `uid`'s entry the one read and written: every property is reset
    // and that user's entry loaded. Same uid: nothing changes.
    void followUser(std::int64_t uid);

    // The user's entry as the file holds it now (an object), or nullopt.
    std::optional<Value> getMyPersonalInfos() const;
    // Replaces the user's entry in the file; other users' entries stay.
    void saveMyPersonalInfos(const Value& entry);
    // Records one value under one key of the user's entry; nullopt removes the key.
    void setMyPersonalInfo(const std::optional<Value>& value, const std::string& key);
    // Waits until every write issued so far is on disk (tests, sign-out).
    void waitForWrites() const;

    const std::string& cachePath() const { return cachePath_; }
    const std::string& userKey() const { return userKey_; }

    // ---- stored profile ----
    const std::string& userName() const { return userName_; }
    void setUserName(std::optional<std::string> name);
    std::int64_t gender() const { return gender_; }
    void setGender(std::int64_t gender);
    const std::string& birthday() const { return birthday_; }
    void setBirthday(std::optional<std::string> birthday);
    const std::string& photoUrl() const { return photoUrl_; }
    void setPhotoUrl(std::optional<std::string> url);
    const std::string& signText() const { return signText_; }
    void setSignText(std::optional<std::string> text);
    // The default game area (0: none chosen).
    std::int64_t areaid() const { return areaid_; }
    void setAreaid(std::int64_t areaid);
    const std::string& areaname() const { return areaname_; }
    void setAreaname(std::optional<std::string> name);
    // The contest profile's city (an object; "_id" is its id), or null.
    const Value& city() const;
    void setCity(const std::optional<Value>& city);
    // Stored as an object of the university's id, name and spellings.
    const Ref<OVEsportUniversityModel>& college() const { return college_; }
    void setCollege(const Ref<OVEsportUniversityModel>& college);
    std::int64_t sex() const { return sex_; }
    void setSex(std::int64_t sex);
    const std::string& adeptPositon() const { return adeptPositon_; }
    void setAdeptPositon(std::optional<std::string> position);
    const std::string& adepetHero() const { return adepetHero_; }
    void setAdepetHero(std::optional<std::string> hero);
    // The area list last fetched: area id as decimal text → area name, or null.
    const Value& serverDic() const;
    void setServerDic(const std::optional<Value>& areas);

    // ---- memory only ----
    const std::string& trueName() const { return trueName_; }
    void setTrueName(std::string name) { trueName_ = std::move(name); }
    const std::string& zk() const { return zk_; }
    void setZk(std::string zk) { zk_ = std::move(zk); }
    const std::string& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::string phone) { phoneNumber_ = std::move(phone); }
    const std::string& stuCard() const { return stuCard_; }
    void setStuCard(std::string card) { stuCard_ = std::move(card); }
    const std::string& aIDCard() const { return aIDCard_; }
    void setAIDCard(std::string card) { aIDCard_ = std::move(card); }
    const std::string& bIDCard() const { return bIDCard_; }
    void setBIDCard(std::string card) { bIDCard_ = std::move(card); }

private:
    void resetProperties();
    void setText(std::string& property, std::optional<std::string> value, const char* key);
    Value readFile() const;

    std::string cachePath_;
    std::string userKey_;
    std::int64_t uid_ = 0;
    std::shared_ptr<DispatchQueue> syncQueue_;

    std::string userName_;
    std::int64_t gender_ = 0;
    std::string birthday_;
    std::string photoUrl_;
    std::string signText_;
    std::int64_t areaid_ = 0;
    std::string areaname_;
    std::unique_ptr<Value> city_;
    Ref<OVEsportUniversityModel> college_;
    std::int64_t sex_ = 0;
    std::string adeptPositon_;
    std::string adepetHero_;
    std::unique_ptr<Value> serverDic_;

    std::string trueName_;
    std::string zk_;
    std::string phoneNumber_;
    std::string stuCard_;
    std::string aIDCard_;
    std::string bIDCard_;
};
