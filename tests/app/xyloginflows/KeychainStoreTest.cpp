/*
 * Checks how a ticket key and a ksid survive from one object to the next, through a
 * keychain-backed item, a file-backed item and the store that combines both. A value is judged
 * saved when a second object opened under the same name reads it back. The low-level wrappers and
 * the combined store share the name "Ksid", so a test can plant a state through one and observe it
 * through the other. Tests that expect a fresh item need storage with no earlier record under that
 * name.
 */
#include <gtest/gtest.h>

#include "FlowsTestSupport.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/Sandbox.h"
#include "keychain/SafeSingleItemWrapper.h"
#include "keychain/SingleItemWrapper.h"
#include "keychain/XyloginKsidStore.h"
#include "network/keychain/KeychainStore.h"
#include "storage/NSFileManager.h"
#include "support/OwnerPermissionsOnly.h"

namespace {

using flowstest::bytesOf;

TEST(SingleItemWrapperTest, FreshItemHasEmptyAttributesAndKeepsWrites) {
    {
        // The block ends this item's life before the next one opens, so the later read cannot come
        // from this object's memory.
        SingleItemWrapper item("Ksid", std::nullopt);
        EXPECT_FALSE(item.existsInKeychain());
        EXPECT_EQ(item.objectForKey(kXloginSecValueData), Bytes{});
        EXPECT_EQ(item.objectForKey(kXloginSecAttrAccount), Bytes{});
        // A missing attribute already reads as empty bytes, so writing nothing or empty bytes
        // changes nothing and returns false.
        EXPECT_FALSE(item.setObject(std::nullopt, kXloginSecValueData));
        EXPECT_FALSE(item.setObject(Bytes{}, kXloginSecValueData));  // unchanged
        EXPECT_TRUE(item.setObject(bytesOf("abc"), kXloginSecValueData));
    }
    SingleItemWrapper reopened("Ksid", std::nullopt);
    EXPECT_TRUE(reopened.existsInKeychain());
    EXPECT_EQ(reopened.objectForKey(kXloginSecValueData), bytesOf("abc"));
    // The group is part of the item's identity: the same name under another group does not see
    // "abc".
    SingleItemWrapper otherGroup("Ksid", std::string("group.a"));
    EXPECT_EQ(otherGroup.objectForKey(kXloginSecValueData), Bytes{});
    reopened.resetKeychainItem();
    EXPECT_EQ(SingleItemWrapper("Ksid", std::nullopt).objectForKey(kXloginSecValueData), Bytes{});
}

TEST(SingleItemWrapperTest, DamagedKeychainRecordReadsAsFreshItem) {
    // The bytes go under the service and name the wrapper itself looks up, so it meets a record it
    // cannot parse and must treat the item as absent.
    KeychainStore::shared().setData(bytesOf("not a record"), SingleItemWrapper::keychainService(), "Ksid");
    SingleItemWrapper item("Ksid", std::nullopt);
    EXPECT_FALSE(item.existsInKeychain());
    EXPECT_EQ(item.objectForKey(kXloginSecAttrAccount), Bytes{});
}

TEST(SafeSingleItemWrapperTest, MovesTheDocumentsFileIntoTheDataFolder) {
    std::filesystem::create_directories(Sandbox::documents());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path lookup moves it.
    std::ofstream(Sandbox::documents() / "Moved") << "x";
    std::string path = SafeSingleItemWrapper::dataSafeFilePathWithName("Moved");
    EXPECT_EQ(path, (Sandbox::library() / "XyloginConf" / "Moved").string());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(Sandbox::documents() / "Moved"));
}

TEST(SafeSingleItemWrapperTest, FileStoreWritesOnlyChangedValues) {
    SafeSingleItemWrapper store("Store", std::nullopt);
    EXPECT_FALSE(store.setFileStoreObject(std::nullopt, kXloginSecValueData));
    EXPECT_TRUE(store.setFileStoreObject(bytesOf("k1"), kXloginSecValueData));
    // Unlike setObject, setFileStoreObject also returns true for an unchanged value, so its result
    // cannot show whether a write took place. Deleting the file can: it stays gone after a second
    // "k1", and "k2" brings it back.
    std::filesystem::remove(store.filePath());
    EXPECT_TRUE(store.setFileStoreObject(bytesOf("k1"), kXloginSecValueData));
    EXPECT_FALSE(std::filesystem::exists(store.filePath()));  // unchanged: not written
    EXPECT_TRUE(store.setFileStoreObject(bytesOf("k2"), kXloginSecValueData));
    EXPECT_EQ(SafeSingleItemWrapper("Store", std::nullopt).fileStoreForKey(kXloginSecValueData), bytesOf("k2"));
}

TEST(SafeSingleItemWrapperTest, UnreadableFileStartsEmpty) {
    // The plist stops inside a key tag, so parsing fails and the store has to start without
    // values.
    std::ofstream(SafeSingleItemWrapper::dataSafeFilePathWithName("Broken")) << "<plist><dict><key>";
    SafeSingleItemWrapper store("Broken", std::nullopt);
    EXPECT_FALSE(store.fileStoreForKey(kXloginSecValueData));
}

TEST(XyloginKsidStoreTest, FirstInstallKeepsANewKeyInTheKeychainOnly) {
    Bytes key;
    {
        XyloginKsidStore store;
        auto k = store.tgtgtKeyFromKeyChain();
        ASSERT_TRUE(k);
        EXPECT_EQ(k->size(), 16u);
        key = *k;
        // The key lives under the account attribute, which must stay absent on the file side.
        EXPECT_FALSE(store.wrapper().fileStoreForKey(kXloginSecAttrAccount));
        EXPECT_EQ(store.ksidFromKeyChain(), Bytes{});  // the empty ksid of a fresh item
    }
    XyloginKsidStore again;
    EXPECT_EQ(again.tgtgtKeyFromKeyChain(), key);
    // The key never reaches the file beside the data it protects.
    std::ifstream file(again.wrapper().filePath(), std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(file)), {});
    // The search is for the attribute's name and not the key's bytes, so it finds an entry however
    // its value is encoded.
    EXPECT_EQ(contents.find(kXloginSecAttrAccount), std::string::npos);
}

// A keychain file that cannot be read gives a new ticket key, but the file
// holding the old one is set aside whole instead of being written over.
TEST(XyloginKsidStoreTest, AnUnreadableKeychainKeepsTheOldKeyAside) {
    const auto key = XyloginKsidStore().tgtgtKeyFromKeyChain();
    ASSERT_TRUE(key);
    ASSERT_EQ(::chmod(KeychainStore::filePath().c_str(), 0), 0);
    {
        OwnerPermissionsOnly asOwner;
        // Mode 0 does not stop root from reading, so the test goes on only if ordinary owner
        // permissions are in force.
        ASSERT_TRUE(asOwner.holds());
        const auto drawn = XyloginKsidStore().tgtgtKeyFromKeyChain();
        ASSERT_TRUE(drawn);
        EXPECT_NE(*drawn, *key);
    }
    auto& files = NSFileManager::defaultManager();
    const std::string aside = KeychainStore::filePath() + ".damaged";
    // The file set aside still has mode 0. Restoring 0600 makes it readable again, and the call
    // succeeds only if the file exists.
    ASSERT_EQ(::chmod(aside.c_str(), 0600), 0);
    // The file with the newly drawn key makes way, so that the old one can return and prove its
    // key intact.
    ASSERT_TRUE(files.removeItem(KeychainStore::filePath()));
    ASSERT_TRUE(files.moveItem(aside, KeychainStore::filePath()));
    EXPECT_EQ(XyloginKsidStore().tgtgtKeyFromKeyChain(), key);
}

TEST(XyloginKsidStoreTest, KeyLeftInTheFileMovesToTheKeychain) {
    // Exactly 16 bytes, the length of a drawn key, so the store adopts it instead of replacing it.
    Bytes oldKey = bytesOf("0123456789abcdef");
    SafeSingleItemWrapper("Ksid", std::nullopt).setFileStoreObject(oldKey, kXloginSecAttrAccount);
    XyloginKsidStore store;
    EXPECT_EQ(store.tgtgtKeyFromKeyChain(), oldKey);
    // A new wrapper loads the file again, which shows that the entry was removed on disk and not
    // just in memory.
    EXPECT_FALSE(SafeSingleItemWrapper("Ksid", std::nullopt).fileStoreForKey(kXloginSecAttrAccount));
}

TEST(XyloginKsidStoreTest, ShortKeyIsReplacedAndResetDrawsANewKey) {
    // This key has 15 bytes, one short of the 16 a ticket key needs.
    SingleItemWrapper("Ksid", std::nullopt).setObject(bytesOf("fifteen-bytes!!"), kXloginSecAttrAccount);
    Bytes first;
    {
        XyloginKsidStore store;
        first = store.tgtgtKeyFromKeyChain().value();
        EXPECT_NE(first, bytesOf("fifteen-bytes!!"));
        // A ksid is stored before the reset, so the empty ksid read at the end shows that the
        // reset cleared it.
        EXPECT_TRUE(store.setKsidToKeyChain(bytesOf("ksid-1")));
        store.resetKeyChain();
        EXPECT_FALSE(std::filesystem::exists(store.wrapper().filePath()));
    }
    XyloginKsidStore fresh;
    EXPECT_NE(fresh.tgtgtKeyFromKeyChain(), first);
    EXPECT_EQ(fresh.ksidFromKeyChain(), Bytes{});
}

TEST(XyloginKsidStoreTest, KsidOfAnEarlierInstallIsTakenFromTheKeychain) {
    SingleItemWrapper("Ksid", std::nullopt).setObject(bytesOf("old-ksid"), kXloginSecValueData);
    XyloginKsidStore store;
    EXPECT_EQ(store.ksidFromKeyChain(), bytesOf("old-ksid"));
    // Reading the ksid also copied it into the file, where a separate wrapper now finds it.
    EXPECT_EQ(SafeSingleItemWrapper("Ksid", std::nullopt).fileStoreForKey(kXloginSecValueData), bytesOf("old-ksid"));
}

}  // namespace
