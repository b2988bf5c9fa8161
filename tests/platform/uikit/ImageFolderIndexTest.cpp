/*
 * Checks that the folder index gives the same answers as the file system while it may keep a
 * folder's listing between look-ups. Each test clears the index, builds its own sandbox folder and
 * then asks for names. The folder's modification time is what matters in the later tests, so they
 * read it or set it by hand instead of waiting for real time to pass.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>

#include "support/TestEnvironment.h"
#include "uikit/ImageFolderIndex.h"

namespace {

namespace fs = std::filesystem;

void touchIndexedPicture(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "png";
}

// Uses EXPECT because an ASSERT returns without a value and so cannot stand in a function that has
// a result.
timespec indexedFolderTime(const fs::path& folder) {
    struct stat info {};
    EXPECT_EQ(::stat(folder.c_str(), &info), 0);
    return info.st_mtim;
}

// Sets access and modification time alike, to the nanosecond. A failed ASSERT leaves only this
// helper, not the calling test.
void setIndexedFolderTime(const fs::path& folder, timespec when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

bool indexHas(const fs::path& folder, const std::string& name) {
    return ImageFolderIndex::containsRegularFile(folder.string(), name);
}

}  // namespace

TEST(ImageFolderIndexTest, AnswersAsTheFileSystemDoes) {
    ImageFolderIndex::clear();
    const fs::path folder = testenv::sandboxRoot() / "pictures-kinds";
    touchIndexedPicture(folder / "plain.png");
    fs::create_symlink("plain.png", folder / "linked.png");
    fs::create_symlink("gone.png", folder / "dangling.png");
    fs::create_directories(folder / "folder.png");

    struct Case {
        const char* name;
        bool regular;
    };
    // Links are followed: one to a regular file counts, a dangling one does not. A folder does not
    // count even when named like a picture, and the empty name gives false.
    for (const Case& c : {Case{"plain.png", true}, Case{"linked.png", true}, Case{"dangling.png", false},
                          Case{"folder.png", false}, Case{"missing.png", false}, Case{"", false}}) {
        EXPECT_EQ(indexHas(folder, c.name), c.regular) << c.name;
        EXPECT_EQ(indexHas(folder, c.name), fs::is_regular_file(folder / c.name)) << c.name;
    }
    // The result is a position in the list: missing.png is 0, folder.png 1, so linked.png answers
    // 2. When nothing matches, the result is the size of the list, as in the next check.
    EXPECT_EQ(ImageFolderIndex::firstRegularFile(folder.string(), {"missing.png", "folder.png", "linked.png", "plain.png"}),
              2u);
    EXPECT_EQ(ImageFolderIndex::firstRegularFile(folder.string(), {"missing.png", "dangling.png"}), 2u);
    EXPECT_FALSE(indexHas(folder / "absent", "plain.png"));
    EXPECT_FALSE(indexHas(folder / "plain.png", "plain.png"));  // a file is no folder
}

TEST(ImageFolderIndexTest, ASettledListingSeesFilesComeAndGo) {
    ImageFolderIndex::clear();
    const fs::path folder = testenv::sandboxRoot() / "pictures-settled";
    touchIndexedPicture(folder / "first.png");
    // An hour back, the folder counts as settled and its listing may be kept. Adding or removing a
    // file then moves its time to the present, which shows that the listing is out of date.
    setIndexedFolderTime(folder, timespec{std::time(nullptr) - 3600, 0});
    EXPECT_TRUE(indexHas(folder, "first.png"));
    EXPECT_FALSE(indexHas(folder, "second.png"));

    touchIndexedPicture(folder / "second.png");
    EXPECT_TRUE(indexHas(folder, "second.png"));
    fs::remove(folder / "first.png");
    EXPECT_FALSE(indexHas(folder, "first.png"));
}

TEST(ImageFolderIndexTest, AFreshlyChangedFolderIsReadAgainEvenWithTheSameTime) {
    // A change in the same time stamp tick as the listing leaves the folder's
    // time as it was: a listing of a just-changed folder is not kept.
    ImageFolderIndex::clear();
    const fs::path folder = testenv::sandboxRoot() / "pictures-fresh";
    touchIndexedPicture(folder / "first.png");
    const timespec listedAt = indexedFolderTime(folder);
    EXPECT_FALSE(indexHas(folder, "late.png"));

    touchIndexedPicture(folder / "late.png");
    // Puts back the time the folder had when it was listed, so the time alone cannot reveal the
    // new file. Only reading the folder again finds it.
    setIndexedFolderTime(folder, listedAt);
    EXPECT_TRUE(indexHas(folder, "late.png"));
}
