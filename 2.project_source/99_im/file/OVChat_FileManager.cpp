/*
 * Keeps two maps of the chat's download and upload folders in step with the disk. Making the
 * shared manager creates both folders, starts a watcher on each and lists them once; afterwards a
 * change reported by a watcher rebuilds that folder's map from scratch. Once the manager exists,
 * the static lookups read its download map and not the disk, so they see a new file only after the
 * next rebuild.
 */
#include "99_im/file/OVChat_FileManager.h"

#include "6_util/NSURL+Common.h"
#include "core/Sandbox.h"
#include "foundation/NSURL.h"
#include "network/http/URLDownloadManager.h"
#include "storage/FolderWatcher.h"
#include "storage/NSFileManager.h"

namespace {
Ref<OVChat_FileManager>& sharedChatFileManager() {
    static Ref<OVChat_FileManager> manager;
    return manager;
}
Ref<URLDownloadManager>& sharedChatDownloadManager() {
    static Ref<URLDownloadManager> manager;
    return manager;
}

// Files of a folder keyed by name, or by the part after the last "|".
void listChatFolder(const std::string& folder, bool splitAtBar, std::map<std::string, std::string>& into) {
    // Cleared before the folder is read, so an unreadable folder leaves an empty map and no stale
    // paths.
    into.clear();
    auto& files = NSFileManager::defaultManager();
    const auto names = files.contentsOfDirectory(folder);
    if (!names) return;
    for (const auto& name : *names) {
        const std::string path = folder + "/" + name;
        bool isDirectory = false;
        if (!files.fileExists(path, isDirectory) || isDirectory) continue;
        std::string key = name;
        if (splitAtBar) {
            // A file named "a|b|c" is listed under "c"; without a bar the whole name is the key.
            if (const auto bar = name.rfind('|'); bar != std::string::npos) key = name.substr(bar + 1);
        }
        // Files with the same key share one entry, and the one listed later wins.
        into[key] = path;
    }
}
}  // namespace

Ref<OVChat_FileManager> OVChat_FileManager::sharedManager() {
    auto& manager = sharedChatFileManager();
    if (!manager) {
        manager = New<OVChat_FileManager>();
        manager->urlForDownloadFolder();
    }
    return manager;
}

void OVChat_FileManager::resetForTesting() {
    sharedChatFileManager().reset();
    if (auto& downloads = sharedChatDownloadManager()) downloads->invalidateAndCancel();
    sharedChatDownloadManager().reset();
}

std::string OVChat_FileManager::downloadPath() { return (Sandbox::documents() / kDownloadFolderName).string(); }

std::string OVChat_FileManager::uploadPath() { return (Sandbox::documents() / kUploadFolderName).string(); }

bool OVChat_FileManager::createFolder(const std::string& path) {
    auto& files = NSFileManager::defaultManager();
    bool isDirectory = false;
    if (!(files.fileExists(path, isDirectory) && isDirectory)) {
        if (!files.createDirectory(path, true)) return false;
        // Chat media of the signed-in user stays private to the app's user.
        files.setAttributes({.posixPermissions = 0700}, path);
    }
    // Also runs for a folder that already existed, so each successful call sets the backup
    // exclusion again.
    if (const auto url = NSURL::URLWithString("file://" + path)) NSURL_Common::addSkipBackupAttributeToItemAtURL(*url);
    return true;
}

void OVChat_FileManager::didInit() {
    createFolder(downloadPath());
    createFolder(uploadPath());
    // The manager owns the watchers and they hold this callback, so a strong capture would keep
    // them all alive in a cycle.
    Weak<OVChat_FileManager> weakSelf = this->weakSelf<OVChat_FileManager>();
    auto onChange = [weakSelf](FolderWatcher& watcher) {
        if (auto self = weakSelf.lock()) self->folderDidChange(watcher);
    };
    docDownloadWatcher_ = New<FolderWatcher>(downloadPath(), onChange);
    docUploadWatcher_ = New<FolderWatcher>(uploadPath(), onChange);
    docDownloadWatcher_->start();
    docUploadWatcher_->start();
    // Files present before the watchers started need this first listing. It comes after start, so
    // a file arriving in between is not missed.
    folderDidChange(*docDownloadWatcher_);
    folderDidChange(*docUploadWatcher_);
}

std::optional<std::string> OVChat_FileManager::urlForDownloadFolder() {
    if (downloadDirectoryURL_) return downloadDirectoryURL_;
    // A failure is not remembered: the next call tries again.
    if (createFolder(downloadPath())) downloadDirectoryURL_ = downloadPath();
    return downloadDirectoryURL_;
}

void OVChat_FileManager::folderDidChange(const FolderWatcher& watcher) {
    // The watcher is recognised by its address, so didInit must assign both members before it
    // calls this.
    if (&watcher == docDownloadWatcher_.get()) {
        listChatFolder(downloadPath(), true, diskDownloadDict_);
    } else if (&watcher == docUploadWatcher_.get()) {
        listChatFolder(uploadPath(), false, diskUploadDict_);
    }
}

std::vector<std::string> OVChat_FileManager::localFileUrlList() {
    std::vector<std::string> urls;
    for (const auto& [key, url] : sharedManager()->diskDownloadDict_) urls.push_back(url);
    return urls;
}

std::optional<std::string> OVChat_FileManager::diskDownloadUrlForKey(const std::string& key) {
    const auto& dict = sharedManager()->diskDownloadDict_;
    const auto found = dict.find(key);
    if (found == dict.end()) return std::nullopt;
    return found->second;
}

Ref<URLDownloadManager> OVChat_FileManager::af_manager() {
    auto& manager = sharedChatDownloadManager();
    if (!manager) manager = New<URLDownloadManager>();
    return manager;
}
