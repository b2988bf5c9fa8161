/*
 * Keeps one user's profile twice: as properties in memory and as one entry of a property-list file
 * shared by several users. The setter of a stored property changes the property, then reads the
 * entry back, changes one key in it and queues a rewrite of the whole file. followUser() moves
 * both copies to another user. File access goes through one serial queue, and that queue is what
 * orders reads after earlier writes; the properties have no lock of their own.
 */
#include "community/OVPersonalInfosCache.h"

#include <mutex>
#include <optional>

#include "6_util/NSBundle+resourcePath.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "storage/AtomicFile.h"
#include "storage/PropertyList.h"

namespace {

constexpr unsigned kPersonalInfosFileMode = 0600;

// Built on first use, as the slot below is, so neither depends on the order in which static
// objects of different files are set up.
std::mutex& personalInfosInstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

Ref<OVPersonalInfosCache>& personalInfosInstanceSlot() {
    static Ref<OVPersonalInfosCache> cache;
    return cache;
}

std::string personalInfosPath() {
    return NSBundle_resourcePath::documentsDirectory() + "/personalInfos.plist";
}

// The university as a property list can hold it.
Value personalInfosCollegeEntry(const OVEsportUniversityModel& college) {
    return Value::object({{"universityId", college.universityId},
                          {"name", college.name},
                          {"quanPin", college.quanPin},
                          {"jianPin", college.jianPin}});
}

// A missing or malformed entry gives null, so "no university" stays distinct from a university
// with empty fields.
Ref<OVEsportUniversityModel> personalInfosCollegeFrom(const Value* entry) {
    if (!entry || !entry->is_object()) return nullptr;
    auto college = New<OVEsportUniversityModel>();
    college->universityId = stringForKey(*entry, "universityId");
    college->name = stringForKey(*entry, "name");
    college->quanPin = stringForKey(*entry, "quanPin");
    college->jianPin = stringForKey(*entry, "jianPin");
    return college;
}

// Lets city() and serverDic() return a reference even when nothing is held.
const Value& personalInfosNull() {
    static const Value null;
    return null;
}

// `value` without the members and items a property list cannot carry;
// nothing when not even an empty container of its kind remains of it.
std::optional<Value> personalInfosWritablePart(const Value& value) {
    // An empty result means the value cannot be stored. Wrapping it in an object lets a bare text
    // or number be tested in the same way as a container.
    if (!PropertyList::serialize(Value{{"v", value}}).empty()) return value;
    if (value.is_object()) {
        Value kept = Value::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The key is tested apart from its value, because a good value cannot be stored under
            // a bad key. An entry with a readable "username" and a "city" text that is not UTF-8
            // comes out with "username" alone.
            if (!str::isValidUtf8(it.key())) continue;
            if (auto part = personalInfosWritablePart(it.value())) kept[it.key()] = std::move(*part);
        }
        return kept;
    }
    if (value.is_array()) {
        Value kept = Value::array();
        for (const auto& item : value) {
            if (auto part = personalInfosWritablePart(item)) kept.push_back(std::move(*part));
        }
        return kept;
    }
    // A single value that failed the test has no smaller part to keep.
    return std::nullopt;
}

}  // namespace

Ref<OVPersonalInfosCache> OVPersonalInfosCache::instance() {
    // Covers both the test and the creation, so two threads cannot build two caches. The mutex is
    // not recursive: the constructor runs under it and must not call instance().
    std::lock_guard lock(personalInfosInstanceMutex());
    auto& slot = personalInfosInstanceSlot();
    if (!slot) slot = New<OVPersonalInfosCache>();
    return slot;
}

// Whoever still holds a Ref keeps the old object; the next instance() builds a new one that loads
// from the file, which is why pending writes are awaited first.
void OVPersonalInfosCache::resetForTesting() {
    std::lock_guard lock(personalInfosInstanceMutex());
    auto& slot = personalInfosInstanceSlot();
    if (slot) slot->waitForWrites();
    slot = nullptr;
}

std::string OVPersonalInfosCache::userKeyFor(std::int64_t uid) { return "PersonalInfosKey-" + std::to_string(uid); }

// Until followUser() names a user, the entry in use is "PersonalInfosKey-0".
OVPersonalInfosCache::OVPersonalInfosCache()
    : cachePath_(personalInfosPath()),
      userKey_(userKeyFor(0)),
      syncQueue_(DispatchQueue::createSerial("personal-infos-cache")) {
    // Loading needs the path, the key and the queue, so it comes after all of them are set.
    initData();
}

// Defined here because destroying the unique_ptr members needs the complete Value type.
OVPersonalInfosCache::~OVPersonalInfosCache() = default;

// Clears memory only, the private fields included; the entry in the file is untouched.
void OVPersonalInfosCache::resetProperties() {
    userName_.clear();
    gender_ = 0;
    birthday_.clear();
    photoUrl_.clear();
    signText_.clear();
    areaid_ = 0;
    areaname_.clear();
    city_.reset();
    college_ = nullptr;
    sex_ = 0;
    adeptPositon_.clear();
    adepetHero_.clear();
    serverDic_.reset();
    trueName_.clear();
    zk_.clear();
    phoneNumber_.clear();
    stuCard_.clear();
    aIDCard_.clear();
    bIDCard_.clear();
}

// Assigns the members directly, since the setters would write each value back to the file. Without
// an entry it returns with the properties as they were, so a change of user has to reset them
// first.
void OVPersonalInfosCache::initData() {
    const auto entry = getMyPersonalInfos();
    if (!entry) return;
    userName_ = stringForKey(*entry, kUserNameKey);
    gender_ = integerForKey(*entry, kGenderKey);
    birthday_ = stringForKey(*entry, kBirthdayKey);
    photoUrl_ = stringForKey(*entry, kPhotoUrlKey);
    signText_ = stringForKey(*entry, kSignTextKey);
    areaid_ = integerForKey(*entry, kAreaidKey);
    areaname_ = stringForKey(*entry, kAreanameKey);
    // A city of any other type is passed over, which keeps city() to an object or null.
    if (const auto* city = objectForKey(*entry, kCityKey); city && city->is_object()) {
        city_ = std::make_unique<Value>(*city);
    }
    college_ = personalInfosCollegeFrom(objectForKey(*entry, kCollegeKey));
    sex_ = integerForKey(*entry, kSexKey);
    adeptPositon_ = stringForKey(*entry, kAdeptPositonKey);
    adepetHero_ = stringForKey(*entry, kAdepetHeroKey);
    if (const auto* areas = objectForKey(*entry, kServerDicKey); areas && areas->is_object()) {
        serverDic_ = std::make_unique<Value>(*areas);
    }
}

void OVPersonalInfosCache::followUser(std::int64_t uid) {
    const auto path = personalInfosPath();
    // The path is compared too, so a changed Documents folder causes a reload even for the same
    // user.
    if (uid == uid_ && path == cachePath_) return;
    waitForWrites();
    uid_ = uid;
    userKey_ = userKeyFor(uid);
    cachePath_ = path;
    // The reset must precede the load, or values the new entry lacks would remain from the
    // previous user. The load in turn needs the key and path set above.
    resetProperties();
    initData();
}

// A file that cannot be read or is not an object counts as empty, so callers can search the result
// without a test.
Value OVPersonalInfosCache::readFile() const {
    auto file = PropertyList::read(cachePath_);
    if (!file || !file->is_object()) return Value::object();
    return std::move(*file);
}

std::optional<Value> OVPersonalInfosCache::getMyPersonalInfos() const {
    std::optional<Value> entry;
    // Waits its turn behind the writes already queued, so a value saved just before is found.
    syncQueue_->sync([&] {
        const auto file = readFile();
        const auto it = file.find(userKey_);
        if (it != file.end() && it->is_object()) entry = *it;
    });
    return entry;
}

void OVPersonalInfosCache::saveMyPersonalInfos(const Value& entry) {
    // Path, key and entry are copied into the block, so a later followUser() cannot send this
    // write to another user's entry.
    syncQueue_->async([path = cachePath_, key = userKey_, entry] {
        // The file is read again inside the block, so entries written by earlier blocks are
        // carried over.
        auto file = PropertyList::read(path);
        Value all = file && file->is_object() ? std::move(*file) : Value::object();
        all[key] = entry;
        auto bytes = PropertyList::serialize(all);
        // A damaged file can hold what no property list can carry (a key or
        // a text that is not UTF-8): leave out just those, so what is being
        // saved is not lost with them.
        if (bytes.empty()) bytes = PropertyList::serialize(personalInfosWritablePart(all).value_or(Value::object()));
        // When even the reduced content gives no bytes, the file on disk stays as it was.
        if (!bytes.empty()) storage::replaceFile(path, bytes, false, nullptr, kPersonalInfosFileMode);
    });
}

void OVPersonalInfosCache::setMyPersonalInfo(const std::optional<Value>& value, const std::string& key) {
    auto entry = getMyPersonalInfos().value_or(Value::object());
    if (value && !value->is_null()) {
        entry[key] = *value;
    } else {
        // Removing a key that is not there changes nothing, so no write is queued.
        if (!entry.contains(key)) return;
        entry.erase(key);
    }
    saveMyPersonalInfos(entry);
}

// The empty block runs only after everything queued before it; writes queued later are not waited
// for.
void OVPersonalInfosCache::waitForWrites() const {
    syncQueue_->sync([] {});
}

void OVPersonalInfosCache::setText(std::string& property, std::optional<std::string> value, const char* key) {
    // value_or() copies here, so the text is still whole when the next line moves it. An empty
    // text is stored as a value, while nullopt removes the key; both read back as "" in memory.
    property = value.value_or(std::string());
    setMyPersonalInfo(value ? std::optional<Value>(Value(std::move(*value))) : std::nullopt, key);
}

void OVPersonalInfosCache::setUserName(std::optional<std::string> name) { setText(userName_, std::move(name), kUserNameKey); }
void OVPersonalInfosCache::setBirthday(std::optional<std::string> birthday) {
    setText(birthday_, std::move(birthday), kBirthdayKey);
}
void OVPersonalInfosCache::setPhotoUrl(std::optional<std::string> url) { setText(photoUrl_, std::move(url), kPhotoUrlKey); }
void OVPersonalInfosCache::setSignText(std::optional<std::string> text) { setText(signText_, std::move(text), kSignTextKey); }
void OVPersonalInfosCache::setAreaname(std::optional<std::string> name) { setText(areaname_, std::move(name), kAreanameKey); }
void OVPersonalInfosCache::setAdeptPositon(std::optional<std::string> position) {
    setText(adeptPositon_, std::move(position), kAdeptPositonKey);
}
void OVPersonalInfosCache::setAdepetHero(std::optional<std::string> hero) {
    setText(adepetHero_, std::move(hero), kAdepetHeroKey);
}

// Numbers have no unset state here: 0 is written as a value and does not remove the key.
void OVPersonalInfosCache::setGender(std::int64_t gender) {
    gender_ = gender;
    setMyPersonalInfo(Value(gender), kGenderKey);
}

void OVPersonalInfosCache::setAreaid(std::int64_t areaid) {
    areaid_ = areaid;
    setMyPersonalInfo(Value(areaid), kAreaidKey);
}

void OVPersonalInfosCache::setSex(std::int64_t sex) {
    sex_ = sex;
    setMyPersonalInfo(Value(sex), kSexKey);
}

// The reference points into city_, so it ends with the next setCity() or change of user.
const Value& OVPersonalInfosCache::city() const { return city_ ? *city_ : personalInfosNull(); }

void OVPersonalInfosCache::setCity(const std::optional<Value>& city) {
    // Anything but an object counts as nullopt. The file is then given what city_ holds, so both
    // copies agree.
    city_ = city && city->is_object() ? std::make_unique<Value>(*city) : nullptr;
    setMyPersonalInfo(city_ ? std::optional<Value>(*city_) : std::nullopt, kCityKey);
}

// The property shares the caller's model, but the file gets a copy of four fields; later changes
// to the model are not stored until it is set again.
void OVPersonalInfosCache::setCollege(const Ref<OVEsportUniversityModel>& college) {
    college_ = college;
    setMyPersonalInfo(college ? std::optional<Value>(personalInfosCollegeEntry(*college)) : std::nullopt, kCollegeKey);
}

const Value& OVPersonalInfosCache::serverDic() const { return serverDic_ ? *serverDic_ : personalInfosNull(); }

void OVPersonalInfosCache::setServerDic(const std::optional<Value>& areas) {
    // Follows the rule of setCity(): a list that is not an object clears the property and its key.
    serverDic_ = areas && areas->is_object() ? std::make_unique<Value>(*areas) : nullptr;
    setMyPersonalInfo(serverDic_ ? std::optional<Value>(*serverDic_) : std::nullopt, kServerDicKey);
}
