/*
 * Tests image caching in memory and on disk, and the recognition of picture formats by their
 * leading bytes. The memory part evicts by recency under a cost and a count limit; the disk part
 * outlives it, refills it on a read, and is cleaned by age and then by size. Where the files lie
 * depends on the process-wide Sandbox root, so a test that moves the root has to put it back.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/Sandbox.h"
#include "network/cache/ImageCache.h"
#include "network/cache/ImageFormat.h"
#include "network/cache/LRUMemoryCache.h"
#include "storage/NSFileManager.h"

namespace {

ImageData bytesOf(std::size_t size, char fill) { return std::make_shared<const Bytes>(size, static_cast<std::uint8_t>(fill)); }

// System clock and not steady clock, because the result is used to date files.
double wallClockNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TEST(LRUMemoryCacheTest, EvictsLeastRecentlyUsedPastCostOrCount) {
    LRUMemoryCache<int> cache;
    cache.setCostLimit(100);
    cache.set("a", 1, 40);
    cache.set("b", 2, 40);
    ASSERT_TRUE(cache.get("a"));  // a is now more recent than b
    // The cost would reach 120, over the limit of 100, so the least recently used entry goes and
    // 80 remains.
    cache.set("c", 3, 40);
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_TRUE(cache.contains("c"));
    EXPECT_EQ(cache.totalCost(), 80u);

    cache.set("huge", 4, 101);  // costlier than the whole limit: not kept
    EXPECT_FALSE(cache.contains("huge"));
    // 80 less the old 40 plus the new 10 gives 50. The write also makes a more recent than c,
    // which is why a survives the count limit below.
    cache.set("a", 5, 10);  // replacing updates the cost
    EXPECT_EQ(cache.totalCost(), 50u);

    cache.setCountLimit(1);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_TRUE(cache.contains("a"));
}

class ImageCacheTest : public ::testing::Test {
protected:
    ImageCache cache{"test"};
};

TEST_F(ImageCacheTest, MemoryStaysUnderItsCostLimit) {
    cache.setMaxMemoryCost(10 * 1024);
    // Three images of 3 KiB take 9 KiB and a fourth would make 12, over the limit of 10, so only
    // the last three stay.
    for (int i = 0; i < 6; ++i) cache.storeImageData(bytesOf(3 * 1024, 'x'), "http://img/" + std::to_string(i), false);
    EXPECT_LE(cache.memoryCost(), 10u * 1024);
    EXPECT_EQ(cache.memoryCount(), 3u);
    EXPECT_FALSE(cache.imageDataFromMemoryCache("http://img/0"));
    EXPECT_TRUE(cache.imageDataFromMemoryCache("http://img/5"));
}

TEST_F(ImageCacheTest, DiskEntriesOutliveTheMemoryAndReturnToIt) {
    cache.storeImageData(bytesOf(500, 'p'), "http://img/a.png");
    EXPECT_TRUE(cache.diskImageExists("http://img/a.png"));
    // rfind with position 0 is a prefix test: the file has to lie under the sandbox's caches
    // directory.
    EXPECT_EQ(cache.diskPathForKey("http://img/a.png").rfind(Sandbox::caches().string(), 0), 0u);
    cache.clearMemory();
    EXPECT_FALSE(cache.imageDataFromMemoryCache("http://img/a.png"));
    EXPECT_TRUE(cache.imageExists("http://img/a.png"));
    auto data = cache.imageDataFromDiskCache("http://img/a.png");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 500u);
    // Reading from disk has put the image back into memory.
    EXPECT_TRUE(cache.imageDataFromMemoryCache("http://img/a.png"));

    cache.removeImage("http://img/a.png");
    EXPECT_FALSE(cache.imageExists("http://img/a.png"));
}

TEST_F(ImageCacheTest, AnotherInstallStartsWithAnEmptyMemory) {
    cache.storeImageData(bytesOf(10, 'm'), "k", false);
    const auto root = Sandbox::root();
    Sandbox::setRoot(root / "other-install");
    EXPECT_EQ(cache.memoryCount(), 0u);
    EXPECT_FALSE(cache.imageExists("k"));
    // The root is shared by the process, so later tests would otherwise run in the other install.
    Sandbox::setRoot(root);
}

TEST_F(ImageCacheTest, CleaningTheDiskDropsExpiredThenOldestEntries) {
    auto& files = NSFileManager::defaultManager();
    const double now = wallClockNow();
    const char* keys[] = {"old", "a", "b", "c"};
    const double ages[] = {8 * 24 * 3600.0, 300, 200, 100};
    for (int i = 0; i < 4; ++i) {
        cache.storeImageData(bytesOf(1000, 'd'), keys[i]);
        // Backdated after storing, since the write itself gives the file the current time.
        ASSERT_TRUE(files.setAttributes({now - ages[i], std::nullopt}, cache.diskPathForKey(keys[i])));
    }
    cache.cleanDisk();
    EXPECT_FALSE(cache.diskImageExists("old"));
    EXPECT_EQ(cache.diskCount(), 3u);

    // Three files make 3000 bytes, over 2500, so the target is 1250: removing a leaves 2000,
    // removing b leaves 1000, and c stays.
    cache.setMaxDiskSize(2500);  // over it: oldest go until half the limit is reached
    cache.cleanDisk();
    EXPECT_FALSE(cache.diskImageExists("a"));
    EXPECT_FALSE(cache.diskImageExists("b"));
    EXPECT_TRUE(cache.diskImageExists("c"));
    EXPECT_EQ(cache.diskSize(), 1000u);

    cache.clearDisk();
    EXPECT_EQ(cache.diskCount(), 0u);
}

TEST(ImageFormatTest, RecognisesPicturesByTheirFirstBytes) {
    EXPECT_EQ(imageFormatOfData(toBytes("\x89PNG\r\n\x1a\nrest")), ImageFormat::PNG);
    EXPECT_EQ(imageFormatOfData(toBytes("\xff\xd8\xff\xe0....")), ImageFormat::JPEG);
    EXPECT_EQ(imageFormatOfData(toBytes("GIF89a..")), ImageFormat::GIF);
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(imageFormatOfData(toBytes(std::string_view("RIFF\x10\0\0\0WEBPVP8 ", 16))), ImageFormat::WebP);
    EXPECT_EQ(imageFormatOfData(toBytes("<html>not found</html>")), ImageFormat::Unknown);
    // Empty data has no first byte to look at and has to give Unknown.
    EXPECT_EQ(imageFormatOfData(Bytes{}), ImageFormat::Unknown);
}

}  // namespace
