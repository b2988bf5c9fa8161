#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "StorageTestSupport.h"
#include "core/BackgroundWork.h"
#include "core/Value.h"
#include "storage/BackgroundFileWriter.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"
#include "support/OwnerPermissionsOnly.h"

namespace {

namespace fs = std::filesystem;
using storagetest::readText;
using storagetest::writeText;

Ref<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

std::string preferencesFile() { return (Sandbox::preferences() / "com.wq.orvyn.plist").string(); }

// An account written to the preferences file, the store then let go of so
// that its next use reads the file again; the file's text.
std::string storedAccountFile() {
    auto d = defaults();
    d->setString("account", "open-5");
    EXPECT_TRUE(d->synchronize());
    EXPECT_TRUE(d->waitUntilWritten());
    std::string text = readText(preferencesFile());
    NSUserDefaults::resetStandardUserDefaults();
    return text;
}

TEST(NSUserDefaults, StoredValuesOverrideRegisteredOnes) {
    auto d = defaults();
    EXPECT_TRUE(d->objectForKey("UserAgent").is_null());
    d->registerDefaults({{"UserAgent", "orvyn"}, {"count", 3}});
    EXPECT_EQ(d->objectForKey("UserAgent"), "orvyn");

    d->setObject("UserAgent", "custom");
    EXPECT_EQ(d->objectForKey("UserAgent"), "custom");
    d->removeObject("UserAgent");
    EXPECT_EQ(d->objectForKey("UserAgent"), "orvyn");
    d->setObject("count", nullptr);  // null removes the stored value only
    EXPECT_EQ(d->integerForKey("count"), 3);

    // Registered values are never written to disk.
    ASSERT_TRUE(d->waitUntilWritten());
    auto onDisk = PropertyList::read(preferencesFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, Value::object());
    EXPECT_EQ(d->dictionaryRepresentation(), Value::parse(R"({"UserAgent": "orvyn", "count": 3})"));
}

TEST(NSUserDefaults, TypedGettersConvertLikeThePlatform) {
    struct Case {
        Value stored;
        std::int64_t integer;
        double real;
        bool boolean;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"12abc", 12, 12, true, "12abc"},
        {" 3.5", 3, 3.5, true, " 3.5"},
        {"YES", 0, 0, true, "YES"},
        {"no", 0, 0, false, "no"},
        {"0", 0, 0, false, "0"},
        {true, 1, 1, true, "1"},
        {7.9, 7, 7.9, true, "7.9"},
        {-5, -5, -5, true, "-5"},
        {Value::object(), 0, 0, false, std::nullopt},
        {Value::array({1}), 0, 0, false, std::nullopt},
        {nullptr, 0, 0, false, std::nullopt},
    };
    auto d = defaults();
    for (const auto& c : cases) {
        d->setObject("k", c.stored);
        SCOPED_TRACE(c.stored.dump());
        EXPECT_EQ(d->integerForKey("k"), c.integer);
        EXPECT_DOUBLE_EQ(d->doubleForKey("k"), c.real);
        EXPECT_EQ(d->boolForKey("k"), c.boolean);
        EXPECT_EQ(d->stringForKey("k"), c.text);
    }
}

TEST(NSUserDefaults, ContainersAndDataHaveTheirOwnGetters) {
    auto d = defaults();
    d->setDictionary("dict", {{"a", 1}});
    d->setArray("list", Value::array({"x", 2}));
    d->setData("blob", Bytes{1, 2, 3});
    d->setObject("when", PropertyList::dateValue(1500000000));

    EXPECT_EQ(d->dictionaryForKey("dict"), Value::parse(R"({"a": 1})"));
    EXPECT_EQ(d->arrayForKey("list"), Value::parse(R"(["x", 2])"));
    EXPECT_EQ(d->dataForKey("blob"), (Bytes{1, 2, 3}));
    // Wrong kinds read as absent; tagged dates and data are not dictionaries.
    EXPECT_TRUE(d->dictionaryForKey("list").is_null());
    EXPECT_TRUE(d->arrayForKey("dict").is_null());
    EXPECT_TRUE(d->dictionaryForKey("blob").is_null());
    EXPECT_TRUE(d->dictionaryForKey("when").is_null());
    EXPECT_FALSE(d->dataForKey("dict"));
    EXPECT_FALSE(d->dataForKey("missing"));
}

TEST(NSUserDefaults, EverySetIsOnDiskAndSurvivesAReload) {
    auto d = defaults();
    d->setString("name", "随纪");
    d->setInteger("big", 9007199254740993LL);
    d->setDouble("ratio", 0.1);
    d->setBool("flag", true);
    d->setData("blob", toBytes("archive"));
    d->setObject("when", PropertyList::dateValue(1500000000.25));
    d->setDictionary("nested", {{"list", Value::array({1, nullptr, 2})}, {"gone", nullptr}});
    const Value before = d->dictionaryRepresentation();

    // The file is written in the background: a binary property list in the preferences folder.
    EXPECT_EQ(d->filePath(), preferencesFile());
    ASSERT_TRUE(d->waitUntilWritten());
    EXPECT_TRUE(readText(preferencesFile()).starts_with("bplist00"));

    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(d->dictionaryRepresentation(), before);
    EXPECT_EQ(d->stringForKey("name"), "随纪");
    EXPECT_EQ(d->integerForKey("big"), 9007199254740993LL);
    EXPECT_EQ(d->doubleForKey("ratio"), 0.1);
    EXPECT_TRUE(d->boolForKey("flag"));
    EXPECT_EQ(d->dataForKey("blob"), toBytes("archive"));
    EXPECT_EQ(PropertyList::dateSeconds(d->objectForKey("when")), 1500000000.25);
    // Nulls inside containers have no stored form; memory agrees with the file.
    EXPECT_EQ(d->dictionaryForKey("nested"), Value::parse(R"({"list": [1, 2]})"));
    EXPECT_TRUE(d->synchronize());
}

TEST(NSUserDefaults, FollowsTheSandboxRoot) {
    auto d = defaults();
    d->registerDefaults({{"registered", true}});
    d->setInteger("launches", 4);
    const fs::path first = Sandbox::root();
    const fs::path second = first / "other-install";

    Sandbox::setRoot(second);
    EXPECT_TRUE(d->objectForKey("launches").is_null());
    EXPECT_TRUE(d->objectForKey("registered").is_null());
    d->setInteger("launches", 1);

    Sandbox::setRoot(first);
    EXPECT_EQ(d->integerForKey("launches"), 4);
    Sandbox::setRoot(second);
    EXPECT_EQ(d->integerForKey("launches"), 1);
    Sandbox::setRoot(first);
}

// Each damage is kept in a copy of its own: a later one never replaces an
// earlier one's copy.
TEST(NSUserDefaults, BrokenFileIsMovedAsideAndStoreStartsEmpty) {
    const struct {
        std::string contents;
        std::string aside;
    } broken[] = {
        {"not a property list", ".corrupt"},
        {std::string("bplist00\x00\x01", 10), ".corrupt-2"},
        {"<plist><array><string>a list, not a dictionary</string></array></plist>", ".corrupt-3"},
    };
    for (const auto& [contents, aside] : broken) {
        SCOPED_TRACE(contents);
        NSUserDefaults::resetStandardUserDefaults();
        writeText(preferencesFile(), contents);
        auto d = defaults();
        EXPECT_EQ(d->dictionaryRepresentation(), Value::object());
        EXPECT_FALSE(NSFileManager::defaultManager().fileExists(preferencesFile()));
        EXPECT_EQ(readText(preferencesFile() + aside), contents);
        EXPECT_EQ(readText(preferencesFile() + ".corrupt"), broken[0].contents) << "the first copy is kept";

        d->setBool("recovered", true);
        NSUserDefaults::resetStandardUserDefaults();
        EXPECT_TRUE(d->boolForKey("recovered"));
        fs::remove(preferencesFile());
    }
}

unsigned permissionsOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 07777;
}

// The copy set aside keeps the mode it had; its owner reads it back.
std::string asideText(const std::string& aside) {
    EXPECT_EQ(::chmod(aside.c_str(), 0600), 0) << aside;
    return readText(aside);
}

// A file that is there but cannot be read is no missing one: it is moved
// aside whole, like a broken one, and the store starts empty.
TEST(NSUserDefaults, AnUnreadableFileIsMovedAsideWhole) {
    const std::string before = storedAccountFile();
    ASSERT_FALSE(before.empty());
    auto d = defaults();
    ASSERT_EQ(::chmod(preferencesFile().c_str(), 0), 0);
    {
        OwnerPermissionsOnly asOwner;
        ASSERT_TRUE(asOwner.holds());
        EXPECT_EQ(d->dictionaryRepresentation(), Value::object());
    }
    EXPECT_FALSE(NSFileManager::defaultManager().fileExists(preferencesFile()));
    EXPECT_EQ(asideText(preferencesFile() + ".corrupt"), before);

    d->setBool("recovered", true);
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_TRUE(d->boolForKey("recovered"));
    EXPECT_FALSE(d->stringForKey("account"));
}

// With its folder at 000 the file can be neither read nor moved aside, so the
// store reads as empty; the next write gives the folder back to its owner
// (0700), moves the file aside whole (never over it) and writes.
TEST(NSUserDefaults, AFileInAFolderAt000IsMovedAsideWholeByTheNextWrite) {
    const std::string before = storedAccountFile();
    ASSERT_FALSE(before.empty());
    auto d = defaults();
    const std::string folder = Sandbox::preferences().string();
    ASSERT_EQ(::chmod(folder.c_str(), 0), 0);
    {
        OwnerPermissionsOnly asOwner;
        ASSERT_TRUE(asOwner.holds());
        EXPECT_EQ(d->dictionaryRepresentation(), Value::object());
        d->setString("later", "written");
        EXPECT_TRUE(d->synchronize());
        EXPECT_TRUE(d->waitUntilWritten());
        EXPECT_EQ(permissionsOf(folder), 0700u);
    }
    EXPECT_EQ(asideText(preferencesFile() + ".corrupt"), before);
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(d->stringForKey("later"), "written");
    EXPECT_FALSE(d->stringForKey("account"));
}

// The launch's values whatever the preferences folder allows: at 000 with
// nothing in it, the first write gives it back to its owner and stores them
// (nothing is set aside); inside a Library that cannot be written, they stay
// in memory and the first write that can stores them.
TEST(NSUserDefaults, TheLaunchsValuesAreWrittenOnceTheFolderCanBeUsed) {
    struct Case {
        const char* install;
        bool libraryLocked;  // else the preferences folder is at 000, empty
    };
    const auto root = Sandbox::root();
    for (const Case& c : {Case{"empty-folder-at-000", false}, Case{"library-read-only", true}}) {
        SCOPED_TRACE(c.install);
        Sandbox::setRoot(root / c.install);
        NSUserDefaults::resetStandardUserDefaults();
        auto d = defaults();
        const std::string locked = (c.libraryLocked ? Sandbox::library() : Sandbox::preferences()).string();
        if (c.libraryLocked) fs::remove(Sandbox::preferences());
        ASSERT_EQ(::chmod(locked.c_str(), c.libraryLocked ? 0500 : 0), 0);
        {
            OwnerPermissionsOnly asOwner;
            ASSERT_TRUE(asOwner.holds());
            d->setString("launch", "set in the launch");
            EXPECT_EQ(d->synchronize(), !c.libraryLocked);
            EXPECT_TRUE(d->waitUntilWritten());
            EXPECT_EQ(d->stringForKey("launch"), "set in the launch");
        }
        ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);
        d->setInteger("later", 7);
        ASSERT_TRUE(d->synchronize());
        ASSERT_TRUE(d->waitUntilWritten());
        EXPECT_FALSE(NSFileManager::defaultManager().fileExists(preferencesFile() + ".corrupt"));
        NSUserDefaults::resetStandardUserDefaults();
        EXPECT_EQ(d->stringForKey("launch"), "set in the launch");
        EXPECT_EQ(d->integerForKey("later"), 7);
    }
    Sandbox::setRoot(root);
    NSUserDefaults::resetStandardUserDefaults();
}

TEST(NSUserDefaults, UnstorableValueIsDroppedWithoutBlockingLaterWrites) {
    auto d = defaults();
    d->setString("keep", "old");
    d->setObject("keep", Value{{"bad", std::nan("")}});
    EXPECT_EQ(d->objectForKey("keep"), "old");
    d->setObject("fresh", std::string("nul\0inside", 10));
    EXPECT_TRUE(d->objectForKey("fresh").is_null());
    // A text cut inside a character: once written, the whole file was
    // unreadable at the next start and every value went with it.
    d->setString("cut", "\xe5\x90");
    EXPECT_TRUE(d->objectForKey("cut").is_null());
    d->setInteger("later", 1);

    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(d->objectForKey("keep"), "old");
    EXPECT_EQ(d->integerForKey("later"), 1);
    EXPECT_FALSE(NSFileManager::defaultManager().fileExists(d->filePath() + ".corrupt"));
}

TEST(NSUserDefaults, FileIsNamedAfterTheMainBundleIdentifier) {
    const std::string mainPath = NSBundle::mainBundle()->bundlePath();
    struct Case {
        std::string info;  // Info.plist contents; empty: none
        std::string file;
    };
    const Case cases[] = {
        {R"({"CFBundleIdentifier": "com.example.other"})", "com.example.other.plist"},
        {R"({"CFBundleIdentifier": "../escape"})", "com.wq.orvyn.plist"},
        {"", "com.wq.orvyn.plist"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string bundle = (Sandbox::root() / ("Main" + std::to_string(n++))).string();
        fs::create_directories(bundle);
        if (!c.info.empty()) {
            ASSERT_TRUE(PropertyList::write(bundle + "/Info.plist", Value::parse(c.info)));
        }
        NSBundle::setMainBundlePath(bundle);
        NSUserDefaults::resetStandardUserDefaults();
        EXPECT_EQ(defaults()->filePath(), (Sandbox::preferences() / c.file).string());
    }
    NSBundle::setMainBundlePath(mainPath);
    NSUserDefaults::resetStandardUserDefaults();
}

TEST(NSUserDefaults, SynchronizedValuesReachTheFileInOrder) {
    auto d = defaults();
    for (int i = 1; i <= 20; ++i) {
        d->setInteger("step", i);
        EXPECT_TRUE(d->synchronize());
        // Read at once, from memory.
        EXPECT_EQ(d->integerForKey("step"), i);
    }
    d->setString("after", "set after the last synchronize");
    // Another instance on the same file reads what was handed over, without
    // waiting for anything itself.
    auto other = New<NSUserDefaults>();
    EXPECT_EQ(other->integerForKey("step"), 20);
    EXPECT_EQ(other->stringForKey("after"), "set after the last synchronize");
    ASSERT_TRUE(d->waitUntilWritten());
    auto onDisk = PropertyList::read(preferencesFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, Value::parse(R"({"step": 20, "after": "set after the last synchronize"})"));
}

TEST(NSUserDefaults, ExitWaitsForTheLastSynchronize) {
    auto d = defaults();
    d->setBool("loggedIn", true);
    EXPECT_TRUE(d->synchronize());
    // What the simulator waits for before it leaves.
    ASSERT_TRUE(BackgroundWork::waitUntilIdleButTransfers(std::chrono::seconds(10)));
    auto onDisk = PropertyList::read(preferencesFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->value("loggedIn", false), true);
}

TEST(NSUserDefaults, FailedWriteIsReportedToTheNextSynchronize) {
    auto d = defaults();
    d->setInteger("n", 0);
    ASSERT_TRUE(d->waitUntilWritten());
    // A folder where the file belongs: every replace of it fails.
    fs::remove(preferencesFile());
    fs::create_directories(preferencesFile());

    d->setInteger("n", 1);
    EXPECT_FALSE(d->waitUntilWritten());
    EXPECT_TRUE(d->waitUntilWritten());  // reported once
    EXPECT_EQ(d->integerForKey("n"), 1);  // memory keeps it

    d->setInteger("n", 2);
    ASSERT_TRUE(BackgroundWork::waitUntilIdleButTransfers(std::chrono::seconds(10)));
    EXPECT_FALSE(d->synchronize());       // the set's write failed
    EXPECT_FALSE(d->waitUntilWritten());  // and so did the synchronize's own

    fs::remove(preferencesFile());
    EXPECT_TRUE(d->synchronize());
    EXPECT_TRUE(d->waitUntilWritten());
    auto onDisk = PropertyList::read(preferencesFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->value("n", 0), 2);
}

TEST(NSUserDefaults, ConcurrentWritersLoseNothing) {
    auto d = defaults();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([d, t] {
            for (int i = 0; i < 5; ++i) {
                d->setInteger("w" + std::to_string(t) + "-" + std::to_string(i), i);
                d->integerForKey("w0-0");
            }
        });
    }
    for (auto& writer : writers) writer.join();
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(d->dictionaryRepresentation().size(), 20u);
    EXPECT_EQ(d->integerForKey("w3-4"), 4);
}

}  // namespace
