#include "uikit/ImageFolderIndex.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

// Longer than any file system's time stamp tick.
constexpr std::time_t kImageFolderSettleSeconds = 2;

struct ImageFolderListing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool settled = false;
    std::unordered_set<std::string> regularFiles;
};

struct ImageFolderListings {
    std::mutex mutex;
    std::unordered_map<std::string, ImageFolderListing> byFolder;
};

ImageFolderListings& imageFolderListings() {
    static ImageFolderListings listings;
    return listings;
}

bool isRegularFileAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool describesFolderAsListed(const ImageFolderListing& listing, const struct stat& folder) {
    return listing.settled && listing.device == folder.st_dev && listing.inode == folder.st_ino &&
           listing.modified.tv_sec == folder.st_mtim.tv_sec && listing.modified.tv_nsec == folder.st_mtim.tv_nsec;
}

// `folder` was stat'ed before the read: a change during the read shows as a
// newer time at the next look-up.
bool listImageFolder(const std::string& folder, const struct stat& info, ImageFolderListing& listing) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    listing.regularFiles.clear();
    while (const dirent* entry = ::readdir(dir)) {
        // The name is made once, in the listing (picture folders hold hundreds).
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) regular = isRegularFileAt(folder + "/" + name);
        if (regular) listing.regularFiles.emplace(name);
    }
    ::closedir(dir);
    listing.device = info.st_dev;
    listing.inode = info.st_ino;
    listing.modified = info.st_mtim;
    // The kernel's own clock, the one it stamps the folder with: a clock
    // library put in front of the C library's (a test under a faked date)
    // would make every folder look settled, or none.
    timespec now{};
    ::syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    listing.settled = info.st_mtim.tv_sec + kImageFolderSettleSeconds < now.tv_sec;
    return true;
}

}  // namespace

bool ImageFolderIndex::containsRegularFile(const std::string& folder, const std::string& fileName) {
    return firstRegularFile(folder, {fileName}) == 0;
}

std::size_t ImageFolderIndex::firstRegularFile(const std::string& folderPath,
                                               const std::vector<std::string>& fileNames) {
    const std::string folder = folderPath.empty() ? "." : folderPath;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return fileNames.size();
    auto& listings = imageFolderListings();
    std::lock_guard lock(listings.mutex);
    auto& listing = listings.byFolder[folder];
    const bool listed = describesFolderAsListed(listing, info) || listImageFolder(folder, info, listing);
    if (!listed) listings.byFolder.erase(folder);
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        // Searchable but not readable: ask for each file.
        const bool regular =
            listed ? listing.regularFiles.count(fileNames[i]) != 0 : isRegularFileAt(folder + "/" + fileNames[i]);
        if (regular) return i;
    }
    return fileNames.size();
}

void ImageFolderIndex::clear() {
    auto& listings = imageFolderListings();
    std::lock_guard lock(listings.mutex);
    listings.byFolder.clear();
}
