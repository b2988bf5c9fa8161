/*
 * Checks that object graphs survive being archived to a property list and read back, and that
 * anything that cannot make the trip yields an empty or null result instead of a partial one.
 * Small model classes describe their own fields to a coder, and registration by name lets the
 * unarchiver create them again from the class name stored in the archive. The tests build graphs
 * with shared helpers, send them through bytes, files or the user defaults, and compare the result
 * field by field. Hand-built documents stand in for archives the archiver would not write itself,
 * such as ones with unknown classes or mistyped fields.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "storage/NSFileManager.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"

namespace {

using storagetest::sandboxPath;
using storagetest::writeText;

// A flat model with one field of each scalar kind: integer, text, double and bool. It holds no
// other objects, so its archive has a "values" part but no "objects" part.
class ArchiveMedal : public NSObject, public NSCoding {
public:
    std::int64_t medalId = 0;
    std::string name;
    double weight = 0;
    bool verified = false;

    void encodeWithCoder(NSCoder& coder) const override {
        coder.encodeInteger("id", medalId);
        coder.encodeString("name", name);
        coder.encodeDouble("weight", weight);
        coder.encodeBool("verified", verified);
    }
    // The keys must match those in encodeWithCoder letter for letter. Decoding is lenient, so a
    // misspelt key would not fail; the field would quietly come back with a default such as an
    // empty string.
    void initWithCoder(NSCoder& coder) override {
        medalId = coder.decodeIntegerForKey("id");
        name = coder.decodeStringForKey("name");
        weight = coder.decodeDoubleForKey("weight");
        verified = coder.decodeBoolForKey("verified");
    }
};
OV_REGISTER_CLASS(ArchiveMedal);

// The nested model: a single object, two lists, a free-form value and an untyped reference.
// Because friends and extra can lead back to a user, this class can form the cycles that the
// archiver has to refuse.
class ArchiveUser : public NSObject, public NSCoding {
public:
    std::string nick;
    Ref<ArchiveMedal> badge;
    std::vector<Ref<ArchiveMedal>> medals;
    std::vector<Ref<ArchiveUser>> friends;
    Value profile;
    Ref<NSObject> extra;  // anything archivable

    void encodeWithCoder(NSCoder& coder) const override {
        coder.encodeString("nick", nick);
        coder.encodeObject("badge", badge);
        coder.encodeObjects("medals", medals);
        coder.encodeObjects("friends", friends);
        coder.encodeValue("profile", profile);
        coder.encodeObject("extra", extra);
    }
    void initWithCoder(NSCoder& coder) override {
        nick = coder.decodeStringForKey("nick");
        badge = coder.decodeObjectForKey<ArchiveMedal>("badge");
        medals = coder.decodeObjectsForKey<ArchiveMedal>("medals");
        friends = coder.decodeObjectsForKey<ArchiveUser>("friends");
        profile = coder.decodeValueForKey("profile");
        // Decoded without a type argument, unlike badge, because any archivable class may be
        // stored here. Callers narrow it themselves with as<>.
        extra = coder.decodeObjectForKey("extra");
    }
};
OV_REGISTER_CLASS(ArchiveUser);

// Creatable by name but not archivable.
class PlainThing : public NSObject {};
OV_REGISTER_CLASS(PlainThing);

// Archivable but never registered by name.
class UnregisteredModel : public NSObject, public NSCoding {
public:
    void encodeWithCoder(NSCoder&) const override {}
    void initWithCoder(NSCoder&) override {}
};

// Derives the other fields from the id, so two calls with the same arguments give equal medals. Id
// 5 gives weight 2.5 and verified true; id 2 gives weight 1.0 and verified false. Halves of small
// integers are exact in a double, which lets the comparisons use plain equality.
Ref<ArchiveMedal> medal(std::int64_t id, std::string name) {
    auto m = New<ArchiveMedal>();
    m->medalId = id;
    m->name = std::move(name);
    m->weight = id * 0.5;
    m->verified = id % 2 == 1;
    return m;
}

// Builds a fresh graph on each call with the same contents, so one call can be archived and
// another used as the expected result. The buddy has no badge and no extra, which covers null
// references one level down, and it does not refer back to the user, so there is no cycle.
Ref<ArchiveUser> sampleUser() {
    auto user = New<ArchiveUser>();
    user->nick = "玩家一号";
    user->badge = medal(7, "gold");
    user->medals = {medal(1, "a"), medal(2, "b")};
    auto buddy = New<ArchiveUser>();
    buddy->nick = "buddy";
    buddy->medals = {medal(3, "c")};
    user->friends = {buddy};
    user->profile = {{"level", 30}, {"joined", PropertyList::dateValue(1500000000)}, {"tags", {"x", "y"}}};
    user->extra = New<ValueObject>(Value{{"note", "free-form"}});
    return user;
}

void expectSameMedal(const Ref<ArchiveMedal>& a, const Ref<ArchiveMedal>& b) {
    // Two nulls fail here as well, so callers must handle a pair of absent medals first. A failed
    // ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->medalId, b->medalId);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->weight, b->weight);
    EXPECT_EQ(a->verified, b->verified);
}

void expectSameUser(const Ref<ArchiveUser>& a, const Ref<ArchiveUser>& b) {
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->nick, b->nick);
    // Skipped when both badges are null, which counts as equal. If just one is null, the helper's
    // assertion reports it.
    if (a->badge || b->badge) expectSameMedal(a->badge, b->badge);
    ASSERT_EQ(a->medals.size(), b->medals.size());
    for (std::size_t i = 0; i < a->medals.size(); ++i) expectSameMedal(a->medals[i], b->medals[i]);
    ASSERT_EQ(a->friends.size(), b->friends.size());
    // Recurses through the friends, so the graphs compared must be free of cycles or this would
    // not end.
    for (std::size_t i = 0; i < a->friends.size(); ++i) expectSameUser(a->friends[i], b->friends[i]);
    EXPECT_EQ(a->profile, b->profile);
    auto extraA = as<ValueObject>(a->extra), extraB = as<ValueObject>(b->extra);
    // The negations turn the references into bools: both extras must be present or both absent
    // before their values are compared.
    EXPECT_EQ(!extraA, !extraB);
    if (extraA && extraB) {
        EXPECT_EQ(extraA->value, extraB->value);
    }
}

// Wraps a hand-written "$top" in the header the archiver writes, so that whatever a test sees
// comes from the "$top" it passed and not from the envelope.
Bytes archiveDocument(const Value& top) {
    return PropertyList::serialize({{"$archiver", "OVKeyedArchiver"}, {"$version", 1}, {"$top", top}},
                                   PropertyList::Format::Binary);
}

TEST(NSKeyedArchiver, NestedModelRoundTripsThroughDataAndFile) {
    auto user = sampleUser();
    Bytes data = NSKeyedArchiver::archivedDataWithRootObject(user);
    ASSERT_FALSE(data.empty());
    expectSameUser(NSKeyedUnarchiver::unarchiveObjectWithData<ArchiveUser>(data), user);

    const std::string path = sandboxPath("Documents/user.plist");
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObject(user, path));
    expectSameUser(NSKeyedUnarchiver::unarchiveObjectWithFile<ArchiveUser>(path), user);
}

TEST(NSKeyedArchiver, FileIsThePropertyListLayoutDocumented) {
    const std::string path = sandboxPath("medal.plist");
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObject(medal(5, "m"), path));
    auto document = PropertyList::read(path);
    ASSERT_TRUE(document);
    // Compares the whole document, so an added or renamed key fails too. Weight 2.5 and verified
    // true follow from id 5 in medal().
    EXPECT_EQ(*document, Value::parse(R"({
        "$archiver": "OVKeyedArchiver", "$version": 1,
        "$top": {"$class": "ArchiveMedal", "values": {"id": 5, "name": "m", "weight": 2.5, "verified": true}}})"));
}

TEST(NSKeyedArchiver, RootArraysAndPlainValues) {
    const std::string path = sandboxPath("UserMedals.plist");
    // The null entry is left out of the archive: three go in, two come back, and index 1 is
    // therefore the medal with id 2.
    std::vector<Ref<NSObject>> list = {medal(1, "one"), nullptr, medal(2, "two")};
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObjects(list, path));
    auto back = NSKeyedUnarchiver::unarchiveObjectsWithFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    expectSameMedal(as<ArchiveMedal>((*back)[1]), medal(2, "two"));
    // An array archive is not a single object, and the other way round.
    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithFile(path), nullptr);
    Bytes single = NSKeyedArchiver::archivedDataWithRootObject(medal(1, "x"));
    EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectsWithData(single));
    auto empty = NSKeyedUnarchiver::unarchiveObjectsWithData(NSKeyedArchiver::archivedDataWithRootObjects({}));
    // The result itself is present while the list inside is empty, which is how a caller tells an
    // empty archive from one that failed to load.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    // Dictionaries of texts, numbers, dates and data come back equal.
    const Value reply = {{"infoDataKey", {{"list", {1, 2}}, {"raw", PropertyList::dataValue(toBytes("z"))}}},
                         {"infoDateKey", PropertyList::dateValue(1600000000.5)}};
    // ValueObject wraps a plain Value so that a dictionary can serve as a root object. The half
    // second in the date has to survive as well.
    auto plain = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(
        NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(reply)));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->value, reply);
}

TEST(NSKeyedArchiver, ArchivesKeptInUserDefaults) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setData("kLoginSuccessBackInfo",
                      NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(Value{{"openid", "abc"}})));
    // Drops the values held in memory, so the read below has to come from the preferences file.
    // The handle taken earlier stays usable.
    NSUserDefaults::resetStandardUserDefaults();
    auto data = defaults->dataForKey("kLoginSuccessBackInfo");
    ASSERT_TRUE(data);
    auto info = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(*data);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->value["openid"], "abc");
}

TEST(NSKeyedArchiver, UnarchivableObjectsFailTheWholeArchive) {
    auto cyclic = New<ArchiveUser>();
    // The shortest cycle, an object that holds itself. The next pair forms a longer one, where
    // each user is the other's friend.
    cyclic->extra = cyclic;
    auto selfFriend = New<ArchiveUser>();
    auto other = New<ArchiveUser>();
    other->friends = {selfFriend};
    selfFriend->friends = {other};
    auto holdsPlain = New<ArchiveUser>();
    // Registered by name but without NSCoding; the next case is the reverse. An archivable object
    // needs both.
    holdsPlain->extra = New<PlainThing>();
    auto holdsUnregistered = New<ArchiveUser>();
    holdsUnregistered->extra = New<UnregisteredModel>();

    const Ref<NSObject> roots[] = {cyclic, selfFriend, holdsPlain, holdsUnregistered, New<PlainThing>(), nullptr};
    for (const auto& root : roots) {
        EXPECT_TRUE(NSKeyedArchiver::archivedDataWithRootObject(root).empty());
        EXPECT_FALSE(NSKeyedArchiver::archiveRootObject(root, sandboxPath("bad.plist")));
        // A refused archive must leave no file behind, not even an empty one.
        EXPECT_FALSE(NSFileManager::defaultManager().fileExists(sandboxPath("bad.plist")));
    }
    // One unarchivable member fails the whole list, whereas a null member is merely left out.
    EXPECT_TRUE(NSKeyedArchiver::archivedDataWithRootObjects({medal(1, "ok"), New<PlainThing>()}).empty());
    cyclic->extra.reset();  // break the cycles so the objects are freed
    // Clearing one side is enough: once selfFriend lets go of other, no reference leads round in a
    // circle.
    selfFriend->friends.clear();

    // The same object twice (not a cycle) is fine.
    auto shared = medal(9, "shared");
    auto twice = New<ArchiveUser>();
    twice->medals = {shared, shared};
    EXPECT_FALSE(NSKeyedArchiver::archivedDataWithRootObject(twice).empty());
}

TEST(NSKeyedArchiver, UnknownClassesAndBrokenArchivesGiveNull) {
    const Bytes valid = NSKeyedArchiver::archivedDataWithRootObject(sampleUser());
    // The cases go from the outside in: no bytes, a truncated archive, text that is no property
    // list, a property list without the header, version 2 where the archiver writes 1, and then a
    // correct header around a bad "$top".
    const Bytes broken[] = {
        {},
        Bytes(valid.begin(), valid.begin() + valid.size() / 2),
        toBytes("not an archive"),
        PropertyList::serialize({{"a", 1}}, PropertyList::Format::XML),
        PropertyList::serialize({{"$archiver", "OVKeyedArchiver"}, {"$version", 2}, {"$top", {{"$value", 1}}}},
                                PropertyList::Format::Binary),
        archiveDocument({{"$class", "NoSuchModel"}}),
        archiveDocument({{"$class", "PlainThing"}}),
        archiveDocument({{"$class", 12}}),
        archiveDocument({{"no", "class"}}),
        archiveDocument("just text"),
        // An unknown class deep inside fails the whole archive.
        archiveDocument({{"$class", "ArchiveUser"},
                         {"objects", {{"medals", Value::array({{{"$class", "ArchiveMedal"}}, {{"$class", "Gone"}}})}}}}),
    };
    for (const auto& data : broken) EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithData(data), nullptr);

    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithFile(sandboxPath("missing.plist")), nullptr);
    EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectsWithFile(sandboxPath("missing.plist")));
    // The text begins with the binary property list marker, so looking at the first bytes alone
    // would not reject it.
    writeText(sandboxPath("garbage.plist"), "bplist00 garbage");
    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithFile(sandboxPath("garbage.plist")), nullptr);
}

TEST(NSKeyedArchiver, DecodingIsLenientAboutMissingAndMistypedFields) {
    auto user = NSKeyedUnarchiver::unarchiveObjectWithData<ArchiveUser>(archiveDocument(
        {{"$class", "ArchiveUser"},
         {"values", {{"nick", 42}}},
         {"objects", {{"badge", Value::array()}, {"medals", {{"$class", "ArchiveMedal"}}}}}}));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nick, "42");
    EXPECT_EQ(user->badge, nullptr);  // an array where an object was expected
    // A lone object where a list was expected gives an empty list, not a list of one.
    EXPECT_TRUE(user->medals.empty());
    EXPECT_TRUE(user->profile.is_null());

    auto medalOnly = NSKeyedUnarchiver::unarchiveObjectWithData<ArchiveMedal>(
        archiveDocument({{"$class", "ArchiveMedal"}, {"values", {{"id", "12"}, {"verified", "YES"}}}}));
    ASSERT_TRUE(medalOnly);
    // Text is converted to the type asked for, "12" to 12 and "YES" to true, while the absent name
    // reads as an empty string.
    EXPECT_EQ(medalOnly->medalId, 12);
    EXPECT_TRUE(medalOnly->verified);
    EXPECT_EQ(medalOnly->name, "");

    // The typed list decoder leaves out elements of another class.
    auto mixed = NSKeyedUnarchiver::unarchiveObjectWithData<ArchiveUser>(archiveDocument(
        {{"$class", "ArchiveUser"},
         {"objects", {{"medals", Value::array({{{"$class", "ArchiveUser"}}, {{"$class", "ArchiveMedal"}}})}}}}));
    ASSERT_TRUE(mixed);
    // Both classes are registered, so the archive loads, and just the medal fits the list type. An
    // unregistered class in the same place would fail the whole archive.
    EXPECT_EQ(mixed->medals.size(), 1u);
}

}  // namespace

namespace {

TEST(NSKeyedArchiverTest, OutsideArchivesAdmitOnlyTheExpectedClasses) {
    const Bytes data = NSKeyedArchiver::archivedDataWithRootObject(sampleUser());
    ASSERT_FALSE(data.empty());
    const std::set<std::string> both{"ArchiveUser", "ArchiveMedal"};
    // The sample's extra is a ValueObject, which is accepted although the set does not name it.
    expectSameUser(NSKeyedUnarchiver::unarchivedObjectOfClasses<ArchiveUser>(both, data), sampleUser());

    // Each case changes one thing from the accepted call above, either the class set or the size
    // limit, so a refusal has a single cause.
    struct Case {
        std::set<std::string> classes;
        std::size_t maxBytes;
        const char* why;
    } cases[] = {
        {{"ArchiveUser"}, NSKeyedUnarchiver::kDefaultMaxArchiveBytes, "a nested class is not admitted"},
        {{"ArchiveMedal"}, NSKeyedUnarchiver::kDefaultMaxArchiveBytes, "the root class is not admitted"},
        {{}, NSKeyedUnarchiver::kDefaultMaxArchiveBytes, "nothing admitted"},
        {both, data.size() - 1, "one byte over the limit"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(NSKeyedUnarchiver::unarchivedObjectOfClasses(c.classes, data, c.maxBytes)) << c.why;
    }
    // The limit is inclusive: data.size() passes, while data.size() - 1 was refused above.
    EXPECT_TRUE(NSKeyedUnarchiver::unarchivedObjectOfClasses(both, data, data.size())) << "exactly at the limit";
    const Bytes plain = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(Value{{"k", 1}}));
    EXPECT_TRUE(NSKeyedUnarchiver::unarchivedObjectOfClasses<ValueObject>({}, plain)) << "plain values pass";
    EXPECT_FALSE(NSKeyedUnarchiver::unarchivedObjectOfClasses(both, Bytes{1, 2, 3})) << "not an archive";
}

}  // namespace
