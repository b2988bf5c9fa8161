// Object caches, the keychain stand-in and reachability.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "network/Reachability.h"
#include "network/cache/ObjectCache.h"
#include "network/keychain/KeychainStore.h"
#include "storage/NSFileManager.h"
#include "support/OwnerPermissionsOnly.h"
#include "support/TestEnvironment.h"

namespace {

// Gives the permission bits without the file type. A path that cannot be examined gives 0, so a
// missing file fails the checks for 0600 and 0700 below.
unsigned permissions(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(ObjectCacheTest, NamedCachesAreDistinctAndKeepTheirValues) {
    auto& temporary = ObjectCache::named("local.cache.temporary");
    auto& permanent = ObjectCache::named("local.cache.permanentCache");
    // The addresses are compared, since asking twice for a name must give the same object and not
    // an equal copy.
    EXPECT_EQ(&temporary, &ObjectCache::named("local.cache.temporary"));
    EXPECT_NE(&temporary, &permanent);

    temporary.setObject(Value::parse(R"(["new", "old"])"), "local.search.history");
    EXPECT_EQ(ObjectCache::named("local.cache.temporary").objectForKey("local.search.history"),
              Value::parse(R"(["new", "old"])"));
    EXPECT_FALSE(permanent.objectForKey("local.search.history"));
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the path begins with the caches folder.
    EXPECT_EQ(temporary.diskPath().rfind(Sandbox::caches().string(), 0), 0u);
}

TEST(ObjectCacheTest, ValuesComeBackFromDiskAfterARestart) {
    auto& cache = ObjectCache::named("local.cache.temporary");
    cache.setObject(Value{{"a", 1}}, "k");
    // Another install drops the memory part; coming back reads the disk.
    const auto root = Sandbox::root();
    Sandbox::setRoot(root / "elsewhere");
    EXPECT_FALSE(cache.objectForKey("k"));
    Sandbox::setRoot(root);
    EXPECT_EQ(cache.objectForKey("k"), (Value{{"a", 1}}));
}

TEST(ObjectCacheTest, NullRemovesAndRemoveAllEmptiesTheCache) {
    auto& cache = ObjectCache::named("local.cache.permanentCache");
    cache.setObject("x", "one");
    cache.setObject(2, "two");
    // Storing a null value under an existing key removes the entry. The other key must survive
    // that.
    cache.setObject(Value(), "one");
    EXPECT_FALSE(cache.containsObjectForKey("one"));
    EXPECT_TRUE(cache.containsObjectForKey("two"));
    cache.removeAllObjects();
    EXPECT_FALSE(cache.containsObjectForKey("two"));
}

TEST(ObjectCacheTest, ADamagedFileReadsAsAbsent) {
    auto& cache = ObjectCache::named("damage.test");
    cache.setObject("value", "k");
    const auto root = Sandbox::root();
    Sandbox::setRoot(root / "other");
    EXPECT_FALSE(cache.objectForKey("k"));  // another install: the memory part is dropped
    Sandbox::setRoot(root);
    const auto names = NSFileManager::defaultManager().contentsOfDirectory(cache.diskPath());
    // One object was stored, so the single file in the folder must be its entry and the test need
    // not know how it is named.
    ASSERT_TRUE(names && names->size() == 1);
    // The file is replaced behind the cache's back with text that does not parse. The lookup must
    // then report nothing instead of failing.
    NSFileManager::defaultManager().writeAtomically(cache.diskPath() + "/" + names->front(), toBytes("{broken"));
    EXPECT_FALSE(cache.objectForKey("k"));
}

TEST(ObjectCacheTest, DamagedEntriesReadAsAbsent) {
    auto& cache = ObjectCache::named("damage.entries");
    // An entry's file is named by the MD5 of its key, so writing to this path plants a file that
    // the cache takes for the entry of "k".
    const std::string path = cache.diskPath() + "/" + Crypto::md5Hex("k");
    // The key must be present and a string, the value must be present, and the top level must be
    // an object. 1e400 is too large for a double, and the last text nests arrays 5000 deep, which
    // must be turned down without exhausting the stack.
    const std::vector<std::string> damaged = {
        R"({"key": 5, "value": 1})",
        R"({"key": null, "value": 1})",
        R"({"key": ["k"], "value": 1})",
        R"({"key": {"k": 1}, "value": 1})",
        R"({"value": 1})",
        R"({"key": "k"})",
        R"({"key": "k", "value": 1e400})",
        R"(["k", 1])",
        "{\"key\": \"k\", \"value\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        cache.removeAllObjects();  // also the memory part
        // The folder is created again because the cache has just been emptied and the planted file
        // needs a place to go.
        ASSERT_TRUE(NSFileManager::defaultManager().createDirectory(cache.diskPath(), true));
        ASSERT_TRUE(NSFileManager::defaultManager().writeAtomically(path, toBytes(text)));
        EXPECT_FALSE(cache.objectForKey("k"));
        // Both lookups must agree: a file that exists but cannot be used does not count as
        // containing the key.
        EXPECT_FALSE(cache.containsObjectForKey("k"));
    }
    // The last damaged file is still in place here, so this stores over it before the cache is
    // emptied.
    cache.setObject("good", "k");
    cache.removeAllObjects();
    EXPECT_FALSE(cache.objectForKey("k"));
}

TEST(KeychainStoreTest, KeepsItemsByServiceAndAccountInAnOwnerOnlyFile) {
    auto& keychain = KeychainStore::shared();
    EXPECT_FALSE(keychain.dataForAccount("login", "ksid"));
    // The zero byte and 255 show that data is kept as raw bytes, not as text that might end early
    // or need a valid encoding.
    ASSERT_TRUE(keychain.setData(Bytes{0, 1, 2, 255}, "login", "ksid"));
    ASSERT_TRUE(keychain.setString("secret", "login", "key"));
    // The same account name under a second service is a separate item. The change and the removal
    // under "login" below must leave it alone.
    ASSERT_TRUE(keychain.setString("other", "share", "key"));
    EXPECT_EQ(keychain.dataForAccount("login", "ksid"), (Bytes{0, 1, 2, 255}));
    EXPECT_EQ(keychain.stringForAccount("login", "key"), "secret");
    // Accounts come back in the order they were stored; sorted by name, "key" would come before
    // "ksid".
    EXPECT_EQ(keychain.accounts("login"), (std::vector<std::string>{"ksid", "key"}));

    ASSERT_TRUE(keychain.setString("changed", "login", "key"));
    EXPECT_EQ(keychain.stringForAccount("login", "key"), "changed");
    ASSERT_TRUE(keychain.removeItem("login", "key"));
    EXPECT_FALSE(keychain.stringForAccount("login", "key"));
    EXPECT_EQ(keychain.stringForAccount("share", "key"), "other");

    EXPECT_EQ(permissions(KeychainStore::filePath()), 0600u);
    EXPECT_EQ(permissions(KeychainStore::folderPath()), 0700u);
    EXPECT_EQ(KeychainStore::filePath().rfind(Sandbox::library().string(), 0), 0u);
    const auto contents = NSFileManager::defaultManager().contentsAtPath(KeychainStore::filePath());
    EXPECT_EQ(toString(*contents).find("secret"), std::string::npos);  // removed items are gone from the file
}

TEST(KeychainStoreTest, TheDeviceUUIDIsMadeOncePerInstall) {
    auto& keychain = KeychainStore::shared();
    const std::string uuid = keychain.deviceUUID();
    // The text form of a UUID has 32 hex digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(keychain.deviceUUID(), uuid);
    // The id is an ordinary keychain item, so it can be read by service and account as well.
    EXPECT_EQ(keychain.stringForAccount("device", "uuid"), uuid);

    const auto root = Sandbox::root();
    // A different sandbox root stands for another install, with a keychain file of its own and so
    // a new id.
    Sandbox::setRoot(root / "second-install");
    const std::string other = keychain.deviceUUID();
    EXPECT_NE(other, uuid);
    Sandbox::setRoot(root);
    // Back at the first root the first id returns, so making the second one did not replace it.
    EXPECT_EQ(keychain.deviceUUID(), uuid);
}

// A second damage gets a copy of its own: the first one's stays.
TEST(KeychainStoreTest, ADamagedFileIsMovedAsideNotOverwritten) {
    auto& files = NSFileManager::defaultManager();
    // The contents fail in three ways: no JSON at all, items that are not a list, and a list at
    // the top level. The rounds build on each other, since earlier copies stay in the folder, so
    // the order of the entries fixes the suffix each one expects.
    const struct {
        const char* contents;
        const char* aside;
    } damages[] = {{"not json", ".damaged"}, {"{\"items\": 7}", ".damaged-2"}, {"[]", ".damaged-3"}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.contents);
        ASSERT_TRUE(files.createDirectory(KeychainStore::folderPath(), true));
        ASSERT_TRUE(files.writeAtomically(KeychainStore::filePath(), toBytes(damage.contents)));
        EXPECT_FALSE(KeychainStore::shared().stringForAccount("a", "b"));
        // Writing to a damaged keychain must succeed and start a new file, with the old contents
        // kept under the suffix checked below.
        ASSERT_TRUE(KeychainStore::shared().setString("v", "a", "b"));
        EXPECT_EQ(KeychainStore::shared().stringForAccount("a", "b"), "v");
        EXPECT_EQ(toString(*files.contentsAtPath(KeychainStore::filePath() + damage.aside)), damage.contents);
        // In the first round this repeats the check above. In later rounds it shows that the first
        // copy was not overwritten.
        EXPECT_EQ(toString(*files.contentsAtPath(KeychainStore::filePath() + ".damaged")), "not json");
    }
}

TEST(KeychainStoreTest, AFolderInPlaceOfTheFileIsMovedAsideAndTheDeviceIdIsStored) {
    auto& files = NSFileManager::defaultManager();
    // Creating a folder below the file's path turns the path itself into a folder, which can be
    // neither read nor replaced like a file.
    ASSERT_TRUE(files.createDirectory(KeychainStore::filePath() + "/inside", true));
    auto& keychain = KeychainStore::shared();
    EXPECT_FALSE(keychain.stringForAccount("device", "uuid"));
    const std::string uuid = keychain.deviceUUID();
    EXPECT_EQ(keychain.stringForAccount("device", "uuid"), uuid) << "stored, not only handed out";
    ASSERT_TRUE(keychain.setString("v", "a", "b"));
    EXPECT_EQ(keychain.stringForAccount("a", "b"), "v");
    bool isFolder = false;
    // The call fills isFolder before the right side of && reads it, so the order of the two
    // matters.
    EXPECT_TRUE(files.fileExists(KeychainStore::filePath() + ".damaged/inside", isFolder) && isFolder)
        << "the folder is kept aside, not deleted";
}

// A keychain that cannot be read (the file, or the folder, at mode 000)
// reads as empty; the next write moves the file aside whole, with the device
// id, the session ids and the login library's ticket key in it, instead of
// replacing it. The folder is the owner's again after that write.
TEST(KeychainStoreTest, AnUnreadableFileOrFolderIsMovedAsideNotOverwritten) {
    struct Case {
        const char* install;
        bool folder;  // the folder made unreadable, else the file
    };
    const auto root = Sandbox::root();
    for (const Case& c : {Case{"file-at-000", false}, Case{"folder-at-000", true}}) {
        SCOPED_TRACE(c.install);
        Sandbox::setRoot(root / c.install);  // an install of its own: a device id of its own
        auto& files = NSFileManager::defaultManager();
        auto& keychain = KeychainStore::shared();
        const std::string uuid = keychain.deviceUUID();
        ASSERT_TRUE(keychain.setString("s-1", "sid", "open-1"));
        ASSERT_TRUE(keychain.setData(Bytes{1, 2, 3}, "login", "ticket-key"));
        // The bytes are kept from before the lock, to compare with the file that was moved aside.
        const auto before = files.contentsAtPath(KeychainStore::filePath());
        ASSERT_TRUE(before);

        // Mode 0 takes every right from the owner too. With the folder locked, the file inside
        // keeps its own mode but cannot be reached.
        ASSERT_EQ(::chmod((c.folder ? KeychainStore::folderPath() : KeychainStore::filePath()).c_str(), 0), 0);
        {
            // Mode bits do not stop a process running as root, so the locked state means something
            // only while this guard holds. The block limits it to the checks that need it.
            OwnerPermissionsOnly asOwner;
            ASSERT_TRUE(asOwner.holds());
            EXPECT_FALSE(keychain.stringForAccount("device", "uuid"));
            EXPECT_TRUE(keychain.accounts("sid").empty());
            ASSERT_TRUE(keychain.setString("s-2", "sid", "open-2"));
            // The new file starts without the old sessions; "open-1" is now in the file moved
            // aside.
            EXPECT_EQ(keychain.accounts("sid"), std::vector<std::string>{"open-2"});
            // The id already handed out is the one the new file keeps.
            EXPECT_EQ(keychain.stringForAccount("device", "uuid"), uuid);
            EXPECT_EQ(keychain.deviceUUID(), uuid);
            // The write must leave both modes as for a new keychain, whichever of the two was
            // locked.
            EXPECT_EQ(permissions(KeychainStore::folderPath()), 0700u);
            EXPECT_EQ(permissions(KeychainStore::filePath()), 0600u);
        }
        const std::string aside = KeychainStore::filePath() + ".damaged";
        // In the file case the moved file may still be at mode 000, so it is opened up before it
        // is read.
        ASSERT_EQ(::chmod(aside.c_str(), 0600), 0);
        EXPECT_EQ(files.contentsAtPath(aside), before) << "kept whole";
        // Put back, the kept file gives every item again.
        ASSERT_TRUE(files.removeItem(KeychainStore::filePath()));
        ASSERT_TRUE(files.moveItem(aside, KeychainStore::filePath()));
        // These reads must come from the file just put back: "open-1" and the ticket key are not
        // in the one it replaces.
        EXPECT_EQ(keychain.stringForAccount("device", "uuid"), uuid);
        EXPECT_EQ(keychain.stringForAccount("sid", "open-1"), "s-1");
        EXPECT_EQ(keychain.dataForAccount("login", "ticket-key"), (Bytes{1, 2, 3}));
    }
    Sandbox::setRoot(root);
}

// The ids handed out stay the same for the launch whatever the keychain's
// folder allows: at 000 with nothing in it (the first write gives it back to
// its owner and stores them), or inside a Library that cannot be written
// (kept in memory; the first write that succeeds later stores them).
TEST(KeychainStoreTest, HandedOutIdsStayTheSameWhenTheFolderCannotBeUsed) {
    struct Case {
        const char* install;
        bool libraryLocked;  // else the keychain folder is at 000, empty
        bool storedAtOnce;
    };
    const auto root = Sandbox::root();
    for (const Case& c : {Case{"empty-folder-at-000", false, true}, Case{"library-read-only", true, false}}) {
        SCOPED_TRACE(c.install);
        Sandbox::setRoot(root / c.install);
        auto& files = NSFileManager::defaultManager();
        auto& keychain = KeychainStore::shared();
        // With the library locked, only the Library folder is made here. The keychain folder is
        // left out, so that storing an id would first have to create it.
        ASSERT_TRUE(files.createDirectory(c.libraryLocked ? Sandbox::library().string() : KeychainStore::folderPath(),
                                          true));
        const std::string locked = c.libraryLocked ? Sandbox::library().string() : KeychainStore::folderPath();
        // 0500 lets the owner list and enter the folder but create nothing in it; 0 allows nothing
        // at all.
        ASSERT_EQ(::chmod(locked.c_str(), c.libraryLocked ? 0500 : 0), 0);
        std::string uuid, shared;
        {
            OwnerPermissionsOnly asOwner;
            ASSERT_TRUE(asOwner.holds());
            uuid = keychain.deviceUUID();
            shared = keychain.sharedDeviceIdentifier();
            EXPECT_EQ(keychain.deviceUUID(), uuid);
            EXPECT_EQ(keychain.sharedDeviceIdentifier(), shared) << "a second id made in the same launch";
            // Reading the item back tells whether the id reached the file. It did when the write
            // could reopen the keychain folder, and did not when the Library refused it.
            EXPECT_EQ(keychain.stringForAccount("device", "uuid").has_value(), c.storedAtOnce);
        }
        ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);
        if (!c.storedAtOnce) {
            // An unrelated item is stored on purpose: this write must also save the two ids that
            // were held in memory until now.
            ASSERT_TRUE(keychain.setString("v", "a", "b"));
        }
        EXPECT_EQ(keychain.stringForAccount("device", "uuid"), uuid);
        EXPECT_EQ(keychain.stringForAccount("device.shared", "id"), shared);
        // There was no earlier file to keep in either case, so nothing may have been moved aside.
        EXPECT_FALSE(files.fileExists(KeychainStore::filePath() + ".damaged"));
    }
    Sandbox::setRoot(root);
}

TEST(KeychainStoreTest, AFileWithAnyMalformedItemReadsAsEmptyAndIsMovedAside) {
    auto& files = NSFileManager::defaultManager();
    auto& keychain = KeychainStore::shared();
    // The data field is base64, and "dg==" is the "v" that the last check of this test reads back.
    const std::string good = R"({"service": "a", "account": "b", "data": "dg=="})";
    // Several texts put a good item beside a bad one: one malformed item makes the whole file
    // count as damaged, and the good one is not salvaged. The same goes for an overflowing number
    // in an extra field and for arrays nested 3000 deep.
    const std::vector<std::string> damaged = {
        R"({"version": 1, "items": [3]})",
        R"({"version": 1, "items": [)" + good + R"(, "item"]})",
        R"({"version": 1, "items": [)" + good + R"(, null]})",
        R"({"version": 1, "items": [{"service": 1, "account": "b", "data": "dg=="}]})",
        R"({"version": 1, "items": [{"service": "a", "account": null, "data": "dg=="}]})",
        R"({"version": 1, "items": [{"service": "a", "account": "b", "data": 118}]})",
        R"({"version": 1, "items": [{"service": "a", "account": "b"}]})",
        R"({"version": 1, "items": [{"service": "a", "account": "b", "data": "dg==", "n": 1e400}]})",
        R"({"version": 1, "items": {"service": "a"}})",
        R"([)" + good + "]",
        "{\"items\": [" + good + ", " + std::string(3000, '[') + std::string(3000, ']') + "]}",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text.substr(0, 80));
        // The previous round's copy is removed, so this round's lands at ".damaged" again and not
        // at a numbered name.
        files.removeItem(KeychainStore::filePath() + ".damaged");
        ASSERT_TRUE(files.createDirectory(KeychainStore::folderPath(), true));
        ASSERT_TRUE(files.writeAtomically(KeychainStore::filePath(), toBytes(text)));
        EXPECT_FALSE(keychain.dataForAccount("a", "b"));
        EXPECT_TRUE(keychain.accounts("a").empty());
        // Removing an item that is not there counts as success, even while the file is damaged.
        EXPECT_TRUE(keychain.removeItem("a", "b"));
        ASSERT_TRUE(keychain.setString("new", "a", "c"));
        // "b" from the good item must not turn up beside "c", as the new file takes nothing over
        // from the damaged one.
        EXPECT_EQ(keychain.accounts("a"), (std::vector<std::string>{"c"}));
        EXPECT_EQ(toString(*files.contentsAtPath(KeychainStore::filePath() + ".damaged")), text);
    }
    // The same item well formed is read.
    ASSERT_TRUE(files.writeAtomically(KeychainStore::filePath(), toBytes(R"({"version": 1, "items": [)" + good + "]}")));
    // This guards against the cases above passing because the good item itself was unreadable.
    EXPECT_EQ(keychain.stringForAccount("a", "b"), "v");
}

TEST(ReachabilityTest, StartsReachableAndAnnouncesChanges) {
    auto monitor = Reachability::shared();
    EXPECT_TRUE(monitor->isReachable());
    EXPECT_TRUE(monitor->isReachableViaWiFi());

    std::vector<int> heard;
    NSNotificationCenter::defaultCenter().addObserver(this, kReachabilityChangedNotification,
                                                      [&](const NSNotification& n) {
                                                          EXPECT_EQ(n.object(), monitor);
                                                          heard.push_back(n.userInfo()["status"].get<int>());
                                                      });
    monitor->setStatus(NetworkStatus::NotReachable);
    // Setting the status it already has announces nothing, so `heard` holds a single 0 when it is
    // first compared.
    monitor->setStatus(NetworkStatus::NotReachable);
    EXPECT_FALSE(monitor->isReachable());
    // join() makes sure the change has been made before the check, so what is still open is its
    // delivery on the main thread.
    std::thread([&] { monitor->setStatus(NetworkStatus::ReachableViaWWAN); }).join();
    EXPECT_EQ(heard, (std::vector<int>{0}));  // the other thread's change arrives on the main thread
    // Runs what the other thread left queued on the main loop, which is when the observer hears of
    // the change.
    RunLoop::main().runDue();
    // The numbers are the status values as sent: 0 for NotReachable, then 2 for ReachableViaWWAN.
    EXPECT_EQ(heard, (std::vector<int>{0, 2}));
    EXPECT_TRUE(monitor->isReachableViaWWAN());
}

}  // namespace
