// Share objects in their archive form, and the boards shared with the IM app.
#include "VelmorTestSupport.h"

#include <cmath>
#include <cstdint>

#include "core/ValueObject.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"
#include "ZKApi/Objects/ZKApiAdItem.h"
#include "ZKApi/Objects/ZKApiCommonContentObject.h"
#include "ZKApi/Objects/ZKApiFileObject.h"
#include "ZKApi/Objects/ZKApiJoinGroupObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/Objects/ZKApiObjectCoderImpl.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiVideoForLumioObject.h"
#include "ZKApi/Store/ZKArrayPasteboard.h"
#include "ZKApi/Store/ZKDataArray.h"
#include "ZKApi/Store/ZKObjectPasteboard.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"
#include "ZKApi/Store/ZKPasteboardMgr.h"
#include "ZKApi/Store/ZKPluginMetadata.h"

namespace {

using velmortest::DeviceTest;

// Checks what survives storage: share objects written to an archive and read back, lists and large
// data kept on pasteboards, and the text helpers of ZKOpenApiUtility. Readers are given the class
// names they may return, and anything else reads as null. To get an archive of another version, a
// test parses a good one as a property list, changes one value and serializes it again. Tests that
// touch boards or open URLs run on the DeviceTest fixture; the others need no device.
Ref<ZKApiMessage> roundTrip(const Ref<ZKApiObject>& object, std::uint64_t type = 5) {
    return ZKApiMessage::unarchive(ZKApiMessage::messageWithObject(object, type)->archive());
}

// The bundle identifier is the key by which the store replaces a record; the scheme lets a test
// tell the newer record from the older.
Ref<ZKPluginMetadata> plugin(const std::string& bundle, const std::string& scheme) {
    auto record = New<ZKPluginMetadata>();
    record->bundleIdentifier = bundle;
    record->scheme = scheme;
    return record;
}

// Only the title is set, and the tests recognise items by it after a move or removal.
Ref<ZKApiAdItem> adItem(const std::string& title) {
    auto item = New<ZKApiAdItem>();
    item->title = title;
    return item;
}

TEST(ZKApiObjectsTest, MessagesComeBackFromTheirArchive) {
    auto news = ZKApiURLObject::objectWithURL<ZKApiNewsObject>(NSURL::URLWithString("https://news.example/a"), "星陨杯",
                                                               "报名公告", Bytes{1, 2, 3},
                                                               NSURL::URLWithString("https://img.example/p.png"));
    // Type 7 instead of the helper's default 5, so that a type lost in the archive would show.
    auto back = roundTrip(news, 7);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, 7u);
    auto read = as<ZKApiNewsObject>(back->object);
    ASSERT_TRUE(isExactly<ZKApiNewsObject>(back->object));
    EXPECT_EQ(read->url->absoluteString(), "https://news.example/a");
    EXPECT_EQ(read->title, "星陨杯");
    EXPECT_EQ(read->description, "报名公告");
    EXPECT_EQ(read->previewImageData, (Bytes{1, 2, 3}));
    // The test never sets this value; a news object has it from its own making and keeps it
    // through the archive.
    EXPECT_EQ(read->targetContentType, 3);
    EXPECT_FALSE(read->previewImageURL) << "the preview address is not archived";

    auto file = ZKApiExtendObject::objectWithData<ZKApiFileObject>(Bytes{9}, std::nullopt, "f", std::nullopt);
    file->fileName = "a.txt";
    // The archive does not keep the file class: the object is read back as the extend class and no
    // longer as a ZKApiFileObject.
    auto fileBack = roundTrip(file);
    EXPECT_TRUE(isExactly<ZKApiExtendObject>(fileBack->object)) << "a file comes back as an extend object";

    auto video = roundTrip(ZKApiVideoForLumioObject::objectWithAssetURL("asset://v/1", "视频"));
    EXPECT_EQ(as<ZKApiVideoForLumioObject>(video->object)->assetURL, "asset://v/1");
    EXPECT_EQ(video->object->title, "视频");
}

TEST(ZKApiObjectsTest, OldVersionsUnknownNamesAndForeignClassesReadAsNothing) {
    // A message archive written with "ApiVersion" 0 reads as an empty message.
    Value record = PropertyList::parse(ZKApiMessage::messageWithObject(ZKApiTextObject::objectWithText("t"))->archive())
                       .value();
    // Only the version is changed and the rest stays a valid archive. The result is a message with
    // type 0 and no object, not null, so a caller has to look at the object as well as the
    // pointer.
    record["$top"]["values"]["ApiVersion"] = 0;
    auto empty = ZKApiMessage::unarchive(PropertyList::serialize(record, PropertyList::Format::Binary));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->type, 0u);
    EXPECT_FALSE(empty->object);
    // Only message archives are admitted.
    EXPECT_FALSE(ZKApiMessage::unarchive(NSKeyedArchiver::archivedDataWithRootObject(adItem("x"))));
    // Bytes that are no property list give null too, not an exception.
    EXPECT_FALSE(ZKApiMessage::unarchive(Bytes{0, 1, 2}));
    EXPECT_FALSE(ZKApiObjectCoderImpl::unarchive(ZKApiObjectCoderImpl::archive(nullptr)));
}

TEST(ZKApiObjectsTest, CommonContentJoinGroupAndAdvertisingItems) {
    // A layout type alone is no content, so nothing is made. One text is enough, as the next case
    // shows.
    EXPECT_FALSE(ZKApiCommonContentObject::objectWithDictionary(Value{{"layoutType", 1}}));
    auto texts = ZKApiCommonContentObject::objectWithDictionary(Value{{"textArray", {"a"}}});
    ASSERT_TRUE(texts);
    // Pictures that were not given stay missing rather than becoming an empty list.
    EXPECT_FALSE(texts->pictureDataArray);
    auto full = ZKApiCommonContentObject::objectWithLayoutType(2, std::vector<std::string>{"t"},
                                                               std::vector<Bytes>{{1}}, Bytes{7});
    // Goes through the dictionary form and back, with every part filled, so that a key written
    // under one name and read under another would show.
    auto again = ZKApiCommonContentObject::objectWithDictionary(full->toDictionary());
    EXPECT_EQ(again->layoutType, 2u);
    EXPECT_EQ(again->pictureDataArray, (std::vector<Bytes>{{1}}));
    EXPECT_EQ(again->previewImageData, (Bytes{7}));
    EXPECT_EQ(ZKApiJoinGroupObject::objectWithGroupKey("k")->groupUin, "") << "empty, not missing";
    // A layout type is a signed 32-bit number: a fraction goes, one outside
    // that range leaves the type out.
    const std::pair<Value, std::uint32_t> layouts[] = {
        {Value(2.7), 2u},
        {Value(0.5), 0u},
        {Value(-1), 0xffffffffu},
        {Value(2147483647), 2147483647u},
        {Value(2147483648.0), 0u},
        {Value(std::int64_t{1} << 40), 0u},
        {Value(std::uint64_t{18446744073709551615u}), 0u},
        {Value(1e300), 0u},
        {Value(-1e300), 0u},
        {Value(std::nan("")), 0u},
    };
    // The field is unsigned, so -1 is kept as its 32-bit pattern 0xffffffff. 2147483647 is the
    // last value taken; 2147483648 is one too many and leaves 0, as do NaN and both huge numbers.
    for (const auto& [layout, type] : layouts) {
        auto read = ZKApiCommonContentObject::objectWithDictionary(Value{{"textArray", {"a"}}, {"layoutType", layout}});
        // A layout type that cannot be used does not cost the object: the text still makes it
        // valid.
        ASSERT_TRUE(read) << layout.dump();
        EXPECT_EQ(read->layoutType, type) << layout.dump();
    }

    auto item = adItem("活动");
    auto back = NSKeyedUnarchiver::unarchivedObjectOfClasses<ZKApiAdItem>(
        {"ZKApiAdItem"}, NSKeyedArchiver::archivedDataWithRootObject(item));
    EXPECT_EQ(back->title, "活动");
    Value record = PropertyList::parse(NSKeyedArchiver::archivedDataWithRootObject(item)).value();
    // As with messages, another version still gives an object, and it is the fields that are
    // missing.
    record["$top"]["values"]["version"] = 2;
    auto later = NSKeyedUnarchiver::unarchivedObjectOfClasses<ZKApiAdItem>(
        {"ZKApiAdItem"}, PropertyList::serialize(record, PropertyList::Format::Binary));
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->title) << "another version reads with empty fields";
}

// Adds nothing to DeviceTest; it gives these tests a suite name of their own.
class ZKApiStoreTest : public DeviceTest {};

TEST_F(ZKApiStoreTest, ArrayBoardsKeepEveryEntryAndRemoveOnlyTheGivenOne) {
    auto& store = ZKApiDatastore::instance();
    ASSERT_EQ(store.setAdItemArray(std::vector<Ref<ZKApiAdItem>>{adItem("a"), adItem("b"), adItem("c")}), 0);
    auto items = store.getAdItemArray();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[2]->title, "c");

    // The same board the store writes to, taken by its name, so a removal here must show up in the
    // store's next read.
    auto board = ZKPasteboardMgr::instance().getArrayPasteboardByName(kZKBoardAdItems);
    // Three entries have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(board->removeObjectAtIndex(3));
    // Removing index 1 closes the gap: c moves from index 2 to index 1 and a stays at 0.
    EXPECT_TRUE(board->removeObjectAtIndex(1));
    items = store.getAdItemArray();
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0]->title, "a");
    EXPECT_EQ((*items)[1]->title, "c");

    EXPECT_EQ(store.registerWithMetadata(nullptr), -1);
    EXPECT_EQ(store.registerWithMetadata(plugin("com.a", "ZK00000001")), 0);
    EXPECT_EQ(store.registerWithMetadata(plugin("com.b", "ZK00000002")), 0);
    // Records are matched by bundle and replaced where they stand. After com.a, com.b and com.a
    // again the list is com.a with ZK00000003, then com.b, not com.b first.
    EXPECT_EQ(store.registerWithMetadata(plugin("com.a", "ZK00000003")), 0);
    const auto plugins = store.registeredPlugins();
    ASSERT_EQ(plugins.size(), 2u) << "one record per app";
    EXPECT_EQ(plugins[0]->scheme, "ZK00000003") << "the newer record replaces the older";
    EXPECT_EQ(plugins[1]->bundleIdentifier, "com.b");
    // A null list is accepted and returns 0 like any other. Reading afterwards gives no list at
    // all, which is not the same as an empty one.
    EXPECT_EQ(store.setAdItemArray(std::nullopt), 0);
    EXPECT_FALSE(store.getAdItemArray()) << "a null list leaves the board cleared";
}

TEST_F(ZKApiStoreTest, BoardsByNameKindAndTheDataArray) {
    auto& boards = ZKPasteboardMgr::instance();
    auto object = boards.getObjectPasteboardByName("com.example.one");
    ASSERT_TRUE(object);
    // One name gives one shared board object, so two callers cannot end up with separate ones.
    EXPECT_EQ(boards.getObjectPasteboardByName("com.example.one"), object);
    EXPECT_FALSE(boards.getArrayPasteboardByName("com.example.one")) << "created as the other kind";
    EXPECT_FALSE(boards.getObjectPasteboardByName(""));
    // Passing false only looks the board up. With true the check could create the very board whose
    // absence it tests.
    EXPECT_TRUE(UIPasteboard::pasteboardWithName("com.example.one", false) == nullptr) << "made on first write";
    object->setObject(adItem("x"));
    EXPECT_TRUE(UIPasteboard::pasteboardWithName("com.example.one", false)->isPersistent());
    // The stored item is not lost by a read that expects another class; the next line still finds
    // it.
    EXPECT_FALSE(object->object({"ZKApiMessage"})) << "an unexpected class reads as nothing";
    EXPECT_TRUE(object->object({"ZKApiAdItem"}));

    // A null entry is kept as a placeholder, so the count is 2 and later entries keep their index.
    auto array = ZKDataArray::arrayWithObjectArray({adItem("a"), nullptr});
    EXPECT_EQ(array->count(), 2u);
    // The valid indexes are 0 and 1; -1 and 2 are the nearest ones outside on either side.
    for (std::int32_t index : {-1, 2}) EXPECT_FALSE(array->replaceObjectAtIndex(index, adItem("z"))) << index;
    // Null is accepted when the array is made but not as a replacement, and entry 0 is still there
    // afterwards.
    EXPECT_FALSE(array->replaceObjectAtIndex(0, nullptr));
    const auto objects = array->objectArray({"ZKApiAdItem"});
    EXPECT_TRUE(objects[0]);
    EXPECT_FALSE(objects[1]) << "a placeholder reads as null";
}

// The store picks the board at each write by looking for the IM app's scheme, so the same call
// lands in two places within this test.
TEST_F(ZKApiStoreTest, LargeDataGoesToTheBoardTheIMAppReads) {
    auto& store = ZKApiDatastore::instance();
    const Value large{{"file_data", PropertyList::dataValue(Bytes{1, 2})}};
    store.setApiLargeData(large);
    EXPECT_EQ(store.getApiLargeData(), large) << "no IM app: the named board";
    EXPECT_TRUE(store.getApiLargeDataByGeneralPastboard().is_null());

    // Registering the scheme is enough for the store to see an IM app that reads the general
    // board; no app object is installed.
    UIApplication::sharedApplication()->registerInstalledScheme("mzkopensdkapiV2");
    const Value other{{"file_data", PropertyList::dataValue(Bytes{3})}};
    store.setApiLargeData(other);
    EXPECT_EQ(store.getApiLargeDataByGeneralPastboard(), other);
    EXPECT_EQ(store.getApiLargeData(), large) << "the named board stays as it was";
    store.clearGeneralLargeData();
    EXPECT_TRUE(store.getApiLargeDataByGeneralPastboard().is_null());
    // The named board still held the first value after the second write. Once the general board is
    // cleared and this null is written, it is empty as well.
    store.setApiLargeData(Value());
    EXPECT_TRUE(store.getApiLargeData().is_null());
}

TEST_F(ZKApiStoreTest, OpenedURLsCarryTheLibraryVersion) {
    auto app = UIApplication::sharedApplication();
    // Without the registered scheme the device has no app to open these URLs.
    app->registerInstalledScheme("mzk");
    EXPECT_TRUE(ZKOpenApiUtility::openURL("mzk://open"));
    EXPECT_TRUE(ZKOpenApiUtility::openURL("mzk://open?a=1"));
    // The space makes this no valid URL, so it is not opened and the list below holds only the two
    // before it.
    EXPECT_FALSE(ZKOpenApiUtility::openURL("mzk://bad path"));
    ASSERT_EQ(app->openedURLs().size(), 2u);
    // The version starts the query with a question mark when there is none and is joined with an
    // ampersand when there is.
    EXPECT_EQ(app->openedURLs()[0].absoluteString(), "mzk://open?sdkv=3.1");
    EXPECT_EQ(app->openedURLs()[1].absoluteString(), "mzk://open?a=1&sdkv=3.1");
    EXPECT_FALSE(ZKOpenApiUtility::canOpenURL(std::nullopt));
}

TEST(ZKOpenApiUtilityTest, Base64DecodingCountsOnlyItsAlphabet) {
    struct Case {
        const char* text;
        std::optional<Bytes> bytes;
    } cases[] = {
        {"QUJD", Bytes{'A', 'B', 'C'}},
        {"QUI=", Bytes{'A', 'B'}},
        {"QQ==", Bytes{'A'}},
        {"QU\nJ D", Bytes{'A', 'B', 'C'}},
        {"QUJ", std::nullopt},
        {"", std::nullopt},
        {"!!!!", std::nullopt},
    };
    // Characters outside the alphabet are skipped before counting: the fourth text still has QUJD
    // in it and gives ABC. QUJ has three characters, not a full group of four, and gives nothing;
    // !!!! has none at all and gives nothing either.
    for (const auto& c : cases) EXPECT_EQ(ZKOpenApiUtility::dataWithBase64EncodedString(c.text), c.bytes) << c.text;
    EXPECT_EQ(ZKOpenApiUtility::base64EncodedStringWithUTF8String(std::string("星")), "5pif");
    EXPECT_EQ(ZKOpenApiUtility::UTF8StringWithBase64String("5pif"), "星");
    // A text that cannot be decoded gives no string, not an empty one.
    EXPECT_FALSE(ZKOpenApiUtility::UTF8StringWithBase64String("QUJ"));
}

// The service answers with pieces that each end in a semicolon, matched to the numbers by
// position. The eleventh character of a piece is the state: 1 reads as YES and 0 as NO.
TEST(ZKOpenApiUtilityTest, OnlineStatesReadOnlyTheNumbersAskedFor) {
    using States = std::map<std::string, std::string>;
    EXPECT_EQ(ZKOpenApiUtility::dictionaryWithReturnString("abcdefghij1;x", {"10001"}), (States{{"10001", "YES"}}));
    EXPECT_EQ(ZKOpenApiUtility::dictionaryWithReturnString("abcdefghij1;abcdefghij0;", {"1", "2"}),
              (States{{"1", "YES"}, {"2", "NO"}}));
    // The only piece has no closing semicolon, so it does not count, though its eleventh character
    // is 1.
    EXPECT_EQ(ZKOpenApiUtility::dictionaryWithReturnString("abcdefghij1", {"1"}), States{});
    // The first piece is too short to have a state and the second has a 2, which is neither state.
    // Both numbers are left out instead of being reported as NO.
    EXPECT_EQ(ZKOpenApiUtility::dictionaryWithReturnString("short;abcdefghij2;", {"1", "2"}), States{});
    // More pieces than numbers: the extra pieces are left out, not read past the list.
    EXPECT_EQ(ZKOpenApiUtility::dictionaryWithReturnString("abcdefghij1;abcdefghij0;abcdefghij1;", {"7"}),
              (States{{"7", "YES"}}));
    EXPECT_EQ(ZKOpenApiUtility::dictionaryWithReturnString("abcdefghij1;abcdefghij0;", {}), States{});
}

}  // namespace
